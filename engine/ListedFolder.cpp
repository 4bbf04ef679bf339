#include "ListedFolder.h"

#include "FileChecks.h"
#include "FileNameText.h"

#include <algorithm>

std::unique_ptr<ListedFolder> readFolderForWalk(FileSystem& fs, const QByteArray& native)
{
    auto folder = std::make_unique<ListedFolder>();
    folder->native = native;
    // Listing first answers whether the folder is there in the same step; only a listing that
    // fails asks again, as the existence check would have.
    folder->listing = fs.listFolder(native);
    folder->exists = CanEnumerate(folder->listing) || FolderExists(fs, native);
    if (!folder->exists) {
        folder->listing = FileSystem::Listing();
        return folder;
    }
    for (const FileSystem::Entry& entry : folder->listing.entries) {
        if (entry.kind == FileSystem::EntryKind::Other)
            continue;
        DecodedName decoded = decodeFileName(entry.name);
        NamedEntry named{std::move(decoded.text), decoded.exact, &entry};
        if (entry.kind == FileSystem::EntryKind::Folder)
            folder->folders.push_back(std::move(named));
        else
            folder->files.push_back(std::move(named));
    }
    auto inFolderOrder = [](const NamedEntry& a, const NamedEntry& b) {
        return namesInFolderOrder(a.name, b.name);
    };
    std::sort(folder->files.begin(), folder->files.end(), inFolderOrder);
    std::sort(folder->folders.begin(), folder->folders.end(), inFolderOrder);
    return folder;
}

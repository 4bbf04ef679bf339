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
        if (entry.kind != FileSystem::EntryKind::Folder)
            continue;
        DecodedName decoded = decodeFileName(entry.name);
        folder->folders.push_back({std::move(decoded.text), decoded.exact, &entry});
    }
    std::sort(folder->folders.begin(), folder->folders.end(),
              [](const NamedEntry& a, const NamedEntry& b) { return namesInFolderOrder(a.name, b.name); });
    return folder;
}

void nameAndSortFiles(ListedFolder& folder)
{
    if (folder.filesNamed)
        return;
    folder.filesNamed = true;
    for (const FileSystem::Entry& entry : folder.listing.entries) {
        if (entry.kind == FileSystem::EntryKind::Other || entry.kind == FileSystem::EntryKind::Folder)
            continue;
        DecodedName decoded = decodeFileName(entry.name);
        folder.files.push_back({std::move(decoded.text), decoded.exact, &entry});
    }
    std::sort(folder.files.begin(), folder.files.end(),
              [](const NamedEntry& a, const NamedEntry& b) { return namesInFolderOrder(a.name, b.name); });
}

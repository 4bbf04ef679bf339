#include "ListedFolder.h"

#include "FileNameText.h"
#include "base/FileChecks.h"

#include <algorithm>

namespace {

// The listed entries whose kind is wanted, with their display names, in folder order. The entries
// point into the listing.
template <typename Wanted>
std::vector<NamedEntry> namedInFolderOrder(const FileSystem::Listing& listing, Wanted wanted)
{
    std::vector<NamedEntry> named;
    for (const FileSystem::Entry& entry : listing.entries) {
        if (!wanted(entry.kind))
            continue;
        DecodedName decoded = decodeFileName(entry.name);
        named.push_back({std::move(decoded.text), decoded.exact, &entry});
    }
    std::sort(named.begin(), named.end(),
              [](const NamedEntry& a, const NamedEntry& b) { return namesInFolderOrder(a.name, b.name); });
    return named;
}

} // namespace

std::unique_ptr<ListedFolder> readFolderForWalk(FileSystem& fs, const QByteArray& native)
{
    auto folder = std::make_unique<ListedFolder>();
    folder->native = native;
    // Listing first answers whether the folder is there in the same step; only a listing that
    // fails asks again, as the existence check would have.
    folder->listing = fs.listFolder(native);
    folder->exists = canEnumerate(folder->listing) || folderExists(fs, native);
    if (!folder->exists) {
        folder->listing = FileSystem::Listing();
        return folder;
    }
    folder->folders = namedInFolderOrder(
        folder->listing, [](FileSystem::EntryKind kind) { return kind == FileSystem::EntryKind::Folder; });
    return folder;
}

void nameAndSortFiles(ListedFolder& folder)
{
    folder.files = namedInFolderOrder(folder.listing, [](FileSystem::EntryKind kind) {
        return kind != FileSystem::EntryKind::Other && kind != FileSystem::EntryKind::Folder;
    });
}

#include "ListedFolder.h"

#include "FileNameText.h"
#include "base/FileChecks.h"

#include <algorithm>

namespace {

// The listed entries whose kind is wanted, with their display names, in folder order. The entries
// point into the listing, their names into names.
template <typename Wanted>
std::vector<NamedEntry> namedInFolderOrder(const FileSystem::Listing& listing, QString& names, Wanted wanted)
{
    // A decoded name has no more UTF-16 units than bytes, so one reservation holds them all; the
    // views are made once the text is whole, wherever appending left it.
    qsizetype bytes = 0;
    for (const FileSystem::Entry& entry : listing.entries)
        bytes += wanted(entry.kind) ? entry.name.size() : 0;
    names.clear();
    names.reserve(bytes);
    std::vector<NamedEntry> named;
    std::vector<qsizetype> starts; // where each name begins in names, and where the last ends
    for (const FileSystem::Entry& entry : listing.entries) {
        if (!wanted(entry.kind))
            continue;
        starts.push_back(names.size());
        named.push_back({{}, appendFileName(names, entry.name), &entry});
    }
    starts.push_back(names.size());
    for (std::size_t i = 0; i < named.size(); ++i)
        named[i].name = QStringView(names).sliced(starts[i], starts[i + 1] - starts[i]);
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
    folder->folders =
        namedInFolderOrder(folder->listing, folder->folderNames,
                           [](FileSystem::EntryKind kind) { return kind == FileSystem::EntryKind::Folder; });
    return folder;
}

void nameAndSortFiles(ListedFolder& folder)
{
    folder.files = namedInFolderOrder(folder.listing, folder.fileNames, [](FileSystem::EntryKind kind) {
        return kind != FileSystem::EntryKind::Other && kind != FileSystem::EntryKind::Folder;
    });
}

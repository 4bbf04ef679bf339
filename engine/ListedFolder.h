#pragma once

#include "base/FileSystem.h"

#include <QString>

#include <memory>
#include <vector>

// An entry of a folder's listing with its name as text.
struct NamedEntry
{
    QStringView name;                         // into the names of the folder it came from
    bool exact = true;                        // the text encodes back to the name's bytes
    const FileSystem::Entry* entry = nullptr; // into the listing it came from
};

// One folder as the walk uses it: whether it was there, one read of it, and its files and
// subfolders in the order a folder lists in.
struct ListedFolder
{
    QByteArray native;
    bool exists = false;
    FileSystem::Listing listing;
    std::vector<NamedEntry> folders; // named and sorted when read
    std::vector<NamedEntry> files;   // named and sorted by nameAndSortFiles
    // The texts the names view, one per kind, so that a folder of many files costs no text each.
    QString folderNames;
    QString fileNames;

    ListedFolder() = default;
    ListedFolder(const ListedFolder&) = delete; // a copy's names would view the original's texts
    ListedFolder& operator=(const ListedFolder&) = delete;
};

// Lists one folder and sorts its subfolders. Held by pointer so that the entries' pointers into
// the listing stay valid wherever it is handed.
std::unique_ptr<ListedFolder> readFolderForWalk(FileSystem& fs, const QByteArray& native);

// Names and sorts the folder's files: left to the walk's own thread, which has time to spare
// while the reading thread lists and examines.
void nameAndSortFiles(ListedFolder& folder);

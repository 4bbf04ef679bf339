#pragma once

#include "FileSystem.h"

#include <QString>

// Existence checks that answer false when the check itself fails.
inline bool FolderExists(FileSystem& fs, const QByteArray& path)
{
    return fs.folderExists(path);
}
inline bool FolderExists(FileSystem& fs, const QString& path)
{
    return fs.folderExists(path.toUtf8());
}
inline bool FileExists(FileSystem& fs, const QByteArray& path)
{
    return fs.fileExists(path);
}
inline bool FileExists(FileSystem& fs, const QString& path)
{
    return fs.fileExists(path.toUtf8());
}

// Whether a folder's contents could be listed, so that its subfolders can be visited.
inline bool CanEnumerate(const FileSystem::Listing& listing)
{
    return listing.error == 0;
}

#pragma once

#include "FileSystem.h"

#include <QString>

// Existence checks that answer false when the check itself fails.
inline bool folderExists(FileSystem& fs, const QByteArray& path)
{
    return fs.folderExists(path);
}
inline bool folderExists(FileSystem& fs, const QString& path)
{
    return fs.folderExists(path.toUtf8());
}
inline bool fileExists(FileSystem& fs, const QByteArray& path)
{
    return fs.fileExists(path);
}
inline bool fileExists(FileSystem& fs, const QString& path)
{
    return fs.fileExists(path.toUtf8());
}

// Whether a folder's contents could be listed, so that its subfolders can be visited.
inline bool canEnumerate(const FileSystem::Listing& listing)
{
    return listing.error == 0;
}

#pragma once

#include "base/FileSystem.h"

#include <QHash>
#include <QSet>

#include <functional>

// The real file system with failures injected by path: a folder that cannot be listed, an entry
// whose properties cannot be read or that vanishes after the listing, a file that cannot be read.
// Tests run as root, where permissions block nothing, so this is how they meet such failures.
class FaultyFileSystem : public FileSystem
{
public:
    QHash<QByteArray, int> unlistableFolders;  // folder path → errno
    QHash<QByteArray, int> unreadableEntries;  // entry path → errno of its stat
    QSet<QByteArray> vanishingEntries;         // entry paths
    QHash<QByteArray, int> unreadableContents; // file path → errno of its read
    qint64 largestReadRequest = 0;
    std::function<void(const QByteArray&)> onListFolder;
    // Runs after a folder was read and before its entries are used: the moment other programs
    // change the tree under a walk.
    std::function<void(const QByteArray&)> afterListFolder;

    bool folderExists(const QByteArray& path) override { return m_real.folderExists(path); }
    bool fileExists(const QByteArray& path) override { return m_real.fileExists(path); }

    Listing listFolder(const QByteArray& path) override
    {
        if (onListFolder)
            onListFolder(path);
        if (unlistableFolders.contains(path)) {
            Listing failed;
            failed.error = unlistableFolders.value(path);
            return failed;
        }
        Listing listing = m_real.listFolder(path);
        if (afterListFolder)
            afterListFolder(path);
        for (Entry& entry : listing.entries) {
            const QByteArray full = path + '/' + entry.name;
            if (unreadableEntries.contains(full)) {
                entry.kind = EntryKind::Unreadable;
                entry.error = unreadableEntries.value(full);
            } else if (vanishingEntries.contains(full)) {
                entry.kind = EntryKind::Vanished;
            }
        }
        return listing;
    }

    Contents readHead(const QByteArray& path, qint64 maxBytes) override
    {
        largestReadRequest = std::max(largestReadRequest, maxBytes);
        if (unreadableContents.contains(path)) {
            Contents failed;
            failed.error = unreadableContents.value(path);
            return failed;
        }
        return m_real.readHead(path, maxBytes);
    }

private:
    PosixFileSystem m_real;
};

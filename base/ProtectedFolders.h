#pragma once

#include "FileEntry.h"
#include "FileIdentity.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>

#include <vector>

// Folders whose files nothing may touch. A file is protected when one of the folders above it is
// a protected folder, compared by device and inode, so a folder reached through a symbolic link, a
// bind mount or another spelling of its path is still protected. The folders' identities are
// taken when the set is made: a protected folder that does not exist then protects nothing.
//
// Each folder is looked at once: its answer is kept, and a folder's answer is its parent's unless
// the folder itself is protected, so a million files in a few thousand folders cost a few
// thousand looks at the disk.
class ProtectedFolders
{
public:
    ProtectedFolders() = default;
    explicit ProtectedFolders(const QStringList& folders);

    // No protected folder exists.
    bool empty() const { return m_identities.empty(); }
    // Whether the folder (its bytes on disk), or one above it, is protected.
    bool protectsFolder(const QByteArray& folder);
    // Whether the file at the path lies in a protected folder.
    bool protectsFile(const QByteArray& path);
    // One mark per entry, 1 for a protected file; each folder of the list is answered once.
    std::vector<char> markEntries(const FileEntryList& entries);

private:
    bool isProtectedIdentity(const FileIdentity& identity) const;
    // Whether the folder itself, not its parents, is a protected folder.
    bool folderItselfProtected(const QByteArray& folder);

    std::vector<FileIdentity> m_identities;
    QHash<QByteArray, bool> m_answers;
};

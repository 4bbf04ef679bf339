#pragma once

#include "base/FileIdentity.h"

#include <QByteArray>
#include <QSet>

#include <optional>

// The trash folders of the desktop's trash: the home trash, $XDG_DATA_HOME/Trash, and the .Trash
// and .Trash-UID folders at the top of mounted file systems. The trash keeps deleted files under
// their names, so a walk that went into it would list every deleted file as a copy of itself.
// A walk passes them by; a root inside one is walked as asked, as only the subfolders a walk
// meets are tested.
class TrashFolders
{
public:
    // Reads the home trash's place and the mount points of the system once.
    TrashFolders();
    // For tests: the home trash at this path and the given mount points.
    TrashFolders(const QByteArray& homeTrash, QSet<QByteArray> mountPoints);

    // Whether the subfolder `name` of `parent` (its bytes on disk) is a trash folder. Only a
    // folder of a trash folder's name is looked at on disk.
    bool isTrashFolder(const QByteArray& parent, const QByteArray& name) const;

private:
    bool isMountTop(const QByteArray& folder) const;

    std::optional<FileIdentity> m_homeTrash;
    QSet<QByteArray> m_mountPoints;
};

// The mount points /proc/self/mountinfo lists, their escapes (\040 for a space) undone.
QSet<QByteArray> mountPointsOfSystem();

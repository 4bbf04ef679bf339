#pragma once

#include "ShellServices.h"

#include <QByteArray>

#include <optional>

// Finding the item a move to the freedesktop trash made, so that it can be put back later.

// The identity of the file a path names itself (a final symbolic link not followed).
std::optional<ShellServices::FileIdentity> fileIdentityOf(const QByteArray& path);

// The name a trash gives the attempt-th item (from 1) of a file name: the name itself, then the
// number before the first dot ("song.live.mp3", 2 gives "song.2.live.mp3"), as GIO names them.
QByteArray trashItemName(const QByteArray& fileName, int attempt);

// Where GIO moved a file: the trash folder (holding files/ and info/), and the original path as the
// item's information file records it.
struct TrashTarget
{
    QByteArray folder;
    // Decoded. In the home trash the path; in a trash at the top of a mount, the path from there
    // with every folder's links resolved, when the file lies under it.
    QByteArray recordedPath;
};

// The trash GIO moved a file at path to, found as GIO finds it: the home trash when the file's
// folder, its links followed, is on the device of the home; else a trash at the top of the mount
// of that folder, climbed to from its real path, never from the path as written: .Trash/UID when
// .Trash there is a sticky folder (not a link) and .Trash/UID a folder of this user, else
// .Trash-UID. path is absolute and cleaned, as GIO holds it, and names a file, not a folder.
// nullopt when the folder cannot be examined.
std::optional<TrashTarget> trashTargetFor(const QByteArray& path);

// The item in the trash folder that is the file identified, trashed from originalPath: the same
// file by device and inode, whose information file records no other original path (a hard link
// of the file trashed from elsewhere is the same file too). The names a trash would have given it
// are tried first, then files/ is read through for the inode. Empty when the folder does not
// hold it.
ShellServices::TrashedItem findTrashedItem(const TrashTarget& target, const QByteArray& originalPath,
                                           const ShellServices::FileIdentity& identity);

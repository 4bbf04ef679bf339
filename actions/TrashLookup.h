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

// The trash folder (holding files/ and info/) that GIO moved a file at path to, found as GIO finds
// it: the home trash when the file's folder, its links followed, is on the device of the home;
// else a trash at the top of the mount of that folder, climbed to from its real path, never from
// the path as written: .Trash/UID when .Trash there is a sticky folder (not a link) and .Trash/UID
// a folder of this user, else .Trash-UID. path is absolute and cleaned, as GIO holds it, and
// names a file, not a folder. nullopt when the folder cannot be examined.
std::optional<QByteArray> trashFolderFor(const QByteArray& path);

// The item in the trash folder that is the file identified, trashed from originalPath: the names
// a trash would have given it are tried first, then files/ is read through for the inode. Empty
// when the folder does not hold it.
ShellServices::TrashedItem findTrashedItem(const QByteArray& trashFolder, const QByteArray& originalPath,
                                           const ShellServices::FileIdentity& identity);

#pragma once

#include "ShellServices.h"

#include <QByteArray>
#include <QByteArrayList>

#include <optional>

// Finding the item a move to the freedesktop trash made, so that it can be put back later.

// The identity of the file a path names itself (a final symbolic link not followed).
std::optional<ShellServices::FileIdentity> fileIdentityOf(const QByteArray& path);

// The name a trash gives the attempt-th item (from 1) of a file name: the name itself, then the
// number before the first dot ("song.live.mp3", 2 gives "song.2.live.mp3"), as GIO names them.
QByteArray trashItemName(const QByteArray& fileName, int attempt);

// The trash folders (holding files/ and info/) a file trashed from path may have gone to: the
// home trash, then the trashes at the top of the path's mount.
QByteArrayList trashFoldersFor(const QByteArray& path);

// The item in one of the trash folders that is the file identified, trashed from originalPath:
// the names a trash would have given it are tried first, then each folder's files/ is read
// through for the inode. Empty when no folder holds it.
ShellServices::TrashedItem findTrashedItem(const QByteArrayList& trashFolders, const QByteArray& originalPath,
                                           const ShellServices::FileIdentity& identity);

#pragma once

#include "ShellServices.h"

#include <QByteArray>

// Moves a file into the freedesktop trash (the home trash, or the trash at the top of its mount).
// Nothing is ever deleted for good: when no trash can take it, the file stays and the outcome
// carries GLib's message. A folder at the path is refused and stays where it is. On success the
// outcome names the item made, found by the file's inode, which the move within its file system
// keeps; a trash whose item cannot be found still succeeded, with an empty item.
ShellServices::TrashOutcome trashWithGio(const QByteArray& path);

#pragma once

#include "ShellServices.h"

#include <QByteArray>

// Moves a file into the freedesktop trash (the home trash, or the trash at the top of its mount).
// Nothing is ever deleted for good: when no trash can take it, the file stays and the outcome
// carries GLib's message. A folder at the path is refused and stays where it is.
ShellServices::Outcome trashWithGio(const QByteArray& path);

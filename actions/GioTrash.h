#pragma once

#include "ShellServices.h"

#include <QByteArray>

// Moves a file or folder into the freedesktop trash (the home trash, or the trash at the top of
// its mount). Nothing is ever deleted for good: when no trash can take it, the file stays and the
// outcome carries GLib's message.
ShellServices::Outcome trashWithGio(const QByteArray& path);

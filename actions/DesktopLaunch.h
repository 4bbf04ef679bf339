#pragma once

#include <QByteArray>

// Starting desktop programs on a file. The file always travels as one argument (its path bytes
// or its file:// URL) of a program started without a shell.

// The desktop's default application for the file or folder (GIO's MIME associations), else
// xdg-open; false when neither could be started.
bool launchDefaultApplication(const QByteArray& path);

// The default application for text/plain, else the first graphical text editor found on PATH;
// false when none could be started.
bool launchTextEditor(const QByteArray& path);

#pragma once

#include <QByteArray>
#include <QString>

// Paths handed to the shell services are the bytes of the name on disk, which need not be valid
// UTF-8. These helpers keep every byte.

// False for an empty path (it would name the current folder) and for one holding a NUL byte
// (the system would see only the part before it: a different file).
bool isUsablePath(const QByteArray& path);

// True when the path itself, a final symbolic link not followed, is a folder. A file action
// refuses then: a folder has taken the place of the file it was asked to act on.
bool namesAFolder(const QByteArray& path);

// The path made absolute against the current folder; an absolute path is returned as it is.
QByteArray absolutePath(const QByteArray& path);

// A file:// URL of the absolute path: every byte except the unreserved ASCII characters and "/"
// is percent-encoded, so the URL is plain ASCII and decodes to exactly the path's bytes.
QString fileUrlFromPath(const QByteArray& path);

#pragma once

#include <QByteArray>
#include <QByteArrayList>

// File helpers for tests on byte paths (QFile cannot reach names that are not valid UTF-8).
namespace bytefiles {

bool write(const QByteArray& path, const QByteArray& contents);
// The contents, or a null QByteArray when the file cannot be read.
QByteArray read(const QByteArray& path);
bool exists(const QByteArray& path);
// The names in a folder, sorted.
QByteArrayList list(const QByteArray& folder);

// Names that a shell, an option parser or a URL would misread, and one in GBK bytes that is not
// valid UTF-8.
QByteArrayList hostileNames();

} // namespace bytefiles

#pragma once

#include <QByteArrayList>

#include <functional>

class QDBusConnection;

// A file manager started on demand needs a few seconds; one that hangs must not leave the caller
// waiting for the bus's default 25 seconds before it falls back.
constexpr int FileManagerReplyTimeoutMs = 10000;

// Asks the file manager on the bus (org.freedesktop.FileManager1) to show the files selected in
// their folders, all in one call. Returns at once; done runs once, from the event loop of the calling thread:
// true when the file manager answered within timeoutMs, false on an error, with no file manager or no bus, or
// with no answer in time, and for no paths or one that names no file (see isUsablePath).
void showInFileManager(const QDBusConnection& bus, const QByteArrayList& paths, int timeoutMs,
                       std::function<void(bool shown)> done);

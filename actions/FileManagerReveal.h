#pragma once

#include <QByteArray>

// Asks the session's file manager (org.freedesktop.FileManager1) to show the file selected in its
// folder; false when no file manager answers.
bool showInFileManager(const QByteArray& path);

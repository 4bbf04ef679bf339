#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// One found file: seven texts in the order the lists and the command line use them.
struct FileEntry
{
    QString fullPath;
    QString baseName;
    QString fileType;
    QString sizeKB;
    QString folderPath;
    QString cueAudio;
    QString extension;

    // The bytes of the path on disk when they differ from fullPath in UTF-8 (a name that is not
    // valid UTF-8 is shown decoded, but every action must reach exactly this file).
    QByteArray nativePathBytes;
    qint64 sizeBytes = -1;

    QByteArray nativePath() const { return nativePathBytes.isEmpty() ? fullPath.toUtf8() : nativePathBytes; }
};

using FileEntryList = std::vector<FileEntry>;

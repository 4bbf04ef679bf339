#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// One found file: seven texts in the order the lists and the command line use them.
struct FileEntry
{
    QString FullPath;
    QString BaseName;
    QString FileType;
    QString SizeKB;
    QString FolderPath;
    QString CueAudio;
    QString Extension;

    // The bytes of the path on disk when they differ from FullPath in UTF-8 (a name that is not
    // valid UTF-8 is shown decoded, but every action must reach exactly this file).
    QByteArray NativePathBytes;
    qint64 SizeBytes = -1;

    QByteArray nativePath() const { return NativePathBytes.isEmpty() ? FullPath.toUtf8() : NativePathBytes; }
};

using FileEntryList = std::vector<FileEntry>;

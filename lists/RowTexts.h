#pragma once

#include <QByteArray>
#include <QString>

// The texts of a row that a rename can change, apart from its entry: the file's path (the row's
// key in the all-files list), the bytes of that path on disk, the name and the extension.
struct RowTexts
{
    QString filePath;
    QByteArray nativePath;
    QString baseName;
    QString extension;
};

#pragma once

#include "ListedFolder.h"

#include <QSet>

#include <map>
#include <memory>

// Whether the audio file a cue sheet names is there. Most sheets were written on Windows, so the
// question is answered as Windows answers it: when no file has exactly that name, "\" separates
// folders as "/" does, and names that differ only in letter case are the same name.
class CueAudioLookup
{
public:
    explicit CueAudioLookup(FileSystem& fs) : m_fs(fs) {}

    // `sheetFolder` is the sheet's folder as the walk read it; `name` as the sheet writes it.
    bool exists(const ListedFolder& sheetFolder, const QString& name);

private:
    // A folder a sheet's names reach, read once for all the sheets of one folder.
    struct Known
    {
        std::unique_ptr<ListedFolder> listed; // null for the sheet's own folder, which the walk holds
        QSet<QString> foldedFileNames;
        bool named = false;
    };

    bool existsExactly(const QByteArray& folder, const QString& name);
    bool existsIgnoringCase(const ListedFolder& sheetFolder, const QString& name);
    const ListedFolder& listedFolder(const QByteArray& native);
    bool holdsFileIgnoringCase(const ListedFolder& folder, const QString& name);

    FileSystem& m_fs;
    QByteArray m_sheetFolder; // the folder whose sheets m_known serves
    std::map<QByteArray, Known> m_known;
};

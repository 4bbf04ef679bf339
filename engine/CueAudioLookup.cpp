#include "CueAudioLookup.h"

#include "base/FileChecks.h"
#include "base/TextUtil.h"

#include <QStringEncoder>
#include <QStringList>

bool CueAudioLookup::exists(const ListedFolder& sheetFolder, const QString& name)
{
    return existsExactly(sheetFolder.native, name) || existsIgnoringCase(sheetFolder, name);
}

bool CueAudioLookup::existsExactly(const QByteArray& folder, const QString& name)
{
    if (fileExists(m_fs, text::joinFolderAndName(folder, name.toUtf8())))
        return true;
    // Sheets and their audio files made on Chinese Windows carry GB18030 names.
    QStringEncoder gb18030("GB18030");
    const QByteArray legacy = gb18030.encode(name);
    return legacy != name.toUtf8() && fileExists(m_fs, text::joinFolderAndName(folder, legacy));
}

bool CueAudioLookup::existsIgnoringCase(const ListedFolder& sheetFolder, const QString& name)
{
    QString path = name;
    path.replace(u'\\', u'/');
    // The root of a drive, or a folder rather than a file: nothing found from a sheet's folder.
    if (path.startsWith(u'/') || path.endsWith(u'/'))
        return false;
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return false;

    if (sheetFolder.native != m_sheetFolder) {
        m_sheetFolder = sheetFolder.native;
        m_known.clear();
    }
    const ListedFolder* folder = &sheetFolder;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const QString& part = parts.at(i);
        if (part == u'.')
            continue;
        QByteArray native;
        if (part == QStringLiteral("..")) {
            native = text::folderOfPath(folder->native);
        } else {
            // The folder of exactly that name, else the first whose name differs only in letter
            // case: Windows never holds two of them.
            const NamedEntry* match = nullptr;
            for (const NamedEntry& sub : folder->folders) {
                if (sub.name == part) {
                    match = &sub;
                    break;
                }
                if (!match && text::equalsIgnoringCase(sub.name, part))
                    match = &sub;
            }
            if (!match)
                return false;
            native = text::joinFolderAndName(folder->native, match->entry->name);
        }
        folder = native == sheetFolder.native ? &sheetFolder : &listedFolder(native);
    }
    return holdsFileIgnoringCase(*folder, parts.last());
}

const ListedFolder& CueAudioLookup::listedFolder(const QByteArray& native)
{
    Known& known = m_known[native];
    if (!known.listed) {
        known.listed = readFolderForWalk(m_fs, native);
        nameAndSortFiles(*known.listed);
    }
    return *known.listed;
}

bool CueAudioLookup::holdsFileIgnoringCase(const ListedFolder& folder, const QString& name)
{
    // A folder of many sheets asks many times: its names are folded once.
    Known& known = m_known[folder.native];
    if (!known.named) {
        for (const NamedEntry& file : folder.files)
            if (file.entry->kind == FileSystem::EntryKind::File)
                known.foldedFileNames.insert(text::foldCase(file.name.toString()));
        known.named = true;
    }
    return known.foldedFileNames.contains(text::foldCase(name));
}

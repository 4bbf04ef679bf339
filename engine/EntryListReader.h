#pragma once

#include "base/FileEntry.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringDecoder>

#include <optional>
#include <vector>

class QIODevice;

// What is wrong with a list, and on which line (counted from 1; 0 when no line is to blame).
struct EntryListError
{
    qint64 line = 0;
    QString what;
};

// Reads all-files lists as the command line writes them in TSV back into entries, the entries
// a walk of those files made: one record a line, the seven fields in record order joined by TAB,
// \\ \t \n \r undone. Several lists one after another read as one. A line may end in CR LF; one
// UTF-8 byte-order mark at the start of an input is skipped.
//
// A line is refused when it is longer than 64 KiB (found before the rest of it is read), holds a
// NUL byte or a CR other than the one of its CR LF, has another number of fields, holds a
// backslash before anything but \ t n r or at the end of a field, is not UTF-8, has a base name
// longer than any file system allows (more than 255 UTF-16 units, and so more than 255 bytes),
// has an empty full path, or a size that is not written as the lists write it ("1,234.56"). Paths
// are kept as they stand. The size in bytes can only be the size text's value; analysis compares
// the size texts, as for walked files.
class EntryListReader
{
public:
    // Appends the records of one input, `in`, to `out`, read in large blocks until its end. Its
    // lines are counted from 1. A faulty line leaves `out` as it was.
    std::optional<EntryListError> read(QIODevice& in, FileEntryList& out);
    // The same for a list in memory; the last line needs no LF.
    std::optional<EntryListError> read(QByteArrayView text, FileEntryList& out);

    // How many different folders the records read so far, from every input, name.
    qsizetype folderCount() const { return m_folders.size(); }

private:
    // One line without its LF, its record appended to `out`.
    std::optional<EntryListError> readLine(QByteArrayView line, FileEntryList& out);
    std::optional<QString> decodeField(QByteArrayView field, QString& text);
    // Texts most records share (folder, file type, extension) are made once and shared, as the
    // walk shares them.
    std::optional<QString> sharedField(QByteArrayView field, QHash<QByteArray, QString>& made, QString& text);
    std::optional<QString> folderField(QByteArrayView field, QString& text);

    qint64 m_line = 0;
    QByteArray m_unescaped;
    QStringDecoder m_utf8{QStringDecoder::Utf8,
                          QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom};
    QString m_decoded;
    QByteArray m_lastFolderBytes;
    QString m_lastFolder;
    QSet<QString> m_folders;
    QHash<QByteArray, QString> m_fileTypes;
    QHash<QByteArray, QString> m_extensions;
};

// The hundredths of a kilobyte a size text as the lists write it stands for ("1,234.56":
// digits grouped by three, two decimals), or nothing for any other text.
std::optional<qint64> parseSizeKB(QByteArrayView text);

#pragma once

#include "base/FileEntry.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringDecoder>

#include <cstdint>
#include <optional>
#include <vector>

class QIODevice;

// What can be wrong with a list; the front end puts it into words.
enum class EntryListFault : std::uint8_t
{
    Unreadable,          // the input could not be read: `text` has the system's words
    LineTooLong,         // longer than `count` bytes
    NulByte,             // a NUL byte in `field`
    StrayCarriageReturn, // a CR in `field` that is not the one of a CR LF
    FieldCount,          // `count` fields instead of `expected`
    BackslashAtEnd,      // `field` ends in a lone backslash
    NotAnEscape,         // `text`, a backslash and what follows it in `field`, is no escape
    NotUtf8,             // `field` is not UTF-8
    NameTooLong,         // the base name has `count` UTF-16 units and `bytes` bytes, over `expected`
    EmptyFullPath,       // the full path is empty
    BadSize,             // `text`, the size field, is not written as the lists write sizes
};

// What is wrong with a list, and on which line (counted from 1; 0 when no line is to blame).
struct EntryListError
{
    qint64 line = 0;
    EntryListFault fault = EntryListFault::Unreadable;
    int field = 0; // the field to blame, counted from 1; 0 for none
    qint64 count = 0;
    qint64 bytes = 0;
    qint64 expected = 0;
    // A piece of the line, its control characters shown as \x1b and the like (a message goes to
    // a terminal, which would act on them), or the system's words.
    QString text;

    bool operator==(const EntryListError&) const = default;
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
    // Each gives the fault of the field, its line and field number left for the caller to add.
    std::optional<EntryListError> decodeField(QByteArrayView field, QString& text);
    // Texts most records share (folder, file type, extension) are made once and shared, as the
    // walk shares them.
    std::optional<EntryListError> sharedField(QByteArrayView field, QHash<QByteArray, QString>& made,
                                              QString& text);
    std::optional<EntryListError> folderField(QByteArrayView field, QString& text);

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

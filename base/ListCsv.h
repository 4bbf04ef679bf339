#pragma once

#include "FileEntry.h"
#include "SimilarEntries.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

// A result list as CSV, the one form the window's export and the command line both write, so one
// run gives the same bytes in both:
// - UTF-8 with a byte-order mark, by which spreadsheet programs know the Chinese texts;
// - RFC 4180: fields joined by commas, every record ended by CRLF, a field quoted when it holds a
//   comma, a double quote, CR or LF, or begins or ends with a space (readers that trim fields then
//   keep such names whole), a double quote inside a quoted field written twice;
// - a field that begins with = + - @ TAB or CR, which spreadsheet programs would take for a
//   formula, written with an apostrophe ahead, the usual defence, so that they show it as text;
// - a header record of column names, then one record per row in the order the list shows them;
// - the texts are those the list shows: a name that is not valid UTF-8 on disk is written as the
//   list shows it decoded, so the bytes on disk cannot be had back from the file.
namespace csv {

enum class ListKind
{
    AllFiles,     // also the find-results list, which has the same columns
    SimilarFiles, // one more column: a mark on a group's header row, empty on its members
};

// The words of a file, in the front end's language: the six column names (full path, name,
// extension, size, folder, group header) and the mark of a header row.
struct Words
{
    QStringList columns;
    QString groupHeaderMark;
    // Columns a front end adds after those, in order; each row then gives as many extra fields.
    QStringList extraColumns;
};

// One row as the list shows it. A header that stands for no file (a token or a size) has an empty
// full path and folder and its label as the name.
struct Row
{
    QString fullPath;
    QString name;
    QString extension;
    QString size; // the list's text, in KB
    QString folder;
    bool groupHeader = false;
    // The fields of the words' extra columns.
    QStringList extraFields;
};

// What every file starts with: the byte-order mark and the record of column names.
QByteArray fileStart(ListKind kind, const Words& words);
// One record, CRLF included; the header-row column only for the similar-files list.
void appendRecord(QByteArray& out, ListKind kind, const Row& row, const Words& words);
// One field, quoted only when it must be, an apostrophe ahead when it begins like a formula.
void appendField(QByteArray& out, QStringView field);

// The rows of a run's two lists as they are filled, before sorting or renames change them.
Row rowOf(const FileEntry& entry);
// A size header's name is its size text after sizeHeaderPrefix.
Row rowOf(const SimilarEntries& similar, std::size_t i, const FileEntryList& entries,
          const QString& sizeHeaderPrefix);

} // namespace csv

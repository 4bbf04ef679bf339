/*
 * Formats a file list as TSV, CSV or an aligned table and sends it to a C stream through one byte
 * buffer. The TSV and CSV methods append records to the buffer and send it whenever it has grown
 * large, so their output streams; the table methods first gather all rows, since the column widths
 * depend on them. Fields added with addSimilarField() must be in place before a similar-files list
 * is printed. Callers end with flush(), as the last bytes stay in the buffer until then, and can
 * then ask writeError() whether the output failed.
 */
#include "ListPrinter.h"

#include "CliTexts.h"
#include "TsvEscape.h"
#include "base/ListCsv.h"
#include "base/SizeText.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <functional>

namespace {

constexpr int kWidestColumn = 60;

const csv::Words& csvWords()
{
    // Made at the first call and kept, so the words stay in the language in force at that moment.
    static const csv::Words words{clitexts::csvColumns(), clitexts::csvGroupHeaderMark(), {}};
    return words;
}

// The cue column as people read it: the audio file, marked when it is not beside the sheet.
QString cueAudioShown(const QString& audio, bool missing)
{
    return missing ? audio + clitexts::missingAudioMark() : audio;
}

// The cue field of a TSV record, marked the same in every language.
QString cueAudioRecorded(const QString& audio, bool missing)
{
    return missing ? audio + clitexts::tsvMissingAudioMark() : audio;
}

// A token or size header row's name, as people read it or as a TSV record keeps it.
QString headerShown(const SimilarEntries& similar, const SimilarRecord& row, bool recorded = false)
{
    // Only a size header needs a prefix: its label is a bare size, while other labels can stand
    // alone.
    const QString key = similar.labelText(row);
    if (row.kind != SimilarRecord::Kind::SizeHeader)
        return key;
    return (recorded ? clitexts::tsvSizeHeaderPrefix() : clitexts::sizeHeaderPrefix()) + key;
}

bool isWide(char32_t c)
{
    // Ranges of code points that terminals draw two columns wide, such as Hangul, CJK ideographs,
    // kana and fullwidth forms. Whatever lies outside them counts as one column.
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

bool isControl(char16_t c)
{
    // The C0 controls, DEL and the C1 controls; the last are single code units from 0x80 to 0x9F,
    // which some terminals obey as well.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Control characters in names would break the table's lines or act on the terminal (ESC starts
// its commands): they are shown, \t \n \r as in TSV and the others as \x1b, and so a backslash
// as \\.
QString printable(const QString& text)
{
    // Most names need no change and are returned as they are, sharing their characters instead of
    // being built anew.
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return isControl(c.unicode()) || c == u'\\'; }))
        return text;
    QString shown;
    shown.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            shown += QStringLiteral("\\\\");
            break;
        case u'\t':
            shown += QStringLiteral("\\t");
            break;
        case u'\n':
            shown += QStringLiteral("\\n");
            break;
        case u'\r':
            shown += QStringLiteral("\\r");
            break;
        default:
            if (isControl(c.unicode()))
                shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
            else
                shown += c;
        }
    }
    return shown;
}

using Row = std::vector<QString>;

// One entry of headers goes with each row, and each row has to hold at least as many cells as
// columns says, because printTable() indexes both without a check.
struct Table
{
    std::vector<Row> rows;
    std::vector<bool> headers;
    int columns = 5;
};

QByteArray padded(const QString& text, int width, bool right)
{
    // Measured in terminal columns, not in characters or bytes. The text 扩展名 takes 6, so a width
    // of 8 adds two spaces. A text wider than its column gets none and is not cut.
    const int gap = std::max(0, width - displayWidth(text));
    QByteArray spaces(gap, ' ');
    return right ? spaces + text.toUtf8() : text.toUtf8() + spaces;
}

} // namespace

int displayWidth(const QString& text)
{
    int width = 0;
    // UCS-4 joins surrogate pairs first, so a character beyond U+FFFF is measured once and can
    // match the wide ranges above U+20000.
    for (char32_t c : text.toUcs4())
        width += isWide(c) ? 2 : 1;
    return width;
}

void ListPrinter::write(const QByteArray& bytes)
{
    m_buffer += bytes;
    flushIfLarge();
}

void ListPrinter::flushIfLarge()
{
    // 65536 bytes. The test comes after the append, so the buffer can pass this size by one
    // record, and no record is split between two calls of send().
    if (m_buffer.size() >= (1 << 16))
        send();
}

void ListPrinter::send()
{
    if (m_writeError == 0 && !m_buffer.isEmpty()) {
        // Cleared first so that an older value isn't taken for the reason of this write. If the
        // failing call sets none, EIO stands in, since 0 would mean success.
        errno = 0;
        const size_t size = static_cast<size_t>(m_buffer.size());
        if (std::fwrite(m_buffer.constData(), 1, size, m_out) != size)
            m_writeError = errno != 0 ? errno : EIO;
    }
    // Emptied after a failure too: later records are dropped and the buffer doesn't grow while the
    // rest of the list is formatted.
    m_buffer.clear();
}

void ListPrinter::line(const QString& text)
{
    write(text.toUtf8() + '\n');
}

void ListPrinter::flush()
{
    send();
    // fwrite() can succeed while the bytes still sit in the stream's own buffer, so a full disk
    // may show up only here. An earlier error is kept and skips this step.
    errno = 0;
    if (m_writeError == 0 && std::fflush(m_out) != 0)
        m_writeError = errno != 0 ? errno : EIO;
}

void ListPrinter::similarFields(const SimilarEntries& similar, std::size_t row, QStringList& fields) const
{
    // Filled in place: a list kept from row to row keeps its room.
    fields.clear();
    for (const SimilarField& field : m_similarFields)
        fields.append(field.text(similar, row));
}

void ListPrinter::tsvRecord(const FileEntry& e, const QStringList& extraFields)
{
    const QString cueAudio = cueAudioRecorded(e.cueAudio, e.cueAudioMissing);
    // The order of the columns in the stored format. tsvCompactRecord() writes the same seven by
    // hand, and both must change together.
    const QString* fields[] = {&e.fullPath,   &e.baseName, &e.fileType, &e.sizeKB,
                               &e.folderPath, &cueAudio,   &e.extension};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        if (i)
            m_buffer += '\t';
        appendTsvField(m_buffer, *fields[i]);
    }
    for (const QString& field : extraFields) {
        m_buffer += '\t';
        appendTsvField(m_buffer, field);
    }
    m_buffer += '\n';
    flushIfLarge();
}

void ListPrinter::tsvAll(const FileEntryList& entries, std::size_t first)
{
    // Straight from the compact records: a million files make no texts on the way out. A folder's
    // files come one after another, so its escaped bytes are made once for all of them.
    QStringView folder;
    QStringView name;
    QStringView encodedFolder;
    QByteArray folderBytes;
    for (std::size_t i = first; i < entries.size(); ++i) {
        // An entry whose path can't be given as a folder and a name is written through the full
        // record instead. The folder bytes kept from earlier entries stay valid for the next
        // compact one.
        if (!entries.pathParts(i, folder, name)) {
            tsvRecord(entries[i]);
            continue;
        }
        // Compares where the views point, not their characters, which is quick. Equal folders
        // stored in two places are merely escaped again. At the start both the view and the bytes
        // are empty, so they agree.
        if (folder.data() != encodedFolder.data() || folder.size() != encodedFolder.size()) {
            encodedFolder = folder;
            folderBytes.clear();
            appendTsvField(folderBytes, folder);
        }
        // A folder such as "/" already ends in a slash, so none is added and the path doesn't
        // become "//name".
        tsvCompactRecord(entries, i, folderBytes, !folder.endsWith(u'/'), name);
        flushIfLarge();
    }
}

void ListPrinter::tsvCompactRecord(const FileEntryList& entries, std::size_t i, const QByteArray& folderBytes,
                                   bool slash, QStringView name)
{
    const QStringView baseName = entries.baseNameView(i);
    const QString& fileType = entries.fileType(i);
    // A marked text is made only for the rare sheet whose audio file is missing.
    QString marked;
    const QString& cueAudio = entries.cueAudioMissing(i)
                                  ? (marked = cueAudioRecorded(entries.cueAudio(i), true))
                                  : entries.cueAudio(i);
    const QString& extension = entries.extension(i);
    const SizeKBText size = sizeKBText(entries.sizeBytes(i));
    // One growth of the buffer per record, to the most the record can take.
    const qsizetype start = m_buffer.size();
    // The folder is written twice, in the full path and in its own column. The 8 covers the single
    // bytes: one slash, six tabs and the newline. A column added below needs its share here,
    // because nothing after this checks for room.
    m_buffer.resize(
        start + 2 * folderBytes.size() + size.length + 8 +
        tsvFieldBound(name.size() + baseName.size() + fileType.size() + cueAudio.size() + extension.size()));
    // Taken after the resize, which may move the buffer. Nothing may append to m_buffer until the
    // truncate below, or this pointer would be stale.
    char* at = m_buffer.data() + start;
    auto bytes = [&at](const char* from, qsizetype length) {
        std::memcpy(at, from, static_cast<std::size_t>(length));
        at += length;
    };
    bytes(folderBytes.constData(), folderBytes.size());
    if (slash)
        *at++ = '/';
    at = writeTsvField(at, name);
    *at++ = '\t';
    at = writeTsvField(at, baseName);
    *at++ = '\t';
    at = writeTsvField(at, fileType);
    *at++ = '\t';
    bytes(size.begin(), size.length);
    *at++ = '\t';
    bytes(folderBytes.constData(), folderBytes.size());
    *at++ = '\t';
    at = writeTsvField(at, cueAudio);
    *at++ = '\t';
    at = writeTsvField(at, extension);
    *at++ = '\n';
    // Cuts off the part of the estimate that wasn't used, so the next record starts right after
    // this newline.
    m_buffer.truncate(at - m_buffer.constData());
}

void ListPrinter::tsvSimilar(const FileEntryList& entries, const SimilarEntries& similar)
{
    QStringList fields;
    for (std::size_t i = 0; i < similar.size(); ++i) {
        FileEntry record = similar.record(i, entries);
        const SimilarRecord row = similar[i];
        // The stored prefix is used here, not the translated one, so the record reads the same in
        // every language.
        if (row.kind == SimilarRecord::Kind::SizeHeader)
            record.baseName = headerShown(similar, row, true);
        similarFields(similar, i, fields);
        tsvRecord(record, fields);
    }
}

void ListPrinter::csvAll(const FileEntryList& entries)
{
    m_buffer += csv::fileStart(csv::ListKind::AllFiles, csvWords());
    for (const FileEntry& e : entries) {
        csv::appendRecord(m_buffer, csv::ListKind::AllFiles, csv::rowOf(e), csvWords());
        flushIfLarge();
    }
}

void ListPrinter::csvSimilar(const FileEntryList& entries, const SimilarEntries& similar)
{
    // A copy, because the added titles belong to this list and must not get into the words shared
    // by later calls.
    csv::Words words = csvWords();
    for (const SimilarField& field : m_similarFields)
        words.extraColumns.append(field.title);
    m_buffer += csv::fileStart(csv::ListKind::SimilarFiles, words);
    for (std::size_t i = 0; i < similar.size(); ++i) {
        csv::Row row = csv::rowOf(similar, i, entries, clitexts::sizeHeaderPrefix());
        // Asks for the fields in the same order as the titles above, which keeps each value under
        // its own column.
        similarFields(similar, i, row.extraFields);
        csv::appendRecord(m_buffer, csv::ListKind::SimilarFiles, row, words);
        flushIfLarge();
    }
}

static void printTable(const Table& table, const Row& titles,
                       const std::function<void(const QByteArray&)>& write)
{
    std::vector<int> widths(static_cast<std::size_t>(table.columns), 0);
    for (int c = 0; c < table.columns; ++c)
        widths[c] = displayWidth(titles[c]);
    // The cap of 60 columns applies to the padding: a longer cell is printed whole and pushes the
    // rest of its line to the right. With 70 and 20 columns of text the width is 60, and only the
    // shorter cell is padded.
    for (const Row& row : table.rows)
        for (int c = 0; c < table.columns; ++c)
            widths[c] = std::min(kWidestColumn, std::max(widths[c], displayWidth(row[c])));

    auto printRow = [&](const Row& row, const QByteArray& mark) {
        QByteArray line = mark;
        for (int c = 0; c < table.columns; ++c) {
            if (c)
                line += "  ";
            const bool last = c == table.columns - 1;
            // The last column needs no padding, as nothing follows it. The size column, index 2,
            // is aligned right and so would be padded even there.
            line += last && c != 2 ? row[c].toUtf8() : padded(row[c], widths[c], c == 2);
        }
        // An empty last cell leaves the separator and the padding of the cells before it at the
        // end of the line.
        while (line.endsWith(' '))
            line.chop(1);
        write(line + '\n');
    };
    // Titles and plain rows start with two spaces, headers with a mark and one space.
    // displayWidth() counts both as two columns, so the cells line up.
    printRow(titles, "  ");
    for (std::size_t r = 0; r < table.rows.size(); ++r)
        printRow(table.rows[r], table.headers[r] ? "■ " : "  ");
}

void ListPrinter::textAll(const FileEntryList& entries)
{
    Table table;
    table.rows.reserve(entries.size());
    for (const FileEntry& e : entries) {
        // The size goes in as it is; the other cells come from names and paths and may hold
        // control characters.
        table.rows.push_back({printable(e.baseName), printable(e.extension), e.sizeKB,
                              printable(e.folderPath),
                              printable(cueAudioShown(e.cueAudio, e.cueAudioMissing))});
        table.headers.push_back(false);
    }
    const QStringList names = clitexts::tableTitles();
    const Row titles{names[0], names[1], names[2], names[3], names[4]};
    printTable(table, titles, [this](const QByteArray& bytes) { write(bytes); });
}

void ListPrinter::textSimilar(const FileEntryList& entries, const SimilarEntries& similar)
{
    Table table;
    table.rows.reserve(similar.size());
    QStringList fields;
    for (std::size_t i = 0; i < similar.size(); ++i) {
        const FileEntry e = similar.record(i, entries);
        const SimilarRecord row = similar[i];
        // Only a size header's name is made here, with the translated prefix; other rows show the
        // name their record holds.
        const QString name =
            row.kind == SimilarRecord::Kind::SizeHeader ? headerShown(similar, row) : e.baseName;
        Row shown{printable(name), printable(e.extension), e.sizeKB, printable(e.folderPath)};
        similarFields(similar, i, fields);
        for (const QString& field : fields)
            shown.push_back(printable(field));
        table.rows.push_back(std::move(shown));
        table.headers.push_back(row.isHeader());
    }
    const QStringList names = clitexts::tableTitles();
    Row titles{names[0], names[1], names[2], names[3]};
    for (const SimilarField& field : m_similarFields)
        titles.push_back(field.title);
    // Four fixed columns and one for each added field, the same number as the cells pushed for
    // each row above. Without added fields the folder is the last column.
    table.columns = static_cast<int>(titles.size());
    printTable(table, titles, [this](const QByteArray& bytes) { write(bytes); });
}

/*
 * Writes result lists as CSV bytes into a buffer the caller owns. fileStart makes the opening
 * bytes and rowOf turns list entries into rows, which appendRecord adds one at a time; every field
 * passes through appendField, where encoding, the apostrophe and quoting are settled.
 */
#include "ListCsv.h"

#include <QStringEncoder>

#include <algorithm>

namespace csv {

namespace {

const char kByteOrderMark[] = "\xEF\xBB\xBF";

// Spreadsheet programs take a field that begins so for a formula, and run it.
bool startsLikeFormula(char first)
{
    return first == '=' || first == '+' || first == '-' || first == '@' || first == '\t' || first == '\r';
}

// Works on the encoded bytes, which is sound because no byte of a multi-byte UTF-8 character
// equals an ASCII one. The empty case must return first, as the ends are read next.
bool needsQuotes(const char* bytes, qsizetype length)
{
    if (length == 0)
        return false;
    if (bytes[0] == ' ' || bytes[length - 1] == ' ')
        return true;
    for (qsizetype i = 0; i < length; ++i) {
        const char c = bytes[i];
        if (c == ',' || c == '"' || c == '\r' || c == '\n')
            return true;
    }
    return false;
}

} // namespace

QByteArray fileStart(ListKind kind, const Words& words)
{
    QByteArray out(kByteOrderMark);
    // The smaller count guards against a word list that is shorter than the columns of this kind.
    const qsizetype columns =
        std::min<qsizetype>(kind == ListKind::SimilarFiles ? 6 : 5, words.columns.size());
    for (qsizetype i = 0; i < columns; ++i) {
        if (i)
            out += ',';
        appendField(out, words.columns[i]);
    }
    for (const QString& column : words.extraColumns) {
        out += ',';
        appendField(out, column);
    }
    out += "\r\n";
    return out;
}

void appendField(QByteArray& out, QStringView field)
{
    // Encoded straight into the buffer: a list of a million rows allocates nothing per field.
    static thread_local QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    // The buffer grows by the most the encoding may need, then is cut back to the bytes written.
    const qsizetype start = out.size();
    out.resize(start + encoder.requiredSpace(field.size()));
    char* end = encoder.appendToBuffer(out.data() + start, field);
    out.resize(end - out.constData());
    // An apostrophe ahead makes spreadsheet programs show such a field as text; rare, so the bytes
    // move for it.
    if (out.size() > start && startsLikeFormula(out.at(start)))
        out.insert(start, '\'');
    // Measured after the apostrophe is added, so that it lands inside the quotes: =a,b becomes
    // "'=a,b".
    const qsizetype length = out.size() - start;
    if (!needsQuotes(out.constData() + start, length))
        return;
    // Rare: quote the field, doubling its quotes, from a copy of its bytes.
    const QByteArray bytes(out.constData() + start, length);
    out.truncate(start);
    out += '"';
    for (const char c : bytes) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void appendRecord(QByteArray& out, ListKind kind, const Row& row, const Words& words)
{
    appendField(out, row.fullPath);
    out += ',';
    appendField(out, row.name);
    out += ',';
    appendField(out, row.extension);
    out += ',';
    appendField(out, row.size);
    out += ',';
    appendField(out, row.folder);
    if (kind == ListKind::SimilarFiles) {
        // The comma is written for members too, so that the extra fields stay under their own
        // columns.
        out += ',';
        if (row.groupHeader)
            appendField(out, words.groupHeaderMark);
    }
    for (const QString& field : row.extraFields) {
        out += ',';
        appendField(out, field);
    }
    out += "\r\n";
}

Row rowOf(const FileEntry& entry)
{
    return Row{entry.fullPath, entry.baseName, entry.extension, entry.sizeKB, entry.folderPath, false, {}};
}

Row rowOf(const SimilarEntries& similar, std::size_t i, const FileEntryList& entries,
          const QString& sizeHeaderPrefix)
{
    // A header may itself stand for a file, so the entry number is tested before the label is
    // used.
    const SimilarRecord record = similar[i];
    Row row;
    if (record.entry >= 0)
        row = rowOf(entries[static_cast<std::size_t>(record.entry)]);
    else if (record.kind == SimilarRecord::Kind::SizeHeader)
        row.name = sizeHeaderPrefix + similar.labelText(record);
    else
        row.name = similar.labelText(record);
    // Set last, because assigning a file's row above resets the mark to false.
    row.groupHeader = record.isHeader();
    return row;
}

} // namespace csv

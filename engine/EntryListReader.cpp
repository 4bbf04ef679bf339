#include "EntryListReader.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <limits>

namespace {

constexpr int FieldCount = 7;
constexpr int BaseNameField = 2;
constexpr int SizeField = 4;

// Shared texts are kept for at most this many different values, so a list of odd records
// cannot make the tables grow with it.
constexpr qsizetype MaxSharedTexts = 4096;

// Bytes read at a time.
constexpr qsizetype ReadSize = 4 << 20;

// The longest line taken, without its line end. A record of the longest paths a system allows is
// far shorter; a longer line is refused before the rest of it is read, so that a file of no line
// ends (a device of zeros, say) cannot fill the memory.
constexpr qsizetype MaxLineBytes = 64 << 10;
// The smallest block: the start of a line kept from the block before, and room as large again.
constexpr qsizetype MinReadSize = 2 * (MaxLineBytes + 1);
static_assert(ReadSize >= MinReadSize);

// The most a file name can have: 255 bytes on most file systems, 255 UTF-16 units on the others.
// A name over both can come from no file system; as UTF-8 has at least a byte for each UTF-16
// unit, that is a name of more than 255 units.
constexpr qsizetype MaxNameUnits = 255;

constexpr QByteArrayView ByteOrderMark("\xEF\xBB\xBF");

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A piece of a line for a message, its control characters shown as \x1b and the like: a message
// goes to a terminal, which would act on them.
QString quoted(QByteArrayView bytes)
{
    QString shown = QStringLiteral("'");
    for (const QChar c : QString::fromUtf8(bytes)) {
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
        else
            shown += c;
    }
    return shown + u'\'';
}

EntryListError lineTooLong(qint64 line)
{
    EntryListError error;
    error.line = line;
    error.fault = EntryListFault::LineTooLong;
    error.count = MaxLineBytes;
    return error;
}

EntryListError faultOf(EntryListFault fault, QString text = {})
{
    EntryListError error;
    error.fault = fault;
    error.text = std::move(text);
    return error;
}

// Drops the records read after the first `size`.
void cutBackTo(FileEntryList& out, std::size_t size)
{
    if (out.size() > size)
        out.keepIf([size](std::size_t i) { return i < size; });
}

} // namespace

std::optional<qint64> parseSizeKB(QByteArrayView text)
{
    const qsizetype dot = text.indexOf('.');
    if (dot < 1 || text.size() - dot != 3 || !isDigit(text[dot + 1]) || !isDigit(text[dot + 2]))
        return std::nullopt;
    const QByteArrayView whole = text.first(dot);
    // The first group has one to three digits, every later one three after a comma; no leading
    // zero but in "0" itself. Sixteen digits hold the largest size a file can have.
    const qsizetype firstGroup = whole.size() % 4;
    if (firstGroup == 0 || whole.size() > 16 + 5 || (whole[0] == '0' && whole.size() > 1))
        return std::nullopt;
    qint64 hundredths = 0;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        const bool commaPlace = i >= firstGroup && (i - firstGroup) % 4 == 0;
        if (commaPlace ? whole[i] != ',' : !isDigit(whole[i]))
            return std::nullopt;
        if (!commaPlace)
            hundredths = hundredths * 10 + (whole[i] - '0');
    }
    return hundredths * 100 + (text[dot + 1] - '0') * 10 + (text[dot + 2] - '0');
}

std::optional<EntryListError> EntryListReader::read(QIODevice& in, FileEntryList& out)
{
    const std::size_t before = out.size();
    auto failed = [&](EntryListError error) {
        cutBackTo(out, before);
        return error;
    };
    m_line = 0;
    // A file of known size needs no block larger than itself; a pipe gets a whole one.
    const qsizetype blockSize =
        in.isSequential()
            ? ReadSize
            : std::clamp(static_cast<qsizetype>(in.size() - in.pos() + 1), MinReadSize, ReadSize);
    QByteArray buffer(blockSize, Qt::Uninitialized);
    qsizetype filled = 0;  // bytes in the buffer
    qsizetype scanned = 0; // of those, bytes known to hold no LF
    bool atStart = true;
    for (;;) {
        const qint64 got = in.read(buffer.data() + filled, buffer.size() - filled);
        if (got < 0)
            return failed(faultOf(EntryListFault::Unreadable, in.errorString()));
        if (got == 0)
            break;
        filled += got;
        if (atStart) {
            const QByteArrayView head(buffer.constData(), filled);
            if (head.size() < ByteOrderMark.size() && ByteOrderMark.startsWith(head))
                continue; // a short read may have cut the mark
            atStart = false;
            if (head.startsWith(ByteOrderMark)) {
                filled -= ByteOrderMark.size();
                std::memmove(buffer.data(), buffer.constData() + ByteOrderMark.size(),
                             static_cast<size_t>(filled));
            }
        }

        qsizetype start = 0;
        while (const void* found =
                   std::memchr(buffer.constData() + scanned, '\n', static_cast<size_t>(filled - scanned))) {
            const qsizetype end = static_cast<const char*>(found) - buffer.constData();
            if (auto error = readLine(QByteArrayView(buffer.constData() + start, end - start), out))
                return failed(*error);
            start = scanned = end + 1;
        }
        scanned = filled;
        // The rest is the start of a line; with its CR it may be one byte over.
        if (filled - start > MaxLineBytes + 1)
            return failed(lineTooLong(m_line + 1));
        if (start > 0) {
            std::memmove(buffer.data(), buffer.constData() + start, static_cast<size_t>(filled - start));
            filled -= start;
            scanned -= start;
        }
    }
    if (filled > 0) {
        if (auto error = readLine(QByteArrayView(buffer.constData(), filled), out))
            return failed(*error);
    }
    return std::nullopt;
}

std::optional<EntryListError> EntryListReader::read(QByteArrayView text, FileEntryList& out)
{
    const std::size_t before = out.size();
    m_line = 0;
    if (text.startsWith(ByteOrderMark))
        text = text.sliced(ByteOrderMark.size());
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        if (auto error = readLine(text.sliced(start, end - start), out)) {
            cutBackTo(out, before);
            return error;
        }
        start = end + 1;
    }
    return std::nullopt;
}

std::optional<EntryListError> EntryListReader::readLine(QByteArrayView line, FileEntryList& out)
{
    ++m_line;
    // A CR the writer put there would have been escaped: this one ends the line, as on Windows.
    if (line.endsWith('\r'))
        line.chop(1);
    auto fault = [&](EntryListError error, int field = 0) {
        error.line = m_line;
        error.field = field;
        return error;
    };
    if (line.size() > MaxLineBytes)
        return lineTooLong(m_line);
    // No name holds a NUL, and the writer escapes every CR; either one raw is a damaged list.
    for (const char stray : {'\0', '\r'}) {
        const void* found = std::memchr(line.data(), stray, static_cast<size_t>(line.size()));
        if (!found)
            continue;
        const QByteArrayView before = line.first(static_cast<const char*>(found) - line.data());
        const qsizetype field = before.count('\t');
        return fault(faultOf(stray == '\0' ? EntryListFault::NulByte : EntryListFault::StrayCarriageReturn),
                     field < FieldCount ? static_cast<int>(field) + 1 : 0);
    }
    std::array<QByteArrayView, FieldCount> fields;
    int count = 0;
    qsizetype start = 0;
    for (;;) {
        const void* found = std::memchr(line.data() + start, '\t', static_cast<size_t>(line.size() - start));
        const qsizetype tab = found ? static_cast<const char*>(found) - line.data() : -1;
        const qsizetype end = tab < 0 ? line.size() : tab;
        if (count < FieldCount)
            fields[static_cast<std::size_t>(count)] = line.sliced(start, end - start);
        ++count;
        if (tab < 0)
            break;
        start = tab + 1;
    }
    if (count != FieldCount) {
        EntryListError error = faultOf(EntryListFault::FieldCount);
        error.count = count;
        error.expected = FieldCount;
        return fault(error);
    }

    FileEntry entry;
    QString* const texts[FieldCount] = {&entry.fullPath,   &entry.baseName, &entry.fileType, &entry.sizeKB,
                                        &entry.folderPath, &entry.cueAudio, &entry.extension};
    for (int f = 0; f < FieldCount; ++f) {
        const QByteArrayView field = fields[static_cast<std::size_t>(f)];
        std::optional<EntryListError> problem;
        if (texts[f] == &entry.folderPath)
            problem = folderField(field, entry.folderPath);
        else if (texts[f] == &entry.fileType)
            problem = sharedField(field, m_fileTypes, entry.fileType);
        else if (texts[f] == &entry.extension)
            problem = sharedField(field, m_extensions, entry.extension);
        else
            problem = decodeField(field, *texts[f]);
        if (problem)
            return fault(*problem, f + 1);
    }
    if (entry.baseName.size() > MaxNameUnits) {
        EntryListError error = faultOf(EntryListFault::NameTooLong);
        error.count = entry.baseName.size();
        error.bytes = entry.baseName.toUtf8().size();
        error.expected = MaxNameUnits;
        return fault(error, BaseNameField);
    }
    if (entry.fullPath.isEmpty())
        return fault(faultOf(EntryListFault::EmptyFullPath));
    const std::optional<qint64> hundredths = parseSizeKB(fields[3]);
    if (!hundredths)
        return fault(faultOf(EntryListFault::BadSize, quoted(fields[3])), SizeField);
    // Bytes to the nearest the text can tell, for sorting by size; groups compare the texts.
    const __int128 bytes = (static_cast<__int128>(*hundredths) * 1024 + 50) / 100;
    entry.sizeBytes = static_cast<qint64>(std::min<__int128>(bytes, std::numeric_limits<qint64>::max()));
    out.push_back(entry);
    return std::nullopt;
}

std::optional<EntryListError> EntryListReader::decodeField(QByteArrayView field, QString& text)
{
    if (field.isEmpty()) {
        text = QString();
        return std::nullopt;
    }
    QByteArrayView bytes = field;
    if (const void* found = std::memchr(field.data(), '\\', static_cast<size_t>(field.size()))) {
        m_unescaped.clear();
        qsizetype i = static_cast<const char*>(found) - field.data();
        m_unescaped.append(field.first(i));
        for (; i < field.size(); ++i) {
            const char c = field[i];
            if (c != '\\') {
                m_unescaped.append(c);
                continue;
            }
            if (i + 1 == field.size())
                return faultOf(EntryListFault::BackslashAtEnd);
            switch (field[++i]) {
            case '\\':
                m_unescaped.append('\\');
                break;
            case 't':
                m_unescaped.append('\t');
                break;
            case 'n':
                m_unescaped.append('\n');
                break;
            case 'r':
                m_unescaped.append('\r');
                break;
            default:
                return faultOf(EntryListFault::NotAnEscape, quoted(field.sliced(i - 1, 2)));
            }
        }
        bytes = m_unescaped;
    }
    // Decoded into a buffer kept from field to field, then copied at its length: a text decoded
    // in place would keep room for as many characters as the field has bytes.
    if (m_decoded.size() < bytes.size() + 1)
        m_decoded.resize(bytes.size() * 2 + 256);
    const QChar* end = m_utf8.appendToBuffer(m_decoded.data(), bytes);
    if (m_utf8.hasError()) {
        m_utf8.resetState();
        return faultOf(EntryListFault::NotUtf8);
    }
    text = QString(m_decoded.constData(), end - m_decoded.constData());
    return std::nullopt;
}

std::optional<EntryListError> EntryListReader::sharedField(QByteArrayView field,
                                                           QHash<QByteArray, QString>& made, QString& text)
{
    const QByteArray key = QByteArray::fromRawData(field.data(), field.size());
    const auto found = made.constFind(key);
    if (found != made.constEnd()) {
        text = *found;
        return std::nullopt;
    }
    if (auto problem = decodeField(field, text))
        return problem;
    if (made.size() < MaxSharedTexts)
        made.insert(field.toByteArray(), text);
    return std::nullopt;
}

std::optional<EntryListError> EntryListReader::folderField(QByteArrayView field, QString& text)
{
    // Records come folder by folder: the last folder is nearly always the next one too.
    if (!m_lastFolderBytes.isNull() && field == QByteArrayView(m_lastFolderBytes)) {
        text = m_lastFolder;
        return std::nullopt;
    }
    if (auto problem = decodeField(field, text))
        return problem;
    m_lastFolderBytes = field.toByteArray();
    m_lastFolder = text;
    m_folders.insert(text);
    return std::nullopt;
}

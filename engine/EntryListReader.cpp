#include "EntryListReader.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <limits>

namespace {

constexpr int FieldCount = 7;
const char* const fieldNames[FieldCount] = {
    "full path", "base name", "file type", "size", "folder", "cue-sheet audio file", "extension"};

// Shared texts are kept for at most this many different values, so a list of odd records
// cannot make the tables grow with it.
constexpr qsizetype MaxSharedTexts = 4096;

// Bytes read at a time; a longer line grows the buffer.
constexpr qsizetype ReadSize = 4 << 20;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

QString quoted(QByteArrayView bytes)
{
    return u'\'' + QString::fromUtf8(bytes) + u'\'';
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
    QByteArray buffer(ReadSize, Qt::Uninitialized);
    qsizetype filled = 0;  // bytes in the buffer
    qsizetype scanned = 0; // of those, bytes known to hold no LF
    for (;;) {
        if (buffer.size() - filled < ReadSize / 2)
            buffer.resize(buffer.size() * 2); // a line longer than what is left of the block
        const qint64 got = in.read(buffer.data() + filled, buffer.size() - filled);
        if (got < 0)
            return EntryListError{0, in.errorString()};
        if (got == 0)
            break;
        filled += got;

        qsizetype start = 0;
        while (const void* found =
                   std::memchr(buffer.constData() + scanned, '\n', static_cast<size_t>(filled - scanned))) {
            const qsizetype end = static_cast<const char*>(found) - buffer.constData();
            if (auto error = readLine(QByteArrayView(buffer.constData() + start, end - start)))
                return error;
            start = scanned = end + 1;
        }
        scanned = filled;
        if (start > 0) {
            std::memmove(buffer.data(), buffer.constData() + start, static_cast<size_t>(filled - start));
            filled -= start;
            scanned -= start;
        }
    }
    if (filled > 0) {
        if (auto error = readLine(QByteArrayView(buffer.constData(), filled)))
            return error;
    }
    deliver(out);
    return std::nullopt;
}

std::optional<EntryListError> EntryListReader::read(QByteArrayView text, FileEntryList& out)
{
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        if (auto error = readLine(text.sliced(start, end - start)))
            return error;
        start = end + 1;
    }
    deliver(out);
    return std::nullopt;
}

void EntryListReader::deliver(FileEntryList& out)
{
    if (out.empty()) {
        out = std::move(m_read);
    } else {
        for (std::size_t i = 0; i < m_read.size(); ++i)
            out.push_back(m_read[i]);
    }
    m_read = FileEntryList();
}

std::optional<EntryListError> EntryListReader::readLine(QByteArrayView line)
{
    ++m_line;
    // A CR the writer put there would have been escaped: this one ends the line, as on Windows.
    if (line.endsWith('\r'))
        line.chop(1);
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
    auto fault = [&](const QString& what) {
        return EntryListError{m_line, what};
    };
    if (count != FieldCount)
        return fault((count == 1 ? QStringLiteral("1 field") : QStringLiteral("%1 fields").arg(count)) +
                     QStringLiteral(" where a record has %1 joined by TAB").arg(FieldCount));

    FileEntry entry;
    QString* const texts[FieldCount] = {&entry.fullPath,   &entry.baseName, &entry.fileType, &entry.sizeKB,
                                        &entry.folderPath, &entry.cueAudio, &entry.extension};
    for (int f = 0; f < FieldCount; ++f) {
        const QByteArrayView field = fields[static_cast<std::size_t>(f)];
        std::optional<QString> problem;
        if (texts[f] == &entry.folderPath)
            problem = folderField(field, entry.folderPath);
        else if (texts[f] == &entry.fileType)
            problem = sharedField(field, m_fileTypes, entry.fileType);
        else if (texts[f] == &entry.extension)
            problem = sharedField(field, m_extensions, entry.extension);
        else
            problem = decodeField(field, *texts[f]);
        if (problem)
            return fault(QStringLiteral("field %1 (%2): ").arg(f + 1).arg(QLatin1StringView(fieldNames[f])) +
                         *problem);
    }
    if (entry.fullPath.isEmpty())
        return fault(QStringLiteral("the full path is empty (is this a similar-files list? "
                                    "records of the all-files list are read)"));
    const std::optional<qint64> hundredths = parseSizeKB(fields[3]);
    if (!hundredths)
        return fault(QStringLiteral("size %1 is not a size in KB as the lists write it, like 1,234.56")
                         .arg(quoted(fields[3])));
    // Bytes to the nearest the text can tell, for sorting by size; groups compare the texts.
    const __int128 bytes = (static_cast<__int128>(*hundredths) * 1024 + 50) / 100;
    entry.sizeBytes = static_cast<qint64>(std::min<__int128>(bytes, std::numeric_limits<qint64>::max()));
    m_read.push_back(entry);
    return std::nullopt;
}

std::optional<QString> EntryListReader::decodeField(QByteArrayView field, QString& text)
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
                return QStringLiteral("a backslash ends the field (a backslash is written \\\\)");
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
                return QStringLiteral("%1 is not an escape (\\\\ \\t \\n \\r are)")
                    .arg(quoted(field.sliced(i - 1, 2)));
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
        return QStringLiteral("not valid UTF-8");
    }
    text = QString(m_decoded.constData(), end - m_decoded.constData());
    return std::nullopt;
}

std::optional<QString> EntryListReader::sharedField(QByteArrayView field, QHash<QByteArray, QString>& made,
                                                    QString& text)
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

std::optional<QString> EntryListReader::folderField(QByteArrayView field, QString& text)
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

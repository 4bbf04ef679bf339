#include "FuzzSupport.h"
#include "cli/ListPrinter.h"
#include "engine/EntryListReader.h"

#include <QBuffer>

#include <cstdio>
#include <cstdlib>

// Every line of a list is either read into a record that the command line's TSV writer prints
// back as the line, or refused with its number; the reader gives the same from memory and from a
// device.

namespace {

const QByteArrayView kByteOrderMark("\xEF\xBB\xBF");

struct Read
{
    FileEntryList entries;
    std::optional<EntryListError> error;
};

Read readMemory(QByteArrayView text)
{
    Read read;
    EntryListReader reader;
    read.error = reader.read(text, read.entries);
    return read;
}

Read readDevice(const QByteArray& text)
{
    Read read;
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    EntryListReader reader;
    read.error = reader.read(buffer, read.entries);
    return read;
}

QByteArray printed(const FileEntryList& entries)
{
    char* data = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&data, &size);
    FUZZ_CHECK(out);
    ListPrinter printer(out);
    printer.tsvAll(entries);
    printer.flush();
    FUZZ_CHECK(printer.writeError() == 0);
    std::fclose(out);
    const QByteArray bytes(data, static_cast<qsizetype>(size));
    std::free(data);
    return bytes;
}

// The lines as the reader takes them: without their LF or the CR of a CR LF, and without a
// byte-order mark at the start.
std::vector<QByteArrayView> linesOf(QByteArrayView text)
{
    if (text.startsWith(kByteOrderMark))
        text = text.sliced(kByteOrderMark.size());
    std::vector<QByteArrayView> lines;
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        QByteArrayView line = text.sliced(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

QByteArray joined(const std::vector<QByteArrayView>& lines, std::size_t count)
{
    QByteArray text;
    for (std::size_t i = 0; i < count; ++i)
        text += lines[i].toByteArray() + '\n';
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const Read memory = readMemory(text);
    const Read device = readDevice(text);
    const std::vector<QByteArrayView> lines = linesOf(text);

    if (!memory.error) {
        FUZZ_CHECK(!device.error);
        FUZZ_CHECK(memory.entries.size() == lines.size());
        const QByteArray expected = joined(lines, lines.size());
        FUZZ_CHECK(printed(memory.entries) == expected);
        FUZZ_CHECK(printed(device.entries) == expected);
        return 0;
    }

    FUZZ_CHECK(device.error);
    FUZZ_CHECK(*device.error == *memory.error);
    FUZZ_CHECK(memory.entries.empty() && device.entries.empty());
    const qint64 line = memory.error->line;
    FUZZ_CHECK(line >= 1 && line <= static_cast<qint64>(lines.size()));
    FUZZ_CHECK(memory.error->fault != EntryListFault::Unreadable);

    // The lines before it are records, printed back as they were written, and the line is refused
    // on its own too. Each is read after a byte-order mark, which the reader takes off, so that one
    // of a line's own stays; CR LF ends the line, so that a CR of its own stays.
    const std::size_t before = static_cast<std::size_t>(line - 1);
    const QByteArray head = joined(lines, before);
    const Read headRead = readMemory(kByteOrderMark.toByteArray() + head);
    FUZZ_CHECK(!headRead.error);
    FUZZ_CHECK(headRead.entries.size() == before);
    FUZZ_CHECK(printed(headRead.entries) == head);
    const Read alone = readMemory(kByteOrderMark.toByteArray() + lines[before].toByteArray() + "\r\n");
    EntryListError onFirstLine = *memory.error;
    onFirstLine.line = 1;
    FUZZ_CHECK(alone.error && *alone.error == onFirstLine);
    return 0;
}

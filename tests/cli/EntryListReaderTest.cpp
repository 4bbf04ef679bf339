#include "engine/EntryListReader.h"
#include "base/InterfaceLanguage.h"
#include "base/SizeText.h"
#include "cli/CliTexts.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

QStringList fieldsOf(const FileEntry& e)
{
    return {e.fullPath, e.baseName, e.fileType, e.sizeKB, e.folderPath, e.cueAudio, e.extension};
}

// A refusal as the command line words it in English, the language the cases are written in.
std::string inEnglish(const EntryListError& error)
{
    useInterfaceLanguage(InterfaceLanguage::English);
    const QString text = clitexts::listFault(error);
    useInterfaceLanguage(InterfaceLanguage::Chinese);
    return text.toStdString();
}

struct ReadResult
{
    FileEntryList entries;
    std::optional<EntryListError> error;
};

ReadResult readText(const QByteArray& text)
{
    ReadResult result;
    EntryListReader reader;
    result.error = reader.read(QByteArrayView(text), result.entries);
    return result;
}

ReadResult readDevice(const QByteArray& text, qsizetype* folderCount = nullptr)
{
    ReadResult result;
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    EntryListReader reader;
    result.error = reader.read(buffer, result.entries);
    if (folderCount)
        *folderCount = reader.folderCount();
    return result;
}

// A pipe: its bytes come a few at a time, and an endless one repeats its last byte for ever.
class PipeDevice : public QIODevice
{
public:
    PipeDevice(QByteArray bytes, qsizetype piece, bool endless = false)
        : m_bytes(std::move(bytes)), m_piece(piece), m_endless(endless)
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    qint64 given() const { return m_given; }

protected:
    qint64 readData(char* data, qint64 size) override
    {
        const qint64 count = std::min<qint64>(size, m_piece);
        for (qint64 i = 0; i < count; ++i, ++m_given) {
            if (m_given < m_bytes.size())
                data[i] = m_bytes[m_given];
            else if (m_endless)
                data[i] = m_bytes.back();
            else
                return i;
        }
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qsizetype m_piece;
    bool m_endless;
    qint64 m_given = 0;
};

ReadResult readPiecemeal(const QByteArray& text, qsizetype piece)
{
    ReadResult result;
    PipeDevice pipe(text, piece);
    EntryListReader reader;
    result.error = reader.read(pipe, result.entries);
    return result;
}

// Every way a list comes in: in memory, from a file, and from a pipe in short pieces.
std::vector<ReadResult> readEveryWay(const QByteArray& text)
{
    return {readText(text), readDevice(text), readPiecemeal(text, 1), readPiecemeal(text, 4093)};
}

const QByteArray goodLine = "/m/a.mp3\ta\tMP3 音频\t1.00\t/m\t\tmp3\n";

// A record of exactly `bytes` bytes without its line end, made long by its folder.
QByteArray lineOfLength(qsizetype bytes)
{
    const QByteArray rest = "/a.mp3\ta\tT\t0.00\t\t\tmp3";
    const QByteArray folder = '/' + QByteArray((bytes - rest.size()) / 2 - 1, 'f');
    QByteArray line = folder + rest;
    line.insert(line.indexOf("\t\t\t") + 1, folder);
    if (line.size() < bytes)
        line.insert(1, 'g'); // an odd length: the full path's folder one longer
    return line;
}

} // namespace

TEST(EntryListReader, RecordsComeBackAsTheirFields)
{
    const struct
    {
        QByteArray line;
        QStringList fields;
        qint64 sizeBytes;
    } cases[] = {
        {goodLine, {"/m/a.mp3", "a", "MP3 音频", "1.00", "/m", "", "mp3"}, 1024},
        {"/m/t\\tab\\\\x\\n\\r.cue\tt\\tab\\\\x\\n\\r\tCD 映像标记文件\t0.02\t/m\ta.wav【不存在】\tcue\n",
         {"/m/t\tab\\x\n\r.cue", "t\tab\\x\n\r", "CD 映像标记文件", "0.02", "/m", "a.wav【不存在】", "cue"},
         20},
        // Windows line ends; the last line needs no LF.
        {"/m/歌\t歌\t文件\t1,234,567.89\t/m\t\t\r\n",
         {"/m/歌", "歌", "文件", "1,234,567.89", "/m", "", ""},
         1264197519},
        {"/m/\xEF\xBF\xBD.mp3\t\xEF\xBF\xBD\tMP3 音频\t0.00\t/m\t\tmp3",
         {"/m/\uFFFD.mp3", "\uFFFD", "MP3 音频", "0.00", "/m", "", "mp3"},
         0},
        {"/.x\t\t\t0.13\t/\t\tx", {"/.x", "", "", "0.13", "/", "", "x"}, 133},
        // One byte-order mark at the start is no part of the first path; a second one is.
        {"\xEF\xBB\xBF/m/a\ta\t\t0.00\t/m\t\t", {"/m/a", "a", "", "0.00", "/m", "", ""}, 0},
        {"\xEF\xBB\xBF\xEF\xBB\xBF/a\ta\t\t0.00\t/\t\t\n",
         {QChar(0xFEFF) + QStringLiteral("/a"), "a", "", "0.00", "/", "", ""},
         0},
        // The longest names of each kind of file system.
        {"/m/" + QByteArray(255, 'n') + "\t" + QByteArray(255, 'n') + "\t\t0.00\t/m\t\t\n",
         {"/m/" + QString(255, u'n'), QString(255, u'n'), "", "0.00", "/m", "", ""},
         0},
        {"/m/" + QString(255, u'长').toUtf8() + "\t" + QString(255, u'长').toUtf8() + "\t\t0.00\t/m\t\t\r\n",
         {"/m/" + QString(255, u'长'), QString(255, u'长'), "", "0.00", "/m", "", ""},
         0},
    };
    for (const auto& c : cases) {
        for (const ReadResult& read : readEveryWay(c.line)) {
            ASSERT_FALSE(read.error) << c.line.toStdString() << ": " << inEnglish(*read.error);
            ASSERT_EQ(read.entries.size(), 1u) << c.line.toStdString();
            EXPECT_EQ(fieldsOf(read.entries[0]), c.fields) << c.line.toStdString();
            EXPECT_EQ(read.entries[0].sizeBytes, c.sizeBytes) << c.line.toStdString();
            EXPECT_TRUE(read.entries[0].nativePathBytes.isEmpty());
        }
    }

    // The longest line taken, with either line end, and at the end of the input.
    const QByteArray longest = lineOfLength(64 << 10);
    ASSERT_EQ(longest.size(), 64 << 10);
    for (const QByteArray& text :
         {goodLine + longest + "\n" + goodLine, longest + "\r\n" + goodLine, goodLine + longest}) {
        for (const ReadResult& read : readEveryWay(text)) {
            ASSERT_FALSE(read.error) << inEnglish(*read.error);
            EXPECT_EQ(read.entries.size(), static_cast<std::size_t>(text.count('\n') + !text.endsWith('\n')));
        }
    }
}

TEST(EntryListReader, AFaultyLineIsNamedByNumberAndKind)
{
    const struct
    {
        QByteArray text;
        qint64 line;
        const char* what;
    } cases[] = {
        {goodLine + "/m/b.mp3\tb\tMP3 音频\t1.00\t/m\tmp3\n", 2, "6 fields"},
        {goodLine + goodLine + "/m/b.mp3\tb\tMP3\t1.00\t/m\t\tmp3\textra\n", 3, "8 fields"},
        {goodLine + "\n", 2, "1 field where"},
        {"/m/b\\x.mp3\tb\tMP3\t1.00\t/m\t\tmp3\n", 1, "field 1 (full path): '\\x' is not an escape"},
        {goodLine + "/m/b.mp3\tb\\\tMP3\t1.00\t/m\t\tmp3\n", 2, "field 2 (base name): a backslash ends"},
        {goodLine + "/m/b.mp3\tb\tMP3\t1.00\t/m\t\tmp3\\", 2, "field 7 (extension): a backslash ends"},
        {"/m/\xFF.mp3\t\xFF\tMP3\t1.00\t/m\t\tmp3\n", 1, "field 1 (full path): not valid UTF-8"},
        {goodLine + "/m/b.mp3\tb\tMP3\t1.00\t/m\xE4\xB8\t\tmp3\n", 2, "field 5 (folder): not valid UTF-8"},
        {goodLine + "\tb\tMP3\t1.00\t/m\t\tmp3\n", 2, "the full path is empty"},
        {goodLine + "/m/b.mp3\tb\tMP3\t1024.00\t/m\t\tmp3\n", 2, "size '1024.00'"},
        {goodLine + "/m/b.mp3\tb\tMP3\t\t/m\t\tmp3\n", 2, "size ''"},
        {goodLine + "/m/b.mp3\tb\tMP3\t1 KB\t/m\t\tmp3\n", 2, "size '1 KB'"},
        // Control characters in a message are shown, not sent to the terminal.
        {goodLine + "/m/b.mp3\tb\tMP3\t\x1b[2J\t/m\t\tmp3\n", 2, "size '\\x1b[2J'"},
        {goodLine + "/m/b.mp3\tb\tMP3\t1.00\t/m\t\tmp3\\\x07\n", 2, "'\\\\x07' is not an escape"},
        {goodLine + QByteArrayLiteral("/m/b\0.mp3\tb\tMP3\t1.00\t/m\t\tmp3\n"), 2,
         "field 1 (full path): a NUL byte"},
        {goodLine + goodLine + QByteArrayLiteral("/m/b.mp3\tb\tMP3\t1.00\t/m\t\tmp3\0\n"), 3,
         "field 7 (extension): a NUL byte"},
        {goodLine + "/m/b.mp3\tb\r\tMP3\t1.00\t/m\t\tmp3\n", 2, "field 2 (base name): a CR inside"},
        {goodLine + "/m/b.mp3\tb\tMP3\t1.00\t/m\t\tmp3\r\r\n", 2, "field 7 (extension): a CR inside"},
        // Classic Mac line ends: one long line.
        {"/m/b.mp3\tb\tMP3\t1.00\t/m\t\tmp3\r/m/c.mp3\tc\tMP3\t1.00\t/m\t\tmp3\r", 1,
         "field 7 (extension): a CR inside"},
        // A base name no file system takes, by its UTF-16 units.
        {goodLine + "/m/b.mp3\t" + QByteArray(256, 'b') + "\tMP3\t1.00\t/m\t\tmp3\n", 2,
         "field 2 (base name): 256 UTF-16 units (256 bytes in UTF-8), longer than any file system allows"},
        {goodLine + "/m/b.mp3\t" + QStringLiteral("😀").repeated(128).toUtf8() + "\tMP3\t1.00\t/m\t\tmp3\n", 2,
         "field 2 (base name): 256 UTF-16 units (512 bytes in UTF-8)"},
        // One byte over the longest line, with either line end or none.
        {goodLine + lineOfLength((64 << 10) + 1) + "\n" + goodLine, 2, "longer than 65536 bytes"},
        {goodLine + lineOfLength((64 << 10) + 1) + "\r\n" + goodLine, 2, "longer than 65536 bytes"},
        {goodLine + goodLine + lineOfLength((64 << 10) + 1), 3, "longer than 65536 bytes"},
        {goodLine + QByteArray(1 << 20, 'x') + "\n" + goodLine, 2, "longer than 65536 bytes"},
    };
    for (const auto& c : cases) {
        for (const ReadResult& read : readEveryWay(c.text)) {
            ASSERT_TRUE(read.error) << c.text.toStdString();
            EXPECT_EQ(read.error->line, c.line) << c.text.toStdString();
            const std::string message = inEnglish(*read.error);
            EXPECT_NE(message.find(c.what), std::string::npos) << message;
        }
    }
}

TEST(EntryListReader, SizesAreTakenOnlyAsTheListsWriteThem)
{
    // Every size text the walk writes is read back as the hundredths it stands for.
    for (const qint64 bytes : {0LL, 5LL, 6LL, 1023LL, 1024LL, 999'999LL, 1'048'576LL, 123'456'789'012LL,
                               std::numeric_limits<qint64>::max()}) {
        const QString text = formatSizeKB(bytes);
        const auto hundredths = parseSizeKB(text.toLatin1());
        ASSERT_TRUE(hundredths) << text.toStdString();
        EXPECT_EQ(*hundredths, static_cast<qint64>((static_cast<__int128>(bytes) * 25 + 128) / 256))
            << text.toStdString();
    }
    for (const char* refused :
         {"", "1", "1.0", "1.000", ".50", "1,23.00", "1234.00", "01.00", "0,123.00", "1,2345.00", ",123.00",
          "1,234,.00", "-1.00", "1.0x", "12345678901234567,890.00"})
        EXPECT_FALSE(parseSizeKB(QByteArrayView(refused))) << refused;
}

TEST(EntryListReader, BlocksAndLongLinesReadAsOneText)
{
    // Enough records to cross the reader's blocks, folders that go on from one block into the
    // next, and lines as long as they may be, some of which cross from a block into the next.
    QByteArray text;
    for (int i = 0; i < 150'000; ++i) {
        const QByteArray folder = "/音乐/folder " + QByteArray::number(i / 12);
        text += folder + "/track " + QByteArray::number(i) + ".mp3\ttrack " + QByteArray::number(i) +
                "\tMP3 音频\t2.00\t" + folder + "\t\tmp3\n";
        if (i % 1000 == 0)
            text += lineOfLength(64 << 10) + '\n';
    }
    qsizetype folders = 0;
    const ReadResult fromDevice = readDevice(text, &folders);
    EXPECT_EQ(folders, 12'500 + 1);
    const ReadResult fromMemory = readText(text);
    ASSERT_FALSE(fromDevice.error) << inEnglish(*fromDevice.error);
    ASSERT_FALSE(fromMemory.error);
    ASSERT_EQ(fromDevice.entries.size(), 150'150u);
    ASSERT_EQ(fromMemory.entries.size(), fromDevice.entries.size());
    for (std::size_t i = 0; i < fromDevice.entries.size(); ++i)
        ASSERT_EQ(fieldsOf(fromDevice.entries[i]), fieldsOf(fromMemory.entries[i])) << i;
    EXPECT_EQ(fromDevice.entries[100'101].fullPath.size() + fromDevice.entries[100'101].folderPath.size(),
              (64 << 10) - 15); // all but the other fields and the TABs
    EXPECT_EQ(fromDevice.entries[fromDevice.entries.size() - 1].fullPath,
              QStringLiteral("/音乐/folder 12499/track 149999.mp3"));

    // A fault in a later block is counted from the first line of the list.
    for (const qsizetype faulty : {qsizetype(1), qsizetype(99'999), qsizetype(100'102), qsizetype(150'150)}) {
        qsizetype lineStart = 0;
        for (qsizetype line = 1; line < faulty; ++line)
            lineStart = text.indexOf('\n', lineStart) + 1;
        QByteArray broken = text;
        broken.insert(lineStart, "\\q");
        const ReadResult read = readDevice(broken);
        ASSERT_TRUE(read.error);
        EXPECT_EQ(read.error->line, faulty);
        EXPECT_TRUE(read.entries.empty());
    }
}

// A line with no end (a device of zeros given as a list) is refused once it is longer than any
// record, not read whole into memory.
TEST(EntryListReader, AnEndlessLineIsRefusedWithoutReadingIt)
{
    for (const QByteArray& start : {QByteArray(1, '\0'), goodLine + goodLine + "/m/x"}) {
        PipeDevice endless(start, 1 << 20, true);
        EntryListReader reader;
        FileEntryList entries;
        const std::optional<EntryListError> error = reader.read(endless, entries);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->line, start.count('\n') + 1);
        EXPECT_EQ(error->fault, EntryListFault::LineTooLong);
        EXPECT_EQ(error->count, 65536);
        EXPECT_LE(endless.given(), 8 << 20);
        EXPECT_TRUE(entries.empty());
    }
}

// Each input is its own list: lines counted from 1, its own byte-order mark; a faulty one leaves
// what the others gave.
TEST(EntryListReader, InputsOneAfterAnother)
{
    EntryListReader reader;
    FileEntryList entries;
    ASSERT_FALSE(reader.read(QByteArrayView(goodLine + "/n/b.mp3\tb\tMP3 音频\t1.00\t/n\t\tmp3\n"), entries));
    QBuffer second;
    second.setData("\xEF\xBB\xBF/o/c.mp3\tc\tMP3 音频\t1.00\t/o\t\tmp3\n");
    second.open(QIODevice::ReadOnly);
    ASSERT_FALSE(reader.read(second, entries));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[2].fullPath, QStringLiteral("/o/c.mp3"));
    EXPECT_EQ(reader.folderCount(), 3);

    const std::optional<EntryListError> error =
        reader.read(QByteArrayView(goodLine + goodLine + "/p/d.mp3\td\tMP3\t1\t/p\t\tmp3\n"), entries);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, 3);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[2].fullPath, QStringLiteral("/o/c.mp3"));
}

TEST(EntryListReader, FoldersAreCountedOnceAndSharedLikeTheWalkSharesThem)
{
    const QByteArray text = "/a/1.mp3\t1\tMP3\t1.00\t/a\t\tmp3\n"
                            "/a/2.mp3\t2\tMP3\t1.00\t/a\t\tmp3\n"
                            "/b/1.mp3\t1\tMP3\t1.00\t/b\t\tmp3\n"
                            "/a/3.mp3\t3\tMP3\t1.00\t/a\t\tmp3\n";
    EntryListReader reader;
    FileEntryList entries;
    ASSERT_FALSE(reader.read(QByteArrayView(text), entries));
    EXPECT_EQ(reader.folderCount(), 2);
    ASSERT_EQ(entries.size(), 4u);
    // A text per record would cost a list of millions of files as much again.
    EXPECT_EQ(entries[0].folderPath.constData(), entries[1].folderPath.constData());
    EXPECT_EQ(entries[0].fileType.constData(), entries[3].fileType.constData());
    EXPECT_EQ(entries[0].extension.constData(), entries[2].extension.constData());
}

TEST(EntryListReader, AnEmptyListHasNoEntries)
{
    EXPECT_TRUE(readText("").entries.empty());
    EXPECT_FALSE(readDevice("").error);
}

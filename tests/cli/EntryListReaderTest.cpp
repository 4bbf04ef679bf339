#include "engine/EntryListReader.h"
#include "base/SizeText.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

QStringList fieldsOf(const FileEntry& e)
{
    return {e.fullPath, e.baseName, e.fileType, e.sizeKB, e.folderPath, e.cueAudio, e.extension};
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

const QByteArray goodLine = "/m/a.mp3\ta\tMP3 音频\t1.00\t/m\t\tmp3\n";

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
    };
    for (const auto& c : cases) {
        const ReadResult read = readText(c.line);
        ASSERT_FALSE(read.error) << c.line.toStdString() << ": " << read.error->what.toStdString();
        ASSERT_EQ(read.entries.size(), 1u) << c.line.toStdString();
        EXPECT_EQ(fieldsOf(read.entries[0]), c.fields) << c.line.toStdString();
        EXPECT_EQ(read.entries[0].sizeBytes, c.sizeBytes) << c.line.toStdString();
        EXPECT_TRUE(read.entries[0].nativePathBytes.isEmpty());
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
    };
    for (const auto& c : cases) {
        for (const ReadResult& read : {readText(c.text), readDevice(c.text)}) {
            ASSERT_TRUE(read.error) << c.text.toStdString();
            EXPECT_EQ(read.error->line, c.line) << c.text.toStdString();
            EXPECT_TRUE(read.error->what.contains(QString::fromUtf8(c.what)))
                << read.error->what.toStdString();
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
    // next, and one line longer than a block.
    QByteArray text;
    for (int i = 0; i < 150'000; ++i) {
        const QByteArray folder = "/音乐/folder " + QByteArray::number(i / 12);
        text += folder + "/track " + QByteArray::number(i) + ".mp3\ttrack " + QByteArray::number(i) +
                "\tMP3 音频\t2.00\t" + folder + "\t\tmp3\n";
        if (i == 100'000)
            text +=
                "/l/" + QByteArray(5 << 20, 'n') + "\t" + QByteArray(5 << 20, 'n') + "\tT\t0.00\t/l\t\t\n";
    }
    qsizetype folders = 0;
    const ReadResult fromDevice = readDevice(text, &folders);
    EXPECT_EQ(folders, 12'500 + 1);
    const ReadResult fromMemory = readText(text);
    ASSERT_FALSE(fromDevice.error) << fromDevice.error->what.toStdString();
    ASSERT_FALSE(fromMemory.error);
    ASSERT_EQ(fromDevice.entries.size(), 150'001u);
    ASSERT_EQ(fromMemory.entries.size(), fromDevice.entries.size());
    for (std::size_t i = 0; i < fromDevice.entries.size(); ++i)
        ASSERT_EQ(fieldsOf(fromDevice.entries[i]), fieldsOf(fromMemory.entries[i])) << i;
    EXPECT_EQ(fromDevice.entries[100'001].baseName.size(), 5 << 20);
    EXPECT_EQ(fromDevice.entries[fromDevice.entries.size() - 1].fullPath,
              QStringLiteral("/音乐/folder 12499/track 149999.mp3"));

    // A fault in a later block is counted from the first line of the list.
    for (const qsizetype faulty : {qsizetype(1), qsizetype(99'999), qsizetype(100'002), qsizetype(150'001)}) {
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

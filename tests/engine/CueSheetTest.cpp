/*
 * Checks how the name of the audio file is found in a cue sheet, from the text alone up to files
 * on disk. The first tests feed audioFileOfCueText directly or through decodeCueSheet, which turns
 * bytes into text. The later ones go through readCueSheetAudioFile with awkward files: a huge one,
 * random bytes and a pipe.
 */
#include "engine/CueSheet.h"
#include "support/FaultyFileSystem.h"
#include "support/TempTree.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

// An empty result means that no name was found. In the two Profile cases the fallback meets the
// letters "file" inside the title: with a quote right behind them it takes the text up to the next
// quote, and with " day" in between it gives up without trying the real FILE line.
TEST(CueSheet, AudioFileOfTheSheetText)
{
    const struct
    {
        const char* sheet;
        const char* audio;
    } cases[] = {
        {"REM GENRE Pop\r\nFILE \"Disc 1.wav\" WAVE\r\n  TRACK 01 AUDIO\r\n", "Disc 1.wav"},
        {"file disc.ape wave\r\n", "disc.ape"},
        {"FILE \"Disc 1.flac\" FLAC\r\n", "Disc 1.flac"}, // by the fallback
        {"FILE disc.mp3 MP3\r\n", ""},                    // the fallback needs a quoted name
        {"REM nothing here\r\nTRACK 01 AUDIO\r\n", ""},
        {"\tFILE \"tab.wav\" WAVE\r\n", "tab.wav"}, // a tab is no blank: only the fallback finds it
        {"FILE \"tight.wav\"WAVE\r\n", "tight.wav"},
        {"FILE \"a.wav\" WAVE\r\nFILE \"b.wav\" WAVE\r\n", "a.wav"},
        {"FILE WAVE\r\nREM \"x\"\r\n", ""}, // an empty name ends the scan; no quote follows FILE
        {"FILE WAVE\r\nFILE \"later.wav\" BINARY\r\n", ""},
        {"   FILE   \"spaced.wav\"   WAVE   \r\n", "spaced.wav"},
        {"FILE \"unix.wav\" WAVE\nTRACK 01 AUDIO\n", "unix.wav"},
        {"REM x\rFILE \"mac.wav\" WAVE\rTRACK 01\r", "mac.wav"},
        {"FILE \"歌曲 01.wav\" WAVE\r\n", "歌曲 01.wav"},
        {"TITLE \"My Profile\"\r\nFILE \"x.flac\" FLAC\r\n", "\r\nFILE "},
        {"TITLE \"My Profile day\"\r\nFILE \"x.flac\" FLAC\r\n", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(audioFileOfCueText(QString::fromUtf8(c.sheet)), QString::fromUtf8(c.audio)) << c.sheet;
}

TEST(CueSheet, DecodedByMarkThenUtf8ThenGb18030)
{
    const QString sheet = QStringLiteral("FILE \"光辉岁月.wav\" WAVE\r\n");
    QStringEncoder utf16le(QStringEncoder::Utf16LE);
    QStringEncoder utf16be(QStringEncoder::Utf16BE);
    QStringEncoder gb("GB18030");
    // The encoders write no byte order mark by themselves, so the marked forms get theirs by hand.
    // The GB18030 form has no mark and is not valid UTF-8, which leaves the last choice.
    const QByteArray forms[] = {
        sheet.toUtf8(),
        QByteArray("\xEF\xBB\xBF") + sheet.toUtf8(),
        QByteArray("\xFF\xFE") + QByteArray(utf16le.encode(sheet)),
        QByteArray("\xFE\xFF") + QByteArray(utf16be.encode(sheet)),
        QByteArray(gb.encode(sheet)),
    };
    for (const QByteArray& bytes : forms)
        EXPECT_EQ(audioFileOfCueText(decodeCueSheet(bytes)), QStringLiteral("光辉岁月.wav"))
            << bytes.toHex().constData();
}

TEST(CueSheet, CutAtTheReadLimitInsideACharacterStaysUtf8)
{
    QByteArray bytes = QStringLiteral("FILE \"歌.wav\" WAVE\r\n").toUtf8();
    // This character takes three bytes in UTF-8, so two of them make an incomplete end. The true
    // argument says that the input was cut.
    bytes += QStringLiteral("歌").toUtf8().left(2); // the read stopped inside the last character
    EXPECT_EQ(audioFileOfCueText(decodeCueSheet(bytes, true)), QStringLiteral("歌.wav"));
}

TEST(CueSheet, ReadsNoMoreThanTheHeadOfAHugeFile)
{
    TempTree tree;
    tree.fileWith("image.cue", "FILE \"disc.wav\" WAVE\r\n");
    // A sparse disc image misnamed .cue: 3 GiB on paper, nothing on disk.
    ASSERT_EQ(::truncate(tree.path("image.cue").toUtf8().constData(), 3LL << 30), 0);
    FaultyFileSystem fs;
    const CueSheetResult result = readCueSheetAudioFile(fs, tree.pathBytes("image.cue"));
    EXPECT_EQ(result.error, 0);
    EXPECT_EQ(result.audioFile, QStringLiteral("disc.wav"));
    // The size on paper must not reach the read requests; the largest one stays at the limit.
    EXPECT_EQ(fs.largestReadRequest, kCueSheetReadLimit);
}

TEST(CueSheet, BinaryNoiseGivesAnAnswerWithoutFailing)
{
    TempTree tree;
    QByteArray noise;
    // A fixed seed gives the same bytes on every run. The top byte is used because the low bits of
    // such a generator repeat quickly.
    quint32 seed = 12345;
    for (int i = 0; i < 200000; ++i) {
        seed = seed * 1103515245 + 12345;
        noise += static_cast<char>(seed >> 24);
    }
    tree.fileWith("noise.cue", noise);
    PosixFileSystem fs;
    const CueSheetResult result = readCueSheetAudioFile(fs, tree.pathBytes("noise.cue"));
    // Only the error is checked, as noise may happen to contain something that passes for a name.
    EXPECT_EQ(result.error, 0);
}

// If the pipe were opened in the blocking way, this test would hang rather than fail.
TEST(CueSheet, AFifoIsNeverOpenedForReading)
{
    TempTree tree;
    tree.fifo("pipe.cue");
    PosixFileSystem fs;
    // Opening without O_NONBLOCK would wait for a writer forever.
    const CueSheetResult result = readCueSheetAudioFile(fs, tree.pathBytes("pipe.cue"));
    EXPECT_NE(result.error, 0);
}

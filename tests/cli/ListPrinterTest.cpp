#include "cli/ListPrinter.h"
#include "cli/TsvEscape.h"
#include "support/PrintedList.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

const QString kLoneHigh = QString(QChar(0xD83D));
const QString kLoneLow = QString(QChar(0xDE00));

// Texts of every length of UTF-8, escapes, a pair of surrogates, and lone surrogates that only
// the general encoder writes.
const QString kTexts[] = {
    QString(),
    QStringLiteral("plain.mp3"),
    QStringLiteral("tab\there\\and\r\nbreaks"),
    QStringLiteral("café ü ß"),
    QStringLiteral("周杰伦 - 晴天 [无损]"),
    QStringLiteral("emoji 😀 pair"),
    QStringLiteral("high ") + kLoneHigh + QStringLiteral(" alone"),
    QStringLiteral("ends high ") + kLoneHigh,
    kLoneLow + QStringLiteral(" low first"),
    kLoneHigh + kLoneHigh + kLoneLow,
};

} // namespace

TEST(TsvWriter, AgreesWithTheGeneralEncoderOnEveryText)
{
    for (const QString& text : kTexts) {
        QByteArray appended("x\t");
        appendTsvField(appended, text);
        EXPECT_EQ(appended, "x\t" + escapeTsvField(text)) << text.toStdString();
    }
}

TEST(TsvWriter, CompactRecordsAreWrittenAsTheirWholeFields)
{
    // Folders alternate so that each file's folder differs from the one before now and then, and
    // every text goes into every field that comes from a text.
    FileEntryList entries;
    const std::int32_t folders[] = {entries.addFolder(QStringLiteral("/音乐/a\tb")),
                                    entries.addFolder(QStringLiteral("/")),
                                    entries.addFolder(QStringLiteral("/x/") + kLoneHigh)};
    int n = 0;
    for (const QString& text : kTexts) {
        const int extension = entries.extensionNumber(text, text + QStringLiteral(" 文件"));
        entries.appendFile(folders[n % 3], text + QStringLiteral(".") + text, extension, n * 1000LL, {}, {});
        entries.appendFile(folders[(n + 1) % 3], QStringLiteral("f") + QString::number(n), extension, n, text,
                           QByteArray("/bytes"));
        ++n;
    }

    QByteArray expected;
    for (const FileEntry& e : entries) {
        const QString fields[] = {e.fullPath,   e.baseName, e.fileType, e.sizeKB,
                                  e.folderPath, e.cueAudio, e.extension};
        for (std::size_t i = 0; i < std::size(fields); ++i)
            expected += (i ? "\t" : "") + escapeTsvField(fields[i]);
        expected += '\n';
    }
    EXPECT_EQ(printedList([&](ListPrinter& p) { p.tsvAll(entries); }), expected);
}

// The text table goes to a terminal: no character of a name may act on it (ESC [2J clears the
// screen) or break the table's lines; each is shown. The other formats keep names exactly.
TEST(TextTable, ControlCharactersInNamesAreShown)
{
    const struct
    {
        QString name;
        QString shown;
    } cases[] = {
        {QStringLiteral("clear\x1b[2J"), QStringLiteral("clear\\x1b[2J")},
        {QStringLiteral("bell\a del\x7f"), QStringLiteral("bell\\x07 del\\x7f")},
        {QStringLiteral("csi") + QChar(0x9B) + QStringLiteral("31m"), QStringLiteral("csi\\x9b31m")},
        {QStringLiteral("tab\tnew\nline\rback\\"), QStringLiteral("tab\\tnew\\nline\\rback\\\\")},
        {QStringLiteral("歌 é ~ plain"), QStringLiteral("歌 é ~ plain")},
    };
    FileEntryList entries;
    const std::int32_t folder = entries.addFolder(QStringLiteral("/m/\x1b]0;title\a"));
    const int extension = entries.extensionNumber(QStringLiteral("mp3"), QStringLiteral("MP3 音频"));
    for (const auto& c : cases)
        entries.appendFile(folder, c.name + QStringLiteral(".mp3"), extension, 1024, c.name);
    SimilarEntries similar;
    similar.appendNameHeader(0);
    for (std::size_t i = 1; i < entries.size(); ++i)
        similar.appendMember(static_cast<std::int32_t>(i));

    const QByteArray all = printedList([&](ListPrinter& p) { p.textAll(entries); });
    const QByteArray groups = printedList([&](ListPrinter& p) { p.textSimilar(entries, similar); });
    for (const QByteArray& table : {all, groups}) {
        for (const char byte : table)
            EXPECT_TRUE(static_cast<unsigned char>(byte) >= 0x20 || byte == '\n') << int(byte);
        EXPECT_FALSE(table.contains("\xC2\x9B"));
        EXPECT_EQ(table.count('\n'), qsizetype(std::size(cases)) + 1);
        EXPECT_TRUE(table.contains("/m/\\x1b]0;title\\x07"));
        for (const auto& c : cases)
            EXPECT_TRUE(QString::fromUtf8(table).contains(c.shown)) << c.shown.toStdString();
    }
    EXPECT_TRUE(printedList([&](ListPrinter& p) { p.tsvAll(entries); }).contains("clear\x1b[2J"));
    EXPECT_TRUE(printedList([&](ListPrinter& p) { p.csvAll(entries); }).contains("clear\x1b[2J"));
}

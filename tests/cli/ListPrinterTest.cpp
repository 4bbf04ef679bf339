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

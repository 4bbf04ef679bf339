/*
 * Pins down how cleanFileName strips, trims and shortens a name, and up to which size
 * fitsTextEditor accepts a file. A table of names and expected results covers the rules one by
 * one; a second test moves the byte limit across multi-byte characters, and a third feeds in text
 * that UTF-8 cannot encode.
 */
#include "actions/CleanFileName.h"
#include "actions/TextEditorLimit.h"

#include <gtest/gtest.h>

namespace {

QString repeated(const QString& piece, int times)
{
    return piece.repeated(times);
}

// One row of the table: what labels a failure, name goes in and expected must come out.
struct CleanCase
{
    const char* what;
    QString name;
    QString expected;
};

} // namespace

TEST(cleanFileName, TakesOutWhatAFileNameMayNotHold)
{
    const QString name = QStringLiteral("棠岚名镜");       // 12 bytes in UTF-8
    const QString wide = QString::fromUcs4(U"\U00020000"); // 4 bytes, two UTF-16 code units
    // The rows also fix the order of the steps: forbidden characters go first, then dots at the
    // ends, then spaces, so a dot behind leading spaces stays. The limit counts UTF-8 bytes: 7
    // digits, 240 bytes of repeated name and a 3-byte character make exactly 250, while an eighth
    // digit makes 251 and costs the whole last character, leaving 248. Spaces are trimmed again
    // after the cut: 249 letters and a space fill the limit, and 249 letters remain.
    const CleanCase cases[] = {
        {"a valid name stays", QStringLiteral("第1集 - 片头 (修复版).mp3"),
         QStringLiteral("第1集 - 片头 (修复版).mp3")},
        {"the nine forbidden characters", QStringLiteral("a\\b/c:d*e?f\"g<h>i|j"),
         QStringLiteral("abcdefghij")},
        {"line breaks", QStringLiteral("a\r\nb\rc\nd"), QStringLiteral("abcd")},
        {"NUL", QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b"), QStringLiteral("ab")},
        {"dots at both ends", QStringLiteral("..name.."), QStringLiteral("name")},
        {"a dot inside stays", QStringLiteral("a.b"), QStringLiteral("a.b")},
        {"only dots", QStringLiteral("..."), QString()},
        {"a dot freed by a removed character", QStringLiteral("?.name:"), QStringLiteral("name")},
        {"dots behind leading spaces survive", QStringLiteral("  .name"), QStringLiteral(".name")},
        {"a dot before a trailing space survives", QStringLiteral("name. "), QStringLiteral("name.")},
        {"only spaces are trimmed", QStringLiteral(" \tname\t "), QStringLiteral("\tname\t")},
        {"250 ASCII bytes stay", repeated(QStringLiteral("a"), 250), repeated(QStringLiteral("a"), 250)},
        {"the 251st byte goes", repeated(QStringLiteral("a"), 251), repeated(QStringLiteral("a"), 250)},
        {"250 bytes of Chinese and ASCII stay",
         QStringLiteral("1234567") + repeated(name, 20) + QStringLiteral("名"),
         QStringLiteral("1234567") + repeated(name, 20) + QStringLiteral("名")},
        {"a character across the limit goes whole",
         QStringLiteral("12345678") + repeated(name, 20) + QStringLiteral("名"),
         QStringLiteral("12345678") + repeated(name, 20)},
        {"250 bytes ending in four-byte characters stay", QStringLiteral("ab") + repeated(wide, 62),
         QStringLiteral("ab") + repeated(wide, 62)},
        {"a four-byte character across the limit goes whole", QStringLiteral("abc") + repeated(wide, 62),
         QStringLiteral("abc") + repeated(wide, 61)},
        {"a space left at the cut is trimmed", repeated(QStringLiteral("a"), 249) + QStringLiteral(" b"),
         repeated(QStringLiteral("a"), 249)},
    };
    for (const CleanCase& test : cases) {
        // Names the row in a failure message; since EXPECT_EQ does not stop the test, the
        // remaining rows still run.
        SCOPED_TRACE(test.what);
        EXPECT_EQ(cleanFileName(test.name), test.expected);
    }
}

TEST(cleanFileName, ResultNeverHoldsAReplacementCharacter)
{
    // However a long name falls on the limit, no broken character comes back.
    for (int prefix = 0; prefix < 4; ++prefix) {
        // Each repeated character takes 3 bytes, so prefixes 0, 1 and 2 leave 250, 249 and 248
        // bytes for them, which covers each possible remainder at the cut.
        const QString name = QStringLiteral("a").repeated(prefix) + QStringLiteral("名").repeated(100);
        const QString cleaned = cleanFileName(name);
        EXPECT_FALSE(cleaned.contains(QChar::ReplacementCharacter)) << prefix;
        EXPECT_LE(cleaned.toUtf8().size(), FileNameMaxBytes);
        // Shortening may only drop the end, never alter what stays.
        EXPECT_TRUE(name.startsWith(cleaned));
    }
}

TEST(cleanFileName, ACharacterTheFileSystemCannotStoreChangesTheName)
{
    // A surrogate without its partner has no UTF-8 form. The test asks only that the name changes,
    // not what it becomes.
    const QString loneSurrogate = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b");
    EXPECT_NE(cleanFileName(loneSurrogate), loneSurrogate);
}

TEST(TextEditorLimit, TakesFilesUpToOneMebibyte)
{
    EXPECT_TRUE(fitsTextEditor(0));
    // The limit itself still fits, one byte more does not. 1049599 is 1048576 + 1023, which
    // divided by 1024 and rounded down is still 1024.
    EXPECT_TRUE(fitsTextEditor(1048576));
    EXPECT_FALSE(fitsTextEditor(1048577));
    // Whole kilobytes would still let this one through.
    EXPECT_FALSE(fitsTextEditor(1049599));
}

/*
 * Checks that escaping a field for TSV gives the expected bytes and that unescaping those bytes
 * gives the field back, so tabs, line breaks and backslashes survive the trip.
 */
#include "cli/TsvEscape.h"

#include <gtest/gtest.h>

TEST(TsvEscape, SpecialCharactersAreEscapedAndComeBack)
{
    const struct
    {
        QString field;
        QByteArray escaped;
    } cases[] = {
        {QStringLiteral("plain 歌曲"), QStringLiteral("plain 歌曲").toUtf8()},
        {QStringLiteral("a\tb"), "a\\tb"},
        {QStringLiteral("line\nbreak\r"), "line\\nbreak\\r"},
        {QStringLiteral("back\\slash"), "back\\\\slash"},
        {QStringLiteral("\\t is not a tab"), "\\\\t is not a tab"},
        {QStringLiteral("a|b;c\"d'e"), "a|b;c\"d'e"},
        {QString(), QByteArray()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(escapeTsvField(c.field), c.escaped) << c.field.toStdString();
        EXPECT_EQ(unescapeTsvField(c.escaped), c.field) << c.field.toStdString();
        // A raw tab or newline inside a field would be read as the end of the field or record.
        EXPECT_FALSE(escapeTsvField(c.field).contains('\t'));
        EXPECT_FALSE(escapeTsvField(c.field).contains('\n'));
    }
}

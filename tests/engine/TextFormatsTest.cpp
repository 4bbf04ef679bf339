#include "base/SizeText.h"
#include "engine/ExtensionFilter.h"

#include <gtest/gtest.h>

TEST(SizeText, KilobytesWithGroupsAndHalvesRoundedUp)
{
    const struct
    {
        qint64 bytes;
        const char* text;
    } cases[] = {
        {0, "0.00"},
        {128, "0.13"}, // 0.125 rounds away from zero
        {512, "0.50"},
        {1023, "1.00"},
        {2048, "2.00"},
        {2050, "2.00"},
        {2060, "2.01"},
        {1048576, "1,024.00"},
        {1572864, "1,536.00"},
        {5000000, "4,882.81"},
        {1024LL * 999999, "999,999.00"},
        {1024LL * 1000000, "1,000,000.00"},
        {9223372036854775807LL, "9,007,199,254,740,992.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatSizeKB(c.bytes), QString::fromUtf8(c.text)) << c.bytes;
}

TEST(ExtensionFilter, SubstringTestDelimitedBySemicolons)
{
    const struct
    {
        const char* filter;
        const char* extension;
        bool matches;
    } cases[] = {
        {"*.mp3;*.ape", "MP3", true},
        {"*.mp3;*.ape", "ape", true},
        {"*.mp3;*.ape", "", false},
        {"*.mp3;*.ape", "mp4", false},
        {"*.mp", "mp3", false},
        {"*.mp3", "mp", false},
        {"*.*", "", true},
        {"*.*", "anything", true},
        {"*.mp3;*.*", "wav", false},
        {"*.mp3;*.*", "mp3", true},
        {"*.tar.gz", "gz", false},
        {"abc*.mp3", "mp3", true},
        {"*.MP3", "mp3", true},
        {"*.mp3 ", "mp3", false}, // the trailing blank is part of the pattern
        {"*.profile", "profile", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matchesExtensionFilter(QString::fromUtf8(c.filter), QString::fromUtf8(c.extension)),
                  c.matches)
            << c.filter << " / " << c.extension;
}

TEST(ExtensionFilter, AllListedPatternsExpandToEachPatternOnce)
{
    EXPECT_EQ(expandAllListedPatterns({"*.mp3", "*.APE; *.Mp3", "*.flc"}),
              QStringLiteral("*.mp3;*.APE;*.flc"));
    EXPECT_EQ(expandAllListedPatterns({"  *.wav  ", "", " ; *.WAV;;*.ogg"}), QStringLiteral("*.wav;*.ogg"));
    EXPECT_EQ(expandAllListedPatterns({}), QString());
    EXPECT_EQ(expandAllListedPatterns({"   "}), QString());
}

#include "cli/CliTexts.h"
#include "widgets/WindowTexts.h"

#include <gtest/gtest.h>

#include <cerrno>

// The window and the command line word the run's events each in their own catalogue; where both
// show the same thing (a CSV file of a list, a refusal, an unreadable folder) the words agree.

TEST(TextCatalogues, ElapsedTimeInHoursMinutesSeconds)
{
    const struct
    {
        qint64 seconds;
        const char* text;
    } cases[] = {
        {0, "0秒"},
        {59, "59秒"},
        {60, "1分钟0秒"},
        {75, "1分钟15秒"},
        {3599, "59分钟59秒"},
        {3600, "1小时0分钟0秒"},
        {3725, "1小时2分钟5秒"},
        {90061, "25小时1分钟1秒"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(windowtexts::elapsed(c.seconds), QString::fromUtf8(c.text)) << c.seconds;
        EXPECT_EQ(clitexts::elapsed(c.seconds), QString::fromUtf8(c.text)) << c.seconds;
    }
}

TEST(TextCatalogues, BothFrontEndsWordSharedTextsAlike)
{
    for (const RunRefusal refusal : {RunRefusal::NoRoot, RunRefusal::NoPatterns, RunRefusal::MissingRoot})
        EXPECT_EQ(windowtexts::refusal(refusal), clitexts::refusal(refusal));
    EXPECT_EQ(windowtexts::unreadable(QStringLiteral("/a"), EACCES),
              clitexts::unreadable(QStringLiteral("/a"), EACCES));
    EXPECT_EQ(windowtexts::csvColumns(), clitexts::csvColumns());
    EXPECT_EQ(windowtexts::csvGroupHeaderMark(), clitexts::csvGroupHeaderMark());
    EXPECT_EQ(windowtexts::missingAudioMark(), clitexts::missingAudioMark());
    EXPECT_EQ(windowtexts::sizeHeaderPrefix(), clitexts::sizeHeaderPrefix());
    EXPECT_EQ(windowtexts::genericFileType(), clitexts::genericFileType());
    EXPECT_EQ(windowtexts::completionMessage({true, false, 3, 75}),
              QStringLiteral("搜索完成！\n搜索目录：3个，耗时：1分钟15秒"));
}

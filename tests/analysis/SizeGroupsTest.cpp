/*
 * Checks the size grouping from two sides: which groups come out, and what the observer is told on
 * the way. The table cases run a list through the pass with a default state and compare the groups
 * as one line of text. The separate tests below them keep the recording observer in hand, to
 * compare its log or to request a stop at a chosen yield.
 */
#include "analysis/SizeGroups.h"
#include "AnalysisTestSupport.h"
#include "support/RecordingObserver.h"

#include <gtest/gtest.h>

namespace {

using analysis_test::describeGroups;
using analysis_test::entry;

// Flattens the result to text, where members appear as 1-based entry numbers: "2.00 1 3" means
// that the first and third entries share the size 2.00.
QString sizeGroups(const FileEntryList& entries)
{
    RunState state;
    RecordingObserver observer;
    SimilarEntries out;
    findSizeGroups(entries, state, observer, out);
    return describeGroups(out);
}

struct SizeCase
{
    // Printed when the case fails, to tell which rule was broken.
    const char* what;
    FileEntryList entries;
    const char* groups;
};

class SizeGroupCase : public ::testing::TestWithParam<SizeCase>
{
};

TEST_P(SizeGroupCase, Groups)
{
    EXPECT_EQ(sizeGroups(GetParam().entries), QString::fromUtf8(GetParam().groups)) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SizeGroupCase,
    ::testing::Values(
        SizeCase{"groups in the order sizes are first met, members in entry order",
                 {entry("a", "mp3", "2.00"), entry("b", "txt", "5.50"), entry("c", "wav", "2.00"),
                  entry("d", "mp3", "5.50"), entry("e", "mp3", "9.10")},
                 "S文件大小：2.00 1 3 S文件大小：5.50 2 4"},
        SizeCase{"empty files group",
                 {entry("a", "mp3", "0.00"), entry("b", "wav", "0.00")},
                 "S文件大小：0.00 1 2"},
        SizeCase{"sizes are compared as texts, to the hundredth",
                 {entry("a", "mp3", "2.00"), entry("b", "mp3", "2.01"), entry("c", "mp3", "2.00")},
                 "S文件大小：2.00 1 3"},
        SizeCase{"the header carries the size text as written",
                 {entry("a", "mp3", "1,024.00"), entry("b", "mp3", "1,024.00"), entry("c", "mp3", "1024.00")},
                 "S文件大小：1,024.00 1 2"},
        SizeCase{"every size distinct: no group",
                 {entry("a", "mp3", "1.00"), entry("b", "mp3", "2.00"), entry("c", "mp3", "3.00")},
                 ""},
        SizeCase{"an empty size text is passed over", {entry("a", "mp3", ""), entry("b", "mp3", "")}, ""},
        SizeCase{"sizes holding | are texts like any other",
                 {entry("a", "mp3", "1"), entry("b", "mp3", "2"), entry("c", "mp3", "1|2"),
                  entry("d", "mp3", "1|2")},
                 "S文件大小：1|2 3 4"}));

// Three entries give the range 4. The first is reported with its name trimmed and yields, its size
// being new. The second has no size, so only its progress value is logged. The third repeats 2.00:
// it is reported, but there is no second yield.
TEST(SizePass, ReportsEachEntryAndYieldsAfterEachNewSize)
{
    RunState state;
    RecordingObserver observer;
    SimilarEntries out;
    findSizeGroups({entry(" a ", "mp3", "2.00"), entry("b", "mp3", ""), entry("c", "mp3", "2.00")}, state,
                   observer, out);
    const QStringList expected{"range 4", "value 1", "status 正在处理：a", "yield",
                               "value 2", "value 3", "status 正在处理：c"};
    EXPECT_EQ(observer.log, expected);
}

// With no entries the range is still set, to 0 + 1, and no value follows it.
TEST(SizePass, EmptyListLeavesProgressAtZeroOfOne)
{
    RunState state;
    RecordingObserver observer;
    SimilarEntries out;
    findSizeGroups({}, state, observer, out);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(observer.log, QStringList{"range 1"});
}

TEST(SizePass, StopAtAYieldKeepsTheGroupsSoFar)
{
    RunState state;
    // The first yield comes after the group for 1.00 is complete, and the stop is requested there.
    RecordingObserver observer(state, 1);
    SimilarEntries out;
    findSizeGroups({entry("a", "mp3", "1.00"), entry("b", "mp3", "1.00"), entry("c", "mp3", "2.00"),
                    entry("d", "mp3", "2.00")},
                   state, observer, out);
    EXPECT_EQ(describeGroups(out), "S文件大小：1.00 1 2");
    // Progress is reported before the stop is looked at, so the second entry still counts although
    // nothing is done with it; 2.00 is never reached.
    EXPECT_EQ(observer.progress, 2);
}

// A stop set beforehand is noticed at the first entry, after its progress value: two entries give
// "range 3", then "value 1", and no status or yield.
TEST(SizePass, StartingStoppedAppendsNothing)
{
    RunState state;
    state.stopRequested = true;
    RecordingObserver observer;
    SimilarEntries out;
    findSizeGroups({entry("a", "mp3", "1.00"), entry("b", "mp3", "1.00")}, state, observer, out);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(observer.log, (QStringList{"range 3", "value 1"}));
}

} // namespace

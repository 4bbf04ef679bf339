/*
 * Checks the two grouping passes by calling them directly: one looks for whole names inside other
 * names, the other for tokens cut from the names. Small helpers build the run state, run a pass
 * with a recording observer and turn the result into a string, which the tables compare with the
 * expected groups. Further tests read the observer's log to fix the order of progress, status and
 * yield calls. The stop tests depend on the pass and the observer sharing one RunState, since a
 * stop requested during a yield has to be seen by the running pass.
 */
#include "analysis/NameGroups.h"
#include "AnalysisTestSupport.h"
#include "support/RecordingObserver.h"

#include <gtest/gtest.h>

namespace {

using analysis_test::describeGroups;
using analysis_test::entry;
using analysis_test::nameModeAt;
using analysis_test::ruleNamed;

// Sets only the rule and the minimum length; a test that needs a stop sets stopRequested on the
// returned state before the pass starts.
RunState options(const QString& rule, int minLength = 1)
{
    RunState state;
    state.extensionRule = ruleNamed(rule);
    state.minNameLength = minLength;
    return state;
}

QString wholeNameGroups(const FileEntryList& entries, const RunState& state)
{
    RecordingObserver observer;
    SimilarEntries out;
    findWholeNameGroups(entries, state, observer, out);
    return describeGroups(out);
}

// The mode index decides which brackets are cut before a name is split: 1 square, 2 round, 3 both.
QString tokenGroups(int modeIndex, const FileEntryList& entries, const RunState& state)
{
    RecordingObserver observer;
    SimilarEntries out;
    findTokenGroups(nameModeAt(modeIndex), entries, state, observer, out);
    return describeGroups(out);
}

// abc, abc (live), xabcx.wav, abc (another folder), ab: all .mp3 but the third.
FileEntryList workedExample()
{
    return {entry("abc"), entry("abc (live)"), entry("xabcx", "wav"), entry("abc"), entry("ab")};
}

struct RuleCase
{
    const char* rule;
    const char* groups;
};

class WholeNameWorkedExample : public ::testing::TestWithParam<RuleCase>
{
};

TEST_P(WholeNameWorkedExample, GroupsFollowTheExtensionRule)
{
    EXPECT_EQ(wholeNameGroups(workedExample(), options(QString::fromUtf8(GetParam().rule))),
              QString::fromUtf8(GetParam().groups));
}

// Under "相同" the first abc is found in entries 2 and 4 but not in the .wav, and entry 4 opens
// nothing because its key was met at entry 1. The shorter ab at 5 then finds 1, 2 and 4. Under
// "不相同" only the .wav qualifies for either name, and "可以相同" takes both kinds.
INSTANTIATE_TEST_SUITE_P(Rules, WholeNameWorkedExample,
                         ::testing::Values(RuleCase{"相同", "N1 2 4 N5 1 2 4"},
                                           RuleCase{"不相同", "N1 3 N5 3"},
                                           RuleCase{"可以相同", "N1 2 3 4 N5 1 2 3 4"}));

struct GroupCase
{
    const char* what;
    const char* rule;
    // Exclusive bound: a name or token must be longer than this to be searched for, so 0 admits
    // single characters.
    int minLength;
    FileEntryList entries;
    const char* groups;
};

class WholeNameEdgeCase : public ::testing::TestWithParam<GroupCase>
{
};

TEST_P(WholeNameEdgeCase, Groups)
{
    const GroupCase& c = GetParam();
    EXPECT_EQ(wholeNameGroups(c.entries, options(QString::fromUtf8(c.rule), c.minLength)),
              QString::fromUtf8(c.groups))
        << c.what;
}

// With the dot case, "a.b" of type "c" and "a" of type "b.c" both give the key "a.b.c", so the
// second entry opens no group although "a" occurs in the other names. In the mirror case the types
// differ, so the keys do too and each entry opens its own group. " ab " counts as two characters
// against a minimum of 2 and is skipped, although "x ab y" contains it.
INSTANTIATE_TEST_SUITE_P(
    Table, WholeNameEdgeCase,
    ::testing::Values(
        GroupCase{"a name of exactly the minimum length opens no group, one character more does",
                  "相同",
                  3,
                  {entry("abc"), entry("abcd"), entry("xabcdx")},
                  "N2 3"},
        GroupCase{"the length is counted without the surrounding spaces, the name searched keeps them",
                  "相同",
                  2,
                  {entry(" ab "), entry("x ab y"), entry("xaby")},
                  ""},
        GroupCase{"surrounding spaces count in the search",
                  "相同",
                  1,
                  {entry(" ab"), entry("x ab"), entry("ab")},
                  "N1 2 N3 1 2"},
        GroupCase{"letter case is ignored in matching and in the seen keys",
                  "相同",
                  1,
                  {entry("ABC"), entry("abc (2)"), entry("aBc")},
                  "N1 2 3"},
        GroupCase{"case folding, not just ASCII: Greek sigma forms and the sharp s",
                  "相同",
                  1,
                  {entry("ΣΟΦΙΑΣ"), entry("σοφιας live"), entry("STRAẞE"), entry("straße")},
                  "N1 2 N3 4"},
        GroupCase{"supplementary-plane letters fold too", "相同", 1, {entry("𐐀𐐁"), entry("x𐐨𐐩")}, "N1 2"},
        GroupCase{"same extension ignores the letter case of extensions",
                  "相同",
                  1,
                  {entry("abc", "mp3"), entry("abc", "MP3", "1.00", "MP3 文件"), entry("abc", "wav")},
                  "N1 2"},
        GroupCase{"two types give mirror groups when the extension may be the same",
                  "可以相同",
                  1,
                  {entry("abc", "mp3"), entry("abc", "wav")},
                  "N1 2 N2 1"},
        GroupCase{"under a different extension the key is the name alone",
                  "不相同",
                  1,
                  {entry("abc", "mp3"), entry("abc", "wav")},
                  "N1 2"},
        GroupCase{"the seen key holds the type text, compared without letter case",
                  "相同",
                  1,
                  {entry("abc", "mp3", "1.00", "MP3 audio"), entry("ABC", "mp3", "1.00", "mp3 AUDIO"),
                   entry("xabc", "mp3")},
                  "N1 2 3"},
        GroupCase{"a key is the text of name, \".\" and type, so a dot may fall on either side",
                  "可以相同",
                  0,
                  {entry("a.b", "mp3", "1.00", "c"), entry("a", "mp3", "1.00", "b.c"), entry("xa.by")},
                  "N1 3"},
        GroupCase{"containment is one way", "相同", 1, {entry("abc"), entry("abc (live)")}, "N1 2"},
        GroupCase{"a different extension with files of one extension finds nothing",
                  "不相同",
                  1,
                  {entry("abc"), entry("abc"), entry("abcd")},
                  ""},
        GroupCase{"names holding | are keys like any other",
                  "不相同",
                  0,
                  {entry("x", "mp3"), entry("y", "wav"), entry("x|y", "flac"), entry("zx|yz", "ape")},
                  "N1 3 4 N2 3 4 N3 4"},
        GroupCase{"empty names are passed over and never match",
                  "可以相同",
                  0,
                  {entry(""), entry("a"), entry(""), entry("ba")},
                  "N2 4"}));

TEST(WholeNamePass, EmptyListLeavesProgressAtZeroOfOne)
{
    RecordingObserver observer;
    SimilarEntries out;
    findWholeNameGroups({}, options("相同"), observer, out);
    EXPECT_TRUE(out.empty());
    // The range is the number of entries plus one, so an empty list gives 1, and no value follows.
    EXPECT_EQ(observer.log, QStringList{"range 1"});
}

TEST(WholeNamePass, ReportsEachEntryAndYieldsOnlyAfterSearches)
{
    RecordingObserver observer;
    SimilarEntries out;
    findWholeNameGroups({entry("abc"), entry(""), entry("a"), entry("abc")}, options("相同"), observer, out);
    // The four entries show each way through the loop. The first is searched for and then yields.
    // The empty name gets a progress value but no status. "a" is not longer than the minimum, and
    // the second "abc" has a key already met, so both show a status but are not searched for and
    // do not yield.
    const QStringList expected{"range 5",
                               "value 1",
                               "status 正在查找：abc",
                               "yield",
                               "value 2",
                               "value 3",
                               "status 正在查找：a",
                               "value 4",
                               "status 正在查找：abc"};
    EXPECT_EQ(observer.log, expected);
}

TEST(WholeNamePass, StopAtAYieldKeepsTheGroupsSoFar)
{
    RunState state = options("相同");
    // The stop arrives at the second yield, after the search for "abc", so the groups of entries 1
    // and 2 are complete. Entry 3 still reports its progress before the stop is noticed; without
    // the stop, "abcd" would have added a group with entry 4.
    RecordingObserver observer(state, 2);
    SimilarEntries out;
    findWholeNameGroups({entry("ab"), entry("abc"), entry("abcd"), entry("abcde")}, state, observer, out);
    EXPECT_EQ(describeGroups(out), "N1 2 3 4 N2 3 4");
    EXPECT_EQ(observer.yields, 2);
    EXPECT_EQ(observer.progress, 3); // the entry that saw the stop
}

TEST(WholeNamePass, StartingStoppedAppendsNothing)
{
    RunState state = options("相同");
    state.stopRequested = true;
    RecordingObserver observer;
    SimilarEntries out;
    findWholeNameGroups({entry("ab"), entry("abc")}, state, observer, out);
    EXPECT_TRUE(out.empty());
    // Progress is reported before the stop is checked, so value 1 appears, but no status or yield
    // follows.
    EXPECT_EQ(observer.log, (QStringList{"range 3", "value 1"}));
}

TEST(TokenPass, WorkedExample)
{
    const FileEntryList entries{entry("歌手甲-情歌[现场]"), entry("歌手甲-老歌"), entry("歌手乙-情歌")};
    // Mode 1 cuts [现场], leaving 歌手甲 and 情歌 from the first name. 情歌 comes up again in the third
    // name but is not searched for twice, and 老歌 and 歌手乙 occur in one name each, which makes no
    // group.
    EXPECT_EQ(tokenGroups(1, entries, options("相同")), "T歌手甲 1 2 T情歌 1 3");
}

class TokenEdgeCase : public ::testing::TestWithParam<GroupCase>
{
};

TEST_P(TokenEdgeCase, Groups)
{
    const GroupCase& c = GetParam();
    // The token pass takes its mode index from the rule column here; it applies no extension rule.
    EXPECT_EQ(tokenGroups(QString::fromUtf8(c.rule).toInt(), c.entries, options("相同", c.minLength)),
              QString::fromUtf8(c.groups))
        << c.what;
}

// Tokens come from the normalised name but are searched for in the stored one. "My Song" gives
// "MySong", which neither stored name contains, so nothing is grouped; likewise "a b-cd" gives
// "ab" but is not listed under it. "[x]" is empty once cut and gives no token. The minimum is
// applied to the name and again to each token: with 2, "ab-abc" passes as a name, yet only "abc"
// is searched for.
INSTANTIATE_TEST_SUITE_P(
    Table, TokenEdgeCase,
    ::testing::Values(
        GroupCase{
            "a token held by one name alone makes no group", "1", 1, {entry("甲-乙"), entry("丙-丁")}, ""},
        GroupCase{"a shared token groups files whatever their extensions",
                  "1",
                  1,
                  {entry("ab-cd", "mp3"), entry("cd", "wav")},
                  "Tcd 1 2"},
        GroupCase{"tokens lose their spaces, stored names keep them",
                  "1",
                  1,
                  {entry("My Song-Best Of"), entry("My Song-Live")},
                  ""},
        GroupCase{"tokens are searched in the stored names, brackets included",
                  "3",
                  1,
                  {entry("ab[x]"), entry("ab[y]"), entry("[x]")},
                  "Tab 1 2"},
        GroupCase{"the entry that gave a token is listed only if its stored name holds it",
                  "1",
                  1,
                  {entry("a b-cd"), entry("ab"), entry("xab")},
                  "Tab 2 3"},
        GroupCase{"a token of exactly the minimum length is skipped, longer ones count",
                  "1",
                  2,
                  {entry("ab-abc"), entry("abc-ab")},
                  "Tabc 1 2"},
        GroupCase{"a name of the minimum length gives no tokens", "1", 3, {entry("abc"), entry("abc")}, ""},
        GroupCase{"tokens are met once, letter case ignored",
                  "1",
                  1,
                  {entry("AB-x"), entry("ab-y"), entry("zab")},
                  "TAB 1 2 3"},
        GroupCase{"full-width hyphens separate", "2", 0, {entry("甲－乙"), entry("乙甲")}, "T甲 1 2 T乙 1 2"},
        GroupCase{"names holding | are tokens like any other",
                  "1",
                  0,
                  {entry("x-y"), entry("x|y"), entry("x|y-y")},
                  "Tx 1 2 3 Ty 1 2 3 Tx|y 2 3"}));

TEST(TokenPass, StopAtAYieldEndsTheNameAndThePass)
{
    // The stop comes at the first token's yield: the other tokens of that name are still taken
    // from the name and yielded after, but their searches find nothing.
    RunState state = options("相同");
    RecordingObserver observer(state, 1);
    SimilarEntries out;
    findTokenGroups(nameModeAt(1), {entry("aa-bb-cc"), entry("aa-bb-cc")}, state, observer, out);
    EXPECT_EQ(describeGroups(out), "Taa 1 2");
    // One yield each for aa, bb and cc of the first name, although the stop was set at the first
    // of them.
    EXPECT_EQ(observer.yields, 3);
    // The second entry reports its progress and then sees the stop, so none of its tokens are
    // taken.
    EXPECT_EQ(observer.progress, 2);
}

TEST(TokenPass, StartingStoppedAppendsNothing)
{
    RunState state = options("相同");
    state.stopRequested = true;
    RecordingObserver observer;
    SimilarEntries out;
    findTokenGroups(nameModeAt(1), {entry("aa-bb"), entry("aa-bb")}, state, observer, out);
    EXPECT_TRUE(out.empty());
    // As in the whole-name pass, the first progress value comes before the stop check.
    EXPECT_EQ(observer.log, (QStringList{"range 3", "value 1"}));
}

TEST(TokenPass, EmptyListLeavesProgressAtZeroOfOne)
{
    RecordingObserver observer;
    SimilarEntries out;
    findTokenGroups(nameModeAt(3), {}, options("相同"), observer, out);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(observer.log, QStringList{"range 1"});
}

TEST(TokenPass, ReportsTrimmedNames)
{
    RecordingObserver observer;
    SimilarEntries out;
    findTokenGroups(nameModeAt(1), {entry("  ab-cd "), entry("   "), entry("x")}, options("相同"), observer,
                    out);
    // "ab" and "cd" each yield after their search, even though neither forms a group. The blank
    // name is trimmed to nothing and reports progress only. "x" is no longer than the minimum, so
    // it shows a status but gives no token and no yield.
    const QStringList expected{"range 4", "value 1", "status 正在处理：ab-cd", "yield", "yield",
                               "value 2", "value 3", "status 正在处理：x"};
    EXPECT_EQ(observer.log, expected);
}

} // namespace

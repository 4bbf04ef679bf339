/*
 * Feeds small entry lists through the complete analysis with the variant and width folds on or off
 * and checks which entries are grouped. groupsOf turns the fold bits, name mode, rule and minimum
 * length into run options, calls analyseEntries and returns the groups as one string. In that
 * string a group starts with N and the one-based number of the entry that opened it, or with T and
 * the token, and the entries listed follow. One test calls NameFolds directly instead, to check
 * the folded text itself.
 */
#include "analysis/NameFolds.h"
#include "AnalysisTestSupport.h"
#include "analysis/Analysis.h"
#include "support/RecordingObserver.h"

#include <gtest/gtest.h>

// The Traditional-to-Simplified and width folds, through the analysis as a run makes it.

namespace {

using analysis_test::describeGroups;
using analysis_test::entry;

// The values are bits, so BothFolds is 1 | 2 = 3 and groupsOf can test each fold separately.
enum Folds
{
    NoFold = 0,
    Variants = 1,
    Width = 2,
    BothFolds = Variants | Width,
};

QString groupsOf(const FileEntryList& entries, Folds folds, NameMode mode = NameMode::WholeNames,
                 const char* rule = "相同", int minLength = 1)
{
    RunOptions options;
    options.extensionRule = analysis_test::ruleNamed(QString::fromUtf8(rule));
    options.minNameLength = minLength;
    options.nameMode = mode;
    options.foldVariants = (folds & Variants) != 0;
    options.foldWidth = (folds & Width) != 0;
    RunState state;
    RecordingObserver observer;
    SimilarEntries out;
    analyseEntries(entries, options, state, observer, out);
    return describeGroups(out);
}

struct PairCase
{
    const char* what;
    const char* first;
    const char* second;
    Folds folds;
    // False expects no group of any kind, so in such a pair neither name may contain the other.
    bool grouped;
};

class FoldedPair : public ::testing::TestWithParam<PairCase>
{
};

TEST_P(FoldedPair, GroupsOnlyWhenTheFoldsMakeTheNamesEqual)
{
    const PairCase& c = GetParam();
    const FileEntryList entries{entry(QString::fromUtf8(c.first)), entry(QString::fromUtf8(c.second))};
    // The first name opens the group; the second, equal once folded, is its key met again.
    EXPECT_EQ(groupsOf(entries, c.folds), c.grouped ? QStringLiteral("N1 2") : QString()) << c.what;
}

// Full-width capitals meet "abc" because the width fold gives "ABC" and matching then ignores
// letter case. The range runs from U+FF01 to U+FF5E, 0xFEE0 above ASCII: "Ａ" at U+FF21 pairs with
// 0x41, while "｟" at U+FF5F lies just past the end and stays.
INSTANTIATE_TEST_SUITE_P(
    Pairs, FoldedPair,
    ::testing::Values(
        PairCase{"Traditional and Simplified", "周杰倫-晴天", "周杰伦-晴天", Variants, true},
        PairCase{"variants need their fold", "周杰倫-晴天", "周杰伦-晴天", Width, false},
        PairCase{"a character that is its own Simplified form", "大阪", "大坂", BothFolds, false},
        PairCase{"several candidates: the first", "餘音", "余音", Variants, true},
        PairCase{"several candidates: not the second", "餘音", "馀音", Variants, false},
        PairCase{"first candidate of another character", "乾杯", "干杯", Variants, true},
        PairCase{"a Simplified form in the supplementary planes", "䂎歌", "𥎝歌", Variants, true},
        PairCase{"full-width letters", "ＡＢＣ", "ABC", Width, true},
        PairCase{"full-width capitals and small letters", "ＡＢＣ", "abc", Width, true},
        PairCase{"width needs its fold", "ＡＢＣ", "ABC", Variants, false},
        PairCase{"full-width digits", "晴天１２３", "晴天123", Width, true},
        PairCase{"full-width signs, both ends of the range", "！歌～", "!歌~", Width, true},
        PairCase{"the ideographic space", "晴天　live", "晴天 live", Width, true},
        PairCase{"no other space", "晴天\u00A0live", "晴天 live", Width, false},
        PairCase{"nothing beyond the range", "歌｟", "歌⦅", Width, false},
        PairCase{"all at once", "周杰倫　ＬＩＶＥ－１２餘", "周杰伦 live-12余", BothFolds, true},
        PairCase{"all at once needs both folds", "周杰倫　ＬＩＶＥ－１２餘", "周杰伦 live-12余", Variants,
                 false},
        PairCase{"two Traditional characters of one Simplified one", "頭髮", "头发", Variants, true},
        PairCase{"a Simplified name stays", "周杰伦七里香", "周杰伦七里香", BothFolds, true}));

TEST(NameFolds, SimplifiedAndHalfWidthTextsAreLeftAsTheyAre)
{
    const NameFolds folds(true, true);
    for (const char* text : {"周杰伦-晴天", "七里香 (live) [2004]", "abc!~ 123", "余干阪头发"})
        EXPECT_EQ(folds.apply(QString::fromUtf8(text)), QString::fromUtf8(text)) << text;
    // Letter case survives the folds: "ｘ" gives "x" beside "ABC", as ignoring case is left to the
    // matching.
    EXPECT_EQ(folds.apply(u"周杰倫　ＡＢＣｘ１"), QStringLiteral("周杰伦 ABCx1"));
    // A lone surrogate is kept as it is.
    const QString lone = QString(QChar(0xD840)) + QStringLiteral("倫");
    // 倫 is no low surrogate, so 0xD840 has no partner; the character after it must still be folded
    // by itself.
    EXPECT_EQ(folds.apply(lone), QString(QChar(0xD840)) + QStringLiteral("伦"));
}

TEST(NameFolds, ContainedNamesAndTokens)
{
    // Whole names: the folded name of the first lies inside the others'.
    const FileEntryList names{entry("周杰倫"), entry("周杰伦-晴天"), entry("Ｊａｙ周杰倫 live"),
                              entry("周杰")};
    // Unfolded, 周杰倫 lies only in the third name, while 周杰, common to both spellings, lies in all
    // three others.
    EXPECT_EQ(groupsOf(names, NoFold), QStringLiteral("N1 3 N4 1 2 3"));
    EXPECT_EQ(groupsOf(names, BothFolds), QStringLiteral("N1 2 3 N4 1 2 3"));

    // Tokens: the header shows the token as the folds leave it; letter case stays as the name
    // that opened it holds it.
    const FileEntryList tokens{entry("周杰倫-晴天"), entry("周杰伦-七里香"), entry("ＪＡＹ [ＬＩＶＥ]-晴天"),
                               entry("jay-七里香")};
    EXPECT_EQ(groupsOf(tokens, BothFolds, NameMode::TokensWithoutSquareBrackets),
              QStringLiteral("T周杰伦 1 2 T晴天 1 3 T七里香 2 4 TJAY 3 4"));
    // 周杰倫 and 周杰伦 are now separate tokens held by one name each, and ＪＡＹ no longer meets jay.
    EXPECT_EQ(groupsOf(tokens, NoFold, NameMode::TokensWithoutSquareBrackets),
              QStringLiteral("T晴天 1 3 T七里香 2 4"));
}

TEST(NameFolds, ExtensionsAndSizesAreComparedAsBefore)
{
    // Equal names once folded, but extensions that differ: "相同" keeps them apart.
    const FileEntryList entries{entry("ＡＢＣ", "ｍｐ３", "2.00"), entry("ABC", "mp3", "2.00")};
    // The folds reach names, not extensions: ｍｐ３ and mp3 still differ, so only the rule for
    // different extensions groups the pair.
    EXPECT_EQ(groupsOf(entries, BothFolds), QString());
    EXPECT_EQ(groupsOf(entries, BothFolds, NameMode::WholeNames, "不相同"), QStringLiteral("N1 2"));
}

} // namespace

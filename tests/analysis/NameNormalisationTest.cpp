/*
 * Checks how a base name becomes the tokens used for grouping. cutBracketedParts removes one kind
 * of bracketed part and the spaces, normalizeName applies the cuts its mode asks for and turns
 * full-width hyphens into plain ones, and splitNameTokens splits that result at the hyphens. The
 * tables test the cut alone first, then the two later steps in sequence.
 */
#include "analysis/NameNormalisation.h"
#include "AnalysisTestSupport.h"

#include <gtest/gtest.h>

namespace {

struct CutCase
{
    const char* input;
    const char* expected;
};

class BracketCut : public ::testing::TestWithParam<CutCase>
{
};

TEST_P(BracketCut, CutsSquareBracketsAndRemovesSpaces)
{
    const CutCase& c = GetParam();
    EXPECT_EQ(cutBracketedParts(u'[', u']', QString::fromUtf8(c.input)), QString::fromUtf8(c.expected));
}

// The results match splitting at each opening bracket and dropping every piece's start up to its
// first closing one. "a[b[c]d]e" splits into "a", "b" and "c]d]e", which leave "a", "b" and "d]e",
// joined as "abd]e".
INSTANTIATE_TEST_SUITE_P(Table, BracketCut,
                         ::testing::Values(CutCase{"a[b[c]d]e", "abd]e"}, // pairs do not nest
                                           CutCase{"a[bc", "abc"},   // never closed: only the bracket goes
                                           CutCase{"x]y[z]w", "yw"}, // the first piece is cut too
                                           CutCase{"a[b]c]d",
                                                   "ac]d"},       // the first closing bracket ends the cut
                                           CutCase{"a]b", "a]b"}, // no opening bracket: nothing cut
                                           CutCase{"My Song", "MySong"}, // spaces go anyway
                                           CutCase{"", ""}, CutCase{"[", ""}, CutCase{" [x] ", ""}));

TEST(BracketCut, FullWidthPairIsItsOwnPair)
{
    // The half-width "(x)" stays, since only the pair passed in is cut.
    EXPECT_EQ(cutBracketedParts(u'（', u'）', QStringLiteral("歌（现场）名(x)")), QStringLiteral("歌名(x)"));
    // A half-width closing parenthesis does not close a full-width opening one.
    EXPECT_EQ(cutBracketedParts(u'（', u'）', QStringLiteral("a（b)c")), QStringLiteral("ab)c"));
}

struct NormaliseCase
{
    const char* baseName;
    // 1 cuts square brackets, 2 cuts round ones of both widths, and 3 cuts all of these.
    int choice;
    const char* normalised;
    QStringList tokens;
};

class Normalise : public ::testing::TestWithParam<NormaliseCase>
{
};

TEST_P(Normalise, GivesNameAndTokens)
{
    const NormaliseCase& c = GetParam();
    const QString normalised =
        normalizeName(analysis_test::nameModeAt(c.choice), QString::fromUtf8(c.baseName));
    EXPECT_EQ(normalised, QString::fromUtf8(c.normalised));
    // The split takes the normalised name, not the base name, so brackets and spaces are already
    // gone.
    EXPECT_EQ(splitNameTokens(normalised), c.tokens);
}

// Leading, trailing and doubled hyphens stay in the normalised name but give no empty tokens:
// "-a--b-" yields just "a" and "b". A name that is entirely bracketed ends up empty and has no
// tokens. "【歌手】" is kept even under 3.
INSTANTIATE_TEST_SUITE_P(
    Table, Normalise,
    ::testing::Values(NormaliseCase{"歌手-歌名[现场版]", 1, "歌手-歌名", {"歌手", "歌名"}},
                      NormaliseCase{"Song (Live) - Artist（2010）", 2, "Song-Artist", {"Song", "Artist"}},
                      NormaliseCase{"Song (Live)", 1, "Song(Live)", {"Song(Live)"}},
                      NormaliseCase{"[a](b)（c）d", 3, "d", {"d"}},
                      NormaliseCase{"[a](b)（c）d", 2, "[a]d", {"[a]d"}},
                      NormaliseCase{"[a](b)（c）d", 1, "(b)（c）d", {"(b)（c）d"}},
                      NormaliseCase{"A－B", 1, "A-B", {"A", "B"}},
                      NormaliseCase{"A－B", 2, "A-B", {"A", "B"}},
                      NormaliseCase{"A－B", 3, "A-B", {"A", "B"}},
                      NormaliseCase{"A—B", 1, "A—B", {"A—B"}}, // em dash does not separate
                      NormaliseCase{"A–B", 3, "A–B", {"A–B"}}, // nor does en dash
                      NormaliseCase{"-a--b-", 1, "-a--b-", {"a", "b"}},
                      NormaliseCase{"-a--b-", 3, "-a--b-", {"a", "b"}}, NormaliseCase{"[abc]", 1, "", {}},
                      NormaliseCase{"My Song-Best Of", 1, "MySong-BestOf", {"MySong", "BestOf"}},
                      NormaliseCase{"【歌手】-歌名", 3, "【歌手】-歌名", {"【歌手】", "歌名"}}));

} // namespace

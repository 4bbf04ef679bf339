#include "AnalysisTestSupport.h"
#include "ReferenceAnalysis.h"
#include "analysis/Analysis.h"
#include "analysis/NameFolds.h"
#include "analysis/NameGroups.h"
#include "analysis/SizeGroups.h"
#include "support/RecordingObserver.h"

#include <gtest/gtest.h>

#include <random>

// The indexed passes against the plain ones: same records, same observer calls, for random lists
// built so that names often contain one another.

namespace {

using analysis_test::describeGroups;

struct Options
{
    int mode = 0; // 0 whole names, 1 to 3 the token pass
    QString rule;
    int minLength = 1;
    bool sameSize = false;
    int stopAtYield = 0; // 0: never
};

std::string describeOptions(const Options& o, unsigned seed)
{
    return "seed " + std::to_string(seed) + " mode " + std::to_string(o.mode) + " rule " +
           o.rule.toStdString() + " min " + std::to_string(o.minLength) + " size " +
           std::to_string(o.sameSize) + " stop " + std::to_string(o.stopAtYield);
}

class ListMaker
{
public:
    explicit ListMaker(unsigned seed) : m_random(seed) {}
    // Names that also hold Traditional characters, their Simplified forms and full-width forms.
    ListMaker(unsigned seed, bool foldable) : m_random(seed), m_foldable(foldable) {}

    // Names from a few letters (in both cases), the brackets, hyphens and spaces the token pass
    // handles, some Chinese, letters whose folding is not plain ASCII, a supplementary-plane pair
    // and "|".
    QString name(int maxLength)
    {
        static const QStringList common{"a", "b", "A", "B"};
        static const QStringList rare{"c", "[", "]", "(", ")", "（", "）", "-", "－", " ", "歌", "手", "甲",
                                      "σ", "Σ", "ς", "ß", "ẞ", "K",  "k",  "𐐀", "𐐨",  "|", ".",  "—"};
        // Full-width brackets and the ideographic space are left out here: the folds come after
        // the bracket and space removal of the name modes, which folding the reference's input
        // beforehand would not reproduce.
        static const QStringList foldable{"倫", "伦", "餘", "余", "馀", "乾", "干", "阪", "坂",
                                          "頭", "髮", "发", "歌", "ａ", "Ａ", "ｂ", "Ｂ", "１",
                                          "1",  "！", "．", "～", "－", "-",  "[",  "]",  "(",
                                          ")",  " ",  "σ",  "Σ",  "𐐀",  "𐐨",  "."};
        const QStringList& others = m_foldable ? foldable : rare;
        QString s;
        for (int n = pick(0, maxLength); n > 0; --n)
            s += pick(0, 9) < 6 ? common[pick(0, 3)] : others[pick(0, static_cast<int>(others.size()) - 1)];
        return s;
    }

    FileEntryList entries(int count, int maxLength)
    {
        static const QStringList extensions{"mp3", "wav", "MP3", "flac", ""};
        static const QStringList types{"MP3 音频", "WAV 音频", "MP3 音频", "FLAC 音频", "文件"};
        static const QStringList otherTypes{"mp3 音频", "", "Ab"};
        static const QStringList sizes{"1.00", "2.00", "1,024.00", "", "0.00", "2.01"};
        // Half the lists have a type text with a ".", which makes keys with a "." ambiguous.
        const bool dottedType = pick(0, 1) == 1;
        FileEntryList list;
        for (int j = 0; j < count; ++j) {
            FileEntry e;
            e.baseName = name(maxLength);
            const int extension = pick(0, static_cast<int>(extensions.size()) - 1);
            e.extension = extensions[extension];
            // Mostly one type per extension, sometimes another, as a changed association would do.
            e.fileType = types[extension];
            if (pick(0, 4) == 0)
                e.fileType = dottedType && pick(0, 2) == 0
                                 ? QStringLiteral("a.b")
                                 : otherTypes[pick(0, static_cast<int>(otherTypes.size()) - 1)];
            e.sizeKB = sizes[pick(0, static_cast<int>(sizes.size()) - 1)];
            e.folderPath = QStringLiteral("/m/%1").arg(pick(0, 3));
            list.push_back(e);
        }
        return list;
    }

    Options options()
    {
        static const QStringList rules{"相同", "不相同", "可以相同"};
        Options o;
        o.mode = pick(0, 3);
        o.rule = rules[pick(0, 2)];
        o.minLength = pick(1, 4);
        o.sameSize = pick(0, 1) == 1;
        o.stopAtYield = pick(0, 3) == 0 ? pick(1, 30) : 0;
        return o;
    }

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

private:
    std::mt19937 m_random;
    bool m_foldable = false;
};

struct Outcome
{
    QString groups;
    QStringList calls;
};

// The analysis as a run performs it: the size pass first when asked, then the chosen name pass.
template <typename SizePass, typename WholeNamePass, typename TokenPass>
Outcome analyse(const FileEntryList& entries, const Options& o, SizePass sizePass,
                WholeNamePass wholeNamePass, TokenPass tokenPass)
{
    RunState state;
    state.extensionRule = analysis_test::ruleNamed(o.rule);
    state.minNameLength = o.minLength;
    RecordingObserver observer(state, o.stopAtYield);
    SimilarEntries out;
    if (o.sameSize)
        sizePass(entries, state, observer, out);
    if (o.mode == 0)
        wholeNamePass(entries, state, observer, out);
    else
        tokenPass(analysis_test::nameModeAt(o.mode), entries, state, observer, out);
    return {describeGroups(out), observer.log};
}

void expectSameAsReference(const FileEntryList& entries, const Options& o, unsigned seed)
{
    const Outcome expected =
        analyse(entries, o, reference::sizePass, reference::wholeNamePass, reference::tokenPass);
    const Outcome actual = analyse(entries, o, findSizeGroups, findWholeNameGroups, findTokenGroups);
    ASSERT_EQ(actual.groups, expected.groups) << describeOptions(o, seed);
    ASSERT_EQ(actual.calls, expected.calls) << describeOptions(o, seed);
}

TEST(Differential, SmallListsEveryOption)
{
    for (unsigned seed = 1; seed <= 400; ++seed) {
        ListMaker maker(seed);
        const FileEntryList entries = maker.entries(maker.pick(0, 40), 8);
        expectSameAsReference(entries, maker.options(), seed);
        if (HasFatalFailure())
            return;
    }
}

TEST(Differential, EveryModeAndRuleOnOneList)
{
    ListMaker maker(99);
    const FileEntryList entries = maker.entries(300, 10);
    for (int mode = 0; mode <= 3; ++mode) {
        for (const char* rule : {"相同", "不相同", "可以相同"}) {
            for (int minLength = 1; minLength <= 4; ++minLength) {
                const Options o{mode, QString::fromUtf8(rule), minLength, minLength % 2 == 0, 0};
                expectSameAsReference(entries, o, 99);
                if (HasFatalFailure())
                    return;
            }
        }
    }
}

TEST(Differential, ThousandsOfNames)
{
    for (unsigned seed = 500; seed < 504; ++seed) {
        ListMaker maker(seed);
        const FileEntryList entries = maker.entries(2500, 14);
        Options o = maker.options();
        o.mode = static_cast<int>(seed % 4);
        o.stopAtYield = 0;
        expectSameAsReference(entries, o, seed);
        if (HasFatalFailure())
            return;
    }
}

TEST(Differential, ShortNamesInsideManyOthers)
{
    // Two letters only: every short name is inside most of the others, and groups are large.
    std::mt19937 random(3);
    FileEntryList entries;
    for (int j = 0; j < 2000; ++j) {
        QString name;
        for (int n = std::uniform_int_distribution<int>(1, 12)(random); n > 0; --n)
            name += std::uniform_int_distribution<int>(0, 1)(random) ? u'a' : u'B';
        FileEntry e = analysis_test::entry(name, j % 3 ? "mp3" : "wav");
        entries.push_back(e);
    }
    for (int mode : {0, 1}) {
        for (const char* rule : {"相同", "可以相同"}) {
            const Options o{mode, QString::fromUtf8(rule), 1, false, 0};
            expectSameAsReference(entries, o, 3);
            if (HasFatalFailure())
                return;
        }
    }
}

TEST(Differential, NamesOfThousandsOfCharacters)
{
    // Names that agree for thousands of characters, and that hold one another: a whole name of
    // 3,000 characters once stopped the run.
    const QString run(3'000, u'a');
    QString period;
    for (int n = 0; n < 2'500; ++n)
        period += n % 5 == 0 ? QStringLiteral("歌-") : QStringLiteral("ab");
    const QStringList names{run,
                            run,
                            run + u'b',
                            run.left(1'500),
                            QStringLiteral("b") + run,
                            period,
                            period + QStringLiteral("ab"),
                            period.mid(2),
                            QStringLiteral("ab"),
                            QStringLiteral("歌")};
    FileEntryList entries;
    for (int j = 0; j < names.size(); ++j)
        entries.push_back(analysis_test::entry(names[j], j % 2 ? "mp3" : "wav"));
    for (int mode = 0; mode <= 3; ++mode) {
        for (const char* rule : {"相同", "可以相同"}) {
            const Options o{mode, QString::fromUtf8(rule), 1, false, 0};
            expectSameAsReference(entries, o, 0);
            if (HasFatalFailure())
                return;
        }
    }
}

} // namespace

namespace {

// The analysis as a run makes it with folds, over the names as they are.
Outcome analyseWithFolds(const FileEntryList& entries, const Options& o, const RunOptions& folds)
{
    RunState state;
    state.extensionRule = analysis_test::ruleNamed(o.rule);
    state.minNameLength = o.minLength;
    RecordingObserver observer(state, o.stopAtYield);
    RunOptions options = folds;
    options.extensionRule = state.extensionRule;
    options.minNameLength = o.minLength;
    options.nameMode = analysis_test::nameModeAt(o.mode);
    options.sameSize = o.sameSize;
    SimilarEntries out;
    analyseEntries(entries, options, state, observer, out);
    return {describeGroups(out), observer.log};
}

// The folded run against the plain reference given the folded names. The status lines name the
// files as they are, the reference's the folded names.
void expectFoldedSameAsReference(const FileEntryList& entries, const Options& o, bool variants, bool width,
                                 unsigned seed)
{
    const NameFolds folds(variants, width);
    FileEntryList folded;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        FileEntry e = entries[i];
        e.baseName = folds.apply(e.baseName);
        folded.push_back(e);
    }
    const Outcome expected =
        analyse(folded, o, reference::sizePass, reference::wholeNamePass, reference::tokenPass);
    RunOptions foldOptions;
    foldOptions.foldVariants = variants;
    foldOptions.foldWidth = width;
    Outcome actual = analyseWithFolds(entries, o, foldOptions);
    for (QString& call : actual.calls) {
        for (const NameActivity activity : {NameActivity::Finding, NameActivity::Processing}) {
            const QString prefix = QStringLiteral("status ") + windowtexts::nameStatusPrefix(activity);
            if (call.startsWith(prefix))
                call = prefix + folds.apply(QStringView(call).mid(prefix.size()));
        }
    }
    const std::string described = describeOptions(o, seed) + " variants " + std::to_string(variants) +
                                  " width " + std::to_string(width);
    ASSERT_EQ(actual.groups, expected.groups) << described;
    ASSERT_EQ(actual.calls, expected.calls) << described;
}

TEST(Differential, FoldedNamesEveryOption)
{
    for (unsigned seed = 1; seed <= 300; ++seed) {
        ListMaker maker(seed, true);
        const FileEntryList entries = maker.entries(maker.pick(0, 40), 8);
        const Options o = maker.options();
        const int folds = maker.pick(1, 3);
        expectFoldedSameAsReference(entries, o, folds & 1, folds & 2, seed);
        if (HasFatalFailure())
            return;
    }
}

TEST(Differential, FoldedThousandsOfNames)
{
    for (unsigned seed = 700; seed < 704; ++seed) {
        ListMaker maker(seed, true);
        const FileEntryList entries = maker.entries(2500, 14);
        Options o = maker.options();
        o.mode = static_cast<int>(seed % 4);
        o.stopAtYield = 0;
        expectFoldedSameAsReference(entries, o, true, true, seed);
        if (HasFatalFailure())
            return;
    }
}

} // namespace

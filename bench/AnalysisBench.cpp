#include "MusicNames.h"
#include "ReferenceAnalysis.h"
#include "analysis/Analysis.h"
#include "analysis/NameGroups.h"
#include "analysis/SizeGroups.h"
#include "engine/LargeBlocks.h"

#include <benchmark/benchmark.h>

#include <map>

// The analysis passes over generated lists: the indexed passes against the plain reference at
// sizes the reference can still finish, and the indexed passes alone up to a million files.
// Options as a search run starts with them: "相同" and names longer than one character.

namespace {

enum class Shape
{
    Music,
    Nested,
};

const FileEntryList& entriesFor(Shape shape, int count)
{
    // One list at a time: a million entries are large.
    static std::map<std::pair<Shape, int>, FileEntryList> cache;
    const auto key = std::make_pair(shape, count);
    auto it = cache.find(key);
    if (it == cache.end()) {
        cache.clear();
        it = cache
                 .emplace(key,
                          shape == Shape::Music ? bench::musicLibrary(count) : bench::nestedNumbers(count))
                 .first;
    }
    return it->second;
}

RunState runOptions()
{
    RunState state;
    state.extensionRule = ExtensionRule::Same;
    state.minNameLength = 1;
    return state;
}

// Like the command line's, it shows no status texts.
using QuietObserver = RunObserver;

using Pass = void (*)(const FileEntryList&, const RunState&, RunObserver&, SimilarEntries&);

void runPass(benchmark::State& st, Shape shape, Pass pass)
{
    const FileEntryList& entries = entriesFor(shape, static_cast<int>(st.range(0)));
    const RunState state = runOptions();
    QuietObserver observer;
    std::size_t rows = 0;
    for (auto _ : st) {
        SimilarEntries out;
        pass(entries, state, observer, out);
        rows = out.size();
        benchmark::DoNotOptimize(rows);
    }
    st.counters["rows"] = static_cast<double>(rows);
}

void tokenPassChoice3(const FileEntryList& entries, const RunState& state, RunObserver& observer,
                      SimilarEntries& out)
{
    findTokenGroups(NameMode::TokensWithoutAnyBrackets, entries, state, observer, out);
}

void referenceTokenPassChoice3(const FileEntryList& entries, const RunState& state, RunObserver& observer,
                               SimilarEntries& out)
{
    reference::tokenPass(NameMode::TokensWithoutAnyBrackets, entries, state, observer, out);
}

void BM_WholeName_Music(benchmark::State& st)
{
    runPass(st, Shape::Music, findWholeNameGroups);
}
void BM_WholeName_Music_Reference(benchmark::State& st)
{
    runPass(st, Shape::Music, reference::wholeNamePass);
}
void BM_WholeName_Nested(benchmark::State& st)
{
    runPass(st, Shape::Nested, findWholeNameGroups);
}
void BM_WholeName_Nested_Reference(benchmark::State& st)
{
    runPass(st, Shape::Nested, reference::wholeNamePass);
}
void BM_Token_Music(benchmark::State& st)
{
    runPass(st, Shape::Music, tokenPassChoice3);
}
void BM_Token_Music_Reference(benchmark::State& st)
{
    runPass(st, Shape::Music, referenceTokenPassChoice3);
}
void BM_Size_Music(benchmark::State& st)
{
    runPass(st, Shape::Music, findSizeGroups);
}
void BM_Size_Music_Reference(benchmark::State& st)
{
    runPass(st, Shape::Music, reference::sizePass);
}

// The music library as collections that mix releases and input methods hold it: a third of the
// names in Traditional characters, a quarter with full-width letters and digits.
const FileEntryList& mixedFormsLibrary(int count)
{
    static int madeFor = -1;
    static FileEntryList list;
    if (madeFor == count)
        return list;
    const QString simplified = QStringLiteral("爱风梦时间忆远乡声乐飞单泪离约诺旅彩蓝红黑金长东国湾蝶");
    const QString traditional = QStringLiteral("愛風夢時間憶遠鄉聲樂飛單淚離約諾旅彩藍紅黑金長東國灣蝶");
    list = FileEntryList();
    std::size_t n = 0;
    bench::musicLibrary(count, 1, [&](FileEntry&& e) {
        QString& name = e.baseName;
        if (n % 3 == 0) {
            for (QChar& c : name) {
                const qsizetype at = simplified.indexOf(c);
                if (at >= 0)
                    c = traditional[at];
            }
        }
        if (n % 4 == 0) {
            for (QChar& c : name) {
                if (c.unicode() > u' ' && c.unicode() < 0x7F)
                    c = QChar(static_cast<char16_t>(c.unicode() + 0xFEE0));
            }
        }
        ++n;
        list.push_back(e);
    });
    madeFor = count;
    return list;
}

// The whole-name pass over that library, without the folds (0) and with both (1).
void BM_WholeName_Folds(benchmark::State& st)
{
    const FileEntryList& entries = mixedFormsLibrary(static_cast<int>(st.range(0)));
    RunOptions options;
    options.extensionRule = ExtensionRule::Same;
    options.minNameLength = 1;
    options.nameMode = NameMode::WholeNames;
    options.foldVariants = options.foldWidth = st.range(1) != 0;
    const RunState state = runOptions();
    QuietObserver observer;
    std::size_t rows = 0;
    for (auto _ : st) {
        SimilarEntries out;
        analyseEntries(entries, options, state, observer, out);
        rows = out.size();
        benchmark::DoNotOptimize(rows);
    }
    st.counters["rows"] = static_cast<double>(rows);
}

void comparedSizes(benchmark::internal::Benchmark* b)
{
    b->Arg(5'000)->Arg(20'000)->Unit(benchmark::kMillisecond);
}

void referenceSizes(benchmark::internal::Benchmark* b)
{
    comparedSizes(b);
    b->Iterations(1);
}

void largeSizes(benchmark::internal::Benchmark* b)
{
    b->Arg(100'000)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_WholeName_Music_Reference)->Apply(referenceSizes);
// A quarter of an hour on a 2-core machine: run it on its own with a filter.
BENCHMARK(BM_WholeName_Music_Reference)->Arg(100'000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeName_Music)->Apply(comparedSizes);
BENCHMARK(BM_WholeName_Music)->Apply(largeSizes);
BENCHMARK(BM_WholeName_Nested_Reference)->Apply(referenceSizes);
BENCHMARK(BM_WholeName_Nested)->Apply(comparedSizes);
BENCHMARK(BM_WholeName_Nested)->Apply(largeSizes);
// The plain token pass searches every token of every name: at 20,000 names it runs for minutes.
BENCHMARK(BM_Token_Music_Reference)->Arg(5'000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Token_Music)->Apply(comparedSizes);
BENCHMARK(BM_Token_Music)->Apply(largeSizes);
BENCHMARK(BM_WholeName_Folds)
    ->ArgsProduct({{100'000, 1'000'000}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Size_Music_Reference)->Apply(referenceSizes);
BENCHMARK(BM_Size_Music)->Apply(comparedSizes);
BENCHMARK(BM_Size_Music)->Apply(largeSizes);

int main(int argc, char** argv)
{
    // Measured the way both programs run: large blocks mapped of their own.
    keepLargeBlocksOutOfTheHeap();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Filling and sorting the two result lists as the window does it, over the run of a million
// music-library files (generated, or walked from MINGJING_BENCH_TREE): the all-files list (a
// million rows) and the similar-files list of the whole-name pass and of the token pass (millions
// of rows). Each fill goes through a shown list view: row icons, the model reset, the column fit
// and the view's own layout of the rows. Each sort is a header click on that view; the first click
// after a fill also computes the column's sort keys. Row removal and its undo run on the all-files
// list with every row selected in its view, as after Ctrl+A.
#include "MusicNames.h"
#include "analysis/NameGroups.h"
#include "base/FileSystem.h"
#include "engine/FolderWalk.h"
#include "lists/AllFilesModel.h"
#include "lists/FileIconCache.h"
#include "lists/ResultListView.h"
#include "lists/SimilarFilesModel.h"

#include "OffscreenBenchmarkMain.h"

#include <QApplication>
#include <QHeaderView>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int FileCount = 1'000'000;

// The generated library with what the walk adds to each entry: the full path and the size in
// bytes.
std::shared_ptr<const FileEntryList> generatedEntries()
{
    auto entries = std::make_shared<FileEntryList>();
    entries->reserve(FileCount);
    bench::musicLibrary(FileCount, 1, [&entries](FileEntry&& entry) {
        entry.fullPath = entry.folderPath + u'/' + entry.baseName + u'.' + entry.extension;
        QString digits = entry.sizeKB;
        digits.remove(u',');
        entry.sizeBytes = qRound64(digits.toDouble() * 1024.0);
        entries->push_back(entry);
    });
    return entries;
}

// The files of a real tree as the window's run collects them ("*.*").
std::shared_ptr<const FileEntryList> walkedEntries(const QString& root)
{
    RunState state;
    state.extensionFilter = QStringLiteral("*.*");
    RunObserver observer;
    PosixFileSystem fs;
    auto entries = std::make_shared<FileEntryList>();
    FolderWalk(state, observer, fs, *entries).searchFolderTree(root);
    return entries;
}

// MINGJING_BENCH_TREE names a tree to walk instead of generating the library.
std::shared_ptr<const FileEntryList> makeEntries()
{
    const QString tree = qEnvironmentVariable("MINGJING_BENCH_TREE");
    auto entries = tree.isEmpty() ? generatedEntries() : walkedEntries(tree);
    std::fprintf(stderr, "%zu files from %s\n", entries->size(),
                 tree.isEmpty() ? "the generated music library"
                                : qPrintable(QStringLiteral("a walk of ") + tree));
    return entries;
}

// The analysis pass by the window's name mode: 0 the whole-name pass, 1 to 3 the token pass.
enum class Pass
{
    WholeName = 0,
    Token = 3, // both kinds of brackets and their contents dropped
};

// The similar rows of the window's default options ("相同", names longer than one character).
std::shared_ptr<const SimilarEntries> analyse(const FileEntryList& entries, Pass pass)
{
    RunState state;
    state.extensionRule = ExtensionRule::Same;
    state.minNameLength = 1;
    RunObserver observer;
    auto similar = std::make_shared<SimilarEntries>();
    if (pass == Pass::WholeName)
        findWholeNameGroups(entries, state, observer, *similar);
    else
        findTokenGroups(NameMode::TokensWithoutAnyBrackets, entries, state, observer, *similar);
    return similar;
}

struct Fixture
{
    Fixture() : entries(makeEntries())
    {
        for (ResultListView* view : {&allFilesView, &similarFilesView}) {
            view->resize(1200, 700);
            view->show();
        }
        allFilesView.setResultModel(&allFiles);
        similarFilesView.setResultModel(&similarFiles);
        QApplication::processEvents();
    }

    const SimilarEntries& similarOf(Pass pass)
    {
        auto& kept = pass == Pass::WholeName ? wholeName : token;
        if (!kept)
            kept = analyse(*entries, pass);
        return *kept;
    }
    std::shared_ptr<const SimilarEntries> sharedSimilarOf(Pass pass)
    {
        similarOf(pass);
        return pass == Pass::WholeName ? wholeName : token;
    }

    // The window's fills: the run's icon numbers are looked up once, when the all-files list is
    // filled, and the similar-files list reuses them.
    void fillAllFiles()
    {
        iconIndexes = icons.indexesFor(*entries);
        allFiles.fill(entries, iconIndexes);
        allFilesView.fitColumns();
        QApplication::processEvents();
    }
    void fillSimilarFiles(Pass pass)
    {
        similarFiles.fill(entries, sharedSimilarOf(pass), iconIndexes);
        similarFilesView.fitColumns();
        QApplication::processEvents();
    }

    static void clickHeader(ResultListView& view, int column)
    {
        emit view.header()->sectionClicked(column);
        QApplication::processEvents();
    }

    std::shared_ptr<const FileEntryList> entries;
    std::shared_ptr<const SimilarEntries> wholeName;
    std::shared_ptr<const SimilarEntries> token;
    FileIconCache icons;
    std::shared_ptr<const std::vector<int>> iconIndexes;
    AllFilesModel allFiles{icons};
    SimilarFilesModel similarFiles{icons};
    ResultListView allFilesView;
    ResultListView similarFilesView;
};

// Made on first use and dropped before the application object, as widgets must be.
std::unique_ptr<Fixture> sharedFixture;

Fixture& fixture()
{
    if (!sharedFixture)
        sharedFixture = std::make_unique<Fixture>();
    return *sharedFixture;
}

// The lists are emptied when a run starts, so a fill never pays for dropping the rows before it.
void startRun(Fixture& f)
{
    f.allFiles.clear();
    f.similarFiles.clear();
    f.iconIndexes = f.icons.indexesFor(*f.entries);
    QApplication::processEvents();
}

void BM_AllFiles_Fill(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        startRun(f);
        state.ResumeTiming();
        f.fillAllFiles();
    }
    state.counters["rows"] = f.allFiles.rowCount();
}

// A fresh fill, `clicksBefore` untimed header clicks on the column, then the timed one.
void allFilesClick(benchmark::State& state, int column, int clicksBefore)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        startRun(f);
        f.fillAllFiles();
        for (int k = 0; k < clicksBefore; ++k)
            Fixture::clickHeader(f.allFilesView, column);
        state.ResumeTiming();
        Fixture::clickHeader(f.allFilesView, column);
    }
    state.counters["rows"] = f.allFiles.rowCount();
}

void BM_AllFiles_SortName_FirstClick(benchmark::State& state)
{
    allFilesClick(state, ResultListModel::NameColumn, 0);
}
void BM_AllFiles_SortName_SecondClick(benchmark::State& state)
{
    allFilesClick(state, ResultListModel::NameColumn, 1);
}
void BM_AllFiles_SortSize(benchmark::State& state)
{
    allFilesClick(state, ResultListModel::SizeColumn, 0);
}
void BM_AllFiles_SortExtension(benchmark::State& state)
{
    allFilesClick(state, ResultListModel::ExtensionColumn, 0);
}
void BM_AllFiles_SortFolder(benchmark::State& state)
{
    allFilesClick(state, ResultListModel::FolderColumn, 0);
}

// A fresh all-files list, every row selected, laid out by its view.
void refillAllSelected(Fixture& f)
{
    f.allFiles.fill(f.entries, f.iconIndexes);
    f.allFilesView.selectAll();
    QApplication::processEvents();
}

// One row in a hundred, spread over the whole list.
bool scattered(int row)
{
    return row % 100 == 37;
}

void BM_AllFiles_RemoveScattered10000(benchmark::State& state)
{
    Fixture& f = fixture();
    f.iconIndexes = f.icons.indexesFor(*f.entries);
    int removed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        refillAllSelected(f);
        state.ResumeTiming();
        removed = f.allFiles.removeRowsIf(scattered);
        QApplication::processEvents();
    }
    state.counters["removed"] = removed;
    state.counters["rows"] = f.allFiles.rowCount();
}

// The list work of deleting scattered rows one file at a time: a removeRows of one row each, from
// the last, for the first `state.range(0)` rows of the scattered removal. A thousand, not all ten
// thousand: each takes about 5 ms, and more as the view's selection splits.
void BM_AllFiles_RemoveSingleRows(benchmark::State& state)
{
    Fixture& f = fixture();
    f.iconIndexes = f.icons.indexesFor(*f.entries);
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        refillAllSelected(f);
        state.ResumeTiming();
        for (int k = count - 1; k >= 0; --k)
            f.allFiles.removeRows(37 + 100 * k, 1);
        QApplication::processEvents();
    }
    state.counters["removed"] = count;
    state.counters["rows"] = f.allFiles.rowCount();
}

// Giving back the rows of a scattered take of 10,000 rows.
void BM_AllFiles_RestoreScattered10000(benchmark::State& state)
{
    Fixture& f = fixture();
    f.iconIndexes = f.icons.indexesFor(*f.entries);
    int restored = 0;
    for (auto _ : state) {
        state.PauseTiming();
        refillAllSelected(f);
        const RemovedRows taken = f.allFiles.takeRowsIf(scattered);
        QApplication::processEvents();
        state.ResumeTiming();
        restored = f.allFiles.restoreRows(taken);
        QApplication::processEvents();
    }
    state.counters["restored"] = restored;
    state.counters["rows"] = f.allFiles.rowCount();
}

// Where one reset starts to beat a range per run: `runs` runs of one row spread over the list,
// removed range by range (reset 0) or in one reset (reset 1).
void BM_AllFiles_RemoveRuns(benchmark::State& state)
{
    Fixture& f = fixture();
    f.iconIndexes = f.icons.indexesFor(*f.entries);
    const auto runs = static_cast<int>(state.range(0));
    const bool reset = state.range(1) != 0;
    const int step = FileCount / runs;
    const int limit = f.allFiles.removalRangeLimit();
    f.allFiles.setRemovalRangeLimit(reset ? 0 : runs);
    for (auto _ : state) {
        state.PauseTiming();
        refillAllSelected(f);
        state.ResumeTiming();
        f.allFiles.removeRowsIf([step](int row) { return row % step == step / 2; });
        QApplication::processEvents();
    }
    f.allFiles.setRemovalRangeLimit(limit);
    state.counters["rows"] = f.allFiles.rowCount();
}

void BM_Similar_Fill(benchmark::State& state)
{
    Fixture& f = fixture();
    const auto pass = static_cast<Pass>(state.range(0));
    f.similarOf(pass);
    for (auto _ : state) {
        state.PauseTiming();
        startRun(f);
        state.ResumeTiming();
        f.fillSimilarFiles(pass);
    }
    state.counters["rows"] = f.similarFiles.rowCount();
}

void similarClick(benchmark::State& state, int column)
{
    Fixture& f = fixture();
    const auto pass = static_cast<Pass>(state.range(0));
    f.similarOf(pass);
    for (auto _ : state) {
        state.PauseTiming();
        startRun(f);
        f.fillSimilarFiles(pass);
        state.ResumeTiming();
        Fixture::clickHeader(f.similarFilesView, column);
    }
    state.counters["rows"] = f.similarFiles.rowCount();
}

void BM_Similar_SortName(benchmark::State& state)
{
    similarClick(state, ResultListModel::NameColumn);
}
void BM_Similar_SortFolder(benchmark::State& state)
{
    similarClick(state, ResultListModel::FolderColumn);
}
void BM_Similar_SortSize(benchmark::State& state)
{
    similarClick(state, ResultListModel::SizeColumn);
}

// Each case takes a second or more: one iteration per measurement, repetitions give the spread.
void once(benchmark::internal::Benchmark* b)
{
    b->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
}

void passes(benchmark::internal::Benchmark* b)
{
    b->ArgName("mode")->Arg(static_cast<int>(Pass::WholeName))->Arg(static_cast<int>(Pass::Token));
    once(b);
}

} // namespace

BENCHMARK(BM_AllFiles_Fill)->Apply(once);
BENCHMARK(BM_AllFiles_SortName_FirstClick)->Apply(once);
BENCHMARK(BM_AllFiles_SortName_SecondClick)->Apply(once);
BENCHMARK(BM_AllFiles_SortSize)->Apply(once);
BENCHMARK(BM_AllFiles_SortExtension)->Apply(once);
BENCHMARK(BM_AllFiles_SortFolder)->Apply(once);
BENCHMARK(BM_AllFiles_RemoveScattered10000)->Apply(once);
BENCHMARK(BM_AllFiles_RemoveSingleRows)->ArgName("rows")->Arg(1'000)->Apply(once);
BENCHMARK(BM_AllFiles_RestoreScattered10000)->Apply(once);
BENCHMARK(BM_AllFiles_RemoveRuns)
    ->ArgNames({"runs", "reset"})
    ->ArgsProduct({{1, 8, 32, 64, 128, 512}, {0, 1}})
    ->Apply(once);
BENCHMARK(BM_Similar_Fill)->Apply(passes);
BENCHMARK(BM_Similar_SortName)->Apply(passes);
BENCHMARK(BM_Similar_SortFolder)->Apply(passes);
BENCHMARK(BM_Similar_SortSize)->Apply(passes);

int main(int argc, char** argv)
{
    return runBenchmarksOffscreen(argc, argv, [] { sharedFixture.reset(); });
}

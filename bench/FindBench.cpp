// Timing of the three find commands of the all-files list on a list of a million rows.
#include "lists/AllFilesModel.h"
#include "lists/FileIconCache.h"
#include "lists/FindFileWindow.h"
#include "lists/KeywordSearch.h"
#include "lists/ResultListView.h"

#include "OffscreenBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int RowCount = 1'000'000;

// Music-library names; one row in a hundred holds "Live", and the last row alone holds "终曲".
std::shared_ptr<const FileEntryList> makeEntries()
{
    auto entries = std::make_shared<FileEntryList>();
    entries->reserve(RowCount);
    for (int i = 0; i < RowCount; ++i) {
        FileEntry entry;
        QString name = QStringLiteral("歌手%1 - Track %2").arg(i % 977).arg(i);
        if (i % 100 == 50)
            name += QStringLiteral(" (Live)");
        if (i == RowCount - 1)
            name += QStringLiteral(" 终曲");
        entry.baseName = name;
        entry.extension = QStringLiteral("mp3");
        entry.folderPath = QStringLiteral("/music/folder%1").arg(i / 200);
        entry.fullPath = entry.folderPath + u'/' + name + QStringLiteral(".mp3");
        entry.sizeKB = QStringLiteral("4,096.00");
        entry.sizeBytes = 4096 * 1024;
        entries->push_back(std::move(entry));
    }
    return entries;
}

struct Fixture
{
    Fixture()
    {
        model = std::make_unique<AllFilesModel>(icons);
        model->fill(makeEntries(), nullptr);
        view = std::make_unique<ResultListView>();
        view->setResultModel(model.get());
        view->resize(1000, 600);
        search = std::make_unique<KeywordSearch>(*view);
    }

    FileIconCache icons;
    std::unique_ptr<AllFilesModel> model;
    std::unique_ptr<ResultListView> view;
    std::unique_ptr<KeywordSearch> search;
};

Fixture& fixture()
{
    static Fixture shared;
    return shared;
}

// The only match is the last row: one whole pass, then one row marked.
void BM_FindFirst(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.search->findFirst(QStringLiteral("终曲")));
}
BENCHMARK(BM_FindFirst)->Unit(benchmark::kMillisecond);

// From the top to the only match at the end, after the rows an earlier find left coloured.
void BM_FindNext(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.view->setCurrentIndex({});
        state.ResumeTiming();
        benchmark::DoNotOptimize(f.search->findNext(QStringLiteral("终曲")));
    }
}
BENCHMARK(BM_FindNext)->Unit(benchmark::kMillisecond);

// Ten thousand matches ("live", letter case ignored) collected into a new results window.
void BM_FindToList(benchmark::State& state)
{
    Fixture& f = fixture();
    const FindFileWindow::Answer::Scope discarded([](std::unique_ptr<FindFileWindow>) {});
    for (auto _ : state) {
        const std::vector<int> rows = f.search->matchingRows(QStringLiteral("live"));
        auto results = std::make_unique<FindFileWindow>(f.icons);
        results->fill(*f.model, rows, QStringLiteral("live"));
        FindFileWindow::showModal(std::move(results));
    }
}
BENCHMARK(BM_FindToList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarksOffscreen(argc, argv);
}

/*
 * Times the whole-name pass and the token pass over 100,000 generated names while a shown window
 * follows their progress. The pass calls the observer, which updates the widgets and asks its
 * pacer at each yield point whether events are due. Both passes run with intervals of 0 and 10 ms
 * and report their event rounds beside the time, so that the cost of the rounds can be compared.
 */
#include "MusicNames.h"
#include "analysis/NameGroups.h"
#include "app/EventPacer.h"

#include "OffscreenBenchmarkMain.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWidget>

#include <benchmark/benchmark.h>

// The analysis passes run with a shown window's status text, progress bar and yields: events
// processed at every yield point against the window's pacing of them.

namespace {

class ShownWindowObserver : public RunObserver
{
public:
    explicit ShownWindowObserver(qint64 intervalMs) : m_pacer(intervalMs)
    {
        auto* layout = new QVBoxLayout(&m_window);
        layout->addWidget(&m_status);
        layout->addWidget(&m_progress);
        m_window.resize(600, 120);
        m_window.show();
        QApplication::processEvents();
    }

    int eventRounds = 0;

    void statusText(const QString& text) override { m_status.setText(text); }
    void progressRange(int maximum) override { m_progress.setRange(0, maximum); }
    void progressValue(int value) override { m_progress.setValue(value); }
    void yieldPoint() override
    {
        if (!m_pacer.due())
            return;
        QApplication::processEvents();
        ++eventRounds;
        m_pacer.processed();
    }

private:
    EventPacer m_pacer;
    // Has to stay declared before the label and the bar: the layout makes them its children, and
    // as later members they are destroyed first and detach themselves, so the window does not
    // delete them.
    QWidget m_window;
    QLabel m_status;
    QProgressBar m_progress;
};

const FileEntryList& music(int count)
{
    // Keeps the last list made, so both benchmarks share one library. A call with another count
    // replaces the contents behind references returned earlier.
    static int made = 0;
    static FileEntryList entries;
    if (made != count) {
        entries = bench::musicLibrary(count);
        made = count;
    }
    return entries;
}

// range(0): names; range(1): milliseconds between event rounds (0: at every yield point).
void BM_WholeNamePassInWindow(benchmark::State& st)
{
    const FileEntryList& entries = music(static_cast<int>(st.range(0)));
    RunState state;
    state.extensionRule = ExtensionRule::Same;
    state.minNameLength = 1;
    int rounds = 0;
    for (auto _ : st) {
        // A fresh window for each iteration; building and showing it is part of the measured time.
        ShownWindowObserver observer(st.range(1));
        SimilarEntries out;
        findWholeNameGroups(entries, state, observer, out);
        rounds = observer.eventRounds;
    }
    st.counters["event_rounds"] = rounds;
}

void BM_TokenPassInWindow(benchmark::State& st)
{
    const FileEntryList& entries = music(static_cast<int>(st.range(0)));
    RunState state;
    state.minNameLength = 1;
    int rounds = 0;
    for (auto _ : st) {
        ShownWindowObserver observer(st.range(1));
        SimilarEntries out;
        findTokenGroups(NameMode::TokensWithoutAnyBrackets, entries, state, observer, out);
        rounds = observer.eventRounds;
    }
    st.counters["event_rounds"] = rounds;
}

void paced(benchmark::internal::Benchmark* b)
{
    // One pass per setting, measured by wall clock.
    b->Args({100'000, 0})->Args({100'000, 10})->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_WholeNamePassInWindow)->Apply(paced);
BENCHMARK(BM_TokenPassInWindow)->Apply(paced);

int main(int argc, char** argv)
{
    // No hook is needed, since each observer ends with its iteration.
    return runBenchmarksOffscreen(argc, argv);
}

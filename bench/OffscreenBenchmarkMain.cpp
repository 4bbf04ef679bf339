/*
 * Hosts the registered benchmarks in a QApplication that needs no display.
 */
#include "OffscreenBenchmarkMain.h"

#include <QApplication>

#include <benchmark/benchmark.h>

int runBenchmarksOffscreen(int argc, char** argv, const std::function<void()>& beforeExit)
{
    // Qt reads this while the application is constructed, so it comes first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (beforeExit)
        beforeExit();
    return 0;
}

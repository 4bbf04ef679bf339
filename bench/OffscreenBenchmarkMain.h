#pragma once

#include <functional>

// Runs the registered benchmarks inside a QApplication on the offscreen platform, for benchmarks
// that show widgets. `beforeExit` runs while the application still exists (to drop fixtures that
// hold widgets).
int runBenchmarksOffscreen(int argc, char** argv, const std::function<void()>& beforeExit = {});

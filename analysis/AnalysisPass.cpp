/*
 * Drives a pass through the entries in order, with progress and a stop check before each.
 */
#include "AnalysisPass.h"

void runPass(AnalysisPass& pass, std::size_t entryCount, const RunState& state, RunObserver& observer)
{
    const auto count = static_cast<std::int32_t>(entryCount);
    // Ten entries give a range of 11 and a last value of 10.
    observer.progressRange(count + 1);
    PassScan scan(state, observer);
    for (std::int32_t i = 0; i < count; ++i) {
        observer.progressValue(i + 1);
        if (state.stopped())
            return;
        pass.examine(i, scan);
    }
}

#pragma once

#include "base/RunObserver.h"
#include "base/RunState.h"

#include <QStringView>

#include <cstddef>
#include <cstdint>

// What a pass tells the loop that drives it, and through it the front end.
class PassScan
{
public:
    PassScan(const RunState& state, RunObserver& observer) : m_state(state), m_observer(observer) {}

    // The pass examines this name.
    void show(NameActivity activity, QStringView name) { m_observer.nameExamined(activity, name); }
    // After a group search: the front end may show what is pending, and a stop may arrive.
    void searched() { m_observer.yieldPoint(); }
    bool stopped() const { return m_state.stopped(); }

private:
    const RunState& m_state;
    RunObserver& m_observer;
};

// One analysis pass: it looks at the entries one by one, in entry order, and appends the groups
// each opens. The loop around it (runPass) is the same for every pass: the progress follows the
// entries, and the stop is read before each.
class AnalysisPass
{
public:
    virtual ~AnalysisPass() = default;
    virtual void examine(std::int32_t entry, PassScan& scan) = 0;
};

// Runs a pass over entries [0, entryCount).
void runPass(AnalysisPass& pass, std::size_t entryCount, const RunState& state, RunObserver& observer);

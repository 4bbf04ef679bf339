#pragma once

#include <QElapsedTimer>

// Lets the window process its events at a yield point only when some milliseconds have passed
// since it last did: a run has hundreds of thousands of yield points, and processing events at
// each would cost more than the work between them. Clicks and repaints still come through at
// this rate.
class EventPacer
{
public:
    explicit EventPacer(qint64 intervalMs) : m_intervalMs(intervalMs) {}

    bool due() const { return !m_lastProcessed.isValid() || m_lastProcessed.elapsed() >= m_intervalMs; }
    void processed() { m_lastProcessed.start(); }
    // The next yield processes events at once.
    void reset() { m_lastProcessed.invalidate(); }

private:
    qint64 m_intervalMs;
    QElapsedTimer m_lastProcessed;
};

#pragma once

#include "base/RunObserver.h"
#include "base/RunState.h"

#include <QStringList>

// Keeps every call of a pass in order, and can press "stop" at its Nth yield, the only moment a
// stop click can reach a running pass.
class RecordingObserver : public RunObserver
{
public:
    RecordingObserver() = default;
    RecordingObserver(RunState& state, int stopAtYield) : m_state(&state), m_stopAtYield(stopAtYield) {}

    void statusText(const QString& text) override
    {
        status = text;
        log.append(QStringLiteral("status ") + text);
    }
    void progressRange(int maximum) override
    {
        progressMaximum = maximum;
        progress = 0;
        log.append(QStringLiteral("range %1").arg(maximum));
    }
    void progressValue(int value) override
    {
        progress = value;
        log.append(QStringLiteral("value %1").arg(value));
    }
    void yieldPoint() override
    {
        ++yields;
        log.append(QStringLiteral("yield"));
        if (m_state && yields == m_stopAtYield)
            m_state->requestStop();
    }

    QStringList log;
    QString status;
    int progressMaximum = -1;
    int progress = -1;
    int yields = 0;

private:
    RunState* m_state = nullptr;
    int m_stopAtYield = 0;
};

#pragma once

#include "base/RunObserver.h"
#include "base/RunState.h"
#include "widgets/MessageBox.h"
#include "widgets/WindowTexts.h"

#include <QStringList>

#include <functional>
#include <vector>

// Records every call of a run or a pass: the status texts, progress and yields in order in `log`,
// the latest progress, the messages and their kinds. Events come as data; they are recorded as
// the window words them. It can press "stop" at its Nth yield
// (counting from 1), the only moment a stop click can reach a running pass. `Observer` is the
// interface it records for: RunObserver, or a RunHost that adds the run's questions on top (see
// RecordingRunHost).
template <typename Observer> class RecordingObserverOf : public Observer
{
public:
    RecordingObserverOf() = default;
    RecordingObserverOf(RunState& state, int stopAtYield) : stopAtYield(stopAtYield), m_state(&state) {}

    void statusText(const QString& text)
    {
        statuses.append(text);
        log.append(QStringLiteral("status ") + text);
    }
    void folderReached(WalkStatus status, const QString& folder) override
    {
        statusText(windowtexts::folderStatus(status, folder));
    }
    void nameExamined(NameActivity activity, QStringView name) override
    {
        statusText(windowtexts::nameStatusPrefix(activity) + name.toString());
    }
    void unreadable(const QString& path, int error) override
    {
        message(windowtexts::unreadable(path, error), MessageKind::Plain);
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
        if (onYield)
            onYield(yields);
        if (m_state && stopAtYield > 0 && yields == stopAtYield)
            m_state->requestStop();
    }
    void message(const QString& text, MessageKind kind)
    {
        messages.append(text);
        messageKinds.push_back(kind);
    }

    int stopAtYield = 0; // 0: never
    std::function<void(int)> onYield;

    QStringList log;
    QStringList statuses;
    int progressMaximum = -1;
    int progress = -1;
    int yields = 0;
    QStringList messages;
    std::vector<MessageKind> messageKinds;

private:
    RunState* m_state = nullptr;
};

using RecordingObserver = RecordingObserverOf<RunObserver>;

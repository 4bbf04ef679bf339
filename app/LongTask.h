#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>

class QThread;

// What long work shows while it goes: a status text and a progress bar's range and value. The work
// offers what it has at every step; only when the window asked since the last time is it copied,
// so a step costs one atomic read and the window shows the latest state at its own pace.
class TaskProgress
{
public:
    struct Snapshot
    {
        QString status;
        bool hasStatus = false;
        int maximum = -1; // -1: unchanged
        int value = -1;   // -1: unchanged
    };

    // From the work: whether the window waits for a new state.
    bool wanted() const { return m_wanted.load(std::memory_order_relaxed); }
    void publish(Snapshot snapshot);
    // From the window: the state published since the last take, if any.
    std::optional<Snapshot> take();
    // From the window: forget what was published; the next publish is wanted.
    void reset();

private:
    std::atomic<bool> m_wanted = true;
    std::mutex m_mutex;
    std::optional<Snapshot> m_published;
};

// The one way the window runs long work (a search, a bulk delete): the work runs on a thread of
// its own while the window stays responsive, its progress is shown every few milliseconds, a
// stop is a flag the work reads where it can stop, and the work reaches the window only through
// calls queued to the window's thread.
class LongTask : public QObject
{
    Q_OBJECT

public:
    explicit LongTask(QObject* parent = nullptr);
    // Stops running work and waits for it; its calls to the window meanwhile do nothing.
    ~LongTask() override;

    // How often the window shows the latest progress, in milliseconds.
    static constexpr int ShowIntervalMs = 10;

    struct Work
    {
        std::function<void()> run;      // on the worker thread
        std::function<void()> stop;     // on the window's thread: asks the work to stop soon
        std::function<void()> finished; // on the window's thread, once run returned
        // On the window's thread, each time new progress is there to show.
        std::function<void(const TaskProgress::Snapshot&)> show;
    };

    // False while other work runs.
    bool start(Work work);
    bool isRunning() const { return m_thread != nullptr; }
    void requestStop();

    TaskProgress& progress() { return m_progress; }
    // From the work: runs fn on the window's thread and waits until it returned (a question to
    // the user, a look at the window's controls). What progress is pending is shown first.
    void callOnWindow(const std::function<void()>& fn);
    // From the work: runs fn on the window's thread later, in the order posted.
    void postToWindow(std::function<void()> fn);

    // From the window's thread, as the work's end is told to the user (before its message): the
    // completion text. Any long work calls it where it ends, so the window can tell a user who
    // was elsewhere that long work ended; workCompleted carries it with the work's duration.
    void tellCompletion(const QString& text);
    // How long the running work has taken, or the last work took, in milliseconds.
    qint64 elapsedMs() const;

signals:
    void runningChanged(bool running);
    void workCompleted(qint64 elapsedMs, const QString& text);

private:
    void showPending();
    void onFinished();

    QThread* m_thread = nullptr;
    Work m_work;
    TaskProgress m_progress;
    QTimer m_showTimer;
    bool m_closing = false;
    QElapsedTimer m_clock;
    qint64 m_lastElapsedMs = 0;
};

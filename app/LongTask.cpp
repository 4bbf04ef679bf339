/*
 * Runs one piece of work at a time on its own thread and brings its progress and calls back to the
 * window's thread. The worker publishes snapshots, a timer takes the latest and shows it, and
 * onFinished() shows the last one before it calls the finished callback. Questions block the
 * worker until answered, while posted calls do not.
 */
#include "LongTask.h"

#include <QEventLoop>
#include <QThread>

void TaskProgress::publish(Snapshot snapshot)
{
    std::lock_guard lock(m_mutex);
    // Replaces a snapshot not yet taken as a whole; its fields are not merged.
    m_published = std::move(snapshot);
    m_wanted.store(false, std::memory_order_relaxed);
}

std::optional<TaskProgress::Snapshot> TaskProgress::take()
{
    std::lock_guard lock(m_mutex);
    std::optional<Snapshot> taken = std::move(m_published);
    m_published.reset();
    // Relaxed order is enough: the flag is only a hint, and the mutex guards the snapshot itself.
    m_wanted.store(true, std::memory_order_relaxed);
    return taken;
}

void TaskProgress::reset()
{
    std::lock_guard lock(m_mutex);
    m_published.reset();
    m_wanted.store(true, std::memory_order_relaxed);
}

LongTask::LongTask(QObject* parent) : QObject(parent)
{
    m_showTimer.setInterval(ShowIntervalMs);
    connect(&m_showTimer, &QTimer::timeout, this, &LongTask::showPending);
}

LongTask::~LongTask()
{
    if (!m_thread)
        return;
    // What the work still asks of the window is not done: the window is going.
    m_closing = true;
    requestStop();
    // The work may be waiting for an answer from this thread: answer while waiting for it.
    QEventLoop loop;
    connect(m_thread, &QThread::finished, &loop, &QEventLoop::quit);
    if (!m_thread->isFinished())
        loop.exec();
    m_thread->wait();
    delete m_thread;
}

bool LongTask::start(Work work)
{
    if (m_thread)
        return false;
    m_work = std::move(work);
    m_progress.reset();
    m_clock.start();
    // The thread gets its own copy of run, so clearing m_work later does not touch it.
    m_thread = QThread::create(m_work.run);
    connect(m_thread, &QThread::finished, this, &LongTask::onFinished);
    m_showTimer.start();
    m_thread->start();
    emit runningChanged(true);
    return true;
}

void LongTask::requestStop()
{
    if (m_thread && m_work.stop)
        m_work.stop();
}

void LongTask::showPending()
{
    if (std::optional<TaskProgress::Snapshot> snapshot = m_progress.take(); snapshot && m_work.show)
        m_work.show(*snapshot);
}

void LongTask::callOnWindow(const std::function<void()>& fn)
{
    // Must not be called on the window's thread, where a blocking queued call would wait for
    // itself. The caller waits, so holding fn by reference is sound.
    QMetaObject::invokeMethod(
        this,
        [this, &fn] {
            if (m_closing)
                return;
            showPending();
            fn();
        },
        Qt::BlockingQueuedConnection);
}

void LongTask::postToWindow(std::function<void()> fn)
{
    QMetaObject::invokeMethod(
        this,
        [this, fn = std::move(fn)] {
            if (!m_closing)
                fn();
        },
        Qt::QueuedConnection);
}

void LongTask::onFinished()
{
    // Everything the work posted came before this, in order.
    m_lastElapsedMs = m_clock.elapsed();
    m_showTimer.stop();
    // Shows what was published after the last tick, since the timer is now stopped.
    showPending();
    m_thread->wait();
    m_thread->deleteLater();
    m_thread = nullptr;
    // Moved out before m_work is cleared. The callback already sees isRunning() as false and
    // elapsedMs() as the kept duration.
    std::function<void()> finished = std::move(m_work.finished);
    m_work = {};
    if (finished)
        finished();
    emit runningChanged(false);
}

qint64 LongTask::elapsedMs() const
{
    return m_thread ? m_clock.elapsed() : m_lastElapsedMs;
}

void LongTask::tellCompletion(const QString& text)
{
    emit workCompleted(elapsedMs(), text);
}

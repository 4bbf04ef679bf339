#pragma once

#include <QObject>

class LongTask;
class ShellServices;

// Tells the desktop when long work (a search, a content comparison, a bulk delete) ends while
// none of the program's windows is active: a notice titled with the program's name, its text the
// completion text. Short work ends under the user's eyes and is not told.
class CompletionNotice : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 DefaultMinimumMs = 10000;

    CompletionNotice(LongTask& task, ShellServices& shell, QObject* parent = nullptr);

    // Work that took at least this long is told.
    void setMinimumDuration(qint64 milliseconds) { m_minimumMs = milliseconds; }
    qint64 minimumDuration() const { return m_minimumMs; }

private:
    void workCompleted(qint64 elapsedMs, const QString& text);

    ShellServices& m_shell;
    qint64 m_minimumMs = DefaultMinimumMs;
};

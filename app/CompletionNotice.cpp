#include "CompletionNotice.h"

#include "LongTask.h"
#include "actions/ShellServices.h"
#include "base/ApplicationTitle.h"

#include <QApplication>

CompletionNotice::CompletionNotice(LongTask& task, ShellServices& shell, QObject* parent)
    : QObject(parent), m_shell(shell)
{
    connect(&task, &LongTask::workCompleted, this, &CompletionNotice::workCompleted);
}

void CompletionNotice::workCompleted(qint64 elapsedMs, const QString& text)
{
    // A modal window of the program (the results of a keyword search) counts as the program in view.
    if (elapsedMs < m_minimumMs || QApplication::activeWindow())
        return;
    m_shell.showNotification(applicationTitle(), text);
}

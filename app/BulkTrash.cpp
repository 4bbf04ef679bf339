/*
 * Runs a batch of trash moves as one long task and restores the window afterwards. start() locks
 * the widgets and hands the task its callbacks: run fills a shared result file by file and
 * publishes progress, show carries that progress to the widgets, and finished undoes the lock
 * before passing the result on. A stop request only sets a flag, which run reads between files.
 */
#include "BulkTrash.h"

#include "LongTask.h"
#include "base/FileChecks.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <cerrno>
#include <cstring>
#include <memory>

BulkTrash::BulkTrash(LongTask& task, ShellServices& shell, FileSystem& fileSystem, Window window,
                     QObject* parent)
    : QObject(parent), m_task(task), m_shell(shell), m_fileSystem(fileSystem), m_window(std::move(window))
{}

void BulkTrash::lock(QWidget* locked)
{
    // Disabled widgets give the focus away; it comes back where it was.
    m_focused = QApplication::focusWidget();
    m_buttonText = m_window.stopButton->text();
    m_window.stopButton->setText(QCoreApplication::translate("BulkTrash", "停止删除"));
    std::vector<QWidget*> widgets = m_window.lockedWidgets();
    if (locked)
        widgets.push_back(locked);
    // Both lists grow in step, so unlock() can pair a widget with its former state by index. One
    // that was disabled before the batch stays disabled after it.
    for (QWidget* widget : widgets) {
        m_lockedWidgets.emplace_back(widget);
        m_wasEnabled.push_back(widget->isEnabled());
        widget->setEnabled(false);
    }
}

void BulkTrash::unlock()
{
    m_window.stopButton->setText(m_buttonText);
    for (std::size_t i = 0; i < m_lockedWidgets.size(); ++i) {
        // The pointer is null when the widget was destroyed during the batch.
        if (m_lockedWidgets[i])
            m_lockedWidgets[i]->setEnabled(m_wasEnabled[i]);
    }
    m_lockedWidgets.clear();
    m_wasEnabled.clear();
    // Comes after the widgets are enabled again, because a disabled widget cannot take the focus.
    if (m_focused)
        m_focused->setFocus();
    m_focused = nullptr;
}

bool BulkTrash::start(std::vector<File> files, QWidget* locked, std::function<void(Result)> done)
{
    // Refused before anything changes: on false the window stays unlocked and done is not called.
    if (m_active || m_task.isRunning())
        return false;
    m_active = true;
    m_stopRequested = false;
    const int total = static_cast<int>(files.size());
    // An empty batch gets a maximum of 1, since Qt shows the range 0 to 0 as a busy indicator.
    m_window.progressBar->setRange(0, std::max(1, total));
    lock(locked);
    qApp->installEventFilter(this);

    auto result = std::make_shared<Result>();
    auto batch = std::make_shared<std::vector<File>>(std::move(files));
    const auto countText = [total](int done) {
        return QCoreApplication::translate("BulkTrash", "正在删除到回收站：%1/%2").arg(done).arg(total);
    };
    m_task.start({
        .run =
            [this, result, batch, total, countText] {
                for (int done = 0; done < total; ++done) {
                    if (m_task.progress().wanted())
                        m_task.progress().publish({countText(done), true, -1, done});
                    // Tested before each move, so none is cut short. With 5 files and a stop seen
                    // at done = 2, notReached becomes 3 and the closing count reads 2/5.
                    if (m_stopRequested) {
                        result->notReached = total - done;
                        break;
                    }
                    const File& file = (*batch)[static_cast<std::size_t>(done)];
                    if (!fileExists(m_fileSystem, file.nativePath)) {
                        result->failures.push_back(
                            {file.shownPath, QString::fromLocal8Bit(std::strerror(ENOENT))});
                        continue;
                    }
                    const ShellServices::TrashOutcome outcome = m_shell.moveToTrash(file.nativePath);
                    if (outcome.ok) {
                        // Filled together with items, so one index names a file and its trash
                        // item.
                        result->trashed.push_back(file);
                        result->items.push_back(outcome.item);
                    } else {
                        result->failures.push_back({file.shownPath, outcome.error});
                    }
                }
                const int reached = total - result->notReached;
                m_task.progress().publish({countText(reached), true, -1, reached});
            },
        .stop = [this] { requestStop(); },
        .finished =
            [this, result, done = std::move(done)] {
                qApp->removeEventFilter(this);
                unlock();
                m_window.progressBar->setValue(0);
                // Cleared before done runs, so the receiver already finds isActive() false.
                m_active = false;
                done(std::move(*result));
            },
        .show =
            [this](const TaskProgress::Snapshot& shown) {
                if (shown.hasStatus)
                    m_window.statusPanel->setText(shown.status);
                if (shown.value >= 0)
                    m_window.progressBar->setValue(shown.value);
            },
    });
    return true;
}

bool BulkTrash::eventFilter(QObject* watched, QEvent* event)
{
    // Esc stops the batch wherever the focus is; it does not reach the windows meanwhile.
    if (m_active && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        requestStop();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

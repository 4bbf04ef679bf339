#include "BulkTrash.h"

#include "EventPacer.h"
#include "MainWindow.h"
#include "OptionFrame.h"
#include "base/FileChecks.h"
#include "lists/ResultTabs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

#include <cerrno>
#include <cstring>

namespace {

constexpr qint64 EventIntervalMs = 50;

// Locks the window for the batch, all but the start/stop button, which stops it; everything
// comes back as it was, whatever way the batch ends.
class WindowLock
{
public:
    WindowLock(MainWindow& window, QWidget* locked) : m_window(window), m_locked(locked)
    {
        QPushButton* button = window.options()->startStopButton();
        m_buttonText = button->text();
        button->setText(QStringLiteral("停止删除"));
        for (QWidget* widget : widgets()) {
            m_wasEnabled.push_back(widget->isEnabled());
            widget->setEnabled(false);
        }
    }
    ~WindowLock()
    {
        m_window.options()->startStopButton()->setText(m_buttonText);
        std::size_t i = 0;
        for (QWidget* widget : widgets())
            widget->setEnabled(m_wasEnabled[i++]);
    }
    WindowLock(const WindowLock&) = delete;
    WindowLock& operator=(const WindowLock&) = delete;

private:
    std::vector<QWidget*> widgets() const
    {
        std::vector<QWidget*> result{m_window.tabs(), m_window.menuBar()};
        for (QWidget* child : m_window.options()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child != m_window.options()->startStopButton() && child != m_window.options()->progressBar())
                result.push_back(child);
        }
        if (m_locked)
            result.push_back(m_locked.data());
        return result;
    }

    MainWindow& m_window;
    QPointer<QWidget> m_locked;
    QString m_buttonText;
    std::vector<bool> m_wasEnabled;
};

} // namespace

BulkTrash::BulkTrash(MainWindow& window, FileSystem& fileSystem)
    : QObject(&window), m_window(window), m_fileSystem(fileSystem)
{}

void BulkTrash::showProgress(int done, int total)
{
    m_window.setStatusText(QStringLiteral("正在删除到回收站：%1/%2").arg(done).arg(total));
    m_window.options()->progressBar()->setValue(done);
}

BulkTrash::Result BulkTrash::run(const std::vector<File>& files, QWidget* locked)
{
    Result result;
    if (m_active)
        return result;
    m_active = true;
    m_stopRequested = false;
    const int total = static_cast<int>(files.size());
    QProgressBar* bar = m_window.options()->progressBar();
    bar->setRange(0, std::max(1, total));
    {
        WindowLock lock(m_window, locked);
        qApp->installEventFilter(this);
        EventPacer pacer(EventIntervalMs);
        for (int done = 0; done < total; ++done) {
            if (pacer.due()) {
                showProgress(done, total);
                QCoreApplication::processEvents();
                pacer.processed();
            }
            if (m_stopRequested) {
                result.notReached = total - done;
                break;
            }
            const File& file = files[static_cast<std::size_t>(done)];
            if (!fileExists(m_fileSystem, file.nativePath)) {
                result.failures.push_back({file.shownPath, QString::fromLocal8Bit(std::strerror(ENOENT))});
                continue;
            }
            const ShellServices::TrashOutcome outcome = m_window.shell().moveToTrash(file.nativePath);
            if (outcome.ok) {
                result.trashed.push_back(file);
                result.items.push_back(outcome.item);
            } else {
                result.failures.push_back({file.shownPath, outcome.error});
            }
        }
        showProgress(total - result.notReached, total);
        qApp->removeEventFilter(this);
    }
    bar->setValue(0);
    m_active = false;
    return result;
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

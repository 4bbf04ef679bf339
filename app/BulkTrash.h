#pragma once

#include "actions/ShellServices.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>
#include <vector>

class FileSystem;
class LongTask;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

// Moves many files to the trash one after the other, on the long-task thread. The window shows the
// count in its status panel and progress bar while the rest of it is locked; the start/stop button
// and Esc stop the batch after the file in hand, so what left the disk is always known exactly.
class BulkTrash : public QObject
{
    Q_OBJECT

public:
    struct File
    {
        QByteArray nativePath;
        QString shownPath;
        int entry = -1; // the run entry the file's rows show
        int file = -1;  // names of one file (a link and its target, hard links) share it
    };
    struct Failure
    {
        QString shownPath;
        QString reason;
    };
    struct Result
    {
        // The files that went to the trash, in batch order, and the trash items they became.
        std::vector<File> trashed;
        std::vector<ShellServices::TrashedItem> items;
        std::vector<Failure> failures;
        // Files the batch never came to because it was stopped.
        int notReached = 0;
    };

    // What of the window the batch uses: where it shows its progress, the button that stops it,
    // and the widgets it locks meanwhile (asked when the batch starts).
    struct Window
    {
        QLabel* statusPanel = nullptr;
        QProgressBar* progressBar = nullptr;
        QPushButton* stopButton = nullptr;
        std::function<std::vector<QWidget*>()> lockedWidgets;
    };

    BulkTrash(LongTask& task, ShellServices& shell, FileSystem& fileSystem, Window window,
              QObject* parent = nullptr);

    // Starts the batch and returns; `done` gets the result on the window's thread when it ends.
    // `locked` (the results window, when the batch comes from there) is disabled with the main
    // window's controls until then. False when other long work runs.
    bool start(std::vector<File> files, QWidget* locked, std::function<void(Result)> done);

    bool isActive() const { return m_active; }
    // Stops after the file in hand.
    void requestStop() { m_stopRequested = true; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void lock(QWidget* locked);
    void unlock();

    LongTask& m_task;
    ShellServices& m_shell;
    FileSystem& m_fileSystem;
    Window m_window;
    bool m_active = false;
    std::atomic<bool> m_stopRequested = false;
    // What the lock changed, to give back as it was.
    QString m_buttonText;
    std::vector<QPointer<QWidget>> m_lockedWidgets;
    std::vector<bool> m_wasEnabled;
    QPointer<QWidget> m_focused;
};

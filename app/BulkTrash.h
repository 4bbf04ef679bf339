#pragma once

#include "actions/ShellServices.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <vector>

class FileSystem;
class MainWindow;
class QWidget;

// Moves many files to the trash one after the other. The window shows the count in its status
// panel and progress bar while the rest of it is locked; the start/stop button and Esc stop the
// batch after the file in hand, so what left the disk is always known exactly.
class BulkTrash : public QObject
{
    Q_OBJECT

public:
    struct File
    {
        QByteArray nativePath;
        QString shownPath;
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

    BulkTrash(MainWindow& window, FileSystem& fileSystem);

    // Runs the batch; `locked` (the results window, when the batch comes from there) is disabled
    // with the main window's controls until the batch ends.
    Result run(const std::vector<File>& files, QWidget* locked);

    bool isActive() const { return m_active; }
    // Stops after the file in hand.
    void requestStop() { m_stopRequested = true; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showProgress(int done, int total);

    MainWindow& m_window;
    FileSystem& m_fileSystem;
    bool m_active = false;
    bool m_stopRequested = false;
};

#pragma once

#include "app/MainWindow.h"
#include "app/OptionFrame.h"
#include "app/SettingsStore.h"
#include "lists/AllFilesModel.h"
#include "lists/ResultListModel.h"
#include "lists/ResultListView.h"
#include "lists/ResultTabs.h"
#include "support/FaultyFileSystem.h"
#include "support/RecordedMessages.h"
#include "support/RecordingShellServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <functional>
#include <memory>
#include <optional>

// The first-column texts of a list, top to bottom.
inline QStringList names(const ResultListModel& model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.text(row, ResultListModel::NameColumn));
    return texts;
}

// Every cell of every row, and the bytes of the path of each file row, to compare a list before
// and after an action.
inline QStringList snapshot(const ResultListModel& model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells.append(model.text(row, column));
        if (model.entryIndex(row) >= 0)
            cells.append(QString::fromLatin1(model.rowNativePath(row).toHex()));
        rows.append(cells.join(u'|'));
    }
    return rows;
}

// Fills the root and pattern boxes, and the equal-size check when given, starts a search and
// waits until the run is over; the other options stay as they are. The click may return before
// the run ends, so the run's end is waited for, not assumed.
inline void runSearch(MainWindow& window, const QString& root, const QString& patterns,
                      std::optional<bool> sameSize = std::nullopt)
{
    OptionFrame* options = window.options();
    options->rootEdit()->setText(root);
    options->patternBox()->setEditText(patterns);
    if (sameSize)
        options->sameSizeCheck()->setChecked(*sameSize);
    options->startStopButton()->click();
    QVERIFY2(QTest::qWaitFor([&window] { return !window.isRunActive(); }, 30000), "the search did not end");
}

// Runs fn on the window's thread and waits for it. A search walks on threads of its own, so what a
// test does to the window from a hook of the file system goes through here, while the walk waits.
inline void onWindowThread(QObject* window, const std::function<void()>& fn)
{
    if (QThread::currentThread() == window->thread())
        fn();
    else
        QMetaObject::invokeMethod(window, fn, Qt::BlockingQueuedConnection);
}

// Waits until the window's long work (a search, a bulk delete) has ended and told its end.
inline bool waitUntilIdle(const MainWindow& window)
{
    return QTest::qWaitFor([&window] { return !window.isBusy(); }, 60000);
}

// A main window on the real file system, with failures and events injectable at each folder
// listing, a recording shell and its own settings file.
class WindowFixture
{
public:
    WindowFixture() : m_settingsFile(m_config.path() + QStringLiteral("/棠岚名镜/棠岚名镜.ini")) {}

    MainWindow& open()
    {
        m_window = std::make_unique<MainWindow>(shell, fileSystem, SettingsStore(m_settingsFile));
        return *m_window;
    }
    void close() { m_window.reset(); }

    MainWindow& window() { return *m_window; }
    SettingsStore settings() const { return SettingsStore(m_settingsFile); }

    template <typename T> T* find(const QString& name) { return m_window->findChild<T*>(name); }

    // A search (see runSearch); its messages go where the test's own RecordedMessages sends them.
    void search(const QString& root, const QString& patterns, std::optional<bool> sameSize = std::nullopt)
    {
        runSearch(*m_window, root, patterns, sameSize);
    }
    // A search that sets the stage for a test: its messages are dropped and the shell's record
    // starts empty after it.
    void searchQuietly(const QString& root, const QString& patterns,
                       std::optional<bool> sameSize = std::nullopt)
    {
        RecordedMessages quiet;
        search(root, patterns, sameSize);
        shell.clearCalls();
    }

    // Shows the list's tab and selects one row of it (none for -1).
    void selectRow(const ResultListModel& model, int row)
    {
        const bool allFiles = &model == m_window->allFilesModel();
        m_window->tabs()->setCurrentIndex(allFiles ? ResultTabs::AllFilesTab : ResultTabs::SimilarFilesTab);
        ResultListView* view =
            allFiles ? m_window->tabs()->allFilesView() : m_window->tabs()->similarFilesView();
        view->selectionModel()->clearSelection();
        if (row >= 0)
            view->selectionModel()->select(model.index(row, 0),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    // The rows of a list whose file is the given path.
    static QList<int> rowsOfFile(const ResultListModel& model, const QByteArray& native)
    {
        QList<int> rows;
        for (int row = 0; row < model.rowCount(); ++row) {
            if (model.entryIndex(row) >= 0 && model.rowNativePath(row) == native)
                rows.append(row);
        }
        return rows;
    }

    RecordingShellServices shell;
    FaultyFileSystem fileSystem;

private:
    QTemporaryDir m_config;
    QString m_settingsFile;
    std::unique_ptr<MainWindow> m_window;
};

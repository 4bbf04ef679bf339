/*
 * Searches the all-files list for a keyword, either stepping from match to match in the list or
 * gathering the matching rows in a separate results window. Each search reads the edit box when it
 * is triggered, so a changed keyword counts at once. The results window is filled and its menu
 * connected before it is shown, and its actions then work on the rows of that window. Deleting and
 * undoing go through FileActions, which holds one undo record, so a delete made elsewhere through
 * it can be undone from here too.
 */
#include "KeywordSearchController.h"

#include "FileActions.h"
#include "ListExportCommand.h"
#include "actions/ShellServices.h"
#include "base/FileChecks.h"
#include "lists/AllFilesModel.h"
#include "lists/FindFileWindow.h"
#include "lists/KeywordSearch.h"
#include "lists/ResultListView.h"
#include "lists/ResultTabs.h"
#include "lists/SimilarFilesModel.h"
#include "widgets/MessageBox.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

// The search is built on the list view of the tabs, so window.tabs and that view must exist before
// this constructor runs.
KeywordSearchController::KeywordSearchController(const Window& window, FileSystem& fileSystem,
                                                 QObject* parent)
    : QObject(parent), m_ui(window), m_fileSystem(fileSystem),
      m_search(std::make_unique<KeywordSearch>(*window.tabs->allFilesView()))
{
    ResultTabs* tabs = window.tabs;
    connect(tabs->findFirstButton(), &QPushButton::clicked, this, &KeywordSearchController::findFirst);
    connect(tabs->keywordEdit(), &QLineEdit::returnPressed, this, &KeywordSearchController::findFirst);
    connect(tabs->findNextButton(), &QPushButton::clicked, this, &KeywordSearchController::findNext);
    connect(tabs->findToListButton(), &QPushButton::clicked, this, &KeywordSearchController::findToList);
}

KeywordSearchController::~KeywordSearchController() = default;

QString KeywordSearchController::keyword() const
{
    return m_ui.tabs->keywordEdit()->text();
}

void KeywordSearchController::tellNotFound()
{
    MessageBox::show(m_ui.window, QCoreApplication::translate("KeywordSearchController", "没有找到。"),
                     MessageKind::Information);
}

void KeywordSearchController::findFirst()
{
    if (m_search->findFirst(keyword()) == KeywordSearch::Outcome::NotFound) {
        // The message comes first and the focus moves to the list afterwards; when a match is
        // found, the focus is not touched here.
        tellNotFound();
        m_ui.tabs->allFilesView()->setFocus(Qt::OtherFocusReason);
    }
}

void KeywordSearchController::findNext()
{
    if (m_search->findNext(keyword()) == KeywordSearch::Outcome::NotFound) {
        tellNotFound();
        m_ui.tabs->allFilesView()->setFocus(Qt::OtherFocusReason);
    }
}

void KeywordSearchController::findToList()
{
    const QString typed = keyword();
    // An empty keyword or an empty list ends quietly, without the message that nothing was found.
    if (typed.isEmpty() || m_ui.allFiles->rowCount() == 0)
        return;
    // These are row numbers of the all-files model, so they must be used with that same model and
    // before its rows change.
    const std::vector<int> rows = m_search->matchingRows(typed);
    if (rows.empty()) {
        tellNotFound();
        return;
    }
    auto results = std::make_unique<FindFileWindow>(*m_ui.icons, m_ui.window);
    results->fill(*m_ui.allFiles, rows, typed);
    connectResultsMenu(*results);
    // Ownership moves into the call and results is null afterwards, which is why the menu is
    // connected first.
    FindFileWindow::showModal(std::move(results));
}

void KeywordSearchController::connectResultsMenu(FindFileWindow& results)
{
    // The lambdas below copy this pointer. Those connected with the window as context are
    // disconnected when it is destroyed, so they can't run on a dead window.
    FindFileWindow* window = &results;
    FileActions* actions = m_ui.fileActions;
    connect(results.menuAction(FindFileWindow::OpenFile), &QAction::triggered, window,
            [this, window] { openFileOfResults(*window); });
    connect(results.menuAction(FindFileWindow::DeleteFile), &QAction::triggered, window,
            [this, window] { deleteFileOfResults(*window); });
    // The other actions work as in the main lists, on the current row of this window.
    const std::pair<FindFileWindow::MenuItem, void (FileActions::*)(QWidget*, const QByteArray&)>
        sameAsMain[] = {
            {FindFileWindow::OpenInTextEditor, &FileActions::openPathInTextEditor},
            {FindFileWindow::OpenFolder, &FileActions::openFolderOfPath},
        };
    for (const auto& [item, action] : sameAsMain) {
        QAction* menuAction = results.menuAction(item);
        menuAction->setEnabled(true);
        // The member pointer is copied into the lambda because action refers to an element of a
        // local array, which is gone when the menu is used.
        connect(menuAction, &QAction::triggered, window, [actions, window, action = action] {
            const int row = window->selectedRow();
            if (row >= 0)
                (actions->*action)(window, window->model().rowNativePath(row));
        });
    }
    // Showing in the folder takes every selected file.
    connect(results.menuAction(FindFileWindow::OpenFolderAndSelect), &QAction::triggered, window,
            [actions, window] {
                QByteArrayList paths;
                // Several rows can show one file. Rows with the paths a, b, a give a, b: each path
                // once, in the order of its first row.
                QSet<QByteArray> seen;
                for (const int row : window->list()->selectedRows()) {
                    const QByteArray path = window->model().rowNativePath(row);
                    if (!seen.contains(path)) {
                        seen.insert(path);
                        paths.append(path);
                    }
                }
                if (!paths.isEmpty())
                    actions->showPathsInFolder(window, paths);
            });
    QAction* exportList = results.menuAction(FindFileWindow::ExportList);
    connect(exportList, &QAction::triggered, window, [window] {
        ListExportCommand::exportList(window, window->model(),
                                      QCoreApplication::translate("KeywordSearchController", "查找结果.csv"));
    });
    QAction* undo = results.menuAction(FindFileWindow::UndoDelete);
    // The signal reports only later changes, so the state at opening has to be set by hand.
    undo->setEnabled(actions->canUndoDelete());
    connect(actions, &FileActions::undoAvailabilityChanged, undo, &QAction::setEnabled);
    connect(undo, &QAction::triggered, window, [actions, window] {
        actions->undoLastDelete(window);
        window->list()->setFocus(Qt::OtherFocusReason);
    });
}

void KeywordSearchController::openFileOfResults(FindFileWindow& results)
{
    // The focus stays where it is in this window.
    const int row = results.selectedRow();
    if (row < 0)
        return;
    const QByteArray path = results.model().rowNativePath(row);
    // The check uses the path's bytes and runs at the click, since the file may have vanished
    // after the window was filled.
    if (!fileExists(m_fileSystem, path)) {
        MessageBox::show(&results, QCoreApplication::translate("KeywordSearchController", "此文件不存在！"),
                         MessageKind::Error);
        return;
    }
    m_ui.shell->openWithDefaultApplication(path);
}

void KeywordSearchController::deleteFileOfResults(FindFileWindow& results)
{
    // The rows leave this window's list first, then the main window's lists.
    m_ui.fileActions->deleteFilesOfRows(&results, results.model(), results.list()->selectedRows(), &results);
    // A delete of several files may still be running here, because that call returns once the work
    // has started.
    results.list()->setFocus(Qt::OtherFocusReason);
}

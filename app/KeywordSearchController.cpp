#include "KeywordSearchController.h"

#include "FileActions.h"
#include "MainWindow.h"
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
#include <QLineEdit>
#include <QPushButton>

KeywordSearchController::KeywordSearchController(MainWindow& window, FileSystem& fileSystem)
    : QObject(&window), m_window(window), m_fileSystem(fileSystem),
      m_search(std::make_unique<KeywordSearch>(*window.tabs()->allFilesView()))
{
    ResultTabs* tabs = window.tabs();
    connect(tabs->findFirstButton(), &QPushButton::clicked, this, &KeywordSearchController::findFirst);
    connect(tabs->keywordEdit(), &QLineEdit::returnPressed, this, &KeywordSearchController::findFirst);
    connect(tabs->findNextButton(), &QPushButton::clicked, this, &KeywordSearchController::findNext);
    connect(tabs->findToListButton(), &QPushButton::clicked, this, &KeywordSearchController::findToList);
}

KeywordSearchController::~KeywordSearchController() = default;

QString KeywordSearchController::keyword() const
{
    return m_window.tabs()->keywordEdit()->text();
}

void KeywordSearchController::tellNotFound()
{
    MessageBox::show(&m_window, QStringLiteral("没有找到。"), MessageKind::Information);
}

void KeywordSearchController::findFirst()
{
    if (m_search->findFirst(keyword()) == KeywordSearch::Outcome::NotFound) {
        tellNotFound();
        m_window.tabs()->allFilesView()->setFocus(Qt::OtherFocusReason);
    }
}

void KeywordSearchController::findNext()
{
    if (m_search->findNext(keyword()) == KeywordSearch::Outcome::NotFound) {
        tellNotFound();
        m_window.tabs()->allFilesView()->setFocus(Qt::OtherFocusReason);
    }
}

void KeywordSearchController::findToList()
{
    const QString typed = keyword();
    if (typed.isEmpty() || m_window.allFilesModel()->rowCount() == 0)
        return;
    const std::vector<int> rows = m_search->matchingRows(typed);
    if (rows.empty()) {
        tellNotFound();
        return;
    }
    auto results = std::make_unique<FindFileWindow>(m_window.icons(), &m_window);
    results->fill(*m_window.allFilesModel(), rows, typed);
    connectResultsMenu(*results);
    FindFileWindow::showModal(std::move(results));
}

void KeywordSearchController::connectResultsMenu(FindFileWindow& results)
{
    FindFileWindow* window = &results;
    connect(results.menuAction(FindFileWindow::OpenFile), &QAction::triggered, window,
            [this, window] { openFileOfResults(*window); });
    connect(results.menuAction(FindFileWindow::DeleteFile), &QAction::triggered, window,
            [this, window] { deleteFileOfResults(*window); });
    // The other actions work as in the main lists, on the selected row of this window.
    const std::pair<FindFileWindow::MenuItem, void (FileActions::*)(QWidget*, const QByteArray&)>
        sameAsMain[] = {
            {FindFileWindow::OpenInTextEditor, &FileActions::openPathInTextEditor},
            {FindFileWindow::OpenFolder, &FileActions::openFolderOfPath},
            {FindFileWindow::OpenFolderAndSelect, &FileActions::showPathInFolder},
        };
    for (const auto& [item, action] : sameAsMain) {
        QAction* menuAction = results.menuAction(item);
        menuAction->setEnabled(true);
        connect(menuAction, &QAction::triggered, window, [this, window, action = action] {
            FileActions* actions = m_window.findChild<FileActions*>(QStringLiteral("FileActions"));
            const int row = window->selectedRow();
            if (actions && row >= 0)
                (actions->*action)(window, window->model().rowNativePath(row));
        });
    }
}

void KeywordSearchController::openFileOfResults(FindFileWindow& results)
{
    // The focus stays where it is in this window.
    const int row = results.selectedRow();
    if (row < 0)
        return;
    const QByteArray path = results.model().rowNativePath(row);
    if (!fileExists(m_fileSystem, path)) {
        MessageBox::show(&results, QStringLiteral("此文件不存在！"), MessageKind::Error);
        return;
    }
    m_window.shell().openWithDefaultApplication(path);
}

void KeywordSearchController::deleteFileOfResults(FindFileWindow& results)
{
    const int row = results.selectedRow();
    if (row >= 0) {
        const QString path = results.model().rowFilePath(row);
        const QByteArray nativePath = results.model().rowNativePath(row);
        auto* actions = m_window.findChild<FileActions*>();
        if (!fileExists(m_fileSystem, nativePath)) {
            MessageBox::show(&results, QStringLiteral("此文件不存在！"), MessageKind::Error);
        } else if (actions && actions->deleteToTrash(&results, nativePath, path)) {
            results.removeFileRow(nativePath,
                                  [this](const QByteArray& file) { return fileExists(m_fileSystem, file); });
            results.showCount();
            // The main window's lists lose the file's rows the way its own delete takes them.
            actions->removeSimilarFilesRowsOf(nativePath);
            actions->removeAllFilesRowOf(nativePath);
            m_window.tabs()->showAllFilesCount(m_window.allFilesModel()->rowCount());
            m_window.tabs()->showSimilarFilesCount(m_window.similarFilesModel()->rowCount());
            MessageBox::show(&results,
                             QStringLiteral("文件:") + path + QStringLiteral("\r\n已经删除到回收站！"),
                             MessageKind::Information);
        }
    }
    results.list()->setFocus(Qt::OtherFocusReason);
}

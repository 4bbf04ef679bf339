/*
 * Shows the files a search found in a modal window with a count line, a result list and a context
 * menu. fill() copies the chosen rows from an all-files model, then fits the columns and updates
 * title and count. Keys and double clicks on the list trigger the menu's actions, so each command
 * has one route whichever way it is started. The window connects none of those actions to any work
 * itself; it gives them out through menuAction(), while showModal() takes over ownership of the
 * window and runs it.
 */
#include "FindFileWindow.h"

#include "AllFilesModel.h"
#include "ResultListView.h"
#include "ResultTabs.h"
#include "widgets/WindowTexts.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

FindFileWindow::FindFileWindow(FileIconCache& icons, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("findResultsWindow"));
    setWindowTitle(QCoreApplication::translate("FindFileWindow", "文件查找结果"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    if (parent)
        setWindowIcon(parent->windowIcon());
    // Its size before it is maximised.
    resize(545, 428);

    m_count = new QLabel(ResultTabs::countText(0), this);
    m_count->setObjectName(QStringLiteral("countLabel"));

    m_model = new AllFilesModel(icons, this);
    m_list = new ResultListView(this);
    m_list->setObjectName(QStringLiteral("foundFilesList"));
    // The accessible name is looked up by object name, so that has to be set first.
    m_list->setAccessibleName(windowtexts::accessibleName(m_list->objectName()));
    m_list->setResultModel(m_model);
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_count);
    column->addWidget(m_list, 1);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("contextMenu"));
    // Actions are stored in the order they are added, and menuAction() uses the MenuItem value as
    // the position. A new entry therefore needs the same place in both; separators are not stored
    // and do not count.
    const auto addItem = [this](const char* name, const QString& text) {
        QAction* action = m_menu->addAction(text);
        action->setObjectName(QString::fromUtf8(name));
        m_actions.push_back(action);
    };
    addItem("openFileAction", QCoreApplication::translate("FindFileWindow", "打开文件(&O)"));
    addItem("openInTextEditorAction", QCoreApplication::translate("FindFileWindow", "用记事本打开文件(&N)"));
    m_menu->addSeparator();
    addItem("openFolderAction", QCoreApplication::translate("FindFileWindow", "打开所在目录(&F)"));
    addItem("openFolderAndSelectAction",
            QCoreApplication::translate("FindFileWindow", "打开目录定位到文件(&L)"));
    m_menu->addSeparator();
    addItem("deleteFileAction", QCoreApplication::translate("FindFileWindow", "删除选中文件(&D)"));
    addItem("undoDeleteAction", QCoreApplication::translate("FindFileWindow", "撤销删除(&U)"));
    m_menu->addSeparator();
    addItem("exportListAction", QCoreApplication::translate("FindFileWindow", "导出列表(&E)…"));
    // The keys of the main lists work here too; Ctrl+Z shows beside its entry.
    menuAction(UndoDelete)->setShortcut(QKeySequence::Undo);
    menuAction(UndoDelete)->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // A shortcut works only through widgets that hold its action, and the menu is usually hidden.
    // Adding the action to the list makes the key work while the list or a child of it has the
    // focus.
    m_list->addAction(menuAction(UndoDelete));
    connect(m_list, &ResultListView::deleteKeyPressed, this, [this] { menuAction(DeleteFile)->trigger(); });
    connect(m_list, &ResultListView::openKeyPressed, this, [this] { menuAction(OpenFile)->trigger(); });

    connect(m_list, &ResultListView::contextMenuWanted, this,
            [this](const QPoint& position) { m_menu->popup(position); });
    connect(m_list, &ResultListView::listDoubleClicked, this, [this] { menuAction(OpenFile)->trigger(); });
}

FindFileWindow::~FindFileWindow() = default;

QAction* FindFileWindow::menuAction(MenuItem item) const
{
    // at() throws for a value that has no stored action.
    return m_actions.at(static_cast<std::size_t>(item));
}

int FindFileWindow::selectedRow() const
{
    return m_list->selectedRow();
}

QString FindFileWindow::captionFor(const QString& keyword)
{
    return QCoreApplication::translate("FindFileWindow", "查找：") + keyword +
           QCoreApplication::translate("FindFileWindow", " 结果");
}

void FindFileWindow::fill(const AllFilesModel& source, const std::vector<int>& sourceRows,
                          const QString& keyword)
{
    m_model->fillFromRows(source, sourceRows);
    // Column widths are fitted after the new rows are in.
    m_list->fitColumns();
    setWindowTitle(captionFor(keyword));
    showCount();
}

void FindFileWindow::showCount()
{
    // The count comes from the model, so source rows that were skipped as out of range are not
    // included.
    m_count->setText(ResultTabs::countText(m_model->rowCount()));
}

void FindFileWindow::showModal(std::unique_ptr<FindFileWindow> window)
{
    // With an Answer set, the window is handed over unshown and no modal loop starts.
    if (Answer::isSet()) {
        Answer::answer(std::move(window));
        return;
    }
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
    // exec() returns when the window is closed, and the window is destroyed right after.
    window->exec();
}

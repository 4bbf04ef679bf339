#include "FileActions.h"

#include "MainMenu.h"
#include "MainWindow.h"
#include "actions/ShellServices.h"
#include "actions/TextEditorLimit.h"
#include "app/RenameDialog.h"
#include "base/FileChecks.h"
#include "base/TextUtil.h"
#include "lists/AllFilesModel.h"
#include "lists/ResultListView.h"
#include "lists/ResultTabs.h"
#include "lists/SimilarFilesModel.h"
#include "widgets/MessageBox.h"

#include <QAction>
#include <QPointer>

#include <functional>
#include <utility>

#include <sys/stat.h>

namespace {

// The size of the file in bytes, or -1 when it cannot be read.
qint64 fileSize(const QByteArray& path)
{
    struct stat status
    {
    };
    if (::stat(path.constData(), &status) != 0)
        return -1;
    return static_cast<qint64>(status.st_size);
}

// Hides a list from the screen while its rows are scanned, so it repaints once afterwards.
class ScanWithoutRepaint
{
public:
    explicit ScanWithoutRepaint(QWidget* view) : m_view(view) { m_view->setUpdatesEnabled(false); }
    ~ScanWithoutRepaint() { m_view->setUpdatesEnabled(true); }
    ScanWithoutRepaint(const ScanWithoutRepaint&) = delete;
    ScanWithoutRepaint& operator=(const ScanWithoutRepaint&) = delete;

private:
    QWidget* m_view;
};

} // namespace

FileActions::FileActions(MainWindow& window, FileSystem& fileSystem)
    : QObject(&window), m_window(window), m_fileSystem(fileSystem)
{
    setObjectName(QStringLiteral("FileActions"));
    connectMenus();
}

void FileActions::connectMenus()
{
    const std::pair<MainMenu::Item, std::function<void()>> items[] = {
        {MainMenu::AllFilesOpenFile,
         [this] {
             openFile(List::AllFiles);
         }},
        {MainMenu::AllFilesOpenInTextEditor,
         [this] {
             openInTextEditor(List::AllFiles);
         }},
        {MainMenu::AllFilesOpenFolder,
         [this] {
             openFolder(List::AllFiles);
         }},
        {MainMenu::AllFilesShowInFolder,
         [this] {
             showInFolder(List::AllFiles);
         }},
        {MainMenu::AllFilesDeleteFile,
         [this] {
             deleteSelectedFile(List::AllFiles);
         }},
        {MainMenu::AllFilesRemoveVanishedRows,
         [this] {
             removeVanishedFiles(List::AllFiles);
         }},
        {MainMenu::SimilarFilesOpenFile,
         [this] {
             openFile(List::SimilarFiles);
         }},
        {MainMenu::SimilarFilesOpenInTextEditor,
         [this] {
             openInTextEditor(List::SimilarFiles);
         }},
        {MainMenu::SimilarFilesOpenFolder,
         [this] {
             openFolder(List::SimilarFiles);
         }},
        {MainMenu::SimilarFilesShowInFolder,
         [this] {
             showInFolder(List::SimilarFiles);
         }},
        {MainMenu::SimilarFilesDeleteFile,
         [this] {
             deleteSelectedFile(List::SimilarFiles);
         }},
        {MainMenu::SimilarFilesRemoveVanishedRows,
         [this] {
             removeVanishedFiles(List::SimilarFiles);
         }},
        {MainMenu::SimilarFilesRename,
         [this] {
             renameSelectedFile();
         }},
    };
    for (const auto& [item, command] : items) {
        QAction* action = m_window.menu()->action(item);
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, command);
    }
}

ResultListView* FileActions::view(List list) const
{
    return list == List::AllFiles ? m_window.tabs()->allFilesView() : m_window.tabs()->similarFilesView();
}

ResultListModel* FileActions::model(List list) const
{
    if (list == List::AllFiles)
        return m_window.allFilesModel();
    return m_window.similarFilesModel();
}

QByteArray FileActions::selectedFile(List list, int* row) const
{
    const int selected = view(list)->selectedRow();
    if (row)
        *row = selected;
    // A token or size header stands for no file: its path text must never reach the disk.
    if (selected < 0 || model(list)->entryIndex(selected) < 0)
        return {};
    return model(list)->rowNativePath(selected);
}

bool FileActions::fileOfRowExists(const QByteArray& path)
{
    return !path.isEmpty() && fileExists(m_fileSystem, path);
}

void FileActions::showError(const QString& text)
{
    MessageBox::show(&m_window, text, MessageKind::Error);
}

void FileActions::showCounts()
{
    m_window.tabs()->showAllFilesCount(m_window.allFilesModel()->rowCount());
    m_window.tabs()->showSimilarFilesCount(m_window.similarFilesModel()->rowCount());
}

void FileActions::openFile(List list)
{
    int row = -1;
    const QByteArray path = selectedFile(list, &row);
    if (row >= 0) {
        if (fileOfRowExists(path))
            m_window.shell().openWithDefaultApplication(path);
        else
            showError(QStringLiteral("此文件不存在！"));
    }
    view(list)->setFocus();
}

void FileActions::openInTextEditor(List list)
{
    int row = -1;
    const QByteArray path = selectedFile(list, &row);
    if (row >= 0)
        openPathInTextEditor(&m_window, path);
}

void FileActions::openFolder(List list)
{
    int row = -1;
    const QByteArray path = selectedFile(list, &row);
    if (row >= 0)
        openFolderOfPath(&m_window, path);
}

void FileActions::showInFolder(List list)
{
    int row = -1;
    const QByteArray path = selectedFile(list, &row);
    if (row >= 0)
        showPathInFolder(&m_window, path);
}

void FileActions::openPathInTextEditor(QWidget* parent, const QByteArray& path)
{
    const qint64 size = fileOfRowExists(path) ? fileSize(path) : -1;
    if (size < 0) {
        MessageBox::show(parent, QStringLiteral("此文件不存在！"), MessageKind::Error);
        return;
    }
    if (!fitsTextEditor(size)) {
        MessageBox::show(parent, QStringLiteral("文件太大，只能用记事本打开小于1M的文件！"),
                         MessageKind::Error);
        return;
    }
    m_window.shell().openInTextEditor(path);
}

void FileActions::openFolderOfPath(QWidget* parent, const QByteArray& path)
{
    const QByteArray folder = text::folderOfPath(path);
    if (folder.isEmpty() || !folderExists(m_fileSystem, folder)) {
        MessageBox::show(parent, QStringLiteral("文件夹不存在！"), MessageKind::Error);
        return;
    }
    m_window.shell().openWithDefaultApplication(folder);
}

void FileActions::showPathInFolder(QWidget* parent, const QByteArray& path)
{
    if (!fileOfRowExists(path)) {
        MessageBox::show(parent, QStringLiteral("此文件不存在！"), MessageKind::Error);
        return;
    }
    // The file manager may take seconds to start, so the answer comes later, when this action,
    // the window it was asked from, or both may be gone. The path goes as it stands: on Linux a
    // name may end in spaces.
    const QPointer<FileActions> self(this);
    const QPointer<QWidget> owner(parent);
    m_window.shell().showInFolder(path, [self, owner](bool shown) {
        if (shown || !self)
            return;
        MessageBox::show(owner ? owner.data() : &self->m_window, QStringLiteral("打开失败！"),
                         MessageKind::Error);
    });
}

bool FileActions::deleteToTrash(QWidget* parent, const QByteArray& path, const QString& shownPath)
{
    const ShellServices::Outcome outcome = m_window.shell().moveToTrash(path);
    if (!outcome.ok) {
        // Told, or the user cannot tell that the click did nothing (a mount without a trash, a
        // read-only folder). A refused trash is never followed by a delete for good.
        QString text = QStringLiteral("删除失败：") + shownPath;
        if (!outcome.error.isEmpty())
            text += u'\n' + outcome.error;
        MessageBox::show(parent, text, MessageKind::Error);
    }
    return outcome.ok;
}

void FileActions::deleteSelectedFile(List list)
{
    int row = -1;
    const QByteArray path = selectedFile(list, &row);
    if (row >= 0) {
        const QString shownPath = model(list)->rowFilePath(row);
        if (!fileOfRowExists(path)) {
            showError(QStringLiteral("此文件不存在！"));
        } else if (deleteToTrash(&m_window, path, shownPath)) {
            removeSimilarFilesRowsOf(path);
            removeAllFilesRowOf(path);
            showCounts();
            MessageBox::show(&m_window,
                             QStringLiteral("文件:") + shownPath + QStringLiteral("\r\n已经删除到回收站！"),
                             MessageKind::Information);
        }
    }
    view(list)->setFocus();
}

void FileActions::removeAllFilesRowOf(const QByteArray& path)
{
    ResultListModel* list = m_window.allFilesModel();
    ScanWithoutRepaint hidden(view(List::AllFiles));
    // A file has one row here; the first row of the path decides.
    for (int row = 0; row < list->rowCount(); ++row) {
        if (list->rowNativePath(row) != path)
            continue;
        if (!fileExists(m_fileSystem, path))
            list->removeRows(row, 1);
        return;
    }
}

void FileActions::removeSimilarFilesRowsOf(const QByteArray& path)
{
    ResultListModel* list = m_window.similarFilesModel();
    ScanWithoutRepaint hidden(view(List::SimilarFiles));
    // The file may stand in several groups; every row of it goes. Asked once: the answer is the
    // same for each of its rows.
    bool known = false;
    bool gone = false;
    list->removeRowsIf([&](int row) {
        if (list->entryIndex(row) < 0 || list->rowNativePath(row) != path)
            return false;
        if (!known) {
            gone = !fileExists(m_fileSystem, path);
            known = true;
        }
        return gone;
    });
}

void FileActions::removeVanishedFiles(List which)
{
    ResultListModel* list = model(which);
    if (list->rowCount() == 0)
        return;
    int removed = 0;
    {
        ScanWithoutRepaint hidden(view(which));
        removed = list->removeRowsIf([&](int row) {
            // Token and size headers stand for no file and always stay.
            if (list->entryIndex(row) < 0)
                return false;
            return !fileExists(m_fileSystem, list->rowNativePath(row));
        });
    }
    if (which == List::AllFiles)
        m_window.tabs()->showAllFilesCount(list->rowCount());
    else
        m_window.tabs()->showSimilarFilesCount(list->rowCount());
    MessageBox::show(&m_window, QStringLiteral("不存在的%1个文件移除完成！").arg(removed),
                     MessageKind::Information);
}

void FileActions::updateAllFilesRow(const QByteArray& oldPath, const QString& newPath,
                                    const QByteArray& newNativePath, const QString& baseName,
                                    const QString& extension)
{
    ResultListModel* list = m_window.allFilesModel();
    ScanWithoutRepaint hidden(view(List::AllFiles));
    for (int row = 0; row < list->rowCount(); ++row) {
        if (list->rowNativePath(row) == oldPath) {
            list->setRowTexts(row, RowTexts{newPath, newNativePath, baseName, extension});
            return;
        }
    }
}

void FileActions::renameSelectedFile()
{
    int row = -1;
    const QByteArray oldPath = selectedFile(List::SimilarFiles, &row);
    if (row >= 0) {
        if (!fileOfRowExists(oldPath)) {
            showError(QStringLiteral("此文件不存在！"));
        } else {
            ResultListModel* list = model(List::SimilarFiles);
            RenameDialog dialog(m_window.shell(), m_fileSystem, &m_window);
            dialog.WJ = oldPath;
            dialog.li = {list, row};
            dialog.exec();
            const RowTexts renamed = list->rowTexts(row);
            // Exact bytes: on a file system that tells cases apart, a change of case alone is a
            // new name too.
            if (renamed.nativePath != oldPath)
                updateAllFilesRow(oldPath, renamed.filePath, renamed.nativePath, renamed.baseName,
                                  renamed.extension);
        }
    }
    view(List::SimilarFiles)->setFocus();
}

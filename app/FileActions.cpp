#include "FileActions.h"

#include "BulkTrash.h"
#include "LongTask.h"
#include "MainMenu.h"
#include "actions/ShellServices.h"
#include "actions/TextEditorLimit.h"
#include "app/RenameDialog.h"
#include "base/FileChecks.h"
#include "base/FileIdentity.h"
#include "base/ProtectedFolders.h"
#include "base/TextUtil.h"
#include "lists/AllFilesModel.h"
#include "lists/FindFileWindow.h"
#include "lists/GroupSelection.h"
#include "lists/ResultListView.h"
#include "lists/ResultTabs.h"
#include "lists/SimilarFilesModel.h"
#include "widgets/MessageBox.h"
#include "widgets/WindowTexts.h"

#include <QAction>
#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QSet>

#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>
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

FileActions::FileActions(const Window& window, FileSystem& fileSystem, QObject* parent)
    : QObject(parent), m_ui(window), m_fileSystem(fileSystem),
      m_bulkTrash(new BulkTrash(*window.task, *window.shell, fileSystem, window.bulkTrash, this))
{
    setObjectName(QStringLiteral("FileActions"));
    connectMenus();
}

FileActions::~FileActions() = default;

bool FileActions::isDeleting() const
{
    return m_bulkTrash->isActive();
}

void FileActions::stopDeleting()
{
    m_bulkTrash->requestStop();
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
             deleteSelectedFiles(List::AllFiles);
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
             deleteSelectedFiles(List::SimilarFiles);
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
        QAction* action = m_ui.menu->action(item);
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, command);
    }
    for (const MainMenu::Item item : {MainMenu::AllFilesUndoDelete, MainMenu::SimilarFilesUndoDelete}) {
        QAction* action = m_ui.menu->action(item);
        action->setShortcut(QKeySequence::Undo);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, [this] { undoLastDelete(m_ui.window); });
        connect(this, &FileActions::undoAvailabilityChanged, action, &QAction::setEnabled);
    }
    // Ctrl+Z belongs to the list it is pressed in; the menu entries show it.
    view(List::AllFiles)->addAction(m_ui.menu->action(MainMenu::AllFilesUndoDelete));
    view(List::SimilarFiles)->addAction(m_ui.menu->action(MainMenu::SimilarFilesUndoDelete));
    for (const List list : {List::AllFiles, List::SimilarFiles}) {
        connect(view(list), &ResultListView::deleteKeyPressed, this,
                [this, list] { deleteSelectedFiles(list); });
        connect(view(list), &ResultListView::openKeyPressed, this, [this, list] { openFile(list); });
    }
}

ResultListView* FileActions::view(List list) const
{
    return list == List::AllFiles ? m_ui.tabs->allFilesView() : m_ui.tabs->similarFilesView();
}

ResultListModel* FileActions::model(List list) const
{
    if (list == List::AllFiles)
        return m_ui.allFiles;
    return m_ui.similarFiles;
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
    MessageBox::show(m_ui.window, text, MessageKind::Error);
}

void FileActions::showCounts()
{
    m_ui.tabs->showAllFilesCount(m_ui.allFiles->rowCount());
    m_ui.tabs->showSimilarFilesCount(m_ui.similarFiles->rowCount());
}

void FileActions::openFile(List list)
{
    int row = -1;
    const QByteArray path = selectedFile(list, &row);
    if (row >= 0) {
        if (fileOfRowExists(path))
            m_ui.shell->openWithDefaultApplication(path);
        else
            showError(QCoreApplication::translate("FileActions", "此文件不存在！"));
    }
    view(list)->setFocus();
}

void FileActions::openInTextEditor(List list)
{
    int row = -1;
    const QByteArray path = selectedFile(list, &row);
    if (row >= 0)
        openPathInTextEditor(m_ui.window, path);
}

void FileActions::openFolder(List list)
{
    int row = -1;
    const QByteArray path = selectedFile(list, &row);
    if (row >= 0)
        openFolderOfPath(m_ui.window, path);
}

void FileActions::showInFolder(List list)
{
    const std::vector<int> rows = view(list)->selectedRows();
    if (rows.empty())
        return;
    // A row that stands for no file adds no path; with no path left the file is missing.
    QByteArrayList paths;
    QSet<QByteArray> seen;
    for (const int row : rows) {
        if (model(list)->entryIndex(row) < 0)
            continue;
        const QByteArray path = model(list)->rowNativePath(row);
        if (!seen.contains(path)) {
            seen.insert(path);
            paths.append(path);
        }
    }
    showPathsInFolder(m_ui.window, paths);
}

void FileActions::openPathInTextEditor(QWidget* parent, const QByteArray& path)
{
    const qint64 size = fileOfRowExists(path) ? fileSize(path) : -1;
    if (size < 0) {
        MessageBox::show(parent, QCoreApplication::translate("FileActions", "此文件不存在！"),
                         MessageKind::Error);
        return;
    }
    if (!fitsTextEditor(size)) {
        MessageBox::show(
            parent, QCoreApplication::translate("FileActions", "文件太大，只能用记事本打开小于1M的文件！"),
            MessageKind::Error);
        return;
    }
    m_ui.shell->openInTextEditor(path);
}

void FileActions::openFolderOfPath(QWidget* parent, const QByteArray& path)
{
    const QByteArray folder = text::folderOfPath(path);
    if (folder.isEmpty() || !folderExists(m_fileSystem, folder)) {
        MessageBox::show(parent, QCoreApplication::translate("FileActions", "文件夹不存在！"),
                         MessageKind::Error);
        return;
    }
    m_ui.shell->openWithDefaultApplication(folder);
}

namespace {

// The file manager may take seconds to start, so its answer comes later, when the actions, the
// window they were asked from, or both may be gone: "打开失败！" goes over that window while it
// is there, else over the main window, and nowhere once the actions are gone (the main window
// with them).
ShellServices::ShowDone tellIfNotShown(const FileActions* actions, QWidget* parent, QWidget* mainWindow)
{
    return [self = QPointer<const FileActions>(actions), owner = QPointer<QWidget>(parent),
            mainWindow](bool shown) {
        if (shown || !self)
            return;
        MessageBox::show(owner ? owner.data() : mainWindow,
                         QCoreApplication::translate("FileActions", "打开失败！"), MessageKind::Error);
    };
}

} // namespace

void FileActions::showPathInFolder(QWidget* parent, const QByteArray& path)
{
    if (!fileOfRowExists(path)) {
        MessageBox::show(parent, QCoreApplication::translate("FileActions", "此文件不存在！"),
                         MessageKind::Error);
        return;
    }
    // The path goes as it stands: on Linux a name may end in spaces.
    m_ui.shell->showInFolder(path, tellIfNotShown(this, parent, m_ui.window));
}

void FileActions::showPathsInFolder(QWidget* parent, const QByteArrayList& paths)
{
    QByteArrayList existing;
    for (const QByteArray& path : paths) {
        if (fileOfRowExists(path))
            existing.append(path);
    }
    if (existing.size() == 1) {
        showPathInFolder(parent, existing.first());
        return;
    }
    if (existing.isEmpty()) {
        MessageBox::show(parent, QCoreApplication::translate("FileActions", "此文件不存在！"),
                         MessageKind::Error);
        return;
    }
    m_ui.shell->showInFolder(existing, tellIfNotShown(this, parent, m_ui.window));
}

std::optional<ShellServices::TrashedItem> FileActions::deleteToTrash(QWidget* parent, const QByteArray& path,
                                                                     const QString& shownPath)
{
    const ShellServices::TrashOutcome outcome = m_ui.shell->moveToTrash(path);
    if (!outcome.ok) {
        // Told, or the user cannot tell that the click did nothing (a mount without a trash, a
        // read-only folder). A refused trash is never followed by a delete for good.
        QString text = QCoreApplication::translate("FileActions", "删除失败：") + shownPath;
        if (!outcome.error.isEmpty())
            text += u'\n' + outcome.error;
        MessageBox::show(parent, text, MessageKind::Error);
        return std::nullopt;
    }
    return outcome.item;
}

void FileActions::deleteSelectedFiles(List list)
{
    deleteFilesOfRows(m_ui.window, *model(list), view(list)->selectedRows());
    // A bulk delete locks the list until it ends; the focus comes back to it then.
    if (isDeleting())
        m_focusAfterDelete = view(list);
    else
        view(list)->setFocus();
}

void FileActions::deleteFilesOfRows(QWidget* parent, const ResultListModel& source,
                                    const std::vector<int>& rows, FindFileWindow* results)
{
    if (isDeleting())
        return;
    std::vector<BulkTrash::File> files;
    QSet<QByteArray> seen;
    // Protected files are looked up as the folders stand now, whatever list the rows come from.
    ProtectedFolders protection(m_ui.protectedFolders ? m_ui.protectedFolders() : QStringList());
    QSet<QByteArray> protectedFiles;
    for (const int row : rows) {
        // A token or size header stands for no file: its path text must never reach the disk.
        const int entry = row < 0 || row >= source.rowCount() ? -1 : source.entryIndex(row);
        if (entry < 0)
            continue;
        QByteArray path = source.rowNativePath(row);
        if (seen.contains(path))
            continue;
        seen.insert(path);
        if (protection.protectsFile(path)) {
            protectedFiles.insert(fileIdentityKey(path));
            continue;
        }
        files.push_back({std::move(path), source.rowFilePath(row), entry});
    }
    if (files.empty() && !protectedFiles.isEmpty()) {
        MessageBox::show(parent, windowtexts::onlyProtectedFilesSelected(), MessageKind::Information);
        return;
    }
    // Rows that stand for no file, and nothing else: the file is not there, as for one row.
    if (files.empty() && !rows.empty()) {
        MessageBox::show(parent, QCoreApplication::translate("FileActions", "此文件不存在！"),
                         MessageKind::Error);
        return;
    }
    // One file goes as a single delete went, unless protected files stayed: the question tells so.
    if (files.size() == 1 && protectedFiles.isEmpty()) {
        deleteOneFile(parent, files.front(), results);
        return;
    }
    if (files.empty())
        return;

    // A link and its target, or two hard links, are names of one file: the file is counted once,
    // and every selected name of it goes, so no selected link is left behind dangling. Its names
    // go one after another, links first: should the target's fail, its links are gone harmlessly.
    QHash<QByteArray, int> numberOfFile;
    std::vector<int> fileOfName(files.size());
    std::vector<int> namesOfFile;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const QByteArray key = fileIdentityKey(files[i].nativePath);
        auto at = numberOfFile.constFind(key);
        if (at == numberOfFile.cend()) {
            at = numberOfFile.insert(key, static_cast<int>(namesOfFile.size()));
            namesOfFile.push_back(0);
        }
        fileOfName[i] = at.value();
        ++namesOfFile[static_cast<std::size_t>(fileOfName[i])];
    }
    std::vector<char> link(files.size(), 0);
    for (std::size_t i = 0; i < files.size(); ++i) {
        files[i].file = fileOfName[i];
        if (namesOfFile[static_cast<std::size_t>(fileOfName[i])] > 1)
            link[i] = isSymbolicLink(files[i].nativePath) ? 1 : 0;
    }
    // The names of one file together, in the order files were first met.
    std::vector<std::size_t> order(files.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::pair(fileOfName[a], !link[a]) < std::pair(fileOfName[b], !link[b]);
    });
    std::vector<BulkTrash::File> batch;
    batch.reserve(files.size());
    for (const std::size_t i : order)
        batch.push_back(std::move(files[i]));
    // Files whose content no file that stays in their group shares are named in the question;
    // protected files stay.
    QSet<QByteArray> going;
    for (const BulkTrash::File& file : batch)
        going.insert(file.nativePath);
    const int withoutCopy = m_ui.similarFiles ? filesWithoutIdenticalCopy(*m_ui.similarFiles, going) : 0;
    deleteManyFiles(parent, std::move(batch), static_cast<int>(namesOfFile.size()), withoutCopy, results,
                    static_cast<int>(protectedFiles.size()));
}

int FileActions::groupsLeftWithoutFiles(const std::vector<BulkTrash::File>& files) const
{
    const SimilarFilesModel* list = m_ui.similarFiles;
    const std::shared_ptr<const SimilarEntries> similar = list->similarEntries();
    const std::shared_ptr<const FileEntryList> entries = list->entries();
    if (!similar || !entries || similar->groupCount() == 0 || files.empty())
        return 0;
    QSet<QByteArray> goingPaths;
    QSet<QByteArray> goingFiles;
    for (const BulkTrash::File& file : files) {
        goingPaths.insert(file.nativePath);
        goingFiles.insert(fileIdentityKey(file.nativePath));
    }
    // The path of a member as it stands now: its row's, which a rename changes, else its entry's.
    auto pathOf = [&](std::int32_t entry) {
        const std::vector<int> rows = list->rowsOfEntry(entry);
        return rows.empty() ? entries->nativePath(static_cast<std::size_t>(entry))
                            : list->rowNativePath(rows.front());
    };
    int emptied = 0;
    std::vector<QByteArray> paths;
    for (std::size_t g = 0; g < similar->groupCount(); ++g) {
        // Only the groups the delete reaches by a member's path are looked at on disk.
        paths.clear();
        bool reached = false;
        auto addMember = [&](std::int32_t entry) {
            if (entry < 0 || static_cast<std::size_t>(entry) >= entries->size())
                return;
            paths.push_back(pathOf(entry));
            reached = reached || goingPaths.contains(paths.back());
        };
        addMember(similar->opener(g));
        for (const std::int32_t member : similar->members(g))
            addMember(member);
        if (!reached)
            continue;
        const bool keepsAFile = std::any_of(paths.begin(), paths.end(), [&](const QByteArray& path) {
            // A file still there and not going; one gone already counts as gone.
            return fileIdentity(path) && !goingFiles.contains(fileIdentityKey(path));
        });
        if (!keepsAFile)
            ++emptied;
    }
    return emptied;
}

void FileActions::takeRows(LastDelete& record, ResultListModel* list,
                           const std::function<bool(int row)>& take)
{
    ResultListView* shownIn = list == model(List::AllFiles)       ? view(List::AllFiles)
                              : list == model(List::SimilarFiles) ? view(List::SimilarFiles)
                                                                  : nullptr;
    std::optional<ScanWithoutRepaint> hidden;
    if (shownIn)
        hidden.emplace(shownIn);
    RemovedRows rows = list->takeRowsIf(take);
    if (!rows.empty())
        record.taken.push_back({list, std::move(rows)});
}

void FileActions::takeRowsOfFiles(LastDelete& record, ResultListModel* list,
                                  const std::vector<BulkTrash::File>& files, bool firstRowOnly)
{
    // The rows of each file's entry that still show its path (a rename gives a row another).
    std::vector<char> marked(static_cast<std::size_t>(list->rowCount()), 0);
    bool any = false;
    for (const BulkTrash::File& file : files) {
        for (const int row : list->rowsOfEntry(file.entry)) {
            if (list->rowNativePath(row) != file.nativePath)
                continue;
            marked[static_cast<std::size_t>(row)] = 1;
            any = true;
            if (firstRowOnly)
                break;
        }
    }
    if (any)
        takeRows(record, list, [&marked](int row) { return marked[static_cast<std::size_t>(row)] != 0; });
}

void FileActions::deleteOneFile(QWidget* parent, const BulkTrash::File& file, FindFileWindow* results)
{
    if (!fileOfRowExists(file.nativePath)) {
        MessageBox::show(parent, QCoreApplication::translate("FileActions", "此文件不存在！"),
                         MessageKind::Error);
        return;
    }
    // The last file of a group, the others gone already: asked as a bulk delete is asked.
    if (const int emptied = groupsLeftWithoutFiles({file});
        emptied > 0 && !MessageBox::ask(parent, windowtexts::groupsLosingEveryFile(emptied)))
        return;
    std::optional<ShellServices::TrashedItem> item = deleteToTrash(parent, file.nativePath, file.shownPath);
    if (!item)
        return;
    LastDelete record;
    record.items.push_back(std::move(*item));
    record.shownPaths.push_back(file.shownPath);
    // Rows go only once the file is gone.
    if (!fileExists(m_fileSystem, file.nativePath)) {
        const std::vector<BulkTrash::File> gone{file};
        if (results) {
            takeRowsOfFiles(record, &results->model(), gone, true);
            results->showCount();
        }
        // The file may stand in several groups; every row of it goes. It has one row in the
        // all-files list.
        takeRowsOfFiles(record, model(List::SimilarFiles), gone, false);
        takeRowsOfFiles(record, model(List::AllFiles), gone, true);
    }
    showCounts();
    remember(std::move(record));
    MessageBox::show(
        parent,
        QCoreApplication::translate("FileActions", "文件:%1\r\n已经删除到回收站！").arg(file.shownPath),
        MessageKind::Information);
}

void FileActions::deleteManyFiles(QWidget* parent, std::vector<BulkTrash::File> files, int count,
                                  int withoutIdenticalCopy, FindFileWindow* results, int protectedCount)
{
    QString question =
        QCoreApplication::translate("FileActions", "确定把选中的 %n 个文件删除到回收站吗？", nullptr, count);
    if (withoutIdenticalCopy > 0)
        question += u'\n' + windowtexts::withoutIdenticalCopy(withoutIdenticalCopy);
    if (protectedCount > 0)
        question += u'\n' + windowtexts::protectedFilesNotDeleted(protectedCount);
    if (!MessageBox::ask(parent, question))
        return;
    // A hand-made selection can take every copy a group has; the rules never do.
    if (const int emptied = groupsLeftWithoutFiles(files);
        emptied > 0 && !MessageBox::ask(parent, windowtexts::groupsLosingEveryFile(emptied)))
        return;
    // The batch holds the names of one file together, files in number order: the files reached
    // are those of the names reached.
    const int lastFile = files.empty() ? -1 : files.back().file;
    std::vector<int> fileOfName;
    fileOfName.reserve(files.size());
    for (const BulkTrash::File& name : files)
        fileOfName.push_back(name.file);
    m_bulkTrash->start(
        std::move(files), results,
        [this, owner = QPointer<QWidget>(parent), resultsWindow = QPointer<FindFileWindow>(results),
         fileOfName = std::move(fileOfName), lastFile](BulkTrash::Result outcome) {
            const std::size_t reached = fileOfName.size() - static_cast<std::size_t>(outcome.notReached);
            const int filesNotReached = reached == 0 ? lastFile + 1 : lastFile - fileOfName[reached - 1];
            manyFilesDeleted(owner ? owner.data() : m_ui.window, resultsWindow.data(), std::move(outcome),
                             filesNotReached);
        });
}

void FileActions::manyFilesDeleted(QWidget* parent, FindFileWindow* results, BulkTrash::Result outcome,
                                   int filesNotReached)
{
    if (m_focusAfterDelete)
        m_focusAfterDelete->setFocus();
    m_focusAfterDelete = nullptr;
    LastDelete record;
    for (std::size_t i = 0; i < outcome.trashed.size(); ++i) {
        record.items.push_back(std::move(outcome.items[i]));
        record.shownPaths.push_back(outcome.trashed[i].shownPath);
    }
    if (!outcome.trashed.empty()) {
        if (results) {
            takeRowsOfFiles(record, &results->model(), outcome.trashed, false);
            results->showCount();
        }
        takeRowsOfFiles(record, model(List::SimilarFiles), outcome.trashed, false);
        takeRowsOfFiles(record, model(List::AllFiles), outcome.trashed, false);
        showCounts();
        remember(std::move(record));
    }

    // Files, as the question counted them: a file one of whose names went is deleted, one none of
    // whose names was reached is not.
    QSet<int> trashedFiles;
    for (const BulkTrash::File& name : outcome.trashed)
        trashedFiles.insert(name.file);
    QString text = QCoreApplication::translate("FileActions", "%n 个文件已经删除到回收站。", nullptr,
                                               int(trashedFiles.size()));
    if (filesNotReached > 0)
        text += QCoreApplication::translate("FileActions", "\n删除已停止，还有 %n 个文件没有删除。", nullptr,
                                            int(filesNotReached));
    QStringList failures;
    for (const BulkTrash::Failure& failure : outcome.failures)
        failures.append(failure.shownPath + QCoreApplication::translate("FileActions", "：") +
                        failure.reason);
    if (!failures.isEmpty())
        text += QCoreApplication::translate("FileActions", "\n%n 个文件删除失败：", nullptr,
                                            int(failures.size()));
    m_ui.setStatus(text.section(u'\n', 0, 0));
    const MessageKind kind = failures.isEmpty() ? MessageKind::Information : MessageKind::Error;
    // Before the message, which waits for the user: a long delete that ended out of sight is told.
    if (m_ui.task)
        m_ui.task->tellCompletion(text);
    // A few failures read best in the message itself; a long list goes below it.
    constexpr int FailuresInText = 10;
    if (failures.size() <= FailuresInText)
        MessageBox::show(parent, failures.isEmpty() ? text : text + u'\n' + failures.join(u'\n'), kind);
    else
        MessageBox::showWithDetails(parent, text, failures.join(u'\n'), kind);
}

void FileActions::remember(std::optional<LastDelete> record)
{
    m_lastDelete = std::move(record);
    emit undoAvailabilityChanged(m_lastDelete.has_value());
}

void FileActions::undoLastDelete(QWidget* parent)
{
    if (!m_lastDelete || isDeleting())
        return;
    LastDelete record = std::move(*m_lastDelete);
    remember(std::nullopt);

    QSet<QByteArray> notBack;
    QStringList failures;
    int restored = 0;
    for (std::size_t i = 0; i < record.items.size(); ++i) {
        const ShellServices::Outcome outcome = m_ui.shell->restoreFromTrash(record.items[i]);
        if (outcome.ok) {
            ++restored;
            continue;
        }
        notBack.insert(record.items[i].originalPath);
        failures.append(record.shownPaths[i] + QCoreApplication::translate("FileActions", "：") +
                        outcome.error);
    }
    // Rows come back where they were; rows of files that stayed in the trash leave again.
    for (LastDelete::Taken& taken : record.taken) {
        if (!taken.list)
            continue;
        taken.list->restoreRows(taken.rows);
        if (!notBack.isEmpty()) {
            ResultListModel* list = taken.list.data();
            list->removeRowsIf([&](int row) {
                return list->entryIndex(row) >= 0 && notBack.contains(list->rowNativePath(row));
            });
        }
        if (auto* results = qobject_cast<FindFileWindow*>(taken.list->parent()))
            results->showCount();
    }
    showCounts();
    QString text =
        QCoreApplication::translate("FileActions", "%n 个文件已经从回收站恢复。", nullptr, int(restored));
    if (!failures.isEmpty())
        text += QCoreApplication::translate("FileActions", "\n%n 个文件没有恢复：\n", nullptr,
                                            int(failures.size())) +
                failures.join(u'\n');
    MessageBox::show(parent, text, failures.isEmpty() ? MessageKind::Information : MessageKind::Error);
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
        m_ui.tabs->showAllFilesCount(list->rowCount());
    else
        m_ui.tabs->showSimilarFilesCount(list->rowCount());
    MessageBox::show(
        m_ui.window,
        QCoreApplication::translate("FileActions", "不存在的%n个文件移除完成！", nullptr, int(removed)),
        MessageKind::Information);
}

void FileActions::updateAllFilesRow(int entry, const QByteArray& oldPath, const RowTexts& renamed)
{
    ResultListModel* list = m_ui.allFiles;
    for (const int row : list->rowsOfEntry(entry)) {
        if (list->rowNativePath(row) == oldPath) {
            list->setRowTexts(row, renamed);
            return;
        }
    }
}

void FileActions::renameSelectedFile()
{
    int row = -1;
    const QByteArray oldPath = selectedFile(List::SimilarFiles, &row);
    const bool isProtected = row >= 0 && !oldPath.isEmpty() &&
                             ProtectedFolders(m_ui.protectedFolders ? m_ui.protectedFolders() : QStringList())
                                 .protectsFile(oldPath);
    if (row >= 0) {
        if (!fileOfRowExists(oldPath)) {
            showError(QCoreApplication::translate("FileActions", "此文件不存在！"));
        } else if (isProtected) {
            MessageBox::show(m_ui.window, windowtexts::protectedFileNotRenamed(), MessageKind::Information);
        } else {
            ResultListModel* list = model(List::SimilarFiles);
            RenameDialog dialog(*m_ui.shell, m_fileSystem, oldPath, {list, row}, m_ui.window);
            dialog.exec();
            const RowTexts renamed = list->rowTexts(row);
            // Exact bytes: on a file system that tells cases apart, a change of case alone is a
            // new name too.
            if (renamed.nativePath != oldPath)
                updateAllFilesRow(list->entryIndex(row), oldPath, renamed);
        }
    }
    view(List::SimilarFiles)->setFocus();
}

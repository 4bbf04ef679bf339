#pragma once

#include "BulkTrash.h"
#include "actions/ShellServices.h"
#include "lists/ResultListModel.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

#include <optional>
#include <vector>

class AllFilesModel;
class FileSystem;
class FindFileWindow;
class LongTask;
class MainMenu;
class ResultListView;
class ResultTabs;
class SimilarFilesModel;
class QWidget;

// The file actions of the two result lists: open, open in the text editor, open the folder,
// show the file in its folder, delete to the trash and undo that, drop rows of vanished files and
// rename. Opening and renaming work on the current row of their list; showing and deleting on
// every selected row. All act on the bytes of a row's path, so a name that is not valid UTF-8
// still reaches exactly its file.
class FileActions : public QObject
{
    Q_OBJECT

public:
    // What of the window the actions use.
    struct Window
    {
        QWidget* window = nullptr; // the owner of messages and dialogs
        MainMenu* menu = nullptr;
        ResultTabs* tabs = nullptr;
        AllFilesModel* allFiles = nullptr;
        SimilarFilesModel* similarFiles = nullptr;
        ShellServices* shell = nullptr;
        LongTask* task = nullptr; // the bulk delete runs as the window's long work
        std::function<void(const QString&)> setStatus;
        BulkTrash::Window bulkTrash;
        // The protected folders as they stand: their files are never deleted or renamed.
        std::function<QStringList()> protectedFolders;
    };

    FileActions(const Window& window, FileSystem& fileSystem, QObject* parent = nullptr);

    ~FileActions() override;

    // To the trash; the trash item when the file went there. A failure leaves the file where it
    // was and is told in a message over parent, naming the file by shownPath, with the system's
    // reason.
    std::optional<ShellServices::TrashedItem> deleteToTrash(QWidget* parent, const QByteArray& path,
                                                            const QString& shownPath);
    // Deletes the files of the rows of `source` to the trash, each file once however many rows
    // show it. One file goes as a single delete always went; more go after a question, with
    // progress and one summary, as the window's long work: the call returns when it started. Rows of deleted
    // files leave the results window's list when the rows come from there, then the similar-files and the
    // all-files lists. The delete can be taken back until the next one. Files in protected folders
    // are left alone: the question counts only the files that go and tells how many stay, and
    // when the delete would leave a group of the run with none of its files on disk, a second
    // question asks again.
    void deleteFilesOfRows(QWidget* parent, const ResultListModel& source, const std::vector<int>& rows,
                           FindFileWindow* results = nullptr);
    // Moves the files of the last delete back from the trash and gives their rows back.
    void undoLastDelete(QWidget* parent);
    bool canUndoDelete() const { return m_lastDelete.has_value(); }
    bool isDeleting() const;
    void stopDeleting();
    // The actions on one file, for lists other than the two main ones (the results window); the
    // messages go to the given window.
    void openPathInTextEditor(QWidget* parent, const QByteArray& path);
    void openFolderOfPath(QWidget* parent, const QByteArray& path);
    // Returns at once; "打开失败！" follows when neither the file nor its folder could be shown.
    void showPathInFolder(QWidget* parent, const QByteArray& path);
    // The same for several files; missing files are left out.
    void showPathsInFolder(QWidget* parent, const QByteArrayList& paths);
    // Gives the all-files row of the entry, while it still shows oldPath, the new texts.
    void updateAllFilesRow(int entry, const QByteArray& oldPath, const RowTexts& renamed);

signals:
    void undoAvailabilityChanged(bool available);

private:
    // The last delete: its trash items, and the rows it took out of each list.
    struct LastDelete
    {
        std::vector<ShellServices::TrashedItem> items;
        std::vector<QString> shownPaths;
        struct Taken
        {
            QPointer<ResultListModel> list;
            RemovedRows rows;
        };
        std::vector<Taken> taken;
    };

    enum class List
    {
        AllFiles,
        SimilarFiles,
    };

    void connectMenus();
    ResultListView* view(List list) const;
    ResultListModel* model(List list) const;
    // The row's file, or an empty path for a row that stands for no file.
    QByteArray selectedFile(List list, int* row = nullptr) const;
    bool fileOfRowExists(const QByteArray& path);
    void showError(const QString& text);
    void showCounts();
    // Takes the rows of the files out of a list, remembering them for an undo.
    void takeRows(LastDelete& record, ResultListModel* list, const std::function<bool(int row)>& take);
    // Takes the rows that show the files out of a list, found through their entries.
    void takeRowsOfFiles(LastDelete& record, ResultListModel* list, const std::vector<BulkTrash::File>& files,
                         bool firstRowOnly);
    void deleteOneFile(QWidget* parent, const BulkTrash::File& file, FindFileWindow* results);
    // count: the files the names stand for, a link and its target being one; protectedCount:
    // the protected files of the selection, which stay.
    void deleteManyFiles(QWidget* parent, std::vector<BulkTrash::File> files, int count,
                         int withoutIdenticalCopy, FindFileWindow* results, int protectedCount);
    // How many groups of the run would have none of their files on disk once the files are gone
    // (files gone already count as gone).
    int groupsLeftWithoutFiles(const std::vector<BulkTrash::File>& files) const;
    // The rows, the undo record and the summary of a bulk delete that ended.
    void manyFilesDeleted(QWidget* parent, FindFileWindow* results, BulkTrash::Result outcome,
                          int filesNotReached);
    void remember(std::optional<LastDelete> record);

    void openFile(List list);
    void openInTextEditor(List list);
    void openFolder(List list);
    void showInFolder(List list);
    void deleteSelectedFiles(List list);
    void removeVanishedFiles(List list);
    void renameSelectedFile();

    Window m_ui;
    FileSystem& m_fileSystem;
    BulkTrash* m_bulkTrash = nullptr;
    std::optional<LastDelete> m_lastDelete;
    QPointer<QWidget> m_focusAfterDelete;
};

#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class FileSystem;
class MainWindow;
class ResultListModel;
class ResultListView;
class QWidget;

// The file actions of the two result lists: open, open in the text editor, open the folder,
// show the file in its folder, delete to the trash, drop rows of vanished files and rename. Each
// works on the selected row of its own list and acts on the bytes of the row's path, so a name
// that is not valid UTF-8 still reaches exactly its file.
class FileActions : public QObject
{
    Q_OBJECT

public:
    FileActions(MainWindow& window, FileSystem& fileSystem);

    // To the trash; true when the file went there. A failure leaves the file where it was and is
    // told in a message over parent, naming the file by shownPath, with the system's reason.
    bool deleteToTrash(QWidget* parent, const QByteArray& path, const QString& shownPath);
    // Takes the row of a file that has gone out of the all-files list, and every row of it out of
    // the similar-files list; a file that still exists keeps its rows.
    void removeAllFilesRowOf(const QByteArray& path);
    void removeSimilarFilesRowsOf(const QByteArray& path);
    // The actions on one file, for lists other than the two main ones (the results window); the
    // messages go to the given window.
    void openPathInTextEditor(QWidget* parent, const QByteArray& path);
    void openFolderOfPath(QWidget* parent, const QByteArray& path);
    // Returns at once; "打开失败！" follows when neither the file nor its folder could be shown.
    void showPathInFolder(QWidget* parent, const QByteArray& path);
    // Gives the all-files row of oldPath the new path, name and extension.
    void updateAllFilesRow(const QByteArray& oldPath, const QString& newPath, const QByteArray& newNativePath,
                           const QString& baseName, const QString& extension);

private:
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

    void openFile(List list);
    void openInTextEditor(List list);
    void openFolder(List list);
    void showInFolder(List list);
    void deleteSelectedFile(List list);
    void removeVanishedFiles(List list);
    void renameSelectedFile();

    MainWindow& m_window;
    FileSystem& m_fileSystem;
};

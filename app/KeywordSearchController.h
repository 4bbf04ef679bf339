#pragma once

#include <QObject>

#include <memory>

class FileSystem;
class FindFileWindow;
class KeywordSearch;
class MainWindow;

// Connects the keyword-search strip above the all-files list ("查找第一个", "查找下一个",
// "查找到列表", Enter in the keyword box) to the search, and the menu of each results window to
// its file actions.
class KeywordSearchController : public QObject
{
    Q_OBJECT

public:
    KeywordSearchController(MainWindow& window, FileSystem& fileSystem);
    ~KeywordSearchController() override;

    void findFirst();
    void findNext();
    void findToList();

private:
    QString keyword() const;
    void tellNotFound();
    void connectResultsMenu(FindFileWindow& results);
    void openFileOfResults(FindFileWindow& results);
    void deleteFileOfResults(FindFileWindow& results);
    // Take a deleted file's rows out of the main window's lists: every similar-files row of it,
    // and its one all-files row; a file that still exists keeps its rows.
    void removeSimilarFilesRowsOf(const QString& path);
    void removeAllFilesRowOf(const QString& path);

    MainWindow& m_window;
    FileSystem& m_fileSystem;
    std::unique_ptr<KeywordSearch> m_search;
};

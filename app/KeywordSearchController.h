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

    MainWindow& m_window;
    FileSystem& m_fileSystem;
    std::unique_ptr<KeywordSearch> m_search;
};

#pragma once

#include <QObject>

#include <memory>

class AllFilesModel;
class FileActions;
class FileIconCache;
class FileSystem;
class FindFileWindow;
class KeywordSearch;
class ResultTabs;
class ShellServices;
class QWidget;

// Connects the keyword-search strip above the all-files list ("查找第一个", "查找下一个",
// "查找到列表", Enter in the keyword box) to the search, and the menu of each results window to
// its file actions.
class KeywordSearchController : public QObject
{
    Q_OBJECT

public:
    // What of the window the search uses.
    struct Window
    {
        QWidget* window = nullptr; // the owner of messages and the results windows
        ResultTabs* tabs = nullptr;
        AllFilesModel* allFiles = nullptr;
        FileIconCache* icons = nullptr;
        ShellServices* shell = nullptr;
        FileActions* fileActions = nullptr;
    };

    KeywordSearchController(const Window& window, FileSystem& fileSystem, QObject* parent = nullptr);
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

    Window m_ui;
    FileSystem& m_fileSystem;
    std::unique_ptr<KeywordSearch> m_search;
};

#pragma once

#include <QObject>

#include <array>

class QAction;
class QMenu;
class QMenuBar;

// The menu bar of the main window, in its order. The two list menus also open as the lists'
// context menus. Every entry is an action of its own, reached by its item, so each command can be
// wired where it is handled; entries whose commands are not wired yet stay disabled.
class MainMenu : public QObject
{
    Q_OBJECT

public:
    // The entries of the menus, menu by menu in menu order.
    enum Item
    {
        // 目录
        ChooseRootFolder,
        Quit,
        // 全部文件列表
        AllFilesOpenFile,
        AllFilesOpenInTextEditor,
        AllFilesOpenFolder,
        AllFilesShowInFolder,
        AllFilesDeleteFile,
        AllFilesRemoveVanishedRows,
        AllFilesUndoDelete,
        AllFilesExportList,
        // 相似文件列表
        SimilarFilesOpenFile,
        SimilarFilesOpenInTextEditor,
        SimilarFilesOpenFolder,
        SimilarFilesShowInFolder,
        SimilarFilesDeleteFile,
        SimilarFilesRemoveVanishedRows,
        SimilarFilesRename,
        SimilarFilesUndoDelete,
        SimilarFilesExportList,
        SimilarFilesProtectedGroupsOnly, // a check item: only groups that hold a protected file
                                         // 相似文件列表 > 选择
        SelectAllButFirstOfEachGroup,
        SelectAllButLargestOfEachGroup,
        SelectAllButCurrentFolderInGroups,
        SelectAllButOneOfEachIdenticalSet,
        InvertSelection,
        ClearSelection,
        // 工具
        CreateDesktopShortcut,
        ProtectedFolders,
        // 帮助
        About,
        LatestVersion,
        Usage,
        MakerSites,
        CustomSoftware,

        ItemCount
    };
    Q_ENUM(Item)

    explicit MainMenu(QMenuBar* bar);

    QMenu* allFilesMenu() const { return m_allFilesMenu; }
    QMenu* similarFilesMenu() const { return m_similarFilesMenu; }
    QMenu* selectionMenu() const { return m_selectionMenu; }
    QMenu* toolsMenu() const { return m_toolsMenu; }
    // The entry's action; every item has one.
    QAction* action(Item item) const;

private:
    QMenu* m_allFilesMenu = nullptr;
    QMenu* m_similarFilesMenu = nullptr;
    QMenu* m_selectionMenu = nullptr;
    QMenu* m_toolsMenu = nullptr;
    std::array<QAction*, ItemCount> m_actions{};
};

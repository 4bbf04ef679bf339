#include "MainMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <initializer_list>

namespace {

struct Entry
{
    MainMenu::Item item;
    const char* name; // null for a separator
    const char* text;
};

constexpr Entry Separator{MainMenu::ItemCount, nullptr, nullptr};

using Actions = std::array<QAction*, MainMenu::ItemCount>;

void addEntries(QMenu* menu, Actions& actions, std::initializer_list<Entry> entries)
{
    for (const Entry& entry : entries) {
        if (!entry.name) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromUtf8(entry.text));
        action->setObjectName(QString::fromUtf8(entry.name));
        action->setEnabled(false); // enabled where its command is wired
        Q_ASSERT(!actions[entry.item]);
        actions[entry.item] = action;
    }
}

QMenu* addMenu(QMenuBar* bar, Actions& actions, const char* name, const char* title,
               std::initializer_list<Entry> entries)
{
    QMenu* menu = bar->addMenu(QString::fromUtf8(title));
    menu->setObjectName(QString::fromUtf8(name));
    menu->menuAction()->setObjectName(QString::fromUtf8(name));
    addEntries(menu, actions, entries);
    return menu;
}

} // namespace

MainMenu::MainMenu(QMenuBar* bar) : QObject(bar)
{
    addMenu(bar, m_actions, "menu目录", "目录(&D)",
            {{ChooseRootFolder, "menu指定搜索目录", "指定搜索目录"}, Separator, {Quit, "menu退出", "退出"}});
    m_allFilesMenu = addMenu(bar, m_actions, "menu_lv1", "全部文件列表(&A)",
                             {{AllFilesOpenFile, "menu_打开文件lv1", "打开文件"},
                              {AllFilesOpenInTextEditor, "menu用记事本打开", "用记事本打开文件"},
                              Separator,
                              {AllFilesOpenFolder, "menu_打开目录lv1", "打开所在目录"},
                              {AllFilesShowInFolder, "menu打开目录定位到文件LV1", "打开目录定位到文件"},
                              Separator,
                              {AllFilesDeleteFile, "menu_删除选中文件lv1", "删除选中文件"},
                              {AllFilesRemoveVanishedRows, "menu移除不存在的文件lv1", "移除不存在的文件"},
                              {AllFilesUndoDelete, "menu撤销删除lv1", "撤销删除"},
                              Separator,
                              {AllFilesExportList, "menu导出列表lv1", "导出列表…"}});
    m_similarFilesMenu =
        addMenu(bar, m_actions, "menu_lv2", "相似文件列表(&S)",
                {{SimilarFilesOpenFile, "menu_打开文件lv2", "打开文件"},
                 {SimilarFilesOpenInTextEditor, "menu用记事本打开lv2", "用记事本打开"},
                 Separator,
                 {SimilarFilesOpenFolder, "menu_打开目录lv2", "打开所在目录"},
                 {SimilarFilesShowInFolder, "menu打开目录定位到文件", "打开目录定位到文件"},
                 Separator,
                 {SimilarFilesDeleteFile, "menu_删除选中文件lv2", "删除选中文件"},
                 {SimilarFilesRemoveVanishedRows, "menu移除不存在的文件lv2", "移除不存在的文件"},
                 {SimilarFilesRename, "menu修改文件名", "修改文件名"},
                 {SimilarFilesUndoDelete, "menu撤销删除lv2", "撤销删除"},
                 Separator});
    m_selectionMenu = m_similarFilesMenu->addMenu(QStringLiteral("选择"));
    m_selectionMenu->setObjectName(QStringLiteral("menu选择lv2"));
    m_selectionMenu->menuAction()->setObjectName(QStringLiteral("menu选择lv2"));
    addEntries(m_selectionMenu, m_actions,
               {{SelectAllButFirstOfEachGroup, "menu每组保留第一个", "每组保留第一个，选中其余"},
                {SelectAllButLargestOfEachGroup, "menu每组保留最大的文件", "每组保留最大的文件，选中其余"},
                {SelectAllButCurrentFolderInGroups, "menu保留当前行所在文件夹",
                 "保留当前行所在文件夹中的文件，选中同组其余"},
                Separator,
                {InvertSelection, "menu反选", "反选"},
                {ClearSelection, "menu取消选择", "取消选择"}});
    addEntries(m_similarFilesMenu, m_actions,
               {Separator, {SimilarFilesExportList, "menu导出列表lv2", "导出列表…"}});
    addMenu(bar, m_actions, "menu工具", "工具(&T)",
            {{CreateDesktopShortcut, "menu创建桌面快捷方式", "创建桌面快捷方式"}});
    addMenu(bar, m_actions, "menu帮助", "帮助(&H)",
            {{About, "menu关于", "关于"},
             {LatestVersion, "menu最新版本", "最新版本"},
             {Usage, "menu使用方法", "使用方法"},
             {MakerSites, "menu棠岚软件", "棠岚软件"},
             {CustomSoftware, "menu定制软件", "定制软件"}});
    // Every item has its entry.
    Q_ASSERT(std::find(m_actions.begin(), m_actions.end(), nullptr) == m_actions.end());
}

QAction* MainMenu::action(Item item) const
{
    Q_ASSERT(item >= 0 && item < ItemCount);
    return m_actions.at(static_cast<std::size_t>(item));
}

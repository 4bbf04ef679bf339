/*
 * Builds the menu bar from tables of entries that pair an item with its source text. addMenu()
 * creates a menu and passes its table to addEntries(), which translates the texts, makes the
 * actions and files them in one array indexed by item. Commands are not handled here: other code
 * fetches an action through action(), enables it and connects it. The item order in the enum does
 * not place the entries on screen; the order of the calls and tables does.
 */
#include "MainMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMetaEnum>

#include <algorithm>
#include <initializer_list>

namespace {

struct Entry
{
    MainMenu::Item item; // ItemCount for a separator
    const char* text;
};

// ItemCount is one past the last valid index of the action array, so it can never be mistaken for
// a real entry. The null text is never read, because addEntries() tests the item first.
constexpr Entry Separator{MainMenu::ItemCount, nullptr};

using Actions = std::array<QAction*, MainMenu::ItemCount>;

// An entry's action is named after its item: AllFilesOpenFile gives allFilesOpenFileAction.
QString actionName(MainMenu::Item item)
{
    // The name comes from the enum's meta-object, which Q_ENUM provides. Renaming an item
    // therefore renames its action's object too, and any lookup by object name has to follow.
    QString name = QString::fromLatin1(QMetaEnum::fromType<MainMenu::Item>().valueToKey(item));
    name[0] = name[0].toLower();
    return name + QStringLiteral("Action");
}

// A menu has two objects: the menu itself and the action that stands for it in its parent. Both
// get names, so "toolsMenu" goes with "toolsMenuAction".
void nameMenu(QMenu* menu, const char* name)
{
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Action"));
}

// Appends to whatever the menu already holds, so it can be called several times for one menu, as
// the similar-files menu needs to place a submenu between its entries.
void addEntries(QMenu* menu, Actions& actions, std::initializer_list<Entry> entries)
{
    for (const Entry& entry : entries) {
        if (entry.item == MainMenu::ItemCount) {
            menu->addSeparator();
            continue;
        }
        // The tables hold untranslated source texts that are only marked for translation; the
        // lookup happens here, so a translator has to be installed before the menu bar is built.
        QAction* action = menu->addAction(QCoreApplication::translate("MainMenu", entry.text));
        action->setObjectName(actionName(entry.item));
        action->setEnabled(false); // enabled where its command is wired
        // Catches an item listed twice, which would otherwise overwrite the first action's pointer
        // and leave that entry on screen but out of reach.
        Q_ASSERT(!actions[entry.item]);
        actions[entry.item] = action;
    }
}

QMenu* addMenu(QMenuBar* bar, Actions& actions, const char* name, const char* title,
               std::initializer_list<Entry> entries)
{
    QMenu* menu = bar->addMenu(QCoreApplication::translate("MainMenu", title));
    nameMenu(menu, name);
    addEntries(menu, actions, entries);
    return menu;
}

} // namespace

// Fills the menus from left to right. The similar-files menu is built in stages, because its
// selection submenu sits in the middle: first the file commands, then the submenu, then the filter
// and the export entry. Moving one of these calls moves its entries on screen.
MainMenu::MainMenu(QMenuBar* bar) : QObject(bar)
{
    addMenu(bar, m_actions, "folderMenu", QT_TRANSLATE_NOOP("MainMenu", "目录(&D)"),
            {{ChooseRootFolder, QT_TRANSLATE_NOOP("MainMenu", "指定搜索目录(&F)")},
             Separator,
             {Quit, QT_TRANSLATE_NOOP("MainMenu", "退出(&X)")}});
    m_allFilesMenu =
        addMenu(bar, m_actions, "allFilesMenu", QT_TRANSLATE_NOOP("MainMenu", "全部文件列表(&A)"),
                {{AllFilesOpenFile, QT_TRANSLATE_NOOP("MainMenu", "打开文件(&O)")},
                 {AllFilesOpenInTextEditor, QT_TRANSLATE_NOOP("MainMenu", "用记事本打开文件(&N)")},
                 Separator,
                 {AllFilesOpenFolder, QT_TRANSLATE_NOOP("MainMenu", "打开所在目录(&F)")},
                 {AllFilesShowInFolder, QT_TRANSLATE_NOOP("MainMenu", "打开目录定位到文件(&L)")},
                 Separator,
                 {AllFilesDeleteFile, QT_TRANSLATE_NOOP("MainMenu", "删除选中文件(&D)")},
                 {AllFilesRemoveVanishedRows, QT_TRANSLATE_NOOP("MainMenu", "移除不存在的文件(&R)")},
                 {AllFilesUndoDelete, QT_TRANSLATE_NOOP("MainMenu", "撤销删除(&U)")},
                 Separator,
                 {AllFilesExportList, QT_TRANSLATE_NOOP("MainMenu", "导出列表(&E)…")}});
    m_similarFilesMenu =
        addMenu(bar, m_actions, "similarFilesMenu", QT_TRANSLATE_NOOP("MainMenu", "相似文件列表(&S)"),
                {{SimilarFilesOpenFile, QT_TRANSLATE_NOOP("MainMenu", "打开文件(&O)")},
                 {SimilarFilesOpenInTextEditor, QT_TRANSLATE_NOOP("MainMenu", "用记事本打开(&N)")},
                 Separator,
                 {SimilarFilesOpenFolder, QT_TRANSLATE_NOOP("MainMenu", "打开所在目录(&F)")},
                 {SimilarFilesShowInFolder, QT_TRANSLATE_NOOP("MainMenu", "打开目录定位到文件(&L)")},
                 Separator,
                 {SimilarFilesDeleteFile, QT_TRANSLATE_NOOP("MainMenu", "删除选中文件(&D)")},
                 {SimilarFilesRemoveVanishedRows, QT_TRANSLATE_NOOP("MainMenu", "移除不存在的文件(&R)")},
                 {SimilarFilesRename, QT_TRANSLATE_NOOP("MainMenu", "修改文件名(&M)")},
                 {SimilarFilesUndoDelete, QT_TRANSLATE_NOOP("MainMenu", "撤销删除(&U)")},
                 Separator});
    m_selectionMenu = m_similarFilesMenu->addMenu(QCoreApplication::translate("MainMenu", "选择(&S)"));
    nameMenu(m_selectionMenu, "selectionMenu");
    addEntries(
        m_selectionMenu, m_actions,
        {{SelectAllButFirstOfEachGroup, QT_TRANSLATE_NOOP("MainMenu", "每组保留第一个，选中其余(&F)")},
         {SelectAllButLargestOfEachGroup, QT_TRANSLATE_NOOP("MainMenu", "每组保留最大的文件，选中其余(&L)")},
         {SelectAllButCurrentFolderInGroups,
          QT_TRANSLATE_NOOP("MainMenu", "保留当前行所在文件夹中的文件，选中同组其余(&C)")},
         {SelectAllButOneOfEachIdenticalSet,
          QT_TRANSLATE_NOOP("MainMenu", "每组内容相同的文件只保留一个，选中其余(&D)")},
         Separator,
         {InvertSelection, QT_TRANSLATE_NOOP("MainMenu", "反选(&I)")},
         {ClearSelection, QT_TRANSLATE_NOOP("MainMenu", "取消选择(&N)")}});
    addEntries(
        m_similarFilesMenu, m_actions,
        {Separator,
         {SimilarFilesProtectedGroupsOnly, QT_TRANSLATE_NOOP("MainMenu", "只显示含受保护文件的组(&P)")}});
    // action() returns a usable pointer only once addEntries() has stored it, so this has to
    // follow the call above.
    action(SimilarFilesProtectedGroupsOnly)->setCheckable(true);
    addEntries(m_similarFilesMenu, m_actions,
               {Separator, {SimilarFilesExportList, QT_TRANSLATE_NOOP("MainMenu", "导出列表(&E)…")}});
    m_toolsMenu = addMenu(bar, m_actions, "toolsMenu", QT_TRANSLATE_NOOP("MainMenu", "工具(&T)"),
                          {{CreateDesktopShortcut, QT_TRANSLATE_NOOP("MainMenu", "创建桌面快捷方式(&S)")},
                           {ProtectedFolders, QT_TRANSLATE_NOOP("MainMenu", "受保护的文件夹(&P)…")}});
    addMenu(bar, m_actions, "helpMenu", QT_TRANSLATE_NOOP("MainMenu", "帮助(&H)"),
            {{About, QT_TRANSLATE_NOOP("MainMenu", "关于(&A)")},
             {LatestVersion, QT_TRANSLATE_NOOP("MainMenu", "最新版本(&V)")},
             {Usage, QT_TRANSLATE_NOOP("MainMenu", "使用方法(&U)")},
             {MakerSites, "棠岚软件(&W)"},
             {CustomSoftware, QT_TRANSLATE_NOOP("MainMenu", "定制软件(&C)")}});
    // Every item has its entry.
    Q_ASSERT(std::find(m_actions.begin(), m_actions.end(), nullptr) == m_actions.end());
}

QAction* MainMenu::action(Item item) const
{
    // The assertion is gone in release builds; there at() still throws for an index outside the
    // array, and a negative item turns into a huge index that fails the same way.
    Q_ASSERT(item >= 0 && item < ItemCount);
    return m_actions.at(static_cast<std::size_t>(item));
}

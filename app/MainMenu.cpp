#include "MainMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <initializer_list>

namespace {

struct Entry
{
    const char* name; // empty for a separator
    const char* text;
};

QMenu* addMenu(QMenuBar* bar, const char* name, const char* title, std::initializer_list<Entry> entries)
{
    QMenu* menu = bar->addMenu(QString::fromUtf8(title));
    menu->setObjectName(QString::fromUtf8(name));
    menu->menuAction()->setObjectName(QString::fromUtf8(name));
    for (const Entry& entry : entries) {
        if (*entry.name == '\0') {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromUtf8(entry.text));
        action->setObjectName(QString::fromUtf8(entry.name));
        action->setEnabled(false); // enabled where its command is wired
    }
    return menu;
}

} // namespace

MainMenu::MainMenu(QMenuBar* bar) : QObject(bar)
{
    addMenu(bar, "menu目录", "目录(&D)",
            {{"menu指定搜索目录", "指定搜索目录"}, {"", ""}, {"menu退出", "退出"}});
    m_allFilesMenu = addMenu(bar, "menu_lv1", "全部文件列表(&A)",
                             {{"menu_打开文件lv1", "打开文件"},
                              {"menu用记事本打开", "用记事本打开文件"},
                              {"", ""},
                              {"menu_打开目录lv1", "打开所在目录"},
                              {"menu打开目录定位到文件LV1", "打开目录定位到文件"},
                              {"", ""},
                              {"menu_删除选中文件lv1", "删除选中文件"},
                              {"menu移除不存在的文件lv1", "移除不存在的文件"}});
    m_similarFilesMenu = addMenu(bar, "menu_lv2", "相似文件列表(&S)",
                                 {{"menu_打开文件lv2", "打开文件"},
                                  {"menu用记事本打开lv2", "用记事本打开"},
                                  {"", ""},
                                  {"menu_打开目录lv2", "打开所在目录"},
                                  {"menu打开目录定位到文件", "打开目录定位到文件"},
                                  {"", ""},
                                  {"menu_删除选中文件lv2", "删除选中文件"},
                                  {"menu移除不存在的文件lv2", "移除不存在的文件"},
                                  {"menu修改文件名", "修改文件名"}});
    addMenu(bar, "menu工具", "工具(&T)", {{"menu创建桌面快捷方式", "创建桌面快捷方式"}});
    addMenu(bar, "menu帮助", "帮助(&H)",
            {{"menu关于", "关于"},
             {"menu最新版本", "最新版本"},
             {"menu使用方法", "使用方法"},
             {"menu棠岚软件", "棠岚软件"},
             {"menu定制软件", "定制软件"}});
}

QAction* MainMenu::action(const QString& name) const
{
    auto* bar = static_cast<QMenuBar*>(parent());
    for (QAction* candidate : bar->findChildren<QAction*>(name))
        if (!candidate->menu())
            return candidate;
    return nullptr;
}

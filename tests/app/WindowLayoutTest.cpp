/*
 * Checks the main window from outside: its menus, the arrangement and fonts of its controls, its
 * icon, its context menus and what its status panels open. A new fixture, with its own window,
 * shell record and settings file, is built and shown before a test function runs and dropped after
 * it, so no clicks, rows or calls carry over. Tests reach widgets and actions by object name or by
 * menu item number, act on them with real or hand-made events, then compare widget geometry, the
 * recorded shell calls or the recorded messages with what is expected.
 */
#include "WindowFixture.h"
#include "app/LanguageMenu.h"
#include "app/MainMenu.h"
#include "app/Translations.h"
#include "lists/AllFilesModel.h"
#include "lists/FileIconCache.h"
#include "lists/ResultListView.h"
#include "lists/SimilarFilesModel.h"
#include "packaging/Artwork.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QtTest>

#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>

// Qt Test runs the private slots that take no arguments, so a helper placed among them needs a
// parameter, as verifyRow has, to stay out of the run. Renaming an object in the window breaks the
// lookups here even when the window looks the same.
class WindowLayoutTest : public QObject
{
    Q_OBJECT

private:
    // Held by pointer so that init() can build it anew and cleanup() can destroy it between tests.
    // The window lives inside it, so pointers to widgets and actions are good for one test only.
    std::unique_ptr<WindowFixture> m_fixture;

    MainWindow& window() { return m_fixture->window(); }
    // Searches the whole tree below the window and gives null for a name no child has. The tests
    // use the result directly, so the names they pass must match the object names set in the
    // window.
    QWidget* widget(const char* name) { return m_fixture->find<QWidget>(QString::fromUtf8(name)); }
    QTabWidget* tabs() { return m_fixture->find<QTabWidget>(QStringLiteral("resultTabs")); }
    QAction* menuAction(const char* name) { return m_fixture->find<QAction>(QString::fromUtf8(name)); }
    // Goes by the enum value through the window's menu object, not by object name. This lets
    // everyMenuItemIsItsOwnEntry compare the two ways to an action.
    QAction* item(MainMenu::Item item) { return window().menu()->action(item); }

private slots:
    // Runs before each test function and again for each data row of listMenusFromTheKeyboard. If
    // the check below fails, the test function is skipped.
    void init()
    {
        m_fixture = std::make_unique<WindowFixture>();
        m_fixture->open().show();
        // Visibility and geometry mean little until the window is on screen: isVisible() is false
        // for a child of a hidden window, and layouts may not have run. The tests below count on
        // this wait.
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
    }

    void cleanup() { m_fixture.reset(); }

    void menuBarInItsOrder()
    {
        QCOMPARE(window().windowTitle(), QStringLiteral("棠岚名镜-棠岚软件"));
        QStringList shown;
        // A lambda cannot name itself, so it is handed to itself as self to walk submenus. The
        // return type is spelled out because the body calls self before a return type could be
        // deduced. Each level adds two spaces: an entry of 目录 starts with two, an entry of the 选择
        // submenu with four.
        const auto addEntries = [&shown](const QMenu* menu, const QString& indent, const auto& self) -> void {
            for (QAction* entry : menu->actions()) {
                // A separator becomes the indent and a dash, another entry its object name, text
                // and state, such as "  quitAction 退出(&X) on". The state is the entry's own, so a
                // disabled parent menu does not turn its entries off.
                shown.append(entry->isSeparator() ? indent + u'-'
                                                  : indent + QStringLiteral("%1 %2 %3")
                                                                 .arg(entry->objectName(), entry->text(),
                                                                      entry->isEnabled() ? "on" : "off"));
                // The submenu's own line has been added already, so its entries follow right below
                // it.
                if (entry->menu())
                    self(entry->menu(), indent + QStringLiteral("  "), self);
            }
        };
        // Top-level menus add just their text, with no name or state; whether they are enabled is
        // the matter of tabsSwapTheListMenus.
        for (QAction* top : window().menuBar()->actions()) {
            shown.append(top->text());
            addEntries(top->menu(), QStringLiteral("  "), addEntries);
        }
        // The whole list is compared, so an entry added, dropped, moved, renamed or switched on or
        // off fails the test. Both undo entries are off because nothing has been deleted in the
        // new window. The texts are the source texts, with the mnemonic letter in brackets.
        const QStringList expected = {
            "目录(&D)",
            "  chooseRootFolderAction 指定搜索目录(&F) on",
            "  -",
            "  quitAction 退出(&X) on",
            "全部文件列表(&A)",
            "  allFilesOpenFileAction 打开文件(&O) on",
            "  allFilesOpenInTextEditorAction 用记事本打开文件(&N) on",
            "  -",
            "  allFilesOpenFolderAction 打开所在目录(&F) on",
            "  allFilesShowInFolderAction 打开目录定位到文件(&L) on",
            "  -",
            "  allFilesDeleteFileAction 删除选中文件(&D) on",
            "  allFilesRemoveVanishedRowsAction 移除不存在的文件(&R) on",
            "  allFilesUndoDeleteAction 撤销删除(&U) off",
            "  -",
            "  allFilesExportListAction 导出列表(&E)… on",
            "相似文件列表(&S)",
            "  similarFilesOpenFileAction 打开文件(&O) on",
            "  similarFilesOpenInTextEditorAction 用记事本打开(&N) on",
            "  -",
            "  similarFilesOpenFolderAction 打开所在目录(&F) on",
            "  similarFilesShowInFolderAction 打开目录定位到文件(&L) on",
            "  -",
            "  similarFilesDeleteFileAction 删除选中文件(&D) on",
            "  similarFilesRemoveVanishedRowsAction 移除不存在的文件(&R) on",
            "  similarFilesRenameAction 修改文件名(&M) on",
            "  similarFilesUndoDeleteAction 撤销删除(&U) off",
            "  -",
            "  selectionMenuAction 选择(&S) on",
            "    selectAllButFirstOfEachGroupAction 每组保留第一个，选中其余(&F) on",
            "    selectAllButLargestOfEachGroupAction 每组保留最大的文件，选中其余(&L) on",
            "    selectAllButCurrentFolderInGroupsAction 保留当前行所在文件夹中的文件，选中同组其余(&C) on",
            "    selectAllButOneOfEachIdenticalSetAction 每组内容相同的文件只保留一个，选中其余(&D) on",
            "    -",
            "    invertSelectionAction 反选(&I) on",
            "    clearSelectionAction 取消选择(&N) on",
            "  -",
            "  similarFilesProtectedGroupsOnlyAction 只显示含受保护文件的组(&P) on",
            "  -",
            "  similarFilesExportListAction 导出列表(&E)… on",
            "工具(&T)",
            "  createDesktopShortcutAction 创建桌面快捷方式(&S) on",
            "  protectedFoldersAction 受保护的文件夹(&P)… on",
            "  languageMenuAction 语言 / Language(&L) on",
            "    systemLanguageAction 跟随系统(&S) on",
            "    chineseLanguageAction 中文(&C) on",
            "    englishLanguageAction English(&E) on",
            "帮助(&H)",
            "  aboutAction 关于(&A) on",
            "  latestVersionAction 最新版本(&V) on",
            "  usageAction 使用方法(&U) on",
            "  makerSitesAction 棠岚软件(&W) on",
            "  customSoftwareAction 定制软件(&C) on",
        };
        QCOMPARE(shown, expected);
    }

    void everyMenuItemIsItsOwnEntry()
    {
        const QMenuBar* bar = window().menuBar();
        // One row for each item: the menu that must hold its action directly, the action's object
        // name and its text. For an item of the selection submenu the menu is selectionMenu, not
        // similarFilesMenu around it.
        struct Case
        {
            MainMenu::Item item;
            const char* menu;
            const char* name;
            const char* text;
        };
        const Case cases[] = {
            {MainMenu::ChooseRootFolder, "folderMenu", "chooseRootFolderAction", "指定搜索目录(&F)"},
            {MainMenu::Quit, "folderMenu", "quitAction", "退出(&X)"},
            {MainMenu::AllFilesOpenFile, "allFilesMenu", "allFilesOpenFileAction", "打开文件(&O)"},
            {MainMenu::AllFilesOpenInTextEditor, "allFilesMenu", "allFilesOpenInTextEditorAction",
             "用记事本打开文件(&N)"},
            {MainMenu::AllFilesOpenFolder, "allFilesMenu", "allFilesOpenFolderAction", "打开所在目录(&F)"},
            {MainMenu::AllFilesShowInFolder, "allFilesMenu", "allFilesShowInFolderAction",
             "打开目录定位到文件(&L)"},
            {MainMenu::AllFilesDeleteFile, "allFilesMenu", "allFilesDeleteFileAction", "删除选中文件(&D)"},
            {MainMenu::AllFilesRemoveVanishedRows, "allFilesMenu", "allFilesRemoveVanishedRowsAction",
             "移除不存在的文件(&R)"},
            {MainMenu::AllFilesUndoDelete, "allFilesMenu", "allFilesUndoDeleteAction", "撤销删除(&U)"},
            {MainMenu::AllFilesExportList, "allFilesMenu", "allFilesExportListAction", "导出列表(&E)…"},
            {MainMenu::SimilarFilesOpenFile, "similarFilesMenu", "similarFilesOpenFileAction",
             "打开文件(&O)"},
            {MainMenu::SimilarFilesOpenInTextEditor, "similarFilesMenu", "similarFilesOpenInTextEditorAction",
             "用记事本打开(&N)"},
            {MainMenu::SimilarFilesOpenFolder, "similarFilesMenu", "similarFilesOpenFolderAction",
             "打开所在目录(&F)"},
            {MainMenu::SimilarFilesShowInFolder, "similarFilesMenu", "similarFilesShowInFolderAction",
             "打开目录定位到文件(&L)"},
            {MainMenu::SimilarFilesDeleteFile, "similarFilesMenu", "similarFilesDeleteFileAction",
             "删除选中文件(&D)"},
            {MainMenu::SimilarFilesRemoveVanishedRows, "similarFilesMenu",
             "similarFilesRemoveVanishedRowsAction", "移除不存在的文件(&R)"},
            {MainMenu::SimilarFilesRename, "similarFilesMenu", "similarFilesRenameAction", "修改文件名(&M)"},
            {MainMenu::SimilarFilesUndoDelete, "similarFilesMenu", "similarFilesUndoDeleteAction",
             "撤销删除(&U)"},
            {MainMenu::SimilarFilesExportList, "similarFilesMenu", "similarFilesExportListAction",
             "导出列表(&E)…"},
            {MainMenu::SimilarFilesProtectedGroupsOnly, "similarFilesMenu",
             "similarFilesProtectedGroupsOnlyAction", "只显示含受保护文件的组(&P)"},
            {MainMenu::SelectAllButFirstOfEachGroup, "selectionMenu", "selectAllButFirstOfEachGroupAction",
             "每组保留第一个，选中其余(&F)"},
            {MainMenu::SelectAllButLargestOfEachGroup, "selectionMenu",
             "selectAllButLargestOfEachGroupAction", "每组保留最大的文件，选中其余(&L)"},
            {MainMenu::SelectAllButCurrentFolderInGroups, "selectionMenu",
             "selectAllButCurrentFolderInGroupsAction", "保留当前行所在文件夹中的文件，选中同组其余(&C)"},
            {MainMenu::SelectAllButOneOfEachIdenticalSet, "selectionMenu",
             "selectAllButOneOfEachIdenticalSetAction", "每组内容相同的文件只保留一个，选中其余(&D)"},
            {MainMenu::InvertSelection, "selectionMenu", "invertSelectionAction", "反选(&I)"},
            {MainMenu::ClearSelection, "selectionMenu", "clearSelectionAction", "取消选择(&N)"},
            {MainMenu::CreateDesktopShortcut, "toolsMenu", "createDesktopShortcutAction",
             "创建桌面快捷方式(&S)"},
            {MainMenu::ProtectedFolders, "toolsMenu", "protectedFoldersAction", "受保护的文件夹(&P)…"},
            {MainMenu::About, "helpMenu", "aboutAction", "关于(&A)"},
            {MainMenu::LatestVersion, "helpMenu", "latestVersionAction", "最新版本(&V)"},
            {MainMenu::Usage, "helpMenu", "usageAction", "使用方法(&U)"},
            {MainMenu::MakerSites, "helpMenu", "makerSitesAction", "棠岚软件(&W)"},
            {MainMenu::CustomSoftware, "helpMenu", "customSoftwareAction", "定制软件(&C)"},
        };
        // Ties the table to the enum: an item added to MainMenu::Item before ItemCount without a
        // row here fails at once instead of going unchecked.
        QCOMPARE(std::size(cases), std::size_t(MainMenu::ItemCount));
        // Actions met so far. It first proves that no two items share an action, then serves the
        // walk over the bar, which looks for entries that belong to no item.
        QSet<QAction*> seen;
        for (const Case& c : cases) {
            // The enum key is the failure message, so a failing row names its item. Without it the
            // report would point at the same source line for every row.
            const char* key = QMetaEnum::fromType<MainMenu::Item>().valueToKey(c.item);
            QAction* action = item(c.item);
            // An item must be something to trigger: a separator or the entry that opens a submenu
            // does not count.
            QVERIFY2(action && !action->isSeparator() && !action->menu(), key);
            QCOMPARE(action->objectName(), QString::fromUtf8(c.name));
            QCOMPARE(action->text(), QString::fromUtf8(c.text));
            // In its own menu of the bar, and no other item's entry.
            const auto* menu = bar->findChild<QMenu*>(QString::fromUtf8(c.menu));
            // findChild() searches nested menus too, so it also reaches selectionMenu, while
            // actions() lists direct entries only. An action that slipped from the submenu into
            // the menu around it therefore fails.
            QVERIFY2(menu && menu->actions().contains(action), key);
            QVERIFY2(!seen.contains(action), key);
            seen.insert(action);
        }
        // Every entry of the bar is some item's.
        for (QAction* top : bar->actions())
            for (QAction* entry : top->menu()->actions()) {
                // This case comes first because the language entry has a submenu as well, and its
                // actions are not in seen; the next branch would reject them. The three are the
                // system's language, Chinese and English, as menuBarInItsOrder lists them.
                if (entry->menu() == window().languageMenu()->menu()) // the languages, not items
                    QCOMPARE(entry->menu()->actions().size(), 3);
                else if (entry->menu()) // the selection submenu; its own entries are items
                    for (QAction* inner : entry->menu()->actions())
                        QVERIFY2(inner->isSeparator() || seen.contains(inner),
                                 qPrintable(inner->objectName()));
                else
                    QVERIFY2(entry->isSeparator() || seen.contains(entry), qPrintable(entry->objectName()));
            }
        // The list menus are the lists' context menus.
        QCOMPARE(window().menu()->allFilesMenu(), bar->findChild<QMenu*>(QStringLiteral("allFilesMenu")));
        // The menu objects must be the same, not just alike, so a change to an entry shows both in
        // the bar and on a right click.
        QCOMPARE(window().menu()->similarFilesMenu(),
                 bar->findChild<QMenu*>(QStringLiteral("similarFilesMenu")));
    }

    void helpCommandsAndTheBrandPanelOpenTheMakersPages()
    {
        // Triggering the action runs its handler without opening the menu.
        item(MainMenu::LatestVersion)->trigger();
        item(MainMenu::MakerSites)->trigger();
        // The panel gets a release without a press before it, so it must act on the release
        // itself. sendEvent() delivers at once and does not take the event over, which is why it
        // can live on the stack.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget("brandPanel"), &release);
        // Other shell calls are left out, and the order of opening is kept. Two commands and one
        // click give four pages, so at least one of them opens more than one page.
        QStringList pages;
        for (const RecordingShellServices::Call& call : m_fixture->shell.calls())
            if (call.method == QStringLiteral("openWebPage"))
                pages.append(call.text);
        QCOMPARE(pages, QStringList({"https://www.example.com/mingjing/", "https://www.example.com/",
                                     "https://soft.example.com/", "https://www.example.com/"}));
    }

    void clickOnTheStatusPanelOpensTheShownFile()
    {
        QTemporaryDir folder;
        const QString file = folder.path() + QStringLiteral("/歌曲.mp3");
        // Creates an empty file; the temporary QFile closes it at the end of the statement. The
        // file has to exist, as that is what sets the first click apart from the second.
        QFile(file).open(QIODevice::WriteOnly);
        // Set up before the first click so that it collects the message the missing file brings.
        RecordedMessages messages;
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        // Three kinds of status text, clicked in turn: a file that exists, a path in the same
        // folder with no file, and a progress text that is no path.
        window().setStatusText(file);
        QCoreApplication::sendEvent(widget("statusPanel"), &release);
        window().setStatusText(folder.path() + QStringLiteral("/gone.mp3"));
        QCoreApplication::sendEvent(widget("statusPanel"), &release);
        window().setStatusText(QStringLiteral("正在查找：abc"));
        QCoreApplication::sendEvent(widget("statusPanel"), &release);

        // Exactly one call and one message for three clicks: the existing file is opened, the
        // missing one is reported, and the progress text brings neither.
        QCOMPARE(m_fixture->shell.calls().size(), std::size_t(1));
        QCOMPARE(m_fixture->shell.calls().front().method, QStringLiteral("openWithDefaultApplication"));
        // The shell is given the path as bytes, here the UTF-8 form of the name with its Chinese
        // characters.
        QCOMPARE(m_fixture->shell.calls().front().paths, QByteArrayList({file.toUtf8()}));
        QCOMPARE(messages.texts(), QStringList({"此文件不存在！"}));
    }

    void windowIconAndRowPictureComeFromTheArtwork()
    {
        // The icon is asked for at the picture's own size and turned into its format, because two
        // QImages of different size or format are unequal even when they look the same.
        const QImage expected = artwork::rowPicture().toImage();
        QCOMPARE(window()
                     .icons()
                     .defaultImage()
                     .pixmap(expected.size())
                     .toImage()
                     .convertToFormat(expected.format()),
                 expected);
        // Asking for the default picture above must not have added an entry to the icon cache.
        QCOMPARE(window().icons().count(), 0);
    }

    void tabsSwapTheListMenus()
    {
        QAction* allFiles = menuAction("allFilesMenuAction");
        QAction* similarFiles = menuAction("similarFilesMenuAction");
        // A new window starts on the all-files tab, so the first pair of checks tests the starting
        // state, not a switch.
        QCOMPARE(tabs()->currentIndex(), 0);
        QVERIFY(allFiles->isEnabled());
        QVERIFY(!similarFiles->isEnabled());
        tabs()->setCurrentIndex(1);
        QVERIFY(!allFiles->isEnabled());
        QVERIFY(similarFiles->isEnabled());
        QVERIFY(widget("similarFilesList")->isVisible());
        QVERIFY(!widget("allFilesList")->isVisible());
        // The search strip belongs to the all-files page and must go away with it.
        QVERIFY(!widget("keywordBox")->isVisible());
        // Switching back shows that the menus follow the tab both ways, not just on the first
        // change.
        tabs()->setCurrentIndex(0);
        QVERIFY(allFiles->isEnabled());
        QVERIFY(!similarFiles->isEnabled());
    }

    // Controls left to right in one row: each starts after the one before it ends, and all share
    // some height.
    void verifyRow(const QList<const char*>& names)
    {
        // QRect::right() is the last pixel inside, so touching controls pass: one at x 0 and 80
        // wide has right 79, and the next may start at 80. Geometry is relative to the parent, so
        // the names in one call must be siblings. A list of fewer than two names checks nothing.
        for (qsizetype i = 1; i < names.size(); ++i) {
            const QRect before = widget(names[i - 1])->geometry();
            const QRect after = widget(names[i])->geometry();
            QVERIFY2(before.right() < after.left(), names[i]);
            // The two height ranges must share at least one pixel row: 10 to 35 and 12 to 30 do,
            // 10 to 35 and 36 to 60 do not. Controls of different heights can thus stand in one
            // row.
            QVERIFY2(before.top() <= after.bottom() && after.top() <= before.bottom(), names[i]);
        }
    }

    void arrangement()
    {
        // The option frame's three rows, the start button beside them.
        verifyRow({"rootLabel", "rootBox", "browseButton"});
        verifyRow({"patternLabel", "patternBox", "clearHistoryButton", "extensionRuleLabel",
                   "extensionRuleBox", "sameSizeCheck", "contentCheck"});
        verifyRow({"foldVariantsCheck", "foldWidthCheck"});
        // The two folding check boxes start at the left edge of the name-mode box and lie wholly
        // below it.
        QCOMPARE(widget("foldVariantsCheck")->x(), widget("nameModeBox")->x());
        QVERIFY(widget("nameModeBox")->geometry().bottom() < widget("foldVariantsCheck")->y());
        verifyRow({"nameModeLabel", "nameModeBox", "minLengthLabel", "minLengthBox", "progressBar"});
        QVERIFY(widget("rootBox")->geometry().bottom() < widget("patternBox")->y());
        QVERIFY(widget("patternBox")->geometry().bottom() < widget("nameModeBox")->y());
        for (const char* name : {"rootLabel", "patternLabel", "nameModeLabel"})
            QCOMPARE(widget(name)->x(), widget("rootLabel")->x());
        // The second captions of the pattern row and the name-mode row form a column, as the first
        // captions do above.
        QCOMPARE(widget("extensionRuleLabel")->x(), widget("minLengthLabel")->x());
        // The folder row and the progress bar end at the same pixel, which gives the block of
        // options a straight right edge.
        QCOMPARE(widget("browseButton")->geometry().right(), widget("progressBar")->geometry().right());
        const QRect start = widget("startButton")->geometry();
        // The start button stands right of that block. It begins above the middle of the pattern
        // box and ends below its bottom, so it spans more than one row, and it is at least twice
        // as high as the browse button: 48 pixels for one of 24.
        QVERIFY(start.left() > widget("browseButton")->geometry().right());
        QVERIFY(start.top() < widget("patternBox")->geometry().center().y());
        QVERIFY(start.bottom() > widget("patternBox")->geometry().bottom());
        QVERIFY(start.height() >= 2 * widget("browseButton")->height());

        // The tabs under the frame, the search strip above the all-files list.
        QVERIFY(tabs()->y() > widget("optionFrame")->geometry().bottom());
        verifyRow({"allFilesCountLabel", "keywordLabel", "keywordBox", "findFirstButton", "findNextButton",
                   "findToListButton"});
        QVERIFY(widget("allFilesList")->y() > widget("keywordBox")->geometry().bottom());
        // Looked up under the status bar, so a panel of that name elsewhere in the window would
        // not do.
        QCOMPARE(window().statusBar()->findChild<QLabel*>(QStringLiteral("brandPanel"))->text(),
                 QStringLiteral("棠岚软件"));
    }

    void listsFillTheirTabs()
    {
        window().resize(1200, 800);
        for (const int tab : {ResultTabs::AllFilesTab, ResultTabs::SimilarFilesTab}) {
            tabs()->setCurrentIndex(tab);
            const QWidget* list = window().tabs()->viewOfTab(tab);
            // The window system may apply a new size later than resize() returns, so the size is
            // waited for before anything is measured.
            QTRY_COMPARE(window().size(), QSize(1200, 800));
            QTRY_VERIFY(list->isVisible());
            // Within a few pixels of the page's edges, and the tabs within a few of the window's.
            const QRect page = list->parentWidget()->rect();
            // The list's geometry is in its page's coordinates, the same as the page's rect(), so
            // the edges can be subtracted directly. In a page with right edge 1189, a list from 2
            // to 1187 leaves 2 pixels on both sides.
            const QRect inPage = list->geometry();
            QVERIFY(inPage.left() - page.left() <= 4 && page.right() - inPage.right() <= 4);
            QVERIFY(page.bottom() - inPage.bottom() <= 4);
            QVERIFY(window().centralWidget()->width() - tabs()->width() <= 4);
            // The tabs' bottom edge is mapped to the window first, since the status bar's y is
            // counted from there and that of the tabs from their own parent.
            QVERIFY(window().statusBar()->y() - tabs()->mapTo(&window(), tabs()->rect().bottomLeft()).y() <=
                    4);
        }
        // No smaller than its controls need.
        window().resize(10, 10);
        // Far less than the controls need, so the window must stop at its minimum size.
        QTRY_COMPARE(window().size(), window().minimumSize());
        // Strictly wider than the option frame needs, so the smallest window cannot cut the frame.
        QVERIFY(window().minimumWidth() > widget("optionFrame")->minimumSizeHint().width());
    }

    void listMenusOnRightClickAndOpenOnDoubleClick()
    {
        // A row to click on.
        FileEntry entry;
        entry.fullPath = QStringLiteral("/x/y.txt");
        entry.baseName = QStringLiteral("y");
        auto entries = std::make_shared<FileEntryList>(FileEntryList{entry});
        // Fills the model directly, so the test needs no search and no file on disk.
        window().allFilesModel()->fill(entries, nullptr);
        auto* view = m_fixture->find<ResultListView>(QStringLiteral("allFilesList"));
        // visualRect() gives viewport coordinates, so the clicks below go to the viewport, not to
        // the view.
        const QPoint row = view->visualRect(window().allFilesModel()->index(0, 0)).center();

        auto* menu = m_fixture->find<QMenu>(QStringLiteral("allFilesMenu"));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row);
        QVERIFY(!menu->isVisible());
        QTest::mouseClick(view->viewport(), Qt::RightButton, {}, row);
        QTRY_VERIFY(menu->isVisible());
        // An open popup takes the mouse input, so it has to be closed before the double click.
        menu->close();

        QAction* open = item(MainMenu::AllFilesOpenFile);
        // Watches the menu's own action: the double click must go through it, once, and not
        // through a separate path. The message then shows that the handler really tried the file.
        QSignalSpy opened(open, &QAction::triggered);
        RecordedMessages messages; // the row's file does not exist
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, row);
        QCOMPARE(opened.count(), 1);
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("此文件不存在！")});

        tabs()->setCurrentIndex(1);
        auto* similarView = m_fixture->find<ResultListView>(QStringLiteral("similarFilesList"));
        auto* similarMenu = m_fixture->find<QMenu>(QStringLiteral("similarFilesMenu"));
        // This test puts no row in the similar-files list, so the menu must open without one under
        // the mouse.
        QTest::mouseClick(similarView->viewport(), Qt::RightButton, {}, QPoint(20, 20));
        QTRY_VERIFY(similarMenu->isVisible());
        similarMenu->close();
    }

    void listMenusFromTheKeyboard_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("how");
        // Two lists times three ways give six rows, with names such as "all files: Shift+F10".
        for (const int tab : {0, 1}) {
            const QByteArray list = tab == 0 ? "all files: " : "similar files: ";
            QTest::newRow(list + "menu key") << tab << "menu key";
            QTest::newRow(list + "Shift+F10") << tab << "shift f10";
            QTest::newRow(list + "context-menu event") << tab << "event";
        }
    }
    void listMenusFromTheKeyboard()
    {
        QFETCH(int, tab);
        QFETCH(QString, how);
        auto entries = std::make_shared<FileEntryList>();
        for (int i = 0; i < 3; ++i) {
            FileEntry entry;
            entry.fullPath = QStringLiteral("/x/%1.txt").arg(i);
            entry.baseName = QString::number(i);
            entry.folderPath = QStringLiteral("/x");
            entries->push_back(entry);
        }
        window().allFilesModel()->fill(entries, nullptr);
        auto similar = std::make_shared<SimilarEntries>();
        // The similar list shares the entries with the all-files list and refers to them by the
        // numbers 0, 1 and 2.
        for (int i = 0; i < 3; ++i)
            similar->appendMember(i);
        window().similarFilesModel()->fill(entries, similar, nullptr);
        tabs()->setCurrentIndex(tab);
        auto* view = m_fixture->find<ResultListView>(
            QString::fromLatin1(tab == 0 ? "allFilesList" : "similarFilesList"));
        auto* menu =
            m_fixture->find<QMenu>(QString::fromLatin1(tab == 0 ? "allFilesMenu" : "similarFilesMenu"));
        // The view's tab has just been chosen, and a view that is still hidden cannot take the
        // focus that the key presses need.
        QTRY_VERIFY(view->isVisible());
        view->setFocus(Qt::OtherFocusReason);
        // The middle row is made current, so a menu placed at the top of the list would miss it.
        view->setCurrentIndex(view->model()->index(1, 0));
        const QRect row = view->visualRect(view->model()->index(1, 0));

        if (how == QStringLiteral("menu key")) {
            QTest::keyClick(view, Qt::Key_Menu);
        } else if (how == QStringLiteral("shift f10")) {
            QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier);
        } else {
            // The event carries a point near the view's top left corner, away from row 1. A
            // handler that used this point instead of the current row would fail the position
            // check.
            QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                    view->mapToGlobal(QPoint(2, 2)));
            QCoreApplication::sendEvent(view, &event);
        }
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(QApplication::activePopupWidget(), menu);
        // At the current row, not at the mouse.
        const QRect rowOnScreen(view->viewport()->mapToGlobal(row.topLeft()), row.size());
        // The menu may start anywhere on the row or directly below it. For a row from 100 to 119,
        // a y of 100 to 120 passes.
        QVERIFY2(menu->y() >= rowOnScreen.top() && menu->y() <= rowOnScreen.bottom() + 1,
                 qPrintable(QStringLiteral("menu at %1, row %2 to %3")
                                .arg(menu->y())
                                .arg(rowOnScreen.top())
                                .arg(rowOnScreen.bottom())));
        menu->close();
    }

    void optionBoxesFitTheirTexts()
    {
        // Every entry and caption shows whole; the layout never narrows them below.
        for (const char* name : {"extensionRuleBox", "minLengthBox", "nameModeBox", "sameSizeCheck",
                                 "contentCheck", "foldVariantsCheck", "foldWidthCheck"}) {
            QWidget* box = widget(name);
            // The size hint covers the text along with the frame, arrow or check mark, in the font
            // and style in use, so no fixed pixel width is needed here.
            QVERIFY2(
                box->width() >= box->sizeHint().width(),
                qPrintable(
                    QStringLiteral("%1: %2 < %3").arg(name).arg(box->width()).arg(box->sizeHint().width())));
        }
        auto* nameMode = m_fixture->find<QComboBox>(QStringLiteral("nameModeBox"));
        // The last entry is taken as the longest; a longer one added before it would need another
        // choice here. The box must be wider than the bare text, as the arrow and frame need room
        // too.
        const QString longest = nameMode->itemText(nameMode->count() - 1);
        QVERIFY(nameMode->width() > nameMode->fontMetrics().horizontalAdvance(longest));
        // The labels and the equal-size check box in the system's font, bold; the rest plain.
        for (const char* name : {"rootLabel", "patternLabel", "extensionRuleLabel", "sameSizeCheck",
                                 "nameModeLabel", "minLengthLabel"}) {
            QCOMPARE(widget(name)->font().family(), QApplication::font().family());
            QVERIFY2(widget(name)->font().bold(), name);
        }
        QVERIFY(!widget("rootBox")->font().bold());
        // A long pattern in the history leaves the pattern box as wide as it was.
        auto* patterns = m_fixture->find<QComboBox>(QStringLiteral("patternBox"));
        // The new entry is 40 times 6, so 240, characters long. Posted events are delivered before
        // the second measurement so that a pending layout change would show.
        const int patternWidth = patterns->width();
        window().options()->appendPatternEntry(QStringLiteral("*.mp3;").repeated(40));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(patterns->width(), patternWidth);
    }

    void standardButtonsReadChinese()
    {
        // The translation goes in before the box is built, so its button is made with the Chinese
        // text. The box is not shown, so nothing waits for an answer.
        QVERIFY(installWindowTranslations(*QCoreApplication::instance(), InterfaceLanguage::Chinese));
        QMessageBox box(QMessageBox::Critical, QStringLiteral("棠岚名镜"), QStringLiteral("请先停止搜索！"),
                        QMessageBox::Ok);
        QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
    }
};

// Makes the QApplication that widgets need and runs the test slots in the order they are declared.
QTEST_MAIN(WindowLayoutTest)
#include "WindowLayoutTest.moc"

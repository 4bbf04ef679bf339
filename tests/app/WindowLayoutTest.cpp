#include "WindowFixture.h"
#include "app/LanguageMenu.h"
#include "app/MainMenu.h"
#include "app/Translations.h"
#include "lists/AllFilesModel.h"
#include "lists/FileIconCache.h"
#include "lists/ResultListView.h"
#include "lists/SimilarFilesModel.h"
#include "packaging/Artwork.h"
#include "widgets/Twips.h"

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

class WindowLayoutTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WindowFixture> m_fixture;

    MainWindow& window() { return m_fixture->window(); }
    QWidget* widget(const char* name) { return m_fixture->find<QWidget>(QString::fromUtf8(name)); }
    QTabWidget* tabs() { return m_fixture->find<QTabWidget>(QStringLiteral("resultTabs")); }
    QAction* menuAction(const char* name) { return m_fixture->find<QAction>(QString::fromUtf8(name)); }
    QAction* item(MainMenu::Item item) { return window().menu()->action(item); }

private slots:
    void init()
    {
        m_fixture = std::make_unique<WindowFixture>();
        m_fixture->open().show();
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
    }

    void cleanup() { m_fixture.reset(); }

    void menuBarInItsOrder()
    {
        QCOMPARE(window().windowTitle(), QStringLiteral("棠岚名镜-棠岚软件"));
        QStringList shown;
        const auto addEntries = [&shown](const QMenu* menu, const QString& indent, const auto& self) -> void {
            for (QAction* entry : menu->actions()) {
                shown.append(entry->isSeparator() ? indent + u'-'
                                                  : indent + QStringLiteral("%1 %2 %3")
                                                                 .arg(entry->objectName(), entry->text(),
                                                                      entry->isEnabled() ? "on" : "off"));
                if (entry->menu())
                    self(entry->menu(), indent + QStringLiteral("  "), self);
            }
        };
        for (QAction* top : window().menuBar()->actions()) {
            shown.append(top->text());
            addEntries(top->menu(), QStringLiteral("  "), addEntries);
        }
        const QStringList expected = {
            "目录(&D)",
            "  chooseRootFolderAction 指定搜索目录 on",
            "  -",
            "  quitAction 退出 on",
            "全部文件列表(&A)",
            "  allFilesOpenFileAction 打开文件 on",
            "  allFilesOpenInTextEditorAction 用记事本打开文件 on",
            "  -",
            "  allFilesOpenFolderAction 打开所在目录 on",
            "  allFilesShowInFolderAction 打开目录定位到文件 on",
            "  -",
            "  allFilesDeleteFileAction 删除选中文件 on",
            "  allFilesRemoveVanishedRowsAction 移除不存在的文件 on",
            "  allFilesUndoDeleteAction 撤销删除 off",
            "  -",
            "  allFilesExportListAction 导出列表… on",
            "相似文件列表(&S)",
            "  similarFilesOpenFileAction 打开文件 on",
            "  similarFilesOpenInTextEditorAction 用记事本打开 on",
            "  -",
            "  similarFilesOpenFolderAction 打开所在目录 on",
            "  similarFilesShowInFolderAction 打开目录定位到文件 on",
            "  -",
            "  similarFilesDeleteFileAction 删除选中文件 on",
            "  similarFilesRemoveVanishedRowsAction 移除不存在的文件 on",
            "  similarFilesRenameAction 修改文件名 on",
            "  similarFilesUndoDeleteAction 撤销删除 off",
            "  -",
            "  selectionMenuAction 选择 on",
            "    selectAllButFirstOfEachGroupAction 每组保留第一个，选中其余 on",
            "    selectAllButLargestOfEachGroupAction 每组保留最大的文件，选中其余 on",
            "    selectAllButCurrentFolderInGroupsAction 保留当前行所在文件夹中的文件，选中同组其余 on",
            "    -",
            "    invertSelectionAction 反选 on",
            "    clearSelectionAction 取消选择 on",
            "  -",
            "  similarFilesExportListAction 导出列表… on",
            "工具(&T)",
            "  createDesktopShortcutAction 创建桌面快捷方式 on",
            "  languageMenuAction 语言 / Language on",
            "    systemLanguageAction 跟随系统 on",
            "    chineseLanguageAction 中文 on",
            "    englishLanguageAction English on",
            "帮助(&H)",
            "  aboutAction 关于 on",
            "  latestVersionAction 最新版本 on",
            "  usageAction 使用方法 on",
            "  makerSitesAction 棠岚软件 on",
            "  customSoftwareAction 定制软件 on",
        };
        QCOMPARE(shown, expected);
    }

    void everyMenuItemIsItsOwnEntry()
    {
        const QMenuBar* bar = window().menuBar();
        struct Case
        {
            MainMenu::Item item;
            const char* menu;
            const char* name;
            const char* text;
        };
        const Case cases[] = {
            {MainMenu::ChooseRootFolder, "folderMenu", "chooseRootFolderAction", "指定搜索目录"},
            {MainMenu::Quit, "folderMenu", "quitAction", "退出"},
            {MainMenu::AllFilesOpenFile, "allFilesMenu", "allFilesOpenFileAction", "打开文件"},
            {MainMenu::AllFilesOpenInTextEditor, "allFilesMenu", "allFilesOpenInTextEditorAction",
             "用记事本打开文件"},
            {MainMenu::AllFilesOpenFolder, "allFilesMenu", "allFilesOpenFolderAction", "打开所在目录"},
            {MainMenu::AllFilesShowInFolder, "allFilesMenu", "allFilesShowInFolderAction",
             "打开目录定位到文件"},
            {MainMenu::AllFilesDeleteFile, "allFilesMenu", "allFilesDeleteFileAction", "删除选中文件"},
            {MainMenu::AllFilesRemoveVanishedRows, "allFilesMenu", "allFilesRemoveVanishedRowsAction",
             "移除不存在的文件"},
            {MainMenu::AllFilesUndoDelete, "allFilesMenu", "allFilesUndoDeleteAction", "撤销删除"},
            {MainMenu::AllFilesExportList, "allFilesMenu", "allFilesExportListAction", "导出列表…"},
            {MainMenu::SimilarFilesOpenFile, "similarFilesMenu", "similarFilesOpenFileAction", "打开文件"},
            {MainMenu::SimilarFilesOpenInTextEditor, "similarFilesMenu", "similarFilesOpenInTextEditorAction",
             "用记事本打开"},
            {MainMenu::SimilarFilesOpenFolder, "similarFilesMenu", "similarFilesOpenFolderAction",
             "打开所在目录"},
            {MainMenu::SimilarFilesShowInFolder, "similarFilesMenu", "similarFilesShowInFolderAction",
             "打开目录定位到文件"},
            {MainMenu::SimilarFilesDeleteFile, "similarFilesMenu", "similarFilesDeleteFileAction",
             "删除选中文件"},
            {MainMenu::SimilarFilesRemoveVanishedRows, "similarFilesMenu",
             "similarFilesRemoveVanishedRowsAction", "移除不存在的文件"},
            {MainMenu::SimilarFilesRename, "similarFilesMenu", "similarFilesRenameAction", "修改文件名"},
            {MainMenu::SimilarFilesUndoDelete, "similarFilesMenu", "similarFilesUndoDeleteAction",
             "撤销删除"},
            {MainMenu::SimilarFilesExportList, "similarFilesMenu", "similarFilesExportListAction",
             "导出列表…"},
            {MainMenu::SelectAllButFirstOfEachGroup, "selectionMenu", "selectAllButFirstOfEachGroupAction",
             "每组保留第一个，选中其余"},
            {MainMenu::SelectAllButLargestOfEachGroup, "selectionMenu",
             "selectAllButLargestOfEachGroupAction", "每组保留最大的文件，选中其余"},
            {MainMenu::SelectAllButCurrentFolderInGroups, "selectionMenu",
             "selectAllButCurrentFolderInGroupsAction", "保留当前行所在文件夹中的文件，选中同组其余"},
            {MainMenu::InvertSelection, "selectionMenu", "invertSelectionAction", "反选"},
            {MainMenu::ClearSelection, "selectionMenu", "clearSelectionAction", "取消选择"},
            {MainMenu::CreateDesktopShortcut, "toolsMenu", "createDesktopShortcutAction", "创建桌面快捷方式"},
            {MainMenu::About, "helpMenu", "aboutAction", "关于"},
            {MainMenu::LatestVersion, "helpMenu", "latestVersionAction", "最新版本"},
            {MainMenu::Usage, "helpMenu", "usageAction", "使用方法"},
            {MainMenu::MakerSites, "helpMenu", "makerSitesAction", "棠岚软件"},
            {MainMenu::CustomSoftware, "helpMenu", "customSoftwareAction", "定制软件"},
        };
        QCOMPARE(std::size(cases), std::size_t(MainMenu::ItemCount));
        QSet<QAction*> seen;
        for (const Case& c : cases) {
            const char* key = QMetaEnum::fromType<MainMenu::Item>().valueToKey(c.item);
            QAction* action = item(c.item);
            QVERIFY2(action && !action->isSeparator() && !action->menu(), key);
            QCOMPARE(action->objectName(), QString::fromUtf8(c.name));
            QCOMPARE(action->text(), QString::fromUtf8(c.text));
            // In its own menu of the bar, and no other item's entry.
            const auto* menu = bar->findChild<QMenu*>(QString::fromUtf8(c.menu));
            QVERIFY2(menu && menu->actions().contains(action), key);
            QVERIFY2(!seen.contains(action), key);
            seen.insert(action);
        }
        // Every entry of the bar is some item's.
        for (QAction* top : bar->actions())
            for (QAction* entry : top->menu()->actions()) {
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
        QCOMPARE(window().menu()->similarFilesMenu(),
                 bar->findChild<QMenu*>(QStringLiteral("similarFilesMenu")));
    }

    void helpCommandsAndTheBrandPanelOpenTheMakersPages()
    {
        item(MainMenu::LatestVersion)->trigger();
        item(MainMenu::MakerSites)->trigger();
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget("brandPanel"), &release);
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
        QFile(file).open(QIODevice::WriteOnly);
        RecordedMessages messages;
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        window().setStatusText(file);
        QCoreApplication::sendEvent(widget("statusPanel"), &release);
        window().setStatusText(folder.path() + QStringLiteral("/gone.mp3"));
        QCoreApplication::sendEvent(widget("statusPanel"), &release);
        window().setStatusText(QStringLiteral("正在查找：abc"));
        QCoreApplication::sendEvent(widget("statusPanel"), &release);

        QCOMPARE(m_fixture->shell.calls().size(), std::size_t(1));
        QCOMPARE(m_fixture->shell.calls().front().method, QStringLiteral("openWithDefaultApplication"));
        QCOMPARE(m_fixture->shell.calls().front().paths, QByteArrayList({file.toUtf8()}));
        QCOMPARE(messages.texts(), QStringList({"此文件不存在！"}));
    }

    void windowIconAndRowPictureComeFromTheArtwork()
    {
        const QImage expected = artwork::rowPicture().toImage();
        QCOMPARE(window()
                     .icons()
                     .defaultImage()
                     .pixmap(expected.size())
                     .toImage()
                     .convertToFormat(expected.format()),
                 expected);
        QCOMPARE(window().icons().count(), 0);
    }

    void tabsSwapTheListMenus()
    {
        QAction* allFiles = menuAction("allFilesMenuAction");
        QAction* similarFiles = menuAction("similarFilesMenuAction");
        QCOMPARE(tabs()->currentIndex(), 0);
        QVERIFY(allFiles->isEnabled());
        QVERIFY(!similarFiles->isEnabled());
        tabs()->setCurrentIndex(1);
        QVERIFY(!allFiles->isEnabled());
        QVERIFY(similarFiles->isEnabled());
        QVERIFY(widget("similarFilesList")->isVisible());
        QVERIFY(!widget("allFilesList")->isVisible());
        QVERIFY(!widget("keywordBox")->isVisible());
        tabs()->setCurrentIndex(0);
        QVERIFY(allFiles->isEnabled());
        QVERIFY(!similarFiles->isEnabled());
    }

    void designedPlaces()
    {
        // Twips at 15 per pixel.
        QCOMPARE(widget("startButton")->geometry(), QRect(797, 26, 81, 45));
        QCOMPARE(widget("rootBox")->x(), 69);
        QCOMPARE(widget("rootBox")->width(), 608);
        QCOMPARE(widget("progressBar")->geometry().topLeft(), QPoint(532, 67));
        QCOMPARE(widget("findFirstButton")->x(), 551);
        QCOMPARE(widget("allFilesCountLabel")->pos(), QPoint(9, 29));
        QCOMPARE(widget("optionFrame")->height(), 92);
        QCOMPARE(window().statusBar()->findChild<QLabel*>(QStringLiteral("brandPanel"))->text(),
                 QStringLiteral("棠岚软件"));
        QCOMPARE(window().statusBar()->findChild<QLabel*>(QStringLiteral("brandPanel"))->width(), 96);
        // Both lists share the top edge of the all-files list.
        QCOMPARE(widget("allFilesList")->geometry().topLeft(), QPoint(0, 49));
        QCOMPARE(widget("allFilesList")->width(), tabs()->width() - 3);
    }

    void resizeRules()
    {
        // The outer size, decorations included, less 300 twips in width.
        window().resize(1200, 800);
        const QSize outer = window().frameGeometry().size();
        QTRY_COMPARE(widget("optionFrame")->width(), outer.width() - 20);
        QCOMPARE(widget("optionFrame")->x(), 1);
        QCOMPARE(tabs()->width(), outer.width() - 20);
        QCOMPARE(tabs()->y(), widget("optionFrame")->height() + 1);
        QCOMPARE(tabs()->height(), outer.height() - tabs()->y() - window().statusBar()->height() - 60);
        QCOMPARE(widget("allFilesList")->height(), tabs()->height() - 49 - 3);

        // With the similar-files tab shown only its list follows the window.
        tabs()->setCurrentIndex(1);
        const QSize allFilesSize = widget("allFilesList")->size();
        window().resize(1000, 700);
        QTRY_COMPARE(tabs()->width(), window().frameGeometry().width() - 20);
        QCOMPARE(widget("similarFilesList")->width(), tabs()->width() - 3);
        QCOMPARE(widget("allFilesList")->size(), allFilesSize);
        tabs()->setCurrentIndex(0);
        QCOMPARE(widget("allFilesList")->width(), tabs()->width() - 3);

        // A minimised window keeps its layout.
        window().showMinimized();
        QTRY_VERIFY(window().isMinimized());
        const int restoredWidth = tabs()->width();
        window().resize(500, 300);
        QCOMPARE(tabs()->width(), restoredWidth);

        // Sizes stay non-negative in a tiny window.
        window().showNormal();
        window().resize(10, 10);
        QVERIFY(tabs()->width() >= 0 && tabs()->height() >= 0);
        QVERIFY(widget("allFilesList")->height() >= 0);
    }

    void listMenusOnRightClickAndOpenOnDoubleClick()
    {
        // A row to click on.
        FileEntry entry;
        entry.fullPath = QStringLiteral("/x/y.txt");
        entry.baseName = QStringLiteral("y");
        auto entries = std::make_shared<FileEntryList>(FileEntryList{entry});
        window().allFilesModel()->fill(entries, nullptr);
        auto* view = m_fixture->find<ResultListView>(QStringLiteral("allFilesList"));
        const QPoint row = view->visualRect(window().allFilesModel()->index(0, 0)).center();

        auto* menu = m_fixture->find<QMenu>(QStringLiteral("allFilesMenu"));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row);
        QVERIFY(!menu->isVisible());
        QTest::mouseClick(view->viewport(), Qt::RightButton, {}, row);
        QTRY_VERIFY(menu->isVisible());
        menu->close();

        QAction* open = item(MainMenu::AllFilesOpenFile);
        QSignalSpy opened(open, &QAction::triggered);
        RecordedMessages messages; // the row's file does not exist
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, row);
        QCOMPARE(opened.count(), 1);
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("此文件不存在！")});

        tabs()->setCurrentIndex(1);
        auto* similarView = m_fixture->find<ResultListView>(QStringLiteral("similarFilesList"));
        auto* similarMenu = m_fixture->find<QMenu>(QStringLiteral("similarFilesMenu"));
        QTest::mouseClick(similarView->viewport(), Qt::RightButton, {}, QPoint(20, 20));
        QTRY_VERIFY(similarMenu->isVisible());
        similarMenu->close();
    }

    void listMenusFromTheKeyboard_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("how");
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
        for (int i = 0; i < 3; ++i)
            similar->appendMember(i);
        window().similarFilesModel()->fill(entries, similar, nullptr);
        tabs()->setCurrentIndex(tab);
        auto* view = m_fixture->find<ResultListView>(
            QString::fromLatin1(tab == 0 ? "allFilesList" : "similarFilesList"));
        auto* menu =
            m_fixture->find<QMenu>(QString::fromLatin1(tab == 0 ? "allFilesMenu" : "similarFilesMenu"));
        QTRY_VERIFY(view->isVisible());
        view->setFocus(Qt::OtherFocusReason);
        view->setCurrentIndex(view->model()->index(1, 0));
        const QRect row = view->visualRect(view->model()->index(1, 0));

        if (how == QStringLiteral("menu key")) {
            QTest::keyClick(view, Qt::Key_Menu);
        } else if (how == QStringLiteral("shift f10")) {
            QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier);
        } else {
            QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                    view->mapToGlobal(QPoint(2, 2)));
            QCoreApplication::sendEvent(view, &event);
        }
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(QApplication::activePopupWidget(), menu);
        // At the current row, not at the mouse.
        const QRect rowOnScreen(view->viewport()->mapToGlobal(row.topLeft()), row.size());
        QVERIFY2(menu->y() >= rowOnScreen.top() && menu->y() <= rowOnScreen.bottom() + 1,
                 qPrintable(QStringLiteral("menu at %1, row %2 to %3")
                                .arg(menu->y())
                                .arg(rowOnScreen.top())
                                .arg(rowOnScreen.bottom())));
        menu->close();
    }

    void optionBoxesFitTheirTexts()
    {
        // The designed widths were made for another font; every entry and caption must show whole.
        for (const char* name : {"extensionRuleBox", "minLengthBox", "nameModeBox", "sameSizeCheck"}) {
            QWidget* box = widget(name);
            QVERIFY2(
                box->width() >= box->sizeHint().width(),
                qPrintable(
                    QStringLiteral("%1: %2 < %3").arg(name).arg(box->width()).arg(box->sizeHint().width())));
        }
        auto* nameMode = m_fixture->find<QComboBox>(QStringLiteral("nameModeBox"));
        const QString longest = nameMode->itemText(nameMode->count() - 1);
        QVERIFY(nameMode->width() > nameMode->fontMetrics().horizontalAdvance(longest));
        // Grown to the right: the designed left edges stay, and no control reaches into the next.
        QCOMPARE(nameMode->x(), twips::toPixels(1260));
        QCOMPARE(widget("sameSizeCheck")->x(), twips::toPixels(9450));
        const std::pair<const char*, const char*> neighbours[] = {{"extensionRuleBox", "sameSizeCheck"},
                                                                  {"sameSizeCheck", "startButton"},
                                                                  {"nameModeBox", "minLengthLabel"},
                                                                  {"minLengthBox", "progressBar"}};
        for (const auto& [left, right] : neighbours)
            QVERIFY2(widget(left)->geometry().right() < widget(right)->x(), left);
    }

    void standardButtonsReadChinese()
    {
        QVERIFY(installWindowTranslations(*QCoreApplication::instance(), InterfaceLanguage::Chinese));
        QMessageBox box(QMessageBox::Critical, QStringLiteral("棠岚名镜"), QStringLiteral("请先停止搜索！"),
                        QMessageBox::Ok);
        QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
    }
};

QTEST_MAIN(WindowLayoutTest)
#include "WindowLayoutTest.moc"

/*
 * Drives a real main window to check that it can be used without sight or mouse. Every test gets
 * its own window, shown and active before the test starts, because keyboard focus depends on that.
 * One test looks for accessible names on the widgets Tab can reach, one walks the menus for unique
 * mnemonics, and one presses Tab and Shift+Tab and compares the widgets reached with the expected
 * order.
 */
#include "WindowFixture.h"
#include "app/MainMenu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabBar>
#include <QtTest>

// What a screen reader and a keyboard user meet in the main window.
class AccessibilityTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WindowFixture> m_fixture;

    MainWindow& window() { return m_fixture->window(); }
    template <typename T = QWidget> T* find(const char* name)
    {
        return m_fixture->find<T>(QString::fromLatin1(name));
    }

private slots:
    // Exposure is awaited before activation, and activation before any test body runs:
    // QApplication::focusWidget() reports a widget only while one of the application's windows is
    // active.
    void init()
    {
        m_fixture = std::make_unique<WindowFixture>();
        m_fixture->open().show();
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
        window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window()));
    }

    void cleanup() { m_fixture.reset(); }

    void everyFocusableWidgetHasAnAccessibleName()
    {
        // Counted so that the test cannot pass by finding next to nothing to check; see the lower
        // bound after the loop.
        int focusable = 0;
        for (QWidget* widget : window().findChildren<QWidget*>()) {
            // A widget that hands its focus on is reached as the one it hands it to.
            if (!(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy())
                continue;
            ++focusable;
            // Names the widget in a failure message. One without an object name is described by
            // its class and parent, such as "QLineEdit in someBox"; descendants of the window
            // always have a parent widget to ask.
            const QString what = widget->objectName().isEmpty()
                                     ? QString::fromLatin1(widget->metaObject()->className()) +
                                           QStringLiteral(" in ") + widget->parentWidget()->objectName()
                                     : widget->objectName();
            QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(what));
        }
        QVERIFY(focusable >= 15);

        QCOMPARE(find("rootBox")->accessibleName(), QStringLiteral("搜索目录"));
        QCOMPARE(find("patternBox")->accessibleName(), QStringLiteral("搜索文件扩展名"));
        QCOMPARE(find("startButton")->accessibleName(), QStringLiteral("开始或停止搜索"));
        for (const char* list : {"allFilesList", "similarFilesList"}) {
            QVERIFY2(!find(list)->accessibleName().isEmpty(), list);
            QVERIFY2(!find(list)->accessibleDescription().isEmpty(), list);
        }
    }

    void everyMenuCommandHasItsOwnMnemonic()
    {
        // "(&X)" after the text (before a closing "…"), one letter a menu gives no other entry.
        const QRegularExpression mnemonic(QStringLiteral("\\(&([A-Z])\\)…?$"));
        // A lambda cannot refer to itself by name, so it is handed itself as the second argument
        // in order to descend into submenus.
        const auto check = [&mnemonic](const QMenu* menu, const auto& self) -> void {
            // A fresh set for each menu: letters must differ within one menu, while a submenu may
            // use its parent's letters again.
            QSet<QChar> letters;
            for (QAction* entry : menu->actions()) {
                if (entry->isSeparator())
                    continue;
                const QRegularExpressionMatch match = mnemonic.match(entry->text());
                QVERIFY2(match.hasMatch(), qPrintable(entry->text()));
                const QChar letter = match.captured(1).at(0);
                QVERIFY2(!letters.contains(letter), qPrintable(entry->text()));
                letters.insert(letter);
                if (entry->menu())
                    self(entry->menu(), self);
            }
        };
        // The menu bar is a level of its own, with its own set of letters.
        QSet<QChar> barLetters;
        for (QAction* top : window().menuBar()->actions()) {
            const QRegularExpressionMatch match = mnemonic.match(top->text());
            QVERIFY2(match.hasMatch(), qPrintable(top->text()));
            QVERIFY2(!barLetters.contains(match.captured(1).at(0)), qPrintable(top->text()));
            barLetters.insert(match.captured(1).at(0));
            // The menu is used without a null test, so every entry of the bar must open one.
            check(top->menu(), check);
        }
    }

    void tabFollowsTheReadingOrder()
    {
        // From the root box, Tab goes through the option frame row by row, then the tabs, then
        // the keyword strip and the list of the tab shown, and around to the start.
        QWidget* root = find("rootBox");
        root->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), root);
        // Sends each key to whichever widget has the focus at that moment and records where the
        // focus lands. The starting widget is therefore not in the result, and a lost focus shows
        // up as an empty name.
        const auto walk = [](int steps, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QStringList visited;
            for (int i = 0; i < steps; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
                QWidget* focused = QApplication::focusWidget();
                visited.append(focused ? focused->objectName() : QString());
            }
            return visited;
        };
        // The tab bar takes the focus for the tab control.
        window().tabs()->tabBar()->setObjectName(QStringLiteral("tabBar"));
        // Begins with the widget after the root box and ends with the root box itself, so 18 steps
        // make one full round and also prove that the order closes.
        const QStringList allFilesTab = {
            "browseButton",     "startButton",  "patternBox",  "clearHistoryButton", "extensionRuleBox",
            "sameSizeCheck",    "contentCheck", "nameModeBox", "minLengthBox",       "foldVariantsCheck",
            "foldWidthCheck",   "tabBar",       "keywordBox",  "findFirstButton",    "findNextButton",
            "findToListButton", "allFilesList", "rootBox"};
        QCOMPARE(walk(static_cast<int>(allFilesTab.size())), allFilesTab);

        // On the similar-files tab, its list follows the tabs; Shift+Tab goes back the same way.
        window().tabs()->setCurrentIndex(ResultTabs::SimilarFilesTab);
        root->setFocus(Qt::OtherFocusReason);
        const QStringList similarTab = {"browseButton",       "startButton",      "patternBox",
                                        "clearHistoryButton", "extensionRuleBox", "sameSizeCheck",
                                        "contentCheck",       "nameModeBox",      "minLengthBox",
                                        "foldVariantsCheck",  "foldWidthCheck",   "tabBar",
                                        "similarFilesList",   "rootBox"};
        QCOMPARE(walk(static_cast<int>(similarTab.size())), similarTab);
        // The previous walk ended on the root box, so the way back starts there. Reversing puts
        // "rootBox" first; moving it to the end gives 14 names again, from "similarFilesList" back
        // round to "rootBox".
        QStringList back = similarTab;
        std::reverse(back.begin(), back.end());
        back.removeFirst();
        back.append(QStringLiteral("rootBox"));
        QCOMPARE(walk(static_cast<int>(back.size()), Qt::ShiftModifier), back);
    }
};

// The test class is declared in this source file, so its generated meta-object code has to be
// included here; QTEST_MAIN finds and runs the private slots through it.
QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"

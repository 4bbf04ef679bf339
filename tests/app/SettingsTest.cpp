/*
 * Checks what the main window keeps from one run to the next: option fields, pattern history,
 * window geometry and column widths. The tests share one settings file in a temporary
 * configuration folder. A test prepares or reads that file, opens a window through open(), works
 * its widgets, and often opens a second window to see what came back. The window loads its
 * settings while it is constructed and writes them when it closes or quits, so a file must be
 * prepared before open() and inspected after closing.
 */
#include "WindowFixture.h"
#include "app/MainMenu.h"
#include "app/PatternHistory.h"
#include "support/HeaderDrag.h"
#include "support/TempTree.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QtTest>

namespace {

// Lists the drop-down items from top to bottom, leaving out the edit text, so one comparison
// covers order, number and duplicates.
QStringList entriesOf(const QComboBox* box)
{
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
        entries.append(box->itemText(i));
    return entries;
}

// Delivers the event straight to the box, so its handling is done on return and no active window
// is needed. The application's real focus does not move, so a second call counts as a fresh
// arrival.
void giveFocus(QComboBox* box, Qt::FocusReason reason = Qt::TabFocusReason)
{
    QFocusEvent focusIn(QEvent::FocusIn, reason);
    QCoreApplication::sendEvent(box, &focusIn);
}

} // namespace

// Qt Test runs each private slot as a test, apart from initTestCase(), cleanup() and the _data
// slots, which supply rows to the test of the same name. Helpers therefore belong in the plain
// private section.
class SettingsTest : public QObject
{
    Q_OBJECT

private:
    // Declared first and so destroyed last: the folder outlives the other members.
    QTemporaryDir m_config;
    // The members below are destroyed before this one. cleanup() empties it after each test, so no
    // window is left by then.
    std::unique_ptr<MainWindow> m_window;
    RecordingShellServices m_shell;
    PosixFileSystem m_fileSystem;

    // The new window is constructed, and reads the settings, before the assignment destroys the
    // previous one. Settings meant to carry over must therefore be saved by quitting or closing
    // first. References and widget pointers from the earlier window are invalid after this call.
    MainWindow& open()
    {
        m_window = std::make_unique<MainWindow>(m_shell, m_fileSystem,
                                                SettingsStore(SettingsStore::defaultFileName()));
        return *m_window;
    }
    // Searches the window's children at every depth; both object name and type must match. Callers
    // use the result without a null check, so an object renamed in the window must be renamed here
    // too.
    template <typename T> T* find(const char* name)
    {
        return m_window->findChild<T*>(QString::fromUtf8(name));
    }
    QComboBox* patterns() { return find<QComboBox>("patternBox"); }
    // Leaves the file as an earlier run might have, with the remaining fields empty or false. Call
    // it before open().
    void store(const QString& root, const QString& pattern, const QString& history)
    {
        SettingsStore(SettingsStore::defaultFileName()).write({root, pattern, history, {}, false, false});
    }

private slots:
    // Runs once before the first test. Without it the tests would use, and cleanup() would delete,
    // the settings file of whoever runs them.
    void initTestCase()
    {
        // The configuration folder of this test; read each time the settings file is named.
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    }

    // Runs after each test, and after each row of a data-driven one, even when a check failed, so
    // the next always begins without a settings file.
    void cleanup()
    {
        // The window goes before the file, so nothing it does while being destroyed can leave a
        // file behind for the next test.
        m_window.reset();
        QFile::remove(SettingsStore::defaultFileName());
    }

    void settingsFileInTheConfigurationFolder()
    {
        QCOMPARE(SettingsStore::defaultFileName(),
                 m_config.path() + QStringLiteral("/棠岚名镜/棠岚名镜.ini"));
    }

    void firstStartDefaults()
    {
        open();
        QCOMPARE(find<QLineEdit>("rootBox")->text(), QString());
        // A QComboBox normally shows the first item added to it; here the text must stay empty
        // although the list has an entry.
        QCOMPARE(patterns()->currentText(), QString());
        QCOMPARE(entriesOf(patterns()), QStringList({"列表全部类型"}));
        QCOMPARE(entriesOf(find<QComboBox>("extensionRuleBox")), QStringList({"相同", "不相同", "可以相同"}));
        QCOMPARE(find<QComboBox>("extensionRuleBox")->currentText(), QStringLiteral("相同"));
        // Count, first and last entry together pin the range 1 to 50.
        const QStringList lengths = entriesOf(find<QComboBox>("minLengthBox"));
        QCOMPARE(lengths.size(), 50);
        QCOMPARE(lengths.first(), QStringLiteral("1"));
        QCOMPARE(lengths.last(), QStringLiteral("50"));
        QCOMPARE(find<QComboBox>("minLengthBox")->currentText(), QStringLiteral("1"));
        QCOMPARE(find<QComboBox>("nameModeBox")->currentText(), QStringLiteral("文件名不变（不处理）"));
        QCOMPARE(find<QComboBox>("nameModeBox")->count(), 4);
        QVERIFY(!find<QCheckBox>("sameSizeCheck")->isChecked());
        QCOMPARE(find<QCheckBox>("foldVariantsCheck")->text(), QStringLiteral("繁简视为相同"));
        QCOMPARE(find<QCheckBox>("foldWidthCheck")->text(), QStringLiteral("全角半角视为相同"));
        QVERIFY(!find<QCheckBox>("foldVariantsCheck")->isChecked());
        QVERIFY(!find<QCheckBox>("foldWidthCheck")->isChecked());
        QVERIFY(!find<QAction>("similarFilesMenuAction")->isEnabled());
        QVERIFY(!find<QComboBox>("extensionRuleBox")->isEditable());
        QVERIFY(patterns()->isEditable());
        QCOMPARE(patterns()->toolTip(), QStringLiteral("[格式写法：*.*或者*.mp3或者*.ape;*.flc]"));
    }

    void roundTripThroughTheSettingsFile()
    {
        open();
        // The blanks at both ends are deliberate: the text must come back exactly as typed, not
        // trimmed.
        find<QLineEdit>("rootBox")->setText(QStringLiteral(" /音乐/流行 "));
        patterns()->addItem(QStringLiteral("*.ape;*.flc"));
        patterns()->setEditText(QStringLiteral("*.mp3, *.ape "));
        // Ticked only to show that this box is not remembered; the two folding boxes are.
        find<QCheckBox>("sameSizeCheck")->setChecked(true);
        find<QCheckBox>("foldWidthCheck")->setChecked(true);
        m_window->menu()->action(MainMenu::Quit)->trigger();
        QVERIFY(!m_window->isVisible());

        // Reads the file without SettingsStore, which pins the group and key names and the stored
        // text form themselves.
        QSettings raw(SettingsStore::defaultFileName(), QSettings::IniFormat);
        raw.beginGroup(QStringLiteral("设置"));
        QCOMPARE(raw.value(QStringLiteral("Text1")).toString(), QStringLiteral(" /音乐/流行 "));
        QCOMPARE(raw.value(QStringLiteral("Combo1.Text")).toString(), QStringLiteral("*.mp3, *.ape "));
        // The entries are stored in display order, each followed by "|".
        QCOMPARE(raw.value(QStringLiteral("Co1")).toString(), QStringLiteral("列表全部类型|*.ape;*.flc|"));
        QCOMPARE(raw.value(QStringLiteral("FoldVariants")).toString(), QStringLiteral("false"));
        QCOMPARE(raw.value(QStringLiteral("FoldWidth")).toString(), QStringLiteral("true"));

        open();
        QCOMPARE(find<QLineEdit>("rootBox")->text(), QStringLiteral(" /音乐/流行 "));
        QCOMPARE(patterns()->currentText(), QStringLiteral("*.mp3, *.ape "));
        // Loading moves the all-types entry to the end, so the order differs from the stored one.
        // The edit text is not among the entries, because the box never received focus.
        QCOMPARE(entriesOf(patterns()), QStringList({"*.ape;*.flc", "列表全部类型"}));
        QVERIFY(!find<QCheckBox>("sameSizeCheck")->isChecked());
        QVERIFY(!find<QCheckBox>("foldVariantsCheck")->isChecked());
        QVERIFY(find<QCheckBox>("foldWidthCheck")->isChecked());

        // The other box too, and both back off.
        find<QCheckBox>("foldVariantsCheck")->setChecked(true);
        m_window->menu()->action(MainMenu::Quit)->trigger();
        open();
        QVERIFY(find<QCheckBox>("foldVariantsCheck")->isChecked());
        find<QCheckBox>("foldVariantsCheck")->setChecked(false);
        find<QCheckBox>("foldWidthCheck")->setChecked(false);
        m_window->menu()->action(MainMenu::Quit)->trigger();
        open();
        QVERIFY(!find<QCheckBox>("foldVariantsCheck")->isChecked());
        QVERIFY(!find<QCheckBox>("foldWidthCheck")->isChecked());
    }

    // Loading splits at "|", trims each piece, drops empty ones and puts a single all-types entry
    // last, wherever it was stored.
    void historyLoading_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("all listed types moves to the end")
            << "*.mp3|列表全部类型|*.ape|" << QStringList{"*.mp3", "*.ape", "列表全部类型"};
        // Splits into " *.mp3 ", "", "   " and "*.ape"; trimming leaves two patterns, and the
        // all-types entry is added.
        QTest::newRow("blank and empty pieces skipped")
            << " *.mp3 ||   |*.ape" << QStringList{"*.mp3", "*.ape", "列表全部类型"};
        // Loading keeps entries that differ only in case, whereas the focus rule treats them as
        // known.
        QTest::newRow("duplicates kept") << "*.mp3|*.MP3|" << QStringList{"*.mp3", "*.MP3", "列表全部类型"};
        QTest::newRow("nothing stored") << "" << QStringList{"列表全部类型"};
        QTest::newRow("commas and blanks inside")
            << "*.a, *.b|*.c *.d|" << QStringList{"*.a, *.b", "*.c *.d", "列表全部类型"};
    }

    void historyLoading()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, entries);
        store(QStringLiteral("/r"), QStringLiteral("*.x"), stored);
        open();
        QCOMPARE(entriesOf(patterns()), entries);
        // The stored current pattern is shown but not added to the list.
        QCOMPARE(patterns()->currentText(), QStringLiteral("*.x"));
        QCOMPARE(patternhistory::load(stored), entries);
    }

    // QSettings reads an unquoted INI value with commas as a string list, here "*.a" and
    // "*.b|*.c|". The pieces must be joined with a comma again before the history is split at "|".
    void editedCommaListReadsAsText()
    {
        // QFile creates the file but not its folder.
        QDir().mkpath(m_config.path() + QStringLiteral("/棠岚名镜"));
        QFile file(SettingsStore::defaultFileName());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[%U8BBE%U7F6E]\nCo1=*.a,*.b|*.c|\n");
        // Closing flushes the buffered text to disk before the window reads it.
        file.close();
        open();
        QCOMPARE(entriesOf(patterns()), QStringList({"*.a,*.b", "*.c", "列表全部类型"}));
    }

    // Each row starts from "*.mp3" and the all-types entry. During a session a new pattern goes
    // after the all-types entry; only the next load moves that entry to the end.
    void focusRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("reason");
        QTest::addColumn<QStringList>("entries");
        const QStringList start{"*.mp3", "列表全部类型"};
        QTest::newRow("new pattern appended")
            << "*.flc" << int(Qt::TabFocusReason) << QStringList{"*.mp3", "列表全部类型", "*.flc"};
        QTest::newRow("trimmed before it is added")
            << " *.ape " << int(Qt::MouseFocusReason) << QStringList{"*.mp3", "列表全部类型", "*.ape"};
        QTest::newRow("known apart from case") << "*.MP3" << int(Qt::TabFocusReason) << start;
        QTest::newRow("blank") << "   " << int(Qt::TabFocusReason) << start;
        // Focus coming back from the box's own popup must not add the text.
        QTest::newRow("own drop-down list") << "*.flc" << int(Qt::PopupFocusReason) << start;
    }

    void focusRule()
    {
        QFETCH(QString, typed);
        QFETCH(int, reason);
        QFETCH(QStringList, entries);
        store(QString(), QString(), QStringLiteral("*.mp3|"));
        open();
        patterns()->setEditText(typed);
        giveFocus(patterns(), static_cast<Qt::FocusReason>(reason));
        QCOMPARE(entriesOf(patterns()), entries);
        // Only the added entry is trimmed; the edit text keeps its blanks.
        QCOMPARE(patterns()->currentText(), typed);
        // A second arrival finds the pattern already listed and must not add it again.
        giveFocus(patterns(), static_cast<Qt::FocusReason>(reason));
        QCOMPARE(entriesOf(patterns()), entries);
    }

    void typedPatternStandsBeforeAllListedTypesAfterRestart()
    {
        open();
        patterns()->setEditText(QStringLiteral("*.flc"));
        giveFocus(patterns());
        // A "|" typed into a pattern is kept, and splits the entry at the next start.
        patterns()->setEditText(QStringLiteral("*.a|*.b"));
        giveFocus(patterns());
        // Saves the all-types entry, "*.flc" and "*.a|*.b" in that order, joined by "|". Loading
        // sees four pieces and moves the all-types entry last.
        m_window->close();
        open();
        QCOMPARE(entriesOf(patterns()), QStringList({"*.flc", "*.a", "*.b", "列表全部类型"}));
    }

    void clearResetsTheHistory()
    {
        store(QString(), QStringLiteral("*.mp3"), QStringLiteral("*.mp3|*.ape|"));
        open();
        find<QPushButton>("clearHistoryButton")->click();
        QCOMPARE(entriesOf(patterns()), QStringList({"列表全部类型"}));
        QCOMPARE(patterns()->currentText(), QString());
        // Stored only when the window closes.
        QCOMPARE(SettingsStore(SettingsStore::defaultFileName()).read().patternHistory,
                 QStringLiteral("*.mp3|*.ape|"));
    }

    // The window opens maximised and, restored, takes the normal size and place the user gave it.
    void normalSizeAndPlaceAreKept()
    {
        MainWindow& first = open();
        first.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first));
        // A normal size the window can take: not below its minimum.
        const QRect normal(QPoint(30, 40), first.minimumSize().expandedTo(QSize(520, 380)) + QSize(20, 10));
        first.setGeometry(normal);
        // The window system may apply geometry later, so the check is retried.
        QTRY_COMPARE(first.geometry(), normal);
        first.showMaximized();
        QTRY_VERIFY(first.isMaximized());
        first.close();

        MainWindow& second = open();
        // Compared before showing: the saved geometry must be the normal one, not the maximised
        // one.
        QCOMPARE(second.geometry(), normal);
        second.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        QTRY_VERIFY(second.isMaximized());
        second.showNormal();
        QTRY_COMPARE(second.geometry(), normal);
    }

    void aPlaceOffEveryScreenGivesACentredWindow_data()
    {
        QTest::addColumn<QRect>("saved");
        QTest::newRow("far right and below") << QRect(20000, 15000, 500, 350);
        QTest::newRow("left of every screen") << QRect(-9000, 100, 500, 350);
        QTest::newRow("larger than the screen") << QRect(20000, 0, 30000, 20000);
    }

    void aPlaceOffEveryScreenGivesACentredWindow()
    {
        QFETCH(QRect, saved);
        // A widget that is never shown can hold any rectangle, so its saveGeometry() yields a
        // saved state for places no screen covers.
        QWidget elsewhere;
        elsewhere.setGeometry(saved);
        SettingsStore(SettingsStore::defaultFileName()).writeWindowState({elsewhere.saveGeometry(), {}, {}});

        MainWindow& window = open();
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        // Each dimension is limited separately: 500 by 350 stays as it is on a larger screen,
        // while 30000 by 20000 shrinks to the available area.
        QCOMPARE(window.size(), saved.size().boundedTo(available.size()));
        // Centres are whole pixels, so odd and even sizes can differ by rounding; two pixels in x
        // and y together are allowed.
        QVERIFY2((window.geometry().center() - available.center()).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(window.x()).arg(window.y())));
    }

    void aColumnWidenedByHandIsKept()
    {
        TempTree tree;
        tree.file(QStringLiteral("a/song.mp3"), 10);
        tree.file(QStringLiteral("b/song.mp3"), 10);
        MainWindow& first = open();
        first.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first));
        {
            RecordedMessages quiet;
            runSearch(first, tree.root(), QStringLiteral("*.mp3"));
        }
        ResultListView* list = first.tabs()->allFilesView();
        QHeaderView* header = list->header();
        // Sorted by a click, and one column widened: only the width is kept.
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(ResultListModel::SizeColumn) + 5, header->height() / 2));
        // Proves that the click really sorted; otherwise the missing arrow in the second window
        // would show nothing.
        QVERIFY(header->isSortIndicatorShown());
        dragColumnEdge(header, ResultListModel::ExtensionColumn, 90);
        // Taken from the header rather than computed from the drag distance, so the later checks
        // use the width actually reached.
        const int widened = header->sectionSize(ResultListModel::ExtensionColumn);
        std::vector<int> fittedWidths;
        for (int column = 0; column < header->count(); ++column)
            fittedWidths.push_back(header->sectionSize(column));
        first.close();
        const QStringList stored = QSettings(SettingsStore::defaultFileName(), QSettings::IniFormat)
                                       .value(QStringLiteral("窗口/AllFilesColumns"))
                                       .toString()
                                       .split(u',');
        QCOMPARE(stored.size(), header->count());
        QCOMPARE(stored.at(ResultListModel::ExtensionColumn), QString::number(widened));
        // "-1" stands for a column not widened by hand. With five columns, four would be "-1" and
        // one a width.
        QCOMPARE(stored.count(QStringLiteral("-1")), header->count() - 1);

        MainWindow& second = open();
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        {
            RecordedMessages quiet;
            // The same search gives the same contents, so the fitted widths can be compared with
            // those of the first window.
            runSearch(second, tree.root(), QStringLiteral("*.mp3"));
        }
        QHeaderView* reopened = second.tabs()->allFilesView()->header();
        QCOMPARE(reopened->sectionSize(ResultListModel::ExtensionColumn), widened);
        // The list in the analysis order, with no sort arrow; the other columns fitted.
        QVERIFY(!reopened->isSortIndicatorShown());
        QCOMPARE(second.allFilesModel()->sortColumn(), -1);
        QCOMPARE(reopened->sectionSize(ResultListModel::NameColumn),
                 fittedWidths[ResultListModel::NameColumn]);
    }
};

// The test class is declared in a source file, so its moc output must be included after it.
QTEST_MAIN(SettingsTest)
#include "SettingsTest.moc"

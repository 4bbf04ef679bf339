/*
 * Drives keyword search through the real main window: finding the first and next match, collecting
 * matches in a separate window, and acting on files from there. Every test gets a fresh tree of
 * six files that has already been searched, while messages, shell calls and results windows are
 * captured instead of reaching the user. The checks then compare three separate marks on the list,
 * namely selection, row band and text colour, because each has its own lifetime. Deletions are
 * also followed into the all-files list, the similar-files list and the count labels.
 */
#include "lists/KeywordSearch.h"
#include "WindowFixture.h"
#include "lists/AllFilesModel.h"
#include "lists/FindFileWindow.h"
#include "lists/ResultListView.h"
#include "lists/ResultTabs.h"
#include "lists/SimilarFilesModel.h"
#include "support/TempTree.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

// The keyword strip above the all-files list and the results window, on a searched tree in which
// "abc" stands in names, in a folder name and in an extension.
class KeywordSearchTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempTree> m_tree;
    std::unique_ptr<WindowFixture> m_fixture;
    std::unique_ptr<RecordedMessages> m_messages;
    // Owns the results windows handed over by the application, which keeps them alive for
    // inspection until cleanup().
    std::vector<std::unique_ptr<FindFileWindow>> m_shownResults;
    std::unique_ptr<FindFileWindow::Answer::Scope> m_resultsTaken;

    MainWindow& window() { return m_fixture->window(); }
    ResultTabs* tabs() { return window().tabs(); }
    ResultListView* view() { return tabs()->allFilesView(); }
    AllFilesModel& model() { return *window().allFilesModel(); }
    QString mainLabel(const char* name)
    {
        return tabs()->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }

    void typeKeyword(const QString& keyword) { tabs()->keywordEdit()->setText(keyword); }
    // The comparison is exact, so "abc" and "ABC" are different rows. The name column leaves out
    // the extension, and an absent name gives -1.
    int rowNamed(const QString& name) { return static_cast<int>(names(model()).indexOf(name)); }
    // Rows come out in ascending display order, which lets tests compare against a list of matches
    // directly.
    QList<int> bandedRows()
    {
        QList<int> rows;
        for (int row = 0; row < model().rowCount(); ++row) {
            if (model().band(row).isValid())
                rows.append(row);
        }
        return rows;
    }
    // Qt does not promise an order for selected rows; the tests compare with no row or a single
    // one, so none is needed.
    QList<int> selectedRows()
    {
        QList<int> rows;
        for (const QModelIndex& index : view()->selectionModel()->selectedRows())
            rows.append(index.row());
        return rows;
    }
    // visualRect() is in viewport coordinates, so the click has to go to the viewport and not to
    // the view itself.
    void clickRow(int row)
    {
        const QRect rect = view()->visualRect(model().index(row, 0));
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, rect.center());
    }

private slots:
    // Sets what default-constructed QLocale objects use, so the results do not vary with the
    // machine's own locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China)); }

    void init()
    {
        m_tree = std::make_unique<TempTree>();
        // The tree separates the places where a keyword can stand: ABC, xabcx and abc have it in
        // the name, abcdir only in the folder and note.abc only in the extension. Those three
        // names also have different sizes, 2048, 4096 and 1024 bytes, which gives sorting by size
        // one definite order.
        m_tree->file(QStringLiteral("abcdir/plain.txt"), 10);
        m_tree->file(QStringLiteral("m/ABC.TXT"), 2048);
        m_tree->file(QStringLiteral("m/hello world.mp3"), 10);
        m_tree->file(QStringLiteral("m/note.abc"), 10);
        m_tree->file(QStringLiteral("m/xabcx.mp3"), 4096);
        m_tree->file(QStringLiteral("n/abc.txt"), 1024);
        m_fixture = std::make_unique<WindowFixture>();
        m_fixture->open().show();
        // Focus checks and simulated mouse clicks need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
        // Recording starts before the search, so messages raised during the search are captured as
        // well.
        m_messages = std::make_unique<RecordedMessages>();
        m_resultsTaken =
            std::make_unique<FindFileWindow::Answer::Scope>([this](std::unique_ptr<FindFileWindow> results) {
                m_shownResults.push_back(std::move(results));
            });
        m_fixture->search(m_tree->root(), QStringLiteral("*.txt;*.mp3;*.abc"));
        // All six files match the three masks. Tests rely on this number, for example when a
        // deletion must leave five rows.
        QCOMPARE(model().rowCount(), 6);
        // Drops whatever the search itself reported, since tests compare the complete message
        // list.
        m_messages->clear();
    }

    void cleanup()
    {
        // Takes things down in the reverse of the order in init(): results windows first, then the
        // handlers, then the main window, and the files on disk last.
        m_shownResults.clear();
        m_resultsTaken.reset();
        m_messages.reset();
        m_fixture.reset();
        m_tree.reset();
    }

    void matchRule_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("capitals find lower case") << "ABC" << QStringList{"ABC", "xabcx", "abc"};
        QTest::newRow("lower case finds capitals") << "abc" << QStringList{"ABC", "xabcx", "abc"};
        // n/abc.txt exists, yet its name column holds just "abc", so a keyword that includes the
        // extension matches nothing.
        QTest::newRow("the extension is not in the name") << "abc.txt" << QStringList{};
        QTest::newRow("folder column not searched") << "abcdir" << QStringList{};
        QTest::newRow("extension column not searched") << "txt" << QStringList{};
        // The blank is searched for as it is. Trimming it would leave an empty keyword, which
        // finds no rows.
        QTest::newRow("single space, not trimmed") << " " << QStringList{"hello world"};
        QTest::newRow("empty keyword") << "" << QStringList{};
    }
    void matchRule()
    {
        QFETCH(QString, keyword);
        QFETCH(QStringList, found);
        const KeywordSearch search(*view());
        QStringList names;
        for (const int row : search.matchingRows(keyword))
            names.append(model().text(row, ResultListModel::NameColumn));
        // Both sides are sorted because only the set of matches matters here, not the display
        // order. The sort is case-sensitive, giving "ABC", "abc", "xabcx".
        std::sort(names.begin(), names.end());
        std::sort(found.begin(), found.end());
        QCOMPARE(names, found);
    }

    // An empty keyword is ignored without a message, unlike a keyword that has no match, which is
    // reported.
    void emptyKeywordDoesNothing()
    {
        typeKeyword(QString());
        tabs()->findFirstButton()->click();
        tabs()->findNextButton()->click();
        tabs()->findToListButton()->click();
        QTest::keyClick(tabs()->keywordEdit(), Qt::Key_Return);
        QVERIFY(m_messages->shown().isEmpty());
        QVERIFY(bandedRows().isEmpty());
        QVERIFY(selectedRows().isEmpty());
        QVERIFY(m_shownResults.empty());
    }

    void findFirstTwiceMarksTheSameSingleRow()
    {
        typeKeyword(QStringLiteral("abc"));
        tabs()->findFirstButton()->click();
        // Adds a second band, so that the following click on the first-match button has something
        // to remove; bands left over from earlier finds would show up in bandedRows().
        tabs()->findNextButton()->click();
        tabs()->findFirstButton()->click();
        // The expected row comes from the search function itself, starting at row 0, so the test
        // does not depend on the default sort order.
        const int first = KeywordSearch::firstMatchFrom(model(), QStringLiteral("abc"), 0);
        QCOMPARE(bandedRows(), QList<int>{first});
        QCOMPARE(model().band(first), model().listColours().foundBand);
        QCOMPARE(selectedRows(), QList<int>{first});
        QCOMPARE(view()->currentIndex().row(), first);
        // Compares two booleans per row: the found colour must be on the first match and missing
        // from all other rows.
        for (int row = 0; row < model().rowCount(); ++row)
            QCOMPARE(model().rowTextColour(row) == model().listColours().foundText, row == first);
        QVERIFY(m_messages->shown().isEmpty());
        // A find moves the focus from the keyword box into the list, which matters for where the
        // next find starts.
        QVERIFY(view()->hasFocus());
    }

    void enterInKeywordBoxFindsFirst()
    {
        typeKeyword(QStringLiteral("hello"));
        // Shift is held to show that the modifier does not stop Return from starting the find.
        QTest::keyClick(tabs()->keywordEdit(), Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(selectedRows(), QList<int>{rowNamed(QStringLiteral("hello world"))});
    }

    void findFirstWithoutMatchTellsTheUser()
    {
        typeKeyword(QStringLiteral("nothing like this"));
        tabs()->findFirstButton()->click();
        QCOMPARE(m_messages->texts(), QStringList{"没有找到。"});
        QCOMPARE(m_messages->shown().first().kind, MessageKind::Information);
        QVERIFY(bandedRows().isEmpty());
    }

    void findNextWalksDownAndStopsAtTheEnd()
    {
        typeKeyword(QStringLiteral("ABC"));
        const KeywordSearch search(*view());
        // Searches in lower case while the box holds capitals; both must give the same three rows.
        const std::vector<int> matches = search.matchingRows(QStringLiteral("abc"));
        QCOMPARE(matches.size(), std::size_t(3));
        tabs()->findFirstButton()->click();
        tabs()->findNextButton()->click();
        tabs()->findNextButton()->click();
        // The selection moves along to the newest match, while the bands of earlier matches stay
        // and add up.
        QCOMPARE(selectedRows(), QList<int>{matches[2]});
        QCOMPARE(bandedRows(), (QList<int>{matches[0], matches[1], matches[2]}));
        QVERIFY(m_messages->shown().isEmpty());

        tabs()->findNextButton()->click();
        QCOMPARE(m_messages->texts(), QStringList{"没有找到。"});
        // Running past the last match clears the selection only. The three bands and the found
        // text colour remain.
        QVERIFY(selectedRows().isEmpty());
        QCOMPARE(bandedRows().size(), 3);
        QCOMPARE(model().rowTextColour(matches[0]), model().listColours().foundText);
        tabs()->findNextButton()->click(); // no wrap-around: the same message again
        QCOMPARE(m_messages->texts(), (QStringList{"没有找到。", "没有找到。"}));
        // With the selection gone, the search still does not restart at the top, so the place it
        // has reached must not be derived from the selected row alone.
        QVERIFY(selectedRows().isEmpty());
    }

    // The search goes on below the row the user clicked, not below the last match found. The first
    // find bands matches[0], the click moves to matches[1], and the next find lands on matches[2].
    // matches[1] was never found by the search, so it gets no band.
    void findNextContinuesAfterAClickedRow()
    {
        typeKeyword(QStringLiteral("abc"));
        const std::vector<int> matches = KeywordSearch(*view()).matchingRows(QStringLiteral("abc"));
        tabs()->findFirstButton()->click();
        clickRow(matches[1]); // the user moves past the second match
        tabs()->findNextButton()->click();
        QCOMPARE(selectedRows(), QList<int>{matches[2]});
        QCOMPARE(bandedRows(), (QList<int>{matches[0], matches[2]}));
    }

    void findNextWithoutAChosenRowBeginsAtTheTop_data()
    {
        // How the list took the focus before "查找下一个"; the keyword matches the top row only.
        QTest::addColumn<QString>("focusBy");
        QTest::addColumn<bool>("found");
        QTest::newRow("a find that found nothing") << "find first" << true;
        QTest::newRow("tabbing into the list") << "tab" << true;
        // The key makes row 0 the user's own choice, so the search starts at row 1. "plain" stands
        // only in row 0 and is therefore not found.
        QTest::newRow("a key that chose the top row") << "tab and down" << false;
    }
    void findNextWithoutAChosenRowBeginsAtTheTop()
    {
        QFETCH(QString, focusBy);
        QFETCH(bool, found);
        const int top = rowNamed(QStringLiteral("plain"));
        // The test only works if the match is in the very first row, where starting at row 0 and
        // starting at row 1 give different outcomes.
        QCOMPARE(top, 0);
        tabs()->keywordEdit()->setFocus(Qt::OtherFocusReason);
        QVERIFY(tabs()->keywordEdit()->hasFocus());
        if (focusBy == QStringLiteral("find first")) {
            typeKeyword(QStringLiteral("nothing like this"));
            tabs()->findFirstButton()->click();
            QCOMPARE(m_messages->texts(), QStringList{"没有找到。"});
            // Removes the expected message, so that the check for no messages further down
            // concerns the next find alone.
            m_messages->clear();
        } else {
            // A Qt item view that gains the focus can make its first row current without selecting
            // it. Such a row must not count as chosen, or the search would start below it and miss
            // the match.
            view()->setFocus(Qt::TabFocusReason);
            if (focusBy == QStringLiteral("tab and down"))
                QTest::keyClick(view(), Qt::Key_Down);
        }
        QVERIFY(view()->hasFocus());

        typeKeyword(QStringLiteral("plain"));
        tabs()->findNextButton()->click();
        if (found) {
            QCOMPARE(selectedRows(), QList<int>{top});
            QCOMPARE(bandedRows(), QList<int>{top});
            QVERIFY(m_messages->shown().isEmpty());
        } else {
            QCOMPARE(m_messages->texts(), QStringList{"没有找到。"});
            QVERIFY(bandedRows().isEmpty());
        }
    }

    void newRunClearsTheMarks()
    {
        typeKeyword(QStringLiteral("abc"));
        tabs()->findFirstButton()->click();
        tabs()->findNextButton()->click();
        // Confirms that there are two marks to lose; without them the checks after the new run
        // would prove nothing.
        QCOMPARE(bandedRows().size(), 2);
        m_fixture->find<QPushButton>(QStringLiteral("startButton"))->click();
        // The search runs on after the click, so this waits until the button shows its idle
        // caption again.
        QTRY_COMPARE(m_fixture->find<QPushButton>(QStringLiteral("startButton"))->text(),
                     QStringLiteral("开始搜索"));
        QCOMPARE(model().rowCount(), 6);
        QVERIFY(bandedRows().isEmpty());
        QVERIFY(selectedRows().isEmpty());
        for (int row = 0; row < model().rowCount(); ++row)
            QVERIFY(!model().rowTextColour(row).isValid());
        // "查找下一个" starts again from the top of the new rows.
        tabs()->findNextButton()->click();
        QCOMPARE(selectedRows(),
                 QList<int>{KeywordSearch::firstMatchFrom(model(), QStringLiteral("abc"), 0)});
    }

    // The two marks behave differently under sorting: the band belongs to a position in the list,
    // the text colour to the file. After the sort the band therefore lies under another file,
    // while the coloured text is found at the new row.
    void bandsStayAtTheirPositionsWhenSorted()
    {
        typeKeyword(QStringLiteral("hello"));
        tabs()->findFirstButton()->click();
        const int position = rowNamed(QStringLiteral("hello world"));
        // One of the two orders moves the row away from its place.
        view()->header()->sectionClicked(ResultListModel::NameColumn);
        // Sorting may happen to leave the row where it was. Reversing an order of six rows takes
        // row p to 5 - p, which can never be the same row.
        if (rowNamed(QStringLiteral("hello world")) == position)
            view()->header()->sectionClicked(ResultListModel::NameColumn);
        const int moved = rowNamed(QStringLiteral("hello world"));
        QVERIFY(moved != position);
        QCOMPARE(bandedRows(), QList<int>{position});
        QCOMPARE(model().rowTextColour(moved),
                 model().listColours().foundText); // the text colour goes with the row
    }

    void findToListCollectsInDisplayOrder()
    {
        // Calling sectionClicked() emits the header's signal, which sorts the list without a
        // simulated mouse click.
        view()->header()->sectionClicked(ResultListModel::SizeColumn);
        view()->header()->sectionClicked(ResultListModel::SizeColumn);
        // Taken after sorting, as this is both the order in which matches must be collected and
        // the state the main list must still have at the end.
        const QStringList shownBefore = names(model());
        typeKeyword(QStringLiteral("abc"));
        tabs()->findToListButton()->click();
        QCOMPARE(m_shownResults.size(), std::size_t(1));
        FindFileWindow& results = *m_shownResults.front();
        QCOMPARE(results.objectName(), QStringLiteral("findResultsWindow"));
        QCOMPARE(results.windowTitle(), QStringLiteral("查找：abc 结果"));
        QCOMPARE(results.findChild<QLabel*>(QStringLiteral("countLabel"))->text(),
                 QStringLiteral("文件数：3"));
        // Application-modal: while the window is shown, it blocks input to the other windows of
        // the program.
        QCOMPARE(results.windowModality(), Qt::ApplicationModal);
        QStringList expected;
        // Rebuilds the expected list by filtering the displayed names, so a search that collected
        // in any other order would fail.
        for (const QString& name : shownBefore) {
            if (name.contains(QStringLiteral("abc"), Qt::CaseInsensitive))
                expected.append(name);
        }
        QCOMPARE(names(results.model()), expected);
        // The main list is left as it was.
        QVERIFY(bandedRows().isEmpty());
        QVERIFY(selectedRows().isEmpty());
        QVERIFY(m_messages->shown().isEmpty());

        // Its own sort: by size, ascending on the second click.
        results.list()->header()->sectionClicked(ResultListModel::SizeColumn);
        results.list()->header()->sectionClicked(ResultListModel::SizeColumn);
        // Sizes are 1024, 2048 and 4096 bytes in this order. Row 1 is thus ABC, and its 2048 bytes
        // are displayed as "2.00".
        QCOMPARE(names(results.model()), (QStringList{"abc", "ABC", "xabcx"}));
        QCOMPARE(results.model().text(1, ResultListModel::SizeColumn), QStringLiteral("2.00"));
        // Sorting the results must not reorder the main list.
        QCOMPARE(names(model()), shownBefore);

        typeKeyword(QStringLiteral("none"));
        tabs()->findToListButton()->click();
        QCOMPARE(m_messages->texts(), QStringList{"没有找到。"});
        // A keyword without a match gives the message and no second, empty window.
        QCOMPARE(m_shownResults.size(), std::size_t(1));
    }

    void deleteInResultsUpdatesEveryList()
    {
        QTemporaryDir trash;
        m_fixture->shell.answers.trashFolder = trash.path().toUtf8();
        const int similarBefore = window().similarFilesModel()->rowCount();
        // There must be similar-files rows to begin with, or the later check that their number
        // fell could not mean anything.
        QVERIFY(similarBefore > 0);
        typeKeyword(QStringLiteral("abc"));
        tabs()->findToListButton()->click();
        FindFileWindow& results = *m_shownResults.front();
        const QString path = m_tree->path(QStringLiteral("n/abc.txt"));
        // The exact comparison picks n/abc.txt and not m/ABC.TXT, whose name differs only in case.
        const int row = static_cast<int>(names(results.model()).indexOf(QStringLiteral("abc")));
        results.list()->setCurrentIndex(results.model().index(row, 0));
        results.menuAction(FindFileWindow::DeleteFile)->trigger();
        // Deletion is not finished when trigger() returns, so the lists and messages may be
        // checked only once the window is idle.
        QVERIFY(waitUntilIdle(window()));

        QCOMPARE(m_messages->texts(), QStringList{"文件:" + path + "\r\n已经删除到回收站！"});
        QCOMPARE(m_messages->shown().first().kind, MessageKind::Information);
        QCOMPARE(names(results.model()).contains(QStringLiteral("abc")), false);
        // One file leaves each list: three results become two, and six rows in the main list
        // become five. Both count labels have to follow.
        QCOMPARE(results.model().rowCount(), 2);
        QCOMPARE(results.findChild<QLabel*>(QStringLiteral("countLabel"))->text(),
                 QStringLiteral("文件数：2"));
        QCOMPARE(model().rowCount(), 5);
        QVERIFY(!names(model()).contains(QStringLiteral("abc")));
        QCOMPARE(mainLabel("allFilesCountLabel"), QStringLiteral("文件数：5"));
        const SimilarFilesModel& similar = *window().similarFilesModel();
        // Paths are compared here because a name alone would not tell which file a row stands for.
        for (int r = 0; r < similar.rowCount(); ++r)
            QVERIFY(similar.rowFilePath(r) != path);
        // The number of rows that go is left open; what counts is that it fell and that the label
        // agrees with the model.
        QVERIFY(similar.rowCount() < similarBefore);
        QCOMPARE(mainLabel("similarFilesCountLabel"), ResultTabs::countText(similar.rowCount()));
        QVERIFY(results.list()->hasFocus() || !results.isVisible());
    }

    // Needs a file system that keeps Xabcx.mp3 and xabcx.mp3 apart as two files in the same
    // folder.
    void deleteTakesTheFileNotItsCaseTwin()
    {
        // Listed first, before the file that is deleted: a comparison that ignored letter case
        // would stop at this row and leave the deleted file's rows behind.
        m_tree->file(QStringLiteral("m/Xabcx.mp3"), 10);
        m_fixture->find<QPushButton>(QStringLiteral("startButton"))->click();
        // Waits for the second search to list the added file as the seventh row.
        QTRY_COMPARE(model().rowCount(), 7);
        m_messages->clear();
        QTemporaryDir trash;
        m_fixture->shell.answers.trashFolder = trash.path().toUtf8();
        typeKeyword(QStringLiteral("xabcx"));
        tabs()->findToListButton()->click();
        FindFileWindow& results = *m_shownResults.front();
        // Fixes the order of the two results, since the test next deletes row 1 and relies on it
        // being the lower-case file.
        QCOMPARE(names(results.model()), (QStringList{"Xabcx", "xabcx"}));
        results.list()->setCurrentIndex(results.model().index(1, 0));
        results.menuAction(FindFileWindow::DeleteFile)->trigger();
        QVERIFY(waitUntilIdle(window()));
        QCOMPARE(names(results.model()), QStringList{"Xabcx"});
        QVERIFY(names(model()).contains(QStringLiteral("Xabcx")));
        QVERIFY(!names(model()).contains(QStringLiteral("xabcx")));
        // Seven files less the deleted one.
        QCOMPARE(mainLabel("allFilesCountLabel"), QStringLiteral("文件数：6"));
    }

    // A deletion that does not happen must leave all rows in all three lists, even when the file
    // is already missing from the disk.
    void deleteFailuresLeaveEveryList_data()
    {
        QTest::addColumn<bool>("fileGoneBefore");
        QTest::addColumn<QStringList>("messages");
        // %1 stands for the file's path.
        QTest::newRow("trash fails") << false << QStringList{"删除失败：%1\nbusy"};
        QTest::newRow("file already gone") << true << QStringList{"此文件不存在！"};
    }
    void deleteFailuresLeaveEveryList()
    {
        QFETCH(bool, fileGoneBefore);
        QFETCH(QStringList, messages);
        // Set for both cases. When the file is already gone, the message about the missing file
        // shows that its existence is reported in preference to the "busy" error.
        m_fixture->shell.answers.moveToTrash = {false, QStringLiteral("busy")};
        typeKeyword(QStringLiteral("abc"));
        tabs()->findToListButton()->click();
        FindFileWindow& results = *m_shownResults.front();
        const QString path = m_tree->path(QStringLiteral("n/abc.txt"));
        // Removed behind the program's back, after the results were collected, so that the lists
        // still show a file that no longer exists.
        if (fileGoneBefore)
            QVERIFY(QFile::remove(path));
        const int similarBefore = window().similarFilesModel()->rowCount();
        const int row = static_cast<int>(names(results.model()).indexOf(QStringLiteral("abc")));
        results.list()->setCurrentIndex(results.model().index(row, 0));
        results.menuAction(FindFileWindow::DeleteFile)->trigger();
        QVERIFY(waitUntilIdle(window()));
        // The path is known only at run time. The text without %1 comes back from arg() unchanged.
        for (QString& message : messages)
            message = message.arg(path);
        QCOMPARE(m_messages->texts(), messages);
        if (!fileGoneBefore)
            QCOMPARE(m_messages->shown().first().kind, MessageKind::Error);
        // A failed move to the trash must leave the file in place.
        QVERIFY(fileGoneBefore || QFile::exists(path));
        QCOMPARE(results.model().rowCount(), 3);
        QCOMPARE(model().rowCount(), 6);
        QCOMPARE(window().similarFilesModel()->rowCount(), similarBefore);
    }

    // The file name contains a space, which would expose any quoting or escaping added on the way:
    // the shell must get the plain path as UTF-8 bytes.
    void openFilePassesTheBarePath()
    {
        typeKeyword(QStringLiteral("hello"));
        tabs()->findToListButton()->click();
        FindFileWindow& results = *m_shownResults.front();
        results.menuAction(FindFileWindow::OpenFile)->trigger(); // no row selected: nothing
        // The action ran without a selection and must not have reached the shell, which also makes
        // the count of one below exact.
        QVERIFY(m_fixture->shell.calls().empty());
        results.list()->setCurrentIndex(results.model().index(0, 0));
        results.menuAction(FindFileWindow::OpenFile)->trigger();
        QCOMPARE(m_fixture->shell.calls().size(), std::size_t(1));
        QCOMPARE(m_fixture->shell.calls().front().method, QStringLiteral("openWithDefaultApplication"));
        QCOMPARE(m_fixture->shell.calls().front().paths,
                 QByteArrayList{m_tree->path(QStringLiteral("m/hello world.mp3")).toUtf8()});
    }

    void editorFolderAndLocateActOnTheSelectedResult()
    {
        typeKeyword(QStringLiteral("hello"));
        tabs()->findToListButton()->click();
        FindFileWindow& results = *m_shownResults.front();
        results.list()->setCurrentIndex(results.model().index(0, 0));
        results.menuAction(FindFileWindow::OpenInTextEditor)->trigger();
        results.menuAction(FindFileWindow::OpenFolder)->trigger();
        // Set just before the third action, so the one failure message that follows belongs to
        // showing the file in its folder.
        m_fixture->shell.answers.showInFolder = false;
        results.menuAction(FindFileWindow::OpenFolderAndSelect)->trigger();

        const QByteArray file = m_tree->path(QStringLiteral("m/hello world.mp3")).toUtf8();
        const auto& calls = m_fixture->shell.calls();
        QCOMPARE(calls.size(), std::size_t(3));
        QCOMPARE(calls[0].method, QStringLiteral("openInTextEditor"));
        QCOMPARE(calls[0].paths, QByteArrayList{file});
        QCOMPARE(calls[1].method, QStringLiteral("openWithDefaultApplication"));
        // Opening the folder passes the parent directory, without the file name, to the default
        // application.
        QCOMPARE(calls[1].paths, QByteArrayList{m_tree->path(QStringLiteral("m")).toUtf8()});
        QCOMPARE(calls[2].method, QStringLiteral("showInFolder"));
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("打开失败！")});
    }

    void resultsMouseButtons()
    {
        typeKeyword(QStringLiteral("hello"));
        tabs()->findToListButton()->click();
        FindFileWindow& results = *m_shownResults.front();
        results.show();
        QVERIFY(QTest::qWaitForWindowExposed(&results));
        ResultListView* list = results.list();
        // With a single result, a point 5 pixels above the lower edge lies below the last row, so
        // the menu must open over empty space too.
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, QPoint(5, list->viewport()->height() - 5));
        QTRY_VERIFY(results.contextMenu()->isVisible());
        // An open popup menu takes mouse input, so it has to be closed before the double click.
        results.contextMenu()->hide();
        const QRect rect = list->visualRect(results.model().index(0, 0));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        // Exactly one call: the double click opens the file once, and the right click opened
        // nothing.
        QCOMPARE(m_fixture->shell.calls().size(), std::size_t(1));
        QCOMPARE(m_fixture->shell.calls().front().method, QStringLiteral("openWithDefaultApplication"));
    }

    void resultsListFollowsTheWindowSize()
    {
        typeKeyword(QStringLiteral("abc"));
        tabs()->findToListButton()->click();
        FindFileWindow& results = *m_shownResults.front();
        results.resize(600, 400);
        results.show();
        QVERIFY(QTest::qWaitForWindowExposed(&results));
        // The list takes the window's width and its height below the count, less the margins.
        const QRect fitted = results.list()->geometry();
        const QMargins margins = results.layout()->contentsMargins();
        QCOMPARE(fitted.width(), results.width() - margins.left() - margins.right());
        // QRect::bottom() is the last row inside the rectangle, hence the extra 1: a list reaching
        // the margin of a window 400 high ends at 400 - margin - 1.
        QCOMPARE(fitted.bottom(), results.height() - margins.bottom() - 1);
        QVERIFY(fitted.top() > results.findChild<QLabel*>(QStringLiteral("countLabel"))->geometry().bottom());
        results.resize(700, 500);
        // The window grows by 100 in both directions and the list must take up all of it. The
        // comparison is retried because a visible window may be laid out only after resize() has
        // returned.
        QTRY_COMPARE(results.list()->size(), fitted.size() + QSize(100, 100));
        // No lower than its controls need.
        results.resize(600, 10);
        // A height of 10 is below what the layout needs, so the window must settle at its minimum
        // height, with some of the list still visible.
        QTRY_COMPARE(results.height(), results.minimumHeight());
        QVERIFY(results.list()->height() > 0);
    }
};

QTEST_MAIN(KeywordSearchTest)
#include "KeywordSearchTest.moc"

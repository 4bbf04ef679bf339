/*
 * Drives the main window through clicks, keys and menu actions on a small tree of files, and
 * checks bulk selection, deletion, undo and export. Each test starts from a new window that has
 * already searched the tree. Results are read from three sides that must agree: the rows of the
 * list models, the calls recorded by the shell, and the files on disk. Questions and messages are
 * caught by scoped recorders, which have to be alive before the action that raises them. Deletes
 * run on a thread of their own, so waitUntilIdle must come between starting one and checking its
 * outcome.
 */
#include "WindowFixture.h"
#include "app/FileActions.h"
#include "app/ListExportCommand.h"
#include "app/MainMenu.h"
#include "app/OptionFrame.h"
#include "lists/AllFilesModel.h"
#include "lists/FindFileWindow.h"
#include "lists/GroupSelection.h"
#include "lists/ResultListView.h"
#include "lists/ResultTabs.h"
#include "lists/SimilarFilesModel.h"
#include "support/TempTree.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QtTest>

#include <map>
#include <set>

// Work on many files at once: selecting, deleting in bulk with progress and a stop, undoing a
// delete, and the keys of the lists, through the recording shell.

namespace {

using Call = RecordingShellServices::Call;

// Questions answered as told, and recorded.
class RecordedQuestions
{
public:
    // The installed handler holds a pointer to this object, so the recorder has to stay where it
    // was built for as long as it lives. The one answer serves every question, so an action that
    // asks twice is told yes twice or no twice.
    explicit RecordedQuestions(bool answer)
        : m_answer([this, answer](const MessageBox::Shown& shown) {
              // Recorded before the answer is given, so asked() lists the questions in the order
              // they came, refused ones included.
              m_asked.append(shown.text);
              return answer;
          })
    {}

    const QStringList& asked() const { return m_asked; }

private:
    QStringList m_asked;
    // Declared after m_asked on purpose: members are destroyed in reverse order, so the handler's
    // scope ends while the list it appends to still exists.
    MessageBox::QuestionAnswer::Scope m_answer;
};

} // namespace

// Qt Test runs the private slots as tests, with init before and cleanup after each, and takes a
// slot ending in _data as the table for the test of the same name. The helpers stand under plain
// private, so they are not run as tests.
class BulkActionsTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempTree> m_tree;
    std::unique_ptr<TempTree> m_trash;
    // Null outside the span from init to cleanup. The accessors below dereference it without a
    // check, so they may only be called from within a test, or in init once it is set.
    std::unique_ptr<WindowFixture> m_fixture;

    MainWindow& window() { return m_fixture->window(); }
    RecordingShellServices& shell() { return m_fixture->shell; }
    AllFilesModel& all() { return *window().allFilesModel(); }
    SimilarFilesModel& similar() { return *window().similarFilesModel(); }
    ResultListView* allView() { return window().tabs()->allFilesView(); }
    ResultListView* similarView() { return window().tabs()->similarFilesView(); }
    QString label(const char* name) { return m_fixture->find<QLabel>(QString::fromLatin1(name))->text(); }

    // The tab's enum value doubles as its index in the tab widget. Focus goes to the list itself,
    // as it would for a user about to press keys there.
    void showTab(ResultTabs::Tab tab)
    {
        window().tabs()->setCurrentIndex(tab);
        window().tabs()->viewOfTab(tab)->setFocus();
    }

    // Replaces the selection through the selection model, which leaves the current row where it
    // was. Tests that depend on the current row must set it themselves, or use click. The Rows
    // flag widens column 0 to the whole row.
    void selectRows(ResultListView* view, std::initializer_list<int> rows)
    {
        view->selectionModel()->clearSelection();
        for (const int row : rows)
            view->selectionModel()->select(view->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    void click(ResultListView* view, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // visualRect is in viewport coordinates, so the click is sent to the viewport and not to
        // the view. The row has to be scrolled into sight, or its rectangle lies outside the area
        // that can be clicked.
        const QRect cell = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, cell.center());
    }

    // Every row of a list stands for a file that is on disk.
    static bool rowsAreOnDisk(const ResultListModel& model)
    {
        for (int row = 0; row < model.rowCount(); ++row) {
            // Rows with a negative entry index stand for no file and are passed over. A list
            // without rows therefore counts as true to the disk, which is why callers check the
            // row count as well.
            if (model.entryIndex(row) >= 0 && !QFile::exists(QString::fromUtf8(model.rowNativePath(row))))
                return false;
        }
        return true;
    }

    // A set, so a file that stands in several groups is counted once. Its size can be compared
    // with the number of files named in questions and status texts, which a row count could not.
    static std::set<QByteArray> filesOf(const ResultListModel& model)
    {
        std::set<QByteArray> files;
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.entryIndex(row) >= 0)
                files.insert(model.rowNativePath(row));
        return files;
    }

    // Gives one element per recorded moveToTrash call, in the order of the calls, and leaves out
    // other shell calls. The number of elements is the number of calls, not of paths.
    QList<QByteArrayList> trashCalls()
    {
        QList<QByteArrayList> paths;
        for (const Call& call : shell().calls())
            if (call.method == QStringLiteral("moveToTrash"))
                paths.append(call.paths);
        return paths;
    }

private slots:
    // Set before the first window is built, so text formatted through the default locale does not
    // depend on the settings of the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China)); }

    void init()
    {
        m_tree = std::make_unique<TempTree>();
        // Three groups of whole names, and equal sizes, so some files stand in two groups.
        m_tree->file(QStringLiteral("a/同名.mp3"), 1024 * 1024);
        // Same name and same size as the one in a, so the pair can be grouped either way; the one
        // in c shares only the name.
        m_tree->file(QStringLiteral("b/同名.mp3"), 1024 * 1024);
        m_tree->file(QStringLiteral("c/同名.mp3"), 2 * 1024 * 1024);
        m_tree->file(QStringLiteral("a/song.mp3"), 300);
        m_tree->file(QStringLiteral("b/song.mp3"), 300);
        // Shares neither its name nor its size with another file.
        m_tree->file(QStringLiteral("a/other.mp3"), 7);
        m_trash = std::make_unique<TempTree>();
        m_fixture = std::make_unique<WindowFixture>();
        // The shell's trash is a temporary folder apart from the searched tree, so trashed files
        // leave the tree and undo has somewhere to fetch them from.
        shell().answers.trashFolder = m_trash->rootBytes();
        m_fixture->open().show();
        // Clicks are aimed by the geometry of the rows, so the window must be on screen before a
        // test begins.
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
        m_fixture->searchQuietly(m_tree->root(), QStringLiteral("*.mp3"), true);
        // The tests count on this: they address rows 0 to 5 and expect counts such as 6 - 2 = 4
        // after a delete.
        QCOMPARE(all().rowCount(), 6);
    }

    void cleanup()
    {
        // The window goes first, while the files its rows stand for and the trash folder still
        // exist.
        m_fixture.reset();
        m_tree.reset();
        m_trash.reset();
    }

    void clicksAndKeysSelectRowsAndPanelOneSumsTheFiles()
    {
        showTab(ResultTabs::AllFilesTab);
        click(allView(), 0);
        QCOMPARE(allView()->selectedRows(), std::vector<int>{0});
        // After a single click panel 1 holds the path of the row, with no count in front.
        QCOMPARE(window().statusText(), all().rowFilePath(0));

        click(allView(), 2, Qt::ControlModifier);
        QCOMPARE(allView()->selectedRows(), (std::vector<int>{0, 2}));
        // Only the first ten characters are compared, which end at the comma, so the sum of sizes
        // is left out here. The check polls, since the text may follow the selection a little
        // later.
        QTRY_COMPARE(window().statusText().left(10), QStringLiteral("已选择 2 个文件，"));

        // The range runs from row 2, the last one clicked, to row 4, and row 0 stays from before:
        // 0, 2, 3, 4. Shift+Down then stretches the range by one, to row 5.
        click(allView(), 4, Qt::ShiftModifier);
        QCOMPARE(allView()->selectedRows(), (std::vector<int>{0, 2, 3, 4}));
        QTest::keyClick(allView(), Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(allView()->selectedRows(), (std::vector<int>{0, 2, 3, 4, 5}));

        QTest::keyClick(allView(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(allView()->selectedRows().size(), std::size_t{6});
        // 1 + 1 + 2 MiB, 600 bytes and 7 bytes.
        QTRY_COMPARE(window().statusText(), QStringLiteral("已选择 6 个文件，共 4.00 MB"));

        // A plain click is one row again, its path in panel 1.
        click(allView(), 1);
        QCOMPARE(allView()->selectedRows(), std::vector<int>{1});
        QTRY_COMPARE(window().statusText(), all().rowFilePath(1));
    }

    void aFileShownInSeveralRowsCountsOnce()
    {
        showTab(ResultTabs::SimilarFilesTab);
        // This selects rows, so a file standing in two groups is selected twice, yet it may add
        // only one to the number in panel 1.
        QTest::keyClick(similarView(), Qt::Key_A, Qt::ControlModifier);
        // Every file of the similar list, each once however many groups it stands in.
        const std::set<QByteArray> files = filesOf(similar());
        QTRY_VERIFY(window().statusText().startsWith(QStringLiteral("已选择 %1 个文件").arg(files.size())));
    }

    void bulkDeleteAsksThenTrashesEachFileOnceAndRowsLeaveEveryList()
    {
        showTab(ResultTabs::SimilarFilesTab);
        QTest::keyClick(similarView(), Qt::Key_A, Qt::ControlModifier);
        const std::set<QByteArray> files = filesOf(similar());
        // Five files share their name with another, three of one name and two of the other, so
        // fewer would mean that a group is absent.
        QVERIFY(files.size() >= 5);

        {
            // This answer lives only to the end of the block, so that the yes below does not
            // overlap with it.
            RecordedQuestions no(false);
            RecordedMessages messages;
            QTest::keyClick(similarView(), Qt::Key_Delete);
            QVERIFY(waitUntilIdle(window()));
            // Exactly one question is expected: the no ends the matter before any further one
            // could be asked. The number in it is that of files, not of selected rows.
            QCOMPARE(no.asked(),
                     QStringList{QStringLiteral("确定把选中的 %1 个文件删除到回收站吗？").arg(files.size())});
            // A refused delete must leave no trace: no call to the shell and no message.
            QVERIFY(trashCalls().isEmpty());
            QVERIFY(messages.texts().isEmpty());
        }

        // Yes goes to whatever is asked. The questions are not compared here, since whole groups
        // go and more than one may come.
        RecordedQuestions yes(true);
        RecordedMessages messages;
        QTest::keyClick(similarView(), Qt::Key_Delete);
        QVERIFY(waitUntilIdle(window()));
        // Together with the set below this proves one call per file: as many calls as files, and
        // every file among them. A file trashed twice would make the calls outnumber the files.
        QCOMPARE(trashCalls().size(), static_cast<qsizetype>(files.size()));
        std::set<QByteArray> trashed;
        for (const QByteArrayList& paths : trashCalls())
            trashed.insert(paths.first());
        QCOMPARE(trashed, files);
        // Only headers that stand for no file stay, as they do after single deletes.
        QVERIFY(filesOf(similar()).empty());
        for (int row = 0; row < similar().rowCount(); ++row)
            QVERIFY(similar().isFolderlessHeaderRow(row));
        QCOMPARE(all().rowCount(), 6 - static_cast<int>(files.size()));
        QVERIFY(rowsAreOnDisk(all()));
        QCOMPARE(label("allFilesCountLabel"), ResultTabs::countText(all().rowCount()));
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("%1 个文件已经删除到回收站。").arg(files.size())});
        QCOMPARE(messages.shown().first().kind, MessageKind::Information);
    }

    void oneSelectedFileIsTheSingleDeleteOfOld()
    {
        showTab(ResultTabs::AllFilesTab);
        selectRows(allView(), {5});
        // Read before the delete, as row 5 is gone afterwards.
        const QString shown = all().rowFilePath(5);
        // Nothing should be asked for a single file. Should a question come after all, the no
        // stops the delete and the checks below fail.
        RecordedQuestions never(false);
        RecordedMessages messages;
        window().menu()->action(MainMenu::AllFilesDeleteFile)->trigger();
        QVERIFY(waitUntilIdle(window()));
        QVERIFY(never.asked().isEmpty());
        QCOMPARE(trashCalls().size(), 1);
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("文件:") + shown + QStringLiteral("\r\n已经删除到回收站！")});
        QCOMPARE(all().rowCount(), 5);
    }

    void stopInTheMiddleLeavesTheListsTrueToTheDisk_data()
    {
        QTest::addColumn<bool>("byButton");
        // With Esc the key goes to the list, although the tabs around it are disabled at that
        // moment; with the button its own click is used.
        QTest::newRow("Esc") << false;
        QTest::newRow("stop button") << true;
    }

    void stopInTheMiddleLeavesTheListsTrueToTheDisk()
    {
        QFETCH(bool, byButton);
        showTab(ResultTabs::AllFilesTab);
        QTest::keyClick(allView(), Qt::Key_A, Qt::ControlModifier);
        auto* button = m_fixture->find<QPushButton>(QStringLiteral("startButton"));
        // Counts only moveToTrash calls: the condition in the hook stops at another method before
        // it reaches the increment. The body therefore runs once, at the third file, and not again
        // when the count goes past 3.
        int arrived = 0;
        bool lockedWhileDeleting = false;
        QString buttonWhileDeleting;
        shell().onArrival = [&](const Call& call) {
            if (call.method != QStringLiteral("moveToTrash") || ++arrived != 3)
                return;
            // The window is locked but for the button; the stop comes while the third file is in hand
            // (the delete goes on a thread of its own, so the window is looked at on its thread).
            onWindowThread(&window(), [&] {
                lockedWhileDeleting = !window().tabs()->isEnabled();
                buttonWhileDeleting = button->text();
                if (byButton)
                    button->click();
                else
                    QTest::keyClick(allView(), Qt::Key_Escape);
            });
        };
        RecordedQuestions yes(true);
        RecordedMessages messages;
        QTest::keyClick(allView(), Qt::Key_Delete);
        QVERIFY(waitUntilIdle(window()));
        // The hook refers to local variables of this test, so it is taken out before they go.
        shell().onArrival = nullptr;

        QVERIFY(lockedWhileDeleting);
        QCOMPARE(buttonWhileDeleting, QStringLiteral("停止删除"));
        // The stop does not call back the file in hand: the third is still trashed and the fourth
        // is never begun, so 3 of the 6 are gone and 3 rows stay.
        QCOMPARE(trashCalls().size(), 3);
        QCOMPARE(all().rowCount(), 3);
        QVERIFY(rowsAreOnDisk(all()));
        QVERIFY(rowsAreOnDisk(similar()));
        // Every file still on disk keeps its all-files row.
        for (const QByteArray& file :
             {QByteArray("a/同名.mp3"), QByteArray("b/同名.mp3"), QByteArray("c/同名.mp3"),
              QByteArray("a/song.mp3"), QByteArray("b/song.mp3"), QByteArray("a/other.mp3")}) {
            const QByteArray path = m_tree->pathBytes(file);
            // Compares two yes-or-no values, so it fails both for a row whose file is gone and for
            // a file on disk that lost its row.
            QCOMPARE(filesOf(all()).count(path) == 1, QFile::exists(QString::fromUtf8(path)));
        }
        QCOMPARE(messages.texts(), QStringList{QStringLiteral(
                                       "3 个文件已经删除到回收站。\n删除已停止，还有 3 个文件没有删除。")});
        // The lock must be lifted after a stop too, and the button must be back to starting a
        // search.
        QVERIFY(window().tabs()->isEnabled());
        QCOMPARE(button->text(), QStringLiteral("开始搜索"));
    }

    void aLargeRemovalKeepsTheSortArrow()
    {
        // A removal of many runs goes in one reset; the list's order, and its arrow, stay.
        all().setRemovalRangeLimit(0);
        showTab(ResultTabs::AllFilesTab);
        QHeaderView* header = allView()->header();
        // The click lands 5 pixels into the first column and halfway down the header; it sorts the
        // list and so brings up the arrow.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
        QVERIFY(header->isSortIndicatorShown());
        // Rows 0 and 2 are not neighbours, so they make two runs, more than the limit of 0 set
        // above.
        selectRows(allView(), {0, 2});
        RecordedQuestions yes(true);
        RecordedMessages quiet;
        QTest::keyClick(allView(), Qt::Key_Delete);
        QVERIFY(waitUntilIdle(window()));
        QCOMPARE(all().rowCount(), 4);
        QVERIFY(header->isSortIndicatorShown());
    }

    void failuresAreSummedUpWithPathAndReason()
    {
        showTab(ResultTabs::AllFilesTab);
        selectRows(allView(), {0, 1, 2});
        // Taken down in row order, the order in which the message is expected to list the
        // failures.
        const QStringList shown{all().rowFilePath(0), all().rowFilePath(1), all().rowFilePath(2)};
        // Holds for every call from here on, so none of the three files can be moved.
        shell().answers.moveToTrash = {false, QStringLiteral("Permission denied")};
        RecordedQuestions yes(true);
        RecordedMessages messages;
        window().menu()->action(MainMenu::AllFilesDeleteFile)->trigger();
        QVERIFY(waitUntilIdle(window()));
        QCOMPARE(all().rowCount(), 6);
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().kind, MessageKind::Error);
        // The joined text puts the reason and a line break after the first and second path, and
        // the last piece puts the reason after the third. That gives three lines of path and
        // reason, with no break at the end.
        QCOMPARE(messages.texts().first(),
                 QStringLiteral("0 个文件已经删除到回收站。\n3 个文件删除失败：\n") +
                     shown.join(QStringLiteral("：Permission denied\n")) +
                     QStringLiteral("：Permission denied"));
        // No file reached the trash, so there is nothing to take back.
        QVERIFY(!window().menu()->action(MainMenu::AllFilesUndoDelete)->isEnabled());
    }

    void undoGivesFilesAndRowsBackWhereTheyWere()
    {
        showTab(ResultTabs::SimilarFilesTab);
        // Both lists are recorded, since a delete in one takes rows from the other and undo has to
        // put them back in both, in their old places.
        const QStringList similarBefore = snapshot(similar());
        const QStringList allBefore = snapshot(all());
        QVERIFY(!window().menu()->action(MainMenu::SimilarFilesUndoDelete)->isEnabled());
        selectRows(similarView(), {1, 2});
        {
            RecordedQuestions yes(true);
            RecordedMessages quiet;
            QTest::keyClick(similarView(), Qt::Key_Delete);
            QVERIFY(waitUntilIdle(window()));
        }
        // Makes sure the delete changed the list; without this the comparison after the undo would
        // pass even if neither had done anything.
        QVERIFY(snapshot(similar()) != similarBefore);
        QVERIFY(window().menu()->action(MainMenu::SimilarFilesUndoDelete)->isEnabled());

        RecordedMessages messages;
        QTest::keyClick(similarView(), Qt::Key_Z, Qt::ControlModifier);
        // Checked straight after the key, with no wait in between: the undo is over by the time
        // the key press returns.
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("2 个文件已经从回收站恢复。")});
        QCOMPARE(snapshot(similar()), similarBefore);
        QCOMPARE(snapshot(all()), allBefore);
        QVERIFY(rowsAreOnDisk(all()));
        QCOMPARE(label("similarFilesCountLabel"), ResultTabs::countText(similar().rowCount()));
        // Once only.
        QVERIFY(!window().menu()->action(MainMenu::SimilarFilesUndoDelete)->isEnabled());
    }

    void undoLeavesATakenPathAloneAndItsFileInTheTrash()
    {
        showTab(ResultTabs::AllFilesTab);
        selectRows(allView(), {3, 4});
        // Both paths are read while the rows exist; the delete takes rows 3 and 4 away.
        const QByteArray taken = all().rowNativePath(3);
        const QByteArray free = all().rowNativePath(4);
        {
            RecordedQuestions yes(true);
            RecordedMessages quiet;
            window().menu()->action(MainMenu::AllFilesDeleteFile)->trigger();
            QVERIFY(waitUntilIdle(window()));
        }
        QCOMPARE(all().rowCount(), 4);
        // fileBytes takes a path relative to the root, so the root and the slash after it are cut
        // off. With a root of 6 bytes the path is taken from byte 7 on.
        m_tree->fileBytes(taken.mid(m_tree->rootBytes().size() + 1), "a new file at the old place");
        shell().answers.restoreFromTrash = {false, QStringLiteral("File exists")};
        // The double refuses every restore once told; this one lets the free path through.
        shell().onArrival = [&](const Call& call) {
            // Sets the answer anew as each restore arrives, before it is used. The second path of
            // the call is the place the file goes back to, and value() gives an empty array
            // instead of failing if there is none.
            if (call.method == QStringLiteral("restoreFromTrash"))
                shell().answers.restoreFromTrash = {
                    call.paths.value(1) != taken,
                    call.paths.value(1) == taken ? QStringLiteral("File exists") : QString()};
        };
        RecordedMessages messages;
        window().menu()->action(MainMenu::AllFilesUndoDelete)->trigger();
        shell().onArrival = nullptr;
        QVERIFY(QFile::exists(QString::fromUtf8(free)));
        QFile kept(QString::fromUtf8(taken));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The new file must still hold its own bytes; that it exists would not prove that it was
        // not overwritten.
        QCOMPARE(kept.readAll(), QByteArray("a new file at the old place"));
        // Four rows were left after the delete and one file came back. The taken path gets no row
        // from the undo, though a file lies there.
        QCOMPARE(all().rowCount(), 5);
        QVERIFY(filesOf(all()).count(free));
        QCOMPARE(messages.shown().first().kind, MessageKind::Error);
        QVERIFY(messages.texts().first().startsWith(
            QStringLiteral("1 个文件已经从回收站恢复。\n1 个文件没有恢复：\n")));
        QVERIFY(messages.texts().first().endsWith(QStringLiteral("：File exists")));
    }

    void showInFolderTakesEverySelectedFileInOneCall()
    {
        showTab(ResultTabs::AllFilesTab);
        selectRows(allView(), {0, 3, 5});
        window().menu()->action(MainMenu::AllFilesShowInFolder)->trigger();
        // Three files, yet a single call, with the paths in row order. It is also the only call of
        // any kind, so the search and the selecting made none.
        QCOMPARE(shell().calls().size(), std::size_t{1});
        QCOMPARE(shell().calls().front().method, QStringLiteral("showInFolder"));
        QCOMPARE(shell().calls().front().paths,
                 (QByteArrayList{all().rowNativePath(0), all().rowNativePath(3), all().rowNativePath(5)}));
    }

    void enterOpensTheCurrentRowOnly()
    {
        showTab(ResultTabs::AllFilesTab);
        click(allView(), 1);
        // Selects rows 1 to 3 and makes row 3 the current one, so the selection and the current
        // row differ when Enter is pressed.
        click(allView(), 3, Qt::ShiftModifier);
        QTest::keyClick(allView(), Qt::Key_Return);
        QCOMPARE(shell().calls().size(), std::size_t{1});
        QCOMPARE(shell().calls().front(),
                 (Call{QStringLiteral("openWithDefaultApplication"), {all().rowNativePath(3)}, {}, {}}));
    }

    void invertAndClearSelection()
    {
        showTab(ResultTabs::SimilarFilesTab);
        selectRows(similarView(), {0, 2});
        // Every row of a file goes with its other rows: a file in two groups is left out in both.
        const std::set<QByteArray> before{similar().rowNativePath(0), similar().rowNativePath(2)};
        window().menu()->action(MainMenu::InvertSelection)->trigger();
        std::vector<int> others;
        for (int row = 0; row < similar().rowCount(); ++row)
            if (!before.count(similar().rowNativePath(row)))
                others.push_back(row);
        // The rows were gathered from the top down, and selectedRows is expected to give them in
        // that same rising order.
        QCOMPARE(similarView()->selectedRows(), others);
        window().menu()->action(MainMenu::ClearSelection)->trigger();
        QVERIFY(similarView()->selectedRows().empty());
    }

    void aRuleThenDeleteLeavesAFileOfEveryGroup_data()
    {
        // The menu item travels as a plain int, which a test column can hold without registering
        // the enum with Qt.
        QTest::addColumn<int>("item");
        QTest::newRow("first") << int(MainMenu::SelectAllButFirstOfEachGroup);
        QTest::newRow("largest") << int(MainMenu::SelectAllButLargestOfEachGroup);
        QTest::newRow("current folder") << int(MainMenu::SelectAllButCurrentFolderInGroups);
    }

    void aRuleThenDeleteLeavesAFileOfEveryGroup()
    {
        QFETCH(int, item);
        showTab(ResultTabs::SimilarFilesTab);
        // The groups as files, and the current row in folder b for the folder rule.
        std::vector<std::set<QByteArray>> groups;
        int rowInB = -1;
        for (int row = 0; row < similar().rowCount(); ++row) {
            // A header opens a new group but does not end the step: it can stand for a file
            // itself, and that file belongs to the group as well. The first row has to be a
            // header, or groups.back() would be called on an empty vector.
            if (similar().isHeaderRow(row))
                groups.emplace_back();
            if (similar().entryIndex(row) < 0)
                continue;
            groups.back().insert(similar().rowNativePath(row));
            if (rowInB < 0 && similar().rowNativePath(row).contains("/b/"))
                rowInB = row;
        }
        // Moves the current row without selecting it, so the selection checked below comes from
        // the rule alone.
        similarView()->selectionModel()->setCurrentIndex(similar().index(rowInB, 0),
                                                         QItemSelectionModel::NoUpdate);
        window().menu()->action(MainMenu::Item(item))->trigger();
        const std::vector<int> selected = similarView()->selectedRows();
        QVERIFY(!selected.empty());
        // Subtracting the first rule's menu item turns the item into a KeepRule, the first one
        // giving 0. The rules must therefore stand in the same order, without gaps, in both enums.
        QCOMPARE(selected, rowsSelectedByRule(
                               similar(), KeepRule(item - MainMenu::SelectAllButFirstOfEachGroup), rowInB));
        QTRY_VERIFY(window().statusText().startsWith(QStringLiteral("已选择 ")));
        {
            RecordedQuestions yes(true);
            RecordedMessages quiet;
            window().menu()->action(MainMenu::SimilarFilesDeleteFile)->trigger();
            QVERIFY(waitUntilIdle(window()));
        }
        for (const std::set<QByteArray>& group : groups) {
            // any_of is false for an empty set, so a group that held no file to begin with would
            // fail here too.
            const bool aFileLeft = std::any_of(group.begin(), group.end(), [](const QByteArray& file) {
                return QFile::exists(QString::fromUtf8(file));
            });
            QVERIFY(aFileLeft);
        }
        QVERIFY(rowsAreOnDisk(similar()));
        QVERIFY(rowsAreOnDisk(all()));
    }

    void theNamesOfOneFileAreOneFileToRulesInvertAndDelete()
    {
        // b holds the only copy of the song, a a link to it; c another file of the name.
        TempTree tree;
        tree.file(QStringLiteral("b/Only Copy - Song.mp3"), 4096);
        tree.folder(QStringLiteral("a"));
        // The target is relative to the folder of the link, so it leads from a to b.
        tree.symlink(QStringLiteral("../b/Only Copy - Song.mp3"), QStringLiteral("a/Only Copy - Song.mp3"));
        tree.file(QStringLiteral("c/Only Copy - Song.mp3"), 100);
        // Searches again in the window that init opened, so the lists now hold this tree in place
        // of the six files.
        m_fixture->searchQuietly(tree.root(), QStringLiteral("*.mp3"), false);
        const QByteArray link = tree.pathBytes("a/Only Copy - Song.mp3");
        const QByteArray target = tree.pathBytes("b/Only Copy - Song.mp3");
        const QByteArray other = tree.pathBytes("c/Only Copy - Song.mp3");
        QVERIFY(filesOf(similar()) == (std::set<QByteArray>{link, target, other}));
        // Turns the selected rows into files, leaving out headers that stand for none, so the
        // checks do not depend on row numbers.
        auto selectedFiles = [&] {
            std::set<QByteArray> files;
            for (const int row : similarView()->selectedRows())
                if (similar().entryIndex(row) >= 0)
                    files.insert(similar().rowNativePath(row));
            return files;
        };
        showTab(ResultTabs::SimilarFilesTab);

        // The link comes first in the group: the file it reaches is kept under both its names.
        for (const MainMenu::Item rule :
             {MainMenu::SelectAllButFirstOfEachGroup, MainMenu::SelectAllButLargestOfEachGroup}) {
            window().menu()->action(rule)->trigger();
            // Both rules come to the same result: the first name is the link, and the largest file
            // is the one of 4096 bytes that it reaches, against 100 bytes in c. Keeping that file
            // means keeping both names, so only c is selected.
            QCOMPARE(selectedFiles(), std::set<QByteArray>{other});
            window().menu()->action(MainMenu::InvertSelection)->trigger();
            QCOMPARE(selectedFiles(), (std::set<QByteArray>{link, target}));
        }
        // "反选" after the link alone leaves both names of its file out.
        for (int row = 0; row < similar().rowCount(); ++row)
            if (similar().rowNativePath(row) == link)
                selectRows(similarView(), {row});
        // One name is selected, yet the inverse holds only c: the target counts as selected along
        // with its link.
        window().menu()->action(MainMenu::InvertSelection)->trigger();
        QCOMPARE(selectedFiles(), std::set<QByteArray>{other});

        // Every row: two files, the link going with its target and ahead of it.
        QTest::keyClick(similarView(), Qt::Key_A, Qt::ControlModifier);
        RecordedQuestions yes(true);
        RecordedMessages messages;
        QTest::keyClick(similarView(), Qt::Key_Delete);
        QVERIFY(waitUntilIdle(window()));
        // Every file of the group goes: the second question asks again.
        QCOMPARE(yes.asked(), (QStringList{QStringLiteral("确定把选中的 2 个文件删除到回收站吗？"),
                                           QStringLiteral("有 1 组的文件将全部删除，确定吗？")}));
        QByteArrayList trashed;
        for (const QByteArrayList& paths : trashCalls())
            trashed.append(paths.first());
        // The check against -1 is needed, since an absent link would otherwise pass as coming
        // before its target. The link goes first, so at no time does it point at a file that is
        // already gone.
        QVERIFY(trashed.indexOf(link) >= 0 && trashed.indexOf(link) < trashed.indexOf(target));
        // Three names were moved, while the question and the message speak of two files.
        QCOMPARE(trashed.size(), 3);
        // Asks about the link itself. QFile::exists follows a link and would report false for one
        // left dangling, so it could not show that the link is gone.
        QVERIFY(!QFileInfo(QString::fromUtf8(link)).isSymLink());
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("2 个文件已经删除到回收站。")});
        QVERIFY(filesOf(similar()).empty());
    }

    void exportSavesEachListAsShown()
    {
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("列表.csv"));
        QString suggested;
        RecordedMessages messages;
        {
            // Stands in for the dialog that asks for a path: it notes the suggested name and
            // returns one in the temporary folder. It holds only to the end of the block.
            const ListExportCommand::Answer::Scope answer([&](const QString& path) {
                suggested = path;
                return target;
            });
            window().menu()->action(MainMenu::SimilarFilesExportList)->trigger();
        }
        QVERIFY(suggested.endsWith(QStringLiteral("/相似文件列表.csv")));
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("列表已经导出到：") + target});
        QFile saved(target);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray text = saved.readAll();
        // The export starts with the UTF-8 byte order mark. The file was opened without the Text
        // flag, so the bytes, line ends included, are compared as written.
        QVERIFY(text.startsWith("\xEF\xBB\xBF"));
        // A header line, then one line per row: no name here holds a line break.
        QCOMPARE(text.count("\r\n"), similar().rowCount() + 1);

        // A failure says so and why.
        messages.clear();
        {
            const ListExportCommand::Answer::Scope answer(
                [&](const QString&) { return folder.filePath(QStringLiteral("no/such/folder.csv")); });
            // The folders no and no/such were never made, so the export cannot create its file.
            window().menu()->action(MainMenu::AllFilesExportList)->trigger();
        }
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().kind, MessageKind::Error);
        QVERIFY(messages.texts().first().startsWith(QStringLiteral("导出失败：")));
    }

    void bulkDeleteFromTheResultsWindowAndUndo()
    {
        // The test owns the results window, which is closed at the end of the test, before cleanup
        // takes down the main window.
        std::unique_ptr<FindFileWindow> results;
        {
            // Catches the window as it is handed over and keeps it in results; the handler is
            // needed only while the button is clicked.
            const FindFileWindow::Answer::Scope answer(
                [&results](std::unique_ptr<FindFileWindow> window) { results = std::move(window); });
            showTab(ResultTabs::AllFilesTab);
            window().tabs()->keywordEdit()->setText(QStringLiteral("同名"));
            window().tabs()->findToListButton()->click();
        }
        QVERIFY(results);
        // Three of the six names contain the keyword, one each in a, b and c.
        QCOMPARE(results->model().rowCount(), 3);
        const QStringList allBefore = snapshot(all());
        const QStringList similarBefore = snapshot(similar());

        results->list()->selectionModel()->select(
            QItemSelection(results->model().index(0, 0), results->model().index(1, 0)),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        {
            RecordedQuestions yes(true);
            RecordedMessages quiet;
            QTest::keyClick(results->list(), Qt::Key_Delete);
            QVERIFY(waitUntilIdle(window()));
        }
        // Two of the three found files go, so 1 row stays here and 6 - 2 = 4 in the main list. A
        // delete from this window has to reach every list.
        QCOMPARE(results->model().rowCount(), 1);
        QCOMPARE(all().rowCount(), 4);
        QVERIFY(rowsAreOnDisk(similar()));

        RecordedMessages messages;
        // Undo from the results window must bring the rows back in its own list and in both lists
        // of the main window, in their old order.
        results->menuAction(FindFileWindow::UndoDelete)->trigger();
        QCOMPARE(results->model().rowCount(), 3);
        QCOMPARE(snapshot(all()), allBefore);
        QCOMPARE(snapshot(similar()), similarBefore);
    }

    void identicalContentRuleAndTheDeleteQuestion()
    {
        // One group of a name: two files of the same bytes and one of other bytes of that size.
        TempTree tree;
        TempTree cache;
        tree.fileWith(QStringLiteral("x/歌曲.mp3"), QByteArray(20000, 'a'));
        tree.fileWith(QStringLiteral("y/歌曲.mp3"), QByteArray(20000, 'a'));
        tree.fileWith(QStringLiteral("z/歌曲.mp3"), QByteArray(20000, 'b'));
        // Caches kept under XDG_CACHE_HOME start out empty for this search and stay apart from the
        // user's own; the old value is put back once the search is over.
        const QByteArray cacheHome = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", cache.rootBytes());
        QCOMPARE(similarView()->isColumnHidden(SimilarFilesModel::ContentColumn), true);
        window().options()->contentCheck()->setChecked(true);
        m_fixture->searchQuietly(tree.root(), QStringLiteral("*.mp3"), false);
        window().options()->contentCheck()->setChecked(false);
        qputenv("XDG_CACHE_HOME", cacheHome);
        // The box is already unticked again, yet the column shows: it goes by the search that
        // filled the list, not by the present state of the box.
        QCOMPARE(similarView()->isColumnHidden(SimilarFilesModel::ContentColumn), false);

        std::map<QByteArray, QString> markOf;
        for (int row = 0; row < similar().rowCount(); ++row)
            if (similar().entryIndex(row) >= 0)
                markOf[similar().rowNativePath(row)] = similar().text(row, SimilarFilesModel::ContentColumn);
        const QByteArray x = tree.pathBytes("x/歌曲.mp3");
        const QByteArray y = tree.pathBytes("y/歌曲.mp3");
        const QByteArray z = tree.pathBytes("z/歌曲.mp3");
        // The two files of equal bytes carry the same mark, while the third, though equal in name
        // and size, is marked as the only one of its content.
        QCOMPARE(markOf[x], QStringLiteral("相同1"));
        QCOMPARE(markOf[y], QStringLiteral("相同1"));
        QCOMPARE(markOf[z], QStringLiteral("唯一"));

        // The rule keeps the first of the identical pair in the group's order; the unique file is
        // never selected.
        showTab(ResultTabs::SimilarFilesTab);
        window().menu()->action(MainMenu::SelectAllButOneOfEachIdenticalSet)->trigger();
        std::set<QByteArray> selected;
        for (const int row : similarView()->selectedRows())
            selected.insert(similar().rowNativePath(row));
        QCOMPARE(selected.size(), std::size_t{1});
        // Exactly one of the pair is selected. Which of them it is depends on the order in the
        // group, so that is left open.
        QVERIFY(selected.count(x) + selected.count(y) == 1);
        QCOMPARE(selected.count(z), std::size_t{0});

        // With the unique file selected too, the question names it on a line of its own; then
        // with every file, the pair as well. No leaves every file where it is.
        const QByteArray second = *selected.begin();
        struct Case
        {
            std::vector<QByteArray> files;
            QString question;
        };
        const Case cases[] = {
            {{second, z},
             QStringLiteral(
                 "确定把选中的 2 个文件删除到回收站吗？\n其中 1 个文件在组内没有内容相同的副本。")},
            {{x, y, z},
             QStringLiteral(
                 "确定把选中的 3 个文件删除到回收站吗？\n其中 3 个文件在组内没有内容相同的副本。")},
        };
        // In the first case the pair's other file stays, so only z is without a copy: 1 of 2. In
        // the second both files of the pair go at once, so neither leaves a copy behind and all 3
        // count.
        for (const Case& c : cases) {
            similarView()->selectionModel()->clearSelection();
            for (const QByteArray& file : c.files)
                for (const int row : WindowFixture::rowsOfFile(similar(), file))
                    similarView()->selectionModel()->select(
                        similar().index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
            RecordedQuestions no(false);
            window().menu()->action(MainMenu::SimilarFilesDeleteFile)->trigger();
            QVERIFY(waitUntilIdle(window()));
            QCOMPARE(no.asked(), QStringList{c.question});
            // Each round answers no, so the next one starts with the same files and rows.
            QVERIFY(trashCalls().isEmpty());
        }
        QVERIFY(QFile::exists(QString::fromUtf8(z)));

        // The content column keeps each group together whichever way it sorts.
        for (int click = 0; click < 2; ++click) {
            // Two clicks on the same header sort one way and then the other.
            similar().sortByHeaderClick(SimilarFilesModel::ContentColumn);
            const auto groups = similar().similarEntries();
            // Lies below every group number, so the first row has to be a header. For rows of
            // groups 0, 0, 0, 1, 1 headers are expected at rows 0 and 3 only, and a number lower
            // than the one before it would mean that a group was torn apart or moved.
            int lastGroup = -1;
            for (int row = 0; row < similar().rowCount(); ++row) {
                const int group = (*groups)[static_cast<std::size_t>(similar().recordOfRow(row))].group;
                // A group begins with its header and its rows follow it, the groups in their order.
                QCOMPARE(similar().isHeaderRow(row), group != lastGroup);
                QVERIFY(group >= lastGroup);
                lastGroup = group;
            }
        }
    }
};

// Supplies main with the application object that widgets need. The moc output is included below
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(BulkActionsTest)
#include "BulkActionsTest.moc"

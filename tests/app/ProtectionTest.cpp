/*
 * Drives a main window over a temporary tree in which one folder is protected, and checks that its
 * files are marked, kept from delete and rename, and used to filter the similar list. Actions go
 * through the real menu items, while questions are answered from a script and shell calls are
 * recorded, so a test compares the questions asked, the messages shown and the paths sent to the
 * trash. Scripts and recorders have to be in place before the action is triggered. Tests that need
 * several runs call cleanup() and init() themselves to get a new tree, trash and window. The last
 * test works on the folder dialog directly and then on the settings file.
 */
#include "WindowFixture.h"
#include "app/FileActions.h"
#include "app/FolderDialog.h"
#include "app/MainMenu.h"
#include "app/ProtectedFoldersDialog.h"
#include "lists/AllFilesModel.h"
#include "lists/ResultListView.h"
#include "lists/ResultTabs.h"
#include "lists/SimilarFilesModel.h"
#include "support/TempTree.h"

#include <QAction>
#include <QFile>
#include <QListWidget>
#include <QtTest>

#include <unistd.h>

// Protected folders in the window: the lock on their files, the delete and rename that leave them
// alone, the filter of the similar list, the dialog and its settings, and the second question
// before a delete takes every file of a group.

namespace {

using Call = RecordingShellServices::Call;

} // namespace

// Test functions start from a finished search over seven files with "keep" protected. Those about
// unprotected groups clear the protection first, since init() sets it again.
class ProtectionTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempTree> m_tree;
    std::unique_ptr<TempTree> m_trash;
    // Declared last so that the window is destroyed before the tree and the trash folder it works
    // on.
    std::unique_ptr<WindowFixture> m_fixture;

    MainWindow& window() { return m_fixture->window(); }
    // Looked up anew at each call, because some tests replace the window halfway and a stored
    // reference would then dangle.
    SimilarFilesModel& similar() { return *window().similarFilesModel(); }
    ResultListView* similarView() { return window().tabs()->similarFilesView(); }
    QAction* item(MainMenu::Item item) { return window().menu()->action(item); }
    QByteArray path(const char* relative) { return m_tree->pathBytes(relative); }

    // Gathers the paths of all trash calls since the fixture was made, in call order. One call may
    // carry several paths, so the paths are counted and not the calls.
    QByteArrayList trashed()
    {
        QByteArrayList paths;
        for (const Call& call : m_fixture->shell.calls())
            if (call.method == QStringLiteral("moveToTrash"))
                paths += call.paths;
        return paths;
    }

    // Selects the similar rows of the files, and only them.
    void selectFiles(const QList<QByteArray>& files)
    {
        window().tabs()->setCurrentIndex(ResultTabs::SimilarFilesTab);
        // Without this a second call in the same test would add to the earlier selection.
        similarView()->selectionModel()->clearSelection();
        for (const QByteArray& file : files)
            for (const int row : WindowFixture::rowsOfFile(similar(), file))
                similarView()->selectionModel()->select(
                    similar().index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    void deleteSelection()
    {
        item(MainMenu::SimilarFilesDeleteFile)->trigger();
        // The delete may go on after trigger() returns; the callers read the questions, messages
        // and trashed paths right afterwards, so it has to be finished here.
        QVERIFY(waitUntilIdle(window()));
    }

    void search() { m_fixture->searchQuietly(m_tree->root(), QStringLiteral("*.mp3")); }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China)); }

    void init()
    {
        // The files are 100 bytes each: three named alpha, two named beta and two named gamma.
        // With "keep" protected, 2 of the 7 are locked and 5 may go.
        m_tree = std::make_unique<TempTree>();
        // Groups "alpha" and "beta" hold a protected file; group "gamma" does not.
        for (const char* file : {"keep/alpha.mp3", "keep/beta.mp3", "x/alpha.mp3", "y/alpha.mp3",
                                 "x/beta.mp3", "x/gamma.mp3", "y/gamma.mp3"})
            m_tree->file(QString::fromUtf8(file), 100);
        m_trash = std::make_unique<TempTree>();
        m_fixture = std::make_unique<WindowFixture>();
        m_fixture->shell.answers.trashFolder = m_trash->rootBytes();
        m_fixture->open().show();
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
        // Set before the search, so its results are built with the protection already in force.
        window().setProtectedFolders({m_tree->path(QStringLiteral("keep"))});
        search();
        // Several tests loop over the rows and would pass without checking anything if the list
        // were empty.
        QVERIFY(similar().rowCount() > 0);
    }

    // Also called from inside tests. Resetting an empty pointer does nothing, so the extra call by
    // the framework is harmless.
    void cleanup()
    {
        m_fixture.reset();
        m_tree.reset();
        m_trash.reset();
    }

    void protectedRowsShowALockAndPanelOneSaysSo()
    {
        for (ResultListModel* list : {static_cast<ResultListModel*>(window().allFilesModel()),
                                      static_cast<ResultListModel*>(&similar())}) {
            for (int row = 0; row < list->rowCount(); ++row) {
                // A negative index means there is no entry behind the row, hence no path to
                // compare.
                if (list->entryIndex(row) < 0)
                    continue;
                // The slash at the end keeps a sibling folder whose name merely starts with "keep"
                // from counting as protected.
                const bool kept = list->rowNativePath(row).startsWith(path("keep/"));
                QCOMPARE(list->isProtectedRow(row), kept);
                const auto icon =
                    list->data(list->index(row, ResultListModel::NameColumn), Qt::DecorationRole)
                        .value<QIcon>();
                // QIcon has no equality operator, but copies of one icon share a cache key.
                // Comparing the result with kept also fails when an unprotected row shows the
                // lock.
                QCOMPARE(icon.cacheKey() == ResultListModel::lockIcon().cacheKey(), kept);
            }
        }
        const int keptRow = WindowFixture::rowsOfFile(similar(), path("keep/alpha.mp3")).first();
        const int looseRow = WindowFixture::rowsOfFile(similar(), path("x/alpha.mp3")).first();
        window().tabs()->setCurrentIndex(ResultTabs::SimilarFilesTab);
        similarView()->setCurrentIndex(similar().index(keptRow, 0));
        // The status text of a protected file is its path followed by a suffix; the unprotected
        // file below shows the bare path.
        QCOMPARE(window().statusText(),
                 QString::fromUtf8(path("keep/alpha.mp3")) + QStringLiteral("    受保护"));
        similarView()->setCurrentIndex(similar().index(looseRow, 0));
        QCOMPARE(window().statusText(), QString::fromUtf8(path("x/alpha.mp3")));

        // Without protected folders the marks go.
        window().setProtectedFolders({});
        // The same row is asked again without a new search, so the marks have to follow the
        // setting at once.
        QVERIFY(!similar().isProtectedRow(keptRow));
        QCOMPARE(m_fixture->settings().read().protectedFolders, QStringList());
    }

    void deleteLeavesProtectedFilesAndSaysHowMany()
    {
        window().tabs()->setCurrentIndex(ResultTabs::SimilarFilesTab);
        similarView()->setFocus();
        // Ctrl+A goes through the view's own key handling, which is why the view gets the focus
        // first.
        QTest::keyClick(similarView(), Qt::Key_A, Qt::ControlModifier);
        // Answers are used in the order of the questions: the first is for the delete itself, the
        // second for the group that loses all its files.
        ScriptedQuestions questions({true, true});
        RecordedMessages messages;
        deleteSelection();
        // Five files go; the two protected ones stay, and every group keeps its protected file,
        // but group "gamma" loses both its files.
        QCOMPARE(
            questions.asked(),
            (QStringList{QStringLiteral("确定把选中的 5 个文件删除到回收站吗？\n2 个受保护的文件不会删除。"),
                         QStringLiteral("有 1 组的文件将全部删除，确定吗？")}));
        QByteArrayList gone = trashed();
        // Sorted because the order of deletion is not part of what is tested; the expected list is
        // in byte order.
        std::sort(gone.begin(), gone.end());
        QCOMPARE(gone, (QByteArrayList{path("x/alpha.mp3"), path("x/beta.mp3"), path("x/gamma.mp3"),
                                       path("y/alpha.mp3"), path("y/gamma.mp3")}));
        QVERIFY(QFile::exists(QString::fromUtf8(path("keep/alpha.mp3"))));
        QVERIFY(QFile::exists(QString::fromUtf8(path("keep/beta.mp3"))));
    }

    void aSelectionOfProtectedFilesOnlyDeletesNothing()
    {
        selectFiles({path("keep/alpha.mp3"), path("keep/beta.mp3")});
        // The first delete must leave this answer unused, so that it is still there for the second
        // delete below.
        ScriptedQuestions questions({true});
        RecordedMessages messages;
        deleteSelection();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("选中的文件都受保护，没有删除。")});
        QVERIFY(questions.asked().isEmpty());
        QVERIFY(trashed().isEmpty());

        // One protected file beside one that may go: the question tells, as for many.
        selectFiles({path("keep/alpha.mp3"), path("y/alpha.mp3")});
        deleteSelection();
        QCOMPARE(
            questions.asked(),
            QStringList{QStringLiteral("确定把选中的 1 个文件删除到回收站吗？\n1 个受保护的文件不会删除。")});
        // x/alpha.mp3 and the protected file remain, so the group is not emptied and no second
        // question comes.
        QCOMPARE(trashed(), QByteArrayList{path("y/alpha.mp3")});
    }

    void renameLeavesAProtectedFileAlone()
    {
        selectFiles({path("keep/alpha.mp3")});
        RecordedMessages messages;
        item(MainMenu::SimilarFilesRename)->trigger();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("文件受保护，没有修改文件名。")});
        // Stricter than looking for a rename: no shell call of any kind may have been recorded,
        // the search in init() included.
        QVERIFY(m_fixture->shell.calls().empty());
        QVERIFY(QFile::exists(QString::fromUtf8(path("keep/alpha.mp3"))));
    }

    void theFilterShowsOnlyGroupsWithAProtectedFile()
    {
        // Taken before filtering, as the state the list has to return to at the end.
        const QStringList whole = snapshot(similar());
        QAction* filter = item(MainMenu::SimilarFilesProtectedGroupsOnly);
        QVERIFY(filter->isCheckable() && filter->isEnabled());
        filter->setChecked(true);
        QVERIFY(similar().rowCount() < whole.size());
        // Every group left holds a protected file; no row of group "gamma" is left.
        const auto groups = similar().similarEntries();
        for (int row = 0; row < similar().rowCount(); ++row) {
            // Goes from the row to its record and then to the whole group, so the protected file
            // is found even when it is not the file of this row. The opener is checked apart from
            // the members.
            const std::size_t group = (*groups)[static_cast<std::size_t>(similar().recordOfRow(row))].group;
            bool holds = similar().isProtectedEntry(groups->opener(group));
            for (const std::int32_t member : groups->members(group))
                holds = holds || similar().isProtectedEntry(member);
            QVERIFY(holds);
        }
        QVERIFY(WindowFixture::rowsOfFile(similar(), path("x/gamma.mp3")).isEmpty());

        // A new search is filtered too; unchecked, the whole list is back.
        search();
        // The filter was left checked across the search, so this shows that it applies to new
        // results and not just to the list it was switched on for.
        QVERIFY(WindowFixture::rowsOfFile(similar(), path("x/gamma.mp3")).isEmpty());
        filter->setChecked(false);
        // Compares the complete snapshot, so rows that came back in another order would fail as
        // well.
        QCOMPARE(snapshot(similar()), whole);
    }

    void theRulesKeepProtectedFilesAndAskNoMore()
    {
        window().tabs()->setCurrentIndex(ResultTabs::SimilarFilesTab);
        for (const MainMenu::Item rule :
             {MainMenu::SelectAllButFirstOfEachGroup, MainMenu::SelectAllButLargestOfEachGroup}) {
            item(rule)->trigger();
            for (const int row : similarView()->selectedRows())
                QVERIFY(!similar().isProtectedRow(row));
        }
        // Inverts what the last rule selected. The protected files were left out by that rule, so
        // a plain inversion would pick them up; they have to stay out here too.
        item(MainMenu::InvertSelection)->trigger();
        for (const int row : similarView()->selectedRows())
            QVERIFY(!similar().isProtectedRow(row));
        // Selects by rule again, so that the delete starts from a rule's choice and not from the
        // inverted one.
        item(MainMenu::SelectAllButFirstOfEachGroup)->trigger();
        // Two answers are given though one question is expected, so a wrong second question would
        // be answered and show in the count.
        ScriptedQuestions questions({true, true});
        RecordedMessages messages;
        deleteSelection();
        QCOMPARE(questions.asked().size(), 1); // a rule never takes every file of a group
        QVERIFY(QFile::exists(QString::fromUtf8(path("keep/alpha.mp3"))));
        QVERIFY(QFile::exists(QString::fromUtf8(path("keep/beta.mp3"))));
    }

    void theLastCopyQuestionComesExactlyWhenAGroupLosesEveryFile()
    {
        // One selection and the number of groups that deleting it leaves without a file on disk.
        // The number decides whether the second question comes and is also the figure in its text.
        struct Case
        {
            const char* what;
            QList<const char*> selected;
            const char* goneBefore; // a file gone from disk before the delete, or null
            int emptiedGroups;      // 0: no second question
        };
        // In the last case y/gamma.mp3 is already gone, so taking x/gamma.mp3 empties that group,
        // while alpha still has two of its three files: 1 group. A count from the list alone would
        // find none.
        const Case cases[] = {
            {"one file of each of two groups", {"x/alpha.mp3", "x/gamma.mp3"}, nullptr, 0},
            {"every file of group gamma", {"x/gamma.mp3", "y/gamma.mp3"}, nullptr, 1},
            {"every file of groups alpha and gamma",
             {"keep/alpha.mp3", "x/alpha.mp3", "y/alpha.mp3", "x/gamma.mp3", "y/gamma.mp3"},
             nullptr,
             2},
            {"the rest of group gamma, one gone already", {"x/gamma.mp3", "x/alpha.mp3"}, "y/gamma.mp3", 1},
        };
        for (const Case& c : cases) {
            for (const bool yes : {false, true}) {
                // A fresh tree and window for each answer.
                cleanup();
                // cleanup() has to come first: init() replaces the tree before the window, and the
                // old window would otherwise outlive its tree.
                init();
                // Lifts the protection set by init(), so that keep/alpha.mp3 can be deleted and
                // alpha can lose all three files.
                window().setProtectedFolders({});
                // Removed after the search, so the list still has the row although the file is no
                // longer on disk.
                if (c.goneBefore)
                    QVERIFY(QFile::remove(QString::fromUtf8(path(c.goneBefore))));
                QList<QByteArray> selected;
                for (const char* file : c.selected)
                    selected.append(path(file));
                selectFiles(selected);
                // The delete itself is always confirmed; the answer that varies is the one to the
                // second question.
                ScriptedQuestions questions({true, yes});
                RecordedMessages messages;
                deleteSelection();
                QCOMPARE(questions.asked().size(), c.emptiedGroups > 0 ? 2 : 1);
                if (c.emptiedGroups > 0)
                    QCOMPARE(questions.asked().last(),
                             QStringLiteral("有 %1 组的文件将全部删除，确定吗？").arg(c.emptiedGroups));
                // No to the second question deletes nothing.
                const bool goes = yes || c.emptiedGroups == 0;
                // All selected files go or none do: the third case gives 5 trashed paths after yes
                // and 0 after no. The case name is printed on failure.
                QVERIFY2(trashed().size() == (goes ? c.selected.size() : 0), c.what);
            }
        }
    }

    // A single file goes without a first question; as the last of its group it is asked about.
    void aSingleDeleteOfALastCopyIsAsked()
    {
        for (const bool yes : {false, true}) {
            cleanup();
            init();
            window().setProtectedFolders({});
            QVERIFY(QFile::remove(QString::fromUtf8(path("y/gamma.mp3"))));
            selectFiles({path("x/gamma.mp3")});
            // A single answer is enough, because the question about the last copy is the first one
            // asked here.
            ScriptedQuestions questions({yes});
            RecordedMessages messages;
            deleteSelection();
            QCOMPARE(questions.asked(), QStringList{QStringLiteral("有 1 组的文件将全部删除，确定吗？")});
            QCOMPARE(trashed().size(), yes ? 1 : 0);
        }
        // One of two files that are both there: no question.
        cleanup();
        init();
        window().setProtectedFolders({});
        selectFiles({path("x/gamma.mp3")});
        // Nothing is scripted, as y/gamma.mp3 is still on disk and no question may come.
        ScriptedQuestions questions({});
        RecordedMessages messages;
        deleteSelection();
        QVERIFY(questions.asked().isEmpty());
        QCOMPARE(trashed().size(), 1);
    }

    void theDialogAddsListsRemovesAndGreysFolders()
    {
        TempTree folders;
        folders.folder(QStringLiteral("one"));
        folders.folder(QStringLiteral("two"));
        // symlink() returns 0 on success; without the link the duplicate check below would test
        // nothing.
        QCOMPARE(::symlink(folders.pathBytes("one").constData(), folders.pathBytes("link").constData()), 0);
        const QString missing = folders.path(QStringLiteral("gone"));
        // Starts with a folder that does not exist: it is kept in the list but greyed.
        ProtectedFoldersDialog dialog({missing});
        QVERIFY(dialog.isGreyed(0));

        QString chosen;
        // The picker captures chosen by reference, so assigning it before a call to
        // addThroughPicker() sets the answer to that call.
        FolderDialog::Answer::Scope picker([&chosen](const QString&, const QString&) { return chosen; });
        chosen = folders.path(QStringLiteral("one"));
        dialog.addThroughPicker();
        chosen = folders.path(QStringLiteral("link")); // the same folder through a link
        dialog.addThroughPicker();
        chosen = folders.path(QStringLiteral("one")) + u'/'; // and spelt with a slash
        dialog.addThroughPicker();
        chosen = QString(); // cancelled
        dialog.addThroughPicker();
        chosen = folders.path(QStringLiteral("two"));
        dialog.addThroughPicker();
        // Five picks add two folders: the link and the spelling with a slash are the folder "one"
        // again, and the cancelled pick is empty. With the missing folder that makes 3, in the
        // order they were added.
        QCOMPARE(dialog.folders(), (QStringList{missing, folders.path(QStringLiteral("one")),
                                                folders.path(QStringLiteral("two"))}));
        QCOMPARE(dialog.list()->count(), 3);
        QVERIFY(dialog.isGreyed(0) && !dialog.isGreyed(1) && !dialog.isGreyed(2));
        QVERIFY(dialog.list()->item(0)->foreground() != dialog.list()->item(1)->foreground());

        dialog.list()->item(0)->setSelected(true);
        dialog.list()->item(2)->setSelected(true);
        // Rows 0 and 2 go in one call, so removing one must not shift the other out of reach.
        dialog.removeSelected();
        QCOMPARE(dialog.folders(), QStringList{folders.path(QStringLiteral("one"))});

        // Kept in the settings file, and read back by the next window.
        const QStringList kept{folders.path(QStringLiteral("one")), QStringLiteral("/a, b/c")};
        // The second path contains a comma and a space, which would come back as two entries if
        // the settings joined the list without quoting.
        window().setProtectedFolders(kept);
        QCOMPARE(m_fixture->settings().read().protectedFolders, kept);
        // The window is closed and opened again so that the folders have to come from the settings
        // file and not from the memory of the old window.
        m_fixture->close();
        m_fixture->open();
        QCOMPARE(window().protectedFolders(), kept);
    }
};

QTEST_MAIN(ProtectionTest)
#include "ProtectionTest.moc"

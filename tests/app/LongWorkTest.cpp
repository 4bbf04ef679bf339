/*
 * Runs searches and a bulk delete in a main window over a small temporary tree and checks what the
 * user is told. The folder errors are injected through the fixture's file system, and desktop
 * notices are read back from its recording shell services. Tests put their scripted answers and
 * message recorder in place before starting the work, then compare what was gathered. A tree and a
 * window are made before each test function and for each data row, so counts start from nothing.
 */
#include "WindowFixture.h"
#include "app/CompletionNotice.h"
#include "app/MainMenu.h"
#include "base/ApplicationTitle.h"
#include "support/TempTree.h"
#include "widgets/WindowTexts.h"

#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QtTest>

#include <cerrno>
#include <set>

// How the window tells the ends of long work: the prompt for unreadable folders that can stop
// asking for the rest of a search, and the desktop notice when long work ends out of sight.
class LongWorkTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempTree> m_tree;
    // Declared after the tree so that it is destroyed first, the order cleanup() keeps too.
    std::unique_ptr<WindowFixture> m_fixture;

    MainWindow& window() { return m_fixture->window(); }

    // Folders u01..uNN, each with a file, none of which can be listed.
    QStringList makeUnreadableFolders(int count)
    {
        QStringList texts;
        for (int i = 1; i <= count; ++i) {
            // Padded to two digits: 1 gives u01 and 12 gives u12.
            const QString folder = QStringLiteral("u%1").arg(i, 2, 10, QLatin1Char('0'));
            // The file matches the search pattern, so a folder that was listed after all would
            // raise the row count of 2 that unreadableFolders() checks.
            m_tree->file(folder + QStringLiteral("/x.mp3"), 1);
            m_fixture->fileSystem.unlistableFolders.insert(m_tree->path(folder).toUtf8(), EACCES);
            // The expected text is built from the same path and error code as the injected
            // failure, so the tests do not repeat its wording.
            texts.append(windowtexts::unreadable(m_tree->path(folder), EACCES));
        }
        return texts;
    }

    QList<RecordingShellServices::Call> notices() const
    {
        QList<RecordingShellServices::Call> found;
        // Other shell calls are recorded in the same list, so the notices are picked out by method
        // name before they are counted.
        for (const RecordingShellServices::Call& call : m_fixture->shell.calls())
            if (call.method == QStringLiteral("showNotification"))
                found.append(call);
        return found;
    }

    void leaveTheWindow()
    {
        // No window of the program is active: the user works elsewhere.
        if (QWidget* active = QApplication::activeWindow())
            active->hide();
        // Deactivation arrives through the event loop, so the check is retried for a while instead
        // of made once.
        QTRY_VERIFY(!QApplication::activeWindow());
    }

private slots:
    // Runs before the first init(), so the windows are made under this locale whatever the machine
    // uses.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China)); }

    void init()
    {
        m_tree = std::make_unique<TempTree>();
        // Two files of the same name in different folders, both matching *.mp3: they are the 2
        // rows and the 2 deleted files expected below.
        m_tree->file(QStringLiteral("a/song.mp3"), 10);
        m_tree->file(QStringLiteral("b/song.mp3"), 10);
        m_fixture = std::make_unique<WindowFixture>();
        m_fixture->open().show();
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
    }

    void cleanup()
    {
        // The window goes before the folder it has searched.
        m_fixture.reset();
        m_tree.reset();
    }

    // Prompts equal checkedAt, or the folder count when the box is never checked. With 5 folders
    // checked at the third, 3 are prompted and 5 - 3 = 2 are gathered.
    void unreadableFolders_data()
    {
        QTest::addColumn<int>("folders");
        QTest::addColumn<int>("checkedAt"); // the prompt (1-based) the user checks; 0: never
        QTest::addColumn<int>("prompts");
        QTest::addColumn<bool>("inDetails");
        QTest::newRow("never checked: one prompt each, as before") << 12 << 0 << 12 << false;
        QTest::newRow("checked at once, 11 gathered: in the details") << 12 << 1 << 1 << true;
        QTest::newRow("checked at the third, 2 gathered: in the text") << 5 << 3 << 3 << false;
        QTest::newRow("checked at the last: nothing gathered") << 3 << 3 << 3 << false;
        // Together with the row of 11 gathered this pins the limit: 10 errors stay in the text
        // alone, 11 fill the details as well.
        QTest::newRow("checked at 2 of 12, 10 gathered: still in the text") << 12 << 2 << 2 << false;
    }

    void unreadableFolders()
    {
        QFETCH(int, folders);
        QFETCH(int, checkedAt);
        QFETCH(int, prompts);
        QFETCH(bool, inDetails);
        const QStringList unreadable = makeUnreadableFolders(folders);

        QStringList prompted;
        MessageBox::CheckAnswer::Scope answer([&](const MessageBox::Shown& shown, const QString& checkText) {
            // Appended before the comparison, so the size is already the 1-based number of this
            // prompt. A checkedAt of 0 therefore never matches.
            prompted.append(shown.text);
            // The check box is offered unchecked with every prompt; the user checks it once.
            return checkText == QStringLiteral("本次搜索不再提示") && prompted.size() == checkedAt;
        });
        RecordedMessages messages;
        m_fixture->search(m_tree->root(), QStringLiteral("*.mp3"));

        QCOMPARE(prompted.size(), prompts);
        const int gathered = folders - prompts;
        // The completion message last; before it, one message of the gathered errors, if any.
        QCOMPARE(messages.shown().size(), gathered > 0 ? 2 : 1);
        QVERIFY(messages.texts().last().startsWith(QStringLiteral("搜索完成！")));
        QStringList told = prompted;
        if (gathered > 0) {
            const MessageBox::Shown& summary = messages.shown().first();
            QCOMPARE(summary.kind, MessageKind::Plain);
            // The first line is the heading and each further line one folder, so 11 gathered
            // errors make 12 lines. The details repeat the lines without the heading.
            const QStringList lines = summary.text.split(u'\n');
            QCOMPARE(lines.first(), QStringLiteral("本次搜索还有%1个目录或文件无法读取：").arg(gathered));
            QCOMPARE(lines.size(), gathered + 1);
            QCOMPARE(!summary.details.isEmpty(), inDetails);
            if (inDetails)
                QCOMPARE(summary.details.split(u'\n'), lines.mid(1));
            told += lines.mid(1);
        }
        // Every unreadable folder is told once, asked about or gathered.
        QCOMPARE(std::set<QString>(told.cbegin(), told.cend()),
                 std::set<QString>(unreadable.cbegin(), unreadable.cend()));
        // The sets above hide duplicates; comparing the sizes catches a folder that was both
        // prompted and gathered.
        QCOMPARE(told.size(), unreadable.size());
        QCOMPARE(m_fixture->window().allFilesModel()->rowCount(), 2);
    }

    void theNextSearchAsksAgain()
    {
        makeUnreadableFolders(2);
        int prompts = 0;
        MessageBox::CheckAnswer::Scope answer([&](const MessageBox::Shown&, const QString&) {
            ++prompts;
            return true;
        });
        RecordedMessages messages;
        m_fixture->search(m_tree->root(), QStringLiteral("*.mp3"));
        // Checking the box at the first prompt silences the second folder, which leaves one
        // summary and one completion message. The second search doubles both counts, so the choice
        // has not been carried over.
        QCOMPARE(prompts, 1);
        QCOMPARE(messages.shown().size(), 2);
        m_fixture->search(m_tree->root(), QStringLiteral("*.mp3"));
        QCOMPARE(prompts, 2);
        QCOMPARE(messages.shown().size(), 4);
    }

    void aPromptAnsweredAsAPlainMessageStaysUnchecked()
    {
        // Without a check answer the prompt is a message like any other, and asks every time.
        makeUnreadableFolders(3);
        RecordedMessages messages;
        m_fixture->search(m_tree->root(), QStringLiteral("*.mp3"));
        // Three prompts and the completion message. Nothing was gathered, so there is no summary.
        QCOMPARE(messages.shown().size(), 4);
    }

    void longWorkThatEndsOutOfSightIsTold_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<qint64>("minimumMs");
        QTest::addColumn<bool>("told");
        // The cast is needed because QtTest compares the type of a value with that of its column,
        // and a plain 0 would be an int.
        QTest::newRow("out of sight, long") << false << qint64(0) << true;
        QTest::newRow("in sight, long") << true << qint64(0) << false;
        QTest::newRow("out of sight, short") << false << CompletionNotice::DefaultMinimumMs << false;
    }

    void longWorkThatEndsOutOfSightIsTold()
    {
        QFETCH(bool, active);
        QFETCH(qint64, minimumMs);
        QFETCH(bool, told);
        // Checked on the new window before the row's own value replaces it.
        QCOMPARE(window().completionNotice()->minimumDuration(), qint64(10000));
        // Every search here is short; a lower bar stands for a long one.
        window().completionNotice()->setMinimumDuration(minimumMs);
        if (active) {
            window().activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window()));
        } else {
            leaveTheWindow();
        }
        RecordedMessages messages;
        m_fixture->search(m_tree->root(), QStringLiteral("*.mp3"));
        const QList<RecordingShellServices::Call> sent = notices();
        QCOMPARE(sent.size(), told ? 1 : 0);
        if (told) {
            QCOMPARE(sent.first().text, applicationTitle());
            // The notice carries the same text as the completion message, as its one argument.
            QCOMPARE(sent.first().arguments, QStringList{messages.texts().last()});
            QVERIFY(sent.first().arguments.first().startsWith(QStringLiteral("搜索完成！")));
        }
    }

    void aLongBulkDeleteIsTold()
    {
        TempTree trash;
        m_fixture->shell.answers.trashFolder = trash.rootBytes();
        m_fixture->searchQuietly(m_tree->root(), QStringLiteral("*.mp3"));
        // Lowered only after the search, which ran under the starting minimum, so the single
        // notice expected below is that of the delete.
        window().completionNotice()->setMinimumDuration(0);
        window().tabs()->setCurrentIndex(ResultTabs::AllFilesTab);
        ResultListView* view = window().tabs()->allFilesView();
        view->selectAll();
        leaveTheWindow();
        MessageBox::QuestionAnswer::Scope yes([](const MessageBox::Shown&) { return true; });
        RecordedMessages messages;
        window().menu()->action(MainMenu::AllFilesDeleteFile)->trigger();
        // The delete may still be running when trigger() returns, so the notices are read only
        // once the window is idle.
        QVERIFY(waitUntilIdle(window()));
        const QList<RecordingShellServices::Call> sent = notices();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().text, applicationTitle());
        QCOMPARE(sent.first().arguments, QStringList{QStringLiteral("2 个文件已经删除到回收站。")});
    }
};

// The class has Q_OBJECT in a source file, so the output of moc is included here, after the full
// definition.
QTEST_MAIN(LongWorkTest)
#include "LongWorkTest.moc"

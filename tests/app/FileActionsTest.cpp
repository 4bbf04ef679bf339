/*
 * Drives the window's open, locate, delete, remove-vanished and rename commands over real files in
 * a temporary tree, while a recording shell takes the place of the desktop. For each test init()
 * makes five files, opens a window and searches. A test then selects a row, triggers a menu item,
 * and compares the shell's recorded calls, the messages, both lists and the disk. Files are told
 * apart by their native path bytes, since two names can look the same in a list. A message
 * recorder has to exist before the trigger, and work on the modal rename dialog has to be queued
 * before it, because the trigger does not return until that dialog closes.
 */
#include "app/FileActions.h"
#include "WindowFixture.h"
#include "actions/NoReplaceRename.h"
#include "app/MainMenu.h"
#include "app/RenameDialog.h"
#include "base/FileSystem.h"
#include "lists/AllFilesModel.h"
#include "lists/ResultListView.h"
#include "lists/ResultTabs.h"
#include "lists/SimilarFilesModel.h"
#include "support/ByteFiles.h"
#include "support/TempTree.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <cerrno>
#include <functional>

namespace {

using Call = RecordingShellServices::Call;

// The error expected wherever a row names no file on disk, whether the row is a header or its file
// was removed after the search.
const QString Missing = QStringLiteral("此文件不存在！");

// Renames as the real service does, but another program takes the new name just before.
class RacingShell final : public ShellServices
{
public:
    // Only renameNoReplace() matters to the test that uses this shell; the other overrides are
    // here because the interface must be complete, and they give fixed answers.
    bool openWithDefaultApplication(const QByteArray&) override { return true; }
    bool openInTextEditor(const QByteArray&) override { return true; }
    void showInFolder(const QByteArrayList&, ShowDone done) override { done(true); }
    TrashOutcome moveToTrash(const QByteArray&) override { return {}; }
    Outcome restoreFromTrash(const TrashedItem&) override { return {}; }
    // The order is the point: the dialog has already found the new name free when it calls this,
    // and the name is taken before the rename itself. Only a rename that refuses an existing
    // target can then keep the other file.
    Outcome renameNoReplace(const QByteArray& from, const QByteArray& to) override
    {
        QFile taken(QString::fromUtf8(to));
        // WriteOnly creates the missing file, so the new name exists from here on.
        if (taken.open(QIODevice::WriteOnly))
            taken.write("the other program's file");
        // Closing flushes the text to disk before the rename is tried, so the test can later
        // compare the whole content.
        taken.close();
        return renameWithoutReplacing(from, to);
    }
    bool openWebPage(const QUrl&) override { return true; }
    bool startProgram(const QString&, const QStringList&) override { return true; }
    QString desktopFolder() const override { return {}; }
    void showNotification(const QString&, const QString&) override {}
};

} // namespace

class FileActionsTest : public QObject
{
    Q_OBJECT

private:
    // Declared before the fixture, so that even without cleanup() the window would be destroyed
    // first and the tree it lists afterwards.
    std::unique_ptr<TempTree> m_tree;
    std::unique_ptr<WindowFixture> m_fixture;

    // This and the model helpers below go through the fixture at each call, so they need a fixture
    // with an open window. The shell belongs to the fixture and can still be used after the window
    // is closed.
    MainWindow& window() { return m_fixture->window(); }
    RecordingShellServices& shell() { return m_fixture->shell; }
    AllFilesModel& all() { return *window().allFilesModel(); }
    SimilarFilesModel& similar() { return *window().similarFilesModel(); }
    QString label(const char* name) { return m_fixture->find<QLabel>(QString::fromLatin1(name))->text(); }
    QString path(const QString& relative) const { return m_tree->path(relative); }
    // The native path of a name that is valid UTF-8. Names made of other bytes cannot be written
    // as a QString without loss and go through the tree's pathBytes() instead.
    QByteArray bytes(const QString& relative) const { return m_tree->path(relative).toUtf8(); }

    // A run over the tree with equal sizes listed too, so a file can stand in two groups.
    void search(const QString& patterns = QStringLiteral("*.mp3;*.txt"))
    {
        // A run on another root first, so the walk sees files made since the last run.
        m_fixture->searchQuietly(m_tree->path(QStringLiteral("a")), patterns, true);
        m_fixture->searchQuietly(m_tree->root(), patterns, true);
    }

    // Compares addresses, not contents: a model other than the all-files one is taken to be the
    // similar-files one, so pass only the window's own two models.
    ResultListView* viewOf(const ResultListModel& model)
    {
        return &model == &all() ? window().tabs()->allFilesView() : window().tabs()->similarFilesView();
    }

    // Row -1 leaves the list with no row selected, which several tests rely on.
    void select(const ResultListModel& model, int row) { m_fixture->selectRow(model, row); }

    // Turns the enum value into its name, so that a failure inside a loop over menu items says
    // which item failed.
    static const char* nameOf(MainMenu::Item item)
    {
        return QMetaEnum::fromType<MainMenu::Item>().valueToKey(item);
    }

    // Works through the real menu action, so the connection from menu to handler is tested too.
    // Callers check messages and calls as soon as this returns; for the rename item that is after
    // the dialog has closed.
    void trigger(MainMenu::Item item)
    {
        QAction* action = window().menu()->action(item);
        // A failed check returns from this helper only. The action is then not triggered, the test
        // is marked as failed, and the caller's remaining lines still run.
        QVERIFY2(action->isEnabled(), nameOf(item));
        action->trigger();
    }

    // The rows whose file has exactly these native bytes. The similar-files list can hold several,
    // for example two for b/歌曲.mp3, which stands in a size group and a name group. The result may
    // be empty, so calling first() on it needs a file known to be listed.
    QList<int> rowsOf(const ResultListModel& model, const QByteArray& native) const
    {
        return WindowFixture::rowsOfFile(model, native);
    }

    // Counts the header rows that carry no folder. Tests compare the count before and after a
    // removal to see that taking out file rows leaves the headers alone.
    int folderlessHeaders()
    {
        int count = 0;
        for (int row = 0; row < similar().rowCount(); ++row)
            count += similar().isFolderlessHeaderRow(row) ? 1 : 0;
        return count;
    }

    // Gives -1 when there is no such row, which select() would take as no selection; a test that
    // depends on a header should check for it.
    int firstFolderlessHeader()
    {
        for (int row = 0; row < similar().rowCount(); ++row)
            if (similar().isFolderlessHeaderRow(row))
                return row;
        return -1;
    }

    // Runs the action on the dialog once it is shown by the rename item.
    void whenRenameDialogOpens(std::function<void(RenameDialog&)> act)
    {
        // A zero timer fires when an event loop next runs, and that is the dialog's own loop,
        // started inside the trigger. So this must be called before trigger(). The action is
        // copied into the lambda because this method has returned by then; what the action itself
        // captures by reference must live until the trigger is over.
        QTimer::singleShot(0, &window(), [act] {
            auto* dialog = qobject_cast<RenameDialog*>(QApplication::activeModalWidget());
            // Returns from the lambda only. It guards against the rename item opening no dialog,
            // or a different one.
            QVERIFY(dialog);
            act(*dialog);
            // A dialog left open would keep trigger() waiting and hang the test. This also closes
            // it when a check inside the action failed and ended the action early.
            if (dialog->isVisible())
                dialog->reject();
        });
    }

private slots:
    // Runs once, ahead of the first init(), because a new default locale reaches only QLocale
    // objects that are default-constructed afterwards.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China)); }

    void init()
    {
        // The sizes and names are chosen for the groups they make. The two 歌曲.mp3 share a name and
        // the size 1024, so each has two rows in the similar-files list; Song.MP3 and song
        // (live).mp3 are grouped by name; notes.txt matches nothing. That makes six file rows
        // there besides the headers, and five rows in the all-files list. Changing a size or name
        // here changes counts in many tests.
        m_tree = std::make_unique<TempTree>();
        m_tree->file(QStringLiteral("a/Song.MP3"), 2048);
        m_tree->file(QStringLiteral("a/歌曲.mp3"), 1024);
        m_tree->file(QStringLiteral("b/song (live).mp3"), 10);
        m_tree->file(QStringLiteral("b/歌曲.mp3"), 1024);
        m_tree->file(QStringLiteral("b/notes.txt"), 5);
        m_fixture = std::make_unique<WindowFixture>();
        m_fixture->open().show();
        // Tests that click or move the focus need a window that is really on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
        search();
        // Stops the test here if the search missed a file, rather than letting later row numbers
        // fail in confusing ways.
        QCOMPARE(all().rowCount(), 5);
    }

    // The window goes before the files it lists.
    void cleanup()
    {
        m_fixture.reset();
        m_tree.reset();
    }

    // Four commands for each of the two lists. The folder column tells which path the shell should
    // get: opening the folder passes the folder b to the default application, while showing the
    // file in its folder passes the file itself.
    void openActionsReachTheShell_data()
    {
        QTest::addColumn<bool>("similarList");
        QTest::addColumn<MainMenu::Item>("item");
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("folder");
        QTest::newRow("open lv1") << false << MainMenu::AllFilesOpenFile << "openWithDefaultApplication"
                                  << false;
        QTest::newRow("editor lv1") << false << MainMenu::AllFilesOpenInTextEditor << "openInTextEditor"
                                    << false;
        QTest::newRow("folder lv1") << false << MainMenu::AllFilesOpenFolder << "openWithDefaultApplication"
                                    << true;
        QTest::newRow("locate lv1") << false << MainMenu::AllFilesShowInFolder << "showInFolder" << false;
        QTest::newRow("open lv2") << true << MainMenu::SimilarFilesOpenFile << "openWithDefaultApplication"
                                  << false;
        QTest::newRow("editor lv2") << true << MainMenu::SimilarFilesOpenInTextEditor << "openInTextEditor"
                                    << false;
        QTest::newRow("folder lv2") << true << MainMenu::SimilarFilesOpenFolder
                                    << "openWithDefaultApplication" << true;
        QTest::newRow("locate lv2") << true << MainMenu::SimilarFilesShowInFolder << "showInFolder" << false;
    }

    void openActionsReachTheShell()
    {
        QFETCH(bool, similarList);
        QFETCH(MainMenu::Item, item);
        QFETCH(QString, method);
        QFETCH(bool, folder);
        RecordedMessages messages;
        // The two models are different classes, so the conditional needs one side cast to the
        // shared base before it can yield a reference to either. Without the cast it would not
        // compile.
        ResultListModel& model = similarList ? static_cast<ResultListModel&>(similar()) : all();
        // Spaces and brackets in the name show that the path arrives as one plain path, with no
        // quoting or escaping added.
        const QByteArray file = bytes(QStringLiteral("b/song (live).mp3"));
        select(model, rowsOf(model, file).first());

        trigger(item);

        QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join(u'|')));
        // The two lists after the paths stay empty for calls that carry nothing but paths.
        const Call expected{method, {folder ? bytes(QStringLiteral("b")) : file}, {}, {}};
        // Compares the whole list of calls, so a second or additional call fails the test as well.
        QCOMPARE(shell().calls(), (std::vector<Call>{expected}));
    }

    // The items stay enabled without a selection, as trigger() checks, so the handlers themselves
    // have to stop quietly: no message, no call to the shell and no row removed.
    void nothingSelectedDoesNothing()
    {
        RecordedMessages messages;
        for (const MainMenu::Item item :
             {MainMenu::AllFilesOpenFile, MainMenu::AllFilesOpenInTextEditor, MainMenu::AllFilesOpenFolder,
              MainMenu::AllFilesShowInFolder, MainMenu::AllFilesDeleteFile}) {
            select(all(), -1);
            trigger(item);
        }
        for (const MainMenu::Item item :
             {MainMenu::SimilarFilesOpenFile, MainMenu::SimilarFilesOpenInTextEditor,
              MainMenu::SimilarFilesOpenFolder, MainMenu::SimilarFilesShowInFolder,
              MainMenu::SimilarFilesDeleteFile, MainMenu::SimilarFilesRename}) {
            select(similar(), -1);
            trigger(item);
        }
        QVERIFY(messages.texts().isEmpty());
        QVERIFY(shell().calls().empty());
        QCOMPARE(all().rowCount(), 5);
    }

    // Two ways for a row to have no file behind it: a header that never had one, and a file
    // deleted after the search listed it.
    void rowsThatNameNoFile_data()
    {
        QTest::addColumn<bool>("header");
        QTest::newRow("folderless header row") << true;
        QTest::newRow("file gone since the search") << false;
    }

    void rowsThatNameNoFile()
    {
        QFETCH(bool, header);
        const QByteArray gone = bytes(QStringLiteral("b/歌曲.mp3"));
        // Removed without a new search, so the rows stay in both lists and point at nothing.
        if (!header)
            QVERIFY(QFile::remove(QString::fromUtf8(gone)));
        const int similarRow = header ? firstFolderlessHeader() : rowsOf(similar(), gone).first();
        QVERIFY(similarRow >= 0);
        const int similarRows = similar().rowCount();

        struct Case
        {
            // An empty message means that the command should succeed silently.
            bool similarList;
            MainMenu::Item item;
            QString message;
        };
        // Opening the folder is the one command whose result depends on the kind of row. A header
        // has no folder to open, but the folder b outlives the file removed from it, so that row
        // still opens it.
        const QString noFolder = QStringLiteral("文件夹不存在！");
        const Case cases[] = {
            {true, MainMenu::SimilarFilesOpenFile, Missing},
            {true, MainMenu::SimilarFilesOpenInTextEditor, Missing},
            {true, MainMenu::SimilarFilesShowInFolder, Missing},
            {true, MainMenu::SimilarFilesDeleteFile, Missing},
            {true, MainMenu::SimilarFilesRename, Missing},
            {true, MainMenu::SimilarFilesOpenFolder, header ? noFolder : QString()},
            {false, MainMenu::AllFilesOpenFile, Missing},
            {false, MainMenu::AllFilesOpenInTextEditor, Missing},
            {false, MainMenu::AllFilesShowInFolder, Missing},
            {false, MainMenu::AllFilesDeleteFile, Missing},
        };
        for (const Case& c : cases) {
            // Header rows occur in the similar-files list only, so the header run covers the first
            // six cases and the vanished-file run all ten.
            if (header && !c.similarList)
                continue;
            // A new recorder for each case, so that the comparison below sees the messages of this
            // command alone.
            RecordedMessages messages;
            if (c.similarList)
                select(similar(), similarRow);
            else
                select(all(), rowsOf(all(), gone).first());
            trigger(c.item);
            if (c.message.isEmpty()) {
                QVERIFY2(messages.texts().isEmpty(), nameOf(c.item)); // the folder is still there
                continue;
            }
            QCOMPARE(messages.texts(), QStringList{c.message});
            QCOMPARE(messages.shown().first().kind, MessageKind::Error);
            QCOMPARE(messages.shown().first().caption, QStringLiteral("棠岚名镜"));
        }
        // The folder action is the only one that reached the shell.
        for (const Call& call : shell().calls())
            QCOMPARE(call.paths, QByteArrayList{bytes(QStringLiteral("b"))});
        // Finding a file missing removes no row, not even on the delete items. Clearing out such
        // rows is left to the command tested in removeVanishedFiles().
        QCOMPARE(all().rowCount(), 5);
        QCOMPARE(similar().rowCount(), similarRows);
    }

    void doubleClickOnAHeaderRowSaysTheFileIsMissing()
    {
        RecordedMessages messages;
        ResultListView* view = window().tabs()->similarFilesView();
        // The list's tab has to be in front and its columns laid out before the row has a
        // rectangle that can be clicked.
        window().tabs()->setCurrentIndex(ResultTabs::SimilarFilesTab);
        view->fitColumns();
        const int row = firstFolderlessHeader();
        select(similar(), row);
        const QRect rect = view->visualRect(similar().index(row, 0));
        // visualRect() is in viewport coordinates and item views take their mouse events there, so
        // the click goes to the viewport and not to the view.
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(messages.texts(), QStringList{Missing});
        QVERIFY(shell().calls().empty());
    }

    // The limit includes its own value: 1048576 bytes (1024 × 1024) opens, and one byte more is
    // refused before the shell is called.
    void textEditorTakesFilesUpToOneMebibyte()
    {
        m_tree->file(QStringLiteral("c/exact.txt"), 1048576);
        m_tree->file(QStringLiteral("c/over.txt"), 1048577);
        // The files were made after the search in init(), so the lists need another run to show
        // them.
        search();
        RecordedMessages messages;
        select(all(), rowsOf(all(), bytes(QStringLiteral("c/exact.txt"))).first());
        trigger(MainMenu::AllFilesOpenInTextEditor);
        QVERIFY(messages.texts().isEmpty());
        select(all(), rowsOf(all(), bytes(QStringLiteral("c/over.txt"))).first());
        trigger(MainMenu::AllFilesOpenInTextEditor);
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("文件太大，只能用记事本打开小于1M的文件！")});
        QCOMPARE(messages.shown().first().kind, MessageKind::Error);
        // One call only, for the file at the limit. The extra brackets keep the commas inside the
        // braces from splitting the macro's arguments.
        QCOMPARE(shell().calls(),
                 (std::vector<Call>{Call{
                     QStringLiteral("openInTextEditor"), {bytes(QStringLiteral("c/exact.txt"))}, {}, {}}}));
    }

    // The shell reports success or failure through a callback, possibly long after the command.
    // The rows vary what has happened by then: a failure is still reported when just the asking
    // window is gone, but dropped once the main window is closed.
    void locateAnswersLater_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("closedMeanwhile");
        QTest::addColumn<QStringList>("messages");
        const QStringList failed{QStringLiteral("打开失败！")};
        QTest::newRow("shown") << true << true << QString() << QStringList{};
        QTest::newRow("not shown") << true << false << QString() << failed;
        // The results window asks with itself as the owner of its messages.
        QTest::newRow("not shown, the asking window closed meanwhile")
            << false << false << QStringLiteral("asking window") << failed;
        QTest::newRow("not shown, the main window closed meanwhile")
            << true << false << QStringLiteral("main window") << QStringList{};
    }

    void locateAnswersLater()
    {
        QFETCH(bool, fromMenu);
        QFETCH(bool, shown);
        QFETCH(QString, closedMeanwhile);
        QFETCH(QStringList, messages);
        // Makes the shell keep the callback until answerHeldShowInFolder() is called, so the test
        // decides what happens in between.
        shell().holdShowInFolder = true;
        const QByteArray file = bytes(QStringLiteral("b/song (live).mp3"));
        RecordedMessages recorded;
        // Stands for a window that asks on its own behalf. It is held by pointer so that it can be
        // destroyed before the answer comes.
        auto asking = std::make_unique<QWidget>();
        if (fromMenu) {
            select(all(), rowsOf(all(), file).first());
            trigger(MainMenu::AllFilesShowInFolder);
        } else {
            window()
                .findChild<FileActions*>(QStringLiteral("FileActions"))
                ->showPathInFolder(asking.get(), file);
        }

        // Back without an answer: the window goes on while the file manager starts.
        QCOMPARE(shell().calls(), (std::vector<Call>{Call{QStringLiteral("showInFolder"), {file}, {}, {}}}));
        // No result is known yet, so a message here would mean the command had guessed one.
        QVERIFY(recorded.texts().isEmpty());
        if (closedMeanwhile == u"asking window")
            asking.reset();
        else if (closedMeanwhile == u"main window")
            m_fixture->close();
        // Set after the command was given, and still in time, because the held callback gets its
        // result when it is answered.
        shell().answers.showInFolder = shown;
        // The return value is the number of callbacks answered. One is due here even when a window
        // has closed, and the handler must cope with that window being gone.
        QCOMPARE(shell().answerHeldShowInFolder(), 1);

        QCOMPARE(recorded.texts(), messages);
        for (const MessageBox::Shown& message : recorded.shown())
            QCOMPARE(message.kind, MessageKind::Error);
        QCOMPARE(shell().answerHeldShowInFolder(), 0); // answered once
    }

    void locateWithoutFileManagerFails()
    {
        // A name may end in a space on Linux: the path goes untrimmed.
        m_tree->file(QStringLiteral("c/trailing .mp3 "), 1);
        // A sibling that differs only by the missing space. If the path were trimmed on its way,
        // the wrong file would be located and the recorded call would show it.
        m_tree->file(QStringLiteral("c/trailing .mp3"), 1);
        // The usual patterns name mp3 and txt without a trailing space, so this search takes every
        // file.
        search(QStringLiteral("*.*"));
        shell().answers.showInFolder = false;
        RecordedMessages messages;
        const QByteArray spaced = bytes(QStringLiteral("c/trailing .mp3 "));
        select(all(), rowsOf(all(), spaced).first());
        trigger(MainMenu::AllFilesShowInFolder);
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("打开失败！")});
        QCOMPARE(messages.shown().first().kind, MessageKind::Error);
        QCOMPARE(shell().calls(),
                 (std::vector<Call>{Call{QStringLiteral("showInFolder"), {spaced}, {}, {}}}));
    }

    void awkwardNamesReachTheShellAsTheyAre()
    {
        // GBK bytes of 歌曲: shown like a/歌曲.mp3, but a different file.
        const QByteArrayList names = {"\xb8\xe8\xc7\xfa.mp3", "-rf --x.mp3",
                                      "it's \"q\" $(touch y) `z`;|&.mp3", "  two  spaces .mp3"};
        for (const QByteArray& name : names)
            m_tree->fileBytes("c/" + name, "x");
        search();
        for (const QByteArray& name : names) {
            // Built from bytes throughout, since a detour through QString would lose the name that
            // is not UTF-8.
            const QByteArray file = m_tree->pathBytes("c/" + name);
            RecordedMessages messages;
            const QList<int> rows = rowsOf(all(), file);
            // Exactly one row, although the first name shows the same text as a/歌曲.mp3.
            QCOMPARE(rows.size(), 1);
            select(all(), rows.first());
            // Cleared for each name, so the list below holds just the two calls made for this
            // file.
            shell().clearCalls();
            trigger(MainMenu::AllFilesOpenFile);
            trigger(MainMenu::AllFilesShowInFolder);
            QVERIFY(messages.texts().isEmpty());
            QCOMPARE(shell().calls(),
                     (std::vector<Call>{Call{QStringLiteral("openWithDefaultApplication"), {file}, {}, {}},
                                        Call{QStringLiteral("showInFolder"), {file}, {}, {}}}));
        }
        // Deleting the look-alike trashes exactly its bytes and leaves a/歌曲.mp3 and its rows.
        const QByteArray gbk = m_tree->pathBytes("c/\xb8\xe8\xc7\xfa.mp3");
        // Tells the recording shell to move trashed files into this folder, so deleting really
        // takes the file off its place. The folder must exist before the delete is triggered.
        shell().answers.trashFolder = m_tree->pathBytes("trash");
        QDir().mkpath(m_tree->path(QStringLiteral("trash")));
        select(all(), rowsOf(all(), gbk).first());
        shell().clearCalls();
        RecordedMessages messages;
        trigger(MainMenu::AllFilesDeleteFile);
        QCOMPARE(shell().calls(), (std::vector<Call>{Call{QStringLiteral("moveToTrash"), {gbk}, {}, {}}}));
        QVERIFY(!bytefiles::exists(gbk));
        // Gone from the disk and from both lists, while the line after next checks that the file
        // with the same shown name kept its row. Matching rows by shown text would have removed
        // both.
        QVERIFY(rowsOf(all(), gbk).isEmpty());
        QVERIFY(rowsOf(similar(), gbk).isEmpty());
        QCOMPARE(rowsOf(all(), bytes(QStringLiteral("a/歌曲.mp3"))).size(), 1);
        QCOMPARE(messages.texts().size(), 1);
    }

    void deleteTakesEveryRowOfTheFile_data()
    {
        QTest::addColumn<bool>("fromSimilarList");
        QTest::newRow("from the all-files list") << false;
        QTest::newRow("from the similar-files list") << true;
    }

    // Deleting from either list must clear the file out of both. With the starting tree the
    // all-files list goes from 5 rows to 4 and the similar-files list loses two rows, one in each
    // group.
    void deleteTakesEveryRowOfTheFile()
    {
        QFETCH(bool, fromSimilarList);
        QDir().mkpath(m_tree->path(QStringLiteral("trash")));
        shell().answers.trashFolder = m_tree->pathBytes("trash");
        // b/歌曲.mp3 stands in the size group and in the name group.
        const QByteArray file = bytes(QStringLiteral("b/歌曲.mp3"));
        // A precondition for the whole test: with a single row it could not show that every row of
        // the file is taken.
        QCOMPARE(rowsOf(similar(), file).size(), 2);
        const int allRows = all().rowCount();
        const int similarRows = similar().rowCount();
        const int headers = folderlessHeaders();
        QVERIFY(headers > 0);

        RecordedMessages messages;
        ResultListModel& model = fromSimilarList ? static_cast<ResultListModel&>(similar()) : all();
        select(model, rowsOf(model, file).first());
        trigger(fromSimilarList ? MainMenu::SimilarFilesDeleteFile : MainMenu::AllFilesDeleteFile);

        QCOMPARE(messages.texts(), QStringList{QStringLiteral("文件:") + path(QStringLiteral("b/歌曲.mp3")) +
                                               QStringLiteral("\r\n已经删除到回收站！")});
        QCOMPARE(messages.shown().first().kind, MessageKind::Information);
        QVERIFY(!QFile::exists(path(QStringLiteral("b/歌曲.mp3"))));
        // The file was moved and not destroyed, which is what the message promises.
        QVERIFY(QFile::exists(path(QStringLiteral("trash/歌曲.mp3"))));
        QVERIFY(rowsOf(all(), file).isEmpty());
        QVERIFY(rowsOf(similar(), file).isEmpty());
        QCOMPARE(all().rowCount(), allRows - 1);
        QCOMPARE(similar().rowCount(), similarRows - 2);
        QCOMPARE(folderlessHeaders(), headers); // a header with one member left stays
        QCOMPARE(label("allFilesCountLabel"), ResultTabs::countText(allRows - 1));
        QCOMPARE(label("similarFilesCountLabel"), ResultTabs::countText(similarRows - 2));
        // a/歌曲.mp3 has the same name and size and differs only in its folder, so it shows that the
        // whole path decides.
        QCOMPARE(rowsOf(all(), bytes(QStringLiteral("a/歌曲.mp3"))).size(), 1);
    }

    void namesThatDifferOnlyInCaseOrBytesAreDifferentFiles()
    {
        // Twin.mp3 lists before twin.mp3; the GBK bytes of 歌曲 show as a/歌曲.mp3 does.
        const QByteArray upper = m_tree->pathBytes("a/Twin.mp3");
        const QByteArray lower = m_tree->pathBytes("a/twin.mp3");
        const QByteArray gbk = m_tree->pathBytes("a/\xb8\xe8\xc7\xfa.mp3");
        const QByteArray utf8 = bytes(QStringLiteral("a/歌曲.mp3"));
        m_tree->fileBytes("a/Twin.mp3", "1");
        m_tree->fileBytes("a/twin.mp3", "2");
        m_tree->fileBytes("a/\xb8\xe8\xc7\xfa.mp3", "3");
        search();
        // The order matters for the test: a lookup that ignored case and took the first match
        // would hit Twin.mp3 when twin.mp3 is deleted.
        QVERIFY(rowsOf(all(), upper).first() < rowsOf(all(), lower).first());
        QDir().mkpath(m_tree->path(QStringLiteral("trash")));
        shell().answers.trashFolder = m_tree->pathBytes("trash");
        RecordedMessages messages;

        select(all(), rowsOf(all(), lower).first());
        trigger(MainMenu::AllFilesDeleteFile);
        QVERIFY(rowsOf(all(), lower).isEmpty());
        QVERIFY(rowsOf(similar(), lower).isEmpty());
        QCOMPARE(rowsOf(all(), upper).size(), 1);

        // The same check from the other list, this time with two names that differ in bytes but
        // show the same text.
        select(similar(), rowsOf(similar(), gbk).first());
        trigger(MainMenu::SimilarFilesDeleteFile);
        QVERIFY(!bytefiles::exists(gbk));
        QVERIFY(rowsOf(all(), gbk).isEmpty());
        QVERIFY(rowsOf(similar(), gbk).isEmpty());
        QCOMPARE(rowsOf(all(), utf8).size(), 1);
        // One message for each of the two deletes. The rename below adds none to check.
        QCOMPARE(messages.texts().size(), 2);

        // A rename updates the all-files row of exactly its file.
        whenRenameDialogOpens([](RenameDialog& dialog) {
            dialog.newNameEdit()->setText(QStringLiteral("歌曲二"));
            dialog.okButton()->click();
        });
        select(similar(), rowsOf(similar(), utf8).first());
        trigger(MainMenu::SimilarFilesRename);
        const QByteArray renamed = bytes(QStringLiteral("a/歌曲二.mp3"));
        QCOMPARE(rowsOf(all(), renamed).size(), 1);
        QVERIFY(rowsOf(all(), utf8).isEmpty());
        QCOMPARE(all().text(rowsOf(all(), upper).first(), ResultListModel::NameColumn),
                 QStringLiteral("Twin"));
    }

    void failedTrashSaysWhyAndChangesNothing_data()
    {
        QTest::addColumn<bool>("similarList");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("shownName");
        QTest::newRow("similar-files list")
            << true << QByteArray("a/Song.MP3") << QStringLiteral("a/Song.MP3");
        // GBK bytes of 歌曲: the message names the file as the lists show it.
        QTest::newRow("all-files list, a name that is not UTF-8")
            << false << QByteArray("c/\xb8\xe8\xc7\xfa.mp3") << QStringLiteral("c/歌曲.mp3");
    }

    void failedTrashSaysWhyAndChangesNothing()
    {
        QFETCH(bool, similarList);
        QFETCH(QByteArray, name);
        QFETCH(QString, shownName);
        // Song.MP3 comes from init() and its groups must stay as they are; the name in GBK bytes
        // has to be made and searched for first.
        if (!bytefiles::exists(m_tree->pathBytes(name))) { // the look-alike is made for its row
            m_tree->fileBytes(name, "x");
            search();
        }
        // A failure with the system's reason, which has to reach the user after the file name in
        // the message.
        shell().answers.moveToTrash = {false, QStringLiteral("设备忙")};
        const QByteArray file = m_tree->pathBytes(name);
        // Snapshots of the shown rows, taken after the possible second search. Comparing them
        // later catches a changed or reordered row that an unchanged count would hide.
        const QStringList allRows = names(all());
        const QStringList similarRows = names(similar());
        ResultListModel& model = similarList ? static_cast<ResultListModel&>(similar()) : all();
        RecordedMessages messages;
        select(model, rowsOf(model, file).first());
        trigger(similarList ? MainMenu::SimilarFilesDeleteFile : MainMenu::AllFilesDeleteFile);
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("删除失败：") + path(shownName) + QStringLiteral("\n设备忙")});
        QCOMPARE(messages.shown().first().kind, MessageKind::Error);
        QCOMPARE(shell().calls(), (std::vector<Call>{Call{QStringLiteral("moveToTrash"), {file}, {}, {}}}));
        // The file is untouched: Song.MP3 still has its 2048 bytes, and the look-alike the single
        // byte written above.
        QCOMPARE(bytefiles::read(file).size(), name.startsWith("a/") ? 2048 : 1);
        QCOMPARE(names(all()), allRows);
        QCOMPARE(names(similar()), similarRows);
        QCOMPARE(label("allFilesCountLabel"), ResultTabs::countText(allRows.size()));
        QCOMPARE(label("similarFilesCountLabel"), ResultTabs::countText(similarRows.size()));
    }

    // The command works on a whole list and ignores the selection. It checks each row against the
    // disk, and each list has to be cleaned by its own command.
    void removeVanishedFiles()
    {
        RecordedMessages messages;
        // Nothing gone: the report with 0, nothing changed.
        select(all(), -1);
        trigger(MainMenu::AllFilesRemoveVanishedRows);
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("不存在的0个文件移除完成！")});
        QCOMPARE(messages.shown().first().kind, MessageKind::Information);
        QCOMPARE(all().rowCount(), 5);

        // Two neighbouring rows and a file standing in two groups, gone behind the program's back.
        for (const char* gone : {"a/Song.MP3", "a/歌曲.mp3", "b/歌曲.mp3"})
            QVERIFY(QFile::remove(path(QString::fromUtf8(gone))));
        const int similarRows = similar().rowCount();
        const int headers = folderlessHeaders();
        // The recorder keeps adding up messages, so it is emptied before each command whose
        // messages are compared as a whole.
        messages.clear();
        trigger(MainMenu::AllFilesRemoveVanishedRows);
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("不存在的3个文件移除完成！")});
        // Five rows less three. a/Song.MP3 and a/歌曲.mp3 are neighbours, so a loop that removed a
        // row and then stepped over the next one would leave 3.
        QCOMPARE(all().rowCount(), 2);
        QCOMPARE(label("allFilesCountLabel"), QStringLiteral("文件数：2"));
        QCOMPARE(similar().rowCount(), similarRows); // the other list waits for its own command
        QCOMPARE(label("similarFilesCountLabel"), ResultTabs::countText(similarRows));

        messages.clear();
        trigger(MainMenu::SimilarFilesRemoveVanishedRows);
        int fileRows = 0;
        // Headers have a negative entry index, so this counts file rows alone.
        for (int row = 0; row < similar().rowCount(); ++row)
            fileRows += similar().entryIndex(row) >= 0 ? 1 : 0;
        // The report counts rows and not files: three files are gone, but they stood in five rows
        // of this list.
        const int removed = similarRows - similar().rowCount();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("不存在的%1个文件移除完成！").arg(removed)});
        QCOMPARE(removed, 5); // 歌曲 twice in the size group, Song and both 歌曲 of the name groups
        // Headers stay even though both 歌曲 files have left their groups.
        QCOMPARE(folderlessHeaders(), headers);
        // Of the six file rows only b/song (live).mp3 is left.
        QCOMPARE(fileRows, 1);
        QCOMPARE(label("similarFilesCountLabel"), ResultTabs::countText(similar().rowCount()));

        // An empty list: nothing at all.
        all().clear();
        messages.clear();
        trigger(MainMenu::AllFilesRemoveVanishedRows);
        QVERIFY(messages.texts().isEmpty());
    }

    void renameThroughTheMenu()
    {
        const QByteArray file = bytes(QStringLiteral("b/歌曲.mp3"));
        const QList<int> rows = rowsOf(similar(), file);
        QCOMPARE(rows.size(), 2);
        RecordedMessages messages;
        // Filled while the dialog is open and compared after trigger() returns. Capturing them by
        // reference is sound because the trigger does not return before the dialog has closed.
        QString oldName, newName, label3, label4;
        whenRenameDialogOpens([&](RenameDialog& dialog) {
            oldName = dialog.oldNameEdit()->text();
            label3 = dialog.findChild<QLabel*>(QStringLiteral("oldExtensionLabel"))->text();
            label4 = dialog.findChild<QLabel*>(QStringLiteral("newExtensionDotLabel"))->text();
            QVERIFY(dialog.oldNameEdit()->isReadOnly());
            QCOMPARE(dialog.windowTitle(), QStringLiteral("修改文件名"));
            QCOMPARE(dialog.newExtensionEdit()->text(), QStringLiteral("mp3"));
            dialog.newNameEdit()->setText(QStringLiteral("新歌 'x' $y"));
            // Enter in the new-name field is "确定".
            QTest::keyClick(dialog.newNameEdit(), Qt::Key_Return);
        });
        // The last of the file's two rows is chosen on purpose: the checks below tell the selected
        // row, which gets the new name, from the other one, which does not.
        select(similar(), rows.last());
        trigger(MainMenu::SimilarFilesRename);

        QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join(u'|')));
        QCOMPARE(oldName, QStringLiteral("歌曲"));
        QCOMPARE(label3, QStringLiteral(".mp3"));
        QCOMPARE(label4, QStringLiteral("."));
        const QByteArray renamed = bytes(QStringLiteral("b/新歌 'x' $y.mp3"));
        QVERIFY(!QFile::exists(QString::fromUtf8(file)));
        QVERIFY(bytefiles::exists(renamed));
        // The quote, space and dollar sign arrive unescaped, and the rename goes through the call
        // that does not replace an existing file.
        QCOMPARE(shell().calls(),
                 (std::vector<Call>{Call{QStringLiteral("renameNoReplace"), {file, renamed}, {}, {}}}));
        QCOMPARE(similar().text(rows.last(), ResultListModel::NameColumn), QStringLiteral("新歌 'x' $y"));
        QCOMPARE(similar().rowFilePath(rows.last()), QString::fromUtf8(renamed));
        // The file's other similar row keeps its old texts; its all-files row follows.
        QCOMPARE(similar().text(rows.first(), ResultListModel::NameColumn), QStringLiteral("歌曲"));
        const QList<int> allRows = rowsOf(all(), renamed);
        QCOMPARE(allRows.size(), 1);
        QCOMPARE(all().rowFilePath(allRows.first()), QString::fromUtf8(renamed));
        QCOMPARE(all().text(allRows.first(), ResultListModel::NameColumn), QStringLiteral("新歌 'x' $y"));
        QCOMPARE(all().text(allRows.first(), ResultListModel::ExtensionColumn), QStringLiteral("mp3"));
        // 1024 bytes shown in KB. The rename changes the name and path of the row and leaves the
        // rest.
        QCOMPARE(all().text(allRows.first(), ResultListModel::SizeColumn), QStringLiteral("1.00"));
        QCOMPARE(label("allFilesCountLabel"), QStringLiteral("文件数：5"));
    }

    void cancelAfterAFailedAttemptChangesNothing()
    {
        const QByteArray file = bytes(QStringLiteral("a/Song.MP3"));
        RecordedMessages messages;
        whenRenameDialogOpens([&](RenameDialog& dialog) {
            // The question mark is refused, the dialog stays open, and the user may go on typing.
            // A valid name typed afterwards has no effect until it is confirmed.
            dialog.newNameEdit()->setText(QStringLiteral("bad?"));
            dialog.okButton()->click();
            QVERIFY(dialog.isVisible());
            dialog.newNameEdit()->setText(QStringLiteral("good"));
            dialog.cancelButton()->click();
            QVERIFY(!dialog.isVisible());
        });
        select(similar(), rowsOf(similar(), file).first());
        trigger(MainMenu::SimilarFilesRename);
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("新文件名不合法！")});
        QVERIFY(QFile::exists(QString::fromUtf8(file)));
        QCOMPARE(rowsOf(all(), file).size(), 1);
        QCOMPARE(rowsOf(similar(), file).size(), 1);
        // The refused name was stopped inside the dialog, before the shell was asked.
        QVERIFY(shell().calls().empty());
    }

    void aChangeOfLetterCaseAloneIsARename()
    {
        // Song.MP3 and song.MP3 are two names here; the all-files row must follow.
        const QByteArray file = bytes(QStringLiteral("a/Song.MP3"));
        whenRenameDialogOpens([](RenameDialog& dialog) {
            dialog.newNameEdit()->setText(QStringLiteral("song"));
            // The extension is given in capitals, so that the letter case of the name is the only
            // thing that changes.
            dialog.newExtensionEdit()->setText(QStringLiteral("MP3"));
            dialog.okButton()->click();
        });
        RecordedMessages messages;
        select(similar(), rowsOf(similar(), file).first());
        trigger(MainMenu::SimilarFilesRename);
        QVERIFY(messages.texts().isEmpty());
        const QByteArray renamed = bytes(QStringLiteral("a/song.MP3"));
        QVERIFY(bytefiles::exists(renamed));
        QVERIFY(!bytefiles::exists(file));
        QCOMPARE(rowsOf(all(), renamed).size(), 1);
        QCOMPARE(all().text(rowsOf(all(), renamed).first(), ResultListModel::NameColumn),
                 QStringLiteral("song"));
    }

    // Each row is one confirmation of b/song (live).mp3. The rows also fix the order of the
    // dialog's tests, because some inputs would fail more than one of them and only the first
    // message may appear.
    void confirmTestsInOrder_data()
    {
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("newExtension");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("renamedTo"); // empty: the file keeps its name
        const QString same = QStringLiteral("新文件名和原文件名一样，无需修改！");
        const QString invalid = QStringLiteral("新文件名不合法！");
        const QString taken = QStringLiteral("新文件名已经存在！不能修改！");
        // The length limit counts UTF-8 bytes, not characters. With one more letter the name has
        // 84 characters but 250 bytes, 254 with ".mp3", and is accepted; with two more it has 251
        // and is refused.
        const QString cjk249 = QString(83, QChar(0x6B4C)); // 83 × 3 bytes
        QTest::newRow("same name") << "song (live)"
                                   << "mp3" << QStringList{same} << "";
        // Spaces at an end are otherwise invalid, as a later row shows. Here the answer is that
        // the name is the same, so that comparison ignores outer spaces and comes before the
        // validity test.
        QTest::newRow("spaces at the ends only") << "  song (live) "
                                                 << "mp3" << QStringList{same} << "";
        // The comparison looks at the name field alone: a new extension with the old name counts
        // as no change.
        QTest::newRow("extension alone") << "song (live)"
                                         << "flac" << QStringList{same} << "";
        QTest::newRow("letter case counts") << "Song (live)"
                                            << "mp3" << QStringList{} << "Song (live).mp3";
        QTest::newRow("space at an end") << "live "
                                         << "mp3" << QStringList{invalid} << "";
        QTest::newRow("leading dot") << ".live"
                                     << "mp3" << QStringList{invalid} << "";
        QTest::newRow("trailing dot") << "live."
                                      << "mp3" << QStringList{invalid} << "";
        QTest::newRow("dot inside") << "li.ve"
                                    << "mp3" << QStringList{} << "li.ve.mp3";
        // Nine characters, each tried in the middle of a name, and each refused although most of
        // them are legal in a Linux file name.
        for (const char* bad : {"\\", "/", ":", "*", "?", "\"", "<", ">", "|"})
            QTest::newRow(qPrintable(QStringLiteral("holds %1").arg(QLatin1String(bad))))
                << QStringLiteral("a%1b").arg(QLatin1String(bad)) << "mp3" << QStringList{invalid} << "";
        QTest::newRow("line break") << "a\nb"
                                    << "mp3" << QStringList{invalid} << "";
        QTest::newRow("250 bytes") << cjk249 + "a"
                                   << "mp3" << QStringList{} << cjk249 + "a.mp3";
        QTest::newRow("251 bytes") << cjk249 + "ab"
                                   << "mp3" << QStringList{invalid} << "";
        // The extension is tested like the name, since joined to the path this one would climb out
        // of the folder b.
        QTest::newRow("extension leaving the folder") << "x"
                                                      << "mp3/../../y" << QStringList{invalid} << "";
        QTest::newRow("name taken") << "歌曲"
                                    << "mp3" << QStringList{taken} << "";
        // With an empty extension the target is b/sub, which the test creates as a folder. A
        // folder takes a name just as a file does.
        QTest::newRow("name of a folder") << "sub"
                                          << "" << QStringList{taken} << "";
        // No extension means no dot either: the result is "bare" and not "bare.".
        QTest::newRow("empty extension field") << "bare"
                                               << "" << QStringList{} << "bare";
        QTest::newRow("leading dash and shell characters")
            << "-rf 'q' $(x) `y`;&"
            << "mp3" << QStringList{} << "-rf 'q' $(x) `y`;&.mp3";
    }

    void confirmTestsInOrder()
    {
        QFETCH(QString, newName);
        QFETCH(QString, newExtension);
        QFETCH(QStringList, messages);
        QFETCH(QString, renamedTo);
        m_tree->folder(QStringLiteral("b/sub"));
        const QByteArray file = bytes(QStringLiteral("b/song (live).mp3"));
        const int row = rowsOf(similar(), file).first();
        RecordedMessages shown;
        // Built directly and shown without its own event loop, so the clicks below can follow in
        // plain order. The last but one argument names the list row that a successful rename
        // updates.
        RenameDialog dialog(shell(), m_fixture->fileSystem, file, {&similar(), row}, &window());
        dialog.show();
        QCOMPARE(dialog.newNameEdit()->text(), QStringLiteral("song (live)"));
        dialog.newNameEdit()->setText(newName);
        dialog.newExtensionEdit()->setText(newExtension);
        dialog.okButton()->click();

        QCOMPARE(shown.texts(), messages);
        for (const MessageBox::Shown& message : shown.shown())
            QCOMPARE(message.kind, MessageKind::Error);
        // An empty target marks a refused input. The dialog then stays open and the disk and the
        // row keep the old name.
        if (renamedTo.isEmpty()) {
            QVERIFY(dialog.isVisible());
            QVERIFY(QFile::exists(QString::fromUtf8(file)));
            QCOMPARE(dialog.newNameEdit()->text(), newName); // the input stays for another try
            QCOMPARE(similar().rowFilePath(row), QString::fromUtf8(file));
            return;
        }
        QVERIFY(!dialog.isVisible());
        QVERIFY(!QFile::exists(QString::fromUtf8(file)));
        QVERIFY(QFile::exists(path(QStringLiteral("b/") + renamedTo)));
        QCOMPARE(similar().rowFilePath(row), path(QStringLiteral("b/") + renamedTo));
        // The new path is split at its last dot: "li.ve.mp3" shows as "li.ve" and "mp3", and
        // "bare" has an empty extension.
        QCOMPARE(similar().text(row, ResultListModel::NameColumn), newName);
        QCOMPARE(similar().text(row, ResultListModel::ExtensionColumn), newExtension);
    }

    // Three failures on one open dialog, each leaving it usable for the next: the system refuses,
    // the system claims a success that did not happen, and the file disappears.
    void confirmWhenTheFileOrTheRenameFails()
    {
        const QByteArray file = bytes(QStringLiteral("b/song (live).mp3"));
        const int row = rowsOf(similar(), file).first();
        RenameDialog dialog(shell(), m_fixture->fileSystem, file, {&similar(), row}, &window());
        dialog.show();
        dialog.newNameEdit()->setText(QStringLiteral("other"));

        // The system refuses the rename.
        shell().answers.renameNoReplace = {false, QStringLiteral("设备上没有空间")};
        RecordedMessages messages;
        dialog.okButton()->click();
        // Two messages in this order: the system's reason first, then the general failure.
        QCOMPARE(messages.texts(), QStringList({QStringLiteral("修改出错：设备上没有空间"),
                                                QStringLiteral("文件名修改失败！")}));
        QVERIFY(dialog.isVisible());

        // The rename claims success, but the file is still there.
        shell().answers.renameNoReplace = {true, {}};
        // The shell now reports success without touching the disk. The dialog has to look for
        // itself, and with no reason to quote it shows only the general message.
        shell().answers.renameOnDisk = false;
        messages.clear();
        dialog.okButton()->click();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("文件名修改失败！")});
        QVERIFY(dialog.isVisible());

        // The file went away while the dialog was open; the tests before the rename come later.
        QVERIFY(QFile::remove(QString::fromUtf8(file)));
        // The unchanged name would normally be answered as the same name. Getting the missing-file
        // message instead shows that the file's existence is tested first.
        dialog.newNameEdit()->setText(QStringLiteral("song (live)"));
        messages.clear();
        dialog.okButton()->click();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("原文件不存在！不能修改！")});
        QCOMPARE(similar().rowFilePath(row), QString::fromUtf8(file));
    }

    void aNameTakenAfterTheTestIsNeverReplaced()
    {
        const QByteArray file = bytes(QStringLiteral("b/song (live).mp3"));
        // Passed to the dialog in place of the fixture's shell, so this rename really happens on
        // disk and nothing is recorded.
        RacingShell racing;
        RenameDialog dialog(racing, m_fixture->fileSystem, file,
                            {&similar(), rowsOf(similar(), file).first()}, &window());
        dialog.show();
        dialog.newNameEdit()->setText(QStringLiteral("raced"));
        RecordedMessages messages;
        dialog.okButton()->click();
        // The name was free when the dialog tested it, so this message can only come from the
        // refused rename. The user reads the same text as for a name that was taken all along.
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("新文件名已经存在！不能修改！")});
        QVERIFY(dialog.isVisible());
        QCOMPARE(bytefiles::read(bytes(QStringLiteral("b/raced.mp3"))),
                 QByteArray("the other program's file"));
        // The source file also keeps its place and its ten bytes from init().
        QCOMPARE(bytefiles::read(file), QByteArray(10, 'x'));
    }

    void openAndDeleteGiveTheListTheFocus()
    {
        // A widget can have the keyboard focus only in the active window, so the test waits for
        // that first.
        QApplication::setActiveWindow(&window());
        QVERIFY(QTest::qWaitForWindowActive(&window()));
        QLineEdit* root = m_fixture->find<QLineEdit>(QStringLiteral("rootBox"));
        RecordedMessages messages;
        const std::pair<MainMenu::Item, bool> cases[] = {
            {MainMenu::AllFilesOpenFile, false},
            {MainMenu::AllFilesDeleteFile, false},
            {MainMenu::SimilarFilesOpenFile, true},
            {MainMenu::SimilarFilesDeleteFile, true},
        };
        for (const auto& [item, similarList] : cases) {
            ResultListModel& model = similarList ? static_cast<ResultListModel&>(similar()) : all();
            select(model, -1); // even with no row selected
            // The focus is put elsewhere before each command. Otherwise the list might still hold
            // it from the previous case and the check would prove nothing.
            root->setFocus();
            QTRY_VERIFY(root->hasFocus());
            trigger(item);
            // Retries for a while, because a change of focus may need the event loop to run.
            QTRY_VERIFY2(viewOf(model)->hasFocus(), nameOf(item));
        }
        QVERIFY(messages.texts().isEmpty());
    }

    // For ".mp3" the part before the last dot is empty, so there is no old name to change.
    // Confirming does nothing at all: no message, no call, and the dialog stays open.
    void nameOnlyADotAndAnExtensionIsLeftAlone()
    {
        m_tree->file(QStringLiteral("c/.mp3"), 1);
        search();
        const QByteArray file = bytes(QStringLiteral("c/.mp3"));
        const QList<int> rows = rowsOf(all(), file);
        QCOMPARE(rows.size(), 1);
        RenameDialog dialog(shell(), m_fixture->fileSystem, file, {&all(), rows.first()}, &window());
        dialog.show();
        QVERIFY(dialog.oldNameEdit()->text().isEmpty());
        dialog.newNameEdit()->setText(QStringLiteral("named"));
        RecordedMessages messages;
        dialog.okButton()->click();
        QVERIFY(messages.texts().isEmpty());
        QVERIFY(shell().calls().empty());
        QVERIFY(dialog.isVisible());
        QVERIFY(bytefiles::exists(file));
    }

    void fileWithoutExtension()
    {
        m_tree->file(QStringLiteral("c/README"), 1);
        // A second README in another folder puts the first one into a name group. Without it the
        // file would have no row in the similar-files list for first() to return.
        m_tree->file(QStringLiteral("d/README"), 1);
        search(QStringLiteral("*.*"));
        const QByteArray file = bytes(QStringLiteral("c/README"));
        RenameDialog dialog(shell(), m_fixture->fileSystem, file,
                            {&similar(), rowsOf(similar(), file).first()}, &window());
        dialog.show();
        // A file without an extension cannot be given one here: the field is hidden, and the new
        // name is used without a dot, as LIESMICH below shows.
        QVERIFY(dialog.newExtensionEdit()->isHidden());
        QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("oldExtensionLabel"))->text().isEmpty());
        dialog.newNameEdit()->setText(QStringLiteral("LIESMICH"));
        RecordedMessages messages;
        dialog.okButton()->click();
        QVERIFY(messages.texts().isEmpty());
        QVERIFY(QFile::exists(path(QStringLiteral("c/LIESMICH"))));
    }
};

// Makes the application object and runs the private slots as tests. The class is declared in a
// source file, so its generated moc code has to be included after it.
QTEST_MAIN(FileActionsTest)
#include "FileActionsTest.moc"

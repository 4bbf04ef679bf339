/*
 * Drives the main window's delete action against the home trash of a temporary desktop home and
 * checks disk, trash, rows, count labels and messages together. main publishes that home through
 * desktopHome and the environment, and the path helpers derive the trash folders from it. A test
 * calls openOn to build the tree, the window and a finished search, then deletes through the menu
 * and compares the results. cleanup takes the window down before its tree and puts back a trash
 * folder that a test moved aside. Items left in the trash carry over from one test to the next.
 */
#include "WindowFixture.h"
#include "actions/LinuxShellServices.h"
#include "app/MainMenu.h"
#include "lists/AllFilesModel.h"
#include "lists/ResultListView.h"
#include "lists/ResultTabs.h"
#include "lists/SimilarFilesModel.h"
#include "support/ByteFiles.h"
#include "support/TempTree.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <sys/stat.h>

// Delete through the real freedesktop trash. GIO reads HOME and XDG_DATA_HOME once per process,
// so main points them at a folder of this test before anything starts.

namespace {

// Borrowed from main, which owns the directory on its stack and sets this before the tests run.
// The path helpers dereference it without a check.
QTemporaryDir* desktopHome = nullptr;

// The part is relative to the trash folder: "files/x" is the deleted content and
// "info/x.trashinfo" is the record of where it came from.
QString trashPath(const QString& part)
{
    return desktopHome->path() + QStringLiteral("/data/Trash/") + part;
}

QString homeTrash()
{
    return desktopHome->path() + QStringLiteral("/data/Trash");
}

// A sibling of the trash folder, so moving the trash aside and back is a plain rename within one
// directory.
QString trashAside()
{
    return homeTrash() + QStringLiteral(".aside");
}

} // namespace

class RealTrashTest : public QObject
{
    Q_OBJECT

private:
    // The file system and the shell are declared before the window that is built on them. Members
    // are destroyed in reverse order, so both outlive it.
    PosixFileSystem m_fileSystem;
    LinuxShellServices m_shell;
    // One directory serves the whole test object, so the windows of all the tests are given the
    // same settings path.
    QTemporaryDir m_config;
    std::unique_ptr<TempTree> m_tree;
    std::unique_ptr<MainWindow> m_window;

    // The name must be the object name of an existing QLabel in the window, as the result of
    // findChild is dereferenced directly.
    QString label(const char* name)
    {
        return m_window->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }

    // Takes ownership of the tree, so a caller can choose its location or add files before the
    // search sees it. The two files of 100 bytes share name and size and so meet in a size group
    // and a name group; the one of 7 bytes matches neither.
    void openOn(std::unique_ptr<TempTree> tree)
    {
        m_tree = std::move(tree);
        m_tree->file(QStringLiteral("a/同名 -x.mp3"), 100);
        m_tree->file(QStringLiteral("b/同名 -x.mp3"), 100);
        m_tree->file(QStringLiteral("b/other.mp3"), 7);
        m_window = std::make_unique<MainWindow>(m_shell, m_fileSystem,
                                                SettingsStore(m_config.path() + QStringLiteral("/s.ini")));
        m_window->show();
        // Takes the messages of the search itself. It ends with this function, so a recorder that
        // a test creates afterwards holds just the messages of the delete.
        RecordedMessages quiet;
        runSearch(*m_window, m_tree->root(), QStringLiteral("*.mp3"), true);
    }

    // Rows with a negative entryIndex are passed over even if their path matches. The result is -1
    // when no entry row has the path, which the tests use to prove that a row is gone.
    int rowOf(const ResultListModel& model, const QString& file)
    {
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.entryIndex(row) >= 0 && model.rowFilePath(row) == file)
                return row;
        return -1;
    }

    // Goes the way a user goes: one selected row, then the menu action. The file must be in the
    // all-files list, or rowOf gives -1 and there is no row to select.
    void deleteFromAllFiles(const QString& file)
    {
        ResultListView* view = m_window->tabs()->allFilesView();
        view->selectionModel()->select(
            m_window->allFilesModel()->index(rowOf(*m_window->allFilesModel(), file), 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_window->menu()->action(MainMenu::AllFilesDeleteFile)->trigger();
        // The callers look at disk, rows and labels right after this, so the window has to be idle
        // first.
        QVERIFY(waitUntilIdle(*m_window));
    }

private slots:
    // Runs after every test and every data row, also after a failed one, so a blocked trash does
    // not spoil the tests that follow.
    void cleanup()
    {
        m_window.reset();
        m_tree.reset();
        // The home trash as it was, where a test blocked it.
        if (QFileInfo::exists(trashAside())) {
            // The blocker is a plain file, so QFile::remove takes it away. It has to go first
            // because the rename needs the name to be free.
            QFile::remove(homeTrash());
            QDir().rename(trashAside(), homeTrash());
        }
    }

    void deleteMovesTheFileIntoTheTrash()
    {
        openOn(std::make_unique<TempTree>());
        const QString file = m_tree->path(QStringLiteral("b/同名 -x.mp3"));
        QCOMPARE(m_window->allFilesModel()->rowCount(), 3);
        const int similarRows = m_window->similarFilesModel()->rowCount();
        QCOMPARE(similarRows, 5); // the size group and the name group, each a header and two files

        RecordedMessages messages;
        // One selected file is deleted without a question; this test installs no answer for one,
        // unlike the bulk test.
        deleteFromAllFiles(file);

        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("文件:") + file + QStringLiteral("\r\n已经删除到回收站！")});
        QCOMPARE(messages.shown().first().kind, MessageKind::Information);
        QVERIFY(!QFile::exists(file));
        // The item keeps its plain name because the trash holds no earlier item of that name when
        // this first test runs.
        QCOMPARE(QFileInfo(trashPath(QStringLiteral("files/同名 -x.mp3"))).size(), 100);
        QFile info(trashPath(QStringLiteral("info/同名 -x.mp3.trashinfo")));
        QVERIFY(info.open(QIODevice::ReadOnly));
        // The record holds the path percent-encoded in UTF-8 with the slashes kept: 同 becomes
        // %E5%90%8C and the space becomes %20.
        QVERIFY(info.readAll().contains("Path=" + QUrl::toPercentEncoding(file, "/")));
        QCOMPARE(m_window->allFilesModel()->rowCount(), 2);
        // The file stood in the size group and in the name group, so this list loses two rows (5
        // to 3) where the all-files list loses one (3 to 2).
        QCOMPARE(m_window->similarFilesModel()->rowCount(), 3);
        QCOMPARE(rowOf(*m_window->similarFilesModel(), file), -1);
        QCOMPARE(label("allFilesCountLabel"), QStringLiteral("文件数：2"));
        QCOMPARE(label("similarFilesCountLabel"), QStringLiteral("文件数：3"));
    }

    void failedTrashSaysWhyAndLeavesFileAndRows_data()
    {
        QTest::addColumn<bool>("memoryMount");
        // A memory file system of its own mount keeps no trash.
        QTest::newRow("a mount without a trash") << true;
        // The home trash cannot be made: a file stands where its folder would be.
        QTest::newRow("no trash can be made in the home") << false;
    }

    void failedTrashSaysWhyAndLeavesFileAndRows()
    {
        QFETCH(bool, memoryMount);
        if (memoryMount) {
            struct stat shm
            {
            }, home{};
            // Equal device numbers would mean that /dev/shm is on the file system of the home,
            // where the home trash could take the file and the delete would succeed. The row is
            // skipped then, as it is when either stat fails.
            if (::stat("/dev/shm", &shm) != 0 ||
                ::stat(QFile::encodeName(desktopHome->path()).constData(), &home) != 0 ||
                shm.st_dev == home.st_dev)
                QSKIP("no separate /dev/shm mount");
            openOn(std::make_unique<TempTree>(QStringLiteral("/dev/shm")));
        } else {
            // Makes sure there is a folder to move aside, even when this row runs alone and
            // nothing has been trashed yet.
            QDir().mkpath(homeTrash());
            QVERIFY(QDir().rename(homeTrash(), trashAside()));
            // Opening for writing creates the empty file, and closing leaves it standing until
            // cleanup removes it.
            QFile blocker(homeTrash());
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            blocker.close();
            openOn(std::make_unique<TempTree>());
        }
        const QString file = m_tree->path(QStringLiteral("b/同名 -x.mp3"));
        QCOMPARE(m_window->allFilesModel()->rowCount(), 3);

        RecordedMessages messages;
        deleteFromAllFiles(file);

        QCOMPARE(messages.texts().size(), 1);
        // The message is fixed up to the line break. The reason after it comes from the library
        // and may vary, so the test asks just that there is one.
        const QString prefix = QStringLiteral("删除失败：") + file + u'\n';
        QVERIFY2(messages.texts().first().startsWith(prefix), qPrintable(messages.texts().first()));
        QVERIFY(messages.texts().first().size() > prefix.size()); // GLib's reason follows
        QCOMPARE(messages.shown().first().kind, MessageKind::Error);
        // The size shows that the file is still there and whole; a missing file would give 0.
        QCOMPARE(QFileInfo(file).size(), 100);
        QCOMPARE(m_window->allFilesModel()->rowCount(), 3);
        QCOMPARE(m_window->similarFilesModel()->rowCount(), 5);
        QCOMPARE(label("allFilesCountLabel"), QStringLiteral("文件数：3"));
        QCOMPARE(label("similarFilesCountLabel"), QStringLiteral("文件数：5"));
        // The freedesktop trash of a mount is named after the user id, such as .Trash-1000 for
        // user 1000. It may be absent or empty after the failure, but it must hold no item.
        QVERIFY(!QFile::exists(QStringLiteral("/dev/shm/.Trash-%1").arg(::getuid())) ||
                QDir(QStringLiteral("/dev/shm/.Trash-%1/files").arg(::getuid())).isEmpty());
    }

    void bulkDeleteAndUndoThroughTheRealTrash()
    {
        auto tree = std::make_unique<TempTree>();
        // A name in GBK bytes, not UTF-8: every step must reach exactly this file.
        const QByteArray gbk = tree->pathBytes("b/\xB8\xE8\xC7\xFA.mp3");
        tree->fileBytes("b/\xB8\xE8\xC7\xFA.mp3", "gbk named");
        openOn(std::move(tree));
        const QString taken = m_tree->path(QStringLiteral("a/同名 -x.mp3"));
        QCOMPARE(m_window->allFilesModel()->rowCount(), 4);
        const auto itemsInTrash = [] {
            return QDir(trashPath(QStringLiteral("files"))).entryList(QDir::Files).size();
        };
        // Earlier tests may have left items in the trash, so the checks below compare with this
        // count and not with zero.
        const qsizetype itemsBefore = itemsInTrash();

        ResultListView* view = m_window->tabs()->allFilesView();
        view->selectAll();
        {
            // Answers yes to the question of a bulk delete. The answer and the recorder end with
            // this block, so the undo is recorded on its own.
            const MessageBox::QuestionAnswer::Scope yes([](const MessageBox::Shown&) { return true; });
            RecordedMessages messages;
            m_window->menu()->action(MainMenu::AllFilesDeleteFile)->trigger();
            QVERIFY(waitUntilIdle(*m_window));
            QCOMPARE(messages.texts(), QStringList{QStringLiteral("4 个文件已经删除到回收站。")});
        }
        QCOMPARE(m_window->allFilesModel()->rowCount(), 0);
        QVERIFY(!bytefiles::exists(gbk));
        QVERIFY(!QFile::exists(taken));

        // Another file takes one of the old places before the undo.
        QFile newcomer(taken);
        QVERIFY(newcomer.open(QIODevice::WriteOnly));
        newcomer.write("newcomer");
        newcomer.close();

        RecordedMessages messages;
        // Nothing is awaited after the key, so the undo must be finished when the key event
        // returns.
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(messages.texts().size(), 1);
        // Four were deleted: three come back and one is reported with its path. The text is
        // compared up to the colon, and the reason after it is left open.
        QVERIFY2(messages.texts().first().startsWith(
                     QStringLiteral("3 个文件已经从回收站恢复。\n1 个文件没有恢复：\n") + taken +
                     QStringLiteral("：")),
                 qPrintable(messages.texts().first()));
        QCOMPARE(bytefiles::read(gbk), QByteArray("gbk named"));
        // The file that took the place must survive the undo with its own content.
        QFile stays(taken);
        QVERIFY(stays.open(QIODevice::ReadOnly));
        QCOMPARE(stays.readAll(), QByteArray("newcomer"));
        // The taken file's item is still in the trash; the others left it.
        QCOMPARE(itemsInTrash(), itemsBefore + 1);
        QCOMPARE(m_window->allFilesModel()->rowCount(), 3);
        // The newcomer lies at this path on disk, yet the undo must not list it as if it were the
        // restored file.
        QCOMPARE(rowOf(*m_window->allFilesModel(), taken), -1);
        QCOMPARE(label("allFilesCountLabel"), QStringLiteral("文件数：3"));
    }
};

int main(int argc, char** argv)
{
    // Declared first, so it is removed last, after the test object and the application are gone.
    QTemporaryDir home;
    desktopHome = &home;
    qputenv("HOME", QFile::encodeName(home.path()));
    // Set explicitly, because an inherited XDG_DATA_HOME would win over HOME and lead to the trash
    // of the real user.
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
    QApplication app(argc, argv);
    RealTrashTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "RealTrashTest.moc"

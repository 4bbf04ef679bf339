#include "WindowFixture.h"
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

#include <sys/stat.h>

// Delete and rename failing in every way the desktop and the file system can make them fail,
// through the window. Each failure must leave the file as it was, the rows and counts of both
// lists as they were, and nothing that reads as success.

namespace {

using Call = RecordingShellServices::Call;

enum Fault
{
    Refused,          // the shell answers with a failure (its words as given)
    FolderInPlace,    // another program moves the file aside and makes a folder of its name
    TargetFileMade,   // another program makes a file of the new name
    TargetFolderMade, // another program makes a folder of the new name
    Real,             // nothing injected: the file system itself refuses
};

const QString Taken = QStringLiteral("新文件名已经存在！不能修改！");
const QString RenameFailed = QStringLiteral("文件名修改失败！");

QString renameError(int error)
{
    return QStringLiteral("修改出错：") + describeError(error);
}

// A file that is not there yet, made as another program would make it during the action.
void writeNewFile(const QByteArray& path, const QByteArray& contents)
{
    QVERIFY(!bytefiles::exists(path));
    QVERIFY(bytefiles::write(path, contents));
}

bool isFolder(const QByteArray& path)
{
    struct stat status
    {
    };
    return ::lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

QByteArray movedAside(const QByteArray& path)
{
    return path + ".moved aside";
}

// What another program does between the window's check and the action.
void putAFolderInItsPlace(const QByteArray& path)
{
    QVERIFY(::rename(path.constData(), movedAside(path).constData()) == 0);
    QVERIFY(::mkdir(path.constData(), 0755) == 0);
    writeNewFile(path + "/inside", "the folder's own");
}

} // namespace

class ActionFaultsTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempTree> m_tree;
    std::unique_ptr<WindowFixture> m_fixture;
    QByteArray m_file;     // b/歌曲.mp3: one all-files row, two similar-files rows
    QByteArray m_contents; // its bytes
    QStringList m_allRows;
    QStringList m_similarRows;

    MainWindow& window() { return m_fixture->window(); }
    RecordingShellServices& shell() { return m_fixture->shell; }
    AllFilesModel& all() { return *window().allFilesModel(); }
    SimilarFilesModel& similar() { return *window().similarFilesModel(); }
    QString label(const char* name) { return m_fixture->find<QLabel>(QString::fromLatin1(name))->text(); }

    QList<int> rowsOf(const ResultListModel& model, const QByteArray& native) const
    {
        return WindowFixture::rowsOfFile(model, native);
    }

    void select(const ResultListModel& model, int row) { m_fixture->selectRow(model, row); }

    void trigger(MainMenu::Item item)
    {
        QAction* action = window().menu()->action(item);
        QVERIFY2(action->isEnabled(), QMetaEnum::fromType<MainMenu::Item>().valueToKey(item));
        action->trigger();
    }

    // The lists and their counts as the search left them.
    void verifyListsUnchanged()
    {
        QCOMPARE(snapshot(all()), m_allRows);
        QCOMPARE(snapshot(similar()), m_similarRows);
        QCOMPARE(label("allFilesCountLabel"), ResultTabs::countText(m_allRows.size()));
        QCOMPARE(label("similarFilesCountLabel"), ResultTabs::countText(m_similarRows.size()));
    }

    // A folder stands where the file was seen, untouched; the file itself lies beside it as it was.
    void verifyFolderInPlaceUntouched()
    {
        QVERIFY(isFolder(m_file));
        QCOMPARE(bytefiles::read(m_file + "/inside"), QByteArray("the folder's own"));
        QCOMPARE(bytefiles::read(movedAside(m_file)), m_contents);
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China)); }

    void init()
    {
        m_tree = std::make_unique<TempTree>();
        m_tree->file(QStringLiteral("a/Song.mp3"), 2048);
        m_tree->fileWith(QStringLiteral("a/歌曲.mp3"), QByteArray(1024, 'a'));
        m_contents = QByteArray("b's own bytes ") + QByteArray(1010, '\xb8');
        m_tree->fileWith(QStringLiteral("b/歌曲.mp3"), m_contents);
        m_tree->file(QStringLiteral("b/song (live).mp3"), 10);
        m_tree->file(QStringLiteral("b/notes.txt"), 5);
        m_tree->folder(QStringLiteral("trash"));
        m_file = m_tree->path(QStringLiteral("b/歌曲.mp3")).toUtf8();
        m_fixture = std::make_unique<WindowFixture>();
        m_fixture->open().show();
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
        m_fixture->searchQuietly(m_tree->root(), QStringLiteral("*.mp3;*.txt"), true); // equal sizes too
        // Its size group and its name group.
        QCOMPARE(rowsOf(all(), m_file).size(), 1);
        QCOMPARE(rowsOf(similar(), m_file).size(), 2);
        m_allRows = snapshot(all());
        m_similarRows = snapshot(similar());
        // A trash that works unless told otherwise, so nothing but the fault stops a delete.
        shell().answers.trashFolder = m_tree->pathBytes("trash");
    }

    void cleanup()
    {
        m_fixture.reset();
        m_tree.reset();
    }

    void deleteFaults_data()
    {
        QTest::addColumn<bool>("similarList");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("shellWords");
        for (const bool similarList : {false, true}) {
            const char* list = similarList ? "similar-files list" : "all-files list";
            // GLib's own words for each case.
            QTest::addRow("no trash can be made, %s", list)
                << similarList << int(Refused)
                << QStringLiteral(
                       "Unable to create trash directory /home/u/.local/share/Trash: Not a directory");
            QTest::addRow("permission denied, %s", list)
                << similarList << int(Refused)
                << QStringLiteral("Unable to trash file /music/b/歌曲.mp3: Permission denied");
            QTest::addRow("another file system without a trash, %s", list)
                << similarList << int(Refused)
                << QStringLiteral("Trashing on system internal mounts is not supported");
            QTest::addRow("a folder in the file's place, %s", list)
                << similarList << int(FolderInPlace) << QString();
        }
    }

    void deleteFaults()
    {
        QFETCH(bool, similarList);
        QFETCH(int, fault);
        QFETCH(QString, shellWords);
        if (fault == Refused)
            shell().answers.moveToTrash = {false, shellWords};
        else
            shell().onArrival = [this](const Call&) {
                putAFolderInItsPlace(m_file);
            };
        ResultListModel& model = similarList ? static_cast<ResultListModel&>(similar()) : all();
        RecordedMessages messages;

        select(model, rowsOf(model, m_file).last());
        trigger(similarList ? MainMenu::SimilarFilesDeleteFile : MainMenu::AllFilesDeleteFile);

        // The failure and the desktop's reason, with the file as the list shows it; above all not
        // "已经删除到回收站！".
        const QString reason = fault == Refused ? shellWords : describeError(EISDIR);
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("删除失败：") + QString::fromUtf8(m_file) + u'\n' + reason});
        QCOMPARE(messages.shown().first().kind, MessageKind::Error);
        QCOMPARE(shell().calls(), (std::vector<Call>{Call{QStringLiteral("moveToTrash"), {m_file}, {}, {}}}));
        verifyListsUnchanged();
        QVERIFY(QDir(m_tree->path(QStringLiteral("trash"))).isEmpty());
        if (fault == FolderInPlace)
            verifyFolderInPlaceUntouched();
        else
            QCOMPARE(bytefiles::read(m_file), m_contents);
    }

    void renameFaults_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("shellWords");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("newExtension");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("new name made by another program in between, a file")
            << int(TargetFileMade) << QString() << "新歌"
            << "mp3" << QStringList{Taken};
        QTest::newRow("new name made by another program in between, a folder")
            << int(TargetFolderMade) << QString() << "新歌"
            << "mp3" << QStringList{Taken};
        QTest::newRow("permission denied") << int(Refused) << describeError(EACCES) << "新歌"
                                           << "mp3" << QStringList{renameError(EACCES), RenameFailed};
        // The name passes the dialog's 250-byte test; with its extension it is 258 bytes, more
        // than a Linux file system keeps.
        QTest::newRow("name too long for the file system")
            << int(Real) << QString() << QString(83, QChar(0x6B4C)) + u'a' << "mp3.bak"
            << QStringList{renameError(ENAMETOOLONG), RenameFailed};
        // The old name no longer names a file, so no "文件名修改失败！": the error alone.
        QTest::newRow("a folder in the file's place") << int(FolderInPlace) << QString() << "新歌"
                                                      << "mp3" << QStringList{renameError(EISDIR)};
    }

    void renameFaults()
    {
        QFETCH(int, fault);
        QFETCH(QString, shellWords);
        QFETCH(QString, newName);
        QFETCH(QString, newExtension);
        QFETCH(QStringList, messages);
        const QByteArray target = m_tree->path(QStringLiteral("b/%1.%2").arg(newName, newExtension)).toUtf8();
        QVERIFY(!bytefiles::exists(target));
        if (fault == Refused)
            shell().answers.renameNoReplace = {false, shellWords};
        shell().onArrival = [&](const Call&) {
            if (fault == FolderInPlace)
                putAFolderInItsPlace(m_file);
            else if (fault == TargetFileMade)
                writeNewFile(target, "the other program's file");
            else if (fault == TargetFolderMade)
                QVERIFY(::mkdir(target.constData(), 0755) == 0);
        };
        RecordedMessages shown;
        bool openAfterConfirm = false;
        QString inputAfterConfirm;
        QTimer::singleShot(0, &window(), [&] {
            auto* dialog = qobject_cast<RenameDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->newNameEdit()->setText(newName);
            dialog->newExtensionEdit()->setText(newExtension);
            dialog->okButton()->click();
            openAfterConfirm = dialog->isVisible();
            inputAfterConfirm = dialog->newNameEdit()->text();
            if (dialog->isVisible())
                dialog->cancelButton()->click();
        });

        select(similar(), rowsOf(similar(), m_file).last());
        trigger(MainMenu::SimilarFilesRename);

        QCOMPARE(shown.texts(), messages);
        for (const MessageBox::Shown& message : shown.shown())
            QCOMPARE(message.kind, MessageKind::Error);
        // The dialog stays for another try: a closed dialog would mean the rename was done.
        QVERIFY(openAfterConfirm);
        QCOMPARE(inputAfterConfirm, newName);
        QCOMPARE(shell().calls(),
                 (std::vector<Call>{Call{QStringLiteral("renameNoReplace"), {m_file, target}, {}, {}}}));
        verifyListsUnchanged();
        switch (fault) {
        case FolderInPlace:
            verifyFolderInPlaceUntouched();
            QVERIFY(!bytefiles::exists(target));
            break;
        case TargetFileMade:
            QCOMPARE(bytefiles::read(m_file), m_contents);
            QCOMPARE(bytefiles::read(target), QByteArray("the other program's file"));
            break;
        case TargetFolderMade:
            QCOMPARE(bytefiles::read(m_file), m_contents);
            QVERIFY(isFolder(target));
            QVERIFY(QDir(QFile::decodeName(target)).isEmpty());
            break;
        default:
            QCOMPARE(bytefiles::read(m_file), m_contents);
            QVERIFY(!bytefiles::exists(target));
            QCOMPARE(QDir(m_tree->path(QStringLiteral("b"))).entryList(QDir::Files).size(), 3);
        }
    }
};

QTEST_MAIN(ActionFaultsTest)
#include "ActionFaultsTest.moc"

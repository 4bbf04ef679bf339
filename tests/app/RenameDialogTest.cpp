/*
 * Opens the rename dialog on a file found by a real search, fills in its fields, clicks OK and
 * compares messages, dialog visibility, directory listing and file contents. init builds a fresh
 * tree and a searched window for each data row, because a successful rename changes both. openOn
 * finds the row by the raw bytes of the path and ties the dialog to that row. Paths stay byte
 * arrays throughout, since one of the names is not valid UTF-8. A refusal must leave the dialog
 * open and the disk as it was, while a success closes it.
 */
#include "app/RenameDialog.h"
#include "WindowFixture.h"
#include "lists/AllFilesModel.h"
#include "support/ByteFiles.h"
#include "support/TempTree.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QtTest>

#include <memory>

// The rename dialog on rows of a real search: what it refuses, what it leaves alone and what it
// writes to disk.
class RenameDialogTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempTree> m_tree;
    std::unique_ptr<WindowFixture> m_fixture;

    // The services record their calls, so an empty list proves that a refusal came before the
    // dialog asked the shell for anything.
    RecordingShellServices& shell() { return m_fixture->shell; }
    AllFilesModel& all() { return *m_fixture->window().allFilesModel(); }

    // The dialog on the all-files row of the file, shown.
    std::unique_ptr<RenameDialog> openOn(const QByteArray& file)
    {
        // Gives null unless exactly one row has these bytes, so the callers verify the pointer
        // before they use it.
        const QList<int> rows = WindowFixture::rowsOfFile(all(), file);
        if (rows.size() != 1)
            return nullptr;
        // The window is the Qt parent, but the unique_ptr owns the dialog. It has to be gone
        // before cleanup destroys the window, which holds because the tests keep it in a local
        // variable.
        auto dialog =
            std::make_unique<RenameDialog>(shell(), m_fixture->fileSystem, file,
                                           RenameDialog::ListRow{&all(), rows.first()}, &m_fixture->window());
        dialog->show();
        return dialog;
    }

private slots:
    // Set once, before init builds the first window, so that all windows of this class start under
    // the same locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China)); }

    void init()
    {
        m_tree = std::make_unique<TempTree>();
        // The upper-case extension gives the letter case row something to change, and the content
        // lets a test recognise the file under its new name.
        m_tree->fileWith(QStringLiteral("a/Song.MP3"), "song");
        m_tree->fileWith(QStringLiteral("a/README"), "readme");
        // 歌曲 in GBK, as archives made on Chinese Windows hold it.
        m_tree->fileBytes("a/\xb8\xe8\xc7\xfa.mp3", "gbk");
        m_fixture = std::make_unique<WindowFixture>();
        m_fixture->open().show();
        // The window must be on screen before dialogs are shown over it.
        QVERIFY(QTest::qWaitForWindowExposed(&m_fixture->window()));
        m_fixture->searchQuietly(m_tree->root(), QStringLiteral("*.*"));
        // The tests rely on one row per file, so a search that missed the GBK name or README would
        // fail here and not later in a confusing way.
        QCOMPARE(all().rowCount(), 3);
    }

    void cleanup()
    {
        // The window and its models go first, while the files they list still exist.
        m_fixture.reset();
        m_tree.reset();
    }

    // README has no extension, so both ways of putting a name together are covered: with an
    // extension behind the blank name and with nothing at all.
    void blankNewNameDoesNothing_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("newName");
        QTest::newRow("empty, with an extension") << QByteArray("a/Song.MP3") << QString();
        QTest::newRow("spaces, with an extension") << QByteArray("a/Song.MP3") << QStringLiteral("   ");
        QTest::newRow("empty, without an extension") << QByteArray("a/README") << QString();
        QTest::newRow("spaces, without an extension") << QByteArray("a/README") << QStringLiteral(" ");
    }

    // Without a name the new name would be the extension alone (a hidden ".mp3") or the folder.
    void blankNewNameDoesNothing()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, newName);
        // The listing is taken before the click and compared after it, which catches a renamed,
        // added or lost file without naming it.
        const QByteArrayList before = bytefiles::list(m_tree->pathBytes("a"));
        std::unique_ptr<RenameDialog> dialog = openOn(m_tree->pathBytes(file));
        QVERIFY(dialog);
        dialog->newNameEdit()->setText(newName);
        RecordedMessages messages;
        dialog->okButton()->click();

        // A blank name is ignored silently, unlike an illegal one, which gets a message.
        QCOMPARE(messages.texts(), QStringList());
        QVERIFY(shell().calls().empty());
        QVERIFY(dialog->isVisible());
        QCOMPARE(bytefiles::list(m_tree->pathBytes("a")), before);
    }

    void sameTextInUtf8RenamesANameInAnotherEncoding_data()
    {
        QTest::addColumn<bool>("utf8NameTaken");
        QTest::newRow("name free") << false;
        QTest::newRow("name taken") << true;
    }

    // The name is shown decoded; kept as shown, it is written in UTF-8, which is a new name.
    void sameTextInUtf8RenamesANameInAnotherEncoding()
    {
        QFETCH(bool, utf8NameTaken);
        // The same two characters are four bytes in GBK and six in UTF-8, so a directory can hold
        // both names side by side although they look alike.
        const QByteArray gbk = m_tree->pathBytes("a/\xb8\xe8\xc7\xfa.mp3");
        const QByteArray utf8 = m_tree->pathBytes("a/歌曲.mp3");
        // Written after the search of init, so no row exists for it and the dialog can learn of
        // the clash from the disk alone.
        if (utf8NameTaken)
            QVERIFY(bytefiles::write(utf8, "utf8"));
        std::unique_ptr<RenameDialog> dialog = openOn(gbk);
        QVERIFY(dialog);
        QCOMPARE(dialog->oldNameEdit()->text(), QStringLiteral("歌曲"));
        QCOMPARE(dialog->newNameEdit()->text(), QStringLiteral("歌曲"));
        RecordedMessages messages;
        dialog->okButton()->click();

        // The row is looked up by bytes: under the old name if the rename was refused, under the
        // new one if it was done. The value is -1 when no row has them.
        const int row = WindowFixture::rowsOfFile(all(), utf8NameTaken ? gbk : utf8).value(0, -1);
        QVERIFY(row >= 0);
        if (utf8NameTaken) {
            QCOMPARE(messages.texts(), QStringList{QStringLiteral("新文件名已经存在！不能修改！")});
            QVERIFY(dialog->isVisible());
            // Each file still has its own content, so neither was overwritten by the refused
            // rename.
            QCOMPARE(bytefiles::read(gbk), QByteArray("gbk"));
            QCOMPARE(bytefiles::read(utf8), QByteArray("utf8"));
            return;
        }
        QCOMPARE(messages.texts(), QStringList());
        QVERIFY(!dialog->isVisible());
        QVERIFY(!bytefiles::exists(gbk));
        // The old content under the new name shows that the file was renamed and not created anew.
        QCOMPARE(bytefiles::read(utf8), QByteArray("gbk"));
        // The row must follow the rename without another search, in its path as well as in its
        // name.
        QCOMPARE(all().rowFilePath(row), QString::fromUtf8(utf8));
        QCOMPARE(all().text(row, ResultListModel::NameColumn), QStringLiteral("歌曲"));
    }

    void extensionIsTestedAsTheNameIs_data()
    {
        QTest::addColumn<QString>("newExtension");
        QTest::addColumn<QByteArray>("renamedTo"); // empty: refused as not a valid name
        QTest::newRow("line feed") << QStringLiteral("mp3\n-rf") << QByteArray();
        QTest::newRow("carriage return") << QStringLiteral("mp3\r") << QByteArray();
        QTest::newRow("CR LF") << QStringLiteral("mp3\r\n") << QByteArray();
        // The NUL is joined as a QChar, so the string really holds it in the middle, with the x
        // after it.
        QTest::newRow("NUL") << QStringLiteral("mp3") + QChar(0) + QStringLiteral("x") << QByteArray();
        QTest::newRow("slash") << QStringLiteral("mp3/x") << QByteArray();
        QTest::newRow("asterisk") << QStringLiteral("mp*") << QByteArray();
        QTest::newRow("leading dot") << QStringLiteral(".mp3") << QByteArray();
        QTest::newRow("trailing dot") << QStringLiteral("mp3.") << QByteArray();
        QTest::newRow("space at an end") << QStringLiteral("mp3 ") << QByteArray();
        // A dot is refused at the start or the end of the extension but allowed between other
        // characters.
        QTest::newRow("dot inside") << QStringLiteral("tar.gz") << QByteArray("a/y.tar.gz");
        // MP3 to Mp3 differs in letter case alone; the case must reach the disk as typed.
        QTest::newRow("letter case") << QStringLiteral("Mp3") << QByteArray("a/y.Mp3");
    }

    void extensionIsTestedAsTheNameIs()
    {
        QFETCH(QString, newExtension);
        QFETCH(QByteArray, renamedTo);
        const QByteArray file = m_tree->pathBytes("a/Song.MP3");
        const QByteArrayList before = bytefiles::list(m_tree->pathBytes("a"));
        std::unique_ptr<RenameDialog> dialog = openOn(file);
        QVERIFY(dialog);
        // A plain valid name, so a refusal in this test can come from the extension and nothing
        // else.
        dialog->newNameEdit()->setText(QStringLiteral("y"));
        dialog->newExtensionEdit()->setText(newExtension);
        RecordedMessages messages;
        dialog->okButton()->click();

        if (renamedTo.isEmpty()) {
            QCOMPARE(messages.texts(), QStringList{QStringLiteral("新文件名不合法！")});
            QVERIFY(dialog->isVisible());
            // The check comes before any work: no shell call was made and the folder is unchanged.
            QVERIFY(shell().calls().empty());
            QCOMPARE(bytefiles::list(m_tree->pathBytes("a")), before);
            return;
        }
        QCOMPARE(messages.texts(), QStringList());
        QVERIFY(!dialog->isVisible());
        // Both halves are needed: the old path is gone and the new one has the old content. A copy
        // would fail the first check.
        QVERIFY(!bytefiles::exists(file));
        QCOMPARE(bytefiles::read(m_tree->pathBytes(renamedTo)), QByteArray("song"));
    }
};

QTEST_MAIN(RenameDialogTest)
#include "RenameDialogTest.moc"

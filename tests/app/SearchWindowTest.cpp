/*
 * Runs searches through the main window and checks both result lists, messages, status text and
 * controls, during a run as well as after it. init builds a tree of four mp3 files and one text
 * file and shows a fresh window on it. Tests that act in the middle of a run set the file system's
 * onListFolder hook, which fires as a folder is listed and passes the work to the window's thread.
 * The folder name picks the moment, because a is listed before b. Later searches in one test share
 * the window, so the folder cache, the icon cache and the rows of earlier runs carry over.
 */
#include "WindowFixture.h"
#include "lists/AllFilesModel.h"
#include "lists/FileIconCache.h"
#include "lists/ResultListView.h"
#include "lists/SimilarFilesModel.h"
#include "support/TempTree.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <utility>

namespace {

// Collects the path of each row in view order, so a comparison checks the sorting along with the
// content.
QStringList keys(const ResultListModel& model)
{
    QStringList paths;
    for (int row = 0; row < model.rowCount(); ++row)
        paths.append(model.rowFilePath(row));
    return paths;
}

} // namespace

class SearchWindowTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempTree> m_tree;
    std::unique_ptr<WindowFixture> m_fixture;

    // Looked up anew at each use by the object name; the caption and the colour of this one button
    // tell whether a run is going on.
    QPushButton* startStop() { return m_fixture->find<QPushButton>(QStringLiteral("startButton")); }
    QString label(const char* name) { return m_fixture->find<QLabel>(QString::fromLatin1(name))->text(); }

    QString path(const QString& relative) const { return m_tree->path(relative); }

private slots:
    // Set before the first window is built, so that the texts and the sorting of all tests run
    // under one locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China)); }

    // Two files called 歌曲 have the same size and lie in different folders, and Song and song
    // (live) have similar names. The text file shows whether the pattern is applied.
    void init()
    {
        m_tree = std::make_unique<TempTree>();
        m_tree->file(QStringLiteral("a/Song.MP3"), 2048);
        m_tree->file(QStringLiteral("a/歌曲.mp3"), 1024);
        m_tree->file(QStringLiteral("b/song (live).mp3"), 10);
        m_tree->file(QStringLiteral("b/歌曲.mp3"), 1024);
        m_tree->file(QStringLiteral("b/readme.txt"), 5);
        m_fixture = std::make_unique<WindowFixture>();
        m_fixture->open().show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_fixture->window()));
    }

    void cleanup()
    {
        // The window is destroyed before the tree, so it does not outlive the folders it searched.
        m_fixture.reset();
        m_tree.reset();
    }

    void runFillsBothLists()
    {
        RecordedMessages messages;
        MainWindow& window = m_fixture->window();
        m_fixture->search(m_tree->root(), QStringLiteral("*.mp3"));

        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().kind, MessageKind::Information);
        QCOMPARE(messages.shown().first().caption, QStringLiteral("棠岚名镜"));
        // The text is compared up to the elapsed time, which varies. The three folders are the
        // root, a and b.
        QVERIFY2(
            messages.shown().first().text.startsWith(QStringLiteral("搜索完成！\n搜索目录：3个，耗时：")),
            qPrintable(messages.shown().first().text));

        const AllFilesModel& all = *window.allFilesModel();
        QCOMPARE(keys(all), QStringList({path("a/Song.MP3"), path("a/歌曲.mp3"), path("b/song (live).mp3"),
                                         path("b/歌曲.mp3")}));
        QCOMPARE(all.text(0, ResultListModel::ExtensionColumn), QStringLiteral("mp3"));
        // 2048 bytes divided by 1024 gives 2.00.
        QCOMPARE(all.text(0, ResultListModel::SizeColumn), QStringLiteral("2.00"));
        QCOMPARE(all.text(0, ResultListModel::FolderColumn), path("a"));
        QCOMPARE(label("allFilesCountLabel"), QStringLiteral("文件数：4"));

        const SimilarFilesModel& similar = *window.similarFilesModel();
        // Two groups of two. No separate header rows appear for name groups here; the first row of
        // a group serves as its header.
        QCOMPARE(names(similar), QStringList({"Song", "song (live)", "歌曲", "歌曲"}));
        QCOMPARE(label("similarFilesCountLabel"), QStringLiteral("文件数：4"));
        // Compares two truth values, so it also fails when rows 1 or 3 wrongly have the header
        // colour.
        for (int row = 0; row < similar.rowCount(); ++row)
            QCOMPARE(similar.rowTextColour(row) == similar.listColours().headerText, row == 0 || row == 2);
        // Similar rows name the file as it is on disk, though the column shows the extension in
        // lower case.
        QCOMPARE(similar.rowFilePath(0), path("a/Song.MP3"));
        QCOMPARE(similar.text(0, ResultListModel::ExtensionColumn), QStringLiteral("mp3"));
        QCOMPARE(similar.rowFilePath(3), path("b/歌曲.mp3"));

        QVERIFY(window.statusText().startsWith(QStringLiteral("搜索完成。耗时：")));
        // The bar is back at its start once the run is over, ready for the next one.
        QCOMPARE(m_fixture->find<QProgressBar>(QStringLiteral("progressBar"))->value(), 0);
        QCOMPARE(startStop()->text(), QStringLiteral("开始搜索"));
        // These three are locked while a run goes on, as the next test checks, and must be usable
        // again afterwards.
        for (const char* name : {"patternBox", "extensionRuleBox", "minLengthBox"})
            QVERIFY(m_fixture->find<QComboBox>(QString::fromLatin1(name))->isEnabled());

        // One icon for the one key of the run, and none fetched again by a second run.
        QVERIFY(!all.data(all.index(0, 0), Qt::DecorationRole).value<QIcon>().isNull());
        QVERIFY(!similar.data(similar.index(1, 0), Qt::DecorationRole).value<QIcon>().isNull());
        QCOMPARE(window.icons().count(), 1);
        // The count is taken after both lists have asked for their icons, so any further fetch
        // must come from the second run.
        const int fetches = window.icons().fetchCount();
        m_fixture->search(m_tree->root(), QStringLiteral("*.mp3"));
        QCOMPARE(window.icons().fetchCount(), fetches);
        QCOMPARE(window.icons().count(), 1);
    }

    void controlsWhileRunning()
    {
        RecordedMessages messages;
        MainWindow& window = m_fixture->window();
        bool eventsProcessed = false;
        // A timer of zero can fire just when the event loop gets a turn, so the flag shows that
        // the window handles events around and during the search.
        QTimer::singleShot(0, &window, [&eventsProcessed] { eventsProcessed = true; });
        QString caption;
        QColor colour;
        QStringList enabled;
        // The hook below captures this by reference and calls it later. It must therefore be
        // filled in before the search starts.
        std::function<void()> lookWhileRunning;
        m_fixture->fileSystem.onListFolder = [&, this](const QByteArray& folder) {
            // Waits for b, so the look is taken in the middle of the walk, after a has been
            // listed.
            if (folder.endsWith("/b"))
                onWindowThread(&window, [&] { lookWhileRunning(); });
        };
        // Values are gathered here and compared after the search, because a failed check inside
        // the lambda would leave just the lambda.
        lookWhileRunning = [&, this] {
            caption = startStop()->text();
            colour = startStop()->palette().color(QPalette::Button);
            for (const char* name :
                 {"rootBox", "browseButton", "patternBox", "extensionRuleBox", "minLengthBox", "nameModeBox",
                  "sameSizeCheck", "foldVariantsCheck", "foldWidthCheck"}) {
                if (m_fixture->find<QWidget>(QString::fromLatin1(name))->isEnabled())
                    enabled.append(QString::fromLatin1(name));
            }
            // Closing during the run is refused; the run goes on.
            window.close();
        };
        m_fixture->search(m_tree->root(), QStringLiteral("*.mp3"));

        QVERIFY(eventsProcessed);
        QCOMPARE(caption, QStringLiteral("停止搜索"));
        QCOMPARE(colour, QColor(255, 255, 0));
        // Six of the nine controls stay enabled. The missing ones are patternBox, extensionRuleBox
        // and minLengthBox.
        QCOMPARE(enabled, QStringList({"rootBox", "browseButton", "nameModeBox", "sameSizeCheck",
                                       "foldVariantsCheck", "foldWidthCheck"}));
        // The refusal of the close comes first and the completion second. The order shows that the
        // run went on to its normal end.
        QCOMPARE(messages.texts().size(), 2);
        QCOMPARE(messages.shown().at(0).text, QStringLiteral("请先停止搜索！"));
        QCOMPARE(messages.shown().at(0).kind, MessageKind::Error);
        QVERIFY(messages.shown().at(1).text.startsWith(QStringLiteral("搜索完成！")));
        QVERIFY(window.isVisible());
        QCOMPARE(window.allFilesModel()->rowCount(), 4);
        // A refused close must not save the settings either, so the file does not exist yet.
        QVERIFY(!QFile::exists(m_fixture->settings().fileName()));
        // The yellow of the running state is gone, and the button has the window's own colour
        // again.
        QCOMPARE(startStop()->palette().color(QPalette::Button), window.palette().color(QPalette::Button));
    }

    void runStateDoesNotHangOnTheCaption()
    {
        // What a close and a click do during a run follows the run, whatever the button reads.
        RecordedMessages messages;
        MainWindow& window = m_fixture->window();
        bool activeDuringRun = false;
        bool once = false;
        m_fixture->fileSystem.onListFolder = [&, this](const QByteArray& folder) {
            // The flag is tested after the folder, so listing the root does not use it up. The
            // first listing of a reads false and sets it to true, which makes a later one return
            // here.
            if (!folder.endsWith("/a") || std::exchange(once, true))
                return;
            onWindowThread(&window, [&, this] {
                activeDuringRun = window.isRunActive();
                // Gives the button the caption of the idle state. Code that judged the state by
                // this text would allow the close and take the click as a new start.
                startStop()->setText(QStringLiteral("开始搜索"));
                window.close();       // refused
                startStop()->click(); // asks the run to stop
            });
        };
        QVERIFY(!window.isRunActive());
        m_fixture->search(m_tree->root(), QStringLiteral("*.mp3"));

        QVERIFY(activeDuringRun);
        QVERIFY(!window.isRunActive());
        QVERIFY(window.isVisible());
        // The request stays readable after the run has ended; the next run clears it.
        QVERIFY(window.runState().stopRequested);
        QCOMPARE(messages.texts().size(), 2);
        QCOMPARE(messages.texts().at(0), QStringLiteral("请先停止搜索！"));
        QVERIFY(messages.texts().at(1).startsWith(QStringLiteral("搜索完成！")));
        // The stop was asked for while a was being listed, so the walk must not have got as far as
        // b.
        for (const QString& key : keys(*window.allFilesModel()))
            QVERIFY2(!key.startsWith(path("b")), qPrintable(key));
        QCOMPARE(startStop()->text(), QStringLiteral("开始搜索"));
    }

    void stopDuringTheWalk()
    {
        RecordedMessages messages;
        MainWindow& window = m_fixture->window();
        QString captionAfterClicks;
        m_fixture->fileSystem.onListFolder = [&, this](const QByteArray& folder) {
            if (!folder.endsWith("/a"))
                return;
            // The clicks run on the window's thread, since widgets may be used on that thread
            // alone.
            onWindowThread(&window, [&, this] {
                startStop()->click();
                startStop()->click(); // a second click does what the first did
                captionAfterClicks = startStop()->text();
            });
        };
        m_fixture->search(m_tree->root(), QStringLiteral("*.mp3"));

        // A click just asks for the stop. The button keeps its running caption until the run has
        // really ended.
        QCOMPARE(captionAfterClicks, QStringLiteral("停止搜索"));
        QVERIFY(window.runState().stopRequested);
        for (const QString& key : keys(*window.allFilesModel()))
            QVERIFY2(!key.startsWith(path("b")), qPrintable(key));
        // A run stopped in the walk shows no groups, although rows found before the stop may stay
        // in the other list.
        QCOMPARE(window.similarFilesModel()->rowCount(), 0);
        QCOMPARE(label("similarFilesCountLabel"), QStringLiteral("文件数：0"));
        // A stopped run ends with the same completion message as a full one, and with no second
        // message for the stop.
        QCOMPARE(messages.texts().size(), 1);
        QVERIFY(messages.texts().first().startsWith(QStringLiteral("搜索完成！")));
        QCOMPARE(startStop()->text(), QStringLiteral("开始搜索"));

        // The next run with the same root walks the whole tree again.
        m_fixture->fileSystem.onListFolder = nullptr;
        m_tree->file(QStringLiteral("c/新歌.mp3"), 1);
        m_fixture->search(m_tree->root(), QStringLiteral("*.mp3"));
        // The four files and the new one in c. Finding c shows that the stopped run left no folder
        // list that the second run would replay.
        QCOMPARE(window.allFilesModel()->rowCount(), 5);
        QVERIFY(!window.runState().stopRequested);
    }

    void sameRootReplaysTheFolderCache()
    {
        RecordedMessages messages;
        MainWindow& window = m_fixture->window();
        m_fixture->search(m_tree->root(), QStringLiteral("*.mp3"));
        // One new file lies in a new folder and one in a known folder, which tells a replay of the
        // folder list from a full walk.
        m_tree->file(QStringLiteral("c/新歌.mp3"), 1);
        m_tree->file(QStringLiteral("a/新歌.mp3"), 1);

        // The cached folders are listed again, new folders are not looked for.
        m_fixture->search(m_tree->root(), QStringLiteral("*.mp3"));
        // Four files and a/新歌.mp3 make 5.
        QCOMPARE(window.allFilesModel()->rowCount(), 5);
        QVERIFY(!keys(*window.allFilesModel()).contains(path("c/新歌.mp3")));

        // Another root text walks the tree.
        m_fixture->search(m_tree->root() + u'/', QStringLiteral("*.mp3"));
        QCOMPARE(window.allFilesModel()->rowCount(), 6);
        // The walk now counts the root, a, b and c.
        QVERIFY(messages.texts().last().contains(QStringLiteral("搜索目录：4个")));
    }

    void refusedRuns_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("patterns");
        QTest::addColumn<QString>("message");
        // An empty pattern and one without the leading *. are refused with the same text.
        const QString patternMessage =
            QStringLiteral("请设置需要搜索文件的扩展名！\n[格式写法：*.*或者*.mp3或者*.ape;*.flc]");
        QTest::newRow("no root") << QString() << QStringLiteral("*.mp3")
                                 << QStringLiteral("请指定搜索目录！");
        // ROOT is replaced by the real path in the test, because init builds the tree after this
        // data function has run.
        QTest::newRow("no patterns") << QStringLiteral("ROOT") << QString() << patternMessage;
        QTest::newRow("pattern without *.")
            << QStringLiteral("ROOT") << QStringLiteral("mp3") << patternMessage;
        // Spaces count as a given root, so the refusal is that of a missing folder and not that of
        // an empty field.
        QTest::newRow("blank root") << QStringLiteral("   ") << QStringLiteral("*.mp3")
                                    << QStringLiteral("文件夹不存在！ 请重新指定文件夹！");
    }

    void refusedRuns()
    {
        QFETCH(QString, root);
        QFETCH(QString, patterns);
        QFETCH(QString, message);
        RecordedMessages messages;
        MainWindow& window = m_fixture->window();
        // A good run first, so there are rows and an idle window which the refused run must leave
        // as they are. Its messages are cleared before the second search.
        m_fixture->search(m_tree->root(), QStringLiteral("*.mp3"));
        messages.clear();
        // A text of the test's own, so any status written by the refused run would show.
        window.setStatusText(QStringLiteral("之前"));

        m_fixture->search(root == QStringLiteral("ROOT") ? m_tree->root() : root, patterns);
        QCOMPARE(messages.texts(), QStringList({message}));
        QCOMPARE(messages.shown().first().kind, MessageKind::Error);
        QCOMPARE(window.statusText(), QStringLiteral("之前"));
        // The old results stay: a refusal comes before the lists are emptied.
        QCOMPARE(window.allFilesModel()->rowCount(), 4);
        QCOMPARE(startStop()->text(), QStringLiteral("开始搜索"));
    }

    void allListedTypesWithoutPatternsAddsEverything()
    {
        RecordedMessages messages;
        auto* patterns = m_fixture->find<QComboBox>(QStringLiteral("patternBox"));
        // The box starts with a single entry in a fresh window, which makes the entry added by the
        // run easy to tell.
        QCOMPARE(patterns->count(), 1);
        m_fixture->search(m_tree->root(), QStringLiteral("列表全部类型"));
        // The run adds *.* at the end of the list but leaves the typed text as the current one.
        QCOMPARE(patterns->itemText(patterns->count() - 1), QStringLiteral("*.*"));
        QCOMPARE(patterns->currentText(), QStringLiteral("列表全部类型"));
        // All five files, the text file included.
        QCOMPARE(m_fixture->window().allFilesModel()->rowCount(), 5);
    }

    // Nothing found is a normal end, with zero counts and the usual completion message, not an
    // error.
    void noMatchingFile()
    {
        RecordedMessages messages;
        m_fixture->search(m_tree->root(), QStringLiteral("*.flac"));
        QCOMPARE(label("allFilesCountLabel"), QStringLiteral("文件数：0"));
        QCOMPARE(label("similarFilesCountLabel"), QStringLiteral("文件数：0"));
        QCOMPARE(messages.texts().size(), 1);
        QVERIFY(messages.texts().first().startsWith(QStringLiteral("搜索完成！")));
    }

    void foldBoxesReachTheRun()
    {
        RecordedMessages messages;
        MainWindow& window = m_fixture->window();
        m_tree->file(QStringLiteral("c/歌麴.mp3"), 1);
        m_tree->file(QStringLiteral("c/ＳＯＮＧ.mp3"), 1);
        m_fixture->search(m_tree->root(), QStringLiteral("*.mp3"));
        // With both boxes off, the two new files join no group. This run is the baseline for the
        // one below.
        QCOMPARE(names(*window.similarFilesModel()), QStringList({"Song", "song (live)", "歌曲", "歌曲"}));

        // 麴 is the Traditional form of 曲; the lists show the names as they are on disk.
        window.findChild<QCheckBox*>(QStringLiteral("foldVariantsCheck"))->setChecked(true);
        window.findChild<QCheckBox*>(QStringLiteral("foldWidthCheck"))->setChecked(true);
        m_fixture->search(m_tree->root(), QStringLiteral("*.mp3"));
        // ＳＯＮＧ is the full-width form and joins the Song group, while 歌麴 joins 歌曲. Both groups
        // grow from two rows to three.
        QCOMPARE(names(*window.similarFilesModel()),
                 QStringList({"Song", "song (live)", "ＳＯＮＧ", "歌曲", "歌曲", "歌麴"}));
        QCOMPARE(window.allFilesModel()->rowCount(), 6);
    }

    void clickedRowShowsItsPath()
    {
        RecordedMessages messages;
        MainWindow& window = m_fixture->window();
        // The two files of 1024 bytes share a size, so a size group comes up and its header is row
        // 0.
        window.findChild<QCheckBox*>(QStringLiteral("sameSizeCheck"))->setChecked(true);
        window.findChild<QComboBox*>(QStringLiteral("nameModeBox"))->setCurrentIndex(1);
        m_fixture->search(m_tree->root(), QStringLiteral("*.mp3"));
        // Size groups first (a size header has no folder), then the token groups.
        const SimilarFilesModel& similar = *window.similarFilesModel();
        QVERIFY(similar.isFolderlessHeaderRow(0));
        QVERIFY(similar.text(0, 0).startsWith(QStringLiteral("文件大小：")));

        auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("resultTabs"));
        auto* view = window.findChild<ResultListView*>(QStringLiteral("similarFilesList"));
        tabs->setCurrentIndex(1);
        // The click is aimed at a rectangle in the view, so the list must be on screen before its
        // position is asked for.
        QTRY_VERIFY(view->isVisible());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(similar.index(0, 0)).center());
        // The header has no folder, so the status shows an empty folder, a slash and the header
        // text.
        QCOMPARE(window.statusText(), QStringLiteral("/") + similar.text(0, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(similar.index(1, 0)).center());
        // A file row shows its full path. The check below makes sure that this is an absolute path
        // within the tree and not another text that happens to match.
        QCOMPARE(window.statusText(), similar.rowFilePath(1));
        QVERIFY(window.statusText().startsWith(m_tree->root() + u'/'));

        tabs->setCurrentIndex(0);
        auto* allView = window.findChild<ResultListView*>(QStringLiteral("allFilesList"));
        QTRY_VERIFY(allView->isVisible());
        QTest::mouseClick(allView->viewport(), Qt::LeftButton, {},
                          allView->visualRect(window.allFilesModel()->index(0, 0)).center());
        QCOMPARE(window.statusText(), path("a/Song.MP3"));
    }

    void statusFollowsTheCurrentRowOnTheKeys()
    {
        RecordedMessages messages;
        MainWindow& window = m_fixture->window();
        m_fixture->search(m_tree->root(), QStringLiteral("*.mp3"));
        const AllFilesModel& all = *window.allFilesModel();
        auto* allView = window.findChild<ResultListView*>(QStringLiteral("allFilesList"));
        // Makes row 0 current and gives the list the focus, which is where the key moves start.
        QTest::mouseClick(allView->viewport(), Qt::LeftButton, {},
                          allView->visualRect(all.index(0, 0)).center());
        // The moves build on each other from row 0: Down to 1, End to 3, Up to 2, Home to 0. Right
        // and Left have nowhere to go and stay on 0.
        const struct
        {
            Qt::Key key;
            int row;
        } moves[] = {{Qt::Key_Down, 1}, {Qt::Key_End, 3},   {Qt::Key_Up, 2},
                     {Qt::Key_Home, 0}, {Qt::Key_Right, 0}, {Qt::Key_Left, 0}};
        for (const auto& move : moves) {
            QTest::keyClick(allView, move.key);
            QCOMPARE(allView->currentIndex().row(), move.row);
            // The status must follow the keys just as it follows a click.
            QCOMPARE(window.statusText(), all.rowFilePath(move.row));
        }

        // The similar-files list the same way, header rows included.
        auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("resultTabs"));
        tabs->setCurrentIndex(1);
        const SimilarFilesModel& similar = *window.similarFilesModel();
        auto* similarView = window.findChild<ResultListView*>(QStringLiteral("similarFilesList"));
        QTRY_VERIFY(similarView->isVisible());
        // No row of this list has been clicked, and the first Down is expected to land on row 0,
        // not to step past it.
        similarView->setFocus(Qt::TabFocusReason);
        QTest::keyClick(similarView, Qt::Key_Down);
        QCOMPARE(similarView->currentIndex().row(), 0);
        QCOMPARE(window.statusText(), similar.rowFilePath(0));
        // Four rows fit on one page, so a single PageDown reaches the last.
        QTest::keyClick(similarView, Qt::Key_PageDown);
        QCOMPARE(window.statusText(), similar.rowFilePath(similar.rowCount() - 1));
    }

    void longNamesLeaveTheOtherColumnsInSight()
    {
        RecordedMessages messages;
        MainWindow& window = m_fixture->window();
        // With .mp3 this makes 254 bytes, just within the limit of 255 for a name on the usual
        // Linux file systems.
        const QString name = QString(250, u'n');
        m_tree->file(QStringLiteral("a/") + name + QStringLiteral(".mp3"), 1);
        // The same name in a second folder makes a name group, so the long name turns up in the
        // similar-files list too.
        m_tree->file(QStringLiteral("b/") + name + QStringLiteral(".mp3"), 1);
        m_fixture->search(m_tree->root(), QStringLiteral("*.mp3"));
        QVERIFY(window.similarFilesModel()->rowCount() > 0);

        auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("resultTabs"));
        for (const char* list : {"allFilesList", "similarFilesList"}) {
            // Tab 0 holds all files and tab 1 the similar ones. The widths depend on a laid-out
            // view, so the tab is opened and awaited before measuring.
            tabs->setCurrentIndex(QByteArray(list) == "allFilesList" ? 0 : 1);
            auto* view = window.findChild<ResultListView*>(QString::fromLatin1(list));
            QTRY_VERIFY(view->isVisible());
            const QHeaderView* header = view->header();
            // Measured on the viewport, which leaves out the frame and the scroll bar.
            const int half = view->viewport()->width() / 2;
            QVERIFY2(header->sectionSize(ResultListModel::NameColumn) <= half, list);
            // The cap must not go so far that the column's own heading no longer fits.
            QVERIFY2(header->sectionSize(ResultListModel::NameColumn) >=
                         header->sectionSizeHint(ResultListModel::NameColumn),
                     list);
            // The folder column begins within the visible width.
            QVERIFY2(header->sectionViewportPosition(ResultListModel::FolderColumn) <
                         view->viewport()->width(),
                     list);
        }
    }
};

QTEST_MAIN(SearchWindowTest)
#include "SearchWindowTest.moc"

#include "support/FaultyFileSystem.h"
#include "support/RecordingRunHost.h"
#include "support/TempTree.h"

#include <gtest/gtest.h>

namespace {

struct WalkRun
{
    RunState state;
    RecordingRunHost host{state};
    PosixFileSystem fs;

    explicit WalkRun(const QString& root)
    {
        host.root = root;
        host.modeIndex = -1;
    }
    RunSummary go(FileSystem* other = nullptr)
    {
        host.statuses.clear();
        host.messages.clear();
        host.yields = 0;
        return performSearchRun(state, host, other ? *other : fs);
    }
};

QStringList relativeTo(const QString& root, const QStringList& paths)
{
    QStringList out;
    for (const QString& p : paths)
        out.append(p == root ? QStringLiteral(".") : p.mid(root.size() + 1));
    return out;
}

bool walkedAgain(const QStringList& statuses)
{
    for (const QString& s : statuses)
        if (s.startsWith(QStringLiteral("搜索目录：")))
            return true;
    return false;
}

} // namespace

TEST(Walk, DepthFirstPreOrderInCaseInsensitiveNameOrder)
{
    TempTree tree;
    for (const char* path :
         {"r.mp3", "b/b1.mp3", "a/a1.mp3", "A/A1.mp3", "a/z/z1.mp3", "C/c1.mp3", "b/B2.mp3", "b/b3.mp3"})
        tree.file(QString::fromUtf8(path));
    WalkRun run(tree.root());
    run.go();
    EXPECT_EQ(relativeTo(tree.root(), run.state.folderCache), QStringList({".", "A", "a", "a/z", "b", "C"}));
    EXPECT_EQ(run.host.baseNames(), QStringList({"r", "A1", "a1", "z1", "b1", "B2", "b3", "c1"}));
    EXPECT_EQ(run.state.folderCache.first(), tree.root()) << "the root is recorded as typed";
}

TEST(Walk, SecondRunWithTheSameRootReplaysTheFolderList)
{
    TempTree tree;
    tree.file("one/a.mp3");
    tree.file("two/b.mp3");
    tree.file("gone/c.mp3");
    WalkRun run(tree.root());
    run.go();
    ASSERT_TRUE(walkedAgain(run.host.statuses));

    tree.file("one/added.mp3");                  // a cached folder: found
    tree.file("new/fresh.mp3");                  // a folder made since: not searched
    QDir(tree.path("gone")).removeRecursively(); // skipped without a word
    const RunSummary second = run.go();
    EXPECT_FALSE(walkedAgain(run.host.statuses));
    EXPECT_TRUE(run.host.statuses.contains(tree.path("one")));
    EXPECT_EQ(run.host.baseNames(), QStringList({"a", "added", "b"}));
    EXPECT_EQ(run.host.messages.size(), 1);
    EXPECT_EQ(second.folderCount, 4) << "the cache is not changed by a replay";
}

TEST(Walk, ADifferentRootTextWalksAgain)
{
    TempTree tree;
    tree.file("one/a.mp3");
    WalkRun run(tree.root());
    run.go();
    tree.file("new/fresh.mp3");
    run.host.root = tree.root() + u'/';
    run.go();
    EXPECT_TRUE(walkedAgain(run.host.statuses));
    EXPECT_EQ(run.host.baseNames(), QStringList({"fresh", "a"}));
    EXPECT_EQ(run.state.folderCache.first(), tree.root() + u'/');
}

TEST(Walk, RootWithoutSubfoldersCountsOneFolder)
{
    TempTree tree;
    tree.file("a.mp3");
    WalkRun run(tree.root());
    const RunSummary summary = run.go();
    EXPECT_EQ(summary.folderCount, 1);
    EXPECT_TRUE(run.host.messages.last().startsWith(QStringLiteral("搜索完成！\n搜索目录：1个，耗时：")));
}

TEST(Walk, StopArrivingAfterAFolderIsCollectedFollowsTheFirstSubfolderChain)
{
    TempTree tree;
    for (const char* path :
         {"r1.mp3", "r2.mp3", "a/a1.mp3", "a/a2.mp3", "a/x/x1.mp3", "a/x/x2.mp3", "b/b1.mp3"})
        tree.file(QString::fromUtf8(path));
    WalkRun run(tree.root());
    // Yield 1 ends the collection of the root.
    run.host.stopAtYield = 1;
    run.go();
    EXPECT_EQ(run.host.baseNames(), QStringList({"r1", "r2", "a1", "x1"}));
    EXPECT_EQ(relativeTo(tree.root(), run.state.folderCache), QStringList({".", "a", "a/x"}));
    EXPECT_FALSE(run.state.folderCacheValid);
    EXPECT_TRUE(run.state.stopRequested);
    EXPECT_TRUE(run.host.messages.last().startsWith(QStringLiteral("搜索完成！")));

    // The next run with the same root walks the whole tree again.
    run.host.stopAtYield = 0;
    run.go();
    EXPECT_TRUE(walkedAgain(run.host.statuses));
    EXPECT_EQ(run.host.entries->size(), 7u);
    EXPECT_TRUE(run.state.folderCacheValid);
}

TEST(Walk, StopAfterASubfolderEndsEveryEnclosingLoop)
{
    TempTree tree;
    for (const char* path : {"a/a1.mp3", "a/x/x1.mp3", "a/y/y1.mp3", "b/b1.mp3"})
        tree.file(QString::fromUtf8(path));
    WalkRun run(tree.root());
    // Yields: 1 root files, 2 a's files, 3 x's files, 4 after x's walk (step out of x).
    run.host.stopAtYield = 4;
    run.go();
    EXPECT_EQ(run.host.baseNames(), QStringList({"a1", "x1"}));
    EXPECT_EQ(relativeTo(tree.root(), run.state.folderCache), QStringList({".", "a", "a/x"}));
}

TEST(Walk, StopDuringReplayEndsItAfterTheCurrentFolder)
{
    TempTree tree;
    tree.file("a/a1.mp3");
    tree.file("b/b1.mp3");
    WalkRun run(tree.root());
    run.go();
    // Replay yields: per folder one after its files and one after the folder.
    run.host.stopAtYield = 4;
    run.go();
    EXPECT_EQ(run.host.baseNames(), QStringList({"a1"}));
    EXPECT_FALSE(run.state.folderCacheValid);
}

TEST(Walk, LinksToFoldersAreNotWalked)
{
    TempTree tree;
    tree.file("music/a.mp3");
    tree.symlink(tree.root(), "music/up");
    tree.symlink(tree.path("music"), "music/self");
    tree.symlink(tree.path("music"), "elsewhere");
    WalkRun run(tree.root());
    run.go();
    EXPECT_EQ(run.host.baseNames(), QStringList({"a"}));
    EXPECT_EQ(relativeTo(tree.root(), run.state.folderCache), QStringList({".", "music"}));
}

TEST(Walk, FolderReplacedByALinkAfterItsParentWasListedIsNotFollowed)
{
    TempTree tree;
    tree.file("root/a.mp3");
    tree.file("root/inner/b.mp3");
    tree.file("outside/secret.mp3");
    FaultyFileSystem fs;
    fs.afterListFolder = [&](const QByteArray& path) {
        if (path != tree.pathBytes("root"))
            return;
        QDir(tree.path("root/inner")).removeRecursively();
        tree.symlink(tree.path("outside"), "root/inner");
    };
    WalkRun run(tree.path("root"));
    run.go(&fs);
    EXPECT_EQ(run.host.baseNames(), QStringList({"a"}));
    EXPECT_EQ(run.host.messages.size(), 1) << run.host.messages.join(u'\n').toStdString();
    EXPECT_EQ(relativeTo(tree.path("root"), run.state.folderCache), QStringList({"."}));
}

TEST(Walk, RootThatIsALinkOrLiesBehindOneIsWalkedAsTyped)
{
    TempTree tree;
    tree.file("data/music/a.mp3");
    tree.file("data/music/sub/b.mp3");
    tree.symlink(tree.path("data/music"), "music");
    tree.symlink(tree.path("data"), "data-link");
    for (const QString& root : {tree.path("music"), tree.path("data-link/music")}) {
        for (const bool readAhead : {true, false}) {
            SCOPED_TRACE(root.toStdString() + (readAhead ? " read ahead" : " inline"));
            FaultyFileSystem inlineFs; // can be used on one thread only
            WalkRun run(root);
            for (const bool replay : {false, true}) {
                run.go(readAhead ? nullptr : &inlineFs);
                EXPECT_EQ(walkedAgain(run.host.statuses), !replay);
                EXPECT_EQ(run.host.fullPaths(), QStringList({root + "/a.mp3", root + "/sub/b.mp3"}));
                EXPECT_EQ(relativeTo(root, run.state.folderCache), QStringList({".", "sub"}));
                EXPECT_EQ(run.host.messages.size(), 1) << run.host.messages.join(u'\n').toStdString();
            }
        }
    }
}

TEST(Walk, ChainOfThreeThousandFolders)
{
    TempTree tree(TempTree::memoryBase());
    // Made relative to each parent, as the full path soon outgrows PATH_MAX.
    int fd = ::open(tree.rootBytes().constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    constexpr int depth = 3000;
    for (int level = 0; level < depth; ++level) {
        ASSERT_EQ(::mkdirat(fd, "d", 0755), 0);
        const int file = ::openat(fd, "f.mp3", O_WRONLY | O_CREAT, 0644);
        ::close(file);
        const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = next;
    }
    ::close(fd);

    WalkRun run(tree.root());
    run.go();
    EXPECT_EQ(run.state.folderCache.size(), depth + 1);
    EXPECT_EQ(run.host.entries->size(), static_cast<std::size_t>(depth));
    EXPECT_EQ(run.host.messages.size(), 1);
}

TEST(Walk, FolderVanishingBeforeItIsEnteredIsSkippedSilently)
{
    TempTree tree;
    tree.file("a/a1.mp3");
    tree.file("b/b1.mp3");
    FaultyFileSystem fs;
    fs.onListFolder = [&](const QByteArray& path) {
        if (path == tree.rootBytes())
            QDir(tree.path("a")).removeRecursively();
    };
    WalkRun run(tree.root());
    run.go(&fs);
    EXPECT_EQ(run.host.baseNames(), QStringList({"b1"}));
    EXPECT_EQ(run.host.messages.size(), 1);
    EXPECT_EQ(relativeTo(tree.root(), run.state.folderCache), QStringList({".", "b"}));
}

/*
 * Runs the whole search over trees made to be awkward and checks that what it lists is still true
 * of the disk. Each test builds a temporary tree, hands it with a file system to one HostileRun,
 * and then reads the entries, similar rows, messages and yields that the recording host kept. The
 * trees hold names full of shell and text specials, things that are not regular files, entries
 * that change right after being listed, and a very large folder. The last test stops a run at each
 * of its yields in turn and then searches again with the same state.
 */
#include "support/FaultyFileSystem.h"
#include "support/RecordingRunHost.h"
#include "support/TempTree.h"

#include <QSet>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/sysmacros.h>
#include <sys/un.h>

namespace {

struct HostileRun
{
    // Declared before the host, which is built from a reference to it; members are initialised in
    // the order of declaration.
    RunState state;
    RecordingRunHost host{state};

    // Messages and yields start afresh on each call, but the state, the statuses and stopAtYield
    // carry over. A second call on the same object therefore meets whatever folder cache the first
    // one left, and a caller who wants no stop must reset stopAtYield.
    RunSummary go(const QString& root, FileSystem& fs, int nameMode = 0)
    {
        host.root = root;
        host.modeIndex = nameMode;
        host.sameSize = true;
        host.messages.clear();
        host.yields = 0;
        return performSearchRun(state, host, fs);
    }
};

// Every entry of a run names a regular file that exists, and every row of the similar list
// refers to an entry or is a folderless header.
void expectConsistent(const RecordingRunHost& host, FileSystem& fs)
{
    // A fatal assertion returns from this function only, not from the test that called it.
    ASSERT_TRUE(host.entries);
    QSet<QString> paths;
    for (const FileEntry& entry : *host.entries) {
        // Asks by native bytes, since a name that is not valid UTF-8 may not survive the trip
        // through a QString.
        EXPECT_TRUE(fs.fileExists(entry.nativePath())) << entry.fullPath.toStdString();
        EXPECT_FALSE(paths.contains(entry.fullPath)) << "listed twice: " << entry.fullPath.toStdString();
        paths.insert(entry.fullPath);
    }
    if (!host.similar)
        return;
    for (std::size_t i = 0; i < host.similar->size(); ++i) {
        const SimilarRecord row = (*host.similar)[i];
        // A negative entry marks a header; any other value is an index into the entries, so with 3
        // entries 0 to 2 are valid.
        if (row.entry >= 0) {
            EXPECT_LT(static_cast<std::size_t>(row.entry), host.entries->size());
        } else {
            EXPECT_TRUE(row.kind == SimilarRecord::Kind::TokenHeader ||
                        row.kind == SimilarRecord::Kind::SizeHeader);
        }
    }
}

} // namespace

TEST(HostileTree, OddNamesAreListedAsTheyAre)
{
    TempTree tree;
    // The name with the two escaped bytes is not UTF-8: 0xb8 cannot begin a character there. That
    // is why the names are kept and created as bytes.
    const QByteArray names[] = {
        "line\nbreak.mp3", "tab\there.mp3",  "pipe|name.mp3",      "semi;colon.mp3",      "-rf.mp3",
        "--help.mp3",      "\"quoted\".mp3", "it's.mp3",           "back\\slash.mp3",     "$(touch x).mp3",
        "`id`.mp3",        "\xb8\xe8.mp3",   " leading space.mp3", "trailing space .mp3", "...dots.mp3",
    };
    for (const QByteArray& name : names)
        tree.fileBytes(name, "x");
    HostileRun run;
    PosixFileSystem fs;
    run.go(tree.root(), fs);
    EXPECT_EQ(run.host.entries->size(), std::size(names));
    EXPECT_EQ(run.host.messages.size(), 1);
    expectConsistent(run.host, fs);
    EXPECT_FALSE(QFile::exists(tree.path("x")));
    // "pipe|name" and "pipe" must not be confused by the set of names already searched.
    bool pipeSeen = false;
    for (const FileEntry& e : *run.host.entries)
        pipeSeen |= e.baseName == QStringLiteral("pipe|name");
    EXPECT_TRUE(pipeSeen);
}

TEST(HostileTree, SocketsFifosAndDevicesAreNeverFiles)
{
    TempTree tree;
    tree.file("real.mp3");
    // Opening a fifo for reading blocks until a writer comes, so a run that tried to read this
    // sheet would hang.
    tree.fifo("pipe.cue");
    tree.fifo("pipe.mp3");
    // Making a device node needs privileges; without them the test ends here.
    ASSERT_EQ(::mknod(tree.path("null.mp3").toUtf8().constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = tree.pathBytes("socket.cue");
    // The address was zeroed and the copy stops one byte short, so the path stays terminated.
    std::strncpy(address.sun_path, socketPath.constData(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    HostileRun run;
    PosixFileSystem fs;
    run.go(tree.root(), fs);
    ::close(sock);
    EXPECT_EQ(run.host.baseNames(), QStringList({"real"}));
    EXPECT_EQ(run.host.messages.size(), 1);
}

TEST(HostileTree, EntriesChangingKindBetweenListingAndCollection)
{
    TempTree tree;
    tree.fileWith("a.cue", "FILE \"a.wav\" WAVE\r\n");
    tree.fileWith("b.cue", "FILE \"b.wav\" WAVE\r\n");
    tree.file("c.mp3");
    tree.file("d/inner.mp3");
    tree.file("e/inner.mp3");
    FaultyFileSystem fs;
    // The hook acts once the root's listing has been taken, so the run holds names whose files
    // have since changed. This file system gives no copy for a second thread, so the walk lists
    // the folders itself.
    fs.afterListFolder = [&](const QByteArray& path) {
        if (path != tree.rootBytes())
            return;
        QFile::remove(tree.path("a.cue"));
        tree.fifo("a.cue"); // a sheet that became a fifo must not hang the run
        QFile::remove(tree.path("b.cue"));
        QDir(tree.path("d")).removeRecursively();
        tree.file("d"); // a folder that became a file
        QDir(tree.path("e")).removeRecursively();
    };
    HostileRun run;
    run.go(tree.root(), fs);
    EXPECT_EQ(run.host.baseNames(), QStringList({"c"}));
    EXPECT_EQ(run.host.messages.size(), 1) << run.host.messages.join(u'\n').toStdString();
    expectConsistent(run.host, fs);
}

TEST(HostileTree, HundredThousandFilesInOneFolder)
{
    TempTree tree(TempTree::memoryBase());
    const QByteArray folder = tree.rootBytes();
    for (int i = 0; i < 100000; ++i) {
        // The running number keeps names unique while the remainder scatters them: 1000 gives
        // "track 3-1000.mp3". Creation order thus differs from the sorted order checked below.
        const QByteArray name =
            folder + "/track " + QByteArray::number(i % 997) + "-" + QByteArray::number(i) + ".mp3";
        ::close(::open(name.constData(), O_WRONLY | O_CREAT, 0644));
    }
    HostileRun run;
    PosixFileSystem fs;
    run.go(tree.root(), fs, -1);
    ASSERT_EQ(run.host.entries->size(), 100000u);
    EXPECT_EQ(run.host.progressMaximum, 100001);
    // In the folder's order: letter case ignored, then case-sensitive.
    for (std::size_t i = 1; i < run.host.entries->size(); ++i)
        ASSERT_LT(QString::compare((*run.host.entries)[i - 1].baseName, (*run.host.entries)[i].baseName,
                                   Qt::CaseInsensitive),
                  0);
}

TEST(HostileTree, StopAtEveryYieldLeavesAConsistentState)
{
    TempTree tree;
    for (const char* path :
         {"abc.mp3", "abc (live).mp3", "x/abc.mp3", "x/xabcx.wav", "x/y/ab.mp3", "x/y/z/ab-cd.mp3",
          "w/歌手甲-情歌[现场].mp3", "w/歌手甲-老歌.mp3", "w/v/歌手乙-情歌.mp3"})
        tree.file(QString::fromUtf8(path), 100);
    tree.fileWith("x/disc.cue", "FILE \"abc.mp3\" WAVE\r\n");
    PosixFileSystem fs;

    for (int mode : {0, 1}) {
        HostileRun full;
        full.go(tree.root(), fs, mode);
        // The uninterrupted run sets the range of stops to try and the upper bounds for what a
        // stopped run may list.
        const int allYields = full.host.yields;
        const std::size_t allEntries = full.host.entries->size();
        ASSERT_GT(allYields, 10);

        for (int stopAt = 1; stopAt <= allYields; ++stopAt) {
            HostileRun run;
            run.host.stopAtYield = stopAt;
            const RunSummary summary = run.go(tree.root(), fs, mode);
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", stop at yield " << stopAt);
            EXPECT_TRUE(summary.started);
            EXPECT_TRUE(run.host.finished);
            // A stopped walk knows only some of the folders; a cache left valid would make the
            // next run replay that partial list.
            EXPECT_FALSE(run.state.folderCacheValid);
            // Not strictly less, because a stop at a late yield may come after everything was
            // found.
            EXPECT_LE(run.host.entries->size(), allEntries);
            EXPECT_LE(run.host.similar->size(), full.host.similar->size());
            EXPECT_TRUE(run.host.messages.last().startsWith(QStringLiteral("搜索完成！")));
            expectConsistent(run.host, fs);
            // Groups are whole: every group has its members.
            for (std::size_t g = 0; g < run.host.similar->groupCount(); ++g)
                EXPECT_FALSE(run.host.similar->members(g).empty());

            // The next run walks the whole tree again and finds everything.
            run.host.stopAtYield = 0;
            // go() leaves the statuses alone, so folder texts from the stopped run would otherwise
            // satisfy the last check.
            run.host.statuses.clear();
            run.go(tree.root(), fs, mode);
            EXPECT_EQ(run.host.entries->size(), allEntries);
            EXPECT_EQ(run.host.similar->size(), full.host.similar->size());
            EXPECT_TRUE(run.host.statuses.filter(QStringLiteral("搜索目录：")).size() > 0);
        }
    }
}

// The walk reads folders ahead on a second thread when the file system allows it. These tests
// walk the same trees with and without that reading ahead and require the very same run: the
// same lists, folder list, status texts, messages and yields, also when stopped part way.
#include "support/FaultyFileSystem.h"
#include "support/RecordingRunHost.h"
#include "support/TempTree.h"

#include "engine/ReadAhead.h"

#include <QFile>
#include <QRegularExpression>

#include <atomic>
#include <memory>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Everything a run shows or keeps, for comparison.
struct RunRecord
{
    QStringList rows;
    QStringList folders;
    std::vector<QByteArray> nativeFolders;
    QStringList statuses;
    QStringList messages;
    int yields = 0;
    int folderCount = 0;
    bool cacheValid = false;

    bool operator==(const RunRecord&) const = default;
};

// Readable failure output: every field, one item a line.
void PrintTo(const RunRecord& r, std::ostream* os)
{
    auto list = [os](const char* name, const QStringList& items) {
        *os << "\n" << name << " (" << items.size() << "):";
        for (const QString& item : items)
            *os << "\n  " << item.toStdString();
    };
    list("rows", r.rows);
    list("folders", r.folders);
    list("statuses", r.statuses);
    list("messages", r.messages);
    *os << "\nnative folders: " << r.nativeFolders.size() << "\nyields: " << r.yields
        << "\nfolder count: " << r.folderCount << "\ncache valid: " << r.cacheValid;
}

QStringList withoutElapsedTime(QStringList texts)
{
    static const QRegularExpression elapsed(QStringLiteral("耗时：.*$"));
    for (QString& text : texts)
        text.replace(elapsed, QStringLiteral("耗时：…"));
    return texts;
}

QString rowOf(const FileEntry& e)
{
    return QStringList({e.fullPath, e.baseName, e.fileType, e.sizeKB, e.folderPath, e.cueAudio, e.extension,
                        QString::fromLatin1(e.nativePathBytes.toHex()), QString::number(e.sizeBytes)})
        .join(u'|');
}

// Runs over the root with the given file system; stops at the given yield (0: never) and, when
// asked, runs a second time with the same root (the folder list is then replayed).
RunRecord runWith(FileSystem& fs, const QString& root, int stopAtYield = 0, bool replay = false)
{
    RunState state;
    RecordingRunHost host(state);
    host.root = root;
    host.modeIndex = 0;
    host.sameSize = true;
    RunSummary summary = performSearchRun(state, host, fs);
    if (replay) {
        host.statuses.clear();
        host.messages.clear();
        host.yields = 0;
        host.stopAtYield = stopAtYield;
        summary = performSearchRun(state, host, fs);
    } else if (stopAtYield > 0) {
        host.statuses.clear();
        host.messages.clear();
        host.yields = 0;
        state.folderCacheValid = false;
        host.stopAtYield = stopAtYield;
        summary = performSearchRun(state, host, fs);
    }
    RunRecord record;
    if (host.entries)
        for (const FileEntry& e : *host.entries)
            record.rows.append(rowOf(e));
    record.folders = state.folderCache;
    record.nativeFolders = state.folderCacheNative;
    // The elapsed time is the clock's, not the walk's: a loaded machine makes it a second more.
    record.statuses = withoutElapsedTime(host.statuses);
    record.messages = withoutElapsedTime(host.messages);
    record.yields = host.yields;
    record.folderCount = summary.folderCount;
    record.cacheValid = state.folderCacheValid;
    return record;
}

// More folders than are ever read ahead at once, in several levels, with siblings that differ
// only in letter case, names that are not UTF-8, cue sheets, links, a path longer than the
// kernel takes in one piece, empty folders and folders that hold only folders.
void buildMixedTree(const TempTree& tree)
{
    for (int artist = 0; artist < 30; ++artist) {
        const QString artistFolder =
            QStringLiteral("歌手%1").arg(artist % 7 == 0 ? QStringLiteral("A") : QStringLiteral("a")) +
            QString::number(artist);
        for (int album = 0; album < 20; ++album) {
            const QString folder = artistFolder + QStringLiteral("/专辑 %1").arg(album);
            for (int track = 0; track < album % 4; ++track)
                tree.file(folder +
                              QStringLiteral("/%1 - 歌曲%2.mp3").arg(track, 2, 10, QChar(u'0')).arg(album),
                          track);
            if (album % 5 == 0)
                tree.folder(folder + QStringLiteral("/empty"));
        }
    }
    tree.file(QStringLiteral("Mixed/b.MP3"), 3);
    tree.file(QStringLiteral("mixed/B.mp3"), 4);
    tree.fileBytes("gbk/\xb8\xe8\xc7\xfa.mp3", "x");
    tree.fileBytes("\xb8\xe8/\xc7\xfa.flac", "xy");
    tree.fileWith(QStringLiteral("cue/album.cue"), "FILE \"album.ape\" WAVE\n");
    tree.file(QStringLiteral("cue/album.ape"), 10);
    tree.fileWith(QStringLiteral("cue/missing.cue"), "FILE \"gone.ape\" WAVE\n");
    QString deep = QStringLiteral("deep");
    for (int level = 0; level < 40; ++level)
        deep += QStringLiteral("/level-%1-of-a-long-chain").arg(level);
    tree.file(deep + QStringLiteral("/bottom.mp3"), 1);
    tree.folder(QStringLiteral("links"));
    ::symlink(tree.root().toUtf8().constData(), tree.pathBytes("links/to-root").constData());
    ::symlink(tree.pathBytes("cue/album.ape").constData(),
              tree.pathBytes("links/album-link.ape").constData());
    ::symlink("0-self.mp3", tree.pathBytes("links/0-self.mp3").constData());
    ::symlink("missing.mp3", tree.pathBytes("links/0-dangling.mp3").constData());
}

class PosixWithoutPrefetch : public FaultyFileSystem
{
    // No faults and no copy for another thread: the walk reads every folder itself.
};

// The real file system, counting the folders listed through it and through its copies, so that
// a test can tell the reading ahead was used and not quietly given up.
class CountingFileSystem : public FileSystem
{
public:
    explicit CountingFileSystem(std::shared_ptr<std::atomic<int>> listedByCopies = nullptr)
        : m_listedByCopies(std::move(listedByCopies))
    {}

    int listedHere = 0;
    int listedByCopies() const { return m_listedByCopies ? m_listedByCopies->load() : 0; }

    bool folderExists(const QByteArray& path) override { return m_real.folderExists(path); }
    bool fileExists(const QByteArray& path) override { return m_real.fileExists(path); }
    Listing listFolder(const QByteArray& path) override
    {
        ++listedHere;
        if (m_isCopy)
            ++*m_listedByCopies;
        return m_real.listFolder(path);
    }
    Contents readHead(const QByteArray& path, qint64 maxBytes) override
    {
        return m_real.readHead(path, maxBytes);
    }
    std::unique_ptr<FileSystem> independentCopy() const override
    {
        auto copy = std::make_unique<CountingFileSystem>(m_listedByCopies);
        copy->m_isCopy = true;
        return copy;
    }

private:
    std::shared_ptr<std::atomic<int>> m_listedByCopies;
    bool m_isCopy = false;
    PosixFileSystem m_real;
};

// Every step a sequence gives, as text: its kind, depth, folder and what was read of it.
QStringList stepsOf(FolderSequence& sequence)
{
    QStringList steps;
    while (std::optional<WalkStep> step = sequence.next()) {
        QStringList parts{step->kind == WalkStep::Kind::Enter ? QStringLiteral("enter")
                                                              : QStringLiteral("return"),
                          QString::number(step->depth), step->folder.text, step->folder.path,
                          QString::fromLatin1(step->folder.native.toHex())};
        if (step->listed) {
            parts << QString::number(step->listed->exists) << QString::number(step->listed->listing.error)
                  << QString::number(step->listed->listing.entries.size());
            for (const NamedEntry& folder : step->listed->folders)
                parts << folder.name.toString();
        }
        steps.append(parts.join(u'|'));
    }
    return steps;
}

} // namespace

TEST(PrefetchWalk, ReadAheadGivesTheStepsOfTheTraversalRunInline)
{
    TempTree tree;
    buildMixedTree(tree);
    const WalkFolder root{QStringLiteral("as typed"), tree.root(), tree.rootBytes()};
    const auto traversal = [&](FileSystem& fs) {
        return std::make_unique<TreeTraversal>(fs, root);
    };
    PosixFileSystem prefetching;
    PosixWithoutPrefetch alone;
    const std::unique_ptr<FolderSequence> readAhead = ReadAhead::orInline(prefetching, traversal);
    const std::unique_ptr<FolderSequence> inlineSteps = ReadAhead::orInline(alone, traversal);
    ASSERT_NE(dynamic_cast<ReadAhead*>(readAhead.get()), nullptr);
    ASSERT_EQ(dynamic_cast<ReadAhead*>(inlineSteps.get()), nullptr);

    const QStringList expected = stepsOf(*inlineSteps);
    ASSERT_GT(expected.size(), 1200);
    EXPECT_EQ(stepsOf(*readAhead), expected);
}

TEST(PrefetchWalk, GivesTheRunOfTheSingleThreadedWalk)
{
    TempTree tree;
    buildMixedTree(tree);
    PosixFileSystem prefetching;
    PosixWithoutPrefetch alone;
    ASSERT_NE(prefetching.independentCopy(), nullptr);
    ASSERT_EQ(alone.independentCopy(), nullptr);

    for (bool replay : {false, true}) {
        SCOPED_TRACE(replay ? "replayed folder list" : "walk");
        const RunRecord expected = runWith(alone, tree.root(), 0, replay);
        ASSERT_GT(expected.folders.size(), 600);
        EXPECT_EQ(runWith(prefetching, tree.root(), 0, replay), expected);
    }
}

TEST(PrefetchWalk, EveryFolderIsReadAheadNoneByTheWalkItself)
{
    TempTree tree;
    buildMixedTree(tree);
    for (bool replay : {false, true}) {
        SCOPED_TRACE(replay ? "replayed folder list" : "walk");
        CountingFileSystem fs(std::make_shared<std::atomic<int>>(0));
        const RunRecord record = runWith(fs, tree.root(), 0, replay);
        EXPECT_EQ(fs.listedHere, 0);
        EXPECT_EQ(fs.listedByCopies(), (replay ? 2 : 1) * record.folders.size());
    }
}

TEST(PrefetchWalk, StoppedAtAnyYieldLikeTheSingleThreadedWalk)
{
    TempTree tree;
    tree.file(QStringLiteral("a/1.mp3"));
    tree.file(QStringLiteral("a/b/2.mp3"));
    tree.file(QStringLiteral("a/b/c/3.mp3"));
    tree.folder(QStringLiteral("a/empty"));
    tree.file(QStringLiteral("D/4.mp3"));
    tree.file(QStringLiteral("d/5.mp3"));
    tree.file(QStringLiteral("6.mp3"));
    PosixFileSystem prefetching;
    PosixWithoutPrefetch alone;

    const int yields = runWith(alone, tree.root()).yields;
    ASSERT_GT(yields, 8);
    for (bool replay : {false, true}) {
        for (int stop = 1; stop <= yields; ++stop) {
            SCOPED_TRACE(QStringLiteral("%1, stop at yield %2")
                             .arg(replay ? "replay" : "walk")
                             .arg(stop)
                             .toStdString());
            EXPECT_EQ(runWith(prefetching, tree.root(), stop, replay),
                      runWith(alone, tree.root(), stop, replay));
        }
    }
}

TEST(PrefetchWalk, FoldersGoneSinceTheWalkAreMetAsWithoutPrefetch)
{
    TempTree tree;
    buildMixedTree(tree);
    PosixFileSystem prefetching;
    PosixWithoutPrefetch alone;
    const RunRecord whole = runWith(alone, tree.root());

    // The second run replays the recorded folders; some have gone and one became a file since.
    QDir(tree.path(QStringLiteral("歌手a1"))).removeRecursively();
    QDir(tree.path(QStringLiteral("cue"))).removeRecursively();
    tree.file(QStringLiteral("cue"));
    const RunRecord expected = runWith(alone, tree.root(), 0, true);
    EXPECT_LT(expected.rows.size(), whole.rows.size());
    EXPECT_EQ(runWith(prefetching, tree.root(), 0, true), expected);
}

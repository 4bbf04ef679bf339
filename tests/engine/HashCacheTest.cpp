#include "engine/HashCache.h"
#include "engine/ContentCompare.h"
#include "support/TempTree.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstring>
#include <random>

#include <sqlite3.h>
#include <sys/stat.h>
#include <utime.h>

#include <gtest/gtest.h>

namespace {

constexpr qint64 kSize = 100000;

struct Layout
{
    FileEntryList entries;
    SimilarEntries similar;
};

Layout groupOf(const TempTree& tree, const QStringList& names)
{
    Layout run;
    run.similar.appendSizeHeader(QStringLiteral("size"));
    for (const QString& name : names) {
        FileEntry entry;
        entry.fullPath = tree.path(name);
        entry.baseName = name;
        entry.folderPath = tree.root();
        entry.sizeBytes = QFileInfo(entry.fullPath).size();
        run.entries.push_back(entry);
        run.similar.appendMember(static_cast<std::int32_t>(run.entries.size() - 1));
    }
    return run;
}

struct CacheObserver : RunObserver
{
    std::vector<ContentCacheReset> resets;
    void contentCacheReset(const ContentCacheReset& reset) override { resets.push_back(reset); }
};

ContentCompareResult compare(const TempTree& tree, const QString& cache, CacheObserver& observer)
{
    const Layout run = groupOf(tree, {"a", "b", "c"});
    ContentCompareSettings settings;
    settings.cachePath = cache;
    return compareContents(run.entries, run.similar, settings, {}, observer);
}

void makeFiles(const TempTree& tree)
{
    tree.fileWith("a", QByteArray(kSize, 'x'));
    tree.fileWith("b", QByteArray(kSize, 'x'));
    tree.fileWith("c", QByteArray(kSize, 'y'));
}

// Runs SQL on the database at `path`, made when missing, as another program would.
void runSql(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// The first number the query gives.
qint64 queryNumber(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    qint64 number = -1;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        number = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return number;
}

} // namespace

TEST(HashCache, ASecondRunReadsNothingAndAChangedFileIsReadAgain)
{
    TempTree tree;
    TempTree cacheFolder;
    makeFiles(tree);
    const QString cache = cacheFolder.path(QStringLiteral("sub/hashes.sqlite"));
    CacheObserver observer;

    const ContentCompareResult first = compare(tree, cache, observer);
    EXPECT_EQ(first.cachedFiles, 0);
    EXPECT_EQ(first.bytesRead, 3 * 8192 + 2 * kSize);

    const ContentCompareResult second = compare(tree, cache, observer);
    EXPECT_EQ(second.bytesRead, 0);
    EXPECT_EQ(second.cachedFiles, 3);
    EXPECT_EQ(second.marks, first.marks);

    // b gets other bytes of the same size: its key changed, so it alone is read again.
    tree.fileWith("b", QByteArray(kSize, 'y'));
    const ContentCompareResult third = compare(tree, cache, observer);
    EXPECT_EQ(third.cachedFiles, 2);
    EXPECT_EQ(third.bytesRead, 8192 + kSize + kSize); // b's ends, then b and c whole (a's whole is known)
    EXPECT_EQ(third.marks[1].state, ContentMark::State::Unique);
    EXPECT_EQ(third.marks[2], (ContentMark{ContentMark::State::Identical, 1, 0}));
    EXPECT_EQ(third.marks[3], (ContentMark{ContentMark::State::Identical, 1, 0}));
    EXPECT_TRUE(observer.resets.empty());
}

TEST(HashCache, ACorruptCacheIsMovedAsideOnceAndTheRunCompletes)
{
    TempTree tree;
    TempTree cacheFolder;
    makeFiles(tree);
    const QString cache = cacheFolder.path(QStringLiteral("hashes.sqlite"));
    for (const QByteArray& garbage : {QByteArray("this is not a database, only text\n").repeated(300),
                                      QByteArray("SQLite format 3\0", 16) + QByteArray(8000, '\xff')}) {
        QDir(cacheFolder.root()).removeRecursively();
        QDir().mkpath(cacheFolder.root());
        cacheFolder.fileWith(QStringLiteral("hashes.sqlite"), garbage);
        CacheObserver observer;
        const ContentCompareResult run = compare(tree, cache, observer);
        ASSERT_EQ(observer.resets.size(), 1u);
        EXPECT_EQ(observer.resets[0].cachePath, cache);
        EXPECT_TRUE(observer.resets[0].movedTo.startsWith(cache + u'.'));
        QFile moved(observer.resets[0].movedTo);
        ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
        EXPECT_EQ(moved.readAll(), garbage);
        EXPECT_EQ(run.marks[1], (ContentMark{ContentMark::State::Identical, 1, 0}));
        EXPECT_EQ(run.marks[3].state, ContentMark::State::Unique);

        // The new cache works: the next run reads nothing and tells nothing.
        CacheObserver again;
        EXPECT_EQ(compare(tree, cache, again).bytesRead, 0);
        EXPECT_TRUE(again.resets.empty());
    }
}

TEST(HashCache, EntriesNotSeenFor90DaysAreDropped)
{
    TempTree cacheFolder;
    const QString cache = cacheFolder.path(QStringLiteral("hashes.sqlite"));
    const qint64 day = 24 * 60 * 60;
    const qint64 start = 1'800'000'000;
    const ContentKey key{1, 2, 3, 4, 5};
    const ContentHash hash{6, 7};
    {
        HashCache store(cache, start);
        store.store(key, {hash, std::nullopt});
    }
    struct Case
    {
        qint64 openedAt;
        bool found;
    };
    // A use within the 90 days counts as a sighting: the entry lives 90 days from there.
    for (const Case c :
         {Case{start + 89 * day, true}, Case{start + 170 * day, true}, Case{start + 261 * day, false}}) {
        HashCache opened(cache, c.openedAt);
        const std::optional<CachedHashes> found = opened.find(key);
        EXPECT_EQ(found.has_value(), c.found) << c.openedAt;
        if (found) {
            EXPECT_EQ(found->ends, hash);
            EXPECT_FALSE(found->whole);
        }
    }
    // A key that differs in any part is not the stored file.
    HashCache opened(cache, start);
    opened.store(key, {hash, hash});
    opened.flush();
    EXPECT_TRUE(opened.find(key));
    for (ContentKey other : {ContentKey{1, 2, 4, 4, 5}, ContentKey{1, 2, 3, 5, 5}, ContentKey{1, 2, 3, 4, 6},
                             ContentKey{1, 3, 3, 4, 5}, ContentKey{2, 2, 3, 4, 5}})
        EXPECT_FALSE(opened.find(other));
}

// A cache an earlier version wrote, a table of one column a value, keeps what it knew: every entry is
// carried over, the old entries are still dropped, and the old table goes.
TEST(HashCache, ACacheOfTheFirstLayoutIsCarriedOver)
{
    TempTree cacheFolder;
    const QString cache = cacheFolder.path(QStringLiteral("hashes.sqlite"));
    const qint64 day = 24 * 60 * 60;
    const qint64 now = 1'800'000'000;
    // The hashes as that version wrote them: 16 bytes, the low half first, in this machine's order.
    auto blob = [](const ContentHash& hash) {
        QByteArray bytes(16, Qt::Uninitialized);
        std::memcpy(bytes.data(), &hash.low, 8);
        std::memcpy(bytes.data() + 8, &hash.high, 8);
        return "x'" + bytes.toHex() + "'";
    };
    const ContentHash ends{0x0102030405060708, 0x1112131415161718};
    const ContentHash whole{0x2122232425262728, 0x3132333435363738};
    const QByteArray sql =
        "CREATE TABLE hashes (device INTEGER NOT NULL, inode INTEGER NOT NULL, "
        "size INTEGER NOT NULL, modified_ns INTEGER NOT NULL, changed_ns INTEGER NOT NULL, "
        "ends BLOB, whole BLOB, seen INTEGER NOT NULL, PRIMARY KEY (device, inode)) WITHOUT ROWID;"
        "INSERT INTO hashes VALUES (1, 2, 3, 4, 5, " +
        blob(ends) + ", NULL, " + QByteArray::number(now - day) +
        ");"
        "INSERT INTO hashes VALUES (1, 9, 10, 11, 12, " +
        blob(ends) + ", " + blob(whole) + ", " + QByteArray::number(now - 2 * day) +
        ");"
        "INSERT INTO hashes VALUES (-5, -6, 7, 8, 9, NULL, " +
        blob(whole) + ", " + QByteArray::number(now - 3 * day) +
        ");"
        "INSERT INTO hashes VALUES (1, 20, 21, 22, 23, " +
        blob(ends) + ", NULL, " + QByteArray::number(now - 91 * day) + ");";
    runSql(cache, sql.constData());

    struct Case
    {
        ContentKey key;
        std::optional<CachedHashes> expected;
    };
    const std::uint64_t minusFive = static_cast<std::uint64_t>(-5);
    const std::uint64_t minusSix = static_cast<std::uint64_t>(-6);
    for (int opening = 0; opening < 2; ++opening) {
        HashCache opened(cache, now);
        EXPECT_FALSE(opened.reset());
        for (const Case& c : {Case{{1, 2, 3, 4, 5}, CachedHashes{ends, std::nullopt}},
                              Case{{1, 9, 10, 11, 12}, CachedHashes{ends, whole}},
                              Case{{minusFive, minusSix, 7, 8, 9}, CachedHashes{std::nullopt, whole}},
                              Case{{1, 20, 21, 22, 23}, std::nullopt}, Case{{1, 2, 3, 4, 6}, std::nullopt}}) {
            SCOPED_TRACE(c.key.inode);
            const std::optional<CachedHashes> found = opened.find(c.key);
            ASSERT_EQ(found.has_value(), c.expected.has_value());
            if (found) {
                EXPECT_EQ(found->ends, c.expected->ends);
                EXPECT_EQ(found->whole, c.expected->whole);
            }
        }
    }
    EXPECT_EQ(queryNumber(cache, "SELECT count(*) FROM sqlite_schema WHERE name = 'hashes'"), 0);
    EXPECT_EQ(queryNumber(cache, "PRAGMA user_version"), 2);
}

// A cache of a later layout than this program knows is not changed in place: it is moved aside, as a
// damaged one is, and the run goes on with a new one.
TEST(HashCache, ACacheOfALaterLayoutIsMovedAside)
{
    TempTree cacheFolder;
    const QString cache = cacheFolder.path(QStringLiteral("hashes.sqlite"));
    runSql(cache, "CREATE TABLE later (anything); PRAGMA user_version = 3;");
    const ContentKey key{1, 2, 3, 4, 5};
    {
        HashCache opened(cache);
        ASSERT_TRUE(opened.reset());
        EXPECT_TRUE(opened.reset()->reason.contains(u'3'));
        ASSERT_FALSE(opened.reset()->movedTo.isEmpty());
        EXPECT_EQ(queryNumber(opened.reset()->movedTo, "PRAGMA user_version"), 3);
        ASSERT_TRUE(opened.isOpen());
        opened.store(key, {ContentHash{6, 7}, std::nullopt});
    }
    HashCache again(cache);
    EXPECT_FALSE(again.reset());
    EXPECT_TRUE(again.find(key));
}

// Looking many files up at once, along the table, finds what one lookup at a time finds: keys of several
// devices, given in order, in runs or in no order, near and far apart in the table, some stored under another
// key, some not stored at all.
TEST(HashCache, ManyLookupsFindWhatSingleLookupsFind)
{
    TempTree cacheFolder;
    const QString cache = cacheFolder.path(QStringLiteral("hashes.sqlite"));
    std::mt19937_64 random(17);
    std::vector<ContentKey> stored;
    for (const std::uint64_t device : {std::uint64_t{3}, std::uint64_t{66}, std::uint64_t{1} << 40}) {
        std::uint64_t inode = 1;
        for (int i = 0; i < 700; ++i) {
            // Runs of neighbours, then jumps further than a few steps along the table.
            inode += random() % 10 < 8 ? 1 : 1 + random() % 5000;
            stored.push_back({device, inode, static_cast<qint64>(random() % 100000), 7, 9});
        }
    }
    {
        HashCache store(cache);
        for (std::size_t i = 0; i < stored.size(); ++i)
            store.store(stored[i],
                        {ContentHash{i, 1}, i % 3 ? std::optional(ContentHash{i, 2}) : std::nullopt});
    }
    std::vector<ContentKey> wanted;
    for (std::size_t i = 0; i < stored.size(); i += random() % 10 ? 1 + random() % 3 : 40) {
        ContentKey key = stored[i];
        switch (random() % 6) {
        case 0:
            ++key.modifiedNs; // the file changed
            break;
        case 1:
            key.inode += 1 + random() % 3; // a file never stored, or a neighbour
            break;
        default:
            break;
        }
        wanted.push_back(key);
    }
    // Lookups in the table's order; in a few runs of it one after another, as a walk finds files; and
    // in no order at all.
    std::sort(wanted.begin(), wanted.end(), [](const ContentKey& a, const ContentKey& b) {
        return std::pair(a.device, a.inode) < std::pair(b.device, b.inode);
    });
    std::vector<ContentKey> inRuns;
    const std::size_t run = wanted.size() / 8 + 1;
    for (const std::size_t part : {1, 0, 3, 2, 5, 4, 7, 6})
        for (std::size_t i = part * run; i < std::min(wanted.size(), (part + 1) * run); ++i)
            inRuns.push_back(wanted[i]);
    std::vector<ContentKey> shuffled = wanted;
    std::shuffle(shuffled.begin(), shuffled.end(), random);

    HashCache opened(cache);
    for (const auto& [order, keys] :
         {std::pair("in order", wanted), std::pair("in runs", inRuns), std::pair("shuffled", shuffled)}) {
        SCOPED_TRACE(order);
        std::vector<std::optional<CachedHashes>> expected;
        for (const ContentKey& key : keys)
            expected.push_back(opened.find(key));
        ASSERT_GT(
            std::count_if(expected.begin(), expected.end(), [](const auto& f) { return f.has_value(); }),
            150);
        std::vector<std::optional<CachedHashes>> found(keys.size());
        opened.findMany(
            keys.size() + 1,
            [&](std::size_t i) { return i < keys.size() ? std::optional(keys[i]) : std::nullopt; },
            [&](std::size_t i, const CachedHashes& hashes) { found[i] = hashes; });
        for (std::size_t i = 0; i < keys.size(); ++i) {
            ASSERT_EQ(found[i].has_value(), expected[i].has_value()) << i;
            if (found[i]) {
                EXPECT_EQ(found[i]->ends, expected[i]->ends);
                EXPECT_EQ(found[i]->whole, expected[i]->whole);
            }
        }
    }
}

#pragma once

#include "base/ContentMarks.h"

#include <QString>

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// A 128-bit content hash (XXH3-128).
struct ContentHash
{
    std::uint64_t low = 0;
    std::uint64_t high = 0;

    auto operator<=>(const ContentHash&) const = default;
};

// What tells one state of a file from another: a file whose key changed is read again.
struct ContentKey
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;

    bool operator==(const ContentKey&) const = default;
};

// The hashes known of one file: of its first and last 4 KiB, and of all of it.
struct CachedHashes
{
    std::optional<ContentHash> ends;
    std::optional<ContentHash> whole;
};

// The content hashes of earlier runs, in an SQLite database. Entries are written in batches of a
// few hundred files, each batch one short transaction, so a stop or a crash loses at most the last
// batch and another program using the same file waits only for a batch. A file that cannot be
// opened, or turns out corrupt, is moved aside and a new one made; if even that fails, the cache
// does nothing and the comparison simply reads every file.
class HashCache
{
public:
    static constexpr int kBatchFiles = 256;
    static constexpr qint64 kExpirySeconds = 90LL * 24 * 60 * 60;

    // $XDG_CACHE_HOME (default ~/.cache), the program's folder, the database.
    static QString defaultPath();

    // Opens or makes the cache at `path`; entries not seen for 90 days before `nowSeconds` (the
    // clock's time when negative) are dropped.
    explicit HashCache(const QString& path, qint64 nowSeconds = -1);
    ~HashCache();
    HashCache(const HashCache&) = delete;
    HashCache& operator=(const HashCache&) = delete;

    bool isOpen() const { return m_db != nullptr; }
    // Set when the cache at the path could not be used and was replaced (or given up on).
    const std::optional<ContentCacheReset>& reset() const { return m_reset; }

    // The hashes stored for the file, when its key is the stored one.
    std::optional<CachedHashes> find(const ContentKey& key);
    // The same for many files, in one read transaction: a lookup of its own would take and give
    // back the database's locks for each file.
    // Each key `keyAt` gives for 0 to count - 1 (none: nothing to look up) is looked up, and
    // `found` called with the hashes of each one stored. `keyAt` is asked more than once for a
    // key, so that the keys need not be kept: it should be cheap and give the same key each time.
    void findMany(std::size_t count, const std::function<std::optional<ContentKey>(std::size_t)>& keyAt,
                  const std::function<void(std::size_t, const CachedHashes&)>& found);
    // Queued; written with the batch it completes, or by flush.
    void store(const ContentKey& key, const CachedHashes& hashes);
    // Writes what is queued.
    void flush();

private:
    struct Pending
    {
        ContentKey key;
        CachedHashes hashes;
        bool touchOnly = false; // a found entry whose last sighting is old: only that is written
    };

    bool open(QString& reason);
    void close();
    // Moves the file aside and opens a new one; reports once.
    void replace(const QString& reason);
    bool exec(const char* sql, QString& reason);
    // The first column of the statement's first row, when there is one.
    bool readNumber(const char* sql, qint64& number, bool& found, QString& reason);
    // Brings a file of an earlier layout, or a new file, to this one.
    bool upgradeSchema(QString& reason);
    // Inside the upgrade's transaction: this layout's table, what the first layout held, the number.
    bool makeLayout(QString& reason);
    bool carryOverFirstLayout(QString& reason);
    // Drops the entries not seen for 90 days, unless that was done within the last day.
    bool expireOldEntries(QString& reason);
    // The hashes of the row the statement stands on, its last sighting in column firstColumn and
    // its state after it, when the row's key is `key`.
    std::optional<CachedHashes> rowFor(sqlite3_stmt* row, int firstColumn, const ContentKey& key);
    // A found entry whose last sighting is old gets a new one.
    void noteSighting(const ContentKey& key, qint64 seen);
    void noteFault(int code);

    QString m_path;
    qint64 m_now = 0;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_find = nullptr;
    sqlite3_stmt* m_scan = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_touch = nullptr;
    std::vector<Pending> m_pending;
    bool m_inLookups = false;
    std::optional<ContentCacheReset> m_reset;
};

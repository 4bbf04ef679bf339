#include "HashCache.h"

#include "base/ApplicationTitle.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// A last sighting older than this is written again when the entry is used.
constexpr qint64 kTouchAfterSeconds = 24 * 60 * 60;
constexpr int kBusyTimeoutMs = 30000;

bool isCorruption(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_CANTOPEN ||
           primary == SQLITE_IOERR || primary == SQLITE_FORMAT || primary == SQLITE_READONLY;
}

void bindHash(sqlite3_stmt* statement, int index, const std::optional<ContentHash>& hash)
{
    if (!hash) {
        sqlite3_bind_null(statement, index);
        return;
    }
    unsigned char bytes[16];
    std::memcpy(bytes, &hash->low, 8);
    std::memcpy(bytes + 8, &hash->high, 8);
    sqlite3_bind_blob(statement, index, bytes, 16, SQLITE_TRANSIENT);
}

std::optional<ContentHash> columnHash(sqlite3_stmt* statement, int column)
{
    // A NULL gives no bytes; the length is read after the bytes, as SQLite asks.
    const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(statement, column));
    if (!bytes || sqlite3_column_bytes(statement, column) != 16)
        return std::nullopt;
    ContentHash hash;
    std::memcpy(&hash.low, bytes, 8);
    std::memcpy(&hash.high, bytes + 8, 8);
    return hash;
}

void bindKey(sqlite3_stmt* statement, const ContentKey& key)
{
    sqlite3_bind_int64(statement, 1, static_cast<sqlite3_int64>(key.device));
    sqlite3_bind_int64(statement, 2, static_cast<sqlite3_int64>(key.inode));
}

} // namespace

QString HashCache::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + u'/' +
           applicationTitle() + QStringLiteral("/content-hashes.sqlite");
}

HashCache::HashCache(const QString& path, qint64 nowSeconds)
    : m_path(path), m_now(nowSeconds >= 0 ? nowSeconds : QDateTime::currentSecsSinceEpoch())
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString reason;
    if (!open(reason))
        replace(reason);
}

HashCache::~HashCache()
{
    flush();
    close();
}

bool HashCache::exec(const char* sql, QString& reason)
{
    char* message = nullptr;
    const int code = sqlite3_exec(m_db, sql, nullptr, nullptr, &message);
    if (code == SQLITE_OK)
        return true;
    reason = QString::fromUtf8(message ? message : sqlite3_errstr(code));
    sqlite3_free(message);
    return false;
}

bool HashCache::open(QString& reason)
{
    const QByteArray file = QFile::encodeName(m_path);
    // One thread uses a cache at a time: no lock around every call, which would cost a run that
    // finds everything cached about as much as its lookups.
    const int code = sqlite3_open_v2(
        file.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        reason = QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(code));
        close();
        return false;
    }
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    // WAL: readers and one writer of other programs go on side by side, and a crash leaves the last
    // committed batch whole. NORMAL syncs at checkpoints, enough for a cache.
    bool ok = exec("PRAGMA journal_mode=WAL", reason) && exec("PRAGMA synchronous=NORMAL", reason) &&
              // Pages read through a mapping of the file, not copied into a cache of its own.
              exec("PRAGMA mmap_size=268435456", reason) &&
              exec("CREATE TABLE IF NOT EXISTS hashes ("
                   "device INTEGER NOT NULL, inode INTEGER NOT NULL, size INTEGER NOT NULL, "
                   "modified_ns INTEGER NOT NULL, changed_ns INTEGER NOT NULL, "
                   "ends BLOB, whole BLOB, seen INTEGER NOT NULL, "
                   "PRIMARY KEY (device, inode)) WITHOUT ROWID",
                   reason);
    if (ok)
        ok = expireOldEntries(reason);
    if (ok) {
        ok = sqlite3_prepare_v2(m_db,
                                "SELECT size, modified_ns, changed_ns, ends, whole, seen FROM hashes "
                                "WHERE device = ?1 AND inode = ?2",
                                -1, &m_find, nullptr) == SQLITE_OK &&
             sqlite3_prepare_v2(m_db,
                                "SELECT inode, size, modified_ns, changed_ns, ends, whole, seen FROM hashes "
                                "WHERE device = ?1 AND inode >= ?2 ORDER BY inode",
                                -1, &m_scan, nullptr) == SQLITE_OK &&
             sqlite3_prepare_v2(m_db,
                                "INSERT OR REPLACE INTO hashes "
                                "(device, inode, size, modified_ns, changed_ns, ends, whole, seen) "
                                "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
                                -1, &m_upsert, nullptr) == SQLITE_OK &&
             sqlite3_prepare_v2(m_db, "UPDATE hashes SET seen = ?3 WHERE device = ?1 AND inode = ?2", -1,
                                &m_touch, nullptr) == SQLITE_OK;
        if (!ok)
            reason = QString::fromUtf8(sqlite3_errmsg(m_db));
    }
    if (!ok)
        close();
    return ok;
}

bool HashCache::expireOldEntries(QString& reason)
{
    // Looking for old entries reads the whole table; once a day is often enough for entries that
    // live 90 days, and spares every other run that read.
    if (!exec(
            "CREATE TABLE IF NOT EXISTS upkeep (name TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID",
            reason))
        return false;
    sqlite3_stmt* last = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT value FROM upkeep WHERE name = 'expired'", -1, &last, nullptr) !=
        SQLITE_OK) {
        reason = QString::fromUtf8(sqlite3_errmsg(m_db));
        return false;
    }
    const int code = sqlite3_step(last);
    const bool known = code == SQLITE_ROW;
    const qint64 expiredAt = known ? sqlite3_column_int64(last, 0) : 0;
    sqlite3_finalize(last);
    if (code != SQLITE_ROW && code != SQLITE_DONE) {
        reason = QString::fromUtf8(sqlite3_errstr(code));
        return false;
    }
    // A clock set back counts as a day gone by.
    if (known && m_now >= expiredAt && m_now - expiredAt < kTouchAfterSeconds)
        return true;
    const QByteArray expire = QStringLiteral("BEGIN IMMEDIATE; DELETE FROM hashes WHERE seen < %1; "
                                             "INSERT OR REPLACE INTO upkeep VALUES ('expired', %2); COMMIT")
                                  .arg(m_now - kExpirySeconds)
                                  .arg(m_now)
                                  .toUtf8();
    if (exec(expire.constData(), reason))
        return true;
    const int failure = sqlite3_errcode(m_db);
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    // Another program that kept the cache busy past the timeout leaves the old entries for the
    // next opening; only a damaged file is a reason to put the cache aside.
    return !isCorruption(failure);
}

void HashCache::close()
{
    sqlite3_finalize(m_find);
    sqlite3_finalize(m_scan);
    sqlite3_finalize(m_upsert);
    sqlite3_finalize(m_touch);
    m_find = m_scan = m_upsert = m_touch = nullptr;
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void HashCache::replace(const QString& reason)
{
    close();
    m_pending.clear();
    ContentCacheReset reset;
    reset.cachePath = m_path;
    reset.reason = reason;
    const QString movedTo = m_path + u'.' +
                            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                            QStringLiteral(".broken");
    if (QFile::exists(m_path) &&
        std::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(movedTo).constData()) == 0)
        reset.movedTo = movedTo;
    // The journal files belong to the file moved aside; a new database must not take them up.
    for (const char* suffix : {"-wal", "-shm"}) {
        const QString journal = m_path + QLatin1String(suffix);
        if (QFile::exists(journal) && !reset.movedTo.isEmpty())
            std::rename(QFile::encodeName(journal).constData(),
                        QFile::encodeName(reset.movedTo + QLatin1String(suffix)).constData());
        QFile::remove(journal);
    }
    if (!m_reset)
        m_reset = reset;
    QString again;
    open(again);
}

void HashCache::noteFault(int code)
{
    if (isCorruption(code))
        replace(QString::fromUtf8(sqlite3_errstr(code)));
}

void HashCache::noteSighting(const ContentKey& key, qint64 seen)
{
    if (seen >= m_now - kTouchAfterSeconds)
        return;
    m_pending.push_back({key, {}, true});
    if (m_pending.size() >= kBatchFiles && !m_inLookups)
        flush();
}

std::optional<CachedHashes> HashCache::rowFor(sqlite3_stmt* row, int firstColumn, const ContentKey& key)
{
    if (sqlite3_column_int64(row, firstColumn) != key.size ||
        sqlite3_column_int64(row, firstColumn + 1) != key.modifiedNs ||
        sqlite3_column_int64(row, firstColumn + 2) != key.changedNs)
        return std::nullopt;
    noteSighting(key, sqlite3_column_int64(row, firstColumn + 5));
    return CachedHashes{columnHash(row, firstColumn + 3), columnHash(row, firstColumn + 4)};
}

std::optional<CachedHashes> HashCache::find(const ContentKey& key)
{
    if (!m_db)
        return std::nullopt;
    sqlite3_reset(m_find);
    bindKey(m_find, key);
    const int code = sqlite3_step(m_find);
    std::optional<CachedHashes> found;
    if (code == SQLITE_ROW)
        found = rowFor(m_find, 0, key);
    sqlite3_reset(m_find);
    if (code != SQLITE_ROW && code != SQLITE_DONE)
        noteFault(code);
    return found;
}

void HashCache::findMany(std::size_t count,
                         const std::function<std::optional<ContentKey>(std::size_t)>& keyAt,
                         const std::function<void(std::size_t, const CachedHashes&)>& found)
{
    if (!m_db)
        return;
    // The keys in the table's order, so that one pass along it finds them: a file's neighbours by
    // inode are mostly its neighbours in the table too, and stepping to the next row costs far
    // less than a search from the top. Where the next key lies further on, a search is made.
    constexpr int kStepsBeforeSearch = 16;
    // The table holds the numbers as SQLite's signed integers, and orders them so.
    struct Wanted
    {
        sqlite3_int64 device;
        sqlite3_int64 inode;
        std::uint32_t at;
    };
    std::vector<Wanted> order;
    order.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (const std::optional<ContentKey> key = keyAt(i))
            order.push_back({static_cast<sqlite3_int64>(key->device), static_cast<sqlite3_int64>(key->inode),
                             static_cast<std::uint32_t>(i)});
    }
    std::sort(order.begin(), order.end(), [](const Wanted& a, const Wanted& b) {
        return std::pair(a.device, a.inode) < std::pair(b.device, b.inode);
    });

    // Touches found on the way are written after the read transaction, not inside it.
    const bool reading = sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    m_inLookups = reading;
    bool positioned = false;
    sqlite3_int64 device = 0;
    int code = SQLITE_DONE;     // of the last step: SQLITE_ROW while the scan stands on a row
    sqlite3_int64 rowInode = 0; // the inode of the row the scan stands on
    auto step = [&] {
        code = sqlite3_step(m_scan);
        if (code == SQLITE_ROW)
            rowInode = sqlite3_column_int64(m_scan, 0);
    };
    auto search = [&](const Wanted& wanted) {
        sqlite3_reset(m_scan);
        sqlite3_bind_int64(m_scan, 1, wanted.device);
        sqlite3_bind_int64(m_scan, 2, wanted.inode);
        device = wanted.device;
        positioned = true;
        step();
    };
    for (const Wanted& wanted : order) {
        if (!positioned || device != wanted.device) {
            search(wanted);
        } else if (code == SQLITE_ROW && rowInode < wanted.inode) {
            for (int steps = 0; steps < kStepsBeforeSearch && code == SQLITE_ROW && rowInode < wanted.inode;
                 ++steps)
                step();
            if (code == SQLITE_ROW && rowInode < wanted.inode)
                search(wanted);
        }
        if (code != SQLITE_ROW && code != SQLITE_DONE)
            break;
        if (code == SQLITE_ROW && rowInode == wanted.inode) {
            if (const std::optional<CachedHashes> hashes = rowFor(m_scan, 1, *keyAt(wanted.at)))
                found(wanted.at, *hashes);
        }
    }
    sqlite3_reset(m_scan);
    m_inLookups = false;
    if (reading)
        sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    if (code != SQLITE_ROW && code != SQLITE_DONE)
        noteFault(code);
    else if (m_pending.size() >= kBatchFiles)
        flush();
}

void HashCache::store(const ContentKey& key, const CachedHashes& hashes)
{
    if (!m_db)
        return;
    m_pending.push_back({key, hashes, false});
    if (m_pending.size() >= kBatchFiles)
        flush();
}

void HashCache::flush()
{
    if (!m_db || m_pending.empty())
        return;
    // IMMEDIATE takes the write lock at once, so a busy database is waited for here, under the
    // busy timeout, rather than failing halfway through the batch.
    QString reason;
    int code = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        m_pending.clear();
        noteFault(code);
        return;
    }
    for (const Pending& entry : m_pending) {
        sqlite3_stmt* statement = entry.touchOnly ? m_touch : m_upsert;
        sqlite3_reset(statement);
        bindKey(statement, entry.key);
        if (entry.touchOnly) {
            sqlite3_bind_int64(statement, 3, m_now);
        } else {
            sqlite3_bind_int64(statement, 3, entry.key.size);
            sqlite3_bind_int64(statement, 4, entry.key.modifiedNs);
            sqlite3_bind_int64(statement, 5, entry.key.changedNs);
            bindHash(statement, 6, entry.hashes.ends);
            bindHash(statement, 7, entry.hashes.whole);
            sqlite3_bind_int64(statement, 8, m_now);
        }
        code = sqlite3_step(statement);
        sqlite3_reset(statement);
        if (code != SQLITE_DONE)
            break;
    }
    m_pending.clear();
    if (code != SQLITE_DONE) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        noteFault(code);
        return;
    }
    code = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        noteFault(code);
    }
}

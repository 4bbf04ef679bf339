#include "HashCache.h"

#include "base/ApplicationTitle.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtEndian>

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

// The cache's layout, in the database's user_version. 0 is a new file or the first layout, a
// table of one column a value; this one keeps a file's key and hashes in one blob, which a lookup
// reads whole instead of decoding seven columns.
constexpr int kSchemaVersion = 2;
// Stores a file's last sighting and state under its device and inode.
constexpr const char* kStoreSql =
    "INSERT OR REPLACE INTO files (device, inode, seen, state) VALUES (?1, ?2, ?3, ?4)";

// A file's state as stored: its size, modification and change times, then a byte saying which
// hashes follow, then those hashes (the ends', the whole file's), all little-endian.
constexpr int kKeyBytes = 24;
constexpr int kHashBytes = 16;
constexpr unsigned char kHasEnds = 1;
constexpr unsigned char kHasWhole = 2;

void packKey(const ContentKey& key, unsigned char* out)
{
    qToLittleEndian<qint64>(key.size, out);
    qToLittleEndian<qint64>(key.modifiedNs, out + 8);
    qToLittleEndian<qint64>(key.changedNs, out + 16);
}

QByteArray packState(const ContentKey& key, const CachedHashes& hashes)
{
    QByteArray state(kKeyBytes + 1 + (hashes.ends ? kHashBytes : 0) + (hashes.whole ? kHashBytes : 0),
                     Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(state.data());
    packKey(key, out);
    out[kKeyBytes] = (hashes.ends ? kHasEnds : 0) | (hashes.whole ? kHasWhole : 0);
    out += kKeyBytes + 1;
    for (const std::optional<ContentHash>& hash : {hashes.ends, hashes.whole}) {
        if (!hash)
            continue;
        qToLittleEndian<quint64>(hash->low, out);
        qToLittleEndian<quint64>(hash->high, out + 8);
        out += kHashBytes;
    }
    return state;
}

// The hashes of a stored state when its key is `key`; nothing for another key or a state of
// another length than its flags say.
std::optional<CachedHashes> unpackState(const unsigned char* state, int length, const ContentKey& key)
{
    unsigned char wanted[kKeyBytes];
    packKey(key, wanted);
    if (!state || length <= kKeyBytes || std::memcmp(state, wanted, kKeyBytes) != 0)
        return std::nullopt;
    const unsigned char flags = state[kKeyBytes];
    if (length !=
        kKeyBytes + 1 + ((flags & kHasEnds) ? kHashBytes : 0) + ((flags & kHasWhole) ? kHashBytes : 0))
        return std::nullopt;
    const unsigned char* in = state + kKeyBytes + 1;
    auto next = [&] {
        const ContentHash hash{qFromLittleEndian<quint64>(in), qFromLittleEndian<quint64>(in + 8)};
        in += kHashBytes;
        return hash;
    };
    CachedHashes hashes;
    if (flags & kHasEnds)
        hashes.ends = next();
    if (flags & kHasWhole)
        hashes.whole = next();
    return hashes;
}

// A hash as the first layout kept it: 16 bytes in the machine's order.
std::optional<ContentHash> firstLayoutHash(sqlite3_stmt* statement, int column)
{
    // A NULL gives no bytes; the length is read after the bytes, as SQLite asks.
    const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(statement, column));
    if (!bytes || sqlite3_column_bytes(statement, column) != kHashBytes)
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
              exec("PRAGMA mmap_size=268435456", reason) && upgradeSchema(reason) && expireOldEntries(reason);
    if (ok) {
        ok = sqlite3_prepare_v2(m_db, "SELECT seen, state FROM files WHERE device = ?1 AND inode = ?2", -1,
                                &m_find, nullptr) == SQLITE_OK &&
             sqlite3_prepare_v2(m_db,
                                "SELECT inode, seen, state FROM files WHERE device = ?1 AND inode >= ?2 "
                                "ORDER BY inode",
                                -1, &m_scan, nullptr) == SQLITE_OK &&
             sqlite3_prepare_v2(m_db, kStoreSql, -1, &m_upsert, nullptr) == SQLITE_OK &&
             sqlite3_prepare_v2(m_db, "UPDATE files SET seen = ?3 WHERE device = ?1 AND inode = ?2", -1,
                                &m_touch, nullptr) == SQLITE_OK;
        if (!ok)
            reason = QString::fromUtf8(sqlite3_errmsg(m_db));
    }
    if (!ok)
        close();
    return ok;
}

bool HashCache::readNumber(const char* sql, qint64& number, bool& found, QString& reason)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        reason = QString::fromUtf8(sqlite3_errmsg(m_db));
        return false;
    }
    const int code = sqlite3_step(statement);
    found = code == SQLITE_ROW;
    number = found ? sqlite3_column_int64(statement, 0) : 0;
    sqlite3_finalize(statement);
    if (code != SQLITE_ROW && code != SQLITE_DONE) {
        reason = QString::fromUtf8(sqlite3_errstr(code));
        return false;
    }
    return true;
}

bool HashCache::upgradeSchema(QString& reason)
{
    qint64 version = 0;
    bool found = false;
    if (!readNumber("PRAGMA user_version", version, found, reason))
        return false;
    if (version == kSchemaVersion)
        return true;
    if (version > kSchemaVersion) {
        // Made by a later version of the program: not ours to change in place.
        reason = QStringLiteral("the cache's layout %1 is newer than this program's %2")
                     .arg(version)
                     .arg(kSchemaVersion);
        return false;
    }
    // Another program may be making or carrying over the same file: the write lock first, then a
    // second look at what is there.
    if (!exec("BEGIN IMMEDIATE", reason))
        return false;
    bool ok = readNumber("PRAGMA user_version", version, found, reason) &&
              (version == kSchemaVersion || makeLayout(reason));
    if (ok)
        ok = exec("COMMIT", reason);
    if (!ok)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return ok;
}

bool HashCache::makeLayout(QString& reason)
{
    qint64 firstLayout = 0;
    bool found = false;
    return exec("CREATE TABLE IF NOT EXISTS files ("
                "device INTEGER NOT NULL, inode INTEGER NOT NULL, seen INTEGER NOT NULL, "
                "state BLOB NOT NULL, PRIMARY KEY (device, inode)) WITHOUT ROWID",
                reason) &&
           readNumber("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'hashes'",
                      firstLayout, found, reason) &&
           (firstLayout == 0 || carryOverFirstLayout(reason)) &&
           exec(QByteArray("PRAGMA user_version = " + QByteArray::number(kSchemaVersion)).constData(),
                reason);
}

bool HashCache::carryOverFirstLayout(QString& reason)
{
    // The hashes of earlier runs stay known: a large collection takes hours to read again.
    sqlite3_stmt* old = nullptr;
    sqlite3_stmt* insert = nullptr;
    bool ok = sqlite3_prepare_v2(m_db,
                                 "SELECT device, inode, size, modified_ns, changed_ns, ends, whole, seen "
                                 "FROM hashes",
                                 -1, &old, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(m_db, kStoreSql, -1, &insert, nullptr) == SQLITE_OK;
    int code = SQLITE_DONE;
    while (ok && (code = sqlite3_step(old)) == SQLITE_ROW) {
        const ContentKey key{static_cast<std::uint64_t>(sqlite3_column_int64(old, 0)),
                             static_cast<std::uint64_t>(sqlite3_column_int64(old, 1)),
                             sqlite3_column_int64(old, 2), sqlite3_column_int64(old, 3),
                             sqlite3_column_int64(old, 4)};
        const CachedHashes hashes{firstLayoutHash(old, 5), firstLayoutHash(old, 6)};
        const QByteArray state = packState(key, hashes);
        sqlite3_reset(insert);
        bindKey(insert, key);
        sqlite3_bind_int64(insert, 3, sqlite3_column_int64(old, 7));
        sqlite3_bind_blob(insert, 4, state.constData(), static_cast<int>(state.size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(insert) == SQLITE_DONE;
    }
    if (ok && code != SQLITE_DONE)
        ok = false;
    if (!ok)
        reason = QString::fromUtf8(sqlite3_errmsg(m_db));
    sqlite3_finalize(old);
    sqlite3_finalize(insert);
    return ok && exec("DROP TABLE hashes", reason);
}

bool HashCache::expireOldEntries(QString& reason)
{
    // Looking for old entries reads the whole table; once a day is often enough for entries that
    // live 90 days, and spares every other run that read.
    if (!exec(
            "CREATE TABLE IF NOT EXISTS upkeep (name TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID",
            reason))
        return false;
    qint64 expiredAt = 0;
    bool known = false;
    if (!readNumber("SELECT value FROM upkeep WHERE name = 'expired'", expiredAt, known, reason))
        return false;
    // A clock set back counts as a day gone by.
    if (known && m_now >= expiredAt && m_now - expiredAt < kTouchAfterSeconds)
        return true;
    const QByteArray expire = QStringLiteral("BEGIN IMMEDIATE; DELETE FROM files WHERE seen < %1; "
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
    // The length is read after the bytes, as SQLite asks.
    const auto* state = static_cast<const unsigned char*>(sqlite3_column_blob(row, firstColumn + 1));
    std::optional<CachedHashes> hashes = unpackState(state, sqlite3_column_bytes(row, firstColumn + 1), key);
    if (hashes)
        noteSighting(key, sqlite3_column_int64(row, firstColumn));
    return hashes;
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
    // The keys are looked up along the table: a file's neighbours by inode are mostly its
    // neighbours in the table too, and stepping to the next row costs far less than a search from
    // the top. A key further on than a few steps, or behind the one before, is searched for.
    constexpr int kStepsBeforeSearch = 16;
    // The keys mostly come in long runs in the table's order already, as a walk finds files folder
    // by folder: a search at the start of each run then costs less than sorting them, and takes no
    // room. Keys in runs shorter than this on average are sorted first.
    constexpr std::size_t kShortestRuns = 64;
    // The table holds the numbers as SQLite's signed integers, and orders them so.
    using TableKey = std::pair<sqlite3_int64, sqlite3_int64>;
    auto tableKey = [](const ContentKey& key) {
        return TableKey(static_cast<sqlite3_int64>(key.device), static_cast<sqlite3_int64>(key.inode));
    };
    std::size_t keys = 0;
    std::size_t runs = 0;
    TableKey previous;
    for (std::size_t i = 0; i < count; ++i) {
        if (const std::optional<ContentKey> key = keyAt(i)) {
            const TableKey next = tableKey(*key);
            if (keys++ == 0 || next < previous)
                ++runs;
            previous = next;
        }
    }

    // Touches found on the way are written after the read transaction, not inside it.
    const bool reading = sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    m_inLookups = reading;
    bool positioned = false;
    int code = SQLITE_DONE;     // of the last step: SQLITE_ROW while the scan stands on a row
    sqlite3_int64 rowInode = 0; // the inode of the row the scan stands on
    auto step = [&] {
        code = sqlite3_step(m_scan);
        if (code == SQLITE_ROW)
            rowInode = sqlite3_column_int64(m_scan, 0);
    };
    auto search = [&](const TableKey& wanted) {
        sqlite3_reset(m_scan);
        sqlite3_bind_int64(m_scan, 1, wanted.first);
        sqlite3_bind_int64(m_scan, 2, wanted.second);
        positioned = true;
        step();
    };
    // False once the database fails.
    auto lookUp = [&](std::size_t at, const ContentKey& key) {
        const TableKey wanted = tableKey(key);
        if (!positioned || wanted.first != previous.first || wanted < previous) {
            search(wanted);
        } else if (code == SQLITE_ROW && rowInode < wanted.second) {
            for (int steps = 0; steps < kStepsBeforeSearch && code == SQLITE_ROW && rowInode < wanted.second;
                 ++steps)
                step();
            if (code == SQLITE_ROW && rowInode < wanted.second)
                search(wanted);
        }
        previous = wanted;
        if (code != SQLITE_ROW && code != SQLITE_DONE)
            return false;
        if (code == SQLITE_ROW && rowInode == wanted.second) {
            if (const std::optional<CachedHashes> hashes = rowFor(m_scan, 1, key))
                found(at, *hashes);
        }
        return true;
    };
    if (runs * kShortestRuns <= keys) {
        for (std::size_t i = 0; i < count; ++i) {
            const std::optional<ContentKey> key = keyAt(i);
            if (key && !lookUp(i, *key))
                break;
        }
    } else {
        std::vector<std::pair<TableKey, std::uint32_t>> order;
        order.reserve(keys);
        for (std::size_t i = 0; i < count; ++i) {
            if (const std::optional<ContentKey> key = keyAt(i))
                order.emplace_back(tableKey(*key), static_cast<std::uint32_t>(i));
        }
        std::sort(order.begin(), order.end());
        for (const auto& [wanted, at] : order) {
            if (!lookUp(at, *keyAt(at)))
                break;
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
        sqlite3_bind_int64(statement, 3, m_now);
        QByteArray state;
        if (!entry.touchOnly) {
            state = packState(entry.key, entry.hashes);
            sqlite3_bind_blob(statement, 4, state.constData(), static_cast<int>(state.size()),
                              SQLITE_TRANSIENT);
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

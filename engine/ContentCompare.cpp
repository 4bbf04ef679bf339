#include "ContentCompare.h"

#include "ContentReading.h"
#include "HashCache.h"

#include <QElapsedTimer>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <tuple>
#include <utility>

namespace {

using contentreading::Outcome;

constexpr int kProgressSteps = 1000;
constexpr int kProgressIntervalMs = 100;

// One file the comparison reads, however many entries and groups reach it. Its key is not kept
// here but made from the walk's stamp when wanted: a run over a million files touches every one of
// these records, and each page of them first touched costs a fault.
struct FileWork
{
    ContentHash ends;
    ContentHash whole;
    std::int32_t entry = -1;   // the first entry that reaches it, for its path and stamp
    std::int32_t statted = -1; // its key among the keys looked up by path, when the walk kept none
    int error = 0;
    bool hasEnds = false;
    bool hasWhole = false;
    bool unreadable = false;
    bool fromCache = false;
};

// The files met so far, by device and inode: an open-addressed table of their numbers, a fraction
// of the room and of the allocations a map of nodes would take.
class FilesByIdentity
{
public:
    // The number of the file with this identity, or -1 with `added` recorded under it.
    template <typename IdentityOf>
    std::int32_t findOrAdd(std::uint64_t device, std::uint64_t inode, std::int32_t added,
                           IdentityOf identityOf)
    {
        if ((m_used + 1) * 2 > m_slots.size())
            grow(identityOf);
        for (std::size_t at = slotOf(device, inode);; at = (at + 1) & (m_slots.size() - 1)) {
            const std::int32_t file = m_slots[at];
            if (file < 0) {
                m_slots[at] = added;
                ++m_used;
                return -1;
            }
            if (identityOf(file) == std::pair(device, inode))
                return file;
        }
    }

private:
    std::size_t slotOf(std::uint64_t device, std::uint64_t inode) const
    {
        const std::uint64_t mixed = (device * 0x9E3779B97F4A7C15ULL ^ inode) * 0xC2B2AE3D27D4EB4FULL;
        return static_cast<std::size_t>(mixed >> 32) & (m_slots.size() - 1);
    }
    template <typename IdentityOf> void grow(IdentityOf identityOf)
    {
        std::vector<std::int32_t> old(std::max<std::size_t>(1024, m_slots.size() * 2), -1);
        old.swap(m_slots);
        for (const std::int32_t file : old) {
            if (file < 0)
                continue;
            const auto [device, inode] = identityOf(file);
            std::size_t at = slotOf(device, inode);
            while (m_slots[at] >= 0)
                at = (at + 1) & (m_slots.size() - 1);
            m_slots[at] = file;
        }
    }

    std::vector<std::int32_t> m_slots;
    std::size_t m_used = 0;
};

// Room forEachSizeSet uses from group to group.
struct SizeSetScratch
{
    struct SizedRow
    {
        qint64 size;
        std::size_t row;
        std::int32_t entry;
    };
    std::vector<SizedRow> sized;
    std::vector<std::size_t> rows;
    std::vector<std::int32_t> entries;
};

// The files of a group (a whole-name header's file first, then the members) that have another
// file of their size in it, by size in the group's order: calls `each(rows, entries)` with the
// rows of one size, at least two, and their entries.
template <typename Each>
void forEachSizeSet(const FileEntryList& entries, const SimilarEntries& similar, std::size_t group,
                    SizeSetScratch& scratch, Each each)
{
    const auto members = similar.members(group);
    const std::size_t header = similar.headerRow(group);
    auto& sized = scratch.sized;
    sized.clear();
    // The file of a whole-name header is the group's first file.
    if (const std::int32_t opener = similar.opener(group); opener >= 0) {
        const qint64 size = entries.sizeBytes(static_cast<std::size_t>(opener));
        if (size >= 0)
            sized.push_back({size, header, opener});
    }
    for (std::size_t m = 0; m < members.size(); ++m) {
        const qint64 size = entries.sizeBytes(static_cast<std::size_t>(members[m]));
        if (size >= 0)
            sized.push_back({size, header + 1 + m, members[m]});
    }
    // By size, then in the group's order: the rows rise through the group, so a plain sort keeps
    // that order without the buffer a stable sort allocates for every group.
    std::sort(sized.begin(), sized.end(), [](const auto& a, const auto& b) {
        return std::pair(a.size, a.row) < std::pair(b.size, b.row);
    });
    for (std::size_t i = 0; i < sized.size();) {
        std::size_t end = i + 1;
        while (end < sized.size() && sized[end].size == sized[i].size)
            ++end;
        if (end - i >= 2) {
            scratch.rows.clear();
            scratch.entries.clear();
            for (std::size_t j = i; j < end; ++j) {
                scratch.rows.push_back(sized[j].row);
                scratch.entries.push_back(sized[j].entry);
            }
            each(std::as_const(scratch.rows), std::as_const(scratch.entries));
        }
        i = end;
    }
}

class Comparison
{
public:
    Comparison(const FileEntryList& entries, const SimilarEntries& similar,
               const ContentCompareSettings& settings, const StopFlag& stop, RunObserver& observer)
        : m_entries(entries), m_similar(similar), m_settings(settings), m_stop(stop), m_observer(observer)
    {}

    ContentCompareResult run();

private:
    enum class Pass
    {
        Ends,
        Whole,
    };

    // The key of a readable file: from the stamp the walk took, else as looked up by its path.
    ContentKey keyOf(const FileWork& file) const;
    // The number of the entry's file, added unless another path of the same file came first.
    std::int32_t addFile(std::int32_t entry, FilesByIdentity& byIdentity);
    void gatherFiles();
    void lookUpCache();
    void read(const std::vector<std::int32_t>& files, Pass pass);
    void readOne(std::int32_t file, Pass pass);
    std::vector<std::int32_t> filesNeedingWhole();
    void mark(ContentCompareResult& result);
    void reportProgress(bool force);
    void noteReset();

    const FileEntryList& m_entries;
    const SimilarEntries& m_similar;
    const ContentCompareSettings& m_settings;
    const StopFlag& m_stop;
    RunObserver& m_observer;

    std::unique_ptr<HashCache> m_cache;
    bool m_resetTold = false;
    // The file of each row of the layout that is compared; -1 for the others.
    std::vector<std::int32_t> m_fileOfRow;
    std::vector<FileWork> m_files;
    // The keys of files the walk kept no stamp of (a list read back), looked up by path.
    std::vector<ContentKey> m_stattedKeys;

    std::atomic<qint64> m_bytesRead{0};
    qint64 m_bytesTotal = 0;
    QElapsedTimer m_clock;
    QElapsedTimer m_sinceProgress;

    // Files a reader finished, for the run's thread to store in the cache.
    std::mutex m_doneLock;
    std::condition_variable m_doneSignal;
    std::vector<std::int32_t> m_done;
};

ContentKey Comparison::keyOf(const FileWork& file) const
{
    if (file.statted >= 0)
        return m_stattedKeys[static_cast<std::size_t>(file.statted)];
    const auto entry = static_cast<std::size_t>(file.entry);
    const FileStamp stamp = m_entries.stamp(entry);
    return ContentKey{stamp.identity.device, stamp.identity.inode, m_entries.sizeBytes(entry),
                      stamp.modifiedNs, stamp.changedNs};
}

std::int32_t Comparison::addFile(std::int32_t entry, FilesByIdentity& byIdentity)
{
    FileWork work;
    work.entry = entry;
    const auto at = static_cast<std::size_t>(entry);
    // What the walk saw is what the lists show; a file changed since is caught when it is read.
    if (!m_entries.stamp(at).known()) {
        int error = 0;
        const std::optional<ContentKey> statted = contentreading::keyOf(m_entries.nativePath(at), error);
        if (!statted) {
            work.unreadable = true;
            work.error = error;
            m_files.push_back(work);
            return static_cast<std::int32_t>(m_files.size() - 1);
        }
        work.statted = static_cast<std::int32_t>(m_stattedKeys.size());
        m_stattedKeys.push_back(*statted);
    }
    // Two paths of one file (a hard link, a symbolic link, a file listed twice) are one file:
    // identical without reading.
    const ContentKey key = keyOf(work);
    const auto next = static_cast<std::int32_t>(m_files.size());
    m_files.push_back(work);
    const std::int32_t known = byIdentity.findOrAdd(key.device, key.inode, next, [this](std::int32_t file) {
        const ContentKey other = keyOf(m_files[static_cast<std::size_t>(file)]);
        return std::pair(other.device, other.inode);
    });
    if (known < 0)
        return next;
    m_files.pop_back();
    return known;
}

void Comparison::gatherFiles()
{
    m_fileOfRow.assign(m_similar.size(), -1);
    // At most a file a row: room made once is cheaper than room made again and again.
    m_files.reserve(m_similar.size());
    std::vector<std::int32_t> fileOfEntry(m_entries.size(), -1);
    FilesByIdentity byIdentity;
    SizeSetScratch scratch;
    for (std::size_t g = 0; g < m_similar.groupCount(); ++g) {
        forEachSizeSet(m_entries, m_similar, g, scratch, [&](const auto& rows, const auto& entries) {
            for (std::size_t k = 0; k < rows.size(); ++k) {
                std::int32_t& file = fileOfEntry[static_cast<std::size_t>(entries[k])];
                if (file < 0)
                    file = addFile(entries[k], byIdentity);
                m_fileOfRow[rows[k]] = file;
            }
        });
    }
}

void Comparison::lookUpCache()
{
    if (!m_cache)
        return;
    m_cache->findMany(
        m_files.size(),
        [&](std::size_t i) {
            return m_files[i].unreadable ? std::nullopt : std::optional(keyOf(m_files[i]));
        },
        [&](std::size_t i, const CachedHashes& hashes) {
            FileWork& file = m_files[i];
            if (hashes.ends) {
                file.hasEnds = true;
                file.ends = *hashes.ends;
                file.fromCache = true;
            }
            if (hashes.whole) {
                file.hasWhole = true;
                file.whole = *hashes.whole;
                file.fromCache = true;
            }
        });
    noteReset();
}

void Comparison::noteReset()
{
    if (m_cache && m_cache->reset() && !m_resetTold) {
        m_resetTold = true;
        m_observer.contentCacheReset(*m_cache->reset());
    }
}

void Comparison::readOne(std::int32_t index, Pass pass)
{
    FileWork& file = m_files[static_cast<std::size_t>(index)];
    const QByteArray path = m_entries.nativePath(static_cast<std::size_t>(file.entry));
    const ContentKey key = keyOf(file);
    const contentreading::Result result = pass == Pass::Ends
                                              ? contentreading::hashEnds(path, key, m_bytesRead)
                                              : contentreading::hashWhole(path, key, m_stop, m_bytesRead);
    switch (result.outcome) {
    case Outcome::Done:
        if (pass == Pass::Ends) {
            file.hasEnds = true;
            file.ends = result.hash;
            if (contentreading::endsCoverWhole(key.size)) {
                file.hasWhole = true;
                file.whole = result.hash;
            }
        } else {
            file.hasWhole = true;
            file.whole = result.hash;
        }
        break;
    case Outcome::Failed:
    case Outcome::Changed:
        // A file that changed is unreadable for this run, and what was known of it goes.
        file.unreadable = true;
        file.error = result.error;
        file.hasEnds = file.hasWhole = false;
        break;
    case Outcome::Stopped:
        return;
    }
    std::lock_guard lock(m_doneLock);
    m_done.push_back(index);
    m_doneSignal.notify_one();
}

void Comparison::read(const std::vector<std::int32_t>& files, Pass pass)
{
    for (const std::int32_t file : files) {
        const qint64 size = keyOf(m_files[static_cast<std::size_t>(file)]).size;
        m_bytesTotal += pass == Pass::Ends ? std::min(size, 2 * contentreading::kEndBlock) : size;
    }
    // A spinning disk reads one file at a time, in the order of the files' places on it; other
    // disks read several at once.
    std::map<std::uint64_t, bool> rotationalDevice;
    std::vector<std::pair<std::uint64_t, std::int32_t>> spinning;
    std::vector<std::int32_t> other;
    for (const std::int32_t file : files) {
        const ContentKey key = keyOf(m_files[static_cast<std::size_t>(file)]);
        auto found = rotationalDevice.find(key.device);
        if (found == rotationalDevice.end())
            found = rotationalDevice
                        .emplace(key.device, m_settings.rotational ? *m_settings.rotational
                                                                   : contentreading::isRotational(key.device))
                        .first;
        if (found->second)
            spinning.emplace_back(0, file);
        else
            other.push_back(file);
    }
    for (auto& [start, file] : spinning) {
        const FileWork& work = m_files[static_cast<std::size_t>(file)];
        start = contentreading::physicalStart(m_entries.nativePath(static_cast<std::size_t>(work.entry)),
                                              keyOf(work).inode);
    }
    std::sort(spinning.begin(), spinning.end());

    std::atomic<std::size_t> nextOther{0};
    std::vector<std::thread> readers;
    std::atomic<int> running{0};
    auto finished = [&] {
        running.fetch_sub(1);
        std::lock_guard lock(m_doneLock);
        m_doneSignal.notify_one();
    };
    if (!spinning.empty()) {
        running.fetch_add(1);
        readers.emplace_back([&] {
            for (const auto& [start, file] : spinning) {
                if (m_stop)
                    break;
                readOne(file, pass);
            }
            finished();
        });
    }
    const int parallel = std::clamp(static_cast<int>(std::min<std::size_t>(other.size(), 1 << 20)), 0,
                                    std::max(1, m_settings.parallelReads));
    for (int i = 0; i < parallel; ++i) {
        running.fetch_add(1);
        readers.emplace_back([&] {
            for (std::size_t at; !m_stop && (at = nextOther.fetch_add(1)) < other.size();)
                readOne(other[at], pass);
            finished();
        });
    }

    // The run's thread keeps the cache and tells the progress while the readers read.
    std::vector<std::int32_t> done;
    for (;;) {
        {
            std::unique_lock lock(m_doneLock);
            m_doneSignal.wait_for(lock, std::chrono::milliseconds(kProgressIntervalMs),
                                  [&] { return !m_done.empty() || running.load() == 0; });
            done.swap(m_done);
        }
        if (m_cache) {
            for (const std::int32_t index : done) {
                const FileWork& file = m_files[static_cast<std::size_t>(index)];
                if (file.unreadable)
                    continue;
                CachedHashes hashes;
                if (file.hasEnds)
                    hashes.ends = file.ends;
                if (file.hasWhole)
                    hashes.whole = file.whole;
                m_cache->store(keyOf(file), hashes);
            }
            noteReset();
        }
        done.clear();
        reportProgress(false);
        m_observer.yieldPoint();
        if (running.load() == 0) {
            std::lock_guard lock(m_doneLock);
            if (m_done.empty())
                break;
        }
    }
    for (std::thread& reader : readers)
        reader.join();
    reportProgress(true);
}

void Comparison::reportProgress(bool force)
{
    if (!force && m_sinceProgress.isValid() && m_sinceProgress.elapsed() < kProgressIntervalMs)
        return;
    m_sinceProgress.start();
    const qint64 read = m_bytesRead.load(std::memory_order_relaxed);
    m_observer.contentProgress({read, std::max(read, m_bytesTotal), m_clock.elapsed()});
    m_observer.progressValue(m_bytesTotal > 0 ? static_cast<int>(std::min<qint64>(
                                                    kProgressSteps, read * kProgressSteps / m_bytesTotal))
                                              : 0);
}

std::vector<std::int32_t> Comparison::filesNeedingWhole()
{
    // A run that finds every hash in the cache has nothing to look for.
    if (std::all_of(m_files.begin(), m_files.end(),
                    [](const FileWork& f) { return f.hasWhole || f.unreadable; }))
        return {};
    // Where the ends of two files of one size in a group agree, both are read whole.
    std::vector<char> needed(m_files.size(), 0);
    SizeSetScratch scratch;
    std::vector<std::pair<ContentHash, std::int32_t>> byEnds;
    for (std::size_t g = 0; g < m_similar.groupCount(); ++g) {
        forEachSizeSet(m_entries, m_similar, g, scratch,
                       [&](const std::vector<std::size_t>& rows, const auto&) {
                           byEnds.clear();
                           for (const std::size_t row : rows) {
                               const std::int32_t index = m_fileOfRow[row];
                               const FileWork& file = m_files[static_cast<std::size_t>(index)];
                               if (file.hasEnds)
                                   byEnds.emplace_back(file.ends, index);
                           }
                           std::sort(byEnds.begin(), byEnds.end());
                           for (std::size_t i = 0; i < byEnds.size();) {
                               std::size_t end = i + 1;
                               while (end < byEnds.size() && byEnds[end].first == byEnds[i].first)
                                   ++end;
                               if (byEnds[end - 1].second != byEnds[i].second) {
                                   for (std::size_t k = i; k < end; ++k)
                                       needed[static_cast<std::size_t>(byEnds[k].second)] = 1;
                               }
                               i = end;
                           }
                       });
    }
    std::vector<std::int32_t> files;
    for (std::size_t i = 0; i < m_files.size(); ++i)
        if (needed[i] && !m_files[i].hasWhole && !m_files[i].unreadable)
            files.push_back(static_cast<std::int32_t>(i));
    return files;
}

void Comparison::mark(ContentCompareResult& result)
{
    result.marks.assign(m_similar.size(), ContentMark{});
    SizeSetScratch scratch;
    // What stands for a member's bytes: its whole hash, or, unread whole, its file; with its row.
    struct Member
    {
        bool byHash = false;
        ContentHash hash;
        std::int32_t file = -1;
        std::size_t row = 0;

        auto identity() const { return std::tuple(byHash, hash, file); }
    };
    // Sorted rather than hashed: a set of one size is mostly two or three files, and the few large
    // ones (a group of equal sizes) are sorted in n log n without an allocation per member.
    std::vector<Member> members;
    std::vector<std::int32_t> files;
    std::vector<std::pair<ContentHash, bool>> ends; // of each file that has them: the hash, read whole
    std::vector<std::size_t> identicalRows;         // the rows of the group's sets, set after set
    struct IdenticalSet
    {
        std::size_t firstRow;
        std::size_t start;
        std::size_t count;
    };
    std::vector<IdenticalSet> identicalSets;
    for (std::size_t g = 0; g < m_similar.groupCount(); ++g) {
        identicalRows.clear();
        identicalSets.clear();
        forEachSizeSet(
            m_entries, m_similar, g, scratch, [&](const std::vector<std::size_t>& rows, const auto&) {
                files.clear();
                for (const std::size_t row : rows)
                    files.push_back(m_fileOfRow[row]);
                std::sort(files.begin(), files.end());
                files.erase(std::unique(files.begin(), files.end()), files.end());
                int unknownFiles = 0;
                ends.clear();
                for (const std::int32_t index : files) {
                    const FileWork& file = m_files[static_cast<std::size_t>(index)];
                    if (!file.unreadable && !file.hasEnds)
                        ++unknownFiles;
                    if (file.hasEnds)
                        ends.emplace_back(file.ends, file.hasWhole);
                }
                std::sort(ends.begin(), ends.end());

                members.clear();
                for (const std::size_t row : rows) {
                    const std::int32_t index = m_fileOfRow[row];
                    const FileWork& file = m_files[static_cast<std::size_t>(index)];
                    if (file.unreadable) {
                        result.marks[row] = {ContentMark::State::Unreadable, 0, file.error};
                        continue;
                    }
                    if (file.hasWhole)
                        members.push_back({true, file.whole, -1, row});
                    else
                        members.push_back({false, {}, index, row});
                }
                std::sort(members.begin(), members.end(), [](const Member& a, const Member& b) {
                    return std::pair(a.identity(), a.row) < std::pair(b.identity(), b.row);
                });
                for (std::size_t i = 0; i < members.size();) {
                    std::size_t end = i + 1;
                    while (end < members.size() && members[end].identity() == members[i].identity())
                        ++end;
                    if (end - i >= 2) {
                        identicalSets.push_back({members[i].row, identicalRows.size(), end - i});
                        for (std::size_t k = i; k < end; ++k)
                            identicalRows.push_back(members[k].row);
                    } else {
                        const FileWork& file = m_files[static_cast<std::size_t>(m_fileOfRow[members[i].row])];
                        // Unique only once every other file of its size is known to differ.
                        if (file.hasEnds && unknownFiles == 0) {
                            const auto [from, to] = std::equal_range(
                                ends.begin(), ends.end(), std::pair(file.ends, false),
                                [](const auto& a, const auto& b) { return a.first < b.first; });
                            const bool allWhole =
                                std::all_of(from, to, [](const auto& e) { return e.second; });
                            if (to - from == 1 || allWhole)
                                result.marks[members[i].row].state = ContentMark::State::Unique;
                        }
                    }
                    i = end;
                }
            });
        // Sets are numbered in the group's order of their first members.
        std::sort(identicalSets.begin(), identicalSets.end(),
                  [](const IdenticalSet& a, const IdenticalSet& b) { return a.firstRow < b.firstRow; });
        std::uint32_t nextSet = 0;
        for (const IdenticalSet& set : identicalSets) {
            ++nextSet;
            for (std::size_t k = set.start; k < set.start + set.count; ++k)
                result.marks[identicalRows[k]] = {ContentMark::State::Identical, nextSet, 0};
        }
    }
}

ContentCompareResult Comparison::run()
{
    m_clock.start();
    gatherFiles();
    // A run with nothing to compare leaves the cache alone.
    if (!m_settings.cachePath.isEmpty() && !m_files.empty())
        m_cache = std::make_unique<HashCache>(m_settings.cachePath);
    lookUpCache();
    m_observer.progressRange(kProgressSteps);

    std::vector<std::int32_t> ends;
    for (std::size_t i = 0; i < m_files.size(); ++i)
        if (!m_files[i].unreadable && !m_files[i].hasEnds)
            ends.push_back(static_cast<std::int32_t>(i));
    read(ends, Pass::Ends);
    if (m_settings.betweenReads)
        m_settings.betweenReads();
    if (!m_stop)
        read(filesNeedingWhole(), Pass::Whole);
    if (m_cache) {
        m_cache->flush();
        noteReset();
    }

    ContentCompareResult result;
    mark(result);
    result.files = static_cast<qint64>(m_files.size());
    result.bytesRead = m_bytesRead.load();
    result.cachedFiles =
        std::count_if(m_files.begin(), m_files.end(), [](const FileWork& f) { return f.fromCache; });
    return result;
}

} // namespace

ContentCompareResult compareContents(const FileEntryList& entries, const SimilarEntries& similar,
                                     const ContentCompareSettings& settings, const StopFlag& stop,
                                     RunObserver& observer)
{
    return Comparison(entries, similar, settings, stop, observer).run();
}

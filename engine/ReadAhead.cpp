#include "ReadAhead.h"

#include <chrono>

namespace {

// How far reading may run ahead: enough to keep the threads busy, little enough that a stop
// wastes nothing noticeable and a huge tree is never held twice.
constexpr std::size_t kMaxQueuedFolders = 2048;
constexpr std::size_t kMaxQueuedEntries = 1 << 18;
// A thread that waits is woken for a batch of folders, not for each: tens of thousands of small
// folders would otherwise cost a sleep and a wake-up each. The taker waits at most this long for
// a batch before it takes whatever single step comes next, so a slow disk delays it no more.
constexpr std::size_t kWakeBatch = 32;
constexpr std::chrono::milliseconds kBatchWait{2};

// A file system whose listings leave the files unexamined.
class ListingOnly final : public FileSystem
{
public:
    explicit ListingOnly(std::unique_ptr<FileSystem> fs) : m_fs(std::move(fs)) {}

    bool folderExists(const QByteArray& path) override { return m_fs->folderExists(path); }
    bool fileExists(const QByteArray& path) override { return m_fs->fileExists(path); }
    Listing listFolder(const QByteArray& path) override { return m_fs->listFolderUnexamined(path); }
    Contents readHead(const QByteArray& path, qint64 maxBytes) override
    {
        return m_fs->readHead(path, maxBytes);
    }

private:
    std::unique_ptr<FileSystem> m_fs;
};

// The steps of a sequence whose listings left their files unexamined, with the files examined.
class ExaminedSteps final : public FolderSequence
{
public:
    ExaminedSteps(FileSystem& fs, std::unique_ptr<FolderSequence> listed)
        : m_fs(fs), m_listed(std::move(listed))
    {}

    std::optional<WalkStep> next() override
    {
        std::optional<WalkStep> step = m_listed->next();
        if (step && step->listed)
            m_fs.examineListed(step->listed->native, step->listed->listing);
        return step;
    }

private:
    FileSystem& m_fs;
    std::unique_ptr<FolderSequence> m_listed;
};

} // namespace

std::unique_ptr<FolderSequence> ReadAhead::orInline(FileSystem& fs, const MakeSequence& make)
{
    std::unique_ptr<FileSystem> lister = fs.independentCopy();
    std::unique_ptr<FileSystem> examiner = fs.independentCopy();
    if (!lister || !examiner)
        return make(fs);
    // Two threads ahead of the taker: one lists the folders, the other examines their files,
    // which on most disks is the larger part of the system's work.
    auto listingOnly = std::make_unique<ListingOnly>(std::move(lister));
    std::unique_ptr<FolderSequence> listed = make(*listingOnly);
    auto listedAhead = std::make_unique<ReadAhead>(std::move(listingOnly), std::move(listed));
    FileSystem& examining = *examiner;
    return std::make_unique<ReadAhead>(std::move(examiner),
                                       std::make_unique<ExaminedSteps>(examining, std::move(listedAhead)));
}

ReadAhead::ReadAhead(std::unique_ptr<FileSystem> fs, std::unique_ptr<FolderSequence> sequence)
    : m_fs(std::move(fs)), m_sequence(std::move(sequence))
{
    m_thread = std::thread([this] { run(); });
}

ReadAhead::~ReadAhead()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

std::optional<WalkStep> ReadAhead::next()
{
    std::unique_lock lock(m_mutex);
    if (m_queue.empty() && !m_finished) {
        m_takerWaits = true;
        m_takerWantsBatch = true;
        m_changed.wait_for(lock, kBatchWait, [this] { return enoughForTaker(); });
        m_takerWantsBatch = false;
        m_changed.wait(lock, [this] { return enoughForTaker(); });
        m_takerWaits = false;
    }
    if (m_queue.empty())
        return std::nullopt;
    WalkStep step = std::move(m_queue.front());
    m_queue.pop_front();
    if (step.listed) {
        --m_queuedFolders;
        m_queuedEntries -= step.listed->listing.entries.size();
    }
    const bool wakeReader = m_readerWaits && hasRoomAgain();
    lock.unlock();
    if (wakeReader)
        m_changed.notify_all();
    return step;
}

bool ReadAhead::enoughForTaker() const
{
    if (m_finished)
        return true;
    if (!m_takerWantsBatch)
        return !m_queue.empty();
    // A full queue is as good as a batch: the reader waits for it to be taken.
    return m_readerWaits || m_queuedFolders >= kWakeBatch;
}

bool ReadAhead::hasRoomAgain() const
{
    return m_queuedFolders <= kMaxQueuedFolders / 2 && m_queuedEntries <= kMaxQueuedEntries / 2;
}

bool ReadAhead::hand(WalkStep step)
{
    std::unique_lock lock(m_mutex);
    if (!m_queue.empty() && (m_queuedFolders >= kMaxQueuedFolders || m_queuedEntries >= kMaxQueuedEntries)) {
        // Full: let the taker take a good part before reading on.
        m_readerWaits = true;
        if (m_takerWaits)
            m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_stopped || hasRoomAgain(); });
        m_readerWaits = false;
    }
    if (m_stopped)
        return false;
    if (step.listed) {
        ++m_queuedFolders;
        m_queuedEntries += step.listed->listing.entries.size();
    }
    m_queue.push_back(std::move(step));
    const bool wakeTaker = m_takerWaits && enoughForTaker();
    lock.unlock();
    if (wakeTaker)
        m_changed.notify_all();
    return true;
}

void ReadAhead::finish()
{
    {
        std::lock_guard lock(m_mutex);
        m_finished = true;
    }
    m_changed.notify_all();
}

void ReadAhead::run()
{
    while (std::optional<WalkStep> step = m_sequence->next()) {
        if (!hand(std::move(*step)))
            break;
    }
    finish();
}

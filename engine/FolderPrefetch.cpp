#include "FolderPrefetch.h"

#include "FileChecks.h"
#include "TextUtil.h"

namespace {

// How far reading may run ahead: enough to keep both threads busy, little enough that a stop
// wastes nothing noticeable and a huge tree is never held twice.
constexpr std::size_t kMaxQueuedFolders = 512;
constexpr std::size_t kMaxQueuedEntries = 1 << 16;
// A thread that waits is woken for a batch of folders, not for each: tens of thousands of small
// folders would otherwise cost a sleep and a wake-up each. The walk waits at most this long for a
// batch before it takes whatever single folder comes next, so a slow disk delays it no more.
constexpr std::size_t kWakeBatch = 32;
constexpr std::chrono::milliseconds kBatchWait{2};

} // namespace

FolderPrefetch::FolderPrefetch(std::unique_ptr<FileSystem> fs) : m_fs(std::move(fs)) {}

std::unique_ptr<FolderPrefetch> FolderPrefetch::forWalk(FileSystem& fs, const QByteArray& root)
{
    std::unique_ptr<FileSystem> own = fs.independentCopy();
    if (!own)
        return nullptr;
    std::unique_ptr<FolderPrefetch> prefetch(new FolderPrefetch(std::move(own)));
    prefetch->m_thread = std::thread([reader = prefetch.get(), root] { reader->walkFrom(root); });
    return prefetch;
}

std::unique_ptr<FolderPrefetch> FolderPrefetch::forFolders(FileSystem& fs, std::vector<QByteArray> folders)
{
    std::unique_ptr<FileSystem> own = fs.independentCopy();
    if (!own)
        return nullptr;
    std::unique_ptr<FolderPrefetch> prefetch(new FolderPrefetch(std::move(own)));
    prefetch->m_thread =
        std::thread([reader = prefetch.get(), list = std::move(folders)] { reader->readInOrder(list); });
    return prefetch;
}

FolderPrefetch::~FolderPrefetch()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

std::unique_ptr<ListedFolder> FolderPrefetch::take(const QByteArray& native)
{
    std::unique_lock lock(m_mutex);
    if (m_queue.empty() && !m_finished && !m_stopped) {
        m_walkWaitsFor = kWakeBatch;
        m_changed.wait_for(lock, kBatchWait, [this] { return batchReady(); });
        m_walkWaitsFor = 1;
        m_changed.wait(lock, [this] { return m_stopped || m_finished || !m_queue.empty(); });
        m_walkWaitsFor = 0;
    }
    if (m_stopped || m_queue.empty())
        return nullptr;
    std::unique_ptr<ListedFolder> folder = std::move(m_queue.front());
    m_queue.pop_front();
    m_queuedEntries -= folder->listing.entries.size();
    if (folder->native != native) {
        m_stopped = true; // out of step: the walk reads for itself from here on
        folder.reset();
    }
    const bool wakeReader = m_stopped || (m_readerWaits && hasRoomAgain());
    lock.unlock();
    if (wakeReader)
        m_changed.notify_all();
    return folder;
}

bool FolderPrefetch::batchReady() const
{
    return m_stopped || m_finished || m_readerWaits || m_queue.size() >= kWakeBatch;
}

bool FolderPrefetch::hasRoomAgain() const
{
    return m_queue.size() <= kMaxQueuedFolders / 2 && m_queuedEntries <= kMaxQueuedEntries / 2;
}

bool FolderPrefetch::hand(std::unique_ptr<ListedFolder> folder)
{
    std::unique_lock lock(m_mutex);
    if (!m_queue.empty() && (m_queue.size() >= kMaxQueuedFolders || m_queuedEntries >= kMaxQueuedEntries)) {
        // Full: let the walk take a good part before reading on.
        m_readerWaits = true;
        if (m_walkWaitsFor > 0)
            m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_stopped || hasRoomAgain(); });
        m_readerWaits = false;
    }
    if (m_stopped)
        return false;
    m_queuedEntries += folder->listing.entries.size();
    m_queue.push_back(std::move(folder));
    const bool wakeWalk = m_walkWaitsFor > 0 && m_queue.size() >= m_walkWaitsFor;
    lock.unlock();
    if (wakeWalk)
        m_changed.notify_all();
    return true;
}

void FolderPrefetch::finish()
{
    {
        std::lock_guard lock(m_mutex);
        m_finished = true;
    }
    m_changed.notify_all();
}

void FolderPrefetch::walkFrom(const QByteArray& root)
{
    // The walk's own order: depth first, pre-order, subfolders in folder order, and only into
    // folders that were there and could be listed.
    struct Frame
    {
        std::vector<QByteArray> subfolders;
        std::size_t next = 0;
    };
    std::vector<Frame> stack;
    auto read = [&](const QByteArray& native) {
        std::unique_ptr<ListedFolder> folder = readFolderForWalk(*m_fs, native);
        Frame frame;
        const bool entered = folder->exists && CanEnumerate(folder->listing);
        if (entered) {
            frame.subfolders.reserve(folder->folders.size());
            for (const NamedEntry& sub : folder->folders)
                frame.subfolders.push_back(text::joinFolderAndName(native, sub.entry->name));
        }
        if (!hand(std::move(folder)))
            return false;
        if (entered)
            stack.push_back(std::move(frame));
        return true;
    };

    if (read(root)) {
        while (!stack.empty()) {
            Frame& top = stack.back();
            if (top.next == top.subfolders.size()) {
                stack.pop_back();
                continue;
            }
            const QByteArray child = std::move(top.subfolders[top.next++]);
            if (!read(child))
                break;
        }
    }
    finish();
}

void FolderPrefetch::readInOrder(const std::vector<QByteArray>& folders)
{
    for (const QByteArray& native : folders) {
        if (!hand(readFolderForWalk(*m_fs, native)))
            break;
    }
    finish();
}

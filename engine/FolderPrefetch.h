#pragma once

#include "ListedFolder.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Reads folders on a second thread ahead of the walk, in the very order the walk will ask for
// them, so that listing, examining and sorting overlap with collecting. The walk stays the only
// one to act on what was read; a folder it asks for out of order is simply not prefetched.
class FolderPrefetch
{
public:
    // Null when the file system cannot be used from another thread.
    static std::unique_ptr<FolderPrefetch> forWalk(FileSystem& fs, const QByteArray& root);
    static std::unique_ptr<FolderPrefetch> forFolders(FileSystem& fs, std::vector<QByteArray> folders);

    ~FolderPrefetch(); // stops reading and waits for the thread
    FolderPrefetch(const FolderPrefetch&) = delete;
    FolderPrefetch& operator=(const FolderPrefetch&) = delete;

    // The next folder read, if it is the one named; null otherwise, and from then on.
    std::unique_ptr<ListedFolder> take(const QByteArray& native);

private:
    explicit FolderPrefetch(std::unique_ptr<FileSystem> fs);
    void walkFrom(const QByteArray& root);
    void readInOrder(const std::vector<QByteArray>& folders);
    // Hands a folder to the walk, waiting while enough are queued; false once stopped.
    bool hand(std::unique_ptr<ListedFolder> folder);
    void finish();
    // Under the lock: whether the waiting walk should wake; whether a waiting reader should.
    bool batchReady() const;
    bool hasRoomAgain() const;

    std::unique_ptr<FileSystem> m_fs;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::unique_ptr<ListedFolder>> m_queue;
    std::size_t m_queuedEntries = 0;
    bool m_stopped = false;         // the walk needs nothing more
    bool m_finished = false;        // the thread read all it had to
    bool m_readerWaits = false;     // the queue is full and the thread waits for room
    std::size_t m_walkWaitsFor = 0; // the walk waits until this many folders are queued
    std::thread m_thread;
};

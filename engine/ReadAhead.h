#pragma once

#include "FolderSequence.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// Runs a folder sequence on a second thread ahead of the one that takes its steps, so that
// listing, examining and sorting overlap with collecting. The steps come out exactly as the
// sequence gives them; only what is done with them is left to the taker.
class ReadAhead final : public FolderSequence
{
public:
    using MakeSequence = std::function<std::unique_ptr<FolderSequence>(FileSystem&)>;

    // The sequence made over an independent copy of the file system and read ahead, or, when the
    // file system cannot be used from another thread, made over it and run inline.
    static std::unique_ptr<FolderSequence> orInline(FileSystem& fs, const MakeSequence& make);

    // sequence reads through fs.
    ReadAhead(std::unique_ptr<FileSystem> fs, std::unique_ptr<FolderSequence> sequence);
    ~ReadAhead() override; // stops reading and waits for the thread
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    std::optional<WalkStep> next() override;

private:
    void run();
    // Queues a step for the taker, waiting while enough are queued; false once stopped.
    bool hand(WalkStep step);
    void finish();
    // Under the lock: whether the waiting taker should wake; whether a waiting reader should.
    bool enoughForTaker() const;
    bool hasRoomAgain() const;

    std::unique_ptr<FileSystem> m_fs;
    std::unique_ptr<FolderSequence> m_sequence; // runs on the thread only
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<WalkStep> m_queue;
    std::size_t m_queuedFolders = 0; // the Enter steps queued
    std::size_t m_queuedEntries = 0; // the listing entries they hold
    bool m_stopped = false;          // the taker needs nothing more
    bool m_finished = false;         // the sequence is complete
    bool m_readerWaits = false;      // the queue is full and the thread waits for room
    bool m_takerWaits = false;       // the taker waits for steps...
    bool m_takerWantsBatch = false;  // ...for a batch of folders, not just the next step
    std::thread m_thread;
};

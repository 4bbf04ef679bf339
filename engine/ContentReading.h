#pragma once

#include "HashCache.h"
#include "base/RunState.h"

#include <QByteArray>

#include <atomic>
#include <cstdint>
#include <optional>

// The reading of files for the content comparison, one file at a time, on any thread.
namespace contentreading {

// The first and the last block the comparison reads before any whole file.
constexpr qint64 kEndBlock = 4096;
// The block of a whole read: large enough that the system's read-ahead keeps the disk busy, small
// enough to stay in the processor's cache while it is hashed.
constexpr qint64 kReadBlock = 256 * 1024;

enum class Outcome : std::uint8_t
{
    Done,
    Failed,  // `error` says why
    Changed, // the file is not the one the key describes, or changed while it was read
    Stopped, // the stop flag was raised
};

struct Result
{
    Outcome outcome = Outcome::Done;
    int error = 0;
    ContentHash hash;
};

// The key of the file a path reaches, links followed; the error number when there is none.
std::optional<ContentKey> keyOf(const QByteArray& path, int& error);
// The hash of the first and last 4 KiB together; of a file of 8 KiB or less, of all of it.
Result hashEnds(const QByteArray& path, const ContentKey& key, std::atomic<qint64>& bytesRead);
// The hash of the whole file; the stop is read after every block.
Result hashWhole(const QByteArray& path, const ContentKey& key, const StopFlag& stop,
                 std::atomic<qint64>& bytesRead);
// Whether the whole file is hashed by hashEnds.
inline bool endsCoverWhole(qint64 size)
{
    return size <= 2 * kEndBlock;
}

// Whether the device spins (/sys/block/*/queue/rotational); false when it cannot be told.
bool isRotational(std::uint64_t device);
// Where the file's first block lies on its disk, for reading a spinning disk in order: FIEMAP's
// first extent, or the inode number where the file system does not tell.
std::uint64_t physicalStart(const QByteArray& path, std::uint64_t inode);

} // namespace contentreading

#include "ContentReading.h"

#include "base/FileIdentity.h"

#include <QFile>

#include <xxhash.h>
// On x86-64 the library picks the widest vector unit the processor has (AVX2, AVX-512) at run
// time; the plain entry points keep to SSE2, which reads a file in the page cache markedly slower.
#if defined(__x86_64__) && __has_include(<xxh_x86dispatch.h>)
#include <xxh_x86dispatch.h>
#endif

#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <linux/fiemap.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace contentreading {

namespace {

ContentKey keyOfStat(const struct stat& info)
{
    const FileStamp stamp = fileStampOf(info);
    return {stamp.identity.device, stamp.identity.inode, info.st_size, stamp.modifiedNs, stamp.changedNs};
}

// An open file, closed when it goes.
class OpenFile
{
public:
    explicit OpenFile(const QByteArray& path)
        : m_fd(::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK))
    {}
    ~OpenFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// Opens the file and checks it is the one the key describes. Only regular files are read: a path
// that now names a fifo or a device is not waited on.
std::optional<Result> openChecked(const OpenFile& file, const ContentKey& key)
{
    if (file.fd() < 0)
        return Result{Outcome::Failed, errno, {}};
    struct stat info;
    if (::fstat(file.fd(), &info) != 0)
        return Result{Outcome::Failed, errno, {}};
    if (!S_ISREG(info.st_mode))
        return Result{Outcome::Failed, EINVAL, {}};
    const ContentKey now = keyOfStat(info);
    if (now.device != key.device || now.inode != key.inode || now.size != key.size ||
        now.modifiedNs != key.modifiedNs)
        return Result{Outcome::Changed, 0, {}};
    return std::nullopt;
}

// After the read: a file whose size or modification time moved was written to meanwhile.
bool unchangedSince(const OpenFile& file, const ContentKey& key)
{
    struct stat info;
    if (::fstat(file.fd(), &info) != 0)
        return false;
    const ContentKey now = keyOfStat(info);
    return now.size == key.size && now.modifiedNs == key.modifiedNs;
}

// Reads exactly `length` bytes at `offset`; false on a short read (the file shrank) or an error.
bool readAt(int fd, char* into, qint64 length, qint64 offset, int& error)
{
    while (length > 0) {
        const ssize_t got = ::pread(fd, into, static_cast<size_t>(length), offset);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        if (got == 0)
            return false;
        into += got;
        length -= got;
        offset += got;
    }
    return true;
}

ContentHash hashOf(XXH128_hash_t hash)
{
    return {hash.low64, hash.high64};
}

struct StateDeleter
{
    void operator()(XXH3_state_t* state) const { XXH3_freeState(state); }
};

} // namespace

std::optional<ContentKey> keyOf(const QByteArray& path, int& error)
{
    struct stat info;
    if (::stat(path.constData(), &info) != 0) {
        error = errno;
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        error = EINVAL;
        return std::nullopt;
    }
    return keyOfStat(info);
}

Result hashEnds(const QByteArray& path, const ContentKey& key, std::atomic<qint64>& bytesRead)
{
    OpenFile file(path);
    if (auto refused = openChecked(file, key))
        return *refused;
    char buffer[2 * kEndBlock];
    qint64 length = key.size;
    int error = 0;
    bool whole = true;
    if (endsCoverWhole(key.size)) {
        whole = readAt(file.fd(), buffer, key.size, 0, error);
    } else {
        length = 2 * kEndBlock;
        whole = readAt(file.fd(), buffer, kEndBlock, 0, error) &&
                readAt(file.fd(), buffer + kEndBlock, kEndBlock, key.size - kEndBlock, error);
    }
    if (error != 0)
        return {Outcome::Failed, error, {}};
    bytesRead.fetch_add(length, std::memory_order_relaxed);
    if (!whole || !unchangedSince(file, key))
        return {Outcome::Changed, 0, {}};
    return {Outcome::Done, 0, hashOf(XXH3_128bits(buffer, static_cast<size_t>(length)))};
}

Result hashWhole(const QByteArray& path, const ContentKey& key, const StopFlag& stop,
                 std::atomic<qint64>& bytesRead)
{
    OpenFile file(path);
    if (auto refused = openChecked(file, key))
        return *refused;
    ::posix_fadvise(file.fd(), 0, 0, POSIX_FADV_SEQUENTIAL);
    thread_local std::unique_ptr<char[]> buffer(new char[kReadBlock]);
    std::unique_ptr<XXH3_state_t, StateDeleter> state(XXH3_createState());
    XXH3_128bits_reset(state.get());
    qint64 total = 0;
    for (;;) {
        if (stop)
            return {Outcome::Stopped, 0, {}};
        const ssize_t got = ::read(file.fd(), buffer.get(), static_cast<size_t>(kReadBlock));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return {Outcome::Failed, errno, {}};
        }
        if (got == 0)
            break;
        XXH3_128bits_update(state.get(), buffer.get(), static_cast<size_t>(got));
        total += got;
        bytesRead.fetch_add(got, std::memory_order_relaxed);
    }
    if (total != key.size || !unchangedSince(file, key))
        return {Outcome::Changed, 0, {}};
    return {Outcome::Done, 0, hashOf(XXH3_128bits_digest(state.get()))};
}

bool isRotational(std::uint64_t device)
{
    // /sys/dev/block/MAJOR:MINOR leads to the disk, or to a partition inside the disk's folder.
    const QByteArray base =
        "/sys/dev/block/" + QByteArray::number(major(device)) + ':' + QByteArray::number(minor(device));
    for (const char* queue : {"/queue/rotational", "/../queue/rotational"}) {
        QFile flag(QString::fromLatin1(base + queue));
        if (flag.open(QIODevice::ReadOnly))
            return flag.readAll().trimmed() == "1";
    }
    return false;
}

std::uint64_t physicalStart(const QByteArray& path, std::uint64_t inode)
{
    OpenFile file(path);
    if (file.fd() < 0)
        return inode;
    // The request and room for one extent, as the call wants them: one block, suitably aligned.
    alignas(struct fiemap) unsigned char request[sizeof(struct fiemap) + sizeof(struct fiemap_extent)] = {};
    auto* map = reinterpret_cast<struct fiemap*>(request);
    map->fm_length = FIEMAP_MAX_OFFSET;
    map->fm_extent_count = 1;
    if (::ioctl(file.fd(), FS_IOC_FIEMAP, map) != 0 || map->fm_mapped_extents == 0)
        return inode;
    return map->fm_extents[0].fe_physical;
}

} // namespace contentreading

/*
 * Looks up, lists and reads files through POSIX calls, keeping nothing between calls. A listing
 * opens its folder once and passes each name to examine, which looks it up relative to that open
 * descriptor, so the path is not resolved again for every entry. Failures come back as errno
 * values inside the result, and describeError turns such a number into text.
 */
#include "FileSystem.h"

#include <QString>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileSystem::Entry examine(int folderFd, const char* name, unsigned char type)
{
    FileSystem::Entry entry;
    entry.name = QByteArray(name);
    // The type readdir reports settles folders and special files without a stat call; only regular
    // files, links and unknown types go on to fstatat.
    if (type == DT_DIR) {
        entry.kind = FileSystem::EntryKind::Folder;
        return entry;
    }
    if (type == DT_FIFO || type == DT_SOCK || type == DT_CHR || type == DT_BLK) {
        entry.kind = FileSystem::EntryKind::Other;
        return entry;
    }
    struct stat info {};
    // Regular files and links are followed: a link to a file is a file of its target's size.
    // Unknown types are looked at without following first, so a link to a folder stays a link.
    int flags = type == DT_UNKNOWN ? AT_SYMLINK_NOFOLLOW : 0;
    if (fstatat(folderFd, name, &info, flags) != 0) {
        entry.error = errno;
        // ENOENT means the name went away after readdir returned it, or a followed link has no
        // target.
        entry.kind = errno == ENOENT ? FileSystem::EntryKind::Vanished : FileSystem::EntryKind::Unreadable;
        return entry;
    }
    if (type == DT_UNKNOWN && S_ISLNK(info.st_mode)) {
        if (fstatat(folderFd, name, &info, 0) != 0) {
            entry.kind = FileSystem::EntryKind::Other; // a broken link
            return entry;
        }
        // Same outcome as a DT_LNK entry that leads to a folder, which ends as Other below because
        // its target is not a regular file.
        if (S_ISDIR(info.st_mode)) {
            entry.kind = FileSystem::EntryKind::Other;
            return entry;
        }
    } else if (type == DT_UNKNOWN && S_ISDIR(info.st_mode)) {
        entry.kind = FileSystem::EntryKind::Folder;
        return entry;
    }
    if (S_ISREG(info.st_mode)) {
        entry.kind = FileSystem::EntryKind::File;
        entry.size = info.st_size;
    } else {
        entry.kind = FileSystem::EntryKind::Other;
    }
    return entry;
}

// Follows links, so a link to a folder counts as a folder; any stat failure, including a denied
// path, reads as false.
bool statIs(const QByteArray& path, mode_t kind)
{
    if (path.isEmpty())
        return false;
    struct stat info {};
    if (::stat(path.constData(), &info) != 0)
        return false;
    return (info.st_mode & S_IFMT) == kind;
}

} // namespace

bool PosixFileSystem::folderExists(const QByteArray& path)
{
    return statIs(path, S_IFDIR);
}

bool PosixFileSystem::fileExists(const QByteArray& path)
{
    return statIs(path, S_IFREG);
}

FileSystem::Listing PosixFileSystem::listFolder(const QByteArray& path)
{
    Listing listing;
    int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        listing.error = errno;
        return listing;
    }
    // On success the stream owns fd and closedir closes it; on failure fd is still ours to close.
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        listing.error = errno;
        ::close(fd);
        return listing;
    }
    for (;;) {
        // readdir returns null both at the end and on an error, and examine may have left errno
        // set, so only a fresh zero tells the two apart.
        errno = 0;
        dirent* item = ::readdir(dir);
        if (!item) {
            if (errno != 0) {
                listing.error = errno;
                // A listing that broke off is handed back empty with its error, not as a partial
                // folder.
                listing.entries.clear();
            }
            break;
        }
        const char* name = item->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        listing.entries.push_back(examine(fd, name, item->d_type));
    }
    ::closedir(dir);
    return listing;
}

FileSystem::Contents PosixFileSystem::readHead(const QByteArray& path, qint64 maxBytes)
{
    Contents contents;
    // O_NONBLOCK: a fifo that replaced the file since the walk must not hang the run.
    int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        contents.error = errno;
        return contents;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        contents.error = ::fstat(fd, &info) != 0 ? errno : EINVAL;
        ::close(fd);
        return contents;
    }
    // With a maxBytes of 4096, a 10-byte file asks for 10 bytes; growth after the fstat is not
    // read.
    qint64 want = std::min<qint64>(maxBytes, std::max<qint64>(info.st_size, 0));
    contents.bytes.resize(want);
    qint64 done = 0;
    while (done < want) {
        ssize_t got = ::read(fd, contents.bytes.data() + done, static_cast<size_t>(want - done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            contents.error = errno;
            contents.bytes.clear();
            ::close(fd);
            return contents;
        }
        // The file shrank since the fstat; the truncate below drops the unfilled tail.
        if (got == 0)
            break;
        done += got;
    }
    contents.bytes.truncate(done);
    ::close(fd);
    return contents;
}

QString describeError(int error)
{
    char buffer[256];
    // The GNU strerror_r returns the text, which may or may not live in the buffer.
    const char* text = ::strerror_r(error, buffer, sizeof buffer);
    return QString::fromLocal8Bit(text);
}

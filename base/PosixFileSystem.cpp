#include "FileSystem.h"

#include "TextUtil.h"

#include <QString>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives entry (named name in the folder folderFd) its kind and, for a file, its size; type is
// what the listing said it is.
void examine(FileSystem::Entry& entry, int folderFd, const char* name, unsigned char type)
{
    if (type == DT_DIR) {
        entry.kind = FileSystem::EntryKind::Folder;
        return;
    }
    if (type == DT_FIFO || type == DT_SOCK || type == DT_CHR || type == DT_BLK) {
        entry.kind = FileSystem::EntryKind::Other;
        return;
    }
    struct stat info
    {
    };
    // Regular files and links are followed: a link to a file is a file of its target's size.
    // Unknown types are looked at without following first, so a link to a folder stays a link.
    int flags = type == DT_UNKNOWN ? AT_SYMLINK_NOFOLLOW : 0;
    if (fstatat(folderFd, name, &info, flags) != 0) {
        // A link whose target cannot be reached (missing, a loop, a part that is not a folder, a
        // name too long) is broken, not unreadable: the link itself is looked at to tell.
        if (type == DT_LNK)
            return examine(entry, folderFd, name, DT_UNKNOWN);
        entry.error = errno;
        entry.kind = errno == ENOENT ? FileSystem::EntryKind::Vanished : FileSystem::EntryKind::Unreadable;
        return;
    }
    if (type == DT_UNKNOWN && S_ISLNK(info.st_mode)) {
        if (fstatat(folderFd, name, &info, 0) != 0) {
            entry.kind = FileSystem::EntryKind::Other; // a broken link
            return;
        }
        if (S_ISDIR(info.st_mode)) {
            entry.kind = FileSystem::EntryKind::Other;
            return;
        }
    } else if (type == DT_UNKNOWN && S_ISDIR(info.st_mode)) {
        entry.kind = FileSystem::EntryKind::Folder;
        return;
    }
    if (S_ISREG(info.st_mode)) {
        entry.kind = FileSystem::EntryKind::File;
        entry.size = info.st_size;
        entry.stamp = fileStampOf(info);
    } else {
        entry.kind = FileSystem::EntryKind::Other;
    }
}

// Paths of this length and more are reached through their parent folder (see ReachedPath).
constexpr qsizetype kLongPath = 512;

// A path to act on: a folder descriptor and a part short enough for the kernel. Long paths (up to
// chains of thousands of nested folders, beyond PATH_MAX) are reached through their parent folder,
// opened a piece at a time from the parent reached last time when the path lies below it, so that
// a deep walk does not resolve its whole depth again for every folder.
class ReachedPath
{
public:
    ReachedPath(const QByteArray& path, PosixFileSystem::Anchor* anchor)
    {
        // A NUL would cut the path short and name another file.
        if (path.isEmpty() || path.contains('\0')) {
            m_error = ENOENT;
            return;
        }
        const qsizetype slash = path.lastIndexOf('/');
        if (path.size() < kLongPath || slash <= 0) {
            m_relative = path;
            return;
        }
        const QByteArray parent = path.left(slash);
        m_relative = path.mid(slash + 1);
        qsizetype start = 0;
        if (anchor->fd >= 0 && parent.startsWith(anchor->path) &&
            (parent.size() == anchor->path.size() || parent.at(anchor->path.size()) == '/')) {
            m_fd = ::fcntl(anchor->fd, F_DUPFD_CLOEXEC, 0);
            if (m_fd < 0)
                m_fd = AT_FDCWD;
            else if (parent.size() == anchor->path.size())
                return;
            else
                start = anchor->path.size() + 1;
        }
        while (start < parent.size()) {
            qsizetype end = parent.size();
            if (end - start >= PATH_MAX - 1) {
                end = parent.lastIndexOf('/', start + PATH_MAX - 2);
                if (end <= start) {
                    m_error = ENAMETOOLONG;
                    return;
                }
            }
            const QByteArray piece =
                start == 0 && end == 0 ? QByteArray("/") : parent.mid(start, end - start);
            const int next = ::openat(m_fd, piece.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (m_fd != AT_FDCWD)
                ::close(m_fd);
            if (next < 0) {
                m_fd = AT_FDCWD;
                m_error = errno;
                return;
            }
            m_fd = next;
            start = end + 1;
        }
        if (anchor->fd >= 0)
            ::close(anchor->fd);
        anchor->fd = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
        anchor->path = parent;
    }
    ~ReachedPath()
    {
        if (m_fd != AT_FDCWD)
            ::close(m_fd);
    }
    ReachedPath(const ReachedPath&) = delete;
    ReachedPath& operator=(const ReachedPath&) = delete;

    int error() const { return m_error; }
    int folder() const { return m_fd; }
    const char* relative() const { return m_relative.constData(); }

private:
    int m_fd = AT_FDCWD;
    int m_error = 0;
    QByteArray m_relative;
};

bool statIs(const QByteArray& path, mode_t kind, PosixFileSystem::Anchor* anchor)
{
    ReachedPath reached(path, anchor);
    if (reached.error() != 0)
        return false;
    struct stat info
    {
    };
    if (::fstatat(reached.folder(), reached.relative(), &info, 0) != 0)
        return false;
    return (info.st_mode & S_IFMT) == kind;
}

} // namespace

PosixFileSystem::~PosixFileSystem()
{
    if (m_anchor.fd >= 0)
        ::close(m_anchor.fd);
}

bool PosixFileSystem::folderExists(const QByteArray& path)
{
    if (!m_namedFolders.contains(path))
        return statIs(path, S_IFDIR, &m_anchor);
    // A subfolder a listing named: a link that took its place is not it, and one that only cannot
    // be looked at (its parent may be read but not entered) is still there.
    ReachedPath reached(path, &m_anchor);
    struct stat info
    {
    };
    int error = reached.error();
    if (error == 0 && ::fstatat(reached.folder(), reached.relative(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        error = errno;
    if (error != 0)
        return error != ENOENT && error != ENOTDIR;
    return S_ISDIR(info.st_mode);
}

bool PosixFileSystem::fileExists(const QByteArray& path)
{
    return statIs(path, S_IFREG, &m_anchor);
}

FileSystem::Listing PosixFileSystem::listFolder(const QByteArray& path)
{
    return list(path, false);
}

FileSystem::Listing PosixFileSystem::listFolderUnexamined(const QByteArray& path)
{
    return list(path, true);
}

FileSystem::Listing PosixFileSystem::list(const QByteArray& path, bool leaveFilesUnexamined)
{
    Listing listing;
    // A subfolder that a listing named is not followed should it have become a link since: the
    // link could lead anywhere out of the tree. It stays named until it is opened, as the walk asks
    // whether it is there when it was not.
    listing.namedByParent = m_namedFolders.contains(path);
    ReachedPath reached(path, &m_anchor);
    if (reached.error() != 0) {
        listing.error = reached.error();
        return listing;
    }
    const int noFollow = listing.namedByParent ? O_NOFOLLOW : 0;
    int fd = ::openat(reached.folder(), reached.relative(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | noFollow);
    if (fd < 0) {
        listing.error = errno;
        return listing;
    }
    if (listing.namedByParent)
        m_namedFolders.remove(path);
    // The directory is read in large blocks straight from the kernel: one call per few hundred
    // entries, and no stream to set up per folder.
    alignas(dirent64) char block[64 * 1024];
    std::vector<qsizetype> nameStarts;
    for (;;) {
        const ssize_t got = ::getdents64(fd, block, sizeof block);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            listing.error = errno;
            listing.entries.clear();
            break;
        }
        if (got == 0)
            break;
        for (ssize_t offset = 0; offset < got;) {
            const auto* item = reinterpret_cast<const dirent64*>(block + offset);
            offset += item->d_reclen;
            const char* name = item->d_name;
            if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
                continue;
            const unsigned char type =
                m_types == EntryTypes::FromListing ? item->d_type : static_cast<unsigned char>(DT_UNKNOWN);
            Entry& entry = listing.entries.emplace_back();
            nameStarts.push_back(listing.names.size());
            listing.names.append(name, static_cast<qsizetype>(std::strlen(name)) + 1);
            if (leaveFilesUnexamined && type == DT_REG)
                entry.kind = EntryKind::Unexamined;
            else
                examine(entry, fd, name, type);
        }
    }
    ::close(fd);
    if (listing.entries.empty())
        listing.names.clear();
    // A name of its own for each of thousands of entries would cost more than the listing.
    nameStarts.push_back(listing.names.size());
    for (std::size_t i = 0; i < listing.entries.size(); ++i) {
        Entry& entry = listing.entries[i];
        const qsizetype length = nameStarts[i + 1] - nameStarts[i] - 1; // without its NUL
        entry.name = QByteArray::fromRawData(listing.names.constData() + nameStarts[i], length);
        if (entry.kind == EntryKind::Folder)
            m_namedFolders.insert(text::joinFolderAndName(path, entry.name));
    }
    return listing;
}

void PosixFileSystem::examineListed(const QByteArray& path, Listing& listing)
{
    const auto unexamined = [](const Entry& entry) {
        return entry.kind == EntryKind::Unexamined;
    };
    if (std::none_of(listing.entries.begin(), listing.entries.end(), unexamined))
        return;
    ReachedPath reached(path, &m_anchor);
    const int noFollow = listing.namedByParent ? O_NOFOLLOW : 0;
    int fd = reached.error() != 0 ? -1
                                  : ::openat(reached.folder(), reached.relative(),
                                             O_PATH | O_DIRECTORY | O_CLOEXEC | noFollow);
    const int error = reached.error() != 0 ? reached.error() : fd < 0 ? errno : 0;
    for (Entry& entry : listing.entries) {
        if (!unexamined(entry))
            continue;
        if (fd >= 0) {
            examine(entry, fd, entry.name.constData(), DT_REG);
        } else {
            // The folder went (or became a link) since it was listed: so did its files, as far as
            // anyone can tell.
            entry.error = error;
            entry.kind = error == ENOENT || error == ENOTDIR ? EntryKind::Vanished : EntryKind::Unreadable;
        }
    }
    if (fd >= 0)
        ::close(fd);
}

std::unique_ptr<FileSystem> PosixFileSystem::independentCopy() const
{
    return std::make_unique<PosixFileSystem>(m_types);
}

FileSystem::Contents PosixFileSystem::readHead(const QByteArray& path, qint64 maxBytes)
{
    Contents contents;
    ReachedPath reached(path, &m_anchor);
    if (reached.error() != 0) {
        contents.error = reached.error();
        return contents;
    }
    // O_NONBLOCK: a fifo that replaced the file since the walk must not hang the run.
    int fd = ::openat(reached.folder(), reached.relative(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        contents.error = errno;
        return contents;
    }
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        contents.error = S_ISREG(info.st_mode) ? errno : EINVAL;
        ::close(fd);
        return contents;
    }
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

// GLib first: its headers use names that Qt's keyword macros would replace.
#include <glib.h>

#include "TrashLookup.h"

#include "PathBytes.h"
#include "base/TextUtil.h"

#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using FileIdentity = ShellServices::FileIdentity;
using TrashedItem = ShellServices::TrashedItem;

// Items of one name are numbered one after the other; past this many guesses reading the folder
// through is quicker than asking for each name.
constexpr int MaxGuessedNames = 64;

// Past this many looks along a chain of links GIO gives up, as the kernel would.
constexpr int MaxLinkLooks = 40;

// GLib's text, copied and freed.
QByteArray adopt(gchar* text)
{
    const QByteArray bytes(text);
    g_free(text);
    return bytes;
}

QByteArray folderOf(const QByteArray& path)
{
    return adopt(g_path_get_dirname(path.constData()));
}

// GIO's steps to the top of a mount, taken as it takes them, so that they end where its did: a
// link's target is cleaned by its text, and each step follows the links at the end of a path only.

QByteArray withoutTrailingSlashes(QByteArray path)
{
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

// Where a link leads: its target against the link's folder, "." and ".." taken by the letters.
QByteArray linkTarget(const QByteArray& link)
{
    char target[4096];
    const ssize_t length = ::readlink(link.constData(), target, sizeof target - 1);
    if (length < 0)
        return link;
    target[length] = '\0';
    if (g_path_is_absolute(target))
        return adopt(g_canonicalize_filename(target, nullptr));
    const QByteArray joined =
        adopt(g_build_filename(folderOf(withoutTrailingSlashes(link)).constData(), target, nullptr));
    return adopt(g_canonicalize_filename(joined.constData(), nullptr));
}

// The path with the links at its end followed, and the device of what it names.
std::optional<QByteArray> followLinks(QByteArray path, dev_t* device)
{
    for (int look = 0; look < MaxLinkLooks; ++look) {
        struct stat status
        {
        };
        if (::lstat(path.constData(), &status) != 0)
            return std::nullopt;
        if (!S_ISLNK(status.st_mode)) {
            if (device)
                *device = status.st_dev;
            return path;
        }
        path = linkTarget(path);
    }
    return std::nullopt;
}

// The folder of a path, the links at its end followed.
std::optional<QByteArray> parentOf(const QByteArray& path, dev_t* device)
{
    const QByteArray parent = folderOf(withoutTrailingSlashes(path));
    if (parent == ".")
        return std::nullopt;
    return followLinks(parent, device);
}

// Climbs from a folder, each step's links followed, to the last folder on its device.
std::optional<QByteArray> topOfMount(const QByteArray& folder, dev_t device)
{
    std::optional<QByteArray> top = followLinks(folder, nullptr);
    while (top && *top != "/") {
        dev_t parentDevice = 0;
        std::optional<QByteArray> parent = parentOf(*top, &parentDevice);
        if (parent && parentDevice != device)
            break;
        top = std::move(parent);
    }
    return top;
}

// Every folder on the way resolved, the last name as it is.
std::optional<QByteArray> withFoldersResolved(const QByteArray& path)
{
    const std::optional<QByteArray> parent = parentOf(path, nullptr);
    if (!parent)
        return std::nullopt;
    if (*parent == "/")
        return path;
    const std::optional<QByteArray> folder = withFoldersResolved(*parent);
    if (!folder)
        return std::nullopt;
    const QByteArray name = adopt(g_path_get_basename(path.constData()));
    return adopt(g_build_filename(folder->constData(), name.constData(), nullptr));
}

// Whether a path lies in a folder or is that folder, by the letters.
bool liesUnder(const QByteArray& path, const QByteArray& folder)
{
    return path.startsWith(folder) && (folder.isEmpty() || folder.endsWith('/') ||
                                       path.size() == folder.size() || path.at(folder.size()) == '/');
}

// The path a trash at the top of a mount records: from the top, when the path, resolved, lies
// under it; else the path itself.
QByteArray recordedFrom(const QByteArray& top, const QByteArray& path)
{
    const std::optional<QByteArray> resolved = withFoldersResolved(path);
    const std::optional<QByteArray> base = withFoldersResolved(top);
    if (!resolved || !base || !liesUnder(*resolved, *base))
        return path;
    qsizetype start = base->size();
    while (start < resolved->size() && resolved->at(start) == '/')
        ++start;
    return resolved->mid(start);
}

bool exists(const QByteArray& path)
{
    struct stat status
    {
    };
    return ::lstat(path.constData(), &status) == 0;
}

bool isTheFile(const QByteArray& path, const FileIdentity& identity)
{
    const std::optional<FileIdentity> found = fileIdentityOf(path);
    return found && found->device == identity.device && found->inode == identity.inode;
}

// The original path an information file records, decoded; nullopt when there is none to read.
std::optional<QByteArray> recordedPathIn(const QByteArray& infoPath)
{
    // A few lines; a path of the longest escaped is some 12 KB.
    constexpr qsizetype MostRead = 64 * 1024;
    const int file = ::open(infoPath.constData(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return std::nullopt;
    QByteArray contents(MostRead, Qt::Uninitialized);
    qsizetype length = 0;
    while (length < MostRead) {
        const ssize_t got = ::read(file, contents.data() + length, static_cast<size_t>(MostRead - length));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        length += got;
    }
    ::close(file);
    contents.truncate(length);
    for (const QByteArray& line : contents.split('\n')) {
        if (line.startsWith("Path="))
            return QByteArray::fromPercentEncoding(line.mid(5));
    }
    return std::nullopt;
}

// Whether the item of that name is the file trashed from the target's path.
bool isTheItem(const TrashTarget& target, const QByteArray& name, const FileIdentity& identity)
{
    if (!isTheFile(target.folder + "/files/" + name, identity))
        return false;
    const std::optional<QByteArray> recorded = recordedPathIn(target.folder + "/info/" + name + ".trashinfo");
    return !recorded || *recorded == target.recordedPath;
}

TrashedItem itemIn(const QByteArray& trashFolder, const QByteArray& name, const QByteArray& originalPath)
{
    TrashedItem item;
    item.originalPath = originalPath;
    item.trashedPath = trashFolder + "/files/" + name;
    const QByteArray info = trashFolder + "/info/" + name + ".trashinfo";
    if (exists(info))
        item.infoPath = info;
    // As it lies in the trash now, which is what a restore compares against.
    if (const std::optional<FileIdentity> identity = fileIdentityOf(item.trashedPath))
        item.identity = *identity;
    return item;
}

// The names a trash takes in turn until one is free; a name is skipped while either its item or
// its information file exists.
std::optional<QByteArray> guessName(const TrashTarget& target, const QByteArray& fileName,
                                    const FileIdentity& identity)
{
    for (int attempt = 1; attempt <= MaxGuessedNames; ++attempt) {
        const QByteArray name = trashItemName(fileName, attempt);
        if (isTheItem(target, name, identity))
            return name;
        if (!exists(target.folder + "/files/" + name) &&
            !exists(target.folder + "/info/" + name + ".trashinfo"))
            return std::nullopt; // the trash would have taken this name
    }
    return std::nullopt;
}

// readdir gives each entry's inode without a call per file, so even a trash of many thousand
// items is read through quickly.
std::optional<QByteArray> scanForInode(const TrashTarget& target, const FileIdentity& identity)
{
    const QByteArray files = target.folder + "/files";
    DIR* folder = ::opendir(files.constData());
    if (!folder)
        return std::nullopt;
    std::optional<QByteArray> found;
    while (const dirent* entry = ::readdir(folder)) {
        if (entry->d_ino != identity.inode)
            continue;
        const QByteArray name(entry->d_name);
        if (name != "." && name != ".." && isTheItem(target, name, identity)) {
            found = name;
            break;
        }
    }
    ::closedir(folder);
    return found;
}

} // namespace

std::optional<FileIdentity> fileIdentityOf(const QByteArray& path)
{
    if (!isUsablePath(path))
        return std::nullopt;
    struct stat status
    {
    };
    if (::lstat(path.constData(), &status) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino),
                        static_cast<qint64>(status.st_size),
                        static_cast<qint64>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

QByteArray trashItemName(const QByteArray& fileName, int attempt)
{
    if (attempt <= 1)
        return fileName;
    const QByteArray number = '.' + QByteArray::number(attempt);
    const qsizetype dot = fileName.indexOf('.');
    if (dot < 0)
        return fileName + number;
    return fileName.left(dot) + number + fileName.mid(dot);
}

std::optional<TrashTarget> trashTargetFor(const QByteArray& path)
{
    // The folder rather than the file: GIO's own choice, so that a file whose device differs from
    // its folder's (as on overlayfs) still goes to the home trash. Followed, as GIO stats it.
    struct stat folder
    {
    }, home{};
    if (::stat(folderOf(path).constData(), &folder) != 0 || ::stat(g_get_home_dir(), &home) != 0)
        return std::nullopt;
    // The home and data folders as GIO sees them: both read HOME and XDG_DATA_HOME once per process.
    if (folder.st_dev == home.st_dev)
        return TrashTarget{text::joinFolderAndName(QByteArray(g_get_user_data_dir()), "Trash"), path};

    dev_t device = 0;
    const std::optional<QByteArray> parent = parentOf(path, &device);
    const std::optional<QByteArray> top = parent ? topOfMount(*parent, device) : std::nullopt;
    if (!top)
        return std::nullopt;
    const uid_t uid = ::geteuid();
    const QByteArray uidText = QByteArray::number(static_cast<qulonglong>(uid));
    const QByteArray shared = text::joinFolderAndName(*top, ".Trash");
    struct stat status
    {
    };
    if (::lstat(shared.constData(), &status) == 0 && S_ISDIR(status.st_mode) && (status.st_mode & S_ISVTX)) {
        // GIO makes its folder there, and falls back when it cannot or finds another's.
        const QByteArray own = shared + '/' + uidText;
        if (::lstat(own.constData(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == uid)
            return TrashTarget{own, recordedFrom(*top, path)};
    }
    return TrashTarget{text::joinFolderAndName(*top, ".Trash-" + uidText), recordedFrom(*top, path)};
}

TrashedItem findTrashedItem(const TrashTarget& target, const QByteArray& originalPath,
                            const FileIdentity& identity)
{
    const QByteArray fileName = originalPath.mid(originalPath.lastIndexOf('/') + 1);
    std::optional<QByteArray> name = guessName(target, fileName, identity);
    if (!name)
        name = scanForInode(target, identity);
    if (name)
        return itemIn(target.folder, *name, originalPath);
    TrashedItem notFound;
    notFound.originalPath = originalPath;
    return notFound;
}

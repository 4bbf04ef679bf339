// GLib first: its headers use names that Qt's keyword macros would replace.
#include <glib.h>

#include "TrashLookup.h"

#include "PathBytes.h"
#include "base/TextUtil.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using FileIdentity = ShellServices::FileIdentity;
using TrashedItem = ShellServices::TrashedItem;

// Items of one name are numbered one after the other; past this many guesses reading the folder
// through is quicker than asking for each name.
constexpr int MaxGuessedNames = 64;

std::optional<dev_t> deviceOf(const QByteArray& path)
{
    struct stat status
    {
    };
    if (::stat(path.constData(), &status) != 0)
        return std::nullopt;
    return status.st_dev;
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
std::optional<QByteArray> guessName(const QByteArray& trashFolder, const QByteArray& fileName,
                                    const FileIdentity& identity)
{
    for (int attempt = 1; attempt <= MaxGuessedNames; ++attempt) {
        const QByteArray name = trashItemName(fileName, attempt);
        const QByteArray item = trashFolder + "/files/" + name;
        if (isTheFile(item, identity))
            return name;
        if (!exists(item) && !exists(trashFolder + "/info/" + name + ".trashinfo"))
            return std::nullopt; // the trash would have taken this name
    }
    return std::nullopt;
}

// readdir gives each entry's inode without a call per file, so even a trash of many thousand
// items is read through quickly.
std::optional<QByteArray> scanForInode(const QByteArray& trashFolder, const FileIdentity& identity)
{
    const QByteArray files = trashFolder + "/files";
    DIR* folder = ::opendir(files.constData());
    if (!folder)
        return std::nullopt;
    std::optional<QByteArray> found;
    while (const dirent* entry = ::readdir(folder)) {
        if (entry->d_ino != identity.inode)
            continue;
        const QByteArray name(entry->d_name);
        if (name != "." && name != ".." && isTheFile(files + '/' + name, identity)) {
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

QByteArrayList trashFoldersFor(const QByteArray& path)
{
    // The data folder as GIO sees it: both read XDG_DATA_HOME once per process.
    QByteArrayList folders{text::joinFolderAndName(QByteArray(g_get_user_data_dir()), "Trash")};

    // The top of the mount: the last folder upwards still on the device of the file's folder.
    QByteArray top = text::folderOfPath(absolutePath(path));
    const std::optional<dev_t> device = deviceOf(top);
    if (!device)
        return folders;
    while (top != "/") {
        const QByteArray parent = text::folderOfPath(top);
        if (deviceOf(parent) != device)
            break;
        top = parent;
    }
    const QByteArray uid = QByteArray::number(static_cast<qulonglong>(::geteuid()));
    for (const QByteArray& folder :
         {text::joinFolderAndName(top, ".Trash/" + uid), text::joinFolderAndName(top, ".Trash-" + uid)}) {
        if (!folders.contains(folder))
            folders.append(folder);
    }
    return folders;
}

TrashedItem findTrashedItem(const QByteArrayList& trashFolders, const QByteArray& originalPath,
                            const FileIdentity& identity)
{
    // A trash moves the file within its file system: only a trash on the file's device can hold it.
    QByteArrayList onDevice;
    for (const QByteArray& folder : trashFolders) {
        if (deviceOf(folder + "/files") == static_cast<dev_t>(identity.device))
            onDevice.append(folder);
    }
    const QByteArray fileName = originalPath.mid(originalPath.lastIndexOf('/') + 1);
    for (const QByteArray& folder : onDevice) {
        if (const std::optional<QByteArray> name = guessName(folder, fileName, identity))
            return itemIn(folder, *name, originalPath);
    }
    for (const QByteArray& folder : onDevice) {
        if (const std::optional<QByteArray> name = scanForInode(folder, identity))
            return itemIn(folder, *name, originalPath);
    }
    TrashedItem notFound;
    notFound.originalPath = originalPath;
    return notFound;
}

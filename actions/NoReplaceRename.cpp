#include "NoReplaceRename.h"

#include "PathBytes.h"
#include "base/FileIdentity.h"
#include "base/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

ShellServices::Outcome failure(int error)
{
    return {false, describeError(error)};
}

// The file a path names itself (a final symbolic link not followed), by device and inode.
std::optional<FileIdentity> identityOf(const QByteArray& path)
{
    struct stat status
    {
    };
    if (::lstat(path.constData(), &status) != 0)
        return std::nullopt;
    return fileIdentityOf(status);
}

bool stillNames(const QByteArray& path, const FileIdentity& file)
{
    const std::optional<FileIdentity> now = identityOf(path);
    return now && *now == file;
}

} // namespace

ShellServices::Outcome renameWithoutReplacing(const QByteArray& from, const QByteArray& to)
{
    if (!isUsablePath(from) || !isUsablePath(to))
        return failure(ENOENT);
    if (namesAFolder(from))
        return failure(EISDIR);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return {true, {}};
    const int error = errno;
    // A file system that cannot honour RENAME_NOREPLACE answers EINVAL. A plain rename() would
    // silently replace an existing target, so the fallback is a hard link, which the system
    // refuses with EEXIST when the new name is taken.
    if (error == EINVAL)
        return renameByLinking(from, to);
    return failure(error);
}

ShellServices::Outcome renameByLinking(const QByteArray& from, const QByteArray& to,
                                       const std::function<void()>& afterLinking)
{
    if (!isUsablePath(from) || !isUsablePath(to))
        return failure(ENOENT);
    if (namesAFolder(from))
        return failure(EISDIR);
    // Flags 0: a symbolic link is linked itself, not its target.
    if (::linkat(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), 0) != 0)
        return failure(errno);
    const std::optional<FileIdentity> linked = identityOf(to);
    if (!linked)
        return failure(errno);
    if (afterLinking)
        afterLinking();
    // Another program may have put something else at the old name since it was linked: that is
    // not the file meant and keeps its name, and the new name goes again, so that either
    // everything or nothing is renamed.
    if (!stillNames(from, *linked)) {
        if (stillNames(to, *linked))
            ::unlink(to.constData());
        return failure(ENOENT);
    }
    if (::unlink(from.constData()) != 0) {
        const int error = errno;
        // The file still has its old name; take back the new one, but only while it is still
        // the link made above.
        if (stillNames(to, *linked))
            ::unlink(to.constData());
        return failure(error);
    }
    return {true, {}};
}

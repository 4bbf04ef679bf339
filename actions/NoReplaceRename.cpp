#include "NoReplaceRename.h"

#include "PathBytes.h"
#include "engine/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

ShellServices::Outcome failure(int error)
{
    return {false, describeError(error)};
}

bool sameFile(const QByteArray& a, const QByteArray& b)
{
    struct stat first
    {
    };
    struct stat second
    {
    };
    return ::lstat(a.constData(), &first) == 0 && ::lstat(b.constData(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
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

ShellServices::Outcome renameByLinking(const QByteArray& from, const QByteArray& to)
{
    if (!isUsablePath(from) || !isUsablePath(to))
        return failure(ENOENT);
    if (namesAFolder(from))
        return failure(EISDIR);
    // Flags 0: a symbolic link is linked itself, not its target.
    if (::linkat(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), 0) != 0)
        return failure(errno);
    if (::unlink(from.constData()) != 0) {
        const int error = errno;
        // The file still has its old name; take back the new one, but only while it is still
        // the link made above.
        if (sameFile(from, to))
            ::unlink(to.constData());
        return failure(error);
    }
    return {true, {}};
}

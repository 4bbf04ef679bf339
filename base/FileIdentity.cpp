#include "FileIdentity.h"

#include <sys/stat.h>

std::optional<FileIdentity> fileIdentity(const QByteArray& path)
{
    struct stat status;
    if (path.isEmpty() || ::stat(path.constData(), &status) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

bool isSymbolicLink(const QByteArray& path)
{
    struct stat status;
    return !path.isEmpty() && ::lstat(path.constData(), &status) == 0 && S_ISLNK(status.st_mode);
}

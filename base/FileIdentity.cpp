#include "FileIdentity.h"

#include <cstring>

#include <sys/stat.h>

std::optional<FileIdentity> fileIdentity(const QByteArray& path)
{
    struct stat status;
    if (path.isEmpty() || ::stat(path.constData(), &status) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

QByteArray fileIdentityKey(const QByteArray& path)
{
    if (const std::optional<FileIdentity> identity = fileIdentity(path)) {
        QByteArray key(1 + sizeof identity->device + sizeof identity->inode, '\x01');
        std::memcpy(key.data() + 1, &identity->device, sizeof identity->device);
        std::memcpy(key.data() + 1 + sizeof identity->device, &identity->inode, sizeof identity->inode);
        return key;
    }
    return '\0' + path;
}

bool isSymbolicLink(const QByteArray& path)
{
    struct stat status;
    return !path.isEmpty() && ::lstat(path.constData(), &status) == 0 && S_ISLNK(status.st_mode);
}

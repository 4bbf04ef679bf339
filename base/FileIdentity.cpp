/*
 * Turns the results of stat calls into identities, stamps and byte keys for telling files apart.
 * The functions on a stat structure only convert; those on a path ask the system themselves,
 * following links except in isSymbolicLink.
 */
#include "FileIdentity.h"

#include <cstring>

#include <sys/stat.h>

FileIdentity fileIdentityOf(const struct stat& info)
{
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

FileStamp fileStampOf(const struct stat& info)
{
    // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005.
    return {fileIdentityOf(info), info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec,
            info.st_ctim.tv_sec * 1000000000LL + info.st_ctim.tv_nsec};
}

std::optional<FileIdentity> fileIdentity(const QByteArray& path)
{
    struct stat status;
    if (path.isEmpty() || ::stat(path.constData(), &status) != 0)
        return std::nullopt;
    return fileIdentityOf(status);
}

QByteArray fileIdentityKey(const QByteArray& path)
{
    if (const std::optional<FileIdentity> identity = fileIdentity(path)) {
        // The first byte, 1 here and 0 before a path, keeps the two kinds of key from ever being
        // equal.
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

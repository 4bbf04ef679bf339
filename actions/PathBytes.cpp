/*
 * Works on raw path bytes without decoding them as text; callers check isUsablePath first, since
 * lstat stops at a NUL.
 */
#include "PathBytes.h"

#include "base/TextUtil.h"

#include <filesystem>
#include <system_error>

#include <sys/stat.h>

bool isUsablePath(const QByteArray& path)
{
    return !path.isEmpty() && !path.contains('\0');
}

bool namesAFolder(const QByteArray& path)
{
    struct stat status
    {
    };
    // Also false when lstat fails, so false does not prove a file exists.
    return ::lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

QByteArray absolutePath(const QByteArray& path)
{
    if (path.startsWith('/'))
        return path;
    std::error_code error;
    // native() holds the bytes of the current folder, whatever their encoding.
    const std::string folder = std::filesystem::current_path(error).native();
    // With no readable current folder, the path comes back still relative.
    if (error)
        return path;
    return text::joinFolderAndName(QByteArray(folder.data(), static_cast<qsizetype>(folder.size())), path);
}

QString fileUrlFromPath(const QByteArray& path)
{
    return QStringLiteral("file://") + QString::fromLatin1(absolutePath(path).toPercentEncoding("/"));
}

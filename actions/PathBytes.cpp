#include "PathBytes.h"

#include "engine/TextUtil.h"

#include <filesystem>
#include <system_error>

bool isUsablePath(const QByteArray& path)
{
    return !path.isEmpty() && !path.contains('\0');
}

QByteArray absolutePath(const QByteArray& path)
{
    if (path.startsWith('/'))
        return path;
    std::error_code error;
    // native() holds the bytes of the current folder, whatever their encoding.
    const std::string folder = std::filesystem::current_path(error).native();
    if (error)
        return path;
    return text::joinFolderAndName(QByteArray(folder.data(), static_cast<qsizetype>(folder.size())), path);
}

QString fileUrlFromPath(const QByteArray& path)
{
    return QStringLiteral("file://") + QString::fromLatin1(absolutePath(path).toPercentEncoding("/"));
}

/*
 * Works on files through POSIX calls and std::filesystem, with names and contents kept as bytes
 * throughout. The functions share no state. A path that cannot be opened comes back as false, a
 * null array or an empty list.
 */
#include "support/ByteFiles.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace bytefiles {

bool write(const QByteArray& path, const QByteArray& contents)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, contents.constData(), static_cast<size_t>(contents.size())) ==
                         static_cast<ssize_t>(contents.size());
    // close comes first in the test, so the descriptor is released even when the write fell short.
    return ::close(fd) == 0 && written;
}

QByteArray read(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    // Empty but not null: an empty file must differ from one that cannot be read.
    QByteArray contents("");
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        contents.append(buffer, got);
    ::close(fd);
    return got < 0 ? QByteArray() : contents;
}

bool exists(const QByteArray& path)
{
    struct stat info
    {
    };
    // lstat does not follow links, so a dangling symlink counts as existing.
    return ::lstat(path.constData(), &info) == 0;
}

QByteArrayList list(const QByteArray& folder)
{
    QByteArrayList names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder.toStdString(), error)) {
        const std::string name = entry.path().filename().native();
        names.append(QByteArray(name.data(), static_cast<qsizetype>(name.size())));
    }
    // The directory iterator promises no order.
    std::sort(names.begin(), names.end());
    return names;
}

QByteArrayList hostileNames()
{
    return {
        "with space.mp3",
        "quote ' and \".mp3",
        "-rf",
        "$(touch x)",
        "a;b",
        "`id`",
        "new\nline.mp3",
        "50%25 #frag?.mp3",
        "\xb8\xe8\xc7\xfa.mp3",
        "\xe6\xa3\xa0\xe5\xb2\x9a \xe5\x90\x8d\xe9\x95\x9c.txt",
    };
}

} // namespace bytefiles

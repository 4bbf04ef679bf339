#include "TrashFolders.h"

#include "base/TextUtil.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace {

// "\040" and the like, as the kernel writes a space, tab, newline or backslash in a mount point.
QByteArray unescapedMountField(const QByteArray& field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const QByteArray digits = field.mid(i + 1, 3);
            bool ok = false;
            const int value = digits.toInt(&ok, 8);
            if (ok && digits.size() == 3) {
                out += static_cast<char>(value);
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

QByteArray homeTrashPath()
{
    QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    // XDG base folders count only when given as absolute paths.
    if (!dataHome.startsWith('/'))
        dataHome = QFile::encodeName(QDir::homePath()) + "/.local/share";
    return text::joinFolderAndName(dataHome, QByteArrayLiteral("Trash"));
}

bool isUserTrashName(const QByteArray& name)
{
    if (!name.startsWith(".Trash-") || name.size() == 7)
        return false;
    for (qsizetype i = 7; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9')
            return false;
    }
    return true;
}

std::optional<FileIdentity> identityWithoutLinks(const QByteArray& path)
{
    struct stat status;
    if (::lstat(path.constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

} // namespace

QSet<QByteArray> mountPointsOfSystem()
{
    QSet<QByteArray> points;
    QFile file(QStringLiteral("/proc/self/mountinfo"));
    if (!file.open(QIODevice::ReadOnly))
        return points;
    // Each line: mount id, parent id, major:minor, root, mount point, ...
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() > 4)
            points.insert(unescapedMountField(fields[4]));
    }
    return points;
}

TrashFolders::TrashFolders() : TrashFolders(homeTrashPath(), mountPointsOfSystem()) {}

TrashFolders::TrashFolders(const QByteArray& homeTrash, QSet<QByteArray> mountPoints)
    : m_homeTrash(fileIdentity(homeTrash)), m_mountPoints(std::move(mountPoints))
{}

bool TrashFolders::isMountTop(const QByteArray& folder) const
{
    if (m_mountPoints.contains(folder))
        return true;
    // A mount reached by another path: the top of a file system lies on another device than
    // its parent, or is its own parent.
    struct stat own;
    struct stat above;
    const QByteArray parent = folder == "/" ? folder : folder + "/..";
    if (::stat(folder.constData(), &own) != 0 || ::stat(parent.constData(), &above) != 0)
        return false;
    return own.st_dev != above.st_dev || own.st_ino == above.st_ino;
}

bool TrashFolders::isTrashFolder(const QByteArray& parent, const QByteArray& name) const
{
    if (name == "Trash") {
        if (!m_homeTrash)
            return false;
        const std::optional<FileIdentity> identity =
            identityWithoutLinks(text::joinFolderAndName(parent, name));
        return identity && *identity == *m_homeTrash;
    }
    if (name == ".Trash" || isUserTrashName(name))
        return isMountTop(parent);
    return false;
}

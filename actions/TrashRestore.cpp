#include "TrashRestore.h"

#include "NoReplaceRename.h"
#include "PathBytes.h"
#include "TrashLookup.h"
#include "base/FileSystem.h"
#include "base/TextUtil.h"

#include <QByteArrayList>

#include <cerrno>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

ShellServices::Outcome failure(int error)
{
    return {false, describeError(error)};
}

bool exists(const QByteArray& path)
{
    struct stat status
    {
    };
    return ::lstat(path.constData(), &status) == 0;
}

void removeFolders(const QByteArrayList& made)
{
    // Deepest first; a folder another program has put something in since stays.
    for (auto folder = made.crbegin(); folder != made.crend(); ++folder)
        ::rmdir(folder->constData());
}

// Makes the folders missing on the way to folder, outermost first, into made; on failure the
// error number, with the folders made so far removed again.
int makeMissingFolders(const QByteArray& folder, QByteArrayList& made)
{
    QByteArrayList missing;
    for (QByteArray step = folder; !step.isEmpty() && !exists(step); step = text::folderOfPath(step)) {
        missing.prepend(step);
        if (step == "/")
            break;
    }
    for (const QByteArray& step : missing) {
        // The mode as for any new folder; the user's umask takes from it.
        if (::mkdir(step.constData(), 0777) == 0) {
            made.append(step);
        } else if (errno != EEXIST) {
            const int error = errno;
            removeFolders(made);
            made.clear();
            return error;
        }
    }
    return 0;
}

} // namespace

ShellServices::Outcome restoreTrashedItem(const ShellServices::TrashedItem& item)
{
    if (item.isEmpty() || !isUsablePath(item.trashedPath) || !isUsablePath(item.originalPath))
        return failure(ENOENT);
    // Emptied from the trash, or another item of the same name in its place: the file that was
    // trashed is not there any more.
    const std::optional<ShellServices::FileIdentity> now = fileIdentityOf(item.trashedPath);
    if (!now || *now != item.identity)
        return failure(ENOENT);
    // Asked first so that a taken path does not leave new folders behind; the rename below
    // refuses it anyway should it be taken in the meantime.
    if (exists(item.originalPath))
        return failure(EEXIST);

    QByteArrayList made;
    if (const int error = makeMissingFolders(text::folderOfPath(item.originalPath), made))
        return failure(error);
    const ShellServices::Outcome moved = renameWithoutReplacing(item.trashedPath, item.originalPath);
    if (!moved.ok) {
        removeFolders(made);
        return moved;
    }
    // Its information file would list a file that is no longer in the trash.
    if (!item.infoPath.isEmpty())
        ::unlink(item.infoPath.constData());
    return moved;
}

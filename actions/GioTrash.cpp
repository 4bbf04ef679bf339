// GIO first: its headers use names that Qt's keyword macros would replace.
#include <gio/gio.h>

#include "GioTrash.h"

#include "PathBytes.h"
#include "TrashLookup.h"
#include "base/FileSystem.h"

#include <cerrno>
#include <optional>

namespace {

ShellServices::TrashOutcome failure(const QString& error)
{
    ShellServices::TrashOutcome outcome;
    outcome.error = error;
    return outcome;
}

} // namespace

ShellServices::TrashOutcome trashWithGio(const QByteArray& path)
{
    if (!isUsablePath(path))
        return failure(describeError(ENOENT));
    // GIO would trash a folder as readily as a file. Asked right before the path goes to GIO; the
    // moment between the two stays open.
    if (namesAFolder(path))
        return failure(describeError(EISDIR));
    const std::optional<ShellServices::FileIdentity> before = fileIdentityOf(path);
    GFile* file = g_file_new_for_path(path.constData());
    // The path as GIO holds it (absolute and cleaned), from which it finds the trash.
    gchar* gioPath = g_file_get_path(file);
    const QByteArray trashedFrom(gioPath);
    g_free(gioPath);
    GError* error = nullptr;
    const bool trashed = g_file_trash(file, nullptr, &error);
    g_object_unref(file);
    if (!trashed) {
        ShellServices::TrashOutcome outcome = failure(QString::fromUtf8(error ? error->message : ""));
        g_clear_error(&error);
        return outcome;
    }
    ShellServices::TrashOutcome outcome;
    outcome.ok = true;
    const QByteArray originalPath = absolutePath(path);
    // Asked after the move, which may have made the trash folder GIO chose.
    const std::optional<TrashTarget> target = trashTargetFor(trashedFrom);
    if (before && target)
        outcome.item = findTrashedItem(*target, originalPath, *before);
    else
        outcome.item.originalPath = originalPath;
    return outcome;
}

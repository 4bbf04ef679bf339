// GIO first: its headers use names that Qt's keyword macros would replace.
#include <gio/gio.h>

#include "GioTrash.h"

#include "PathBytes.h"
#include "base/FileSystem.h"

#include <cerrno>

ShellServices::Outcome trashWithGio(const QByteArray& path)
{
    if (!isUsablePath(path))
        return {false, describeError(ENOENT)};
    // GIO would trash a folder as readily as a file. Asked right before the path goes to GIO; the
    // moment between the two stays open.
    if (namesAFolder(path))
        return {false, describeError(EISDIR)};
    GFile* file = g_file_new_for_path(path.constData());
    GError* error = nullptr;
    const bool trashed = g_file_trash(file, nullptr, &error);
    g_object_unref(file);
    if (trashed)
        return {true, {}};
    ShellServices::Outcome outcome{false, QString::fromUtf8(error ? error->message : "")};
    g_clear_error(&error);
    return outcome;
}

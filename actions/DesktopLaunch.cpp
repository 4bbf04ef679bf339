// GIO first: its headers use names that Qt's keyword macros would replace.
#include <gio/gio.h>

#include "DesktopLaunch.h"

#include "PathBytes.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace {

const char* const FallbackTextEditors[] = {
    "gnome-text-editor", "gedit", "kate", "mousepad", "xed", "pluma", "featherpad",
};

bool launchWithApplication(GAppInfo* application, const QByteArray& absolute)
{
    // A GFile made from the bytes reaches names that are not valid UTF-8; GIO hands the
    // application the path or the URL, whichever its desktop entry asks for.
    GFile* file = g_file_new_for_path(absolute.constData());
    GList files{file, nullptr, nullptr};
    GError* error = nullptr;
    const bool launched = g_app_info_launch(application, &files, nullptr, &error);
    g_clear_error(&error);
    g_object_unref(file);
    return launched;
}

// The program and the path as raw bytes: a QString argument could not carry a name that is not
// valid UTF-8. GLib reaps the detached child itself.
bool spawnDetached(const QByteArray& program, const QByteArray& argument)
{
    QByteArray programBytes = program;
    QByteArray argumentBytes = argument;
    char* argv[] = {programBytes.data(), argumentBytes.data(), nullptr};
    GError* error = nullptr;
    const bool spawned =
        g_spawn_async(nullptr, argv, nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &error);
    g_clear_error(&error);
    return spawned;
}

} // namespace

bool launchDefaultApplication(const QByteArray& path)
{
    if (!isUsablePath(path))
        return false;
    const QString url = fileUrlFromPath(path);
    GError* error = nullptr;
    const bool launched = g_app_info_launch_default_for_uri(url.toLatin1().constData(), nullptr, &error);
    g_clear_error(&error);
    if (launched)
        return true;
    // The URL is plain ASCII, so a QString argument carries it exactly.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    return !opener.isEmpty() && QProcess::startDetached(opener, {url});
}

bool launchTextEditor(const QByteArray& path)
{
    if (!isUsablePath(path))
        return false;
    const QByteArray absolute = absolutePath(path);
    if (GAppInfo* application = g_app_info_get_default_for_type("text/plain", FALSE)) {
        const bool launched = launchWithApplication(application, absolute);
        g_object_unref(application);
        if (launched)
            return true;
    }
    for (const char* name : FallbackTextEditors) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!program.isEmpty())
            return spawnDetached(QFile::encodeName(program), absolute);
    }
    return false;
}

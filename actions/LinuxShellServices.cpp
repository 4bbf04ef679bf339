/*
 * Passes each desktop request to a helper or Qt call and hands back its result, keeping no state
 * between calls. Showing files is the exception with logic of its own: it vets the paths, asks the
 * file manager over the session bus, and opens a folder when that fails.
 */
#include "LinuxShellServices.h"

#include "DesktopLaunch.h"
#include "DesktopNotification.h"
#include "FileManagerReveal.h"
#include "GioTrash.h"
#include "NoReplaceRename.h"
#include "PathBytes.h"
#include "TrashRestore.h"
#include "base/TextUtil.h"

#include <QDBusConnection>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <utility>

bool LinuxShellServices::openWithDefaultApplication(const QByteArray& path)
{
    return launchDefaultApplication(path);
}

bool LinuxShellServices::openInTextEditor(const QByteArray& path)
{
    return launchTextEditor(path);
}

void LinuxShellServices::showInFolder(const QByteArrayList& paths, ShowDone done)
{
    // One unusable path refuses the whole list, and done runs before this returns. Without the
    // check, an empty list would break paths.first() below, and a bad path would end in the
    // fallback opening a folder.
    if (paths.isEmpty() || !std::all_of(paths.cbegin(), paths.cend(), isUsablePath)) {
        done(false);
        return;
    }
    // The answer comes later from the event loop, so the lambda owns its copy of the first path
    // and the callback. When shown is true, the folder is not opened.
    showInFileManager(QDBusConnection::sessionBus(), paths, FileManagerReplyTimeoutMs,
                      [first = paths.first(), done = std::move(done)](bool shown) {
                          // A folder at least, with the first file in it.
                          done(shown || launchDefaultApplication(text::folderOfPath(first)));
                      });
}

ShellServices::TrashOutcome LinuxShellServices::moveToTrash(const QByteArray& path)
{
    return trashWithGio(path);
}

ShellServices::Outcome LinuxShellServices::restoreFromTrash(const TrashedItem& item)
{
    return restoreTrashedItem(item);
}

ShellServices::Outcome LinuxShellServices::renameNoReplace(const QByteArray& from, const QByteArray& to)
{
    return renameWithoutReplacing(from, to);
}

bool LinuxShellServices::openWebPage(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

bool LinuxShellServices::startProgram(const QString& program, const QStringList& arguments)
{
    // An empty result means the program was not found, so nothing is started. True means only that
    // the process started, not that it succeeded.
    const QString executable = QStandardPaths::findExecutable(program);
    return !executable.isEmpty() && QProcess::startDetached(executable, arguments);
}

QString LinuxShellServices::desktopFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

void LinuxShellServices::showNotification(const QString& summary, const QString& body)
{
    // The summary is the program's name; the desktop entry gives the notice the program's icon.
    sendDesktopNotification(QDBusConnection::sessionBus(), summary, QGuiApplication::desktopFileName(),
                            summary, body);
}

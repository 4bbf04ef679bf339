#include "LinuxShellServices.h"

#include "DesktopLaunch.h"
#include "FileManagerReveal.h"
#include "GioTrash.h"
#include "NoReplaceRename.h"
#include "PathBytes.h"
#include "base/TextUtil.h"

#include <QDBusConnection>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

#include <utility>

bool LinuxShellServices::openWithDefaultApplication(const QByteArray& path)
{
    return launchDefaultApplication(path);
}

bool LinuxShellServices::openInTextEditor(const QByteArray& path)
{
    return launchTextEditor(path);
}

void LinuxShellServices::showInFolder(const QByteArray& path, ShowDone done)
{
    if (!isUsablePath(path)) {
        done(false);
        return;
    }
    showInFileManager(QDBusConnection::sessionBus(), path, FileManagerReplyTimeoutMs,
                      [path, done = std::move(done)](bool shown) {
                          // The folder at least, with the file in it.
                          done(shown || launchDefaultApplication(text::folderOfPath(path)));
                      });
}

ShellServices::Outcome LinuxShellServices::moveToTrash(const QByteArray& path)
{
    return trashWithGio(path);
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
    const QString executable = QStandardPaths::findExecutable(program);
    return !executable.isEmpty() && QProcess::startDetached(executable, arguments);
}

QString LinuxShellServices::desktopFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

/*
 * Finds a user whom permission checks apply to and keeps the answer for the whole process. Callers
 * get copies and must look at unavailable before they use the rest.
 */
#include "UnprivilegedUser.h"

#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>

namespace {

constexpr uid_t Nobody = 65534;

UnprivilegedUser findUser()
{
    UnprivilegedUser user;
    if (::geteuid() != 0) {
        user.uid = ::geteuid();
        user.gid = ::getegid();
        return user;
    }
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty()) {
        user.unavailable = QStringLiteral("the tests run as root and setpriv is not on PATH");
        return user;
    }
    user.uid = Nobody;
    user.gid = Nobody;
    // Clearing the groups drops root's supplementary ones, which could still open files to nobody.
    // The "--" ends setpriv's own options, so the command appended later is left alone.
    user.launcher = {setpriv, QStringLiteral("--reuid=%1").arg(Nobody),
                     QStringLiteral("--regid=%1").arg(Nobody), QStringLiteral("--clear-groups"),
                     QStringLiteral("--")};
    // Root may be barred from becoming nobody (a user namespace), and nobody from a folder on the
    // way to the probe: tried once.
    QProcess trial;
    trial.setProgram(user.launcher.first());
    trial.setArguments(user.launcher.mid(1) +
                       QStringList{QStringLiteral(SHELL_ACTION_PROBE), QStringLiteral("desktop-folder")});
    trial.start();
    if (!trial.waitForFinished(30000) || trial.exitStatus() != QProcess::NormalExit ||
        trial.exitCode() != 0) {
        user.unavailable = QStringLiteral("the tests run as root and setpriv cannot start the probe as "
                                          "nobody (65534): ") +
                           QString::fromLocal8Bit(trial.readAllStandardError()).trimmed();
        // The ids stay set, and an empty launcher otherwise means the tests' own user, so only
        // unavailable tells this case apart.
        user.launcher.clear();
    }
    return user;
}

} // namespace

UnprivilegedUser unprivilegedUser()
{
    static const UnprivilegedUser user = findUser();
    return user;
}

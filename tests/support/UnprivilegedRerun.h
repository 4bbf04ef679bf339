#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <unistd.h>

#include <gtest/gtest.h>

// Permissions bind everyone but root, who passes every check. A test of what they forbid runs as
// it is when the tests do not run as root; under root it runs again, alone, in a process of the
// user nobody (65534) started through setpriv, and that run's outcome is the test's.
struct UnprivilegedRerun
{
    bool done = false;   // the test ran again as nobody: its own body must not run here
    bool passed = false; // and passed there
    QString output;      // the rerun's, to show when it failed
    QString unavailable; // why it could not be run again as nobody (the test is then skipped)
};

inline UnprivilegedRerun rerunAsNobodyUnderRoot()
{
    UnprivilegedRerun rerun;
    if (::geteuid() != 0)
        return rerun;
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty()) {
        rerun.unavailable = QStringLiteral("the tests run as root and setpriv is not on PATH");
        return rerun;
    }
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    const QString name = QString::fromUtf8(test.test_suite_name()) + u'.' + QString::fromUtf8(test.name());
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(setpriv, {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                          QStringLiteral("--clear-groups"), QStringLiteral("--"),
                          QCoreApplication::applicationFilePath(), QStringLiteral("--gtest_filter=") + name});
    const bool finished = child.waitForFinished(300000);
    rerun.output = QString::fromLocal8Bit(child.readAll());
    // Root may be barred from becoming nobody (a user namespace), and nobody from the test
    // program or a folder on the way to it.
    if (!rerun.output.contains(QStringLiteral("[ RUN      ] ") + name)) {
        rerun.unavailable = QStringLiteral("the tests run as root and cannot run again as nobody (65534): ") +
                            rerun.output.trimmed();
        return rerun;
    }
    if (rerun.output.contains(QStringLiteral("[  SKIPPED ] ") + name)) {
        rerun.unavailable = QStringLiteral("skipped when run again as nobody: ") + rerun.output.trimmed();
        return rerun;
    }
    rerun.done = true;
    rerun.passed = finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
                   rerun.output.contains(QStringLiteral("[       OK ] ") + name);
    return rerun;
}

/*
 * Runs the probe program once, directly or through a launcher, and returns its output and whether
 * it ended well. The call blocks its caller but spins a local event loop, so the callback can see
 * output while the probe is still running.
 */
#include "ProbeProcess.h"

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

ProbeResult runProbe(const QString& action, const QByteArrayList& paths,
                     const QProcessEnvironment& environment, const QString& workingFolder,
                     const QStringList& launcher,
                     const std::function<void(const QByteArray& output)>& onOutput)
{
    QStringList arguments{action};
    // Hex carries any byte unchanged through QString arguments: the byte b8 travels as the two
    // letters "b8".
    for (const QByteArray& path : paths)
        arguments.append(QString::fromLatin1(path.toHex()));
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.setWorkingDirectory(workingFolder);
    probe.setProcessChannelMode(QProcess::SeparateChannels);
    if (launcher.isEmpty()) {
        probe.setProgram(QStringLiteral(SHELL_ACTION_PROBE));
    } else {
        probe.setProgram(launcher.first());
        // The launcher's own arguments come before the probe: a launcher of {x, y} runs x with y,
        // the probe, the action and the paths.
        arguments = launcher.mid(1) + QStringList{QStringLiteral(SHELL_ACTION_PROBE)} + arguments;
    }
    probe.setArguments(arguments);

    QByteArray output;
    if (onOutput) {
        QObject::connect(&probe, &QProcess::readyReadStandardOutput, [&] {
            output += probe.readAllStandardOutput();
            // Passes everything received so far, not just the newest piece.
            onOutput(output);
        });
    }
    QEventLoop loop;
    QObject::connect(&probe, &QProcess::finished, &loop, &QEventLoop::quit);
    // A program that fails to start does not emit finished, so errors have to end the loop too.
    QObject::connect(&probe, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    probe.start();
    loop.exec();

    ProbeResult result;
    result.finished = probe.state() == QProcess::NotRunning && probe.exitStatus() == QProcess::NormalExit &&
                      probe.exitCode() == 0;
    // Still running here, as after the 30-second limit, already counts as not finished above.
    if (probe.state() != QProcess::NotRunning) {
        probe.kill();
        probe.waitForFinished();
    }
    // Adds what the callback did not consume; without a callback that is the whole output.
    result.output = output + probe.readAllStandardOutput();
    return result;
}

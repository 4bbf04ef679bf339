#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

// Runs the shell-action probe (one shell service in a fresh process) with the given environment
// and working folder. The event loop keeps running while it works, so a fake service living in
// the test process can answer it. A launcher (a program and its arguments, e.g. one that changes
// the user) starts the probe when given. onOutput, when given, sees the output so far each time
// more arrives, so the test can act while the probe still runs.
struct ProbeResult
{
    bool finished = false;
    QByteArray output;
};

ProbeResult runProbe(const QString& action, const QByteArrayList& paths,
                     const QProcessEnvironment& environment, const QString& workingFolder,
                     const QStringList& launcher = {},
                     const std::function<void(const QByteArray& output)>& onOutput = {});

#pragma once

#include <QProcess>
#include <QProcessEnvironment>

// mingjing-cli speaks the system's language; a test that reads its words names the language it
// expects ("zh_CN", "en"), whatever the language of the machine that runs it.
inline void speakToCliIn(QProcess& process, const QString& language)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LANGUAGE"), language);
    process.setProcessEnvironment(environment);
}

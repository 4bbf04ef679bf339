// Runs one shell service of the Linux implementation in a fresh process, so a test can give it an
// environment of its own (GIO and Qt read XDG folders and the session bus address once per
// process). Paths (and for start-program the program and its arguments) arrive hex-encoded, because an
// argument list of QStrings could not carry a name that is not valid UTF-8. Prints "true"/"false",
// "ok"/"failed" and the error, or a folder.
#include "actions/LinuxShellServices.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

void print(const QByteArray& text)
{
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
}

void printAnswer(bool answer)
{
    print(answer ? "true" : "false");
}

void printOutcome(const ShellServices::Outcome& outcome)
{
    print(outcome.ok ? QByteArray("ok") : "failed\n" + outcome.error.toUtf8());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 2)
        return 2;
    const QString action = arguments.at(1);
    QByteArrayList paths;
    for (qsizetype i = 2; i < arguments.size(); ++i)
        paths.append(QByteArray::fromHex(arguments.at(i).toLatin1()));

    LinuxShellServices services;
    if (action == u"open" && paths.size() == 1)
        printAnswer(services.openWithDefaultApplication(paths.at(0)));
    else if (action == u"text-editor" && paths.size() == 1)
        printAnswer(services.openInTextEditor(paths.at(0)));
    else if (action == u"reveal" && paths.size() == 1)
        printAnswer(services.showInFolder(paths.at(0)));
    else if (action == u"trash" && paths.size() == 1)
        printOutcome(services.moveToTrash(paths.at(0)));
    else if (action == u"rename" && paths.size() == 2)
        printOutcome(services.renameNoReplace(paths.at(0), paths.at(1)));
    else if (action == u"start-program" && !paths.isEmpty()) {
        QStringList programArguments;
        for (qsizetype i = 1; i < paths.size(); ++i)
            programArguments.append(QString::fromUtf8(paths.at(i)));
        printAnswer(services.startProgram(QString::fromUtf8(paths.at(0)), programArguments));
    } else if (action == u"settings-folder")
        print(services.settingsFolder().toUtf8());
    else if (action == u"desktop-folder")
        print(services.desktopFolder().toUtf8());
    else
        return 2;
    return 0;
}

// Runs one shell service of the Linux implementation in a fresh process, so a test can give it an
// environment of its own (GIO and Qt read XDG folders and the session bus address once per
// process). Paths (and for start-program the program and its arguments) arrive hex-encoded, because an
// argument list of QStrings could not carry a name that is not valid UTF-8. Prints "true"/"false",
// "ok"/"failed" and the error, or a folder; for reveal, the events of the call one a line; for
// trash-item, after "ok" the item made, one field a line (see printItem).
#include "actions/LinuxShellServices.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTimer>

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

// The paths hex-encoded, then the identity's numbers.
void printItem(const ShellServices::TrashedItem& item)
{
    print('\n' + item.originalPath.toHex() + '\n' + item.trashedPath.toHex() + '\n' + item.infoPath.toHex() +
          '\n' + QByteArray::number(item.identity.device) + ' ' + QByteArray::number(item.identity.inode) +
          ' ' + QByteArray::number(item.identity.size) + ' ' + QByteArray::number(item.identity.modifiedNs));
}

// One line at once, so the test can follow the probe while it runs.
void printLine(const QByteArray& line)
{
    print(line + '\n');
    std::fflush(stdout);
}

// Prints "returned" as soon as the call gives the thread back, "loop" once the event loop runs,
// and "true" or "false" for each answer. Ends a while after the first answer, so that a second
// answer would be seen too.
int reveal(LinuxShellServices& services, const QByteArrayList& paths)
{
    QTimer end;
    end.setSingleShot(true);
    QObject::connect(&end, &QTimer::timeout, QCoreApplication::instance(), &QCoreApplication::quit);
    // No answer within a minute ends the probe too.
    end.start(60000);
    services.showInFolder(paths, [&end](bool shown) {
        printLine(shown ? "true" : "false");
        if (end.remainingTime() > 300)
            end.start(300);
    });
    printLine("returned");
    QTimer::singleShot(0, [] { printLine("loop"); });
    return QCoreApplication::exec();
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
    else if (action == u"reveal" && !paths.isEmpty())
        return reveal(services, paths);
    else if (action == u"trash" && paths.size() == 1)
        printOutcome(services.moveToTrash(paths.at(0)));
    else if (action == u"trash-item" && paths.size() == 1) {
        const ShellServices::TrashOutcome outcome = services.moveToTrash(paths.at(0));
        printOutcome(outcome);
        if (outcome.ok)
            printItem(outcome.item);
    } else if (action == u"rename" && paths.size() == 2)
        printOutcome(services.renameNoReplace(paths.at(0), paths.at(1)));
    else if (action == u"start-program" && !paths.isEmpty()) {
        QStringList programArguments;
        for (qsizetype i = 1; i < paths.size(); ++i)
            programArguments.append(QString::fromUtf8(paths.at(i)));
        printAnswer(services.startProgram(QString::fromUtf8(paths.at(0)), programArguments));
    } else if (action == u"desktop-folder")
        print(services.desktopFolder().toUtf8());
    else
        return 2;
    return 0;
}

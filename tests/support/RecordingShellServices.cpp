#include "support/RecordingShellServices.h"

#include "actions/NoReplaceRename.h"
#include "base/TextUtil.h"

#include <QUrl>

#include <utility>

void RecordingShellServices::record(const QString& method, const QByteArrayList& paths, const QString& text,
                                    const QStringList& arguments) const
{
    m_calls.push_back({method, paths, text, arguments});
}

bool RecordingShellServices::openWithDefaultApplication(const QByteArray& path)
{
    record(QStringLiteral("openWithDefaultApplication"), {path});
    return answers.openWithDefaultApplication;
}

bool RecordingShellServices::openInTextEditor(const QByteArray& path)
{
    record(QStringLiteral("openInTextEditor"), {path});
    return answers.openInTextEditor;
}

void RecordingShellServices::showInFolder(const QByteArray& path, ShowDone done)
{
    record(QStringLiteral("showInFolder"), {path});
    if (holdShowInFolder)
        m_heldShows.push_back(std::move(done));
    else
        done(answers.showInFolder);
}

int RecordingShellServices::answerHeldShowInFolder()
{
    // Taken first: an answer may ask to show another file.
    const std::vector<ShowDone> held = std::exchange(m_heldShows, {});
    for (const ShowDone& done : held)
        done(answers.showInFolder);
    return static_cast<int>(held.size());
}

ShellServices::Outcome RecordingShellServices::moveToTrash(const QByteArray& path)
{
    record(QStringLiteral("moveToTrash"), {path});
    if (onArrival)
        onArrival(m_calls.back());
    if (!answers.moveToTrash.ok || answers.trashFolder.isEmpty())
        return answers.moveToTrash;
    const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
    return renameWithoutReplacing(path, text::joinFolderAndName(answers.trashFolder, name));
}

ShellServices::Outcome RecordingShellServices::renameNoReplace(const QByteArray& from, const QByteArray& to)
{
    record(QStringLiteral("renameNoReplace"), {from, to});
    if (onArrival)
        onArrival(m_calls.back());
    if (!answers.renameNoReplace.ok || !answers.renameOnDisk)
        return answers.renameNoReplace;
    return renameWithoutReplacing(from, to);
}

bool RecordingShellServices::openWebPage(const QUrl& url)
{
    record(QStringLiteral("openWebPage"), {}, url.toString());
    return answers.openWebPage;
}

bool RecordingShellServices::startProgram(const QString& program, const QStringList& arguments)
{
    record(QStringLiteral("startProgram"), {}, program, arguments);
    return answers.startProgram;
}

QString RecordingShellServices::desktopFolder() const
{
    record(QStringLiteral("desktopFolder"));
    return answers.desktopFolder;
}

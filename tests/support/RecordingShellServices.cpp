/*
 * Each service call is first recorded, then answered from the answers field. Trash, restore and
 * rename also call onArrival between the two, so a test can change the disk before the action
 * touches it. If the set answer is a success and the disk is to be used, the real rename or
 * restore runs and its outcome replaces the set one. A held showInFolder keeps its callback until
 * answerHeldShowInFolder() is called.
 */
#include "support/RecordingShellServices.h"

#include "actions/NoReplaceRename.h"
#include "actions/TrashLookup.h"
#include "actions/TrashRestore.h"
#include "base/TextUtil.h"
#include "support/ByteFiles.h"

#include <QUrl>

#include <utility>

void RecordingShellServices::record(const QString& method, const QByteArrayList& paths, const QString& text,
                                    const QStringList& arguments) const
{
    // m_calls is mutable so that the const desktopFolder() can be recorded too.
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

void RecordingShellServices::showInFolder(const QByteArrayList& paths, ShowDone done)
{
    record(QStringLiteral("showInFolder"), paths);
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
    // Counts only the callbacks taken above; a show held while they ran waits for the next call.
    return static_cast<int>(held.size());
}

ShellServices::TrashOutcome RecordingShellServices::moveToTrash(const QByteArray& path)
{
    record(QStringLiteral("moveToTrash"), {path});
    if (onArrival)
        onArrival(m_calls.back());
    TrashOutcome outcome;
    // Sets only the Outcome part of the result; the item is filled in separately.
    static_cast<Outcome&>(outcome) = answers.moveToTrash;
    outcome.item.originalPath = path;
    if (!outcome.ok || answers.trashFolder.isEmpty())
        return outcome;
    const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
    QByteArray trashed;
    // The empty path forces a first attempt, then the number rises while the name is taken: with
    // "a.mp3" in the folder, the second attempt gives "a.2.mp3". The lookup sees dangling links as
    // taken too.
    for (int attempt = 1; trashed.isEmpty() || bytefiles::exists(trashed); ++attempt)
        trashed = text::joinFolderAndName(answers.trashFolder, trashItemName(name, attempt));
    // The name was free a moment ago, but the rename still refuses to replace a file that has
    // appeared since.
    static_cast<Outcome&>(outcome) = renameWithoutReplacing(path, trashed);
    if (outcome.ok) {
        outcome.item.trashedPath = trashed;
        // Read from the new path after the move, so that a later restore can tell this file from
        // another put in its place. If it cannot be read, a default identity is stored.
        outcome.item.identity = fileIdentityOf(trashed).value_or(FileIdentity{});
    }
    return outcome;
}

ShellServices::Outcome RecordingShellServices::restoreFromTrash(const TrashedItem& item)
{
    record(QStringLiteral("restoreFromTrash"), {item.trashedPath, item.originalPath});
    if (onArrival)
        onArrival(m_calls.back());
    // A set failure wins over the disk, and the file then stays in the trash.
    if (!answers.restoreFromTrash.ok || item.isEmpty())
        return answers.restoreFromTrash;
    return restoreTrashedItem(item);
}

ShellServices::Outcome RecordingShellServices::renameNoReplace(const QByteArray& from, const QByteArray& to)
{
    record(QStringLiteral("renameNoReplace"), {from, to});
    if (onArrival)
        onArrival(m_calls.back());
    // With renameOnDisk off, a success is reported while both paths stay untouched.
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

void RecordingShellServices::showNotification(const QString& summary, const QString& body)
{
    // The body is kept as the single entry of arguments, the summary as text.
    record(QStringLiteral("showNotification"), {}, summary, {body});
}

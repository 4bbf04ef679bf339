#pragma once

#include "actions/ShellServices.h"

#include <QByteArrayList>

#include <functional>
#include <vector>

// A stand-in for tests: records every call and gives the answers it was told to give. A trash or
// rename that answers success also happens on disk (see Answers), so code that checks the file
// afterwards sees what a real success leaves behind.
class RecordingShellServices final : public ShellServices
{
public:
    struct Call
    {
        QString method;       // the ShellServices method, e.g. "moveToTrash"
        QByteArrayList paths; // path arguments as bytes, in order; restoreFromTrash: the item's
                              // path in the trash, then its original path
        QString text; // openWebPage: the URL; startProgram: the program; showNotification: the summary
        QStringList arguments; // startProgram's arguments; showNotification: the body

        bool operator==(const Call&) const = default;
    };

    struct Answers
    {
        bool openWithDefaultApplication = true;
        bool openInTextEditor = true;
        bool showInFolder = true;
        Outcome moveToTrash{true, {}};
        // When set, a successful moveToTrash moves the file into this folder, under the first
        // name free there as a trash numbers them ("a.mp3", "a.2.mp3"), and returns that item;
        // when empty the file stays where it is and the item is empty.
        QByteArray trashFolder;
        // A successful restoreFromTrash of an item moveToTrash made puts the file back for real,
        // as the real service does (never replacing, and only the item trashed); a failure to do
        // so is the answer instead. An empty item is answered without touching the disk.
        Outcome restoreFromTrash{true, {}};
        Outcome renameNoReplace{true, {}};
        // A successful renameNoReplace renames the file for real (never replacing); a failure
        // to do so is the answer instead.
        bool renameOnDisk = true;
        bool openWebPage = true;
        bool startProgram = true;
        QString desktopFolder;
    };

    Answers answers;
    // Runs when a trash, restore or rename call arrives, before it is answered: the moment at which
    // another program may change the disk under the action.
    std::function<void(const Call&)> onArrival;
    // While set, showInFolder returns without an answer, as with a file manager that takes its
    // time; answerHeldShowInFolder() gives the answers. Otherwise it answers before it returns.
    bool holdShowInFolder = false;
    // Answers every held showInFolder with answers.showInFolder; returns how many were held.
    int answerHeldShowInFolder();

    const std::vector<Call>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

    using ShellServices::showInFolder;

    bool openWithDefaultApplication(const QByteArray& path) override;
    bool openInTextEditor(const QByteArray& path) override;
    void showInFolder(const QByteArrayList& paths, ShowDone done) override;
    TrashOutcome moveToTrash(const QByteArray& path) override;
    Outcome restoreFromTrash(const TrashedItem& item) override;
    Outcome renameNoReplace(const QByteArray& from, const QByteArray& to) override;
    bool openWebPage(const QUrl& url) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    QString desktopFolder() const override;
    void showNotification(const QString& summary, const QString& body) override;

private:
    void record(const QString& method, const QByteArrayList& paths = {}, const QString& text = {},
                const QStringList& arguments = {}) const;

    mutable std::vector<Call> m_calls;
    std::vector<ShowDone> m_heldShows;
};

#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <utility>

// What the program asks of the desktop. Paths are the bytes of the file on disk, so a name that
// is not valid UTF-8 still reaches exactly its file; every program is started with an argument
// list, never through a shell. The program uses the Linux implementation; the window's tests use a
// recording double.
class ShellServices
{
public:
    struct Outcome
    {
        bool ok = false;
        QString error; // the platform's words when ok is false
    };

    // Which file a trash item is. A move within one file system keeps all four; a file put in
    // the item's place later differs in one at least.
    struct FileIdentity
    {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedNs = 0; // modification time, nanoseconds since the epoch

        bool operator==(const FileIdentity&) const = default;
    };

    // The item a move to the trash made, all it takes to put that file back.
    struct TrashedItem
    {
        QByteArray originalPath; // where the file was
        QByteArray trashedPath;  // the item in the trash; empty when it could not be found
        QByteArray infoPath;     // its trash information file; empty when it has none
        FileIdentity identity;

        bool isEmpty() const { return trashedPath.isEmpty(); }
        bool operator==(const TrashedItem&) const = default;
    };

    struct TrashOutcome : Outcome
    {
        // On success the item made; empty when the trash took the file but the item was not
        // found, so that it cannot be restored.
        TrashedItem item;
    };

    virtual ~ShellServices() = default;

    // The desktop's default application for a file or a folder.
    virtual bool openWithDefaultApplication(const QByteArray& path) = 0;
    // The default text/plain application, else a graphical text editor found on PATH.
    virtual bool openInTextEditor(const QByteArray& path) = 0;
    // File-manager windows on the files' folders with the files selected (files of several
    // folders may be given); when no file manager shows them (none there, an error, no answer in
    // time) the folder of the first file is opened instead. Returns at once, as a file manager may
    // take seconds to start. done runs once, on the calling thread and possibly before the call
    // returns: false when neither the files nor that folder were shown.
    using ShowDone = std::function<void(bool shown)>;
    virtual void showInFolder(const QByteArrayList& paths, ShowDone done) = 0;
    // One file.
    void showInFolder(const QByteArray& path, ShowDone done)
    {
        showInFolder(QByteArrayList{path}, std::move(done));
    }
    // The trash and the rename act on files: a folder found at the path has taken the place of the
    // file that was meant, and is refused and left alone.
    // To the trash, never deleted for good; a failure leaves the file where it was.
    virtual TrashOutcome moveToTrash(const QByteArray& path) = 0;
    // Moves exactly that item back to where it was, making missing folders on the way and never
    // replacing what now stands there. Refused, and the item left in the trash, when the path is
    // taken or the item is no longer the file that was trashed (emptied, or another in its place).
    virtual Outcome restoreFromTrash(const TrashedItem& item) = 0;
    // Renames without ever replacing an existing file.
    virtual Outcome renameNoReplace(const QByteArray& from, const QByteArray& to) = 0;
    virtual bool openWebPage(const QUrl& url) = 0;
    // Starts a program by name, found on PATH, with the given arguments; false if none started.
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
    // The user's desktop folder.
    virtual QString desktopFolder() const = 0;
    // A desktop notification with a title and a text; returns at once. Nothing happens when no
    // notification service answers.
    virtual void showNotification(const QString& summary, const QString& body) = 0;
};

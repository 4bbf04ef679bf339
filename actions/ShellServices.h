#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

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

    virtual ~ShellServices() = default;

    // The desktop's default application for a file or a folder.
    virtual bool openWithDefaultApplication(const QByteArray& path) = 0;
    // The default text/plain application, else a graphical text editor found on PATH.
    virtual bool openInTextEditor(const QByteArray& path) = 0;
    // A file-manager window on the file's folder with the file selected; when no file manager
    // shows it (none there, an error, no answer in time) the folder is opened instead. Returns at
    // once, as a file manager may take seconds to start. done runs once, on the calling thread and
    // possibly before the call returns: false when neither the file nor its folder was shown.
    using ShowDone = std::function<void(bool shown)>;
    virtual void showInFolder(const QByteArray& path, ShowDone done) = 0;
    // The trash and the rename act on files: a folder found at the path has taken the place of the
    // file that was meant, and is refused and left alone.
    // To the trash, never deleted for good; a failure leaves the file where it was.
    virtual Outcome moveToTrash(const QByteArray& path) = 0;
    // Renames without ever replacing an existing file.
    virtual Outcome renameNoReplace(const QByteArray& from, const QByteArray& to) = 0;
    virtual bool openWebPage(const QUrl& url) = 0;
    // Starts a program by name, found on PATH, with the given arguments; false if none started.
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
    // The user's desktop folder.
    virtual QString desktopFolder() const = 0;
};

#pragma once

#include "ShellServices.h"

// The desktop services of a freedesktop.org Linux session: GIO for launching and the trash, the
// FileManager1 D-Bus service for showing files, the Notifications service for notices, renameat2 for renaming
// and restoring.
class LinuxShellServices final : public ShellServices
{
public:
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
};

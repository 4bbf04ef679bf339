#pragma once

#include "LauncherTrust.h"

#include <QCoreApplication>
#include <QString>

class QWidget;
class ShellServices;

// The comment of the launcher that the desktop shortcut command leaves on the user's desktop, in
// the interface language when it is made.
inline constexpr char ShortcutDescription[] =
    QT_TRANSLATE_NOOP("DesktopShortcut", "棠岚软件帮助您提高到最佳的工作效率！");

// Writes the launcher folder/name.desktop for target, to be started in folder. An existing file
// of that name is replaced in one step (a new file written beside it, then renamed over it), so
// a failure leaves the old one whole. True once the new file is in place; it is then marked
// trusted through writeMetadata where the desktop keeps such marks (see LauncherTrust.h), and a
// mark that cannot be set changes nothing.
bool createShortcutFile(const QString& name, const QString& description, const QString& target,
                        const QString& folder, const MetadataWriter& writeMetadata = setFileMetadata);

// Places a launcher of the program on the user's desktop and confirms with "已经创建！". Nothing
// is shown when the program's file is not found or the launcher could not be written.
void createDesktopShortcut(QWidget* parent, ShellServices& shell,
                           const QString& executable = QCoreApplication::applicationFilePath(),
                           const MetadataWriter& writeMetadata = setFileMetadata);

#include "DesktopShortcut.h"

#include "DesktopEntryText.h"
#include "actions/ShellServices.h"
#include "base/ApplicationTitle.h"
#include "base/RunObserver.h"
#include "base/TextUtil.h"
#include "packaging/Artwork.h"
#include "widgets/MessageBox.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Desktops start a launcher on the desktop only when it is executable.
constexpr QFileDevice::Permissions LauncherPermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
    QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;

} // namespace

bool createShortcutFile(const QString& name, const QString& description, const QString& target,
                        const QString& folder, const MetadataWriter& writeMetadata)
{
    if (folder.isEmpty())
        return false;
    // The icon the package installs into the icon theme under the program's id.
    const QByteArray contents =
        desktopentry::launcherText(name, description, target, folder, artwork::applicationId()).toUtf8();
    const QString path = text::joinFolderAndName(folder, name + QStringLiteral(".desktop"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(contents) != contents.size() || !file.setPermissions(LauncherPermissions)) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return false;
    // Marked once in place, as the metadata belongs to the path. Without the marks the desktop
    // asks before the first start, so their failure is no failure of the launcher.
    markLauncherTrusted(path, contents, writeMetadata);
    return true;
}

void createDesktopShortcut(QWidget* parent, ShellServices& shell, const QString& executable,
                           const MetadataWriter& writeMetadata)
{
    const QFileInfo program(executable);
    if (executable.isEmpty() || !program.isFile())
        return;
    if (createShortcutFile(applicationTitle(),
                           QCoreApplication::translate("DesktopShortcut", ShortcutDescription),
                           program.absoluteFilePath(), shell.desktopFolder(), writeMetadata))
        MessageBox::show(parent, QCoreApplication::translate("DesktopShortcut", "已经创建！"),
                         MessageKind::Information);
}

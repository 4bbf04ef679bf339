#include "DesktopShortcut.h"

#include "DesktopEntryText.h"
#include "actions/ShellServices.h"
#include "engine/ApplicationTitle.h"
#include "engine/RunObserver.h"
#include "engine/TextUtil.h"
#include "lists/MessageBox.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {

// Desktops start a launcher on the desktop only when it is executable.
constexpr QFileDevice::Permissions LauncherPermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
    QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;

// The program has no icon file of its own; a search icon of the icon theme stands for it.
constexpr char LauncherIcon[] = "system-search";

} // namespace

bool CreateShortcutFile(const QString& name, const QString& description, const QString& target,
                        const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QByteArray contents =
        desktopentry::launcherText(name, description, target, folder, QString::fromUtf8(LauncherIcon))
            .toUtf8();
    QSaveFile file(text::joinFolderAndName(folder, name + QStringLiteral(".desktop")));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(contents) != contents.size() || !file.setPermissions(LauncherPermissions)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void CreateDesktopShortcut(QWidget* parent, ShellServices& shell, const QString& executable)
{
    const QFileInfo program(executable);
    if (executable.isEmpty() || !program.isFile())
        return;
    if (CreateShortcutFile(applicationTitle(), QString::fromUtf8(ShortcutDescription),
                           program.absoluteFilePath(), shell.desktopFolder()))
        MessageBox::show(parent, QStringLiteral("已经创建！"), MessageKind::Information);
}

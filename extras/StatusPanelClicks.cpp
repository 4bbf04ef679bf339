/*
 * Handles clicks on the status bar: the first panel opens the file it shows, the second a web
 * page.
 */
#include "StatusPanelClicks.h"

#include "MakerPages.h"
#include "actions/ShellServices.h"
#include "base/FileSystem.h"
#include "base/RunObserver.h"
#include "widgets/MessageBox.h"

#include <QCoreApplication>
#include <QUrl>

namespace statuspanels {

bool isPathText(const QString& text)
{
    return text.startsWith(u'/');
}

void firstPanelClicked(QWidget* parent, ShellServices& shell, FileSystem& files, const FirstPanelText& shown)
{
    if (shown.groupLabel || !isPathText(shown.text))
        return;
    // The row's bytes go before the text, because a name with an invalid byte such as 0xFF is
    // changed on its way through QString and would no longer match the file.
    const QByteArray path = shown.rowFile.isEmpty() ? shown.text.toUtf8() : shown.rowFile;
    if (!files.fileExists(path)) {
        MessageBox::show(parent, QCoreApplication::translate("StatusPanelClicks", "此文件不存在！"),
                         MessageKind::Error);
        return;
    }
    shell.openWithDefaultApplication(path);
}

void secondPanelClicked(ShellServices& shell)
{
    shell.openWebPage(QUrl(QString::fromUtf8(makerpages::MakerHomePage)));
}

} // namespace statuspanels

/*
 * Sends fixed addresses from MakerPages.h to the shell, one or two for a command, through a helper
 * that makes a URL of the UTF-8 text.
 */
#include "HelpLinks.h"

#include "MakerPages.h"
#include "actions/ShellServices.h"

#include <QUrl>

namespace helplinks {

namespace {

// Nothing is reported when no browser starts.
void openPage(ShellServices& shell, const char* address)
{
    shell.openWebPage(QUrl(QString::fromUtf8(address)));
}

} // namespace

void openLatestVersion(ShellServices& shell)
{
    openPage(shell, makerpages::ProductPage);
}

void openUsage(ShellServices& shell)
{
    openPage(shell, makerpages::ProductPage);
}

void openMakerSites(ShellServices& shell)
{
    // The second page is asked for whatever became of the first.
    openPage(shell, makerpages::MakerHomePage);
    openPage(shell, makerpages::SecondMakerSite);
}

void openCustomSoftware(ShellServices& shell)
{
    openPage(shell, makerpages::CustomSoftwarePage);
}

} // namespace helplinks

#pragma once

class ShellServices;

// The commands of the help menu that lead to the maker's pages, each in the default browser.
namespace helplinks {

void openLatestVersion(ShellServices& shell);
// The same page as the latest version: it also tells how to use the program.
void openUsage(ShellServices& shell);
// The maker's home page, then the second site: two pages, one after the other.
void openMakerSites(ShellServices& shell);
void openCustomSoftware(ShellServices& shell);

} // namespace helplinks

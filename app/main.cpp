#include "MainWindow.h"
#include "ScreenshotHook.h"
#include "SettingsStore.h"
#include "Translations.h"
#include "actions/LinuxShellServices.h"
#include "base/FileSystem.h"
#include "engine/LargeBlocks.h"
#include "packaging/Artwork.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv)
{
    keepLargeBlocksOutOfTheHeap();
    // The type descriptions of files come from the MIME database in the interface language.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    QApplication application(argc, argv);
    installChineseTranslations(application);
    // Desktops match the window to its launcher by this id, and show the same icon.
    QGuiApplication::setDesktopFileName(artwork::applicationId());
    QApplication::setWindowIcon(artwork::applicationIcon());

    PosixFileSystem fileSystem;
    LinuxShellServices shell;
    MainWindow window(shell, fileSystem, SettingsStore(SettingsStore::defaultFileName()));
    installScreenshotHookFromEnvironment(window);
    window.showMaximized();
    return QApplication::exec();
}

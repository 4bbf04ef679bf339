#include "WindowProgram.h"

#include "MainWindow.h"
#include "SettingsStore.h"
#include "Translations.h"
#include "actions/LinuxShellServices.h"
#include "base/FileSystem.h"
#include "packaging/Artwork.h"

#include <QApplication>

int runWindowProgram(int argc, char** argv, const std::function<void(MainWindow&)>& beforeShow)
{
    QApplication application(argc, argv);
    // The language chosen in the window, else the system's; its locale gives the type descriptions
    // of files and the order of sorted columns.
    const SettingsStore settings(SettingsStore::defaultFileName());
    installWindowTranslations(application, languageOfChoice(languageChoiceOf(settings.languageChoice())));
    // Desktops match the window to its launcher by this id, and show the same icon.
    QGuiApplication::setDesktopFileName(artwork::applicationId());
    QApplication::setWindowIcon(artwork::applicationIcon());

    PosixFileSystem fileSystem;
    LinuxShellServices shell;
    MainWindow window(shell, fileSystem, settings);
    if (beforeShow)
        beforeShow(window);
    window.showMaximized();
    return QApplication::exec();
}

#include "WindowProgram.h"

#include "MainWindow.h"
#include "SettingsStore.h"
#include "Translations.h"
#include "actions/LinuxShellServices.h"
#include "base/FileSystem.h"
#include "packaging/Artwork.h"

#include <QApplication>
#include <QLocale>

int runWindowProgram(int argc, char** argv, const std::function<void(MainWindow&)>& beforeShow)
{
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
    if (beforeShow)
        beforeShow(window);
    window.showMaximized();
    return QApplication::exec();
}

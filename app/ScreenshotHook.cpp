/*
 * Drives the main window through one search without a user and saves two pictures of it, when the
 * environment names an output file. The work is split over two callbacks: a timer fills in the
 * options and clicks the start button, and a message box hook takes the first Information message
 * as the signal to save both tabs and exit.
 */
#include "ScreenshotHook.h"

#include "MainWindow.h"
#include "OptionFrame.h"
#include "lists/ResultTabs.h"
#include "widgets/MessageBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {

void saveWithTab(MainWindow& window, int tab, const QString& fileName)
{
    window.tabs()->setCurrentIndex(tab);
    // Lets the tab change be laid out and painted before the window is grabbed.
    QCoreApplication::processEvents();
    if (!window.grab().save(fileName, "PNG"))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(fileName));
}

} // namespace

void installScreenshotHookFromEnvironment(MainWindow& window)
{
    const QString fileName = qEnvironmentVariable("MINGJING_SCREENSHOT");
    if (fileName.isEmpty())
        return;
    const QString root = qEnvironmentVariable("MINGJING_DEMO_ROOT");
    const QString pattern = qEnvironmentVariable("MINGJING_DEMO_PATTERN", QStringLiteral("*.*"));
    bool modeGiven = false;
    const int nameMode = qEnvironmentVariableIntValue("MINGJING_DEMO_NAME_MODE", &modeGiven);

    // Set before the search can start, so that no message is missed. The window is held by
    // reference and must outlive the hook; the file name is copied.
    MessageBox::setHook([&window, fileName](const MessageBox::Shown& shown) {
        std::fprintf(stderr, "%s\n", qPrintable(shown.text));
        // Messages of other kinds are only printed, and the run goes on.
        if (shown.kind != MessageKind::Information)
            return;
        QString allFilesName = fileName;
        // "shot.png" gives "shot-all.png", and so does a plain "shot".
        if (allFilesName.endsWith(QStringLiteral(".png")))
            allFilesName.chop(4);
        allFilesName += QStringLiteral("-all.png");
        saveWithTab(window, ResultTabs::AllFilesTab, allFilesName);
        saveWithTab(window, ResultTabs::SimilarFilesTab, fileName);
        QCoreApplication::exit(0);
    });

    // Fires once the event loop runs, after this function has returned, hence the copied values.
    QTimer::singleShot(0, &window, [&window, root, pattern, modeGiven, nameMode] {
        // Without a window manager nothing maximises the window; give it the screen.
        if (QScreen* screen = QGuiApplication::primaryScreen())
            window.setGeometry(screen->availableGeometry());
        window.options()->rootEdit()->setText(root);
        window.options()->patternBox()->setEditText(pattern);
        QComboBox* modes = window.options()->nameModeBox();
        // A number outside the box's items leaves the current mode in place.
        if (modeGiven && nameMode >= 0 && nameMode < modes->count())
            modes->setCurrentIndex(nameMode);
        window.options()->startStopButton()->click();
    });
}

// The real window program, driven from its command line for the screenshot and window-memory
// scripts: it fills the root box (and the pattern box, "*.*" unless given), chooses the name mode
// when given (0 to 3, the items of the name-mode box), starts a search, prints every message on
// standard error, and on the completion message saves the window with the similar-files tab
// shown to FILE and with the all-files tab shown beside it ("-all" before ".png"), then ends
// without saving settings. With --select-rule the similar-files list first selects by that rule of
// its "选择" menu (first, largest), as a user about to delete the repeats would.
#include "app/MainMenu.h"
#include "app/MainWindow.h"
#include "app/OptionFrame.h"
#include "app/WindowProgram.h"
#include "engine/LargeBlocks.h"
#include "lists/ResultListView.h"
#include "lists/ResultTabs.h"
#include "widgets/MessageBox.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <optional>

namespace {

const char usage[] = "usage: mingjing_window_demo --screenshot FILE.png --root FOLDER [--pattern PATTERNS] "
                     "[--name-mode 0-3] [--select-rule first|largest]\n";

struct DemoOptions
{
    QString screenshot;
    QString root;
    QString pattern = QStringLiteral("*.*");
    std::optional<int> nameMode; // the window's own choice when unset
    std::optional<MainMenu::Item> selectRule;
};

std::optional<DemoOptions> parseOptions(int argc, char** argv)
{
    DemoOptions options;
    for (int i = 1; i < argc; ++i) {
        const char* option = argv[i];
        if (i + 1 >= argc)
            return std::nullopt;
        const QString value = QString::fromLocal8Bit(argv[++i]);
        if (std::strcmp(option, "--screenshot") == 0) {
            options.screenshot = value;
        } else if (std::strcmp(option, "--root") == 0) {
            options.root = value;
        } else if (std::strcmp(option, "--pattern") == 0) {
            options.pattern = value;
        } else if (std::strcmp(option, "--name-mode") == 0) {
            bool ok = false;
            const int mode = value.toInt(&ok);
            if (!ok || mode < 0 || mode > 3)
                return std::nullopt;
            options.nameMode = mode;
        } else if (std::strcmp(option, "--select-rule") == 0 && value == QStringLiteral("first")) {
            options.selectRule = MainMenu::SelectAllButFirstOfEachGroup;
        } else if (std::strcmp(option, "--select-rule") == 0 && value == QStringLiteral("largest")) {
            options.selectRule = MainMenu::SelectAllButLargestOfEachGroup;
        } else {
            return std::nullopt;
        }
    }
    if (options.screenshot.isEmpty() || options.root.isEmpty())
        return std::nullopt;
    return options;
}

void saveWithTab(MainWindow& window, int tab, const QString& fileName)
{
    window.tabs()->setCurrentIndex(tab);
    QCoreApplication::processEvents();
    if (!window.grab().save(fileName, "PNG"))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(fileName));
}

void driveWindow(MainWindow& window, const DemoOptions& options)
{
    MessageBox::Answer::set(
        [&window, fileName = options.screenshot, rule = options.selectRule](const MessageBox::Shown& shown) {
            std::fprintf(stderr, "%s\n", qPrintable(shown.text));
            if (shown.kind != MessageKind::Information)
                return;
            QString allFilesName = fileName;
            if (allFilesName.endsWith(QStringLiteral(".png")))
                allFilesName.chop(4);
            allFilesName += QStringLiteral("-all.png");
            saveWithTab(window, ResultTabs::AllFilesTab, allFilesName);
            if (rule) {
                window.tabs()->setCurrentIndex(ResultTabs::SimilarFilesTab);
                window.tabs()->similarFilesView()->setFocus();
                window.menu()->action(*rule)->trigger();
            }
            saveWithTab(window, ResultTabs::SimilarFilesTab, fileName);
            // Leaves the event loop without closing the window, so no settings are saved.
            QCoreApplication::exit(0);
        });

    QTimer::singleShot(0, &window, [&window, options] {
        // Without a window manager nothing maximises the window; give it the screen.
        if (QScreen* screen = QGuiApplication::primaryScreen())
            window.setGeometry(screen->availableGeometry());
        window.options()->rootEdit()->setText(options.root);
        window.options()->patternBox()->setEditText(options.pattern);
        QComboBox* modes = window.options()->nameModeBox();
        if (options.nameMode && *options.nameMode < modes->count())
            modes->setCurrentIndex(*options.nameMode);
        window.options()->startStopButton()->click();
    });
}

} // namespace

int main(int argc, char** argv)
{
    keepLargeBlocksOutOfTheHeap();
    const std::optional<DemoOptions> options = parseOptions(argc, argv);
    if (!options) {
        std::fputs(usage, stderr);
        return 2;
    }
    return runWindowProgram(argc, argv, [&options](MainWindow& window) { driveWindow(window, *options); });
}

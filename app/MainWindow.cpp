/*
 * Assembles the main window from the option frame, result tabs, menu and status bar, with two list
 * models that share one icon cache. One LongTask serves both the run host, which drives the
 * search, and the file actions. User input arrives through signals wired in the connect methods;
 * settings are read during construction and written back when a close is accepted. The first
 * status panel has several writers, so m_firstPanel remembers what the window itself put there and
 * is compared with the label before use.
 */
#include "MainWindow.h"

#include "CompletionNotice.h"
#include "FileActions.h"
#include "FolderPicker.h"
#include "KeywordSearchController.h"
#include "LanguageMenu.h"
#include "ListExportCommand.h"
#include "LongTask.h"
#include "MainMenu.h"
#include "OptionFrame.h"
#include "PatternHistory.h"
#include "ProtectedFoldersDialog.h"
#include "ProtectedGroupsFilter.h"
#include "WindowAccessibility.h"
#include "WindowRunHost.h"
#include "base/ProtectedFolders.h"
#include "engine/SearchRun.h"
#include "extras/AboutBox.h"
#include "extras/DesktopShortcut.h"
#include "extras/HelpLinks.h"
#include "extras/WindowsVersionText.h"
#include "lists/AllFilesModel.h"
#include "lists/FileIconCache.h"
#include "lists/GroupSelection.h"
#include "lists/ResultListView.h"
#include "lists/ResultTabs.h"
#include "lists/SelectionSummary.h"
#include "lists/SimilarFilesModel.h"
#include "packaging/Artwork.h"
#include "widgets/MessageBox.h"
#include "widgets/WindowTexts.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDataStream>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace {

// The window's size at its first start, in device-independent pixels; never less than its
// controls need.
constexpr QSize StartSize(986, 569);

} // namespace

// The order follows the dependencies: controls and menus first, then the models, the task and the
// run host, then the file actions that are given all of them. Stored settings are loaded after the
// controls have their defaults, and the names and tab order for accessibility come last, when the
// controls exist.
MainWindow::MainWindow(ShellServices& shell, FileSystem& fileSystem, const SettingsStore& settings,
                       QWidget* parent)
    : QMainWindow(parent), m_shell(shell), m_fileSystem(fileSystem), m_settings(settings),
      m_icons(std::make_unique<FileIconCache>())
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(windowCaption());

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralArea"));
    setCentralWidget(central);
    m_options = new OptionFrame(central);
    m_tabs = new ResultTabs(central);
    // The lists take whatever height the window gains.
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(1, 0, 1, 0);
    column->setSpacing(1);
    column->addWidget(m_options);
    column->addWidget(m_tabs, 1);
    m_menu = new MainMenu(menuBar());
    m_languageMenu = new LanguageMenu(m_menu->toolsMenu(), m_settings, this);
    buildStatusBar();

    // Both models take the icon cache by reference, so they must not outlive it; the destructor
    // sees to that.
    m_allFiles = new AllFilesModel(*m_icons, this);
    m_similarFiles = new SimilarFilesModel(*m_icons, this);
    m_tabs->allFilesView()->setResultModel(m_allFiles);
    m_tabs->similarFilesView()->setResultModel(m_similarFiles);

    m_task = new LongTask(this);
    std::vector<QAction*> listCommands;
    // Relies on the order of MainMenu::Item: the range runs from the first all-files entry through
    // the last selection entry. An item inserted between them joins the list commands by itself;
    // one added outside the range does not.
    for (int item = MainMenu::AllFilesOpenFile; item <= MainMenu::ClearSelection; ++item)
        listCommands.push_back(m_menu->action(static_cast<MainMenu::Item>(item)));
    // The protected folders change the marks of the lists: not while a run fills them.
    listCommands.push_back(m_menu->action(MainMenu::ProtectedFolders));
    // The folders are passed as a function, not as a list, so each call returns a copy of the
    // folders as they are at that moment, including changes made after construction.
    m_runHost = std::make_unique<WindowRunHost>(WindowRunHost::Controls{this, m_options, m_statusPanel,
                                                                        m_tabs, m_allFiles, m_similarFiles,
                                                                        m_icons.get(), listCommands,
                                                                        [this] {
                                                                            return m_protectedFolders;
                                                                        }},
                                                *m_task, m_runState, m_fileSystem);

    connectControls();
    connectSideCommands();
    // Filled field by field. The callbacks capture the window and read its members when called, so
    // they may refer to state that is loaded further down, such as the protected folders.
    FileActions::Window actionsWindow;
    actionsWindow.window = this;
    actionsWindow.menu = m_menu;
    actionsWindow.tabs = m_tabs;
    actionsWindow.allFiles = m_allFiles;
    actionsWindow.similarFiles = m_similarFiles;
    actionsWindow.shell = &m_shell;
    actionsWindow.task = m_task;
    actionsWindow.setStatus = [this](const QString& text) {
        setStatusText(text);
    };
    actionsWindow.protectedFolders = [this] {
        return m_protectedFolders;
    };
    actionsWindow.bulkTrash = {
        m_statusPanel, m_options->progressBar(), m_options->startStopButton(), [this] {
            // Everything but the button that stops the batch and the bar that follows it.
            std::vector<QWidget*> widgets{m_tabs, menuBar()};
            // The frame's direct children are listed one by one, because the frame itself also
            // holds the stop button and the progress bar, which have to be left out.
            for (QWidget* child : m_options->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (child != m_options->startStopButton() && child != m_options->progressBar())
                    widgets.push_back(child);
            }
            return widgets;
        }};
    m_fileActions = new FileActions(actionsWindow, m_fileSystem, this);
    connectSelectionCommands();
    new ProtectedGroupsFilter(m_menu->action(MainMenu::SimilarFilesProtectedGroupsOnly), m_similarFiles,
                              m_tabs, this);
    // No member keeps the controller: as a child of the window it lives until the window deletes
    // its children. It has to come after m_fileActions, whose pointer it receives.
    new KeywordSearchController({this, m_tabs, m_allFiles, m_icons.get(), &m_shell, m_fileActions},
                                m_fileSystem, this);

    // Opening steps.
    m_menu->similarFilesMenu()->menuAction()->setEnabled(false);
    m_options->setMinNameLengthChoices(1, 50);
    m_options->extensionRuleBox()->setCurrentIndex(0);
    m_options->minLengthBox()->setCurrentIndex(0);
    m_options->nameModeBox()->setCurrentIndex(0);
    m_options->patternBox()->setEditText(QString());
    // Has to follow the defaults above, or the empty pattern text would wipe out the stored one.
    loadSettings();
    m_windowsVersionText = readWindowsVersionText();
    m_icons->setDefaultImage(QIcon(artwork::rowPicture()));

    // The start size is set first because restoreWindowState() leaves the size alone when no
    // readable geometry is stored.
    resize(StartSize);
    restoreWindowState();

    m_completionNotice = new CompletionNotice(*m_task, m_shell, this);

    windowaccess::nameControls(*this, *m_options, *m_tabs);
    windowaccess::setReadingTabOrder(*m_options, *m_tabs);
}

MainWindow::~MainWindow()
{
    // Long work still going ends before the parts it reports to.
    delete m_task;
    // The lists show icons of the cache until they go; they must go first.
    delete takeCentralWidget();
    // The models are children of the window. Left to the base class, they would be deleted only
    // after the members, and with them the icon cache, are gone.
    delete m_allFiles;
    delete m_similarFiles;
}

QString MainWindow::windowCaption()
{
    return QStringLiteral("棠岚名镜-棠岚软件");
}

void MainWindow::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    bar->setSizeGripEnabled(false);
    m_statusPanel = new QLabel(bar);
    m_statusPanel->setObjectName(QStringLiteral("statusPanel"));
    // A long path must not widen the window.
    m_statusPanel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // A label has no click signal, so mouse releases on both panels are picked up in
    // eventFilter().
    m_statusPanel->installEventFilter(this);
    m_brandPanel = new QLabel(QStringLiteral("棠岚软件"), bar);
    m_brandPanel->setObjectName(QStringLiteral("brandPanel"));
    // The maker's name with room around it.
    m_brandPanel->setMinimumWidth(2 * m_brandPanel->fontMetrics().horizontalAdvance(m_brandPanel->text()));
    m_brandPanel->installEventFilter(this);
    bar->addWidget(m_statusPanel, 1);
    bar->addPermanentWidget(m_brandPanel);
}

// Wires the controls, the folder menu and both lists. The two lists get identical connections in
// one loop, with the view, tab and menu captured for each, so a change to list behaviour here
// applies to both.
void MainWindow::connectControls()
{
    connect(m_options->startStopButton(), &QPushButton::clicked, this, &MainWindow::startOrStopSearch);
    connect(m_options->browseButton(), &QPushButton::clicked, this, &MainWindow::chooseRootFolder);
    connect(m_options->clearHistoryButton(), &QPushButton::clicked, this, &MainWindow::clearPatternHistory);
    connect(m_options, &OptionFrame::patternBoxFocused, this, &MainWindow::addTypedPatternToHistory);

    QAction* browse = m_menu->action(MainMenu::ChooseRootFolder);
    browse->setEnabled(true);
    connect(browse, &QAction::triggered, this, &MainWindow::chooseRootFolder);
    QAction* quit = m_menu->action(MainMenu::Quit);
    quit->setEnabled(true);
    // Goes through close() and therefore closeEvent(), so quitting from the menu meets the same
    // checks as closing the window.
    connect(quit, &QAction::triggered, this, &QWidget::close);

    connect(m_tabs, &QTabWidget::currentChanged, this, &MainWindow::enableMenuOfShownTab);
    for (const int tab : {ResultTabs::AllFilesTab, ResultTabs::SimilarFilesTab}) {
        ResultListView* view = m_tabs->viewOfTab(tab);
        QMenu* listMenu =
            tab == ResultTabs::AllFilesTab ? m_menu->allFilesMenu() : m_menu->similarFilesMenu();
        // Panel 1 follows the current row, moved by the mouse or the keys, and a click on it.
        connect(view, &ResultListView::rowClicked, this, [this, view](int row) { showRowPath(view, row); });
        // The click signal is connected besides this one because clicking the row that is already
        // current moves nothing, yet should bring its path back into the panel.
        connect(view, &ResultListView::currentRowChanged, this,
                [this, view](int row) { showRowPath(view, row); });
        // A selection grows by many rows at once (Shift+End, Ctrl+A): summed once the events of
        // the change are through.
        connect(view, &ResultListView::selectionChangedSomehow, this, [this, view] {
            QMetaObject::invokeMethod(
                this, [this, view] { showSelectionSummary(view); }, Qt::QueuedConnection);
        });
        connect(view, &ResultListView::contextMenuWanted, listMenu,
                [listMenu](const QPoint& position) { listMenu->popup(position); });
        connect(view, &ResultListView::listDoubleClicked, this, [this, tab] { openFileOfList(tab); });
    }
}

void MainWindow::loadSettings()
{
    const SettingsStore::Values values = m_settings.read();
    m_options->rootEdit()->setText(values.rootText);
    // The entries go in first, with an empty edit text; the stored pattern is set after them so
    // that it is what remains in the box.
    m_options->setPatternEntries(patternhistory::load(values.patternHistory), QString());
    m_options->patternBox()->setEditText(patternhistory::shownPattern(values.patternText));
    // Assigned directly. setProtectedFolders() would write the value straight back to the settings
    // and mark lists that are still empty.
    m_protectedFolders = values.protectedFolders;
    m_options->foldVariantsCheck()->setChecked(values.foldVariants);
    m_options->foldWidthCheck()->setChecked(values.foldWidth);
}

void MainWindow::saveSettings() const
{
    // The values are passed by position, so their order has to match what write() takes. The
    // pattern goes through storedPattern(), as loadSettings() passes it through shownPattern() on
    // the way in.
    m_settings.write({m_options->rootEdit()->text(),
                      patternhistory::storedPattern(m_options->patternBox()->currentText()),
                      patternhistory::save(m_options->patternEntries()), m_protectedFolders,
                      m_options->foldVariantsCheck()->isChecked(), m_options->foldWidthCheck()->isChecked()});
    saveWindowState();
}

// Writes the folders at once instead of waiting for the window to close, then renews the marks so
// that the lists on screen match the new folders.
void MainWindow::setProtectedFolders(const QStringList& folders)
{
    m_protectedFolders = folders;
    m_settings.writeProtectedFolders(folders);
    markProtectedFiles();
}

void MainWindow::markProtectedFiles()
{
    // Both lists hold the entries of one run; their marks are made once.
    std::shared_ptr<const std::vector<char>> marks;
    // With no entries or no protected folders, marks stays null and null is handed to the lists,
    // replacing marks from an earlier call.
    if (const std::shared_ptr<const FileEntryList> entries = m_allFiles->entries();
        entries && !m_protectedFolders.isEmpty())
        marks = std::make_shared<const std::vector<char>>(
            ProtectedFolders(m_protectedFolders).markEntries(*entries));
    m_allFiles->setProtectedEntries(marks);
    // Marks belong to positions in one particular entry list. The pointers are compared to make
    // sure that the similar-files list holds that same list; otherwise the marks would land on the
    // wrong files.
    m_similarFiles->setProtectedEntries(m_similarFiles->entries() == m_allFiles->entries() ? marks : nullptr);
}

void MainWindow::editProtectedFolders()
{
    ProtectedFoldersDialog dialog(m_protectedFolders, this);
    dialog.exec();
    // The dialog's result code plays no part: what counts is whether its folders differ from the
    // current ones. The comparison includes the order, so the same folders in another order are
    // stored again.
    if (dialog.folders() != m_protectedFolders)
        setProtectedFolders(dialog.folders());
}

namespace {

QList<int> listOf(const std::vector<int>& widths)
{
    return QList<int>(widths.begin(), widths.end());
}

std::vector<int> vectorOf(const QList<int>& widths)
{
    return std::vector<int>(widths.begin(), widths.end());
}

// The normal (not maximised) frame of the window saveGeometry() wrote, read as Qt writes it:
// a magic number, the format's version, then the frame and the normal geometry.
std::optional<QRect> savedNormalGeometry(const QByteArray& geometry)
{
    QDataStream stream(geometry);
    // The stream version is fixed to the one Qt uses for this format; with another version the
    // rectangles could be read differently.
    stream.setVersion(QDataStream::Qt_4_0);
    quint32 magic = 0;
    quint16 major = 0;
    quint16 minor = 0;
    QRect frame;
    QRect normal;
    stream >> magic >> major >> minor >> frame >> normal;
    // Empty or cut-off data leaves the stream's status other than Ok. That case, a foreign magic
    // number and an invalid rectangle all give no result, so the caller never positions the window
    // from them.
    if (stream.status() != QDataStream::Ok || magic != 0x1D9D0CB || major < 1 || !normal.isValid())
        return std::nullopt;
    return normal;
}

} // namespace

void MainWindow::restoreWindowState()
{
    const SettingsStore::WindowState state = m_settings.readWindowState();
    // Column widths are handed over before the geometry is examined, so they are restored even
    // when the geometry cannot be used.
    m_tabs->allFilesView()->keepHandSetWidths(vectorOf(state.allFilesColumns));
    m_tabs->similarFilesView()->keepHandSetWidths(vectorOf(state.similarFilesColumns));
    const std::optional<QRect> normal = savedNormalGeometry(state.geometry);
    if (!normal)
        return;
    const QList<QScreen*> screens = QGuiApplication::screens();
    // Any overlap with a screen's usable area is enough. A window saved at x 1920 on a second
    // screen does not overlap a lone remaining screen that covers x 0 to 1919, so it is centred
    // below.
    const bool onAScreen = std::any_of(screens.cbegin(), screens.cend(), [&normal](const QScreen* screen) {
        return screen->availableGeometry().intersects(*normal);
    });
    if (onAScreen) {
        restoreGeometry(state.geometry);
        return;
    }
    // Saved on a screen that is gone: the saved size, as far as it fits, in the middle.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // The size is cut to the available area in each direction on its own. A saved 2500 x 900 on an
    // available 1920 x 1040 becomes 1920 x 900, and centring then puts its top left corner at 0,
    // 70.
    QRect centred(QPoint(), normal->size().boundedTo(available.size()));
    centred.moveCenter(available.center());
    setGeometry(centred);
}

void MainWindow::saveWindowState() const
{
    m_settings.writeWindowState({saveGeometry(), listOf(m_tabs->allFilesView()->handSetWidths()),
                                 listOf(m_tabs->similarFilesView()->handSetWidths())});
}

void MainWindow::setStatusText(const QString& text)
{
    m_statusPanel->setText(text);
}

// Read from the label and not from a kept copy, because the run host and the file actions are
// given the label too and can write to it directly.
QString MainWindow::statusText() const
{
    return m_statusPanel->text();
}

bool MainWindow::isRunActive() const
{
    return m_runHost->isRunActive();
}

bool MainWindow::isBusy() const
{
    // Both are asked, since the file actions share the task with the search: the task can be busy
    // without an active run.
    return m_task->isRunning() || isRunActive();
}

// One button with three meanings, tested in this order: stop a bulk delete, stop a run, start a
// run. The first match returns, so a click never stops one thing and starts another.
void MainWindow::startOrStopSearch()
{
    // During a bulk delete the button stops the delete.
    if (m_fileActions->isDeleting()) {
        m_fileActions->stopDeleting();
        return;
    }
    // A click during a run only asks the run to stop.
    if (isRunActive()) {
        m_runHost->stop();
        return;
    }
    m_runHost->start();
}

void MainWindow::chooseRootFolder()
{
    QLineEdit* root = m_options->rootEdit();
    root->setText(folderpicker::browseForFolder(
        this, root->text(), QCoreApplication::translate("MainWindow", "请选择要搜索的目录:")));
}

void MainWindow::clearPatternHistory()
{
    m_options->setPatternEntries(patternhistory::reset(), QString());
}

void MainWindow::addTypedPatternToHistory()
{
    const std::optional<QString> entry =
        patternhistory::entryOnFocus(m_options->patternEntries(), m_options->patternBox()->currentText());
    // No entry means that the typed text is not to be added, and the history stays as it is.
    if (entry)
        m_options->appendPatternEntry(*entry);
}

// Puts a row's path into the first panel, with a special text for a protected file, and records in
// m_firstPanel what a later click on the panel refers to. A negative row means no row and empties
// the panel.
void MainWindow::showRowPath(ResultListView* view, int row)
{
    const QString path = row >= 0 ? view->resultModel()->rowFilePath(row) : QString();
    setStatusText(row >= 0 && view->resultModel()->isProtectedRow(row) ? windowtexts::protectedRowStatus(path)
                                                                       : path);
    // m_firstPanel keeps its former content here. Its text then no longer matches the emptied
    // panel, which firstPanelClicked() notices.
    if (row < 0)
        return;
    // A row with a negative entry index stands for no file, so it is recorded with an empty native
    // path and the last field set.
    const bool ofAFile = view->resultModel()->entryIndex(row) >= 0;
    // The text is read back from the label, so that the later comparison is with exactly what the
    // label returns.
    m_firstPanel = {statusText(), ofAFile ? view->resultModel()->rowNativePath(row) : QByteArray(), !ofAFile};
}

void MainWindow::showSelectionSummary(ResultListView* view)
{
    if (!view->selectionModel())
        return;
    // Two ranges or one range of two rows: more than one row, without counting them.
    const QItemSelection selection = view->selectionModel()->selection();
    // One range over rows 3 to 7 has height 5 and counts as several; a single range of height 1
    // does not. An empty selection fails both tests and leaves the panel as it was.
    const bool several = selection.size() > 1 || (selection.size() == 1 && selection.first().height() > 1);
    if (!several) {
        // Back to one row (a Ctrl+click took the others away): its path, as a click shows it.
        if (selection.size() == 1)
            showRowPath(view, selection.first().top());
        return;
    }
    setStatusText(selectionSummaryText(selectedFiles(*view->resultModel(), view->selectedRows())));
    // A summary covers more than one row, so no path is recorded for a click on the panel.
    m_firstPanel = {statusText(), {}, false};
}

// Layers three steps: selectByRule turns a rule and the current row into row numbers, selectRows
// turns the numbers into ranges, and the loop at the end binds each command to its menu action.
// The commands act on the similar-files list alone.
void MainWindow::connectSelectionCommands()
{
    ResultListView* similar = m_tabs->similarFilesView();
    const auto selectRows = [this, similar](const std::vector<int>& rows) {
        // Neighbouring rows go as one range: a million rows are a few hundred thousand ranges.
        QItemSelection selection;
        // Expects ascending rows. For 2, 3, 4, 8 the inner loop advances to 4 and appends the
        // range 2 to 4; i then moves on to 8, which becomes a range of its own. Rows out of order
        // would still be selected, but in needlessly many ranges.
        for (std::size_t i = 0; i < rows.size();) {
            std::size_t last = i;
            while (last + 1 < rows.size() && rows[last + 1] == rows[last] + 1)
                ++last;
            selection.append(
                QItemSelectionRange(m_similarFiles->index(rows[i], 0), m_similarFiles->index(rows[last], 0)));
            i = last + 1;
        }
        // A single call replaces the old selection, so the views are not told of steps in between.
        // The Rows flag widens the ranges, built on column 0, to whole rows; an empty selection
        // simply clears the list.
        similar->selectionModel()->select(selection,
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };
    const auto selectByRule = [this, similar, selectRows](KeepRule rule) {
        const QModelIndex current = similar->currentIndex();
        // -1 stands for no current row, which matters to the rule that keeps the current row's
        // folder.
        selectRows(rowsSelectedByRule(*m_similarFiles, rule, current.isValid() ? current.row() : -1));
    };
    const std::pair<MainMenu::Item, std::function<void()>> commands[] = {
        {MainMenu::SelectAllButFirstOfEachGroup,
         [selectByRule] {
             selectByRule(KeepRule::First);
         }},
        {MainMenu::SelectAllButLargestOfEachGroup,
         [selectByRule] {
             selectByRule(KeepRule::Largest);
         }},
        {MainMenu::SelectAllButCurrentFolderInGroups,
         [selectByRule] {
             selectByRule(KeepRule::InCurrentFolder);
         }},
        {MainMenu::SelectAllButOneOfEachIdenticalSet,
         [selectByRule] {
             selectByRule(KeepRule::OneOfEachIdenticalSet);
         }},
        {MainMenu::InvertSelection,
         [this, similar, selectRows] {
             // The names of one file (a link and its target) change together.
             selectRows(rowsSelectedByInverting(*m_similarFiles, similar->selectedRows()));
         }},
        {MainMenu::ClearSelection,
         [similar] {
             similar->selectionModel()->clearSelection();
         }},
    };
    for (const auto& [item, command] : commands) {
        QAction* action = m_menu->action(item);
        action->setEnabled(true);
        // The command is copied into the lambda, because the table is a local array that is gone
        // when the action fires.
        connect(action, &QAction::triggered, this, [this, similar, command = command] {
            command();
            similar->setFocus();
            // Called directly as well, so the panel shows the summary even after a command that
            // left the selection as it was.
            showSelectionSummary(similar);
        });
    }
}

// Wires commands that work without the selected rows: the shortcut, the protected folders, the
// help entries and the list exports. Two tables keep the item next to its handler; adding a row to
// the first is enough to enable and connect a further command.
void MainWindow::connectSideCommands()
{
    const std::pair<MainMenu::Item, std::function<void()>> commands[] = {
        {MainMenu::CreateDesktopShortcut,
         [this] {
             createDesktopShortcut(this, m_shell);
         }},
        {MainMenu::ProtectedFolders,
         [this] {
             editProtectedFolders();
         }},
        {MainMenu::About,
         [this] {
             AboutBox::showModal(this, m_shell, m_windowsVersionText);
         }},
        {MainMenu::LatestVersion,
         [this] {
             helplinks::openLatestVersion(m_shell);
         }},
        {MainMenu::Usage,
         [this] {
             helplinks::openUsage(m_shell);
         }},
        {MainMenu::MakerSites,
         [this] {
             helplinks::openMakerSites(m_shell);
         }},
        {MainMenu::CustomSoftware,
         [this] {
             helplinks::openCustomSoftware(m_shell);
         }},
    };
    for (const auto& [item, command] : commands) {
        QAction* action = m_menu->action(item);
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, command);
    }
    // The file names are only marked for translation here and looked up when the export runs. They
    // are mere suggestions, which the user can change in the save dialog.
    const std::pair<MainMenu::Item, std::pair<ResultListModel*, const char*>> exports[] = {
        {MainMenu::AllFilesExportList, {m_allFiles, QT_TRANSLATE_NOOP("MainWindow", "全部文件列表.csv")}},
        {MainMenu::SimilarFilesExportList,
         {m_similarFiles, QT_TRANSLATE_NOOP("MainWindow", "相似文件列表.csv")}},
    };
    for (const auto& [item, list] : exports) {
        QAction* action = m_menu->action(item);
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, [this, model = list.first, name = list.second] {
            ListExportCommand::exportList(this, *model, QCoreApplication::translate("MainWindow", name));
        });
    }
    connect(this, &MainWindow::brandPanelClicked, this,
            [this] { statuspanels::secondPanelClicked(m_shell); });
}

void MainWindow::firstPanelClicked()
{
    // The run writes its progress straight into the panel; only a text the window put there
    // itself can carry the file of a row.
    statuspanels::FirstPanelText shown = m_firstPanel;
    // After a click on a row the recorded text equals the label's. Once a run has written its
    // progress there, the two differ, and the click is handled as plain text without a file, not
    // with the path of the earlier row.
    if (shown.text != statusText())
        shown = {statusText(), {}, false};
    statuspanels::firstPanelClicked(this, m_shell, m_fileSystem, shown);
}

// Triggers the menu action and does not open the file itself, so a double-click and the menu share
// one path, and while the entry is disabled the double-click does nothing either.
void MainWindow::openFileOfList(int tab)
{
    m_menu
        ->action(tab == ResultTabs::AllFilesTab ? MainMenu::AllFilesOpenFile : MainMenu::SimilarFilesOpenFile)
        ->trigger();
}

void MainWindow::enableMenuOfShownTab()
{
    // Any tab other than the all-files tab counts as the similar-files side, so exactly one of the
    // two list menus is enabled. The constructor sets the starting state itself, as no tab change
    // announces it.
    const bool similarShown = m_tabs->currentIndex() != ResultTabs::AllFilesTab;
    m_menu->similarFilesMenu()->menuAction()->setEnabled(similarShown);
    m_menu->allFilesMenu()->menuAction()->setEnabled(!similarShown);
}

// Tests in the same order as startOrStopSearch(), the bulk delete before the run. A refused close
// writes nothing; settings are saved only once both tests have passed.
void MainWindow::closeEvent(QCloseEvent* event)
{
    // A bulk delete stops after the file in hand; the window stays, its lists true to the disk.
    if (m_fileActions->isDeleting()) {
        event->ignore();
        m_fileActions->stopDeleting();
        return;
    }
    // Unlike a bulk delete, a run is not stopped from here: the user is asked to stop it and then
    // close again.
    if (isRunActive()) {
        event->ignore();
        MessageBox::show(this, QCoreApplication::translate("MainWindow", "请先停止搜索！"),
                         MessageKind::Error);
        return;
    }
    saveSettings();
    event->accept();
    // Any other window of the program closes with this one.
    QCoreApplication::quit();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Reacts to the release of any mouse button, as only the event's type is tested. The filter
    // must be installed on a label for its events to arrive, which buildStatusBar() does for both
    // panels.
    if (watched == m_brandPanel && event->type() == QEvent::MouseButtonRelease)
        emit brandPanelClicked();
    if (watched == m_statusPanel && event->type() == QEvent::MouseButtonRelease)
        firstPanelClicked();
    // The event is passed on and not swallowed, so the labels still get their normal mouse
    // handling.
    return QMainWindow::eventFilter(watched, event);
}

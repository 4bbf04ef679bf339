#pragma once

#include "SettingsStore.h"
#include "base/RunState.h"
#include "extras/StatusPanelClicks.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>

class AllFilesModel;
class CompletionNotice;
class FileActions;
class FileIconCache;
class FileSystem;
class LongTask;
class LanguageMenu;
class MainMenu;
class OptionFrame;
class QLabel;
class ResultListView;
class ResultTabs;
class ShellServices;
class SimilarFilesModel;
class WindowRunHost;

// The main window: the options, the start/stop button, the two result lists on their tabs, the
// progress and status bars and the menu bar. It owns the run state for its whole life, so the
// folder cache survives between runs.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    MainWindow(ShellServices& shell, FileSystem& fileSystem, const SettingsStore& settings,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    static QString windowCaption();

    OptionFrame* options() const { return m_options; }
    ResultTabs* tabs() const { return m_tabs; }
    MainMenu* menu() const { return m_menu; }
    LanguageMenu* languageMenu() const { return m_languageMenu; }
    FileActions* fileActions() const { return m_fileActions; }
    AllFilesModel* allFilesModel() const { return m_allFiles; }
    SimilarFilesModel* similarFilesModel() const { return m_similarFiles; }
    FileIconCache& icons() { return *m_icons; }
    ShellServices& shell() { return m_shell; }
    const RunState& runState() const { return m_runState; }
    const QString& windowsVersionText() const { return m_windowsVersionText; }
    // Tells the desktop when long work ends out of sight.
    CompletionNotice* completionNotice() const { return m_completionNotice; }

    // Panel 1 of the status bar: the status line of searches and other operations.
    void setStatusText(const QString& text);
    QString statusText() const;
    // True from the start of a search run to its end; the start/stop button shows it.
    bool isRunActive() const;
    // True while a search or a bulk delete runs.
    bool isBusy() const;

    // The protected folders, kept in the settings file. Setting them saves them and marks the
    // files of the lists anew.
    const QStringList& protectedFolders() const { return m_protectedFolders; }
    void setProtectedFolders(const QStringList& folders);

signals:
    // Panel 2 of the status bar was clicked.
    void brandPanelClicked();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildStatusBar();
    void connectControls();
    void loadSettings();
    void saveSettings() const;
    void enableMenuOfShownTab();
    // The normal size and place of the window and the columns widened by hand, kept in the
    // settings; a saved place off every screen gives a centred window.
    void restoreWindowState();
    void saveWindowState() const;
    void startOrStopSearch();
    void chooseRootFolder();
    void clearPatternHistory();
    void addTypedPatternToHistory();
    void showRowPath(ResultListView* view, int row);
    // With more than one row selected, panel 1 tells how many files and how large they are.
    void showSelectionSummary(ResultListView* view);
    void connectSelectionCommands();
    void openFileOfList(int tab);
    void connectSideCommands();
    void firstPanelClicked();
    void editProtectedFolders();
    // The marks of the lists' files, as the protected folders stand now.
    void markProtectedFiles();

    ShellServices& m_shell;
    FileSystem& m_fileSystem;
    SettingsStore m_settings;
    RunState m_runState;
    std::unique_ptr<FileIconCache> m_icons;
    LongTask* m_task = nullptr;
    OptionFrame* m_options = nullptr;
    ResultTabs* m_tabs = nullptr;
    MainMenu* m_menu = nullptr;
    LanguageMenu* m_languageMenu = nullptr;
    QLabel* m_statusPanel = nullptr;
    QLabel* m_brandPanel = nullptr;
    AllFilesModel* m_allFiles = nullptr;
    SimilarFilesModel* m_similarFiles = nullptr;
    std::unique_ptr<WindowRunHost> m_runHost;
    FileActions* m_fileActions = nullptr;
    // What panel 1 shows and where it came from, for a click on it.
    statuspanels::FirstPanelText m_firstPanel;
    QString m_windowsVersionText;
    QStringList m_protectedFolders;
    CompletionNotice* m_completionNotice = nullptr;
};

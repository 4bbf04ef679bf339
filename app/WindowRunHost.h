#pragma once

#include "engine/SearchRun.h"

#include <QStringList>
#include <QStringView>

#include <functional>

#include <memory>
#include <optional>
#include <vector>

class AllFilesModel;
class FileIconCache;
class FileSystem;
class LongTask;
class OptionFrame;
class QAction;
class QLabel;
class QWidget;
class ResultTabs;
class SimilarFilesModel;

// The window's side of a search run. The run goes on the long-task thread; what it reports
// reaches the window's thread as queued calls: progress at the task's pace, the lists when they
// are ready, and the per-folder error message, which the walk waits for. Only the run's thread
// calls the RunHost functions.
class WindowRunHost final : public RunHost
{
public:
    struct Controls
    {
        QWidget* window = nullptr;
        OptionFrame* options = nullptr;
        QLabel* statusPanel = nullptr;
        ResultTabs* tabs = nullptr;
        AllFilesModel* allFiles = nullptr;
        SimilarFilesModel* similarFiles = nullptr;
        FileIconCache* icons = nullptr;
        // Commands that read or change the lists: they wait while a run fills them.
        std::vector<QAction*> listCommands;
        // The protected folders as they stand when a run starts; the lists mark their files.
        std::function<QStringList()> protectedFolders;
    };

    WindowRunHost(const Controls& controls, LongTask& task, RunState& state, FileSystem& fileSystem);

    // Starts a run with the options the controls show, or shows why it cannot start.
    void start();
    // Asks the running run to stop at its next test.
    void stop();
    // True from the start of a run to the end of its completion message.
    bool isRunActive() const { return m_runActive; }

    // The options the controls show now.
    RunOptions optionsShown() const;

    RunOptions analysisOptions(const RunOptions& started) override;
    void patternAddedToList(const QString& pattern) override;
    void folderReached(WalkStatus status, const QString& folder) override;
    void nameExamined(NameActivity activity, QStringView name) override;
    void progressRange(int maximum) override;
    void progressValue(int value) override;
    void unreadable(const QString& path, int error) override;
    void listsCleared() override;
    void allEntriesReady(const std::shared_ptr<const FileEntryList>& entries) override;
    void similarEntriesReady(const std::shared_ptr<const FileEntryList>& entries,
                             const std::shared_ptr<const SimilarEntries>& similar) override;
    void runFinished(const RunSummary& summary) override;
    void contentProgress(const ContentProgress& progress) override;
    void contentCacheReset(const ContentCacheReset& reset) override;

private:
    std::shared_ptr<const std::vector<int>>
    iconIndexesFor(const std::shared_ptr<const FileEntryList>& entries);
    void lockControls(bool locked);
    void finish();
    void showGatheredUnreadable();
    // On the run's thread: hands the latest status and progress over when the window wants it.
    void offerProgress(bool force = false);

    Controls m_controls;
    LongTask& m_task;
    RunState& m_state;
    FileSystem& m_fileSystem;
    bool m_runActive = false;
    RunSummary m_summary;
    std::vector<bool> m_commandsEnabled; // the list commands' states before the run locked them

    // The run thread's latest status and progress not yet handed over. A name is handed over
    // when it is examined or not at all: it is not kept.
    std::optional<QString> m_status;
    int m_maximum = -1;
    int m_value = -1;

    // The hash cache's fault, told again with the completion status.
    QString m_cacheNote;

    std::shared_ptr<const FileEntryList> m_iconEntries;
    std::shared_ptr<const std::vector<int>> m_iconIndexes;
    // The run's protected folders, taken at its start, and the marks of its entries, made on the
    // run's thread.
    std::shared_ptr<const std::vector<char>>
    protectedMarksFor(const std::shared_ptr<const FileEntryList>& entries);
    QStringList m_protectedFolders;
    std::shared_ptr<const FileEntryList> m_markedEntries;
    std::shared_ptr<const std::vector<char>> m_protectedMarks;

    // Once the user checked "don't ask again" in the per-folder error message, the run's later
    // errors are gathered here (on the run's thread) and told in one message at its end.
    bool m_gatherUnreadable = false;
    QStringList m_gatheredUnreadable;
};

/*
 * Links a search run on the task's thread to the widgets of the window. A start reads the controls
 * into options, resets what the previous run left, locks the controls and hands the run to the
 * task with this object as its listener. Reports then come back by three routes: progress
 * snapshots that replace one another, posted calls that fill the lists, and calls that block the
 * run until the window has answered. When the run is over, finish drops the shared lists, unlocks
 * the controls and tells the outcome.
 */
#include "WindowRunHost.h"

#include "LongTask.h"
#include "OptionFrame.h"
#include "PatternHistory.h"
#include "base/ProtectedFolders.h"
#include "lists/AllFilesModel.h"
#include "lists/FileIconCache.h"
#include "lists/ResultListView.h"
#include "lists/ResultTabs.h"
#include "lists/SimilarFilesModel.h"
#include "widgets/MessageBox.h"
#include "widgets/WindowTexts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

#include <algorithm>

// Only the set of control pointers is copied; the task, the run state and the file system are held
// by reference and must outlive the host.
WindowRunHost::WindowRunHost(const Controls& controls, LongTask& task, RunState& state,
                             FileSystem& fileSystem)
    : m_controls(controls), m_task(task), m_state(state), m_fileSystem(fileSystem)
{}

// Reads widgets, so it belongs on the window's thread; analysisOptions, called on the run's
// thread, gets here through callOnWindow.
RunOptions WindowRunHost::optionsShown() const
{
    const OptionFrame& frame = *m_controls.options;
    RunOptions options;
    options.root = frame.rootEdit()->text();
    const QString patterns = frame.patternBox()->currentText();
    options.everyListedPattern = patternhistory::isAllListedTypes(patterns);
    // The entry that stands for all listed types is left out of the list it expands to, and
    // options.patterns keeps its default in this case.
    if (options.everyListedPattern) {
        for (const QString& entry : frame.patternEntries()) {
            if (!patternhistory::isAllListedTypes(entry))
                options.listedPatterns.append(entry);
        }
    } else {
        options.patterns = patterns;
    }
    options.extensionRule = frame.extensionRule();
    options.minNameLength = frame.minNameLength();
    options.nameMode = frame.nameMode();
    options.sameSize = frame.sameSizeCheck()->isChecked();
    options.genericFileType = windowtexts::genericFileType();
    options.foldVariants = frame.foldVariantsCheck()->isChecked();
    options.foldWidth = frame.foldWidthCheck()->isChecked();
    options.compareContent = frame.contentCheck()->isChecked();
    return options;
}

void WindowRunHost::start()
{
    // A second start would reset the members that the running search still uses.
    if (m_task.isRunning())
        return;
    const RunOptions options = optionsShown();
    // Checked before anything is changed, so a refused start leaves the lists, the commands and
    // the last summary as they were.
    if (const std::optional<RunRefusal> refusal = validateRunOptions(options, m_fileSystem)) {
        MessageBox::show(m_controls.window, windowtexts::refusal(*refusal), MessageKind::Error);
        return;
    }
    // Bands of an earlier keyword search go with the old rows.
    m_controls.allFiles->clearBands();
    m_runActive = true;
    // finish decides by m_summary.started whether there is an outcome to tell, so an earlier run's
    // summary must not survive.
    m_summary = {};
    // Fetched once on the window's thread; the run's thread later reads this copy in
    // protectedMarksFor.
    m_protectedFolders = m_controls.protectedFolders ? m_controls.protectedFolders() : QStringList();
    m_cacheNote.clear();
    m_gatherUnreadable = false;
    m_gatheredUnreadable.clear();
    lockControls(true);
    m_task.start({
        .run = [this, options] { performSearchRun(m_state, options, *this, m_fileSystem); },
        .stop = [this] { m_state.requestStop(); },
        .finished = [this] { finish(); },
        .show =
            [this](const TaskProgress::Snapshot& shown) {
                // A snapshot may carry only some of its parts: without hasStatus, or with -1 for a
                // number, that part of the display stays as it is.
                if (shown.hasStatus)
                    m_controls.statusPanel->setText(shown.status);
                QProgressBar* bar = m_controls.options->progressBar();
                // A bar whose maximum equals its minimum shows a busy animation; an empty bar is meant.
                if (shown.maximum >= 0)
                    bar->setRange(0, std::max(1, shown.maximum));
                // The range is set first, so the value is clamped to the new one: with a maximum
                // of 200, a value of 250 shows as 200.
                if (shown.value >= 0)
                    bar->setValue(std::clamp(shown.value, bar->minimum(), bar->maximum()));
            },
    });
}

void WindowRunHost::stop()
{
    // Tests the host's own flag, so without an active search run the task is left alone.
    if (m_runActive)
        m_task.requestStop();
}

// Calls must come in pairs: locking twice would record the commands as disabled, and unlocking
// would then leave them so.
void WindowRunHost::lockControls(bool locked)
{
    m_controls.options->showRunning(locked);
    m_controls.options->patternBox()->setEnabled(!locked);
    m_controls.options->extensionRuleBox()->setEnabled(!locked);
    m_controls.options->minLengthBox()->setEnabled(!locked);
    // The list commands wait, and come back as they were (an undo only while there is one).
    if (locked) {
        m_commandsEnabled.clear();
        for (QAction* command : m_controls.listCommands) {
            m_commandsEnabled.push_back(command->isEnabled());
            command->setEnabled(false);
        }
    } else {
        for (std::size_t i = 0; i < m_commandsEnabled.size() && i < m_controls.listCommands.size(); ++i)
            m_controls.listCommands[i]->setEnabled(m_commandsEnabled[i]);
        m_commandsEnabled.clear();
    }
}

// A run reports its status and progress for every file; only the latest is handed over, when
// the window asks for it (every few milliseconds), and before a message.
void WindowRunHost::offerProgress(bool force)
{
    TaskProgress& progress = m_task.progress();
    // What is not wanted yet stays in the members, where the next report overwrites it, so many
    // reports collapse into one snapshot.
    if (!force && !progress.wanted())
        return;
    TaskProgress::Snapshot snapshot;
    if (m_status) {
        snapshot.status = std::move(*m_status);
        snapshot.hasStatus = true;
        m_status.reset();
    }
    // Taking a number leaves -1, which means unchanged. After progressRange(500) and
    // progressValue(3) one snapshot carries 500 and 3, and a following one with only a status
    // carries -1 twice.
    snapshot.maximum = std::exchange(m_maximum, -1);
    snapshot.value = std::exchange(m_value, -1);
    progress.publish(std::move(snapshot));
}

void WindowRunHost::folderReached(WalkStatus status, const QString& folder)
{
    m_status = windowtexts::folderStatus(status, folder);
    offerProgress();
}

void WindowRunHost::nameExamined(NameActivity activity, QStringView name)
{
    // Tested before the text is built, which spares a string for each name the window would not
    // show.
    if (!m_task.progress().wanted())
        return;
    m_status = windowtexts::nameStatusPrefix(activity) + name.toString();
    offerProgress(true);
}

void WindowRunHost::progressRange(int maximum)
{
    m_maximum = maximum;
    // A value left from the earlier range would be wrong against the new maximum.
    m_value = 0;
    offerProgress();
}

void WindowRunHost::progressValue(int value)
{
    m_value = value;
    offerProgress();
}

void WindowRunHost::unreadable(const QString& path, int error)
{
    const QString text = windowtexts::unreadable(path, error);
    // This error's own message has already been answered when the flag is set, so only later ones
    // are gathered.
    if (m_gatherUnreadable) {
        m_gatheredUnreadable.append(text);
        return;
    }
    offerProgress(true);
    // The walk waits for the answer, as it always did.
    bool stopAsking = false;
    m_task.callOnWindow([&] {
        stopAsking = MessageBox::showWithCheck(m_controls.window, text, MessageKind::Plain,
                                               windowtexts::stopAskingThisSearch());
    });
    m_gatherUnreadable = stopAsking;
}

// Only the five choices copied below are read again; the root, the patterns, the extension rule
// and the minimum name length keep their values from the start.
RunOptions WindowRunHost::analysisOptions(const RunOptions& started)
{
    // The analysis choices may change during the walk; the run takes them as they stand now.
    RunOptions options = started;
    m_task.callOnWindow([&] {
        const RunOptions shown = optionsShown();
        options.nameMode = shown.nameMode;
        options.sameSize = shown.sameSize;
        options.foldVariants = shown.foldVariants;
        options.foldWidth = shown.foldWidth;
        options.compareContent = shown.compareContent;
    });
    return options;
}

void WindowRunHost::patternAddedToList(const QString& pattern)
{
    // The pattern is captured by value because the posted call can run after the caller's string
    // is gone.
    m_task.postToWindow([this, pattern] { m_controls.options->appendPatternEntry(pattern); });
}

void WindowRunHost::listsCleared()
{
    m_task.postToWindow([this] {
        m_controls.allFiles->clear();
        m_controls.similarFiles->clear();
    });
}

std::shared_ptr<const std::vector<int>>
WindowRunHost::iconIndexesFor(const std::shared_ptr<const FileEntryList>& entries)
{
    if (!entries)
        return nullptr;
    // Compares the pointers, not the contents: both lists of a run share one index vector when
    // they are filled from the same entries. Holding the entries also keeps their address from
    // being reused by another list. Called only from posted calls, so these two members stay on
    // the window's thread.
    if (entries != m_iconEntries) {
        m_iconIndexes = m_controls.icons->indexesFor(*entries);
        m_iconEntries = entries;
    }
    return m_iconIndexes;
}

std::shared_ptr<const std::vector<char>>
WindowRunHost::protectedMarksFor(const std::shared_ptr<const FileEntryList>& entries)
{
    if (!entries || m_protectedFolders.isEmpty())
        return nullptr;
    // Same caching by pointer as for the icons, but on the run's thread before the call is posted,
    // so marking a long list does not hold up the window. A null result stands for no marks.
    if (entries != m_markedEntries) {
        m_protectedMarks = std::make_shared<const std::vector<char>>(
            ProtectedFolders(m_protectedFolders).markEntries(*entries));
        m_markedEntries = entries;
    }
    return m_protectedMarks;
}

void WindowRunHost::allEntriesReady(const std::shared_ptr<const FileEntryList>& entries)
{
    auto marks = protectedMarksFor(entries);
    m_task.postToWindow([this, entries, marks] {
        m_controls.allFiles->fill(entries, iconIndexesFor(entries));
        m_controls.allFiles->setProtectedEntries(marks);
        m_controls.tabs->allFilesView()->fitColumns();
        m_controls.tabs->showAllFilesCount(m_controls.allFiles->rowCount());
    });
}

void WindowRunHost::similarEntriesReady(const std::shared_ptr<const FileEntryList>& entries,
                                        const std::shared_ptr<const SimilarEntries>& similar)
{
    auto marks = protectedMarksFor(entries);
    m_task.postToWindow([this, entries, similar, marks] {
        m_controls.similarFiles->fill(entries, similar, iconIndexesFor(entries));
        m_controls.similarFiles->setProtectedEntries(marks);
        // The content column is there only for a run that compared content.
        m_controls.tabs->similarFilesView()->setColumnHidden(SimilarFilesModel::ContentColumn,
                                                             !similar || !similar->hasContentMarks());
        m_controls.tabs->showSimilarFilesCount(m_controls.similarFiles->rowCount());
        m_controls.tabs->similarFilesView()->fitColumns();
    });
}

void WindowRunHost::contentProgress(const ContentProgress& progress)
{
    // Progress that comes too early is dropped, not kept, since a later report replaces it anyway.
    if (!m_task.progress().wanted())
        return;
    m_status = windowtexts::contentProgress(progress);
    offerProgress(true);
}

void WindowRunHost::contentCacheReset(const ContentCacheReset& reset)
{
    // Kept apart from m_status, which the next report replaces; finish appends this note to the
    // completion status.
    m_cacheNote = windowtexts::contentCacheReset(reset);
    m_status = m_cacheNote;
    // Forced, so that the following report cannot overwrite the note before it is handed over.
    offerProgress(true);
}

void WindowRunHost::runFinished(const RunSummary& summary)
{
    // Stored on the run's thread and read by finish once the run has ended.
    m_summary = summary;
}

void WindowRunHost::finish()
{
    // The lists hold the run's results from here on; the host keeps nothing of them.
    m_iconEntries.reset();
    m_iconIndexes.reset();
    m_markedEntries.reset();
    m_protectedMarks.reset();
    // A run that did not get started only gives the controls back: no status, no completion
    // message.
    if (!m_summary.started) {
        m_runActive = false;
        lockControls(false);
        return;
    }
    QString status = windowtexts::completionStatus(m_summary);
    if (!m_cacheNote.isEmpty())
        status += QStringLiteral("  ") + m_cacheNote;
    m_controls.statusPanel->setText(status);
    m_controls.options->progressBar()->setValue(0);
    m_runActive = false;
    lockControls(false);
    const QString completion = windowtexts::completionMessage(m_summary);
    // Before the messages, which wait for the user: a long search that ended out of sight is told.
    m_task.tellCompletion(completion);
    showGatheredUnreadable();
    MessageBox::show(m_controls.window, completion, MessageKind::Information);
}

void WindowRunHost::showGatheredUnreadable()
{
    // Moved out of the member before a message opens, so the paths are told once.
    const QStringList gathered = std::exchange(m_gatheredUnreadable, {});
    if (gathered.isEmpty())
        return;
    const QString text = windowtexts::gatheredUnreadable(static_cast<int>(gathered.size()));
    // A few paths read best in the message itself; a long list goes below it.
    constexpr int PathsInText = 10;
    // Ten paths still go into the text; eleven go into the details.
    if (gathered.size() <= PathsInText)
        MessageBox::show(m_controls.window, text + u'\n' + gathered.join(u'\n'), MessageKind::Plain);
    else
        MessageBox::showWithDetails(m_controls.window, text, gathered.join(u'\n'), MessageKind::Plain);
}

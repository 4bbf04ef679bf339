#pragma once

#include "base/FileEntry.h"
#include "base/RunObserver.h"
#include "base/RunOptions.h"
#include "base/RunState.h"
#include "base/SimilarEntries.h"

#include <QString>

#include <memory>
#include <optional>

class FileSystem;

// The front end of a search run: the observer's events, plus the run's phases and the one
// question the run asks after its start.
class RunHost : public RunObserver
{
public:
    // The options of the analysis, asked once when the walk is over; the run started with
    // `started`. A front end whose choices may change during the walk gives them as they stand.
    virtual RunOptions analysisOptions(const RunOptions& started) { return started; }
    // "Every listed pattern" found no pattern: the run searches "*.*", which joins the list.
    virtual void patternAddedToList(const QString& pattern) { (void)pattern; }

    virtual void runRefused(RunRefusal refusal) { (void)refusal; }
    // The run's phases, for the window's controls.
    virtual void runStarted() {}   // the start button becomes the stop button, options disabled
    virtual void listsCleared() {} // both lists emptied
    virtual void allEntriesReady(const std::shared_ptr<const FileEntryList>& entries) { (void)entries; }
    virtual void similarEntriesReady(const std::shared_ptr<const FileEntryList>& entries,
                                     const std::shared_ptr<const SimilarEntries>& similar)
    {
        (void)entries;
        (void)similar;
    }
    // The end of a run that started: the front end tells the elapsed time and the folder count.
    virtual void runFinished(const RunSummary& summary) { (void)summary; }
};

// Validation of the root and the patterns, in order; the refusal, or nothing.
std::optional<RunRefusal> validateRunOptions(const RunOptions& options, FileSystem& fs);

// One search run from the click on the start button to its completion.
RunSummary performSearchRun(RunState& state, const RunOptions& options, RunHost& host, FileSystem& fs);

// One run over entries gathered before it, by walks elsewhere: the entries whose names the
// patterns take, with the same analysis as a search run; only the patterns are validated.
// The folder count is reported as the folders searched.
RunSummary performListRun(RunState& state, const RunOptions& options, RunHost& host, FileEntryList entries,
                          qsizetype folderCount);

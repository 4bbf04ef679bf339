#pragma once

#include "base/AnalysisOptions.h"
#include "base/FileEntry.h"
#include "base/RunObserver.h"
#include "base/RunState.h"
#include "base/SimilarEntries.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class FileSystem;

// The front end of a search run: the observer calls, plus the controls the run reads at the
// moments it reads them (the root again before the walk, the analysis options after it).
class RunHost : public RunObserver
{
public:
    virtual QString rootText() const = 0;
    virtual QString patternText() const = 0;
    virtual ExtensionRule extensionRule() const = 0;
    virtual int minNameLength() const = 0;
    // The entries of the pattern list, for "列表全部类型".
    virtual QStringList patternHistory() const = 0;
    virtual void appendPatternToHistory(const QString& pattern) = 0;
    virtual bool sameSizeChecked() const = 0;
    // No value: the run makes no name pass.
    virtual std::optional<NameMode> nameMode() const = 0;

    // The run's phases, for the window's controls.
    virtual void runStarted() {}   // button to "停止搜索", options disabled
    virtual void listsCleared() {} // both lists emptied
    virtual void allEntriesReady(const std::shared_ptr<const FileEntryList>& entries) { (void)entries; }
    virtual void similarEntriesReady(const std::shared_ptr<const FileEntryList>& entries,
                                     const std::shared_ptr<const SimilarEntries>& similar)
    {
        (void)entries;
        (void)similar;
    }
    virtual void runFinished() {} // button back to "开始搜索", options enabled
};

struct RunSummary
{
    bool started = false; // false when validation refused the run
    qsizetype folderCount = 0;
    qint64 elapsedSeconds = 0;
    QString completionText;
};

// Validation of the root text and the pattern text, in order; the refusal's text, or nothing.
std::optional<QString> validateRunOptions(const QString& rootText, const QString& patternText,
                                          FileSystem& fs);

// One search run from the click on "开始搜索" to its completion message.
RunSummary performSearchRun(RunState& state, RunHost& host, FileSystem& fs);

// One run over entries gathered before it, by walks elsewhere: the entries whose names the
// pattern text takes, with the same analysis as a search run; only the pattern text is validated.
// The folder count is reported as the folders searched.
RunSummary performListRun(RunState& state, RunHost& host, FileEntryList entries, qsizetype folderCount);

// The completion message: "搜索完成！", a line break, the folder count and the elapsed time.
QString completionMessage(qsizetype folderCount, qint64 elapsedSeconds);

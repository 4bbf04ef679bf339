#include "SearchRun.h"

#include "ContentCompare.h"
#include "ExtensionFilter.h"
#include "FolderWalk.h"
#include "HashCache.h"
#include "analysis/Analysis.h"
#include "base/FileChecks.h"
#include "base/FileSystem.h"

#include <QElapsedTimer>
#include <QHash>

#include <algorithm>

namespace {

bool namesNoPattern(const RunOptions& options)
{
    return !options.everyListedPattern &&
           (options.patterns.isEmpty() || !options.patterns.contains(QStringLiteral("*.")));
}

// Drops the entries whose names the pattern list does not take, keeping the others in order.
void keepMatchingEntries(FileEntryList& entries, const QString& filter)
{
    if (filter == QStringLiteral("*.*"))
        return;
    QHash<QString, bool> matches;
    QString lastExtension;
    bool lastMatches = false;
    bool lastValid = false;
    auto matching = [&](std::size_t i) {
        // The extension as the walk takes it: what follows the last dot of the name on disk.
        const QString fullPath = entries.fullPath(i);
        const QStringView name = QStringView(fullPath).sliced(fullPath.lastIndexOf(u'/') + 1);
        const qsizetype dot = name.lastIndexOf(u'.');
        const QStringView extension = dot < 0 ? QStringView() : name.sliced(dot + 1);
        if (lastValid && lastExtension == extension)
            return lastMatches;
        lastExtension = extension.toString();
        auto found = matches.constFind(lastExtension);
        if (found == matches.constEnd())
            found = matches.insert(lastExtension, matchesExtensionFilter(filter, lastExtension));
        lastMatches = *found;
        lastValid = true;
        return lastMatches;
    };
    entries.keepIf(matching);
}

// A run from its start to its completion; the walk, or whatever gathers the entries, is
// `gather`. Both kinds of run go through here, so they differ only in how entries come.
template <typename Gather>
RunSummary runWith(RunState& state, const RunOptions& options, RunHost& host, Gather gather)
{
    QElapsedTimer clock;
    clock.start();
    host.runStarted();
    state.stopRequested = false;
    state.extensionFilter = options.patterns;
    state.extensionRule = options.extensionRule;
    state.minNameLength = options.minNameLength;
    state.genericFileType = options.genericFileType;
    if (options.everyListedPattern) {
        state.extensionFilter = expandAllListedPatterns(options.listedPatterns);
        if (state.extensionFilter.isEmpty()) {
            state.extensionFilter = QStringLiteral("*.*");
            host.patternAddedToList(state.extensionFilter);
        }
    }
    host.listsCleared();

    RunSummary summary;
    summary.started = true;
    auto entries = std::make_shared<FileEntryList>();
    summary.folderCount = gather(*entries);
    host.allEntriesReady(entries);

    // The analysis takes the choices as they stand now; the extension rule and the minimum
    // length were taken at the start.
    RunOptions analysis = host.analysisOptions(options);
    analysis.extensionRule = state.extensionRule;
    analysis.minNameLength = state.minNameLength;
    auto similar = std::make_shared<SimilarEntries>();
    analyseEntries(*entries, analysis, state, host, *similar);
    if (analysis.compareContent && !state.stopped()) {
        QElapsedTimer contentClock;
        contentClock.start();
        ContentCompareSettings settings;
        settings.cachePath = HashCache::defaultPath();
        ContentCompareResult compared =
            compareContents(*entries, *similar, settings, state.stopRequested, host);
        similar->setContentMarks(std::move(compared.marks));
        summary.contentFiles = compared.files;
        summary.contentBytesRead = compared.bytesRead;
        summary.contentCachedFiles = compared.cachedFiles;
        summary.contentMilliseconds = contentClock.elapsed();
    }
    host.similarEntriesReady(entries, similar);
    entries.reset();
    similar.reset();

    summary.stopped = state.stopped();
    // A stopped run's folder list may be partial: the next run walks.
    if (summary.stopped)
        state.folderCacheValid = false;
    summary.elapsedSeconds = clock.elapsed() / 1000;
    host.progressValue(0);
    host.runFinished(summary);
    return summary;
}

} // namespace

std::optional<RunRefusal> validateRunOptions(const RunOptions& options, FileSystem& fs)
{
    if (options.root.isEmpty())
        return RunRefusal::NoRoot;
    if (namesNoPattern(options))
        return RunRefusal::NoPatterns;
    if (!folderExists(fs, cleanedFolderPath(options.root)))
        return RunRefusal::MissingRoot;
    return std::nullopt;
}

RunSummary performSearchRun(RunState& state, const RunOptions& options, RunHost& host, FileSystem& fs)
{
    if (auto refusal = validateRunOptions(options, fs)) {
        host.runRefused(*refusal);
        return {};
    }
    return runWith(state, options, host, [&](FileEntryList& entries) {
        // What the walk sees of each file spares the comparison a second look at it.
        if (options.compareContent)
            entries.keepStamps();
        FolderWalk walk(state, host, fs, entries);
        walk.searchFolderTree(options.root);
        return state.folderCache.size();
    });
}

RunSummary performListRun(RunState& state, const RunOptions& options, RunHost& host, FileEntryList entries,
                          qsizetype folderCount)
{
    if (namesNoPattern(options)) {
        host.runRefused(RunRefusal::NoPatterns);
        return {};
    }
    return runWith(state, options, host, [&](FileEntryList& gathered) {
        keepMatchingEntries(entries, state.extensionFilter);
        gathered = std::move(entries);
        return folderCount;
    });
}

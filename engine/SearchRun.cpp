#include "SearchRun.h"

#include "ElapsedText.h"
#include "ExtensionFilter.h"
#include "FolderWalk.h"
#include "analysis/NameGroups.h"
#include "analysis/SizeGroups.h"
#include "base/FileChecks.h"
#include "base/FileSystem.h"

#include <QElapsedTimer>
#include <QHash>

#include <algorithm>

namespace {

// The refusal of a pattern text, or nothing.
std::optional<QString> validatePatternText(const QString& patternText)
{
    if (patternText.isEmpty() ||
        (!patternText.contains(QStringLiteral("*.")) && patternText != kAllListedPatterns))
        return QStringLiteral("请设置需要搜索文件的扩展名！\n[格式写法：*.*或者*.mp3或者*.ape;*.flc]");
    return std::nullopt;
}

// From the run's start to its empty lists: the options are taken as they stand now.
void beginRun(RunState& state, RunHost& host, const QString& patterns)
{
    host.runStarted();
    state.stopRequested = false;
    state.extensionFilter = patterns;
    state.extensionRule = host.extensionRule();
    state.minNameLength = host.minNameLength();
    host.yieldPoint(); // lets the window repaint its button before the walk

    if (state.extensionFilter == kAllListedPatterns) {
        state.extensionFilter = expandAllListedPatterns(host.patternHistory());
        if (state.extensionFilter.isEmpty()) {
            host.appendPatternToHistory(QStringLiteral("*.*"));
            state.extensionFilter = QStringLiteral("*.*");
        }
    }
    host.listsCleared();
}

// From the all-files list to the completion message: the analysis passes over the entries.
void analyseAndFinish(RunState& state, RunHost& host, std::shared_ptr<FileEntryList> entries,
                      const QElapsedTimer& clock, qsizetype folderCount, RunSummary& summary)
{
    host.allEntriesReady(entries);

    auto similar = std::make_shared<SimilarEntries>();
    if (host.sameSizeChecked())
        findSizeGroups(*entries, state, host, *similar);
    if (const std::optional<NameMode> mode = host.nameMode()) {
        if (*mode == NameMode::WholeNames)
            findWholeNameGroups(*entries, state, host, *similar);
        else
            findTokenGroups(*mode, *entries, state, host, *similar);
    }
    host.similarEntriesReady(entries, similar);
    entries.reset();
    similar.reset();

    summary.folderCount = folderCount;
    summary.elapsedSeconds = clock.elapsed() / 1000;
    host.statusText(QStringLiteral("搜索完成。耗时：") + elapsedText(summary.elapsedSeconds));
    host.progressValue(0);
    host.runFinished();
    summary.completionText = completionMessage(summary.folderCount, summary.elapsedSeconds);
    host.message(summary.completionText, MessageKind::Information);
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

} // namespace

std::optional<QString> validateRunOptions(const QString& rootText, const QString& patternText, FileSystem& fs)
{
    if (rootText.isEmpty())
        return QStringLiteral("请指定搜索目录！");
    if (auto refusal = validatePatternText(patternText))
        return refusal;
    if (!folderExists(fs, cleanedFolderPath(rootText)))
        return QStringLiteral("文件夹不存在！ 请重新指定文件夹！");
    return std::nullopt;
}

QString completionMessage(qsizetype folderCount, qint64 elapsedSeconds)
{
    return QStringLiteral("搜索完成！\n搜索目录：") + QString::number(folderCount) +
           QStringLiteral("个，耗时：") + elapsedText(elapsedSeconds);
}

RunSummary performSearchRun(RunState& state, RunHost& host, FileSystem& fs)
{
    RunSummary summary;
    const QString patterns = host.patternText();
    if (auto refusal = validateRunOptions(host.rootText(), patterns, fs)) {
        host.message(*refusal, MessageKind::Error);
        return summary;
    }
    summary.started = true;

    QElapsedTimer clock;
    clock.start();
    beginRun(state, host, patterns);
    auto entries = std::make_shared<FileEntryList>();
    FolderWalk walk(state, host, fs, *entries);
    walk.searchFolderTree(host.rootText());
    analyseAndFinish(state, host, std::move(entries), clock, state.folderCache.size(), summary);
    return summary;
}

RunSummary performListRun(RunState& state, RunHost& host, FileEntryList entries, qsizetype folderCount)
{
    RunSummary summary;
    const QString patterns = host.patternText();
    if (auto refusal = validatePatternText(patterns)) {
        host.message(*refusal, MessageKind::Error);
        return summary;
    }
    summary.started = true;

    QElapsedTimer clock;
    clock.start();
    beginRun(state, host, patterns);
    keepMatchingEntries(entries, state.extensionFilter);
    analyseAndFinish(state, host, std::make_shared<FileEntryList>(std::move(entries)), clock, folderCount,
                     summary);
    return summary;
}

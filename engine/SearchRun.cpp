#include "SearchRun.h"

#include "ElapsedText.h"
#include "ExtensionFilter.h"
#include "FolderWalk.h"
#include "analysis/NameGroups.h"
#include "analysis/SizeGroups.h"
#include "base/FileChecks.h"
#include "base/FileSystem.h"

#include <QElapsedTimer>

std::optional<QString> validateRunOptions(const QString& rootText, const QString& patternText, FileSystem& fs)
{
    if (rootText.isEmpty())
        return QStringLiteral("请指定搜索目录！");
    if (patternText.isEmpty() ||
        (!patternText.contains(QStringLiteral("*.")) && patternText != kAllListedPatterns))
        return QStringLiteral("请设置需要搜索文件的扩展名！\n[格式写法：*.*或者*.mp3或者*.ape;*.flc]");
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
    host.runStarted();
    state.stopRequested = false;
    state.extensionFilter = patterns;
    state.extensionRule = host.extensionRule();
    state.minNameLength = host.minNameLength();
    host.yieldPoint(); // lets the window repaint its button before the walk

    auto entries = std::make_shared<FileEntryList>();
    if (state.extensionFilter == kAllListedPatterns) {
        state.extensionFilter = expandAllListedPatterns(host.patternHistory());
        if (state.extensionFilter.isEmpty()) {
            host.appendPatternToHistory(QStringLiteral("*.*"));
            state.extensionFilter = QStringLiteral("*.*");
        }
    }
    host.listsCleared();

    FolderWalk walk(state, host, fs, *entries);
    walk.searchFolderTree(host.rootText());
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

    summary.folderCount = state.folderCache.size();
    summary.elapsedSeconds = clock.elapsed() / 1000;
    host.statusText(QStringLiteral("搜索完成。耗时：") + elapsedText(summary.elapsedSeconds));
    host.progressValue(0);
    host.runFinished();
    summary.completionText = completionMessage(summary.folderCount, summary.elapsedSeconds);
    host.message(summary.completionText, MessageKind::Information);
    return summary;
}

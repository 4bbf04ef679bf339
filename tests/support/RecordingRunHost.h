/*
 * Takes the window's place in a run: options() turns the public fields into RunOptions, the
 * callbacks keep what the run reports, and baseNames() and fullPaths() read the kept entries back.
 * The free functions at the end start a search or list run with those options. Set the fields
 * before the start; during the run analysisOptions() reads only the size and name-mode fields
 * again. Nothing is reset between runs, so logs and flags carry over on a reused host.
 */
#pragma once

#include "engine/SearchRun.h"
#include "support/RecordingObserver.h"

#include <QtGlobal>

#include <QStringList>

#include <memory>
#include <optional>

// A run host with settable controls that records everything the run tells it, as
// RecordingObserver does, and can ask for a stop at its Nth yield (stopAtYield) to prove the stop
// rules.
class RecordingRunHost : public RecordingObserverOf<RunHost>
{
public:
    // Zero means no stop is requested until a test sets stopAtYield.
    explicit RecordingRunHost(RunState& state) : RecordingObserverOf<RunHost>(state, 0) {}

    QString root;
    QString patterns = QStringLiteral("*.*");
    ExtensionRule rule = ExtensionRule::Same;
    int minLength = 1;
    QStringList history;
    bool sameSize = false;
    int modeIndex = 0; // the window's name-mode choice; -1 for no name pass

    std::shared_ptr<const FileEntryList> entries;
    std::shared_ptr<const SimilarEntries> similar;
    bool started = false;
    bool finished = false;

    // The options the settable controls give, as the window makes them.
    RunOptions options() const
    {
        RunOptions o;
        o.root = root;
        // This one text is a choice, not a pattern: it selects the whole history, and the loop
        // below leaves the choice itself out. With history "*.mp3", "*.txt" and this text,
        // listedPatterns gets the first two and patterns stays empty.
        o.everyListedPattern = patterns == QStringLiteral("列表全部类型");
        if (o.everyListedPattern) {
            for (const QString& entry : history)
                if (entry != patterns)
                    o.listedPatterns.append(entry);
        } else {
            o.patterns = patterns;
        }
        o.extensionRule = rule;
        o.minNameLength = minLength;
        o.sameSize = sameSize;
        o.nameMode = nameModeAtChoice(modeIndex);
        o.genericFileType = windowtexts::genericFileType();
        return o;
    }
    static std::optional<NameMode> nameModeAtChoice(int choice)
    {
        constexpr NameMode modes[] = {NameMode::WholeNames, NameMode::TokensWithoutSquareBrackets,
                                      NameMode::TokensWithoutRoundBrackets,
                                      NameMode::TokensWithoutAnyBrackets};
        // Checked before indexing: choice 2 gives TokensWithoutRoundBrackets, while -1 and 4 give
        // no name pass.
        if (choice < 0 || choice >= 4)
            return std::nullopt;
        return modes[choice];
    }

    RunOptions analysisOptions(const RunOptions& started) override
    {
        // Root, patterns, extension rule and minimum length stay as the run started; a test can
        // change the other two while it runs, for example from onYield.
        RunOptions fresh = started;
        fresh.sameSize = sameSize;
        fresh.nameMode = nameModeAtChoice(modeIndex);
        return fresh;
    }
    // An added pattern joins the list that options() reads, so it counts in a later run over all
    // listed types.
    void patternAddedToList(const QString& pattern) override { history.append(pattern); }
    void runRefused(RunRefusal refusal) override
    {
        message(windowtexts::refusal(refusal), MessageKind::Error);
    }

    void runStarted() override { started = true; }
    void allEntriesReady(const std::shared_ptr<const FileEntryList>& all) override { entries = all; }
    void similarEntriesReady(const std::shared_ptr<const FileEntryList>& all,
                             const std::shared_ptr<const SimilarEntries>& groups) override
    {
        // The host shares ownership, so tests can look at both lists after the run has ended.
        entries = all;
        similar = groups;
    }
    void runFinished(const RunSummary& summary) override
    {
        // The status goes into log as well as statuses; the message below goes only into messages.
        statusText(windowtexts::completionStatus(summary));
        finished = true;
        message(windowtexts::completionMessage(summary), MessageKind::Information);
    }

    QStringList baseNames() const
    {
        QStringList names;
        // No entries have arrived if the run was refused, and the result is then an empty list.
        if (entries)
            for (const FileEntry& e : *entries)
                names.append(e.baseName);
        return names;
    }
    QStringList fullPaths() const
    {
        QStringList paths;
        if (entries)
            for (const FileEntry& e : *entries)
                paths.append(e.fullPath);
        return paths;
    }
};

// A run with the options of the host's controls, as the window starts one.
inline RunSummary performSearchRun(RunState& state, RecordingRunHost& host, FileSystem& fs)
{
    return performSearchRun(state, host.options(), host, fs);
}

inline RunSummary performListRun(RunState& state, RecordingRunHost& host, FileEntryList entries,
                                 qsizetype folderCount)
{
    return performListRun(state, host.options(), host, std::move(entries), folderCount);
}

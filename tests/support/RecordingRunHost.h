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

    QString rootText() const override { return root; }
    QString patternText() const override { return patterns; }
    ExtensionRule extensionRule() const override { return rule; }
    int minNameLength() const override { return minLength; }
    QStringList patternHistory() const override { return history; }
    void appendPatternToHistory(const QString& pattern) override { history.append(pattern); }
    bool sameSizeChecked() const override { return sameSize; }
    std::optional<NameMode> nameMode() const override { return nameModeAtChoice(modeIndex); }

    void runStarted() override { started = true; }
    void allEntriesReady(const std::shared_ptr<const FileEntryList>& all) override { entries = all; }
    void similarEntriesReady(const std::shared_ptr<const FileEntryList>& all,
                             const std::shared_ptr<const SimilarEntries>& groups) override
    {
        entries = all;
        similar = groups;
    }
    void runFinished() override { finished = true; }

    QStringList baseNames() const
    {
        QStringList names;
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

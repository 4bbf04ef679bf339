#pragma once

#include "CliOptions.h"
#include "engine/SearchRun.h"

#include <QElapsedTimer>

#include <cstdio>

class ListPrinter;

// The command line's side of a search run: the options the arguments give, messages on standard
// error, and the two lists kept for printing.
class CliRunHost final : public RunHost
{
public:
    explicit CliRunHost(const CliOptions& options);

    // The run's options as the arguments give them. The all-files list does not depend on the
    // analysis, so printing it runs none.
    RunOptions runOptions() const;

    void runRefused(RunRefusal refusal) override;
    void unreadable(const QString& path, int error) override;
    void contentCacheReset(const ContentCacheReset& reset) override;
    // Writes the all-files list as TSV to the printer while the walk collects it.
    void streamAllFilesTo(ListPrinter* printer) { m_stream = printer; }
    void filesCollected(const FileEntryList& entries, std::size_t first) override;
    // How many records of the all-files list were written already.
    std::size_t streamedCount() const { return m_streamed; }
    void runStarted() override;
    void allEntriesReady(const std::shared_ptr<const FileEntryList>& entries) override;
    void similarEntriesReady(const std::shared_ptr<const FileEntryList>& entries,
                             const std::shared_ptr<const SimilarEntries>& similar) override;

    bool refused() const { return m_refused; }
    std::shared_ptr<const FileEntryList> entries() const { return m_entries; }
    std::shared_ptr<const SimilarEntries> similar() const { return m_similar; }
    // One mark per entry, 1 for a member in a --protect folder; null without --protect.
    const std::vector<char>* protectedMarks() const
    {
        return m_protectedMarks ? &*m_protectedMarks : nullptr;
    }
    // Phase timings for --stats.
    qint64 walkMilliseconds() const { return m_walkMs; }
    qint64 analysisMilliseconds() const { return m_analysisMs; }
    qint64 protectMilliseconds() const { return m_protectMs; }

private:
    bool printsSimilar() const { return m_options.list == CliOptions::ListChoice::Similar; }
    void printError(const QString& text);

    CliOptions m_options;
    ListPrinter* m_stream = nullptr;
    std::size_t m_streamed = 0;
    bool m_refused = false;
    std::shared_ptr<const FileEntryList> m_entries;
    std::shared_ptr<const SimilarEntries> m_similar;
    QElapsedTimer m_phase;
    qint64 m_walkMs = 0;
    qint64 m_analysisMs = 0;
    std::optional<std::vector<char>> m_protectedMarks;
    qint64 m_protectMs = 0;
};

/*
 * Connects a run to the command line: it turns the parsed options into RunOptions, prints problems
 * to standard error, and keeps the results and phase times. The callbacks share one clock, so
 * runStarted, allEntriesReady and similarEntriesReady have to come in that order.
 */
#include "CliRunHost.h"

#include "CliTexts.h"
#include "ListPrinter.h"
#include <QFileInfo>

#include "base/ProtectedFolders.h"

CliRunHost::CliRunHost(const CliOptions& options) : m_options(options) {}

RunOptions CliRunHost::runOptions() const
{
    RunOptions options;
    options.root = m_options.root;
    // The command line has no pattern list: "every listed pattern" finds none and takes "*.*".
    options.everyListedPattern = m_options.patterns == clitexts::everyListedPatternWord();
    options.patterns = options.everyListedPattern ? QString() : m_options.patterns;
    options.extensionRule = m_options.extensionRule;
    options.minNameLength = m_options.minLength;
    // Same-size groups, a name mode and content comparison are asked for only when the similar
    // list is printed; nullopt stands for no name mode.
    options.sameSize = m_options.sameSize && printsSimilar();
    options.nameMode = printsSimilar() ? std::optional(m_options.nameMode) : std::nullopt;
    options.genericFileType = clitexts::genericFileType();
    options.foldVariants = m_options.foldVariants;
    options.foldWidth = m_options.foldWidth;
    options.compareContent = m_options.content && printsSimilar();
    return options;
}

void CliRunHost::printError(const QString& text)
{
    // UTF-8 whatever the locale, with the line break in the same write.
    const QByteArray line = text.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
}

void CliRunHost::runRefused(RunRefusal refusal)
{
    m_refused = true;
    printError(clitexts::refusal(refusal));
}

void CliRunHost::unreadable(const QString& path, int error)
{
    printError(clitexts::unreadable(path, error));
}

void CliRunHost::contentCacheReset(const ContentCacheReset& reset)
{
    printError(QStringLiteral("mingjing-cli: ") + clitexts::contentCacheReset(reset));
}

void CliRunHost::filesCollected(const FileEntryList& entries, std::size_t first)
{
    // With 500 entries written, only a batch whose first is 500 continues the stream; another
    // would repeat entries or leave a gap.
    if (!m_stream || first != m_streamed)
        return; // not streaming, or out of step: the rest is written after the run
    m_stream->tsvAll(entries, first);
    m_streamed = entries.size();
}

void CliRunHost::runStarted()
{
    m_phase.start();
}

void CliRunHost::allEntriesReady(const std::shared_ptr<const FileEntryList>& entries)
{
    m_entries = entries;
    // The restart returns the time of the walk and begins that of the analysis.
    m_walkMs = m_phase.restart();
}

void CliRunHost::similarEntriesReady(const std::shared_ptr<const FileEntryList>& entries,
                                     const std::shared_ptr<const SimilarEntries>& similar)
{
    m_entries = entries;
    m_similar = similar;
    m_analysisMs = m_phase.restart();
    // Comes after m_analysisMs is taken, so that marking has a time of its own. A missing folder
    // is reported but does not stop the marking.
    if (!m_options.protectedFolders.isEmpty() && entries && printsSimilar()) {
        for (const QString& folder : m_options.protectedFolders) {
            if (!QFileInfo(folder).isDir())
                printError(clitexts::missingProtectedFolder(folder));
        }
        m_protectedMarks = ProtectedFolders(m_options.protectedFolders).markEntries(*entries);
        m_protectMs = m_phase.restart();
    }
}

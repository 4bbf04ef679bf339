#include "CliRunHost.h"

#include "ListPrinter.h"

CliRunHost::CliRunHost(const CliOptions& options) : m_options(options) {}

void CliRunHost::message(const QString& text, MessageKind kind)
{
    if (kind == MessageKind::Information)
        return; // the completion report is printed by the front end itself
    if (kind == MessageKind::Error)
        m_refused = true;
    const QByteArray line = text.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
}

void CliRunHost::filesCollected(const FileEntryList& entries, std::size_t first)
{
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
    m_walkMs = m_phase.restart();
}

void CliRunHost::similarEntriesReady(const std::shared_ptr<const FileEntryList>& entries,
                                     const std::shared_ptr<const SimilarEntries>& similar)
{
    m_entries = entries;
    m_similar = similar;
    m_analysisMs = m_phase.restart();
}

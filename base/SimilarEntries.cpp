#include "SimilarEntries.h"

void SimilarEntries::appendNameHeader(std::int32_t entry)
{
    m_rows.push_back({entry, -1, SimilarRecord::Kind::NameHeader});
}

void SimilarEntries::appendTokenHeader(const QString& token)
{
    m_labels.append(token);
    m_rows.push_back({-1, static_cast<std::int32_t>(m_labels.size() - 1), SimilarRecord::Kind::TokenHeader});
}

void SimilarEntries::appendSizeHeader(const QString& sizeText)
{
    m_labels.append(QStringLiteral("文件大小：") + sizeText);
    m_rows.push_back({-1, static_cast<std::int32_t>(m_labels.size() - 1), SimilarRecord::Kind::SizeHeader});
}

void SimilarEntries::appendMember(std::int32_t entry)
{
    m_rows.push_back({entry, -1, SimilarRecord::Kind::Member});
}

void SimilarEntries::clear()
{
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_labels.clear();
}

QString SimilarEntries::labelText(const SimilarRecord& row) const
{
    return row.label >= 0 ? m_labels.at(row.label) : QString();
}

FileEntry SimilarEntries::record(std::size_t i, const FileEntryList& entries) const
{
    const SimilarRecord& row = m_rows[i];
    FileEntry out;
    if (row.entry >= 0) {
        const auto entry = static_cast<std::size_t>(row.entry);
        out.baseName = entries.baseName(entry);
        out.fileType = entries.fileType(entry);
        out.sizeKB = entries.sizeKB(entry);
        out.folderPath = entries.folderPath(entry);
        out.extension = entries.extension(entry);
        out.sizeBytes = entries.sizeBytes(entry);
    } else {
        out.baseName = labelText(row);
    }
    if (row.isHeader())
        out.cueAudio = QStringLiteral("1");
    return out;
}

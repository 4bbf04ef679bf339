/*
 * Keeps the members of consecutive groups in one flat array and works out rows on demand instead
 * of storing them. Opening a group records where that array ends at that moment, so a header has
 * to be appended before its members and groups cannot be interleaved. Reading a row goes the other
 * way: a search over the header rows finds its group, and the offset from the header finds the
 * member.
 */
#include "SimilarEntries.h"

void SimilarEntries::openGroup(GroupKind kind, std::int32_t opener, std::int32_t key)
{
    m_groups.push_back({static_cast<std::uint32_t>(m_members.size()), opener, key, kind});
}

void SimilarEntries::appendNameHeader(std::int32_t opener)
{
    openGroup(GroupKind::WholeName, opener, -1);
}

void SimilarEntries::appendTokenHeader(const QString& token)
{
    m_keys.append(token);
    openGroup(GroupKind::Token, -1, static_cast<std::int32_t>(m_keys.size() - 1));
}

void SimilarEntries::appendSizeHeader(const QString& sizeText)
{
    m_keys.append(sizeText);
    openGroup(GroupKind::Size, -1, static_cast<std::int32_t>(m_keys.size() - 1));
}

void SimilarEntries::appendMember(std::int32_t entry)
{
    // A member appended before the first header would fall into no group, yet still count in
    // size().
    m_members.push_back(entry);
}

void SimilarEntries::clear()
{
    m_groups.clear();
    m_groups.shrink_to_fit();
    m_members.clear();
    m_members.shrink_to_fit();
    m_keys.clear();
    m_contentMarks.clear();
    m_contentMarks.shrink_to_fit();
}

QString SimilarEntries::key(std::size_t group) const
{
    const std::int32_t key = m_groups[group].key;
    return key >= 0 ? m_keys.at(key) : QString();
}

std::span<const std::int32_t> SimilarEntries::members(std::size_t group) const
{
    const std::size_t begin = m_groups[group].firstMember;
    // The last group has no successor to bound it, so it runs to the end of the array.
    const std::size_t end = group + 1 < m_groups.size() ? m_groups[group + 1].firstMember : m_members.size();
    return std::span<const std::int32_t>(m_members).subspan(begin, end - begin);
}

SimilarRecord SimilarEntries::operator[](std::size_t row) const
{
    // The group is the last one whose header lies at or before the row.
    std::size_t group = 0;
    // Groups of 2 and 3 members have headers at rows 0 and 3; for row 5, middle is 1 and 3 <= 5,
    // so group 1 is kept.
    for (std::size_t after = m_groups.size(); after - group > 1;) {
        const std::size_t middle = group + (after - group) / 2;
        (headerRow(middle) <= row ? group : after) = middle;
    }
    const Group& g = m_groups[group];
    const std::size_t header = group + g.firstMember;
    if (row == header) {
        // Indexed by GroupKind, so the order must follow that enum.
        constexpr SimilarRecord::Kind headers[] = {SimilarRecord::Kind::NameHeader,
                                                   SimilarRecord::Kind::TokenHeader,
                                                   SimilarRecord::Kind::SizeHeader};
        return {g.opener, static_cast<std::int32_t>(group), headers[static_cast<int>(g.kind)]};
    }
    // In the same example, row 5 reads m_members[2 + (5 - 3 - 1)], which is element 3.
    return {m_members[g.firstMember + (row - header - 1)], static_cast<std::int32_t>(group),
            SimilarRecord::Kind::Member};
}

QString SimilarEntries::labelText(const SimilarRecord& row) const
{
    if (row.kind != SimilarRecord::Kind::TokenHeader && row.kind != SimilarRecord::Kind::SizeHeader)
        return {};
    return key(static_cast<std::size_t>(row.group));
}

FileEntry SimilarEntries::record(std::size_t i, const FileEntryList& entries) const
{
    const SimilarRecord row = (*this)[i];
    FileEntry out;
    // A whole-name header carries its opener here, so it is filled like a member.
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

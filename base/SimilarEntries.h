#pragma once

#include "ContentMarks.h"
#include "FileEntry.h"

#include <QStringList>

#include <cstdint>
#include <span>
#include <vector>

// What made a group of the analysis.
enum class GroupKind : std::uint8_t
{
    WholeName, // a file's whole name, found inside the names of the others
    Token,     // a token of the normalised names
    Size,      // a size text held by every member
};

// One row of the similar-files layout: each group is a header row followed by its member rows.
struct SimilarRecord
{
    enum class Kind : std::uint8_t
    {
        NameHeader,  // the entry that opened a whole-name group
        TokenHeader, // a token of the token pass
        SizeHeader,  // a size text
        Member,
    };

    std::int32_t entry = -1; // index into the run's entries; -1 for token and size headers
    std::int32_t group = -1; // the group the row belongs to
    Kind kind = Kind::Member;

    bool isHeader() const { return kind != Kind::Member; }
};

// The analysis result: groups in the order the passes found them, each with its kind, its key and
// its members as entry numbers. A member refers to its file by number instead of copying the
// file's texts, so millions of members stay small. The lists and outputs show each group as a
// header row followed by its member rows; the row view below gives that layout.
class SimilarEntries
{
public:
    // Each append of a header opens a group; members go to the group opened last.
    // A whole-name group, headed by the entry whose name the members contain.
    void appendNameHeader(std::int32_t opener);
    // A token group, headed by the token as the names hold it.
    void appendTokenHeader(const QString& token);
    // A size group, headed by the size text (as the lists show sizes).
    void appendSizeHeader(const QString& sizeText);
    void appendMember(std::int32_t entry);
    void clear();
    void reserve(std::size_t members) { m_members.reserve(members); }

    std::size_t groupCount() const { return m_groups.size(); }
    GroupKind groupKind(std::size_t group) const { return m_groups[group].kind; }
    // The entry heading a whole-name group; -1 for the other kinds.
    std::int32_t opener(std::size_t group) const { return m_groups[group].opener; }
    // The token or the size text of a group; empty for a whole-name group, whose header is its
    // opener.
    QString key(std::size_t group) const;
    // The members below the header, in the order the pass found them.
    std::span<const std::int32_t> members(std::size_t group) const;

    // The row view: groups' header rows and member rows, in order.
    std::size_t size() const { return m_groups.size() + m_members.size(); }
    bool empty() const { return m_groups.empty(); }
    SimilarRecord operator[](std::size_t row) const;
    // The row of a group's header.
    std::size_t headerRow(std::size_t group) const { return group + m_groups[group].firstMember; }
    // The key of a token or size header row; empty for other rows.
    QString labelText(const SimilarRecord& row) const;

    // The row as a seven-field record: FullPath empty, CueAudio "1" on header rows, the key of a
    // token or size header in BaseName (a size header's text is made by the front end).
    FileEntry record(std::size_t row, const FileEntryList& entries) const;

    // The marks of the content comparison, one per row; none when it was not asked for.
    bool hasContentMarks() const { return !m_contentMarks.empty(); }
    ContentMark contentMark(std::size_t row) const
    {
        return row < m_contentMarks.size() ? m_contentMarks[row] : ContentMark{};
    }
    void setContentMarks(std::vector<ContentMark> marks) { m_contentMarks = std::move(marks); }

private:
    struct Group
    {
        std::uint32_t firstMember = 0;
        std::int32_t opener = -1;
        std::int32_t key = -1; // index into m_keys
        GroupKind kind = GroupKind::WholeName;
    };

    void openGroup(GroupKind kind, std::int32_t opener, std::int32_t key);

    std::vector<Group> m_groups;
    std::vector<std::int32_t> m_members;
    QStringList m_keys;
    std::vector<ContentMark> m_contentMarks;
};

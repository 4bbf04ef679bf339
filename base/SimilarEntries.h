#pragma once

#include "FileEntry.h"

#include <QStringList>

#include <cstdint>
#include <vector>

// The analysis result: groups, each a header row followed by its member rows. A row refers to
// its file by number instead of copying the file's texts, so millions of rows stay small.
struct SimilarRecord
{
    enum class Kind : std::uint8_t
    {
        NameHeader,  // the entry that opened a whole-name group
        TokenHeader, // a token of the token pass
        SizeHeader,  // "文件大小：" and a size text
        Member,
    };

    std::int32_t entry = -1; // index into the run's entries; -1 for token and size headers
    std::int32_t label = -1; // index into the label texts for token and size headers
    Kind kind = Kind::Member;

    bool isHeader() const { return kind != Kind::Member; }
};

class SimilarEntries
{
public:
    void appendNameHeader(std::int32_t entry);
    void appendTokenHeader(const QString& token);
    void appendSizeHeader(const QString& sizeText);
    void appendMember(std::int32_t entry);
    void clear();
    void reserve(std::size_t rows) { m_rows.reserve(rows); }

    std::size_t size() const { return m_rows.size(); }
    bool empty() const { return m_rows.empty(); }
    const SimilarRecord& operator[](std::size_t i) const { return m_rows[i]; }
    const std::vector<SimilarRecord>& rows() const { return m_rows; }

    // The label of a token or size header; empty for other rows.
    QString labelText(const SimilarRecord& row) const;

    // The row as a seven-field record: FullPath empty, CueAudio "1" on header rows.
    FileEntry record(std::size_t i, const FileEntryList& entries) const;

private:
    std::vector<SimilarRecord> m_rows;
    QStringList m_labels;
};

#pragma once

#include "engine/FileEntry.h"

#include <QString>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// Answers, for a case-folded key, which entries have a case-folded base name containing it, in
// time that grows with the key and the answer, not with the number of names.
//
// The folded names are encoded one UTF-16 code unit at a time (every unit, a surrogate too, as its
// own UTF-8-shaped sequence; U+0000 as C0 80), so the encoding is self-synchronising and byte
// containment is exactly code-unit containment, even for lone surrogates; each name is followed by
// a 0 byte, which no encoded text holds. A suffix array over that text finds each key's
// occurrences by binary search. Texts longer than the 32-bit suffix array allows are split into
// several arrays, each over a run of whole names.
class SubstringIndex
{
public:
    static constexpr std::int64_t DefaultChunkBytes = std::numeric_limits<std::int32_t>::max() - 4096;

    explicit SubstringIndex(const FileEntryList& entries, std::int64_t maxChunkBytes = DefaultChunkBytes);
    ~SubstringIndex();
    SubstringIndex(const SubstringIndex&) = delete;
    SubstringIndex& operator=(const SubstringIndex&) = delete;

    // Appends the encoding of an already case-folded text: the form keys are given in.
    static void appendEncoded(const QString& folded, std::string& out);

    // Replaces result with the numbers of the entries whose base name contains the key, ascending,
    // each once. An empty key is contained in every name.
    void findEntries(std::string_view key, std::vector<std::int32_t>& result);

    std::size_t chunkCount() const;

private:
    struct Chunk;

    std::vector<Chunk> m_chunks;
    std::int32_t m_entryCount = 0;
    std::vector<std::int32_t> m_scratch;
    std::vector<std::uint64_t> m_marks;
};

#include "SubstringIndex.h"

#include "engine/TextUtil.h"

#include <divsufsort.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

namespace {

// Positions are mapped to names through one entry number per 16 bytes of text: a quarter of a
// byte per text byte, instead of four for a number per position.
constexpr int BlockShift = 4;
constexpr int PairBuckets = 256 * 256;

} // namespace

// One suffix array over the names of the entries [firstEntry, firstEntry + entryCount).
struct SubstringIndex::Chunk
{
    std::int32_t firstEntry = 0;
    std::int32_t entryCount = 0;
    std::size_t maxNameBytes = 0;
    // The encoded names, each followed by 0, then zeros so that a comparison of up to
    // maxNameBytes bytes from any position stays inside.
    std::vector<unsigned char> text;
    std::int32_t textLength = 0;
    std::vector<std::int32_t> suffixes;
    std::vector<std::int32_t> nameStarts; // entryCount + 1 offsets into text
    std::vector<std::int32_t> blockEntry; // the name that holds the first byte of each block
    // The first rank of the suffixes beginning with each byte pair; narrows every binary search.
    std::vector<std::int32_t> bucketStarts;

    void appendName(const std::string& encoded);
    void build();
    std::int32_t entryAt(std::int32_t position) const;
    std::pair<std::int32_t, std::int32_t> suffixRange(std::string_view key) const;
};

void SubstringIndex::Chunk::appendName(const std::string& encoded)
{
    nameStarts.push_back(static_cast<std::int32_t>(text.size()));
    text.insert(text.end(), encoded.begin(), encoded.end());
    text.push_back(0);
    maxNameBytes = std::max(maxNameBytes, encoded.size());
    ++entryCount;
}

void SubstringIndex::Chunk::build()
{
    textLength = static_cast<std::int32_t>(text.size());
    nameStarts.push_back(textLength);
    nameStarts.shrink_to_fit();
    text.resize(text.size() + maxNameBytes + 2, 0);
    text.shrink_to_fit();

    suffixes.resize(static_cast<std::size_t>(textLength));
    if (divsufsort(text.data(), suffixes.data(), textLength) != 0)
        throw std::bad_alloc();

    // Counting byte pairs along the text gives the bucket sizes without touching the array.
    bucketStarts.assign(PairBuckets + 1, 0);
    for (std::int32_t p = 0; p < textLength; ++p)
        ++bucketStarts[static_cast<std::size_t>((text[p] << 8 | text[p + 1]) + 1)];
    for (int k = 0; k < PairBuckets; ++k)
        bucketStarts[k + 1] += bucketStarts[k];

    blockEntry.resize(static_cast<std::size_t>(textLength >> BlockShift) + 1);
    std::int32_t entry = 0;
    for (std::size_t block = 0; block < blockEntry.size(); ++block) {
        const auto position = static_cast<std::int64_t>(block) << BlockShift;
        while (entry + 1 < entryCount && nameStarts[entry + 1] <= position)
            ++entry;
        blockEntry[block] = entry;
    }
}

std::int32_t SubstringIndex::Chunk::entryAt(std::int32_t position) const
{
    std::int32_t entry = blockEntry[static_cast<std::size_t>(position >> BlockShift)];
    while (nameStarts[entry + 1] <= position)
        ++entry;
    return entry;
}

std::pair<std::int32_t, std::int32_t> SubstringIndex::Chunk::suffixRange(std::string_view key) const
{
    const unsigned first = static_cast<unsigned char>(key[0]);
    std::int32_t low = 0;
    std::int32_t high = 0;
    if (key.size() >= 2) {
        const unsigned pair = first << 8 | static_cast<unsigned char>(key[1]);
        low = bucketStarts[pair];
        high = bucketStarts[pair + 1];
    } else {
        low = bucketStarts[first << 8];
        high = bucketStarts[(first + 1) << 8];
    }
    const auto compare = [this, key](std::int32_t position) {
        return std::memcmp(text.data() + position, key.data(), key.size());
    };
    const auto begin = suffixes.begin() + low;
    const auto end = suffixes.begin() + high;
    const auto from = std::partition_point(begin, end, [&](std::int32_t p) { return compare(p) < 0; });
    const auto to = std::partition_point(from, end, [&](std::int32_t p) { return compare(p) == 0; });
    return {static_cast<std::int32_t>(from - suffixes.begin()),
            static_cast<std::int32_t>(to - suffixes.begin())};
}

SubstringIndex::SubstringIndex(const FileEntryList& entries, std::int64_t maxChunkBytes)
    : m_entryCount(static_cast<std::int32_t>(entries.size()))
{
    std::string encoded;
    Chunk current;
    for (std::int32_t j = 0; j < m_entryCount; ++j) {
        encoded.clear();
        appendEncoded(text::foldCase(entries[static_cast<std::size_t>(j)].BaseName), encoded);
        const auto needed = static_cast<std::int64_t>(encoded.size()) + 1;
        if (current.entryCount > 0 &&
            static_cast<std::int64_t>(current.text.size()) + needed > maxChunkBytes) {
            current.build();
            m_chunks.push_back(std::move(current));
            current = Chunk();
            current.firstEntry = j;
        }
        current.appendName(encoded);
    }
    if (current.entryCount > 0) {
        current.build();
        m_chunks.push_back(std::move(current));
    }
}

SubstringIndex::~SubstringIndex() = default;

std::size_t SubstringIndex::chunkCount() const
{
    return m_chunks.size();
}

void SubstringIndex::appendEncoded(const QString& folded, std::string& out)
{
    for (const QChar c : folded) {
        const char16_t u = c.unicode();
        if (u == 0) {
            out += '\xC0';
            out += '\x80';
        } else if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x800) {
            out += static_cast<char>(0xC0 | u >> 6);
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | u >> 12);
            out += static_cast<char>(0x80 | (u >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
}

void SubstringIndex::findEntries(std::string_view key, std::vector<std::int32_t>& result)
{
    result.clear();
    if (key.empty()) {
        result.resize(static_cast<std::size_t>(m_entryCount));
        for (std::int32_t j = 0; j < m_entryCount; ++j)
            result[static_cast<std::size_t>(j)] = j;
        return;
    }
    for (const Chunk& chunk : m_chunks) {
        if (key.size() > chunk.maxNameBytes)
            continue;
        const auto [from, to] = chunk.suffixRange(key);
        const std::int32_t occurrences = to - from;
        if (occurrences == 0)
            continue;
        if (occurrences <= chunk.entryCount / 16) {
            // Few occurrences: sort them.
            m_scratch.clear();
            for (std::int32_t rank = from; rank < to; ++rank)
                m_scratch.push_back(chunk.entryAt(chunk.suffixes[static_cast<std::size_t>(rank)]));
            std::sort(m_scratch.begin(), m_scratch.end());
            const auto last = std::unique(m_scratch.begin(), m_scratch.end());
            for (auto it = m_scratch.begin(); it != last; ++it)
                result.push_back(chunk.firstEntry + *it);
        } else {
            // Many: a mark per name, read back in order, costs less than sorting them.
            m_marks.assign(static_cast<std::size_t>(chunk.entryCount + 63) / 64, 0);
            for (std::int32_t rank = from; rank < to; ++rank) {
                const std::int32_t entry = chunk.entryAt(chunk.suffixes[static_cast<std::size_t>(rank)]);
                m_marks[static_cast<std::size_t>(entry) >> 6] |= std::uint64_t{1} << (entry & 63);
            }
            for (std::size_t word = 0; word < m_marks.size(); ++word) {
                for (std::uint64_t bits = m_marks[word]; bits != 0; bits &= bits - 1) {
                    const auto entry = static_cast<std::int32_t>(word * 64 + std::countr_zero(bits));
                    result.push_back(chunk.firstEntry + entry);
                }
            }
        }
    }
}

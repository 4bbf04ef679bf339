#include "SubstringIndex.h"

#include "LargeArray.h"
#include "NameFolds.h"
#include "NameSuffixSort.h"
#include "base/TextUtil.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstring>
#include <functional>
#include <new>
#include <thread>
#include <unordered_map>

namespace {

// Positions are mapped to names through one record per 16 bytes of text (half a byte per text
// byte, instead of four for a number per position): the name before the block, and which of the
// block's bytes start names. A position's name is then one read away.
constexpr int BlockShift = 4;

struct TextBlock
{
    std::int32_t nameBefore; // the name holding the byte before the block; -1 for the first
    std::uint16_t nameStarts;
};

// Suffixes are bucketed by their first code unit, and an ASCII one by its first two bytes, so a
// search starts among the suffixes that begin with the key's first character (or two). The
// numbering follows the byte order, so each bucket is one run of the suffix array.
constexpr std::uint32_t AsciiBuckets = 128 * 256;        // first byte < 80, then any byte
constexpr std::uint32_t ContinuationBuckets = 64;        // a suffix inside a unit: 80..BF
constexpr std::uint32_t TwoByteBuckets = 32 * 64;        // C0..DF and one continuation byte
constexpr std::uint32_t ThreeByteBuckets = 16 * 64 * 64; // E0..EF and two continuation bytes
constexpr std::uint32_t FirstContinuation = AsciiBuckets;
constexpr std::uint32_t FirstTwoByte = FirstContinuation + ContinuationBuckets;
constexpr std::uint32_t FirstThreeByte = FirstTwoByte + TwoByteBuckets;
constexpr std::uint32_t FirstOther = FirstThreeByte + ThreeByteBuckets; // F0..FF, never written
constexpr std::uint32_t BucketCount = FirstOther + 16;

std::uint32_t bucketOf(const unsigned char* p)
{
    const std::uint32_t c0 = p[0];
    if (c0 < 0x80)
        return c0 << 8 | p[1];
    if (c0 < 0xC0)
        return FirstContinuation + (c0 - 0x80);
    if (c0 < 0xE0)
        return FirstTwoByte + ((c0 - 0xC0) << 6 | (p[1] & 0x3Fu));
    if (c0 < 0xF0)
        return FirstThreeByte + ((c0 - 0xE0) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu));
    return FirstOther + (c0 - 0xF0);
}

// The buckets of the suffixes that begin with the key: one bucket, or for a one-byte key all
// those of its first byte.
std::pair<std::uint32_t, std::uint32_t> bucketsOf(std::string_view key)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(key.data());
    if (bytes[0] < 0x80 && key.size() == 1)
        return {std::uint32_t{bytes[0]} << 8, (std::uint32_t{bytes[0]} + 1) << 8};
    const std::uint32_t bucket = bucketOf(bytes);
    return {bucket, bucket + 1};
}

} // namespace

// One suffix array over the distinct names [firstName, firstName + nameCount).
struct SubstringIndex::Chunk
{
    std::int32_t firstName = 0;
    std::int32_t nameCount = 0;
    std::size_t maxNameBytes = 0;
    // A 0, the encoded names each followed by 0, then zeros so that a comparison of up to
    // maxNameBytes bytes, and the sort's reads, stay inside from any position.
    LargeArray<unsigned char> text;
    std::int32_t textLength = 0;
    // The suffixes that start a character, sorted.
    LargeArray<std::int32_t> suffixes;
    std::int32_t suffixCount = 0;
    // The bytes each suffix shares with the one before it, capped (SortedNameSuffixes).
    LargeArray<std::uint8_t> commonPrefix;
    HugePageVector<std::int32_t> nameStarts; // nameCount + 1 offsets into text
    HugePageVector<std::int32_t> nameRanks;  // the rank of the suffix that starts each name
    HugePageVector<TextBlock> blocks;
    // The first rank of each bucket's suffixes; narrows every binary search.
    HugePageVector<std::int32_t> bucketStarts;

    void build(const std::vector<bool>* sortedPrefixes);
    std::int32_t nameAt(std::int32_t position) const;
    int compareAt(std::int32_t rank, std::string_view key) const;
    std::pair<std::int32_t, std::int32_t> suffixRange(std::string_view key) const;
    std::pair<std::int32_t, std::int32_t> suffixRangeAround(std::int32_t rank, std::string_view key) const;
    std::string_view name(std::int32_t localName) const;
};

void SubstringIndex::Chunk::build(const std::vector<bool>* sortedPrefixes)
{
    blocks.assign(static_cast<std::size_t>(textLength >> BlockShift) + 1, TextBlock{-1, 0});
    for (std::int32_t name = 0; name < nameCount; ++name) {
        const std::int32_t start = nameStarts[static_cast<std::size_t>(name)];
        blocks[static_cast<std::size_t>(start >> BlockShift)].nameStarts |=
            static_cast<std::uint16_t>(1u << (start & ((1 << BlockShift) - 1)));
    }
    std::int32_t names = -1;
    for (TextBlock& block : blocks) {
        block.nameBefore = names;
        names += std::popcount(block.nameStarts);
    }

    // An empty name starts no suffix; its rank is never asked for.
    nameRanks.assign(static_cast<std::size_t>(nameCount), 0);
    const int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    SortedNameSuffixes sorted = sortNameSuffixes(
        text.data(), textLength, threads,
        [this](std::int32_t position, std::int32_t rank) {
            nameRanks[static_cast<std::size_t>(nameAt(position))] = rank;
        },
        sortedPrefixes);
    suffixes = std::move(sorted.suffixes);
    commonPrefix = std::move(sorted.commonPrefix);
    suffixCount = static_cast<std::int32_t>(suffixes.size());

    // Counting along the text gives the bucket sizes without touching the array.
    bucketStarts.assign(BucketCount + 1, 0);
    for (std::int32_t p = 1; p < textLength; ++p) {
        if (startsCharacter(text[static_cast<std::size_t>(p)]))
            ++bucketStarts[bucketOf(text.data() + p) + 1];
    }
    for (std::uint32_t k = 0; k < BucketCount; ++k)
        bucketStarts[k + 1] += bucketStarts[k];
}

std::string_view SubstringIndex::Chunk::name(std::int32_t localName) const
{
    const std::int32_t begin = nameStarts[static_cast<std::size_t>(localName)];
    const std::int32_t end = nameStarts[static_cast<std::size_t>(localName) + 1] - 1;
    return {reinterpret_cast<const char*>(text.data()) + begin, static_cast<std::size_t>(end - begin)};
}

std::int32_t SubstringIndex::Chunk::nameAt(std::int32_t position) const
{
    const TextBlock& block = blocks[static_cast<std::size_t>(position >> BlockShift)];
    const unsigned upToPosition = (2u << (position & ((1 << BlockShift) - 1))) - 1;
    return block.nameBefore + std::popcount(static_cast<unsigned>(block.nameStarts) & upToPosition);
}

int SubstringIndex::Chunk::compareAt(std::int32_t rank, std::string_view key) const
{
    return std::memcmp(text.data() + suffixes[static_cast<std::size_t>(rank)], key.data(), key.size());
}

std::pair<std::int32_t, std::int32_t> SubstringIndex::Chunk::suffixRange(std::string_view key) const
{
    const auto [bucket, bucketEnd] = bucketsOf(key);
    // A binary search over ranks past the suffixes before the key; the suffixes that begin with it
    // follow, each sharing at least the key's length with the one before.
    std::int32_t low = bucketStarts[bucket];
    std::int32_t high = bucketStarts[bucketEnd];
    while (low < high) {
        const std::int32_t middle = low + (high - low) / 2;
        if (compareAt(middle, key) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    const std::int32_t from = low;
    high = bucketStarts[bucketEnd];
    const auto length = static_cast<std::int64_t>(key.size());
    if (length < SortedNameSuffixes::MaxCommonPrefix) {
        if (from == high || compareAt(from, key) != 0)
            return {from, from};
        std::int32_t to = from + 1;
        while (to < high && commonPrefix[static_cast<std::size_t>(to)] >= length)
            ++to;
        return {from, to};
    }
    // Longer keys: a second binary search past those that begin with it.
    while (low < high) {
        const std::int32_t middle = low + (high - low) / 2;
        if (compareAt(middle, key) == 0)
            low = middle + 1;
        else
            high = middle;
    }
    return {from, low};
}

std::pair<std::int32_t, std::int32_t> SubstringIndex::Chunk::suffixRangeAround(std::int32_t rank,
                                                                               std::string_view key) const
{
    // The suffixes that begin with the key are the neighbours that share at least its length with
    // the key's own suffix: a walk over the shared-prefix bytes, without reading the text.
    const auto length = static_cast<std::int64_t>(key.size());
    if (length < SortedNameSuffixes::MaxCommonPrefix) {
        std::int32_t from = rank;
        while (from > 0 && commonPrefix[static_cast<std::size_t>(from)] >= length)
            --from;
        std::int32_t to = rank + 1;
        while (to < suffixCount && commonPrefix[static_cast<std::size_t>(to)] >= length)
            ++to;
        return {from, to};
    }
    // Longer keys: the key's own suffix is in its range; gallop outwards to the range's ends,
    // then bisect the last step. Most names are held by few others, so this costs a few comparisons.
    // Ranks are reckoned in 64 bits so that doubling steps cannot overflow.
    const auto matches = [&](std::int64_t r) {
        return compareAt(static_cast<std::int32_t>(r), key) == 0;
    };
    std::int64_t inside = rank;
    std::int64_t step = 1;
    std::int64_t outside = rank - std::int64_t{1};
    while (outside >= 0 && matches(outside)) {
        inside = outside;
        step *= 2;
        outside = rank - step;
    }
    outside = std::max(outside, std::int64_t{-1});
    while (inside - outside > 1) {
        const std::int64_t middle = outside + (inside - outside) / 2;
        if (matches(middle))
            inside = middle;
        else
            outside = middle;
    }
    const auto from = static_cast<std::int32_t>(inside);

    inside = rank;
    step = 1;
    outside = rank + std::int64_t{1};
    while (outside < suffixCount && matches(outside)) {
        inside = outside;
        step *= 2;
        outside = rank + step;
    }
    outside = std::min(outside, std::int64_t{suffixCount});
    while (outside - inside > 1) {
        const std::int64_t middle = inside + (outside - inside) / 2;
        if (matches(middle))
            inside = middle;
        else
            outside = middle;
    }
    return {from, static_cast<std::int32_t>(inside + 1)};
}

namespace {

// The distinct folded names of the entries, encoded one after the other in the order they are
// first met: name u is names[nameStarts[u], nameStarts[u + 1]). nameOfEntry gets each entry's name.
void collectDistinctNames(const FileEntryList& entries, std::string& names,
                          std::vector<std::size_t>& nameStarts, HugePageVector<std::int32_t>& nameOfEntry)
{
    nameStarts.assign(1, 0);
    std::size_t estimate = 0;
    for (std::size_t i = 0; i < entries.size(); ++i)
        estimate += static_cast<std::size_t>(entries.baseNameView(i).size());
    // Latin names take a byte a character, Chinese ones three: reserving for two a
    // character saves most of the copying as the text grows, and pages never written cost
    // nothing.
    names.reserve(estimate * 2 + 64);
    nameStarts.reserve(entries.size() + 1);
    // A slot holds a name's number in its low half and bits of its hash in the high half, so
    // that most probes that meet another name are told apart without reading its bytes.
    constexpr std::uint64_t emptySlot = ~std::uint64_t{0};
    HugePageVector<std::uint64_t> table(std::bit_ceil(entries.size() * 2 + 2), emptySlot);
    const std::size_t mask = table.size() - 1;
    // Names are taken a block at a time: their slots are asked for before any is probed, so
    // that the probes of a block wait for memory together rather than one after another.
    constexpr std::size_t blockSize = 1024;
    std::string block;
    std::array<std::size_t, blockSize + 1> blockStarts{};
    std::array<std::size_t, blockSize> blockHashes{};
    for (std::size_t first = 0; first < entries.size(); first += blockSize) {
        const std::size_t count = std::min(blockSize, entries.size() - first);
        block.clear();
        for (std::size_t k = 0; k < count; ++k) {
            blockStarts[k] = block.size();
            SubstringIndex::appendFoldedEncoded(entries.baseNameView(first + k), block);
        }
        blockStarts[count] = block.size();
        for (std::size_t k = 0; k < count; ++k) {
            blockHashes[k] = std::hash<std::string_view>{}(
                std::string_view(block).substr(blockStarts[k], blockStarts[k + 1] - blockStarts[k]));
            __builtin_prefetch(&table[blockHashes[k] & mask]);
        }
        for (std::size_t k = 0; k < count; ++k) {
            const std::string_view encoded =
                std::string_view(block).substr(blockStarts[k], blockStarts[k + 1] - blockStarts[k]);
            const std::uint64_t tag = static_cast<std::uint64_t>(blockHashes[k] >> 32) << 32;
            std::size_t slot = blockHashes[k] & mask;
            for (;; slot = (slot + 1) & mask) {
                const std::uint64_t held = table[slot];
                if (held == emptySlot)
                    break;
                if ((held & ~std::uint64_t{0xFFFFFFFF}) != tag)
                    continue;
                const auto name = static_cast<std::size_t>(held & 0xFFFFFFFF);
                const std::size_t heldBegin = nameStarts[name];
                if (std::string_view(names).substr(heldBegin, nameStarts[name + 1] - heldBegin) == encoded)
                    break;
            }
            if (table[slot] == emptySlot) {
                const auto name = static_cast<std::int32_t>(nameStarts.size() - 1);
                table[slot] = tag | static_cast<std::uint32_t>(name);
                names += encoded;
                nameStarts.push_back(names.size());
                nameOfEntry[first + k] = name;
            } else {
                nameOfEntry[first + k] = static_cast<std::int32_t>(table[slot] & 0xFFFFFFFF);
            }
        }
    }
}

// Folds each distinct name once, and merges the names the folds make equal, keeping the order
// in which they are first met.
void foldDistinctNames(const NameFolds& folds, std::string& names, std::vector<std::size_t>& nameStarts,
                       HugePageVector<std::int32_t>& nameOfEntry)
{
    std::string folded;
    // A character may fold into a supplementary one, twice its bytes.
    folded.reserve(names.size() * 2);
    std::vector<std::size_t> foldedStarts;
    foldedStarts.reserve(nameStarts.size());
    foldedStarts.push_back(0);
    for (std::size_t name = 0; name + 1 < nameStarts.size(); ++name) {
        folds.appendFoldedEncoding(
            std::string_view(names).substr(nameStarts[name], nameStarts[name + 1] - nameStarts[name]),
            folded);
        foldedStarts.push_back(folded.size());
    }
    names = std::string();
    // The merged names are written over the folded ones from the start: a name is read before
    // anything is written over it, and the kept names the table points at never move again.
    std::unordered_map<std::string_view, std::int32_t> numberOfName;
    numberOfName.reserve(foldedStarts.size());
    std::vector<std::int32_t> merged(foldedStarts.size() - 1);
    nameStarts.assign(1, 0);
    for (std::size_t name = 0; name < merged.size(); ++name) {
        const std::size_t begin = foldedStarts[name];
        const std::size_t length = foldedStarts[name + 1] - begin;
        const auto it = numberOfName.find(std::string_view(folded).substr(begin, length));
        if (it != numberOfName.end()) {
            merged[name] = it->second;
            continue;
        }
        const std::size_t to = nameStarts.back();
        std::memmove(folded.data() + to, folded.data() + begin, length);
        merged[name] = static_cast<std::int32_t>(nameStarts.size() - 1);
        numberOfName.emplace(std::string_view(folded).substr(to, length), merged[name]);
        nameStarts.push_back(to + length);
    }
    folded.resize(nameStarts.back());
    names = std::move(folded);
    for (std::int32_t& name : nameOfEntry)
        name = merged[static_cast<std::size_t>(name)];
}

} // namespace

SubstringIndex::SubstringIndex(const FileEntryList& entries, Keys keys, std::int64_t maxChunkBytes,
                               const NameFolds* folds)
    : m_keys(keys), m_entryCount(static_cast<std::int32_t>(entries.size())), m_nameOfEntry(entries.size())
{
    std::string names;
    std::vector<std::size_t> nameStarts;
    collectDistinctNames(entries, names, nameStarts, m_nameOfEntry);
    if (folds && folds->any())
        foldDistinctNames(*folds, names, nameStarts, m_nameOfEntry);
    const auto nameCount = static_cast<std::int32_t>(nameStarts.size() - 1);

    m_nameRecords.assign(static_cast<std::size_t>(nameCount) + 1, NameRecord{0, -1, 0});
    for (const std::int32_t name : m_nameOfEntry)
        ++m_nameRecords[static_cast<std::size_t>(name) + 1].entryStart;
    for (std::size_t name = 0; name < static_cast<std::size_t>(nameCount); ++name)
        m_nameRecords[name + 1].entryStart += m_nameRecords[name].entryStart;
    m_listed.resize(entries.size());
    {
        std::vector<std::int32_t> fill(static_cast<std::size_t>(nameCount));
        for (std::size_t name = 0; name < fill.size(); ++name)
            fill[name] = m_nameRecords[name].entryStart;
        for (std::int32_t j = 0; j < m_entryCount; ++j)
            m_listed[static_cast<std::size_t>(fill[static_cast<std::size_t>(m_nameOfEntry[j])]++)] = {j, -1};
    }

    // An index for names needs in order only the suffixes that begin as some name does, in every
    // chunk: a name's range lies among the suffixes of its own first two bytes. A name of one byte
    // finds all suffixes of that byte, in whatever order.
    std::vector<bool> namePrefixes;
    if (keys == Keys::NamesOnly) {
        namePrefixes.assign(256 * 256, false);
        for (std::size_t name = 0; name + 1 < nameStarts.size(); ++name) {
            const std::size_t begin = nameStarts[name];
            if (nameStarts[name + 1] - begin >= 2)
                namePrefixes[std::size_t{static_cast<unsigned char>(names[begin])} << 8 |
                             static_cast<unsigned char>(names[begin + 1])] = true;
        }
    }

    // Runs of whole names, each within the byte budget of one suffix array.
    std::int32_t first = 0;
    while (first < nameCount) {
        Chunk chunk;
        chunk.firstName = first;
        std::int32_t last = first;
        std::int64_t bytes = 1;
        while (last < nameCount) {
            const auto length = static_cast<std::int64_t>(nameStarts[static_cast<std::size_t>(last) + 1] -
                                                          nameStarts[static_cast<std::size_t>(last)]);
            if (last > first && bytes + length + 1 > maxChunkBytes)
                break;
            bytes += length + 1;
            chunk.maxNameBytes = std::max(chunk.maxNameBytes, static_cast<std::size_t>(length));
            ++last;
        }
        chunk.nameCount = last - first;
        chunk.textLength = static_cast<std::int32_t>(bytes);
        // The suffix sort reads up to 16 bytes past a name's 0.
        chunk.text = LargeArray<unsigned char>(static_cast<std::size_t>(bytes) +
                                               std::max<std::size_t>(chunk.maxNameBytes, 16) + 2);
        chunk.nameStarts.reserve(static_cast<std::size_t>(chunk.nameCount) + 1);
        unsigned char* out = chunk.text.data();
        *out++ = 0;
        for (std::int32_t name = first; name < last; ++name) {
            chunk.nameStarts.push_back(static_cast<std::int32_t>(out - chunk.text.data()));
            const std::size_t begin = nameStarts[static_cast<std::size_t>(name)];
            const std::size_t length = nameStarts[static_cast<std::size_t>(name) + 1] - begin;
            std::memcpy(out, names.data() + begin, length);
            out += length;
            *out++ = 0;
        }
        chunk.nameStarts.push_back(chunk.textLength);
        std::memset(out, 0, chunk.text.size() - static_cast<std::size_t>(chunk.textLength));
        if (last == nameCount) {
            // The last chunk is sorted after the names are dropped, so the two are never held at once.
            names = std::string();
            nameStarts = std::vector<std::size_t>();
        }
        chunk.build(keys == Keys::NamesOnly ? &namePrefixes : nullptr);
        m_chunks.push_back(std::move(chunk));
        first = last;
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

namespace {

// Code units the case folding leaves alone, apart from ASCII capitals: CJK symbols, kana, CJK
// ideographs and Hangul syllables, the bulk of the names this index sees.
bool foldsToItself(char16_t u)
{
    return (u >= 0x3000 && u <= 0x9FFF) || (u >= 0xAC00 && u <= 0xD7A3);
}

} // namespace

void SubstringIndex::appendFoldedEncoded(QStringView text, std::string& out)
{
    const std::size_t begin = out.size();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u > 0 && u < 0x80) {
            out += static_cast<char>(u >= u'A' && u <= u'Z' ? u + (u'a' - u'A') : u);
        } else if (foldsToItself(u)) {
            out += static_cast<char>(0xE0 | u >> 12);
            out += static_cast<char>(0x80 | (u >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            out.resize(begin);
            appendEncoded(text::foldCase(text.toString()), out);
            return;
        }
    }
}

const SubstringIndex::Chunk& SubstringIndex::chunkOfName(std::int32_t name) const
{
    const auto after =
        std::upper_bound(m_chunks.begin(), m_chunks.end(), name,
                         [](std::int32_t n, const Chunk& chunk) { return n < chunk.firstName; });
    return *(after - 1);
}

std::string_view SubstringIndex::encodedName(std::int32_t entry) const
{
    const std::int32_t name = nameOf(entry);
    const Chunk& chunk = chunkOfName(name);
    return chunk.name(name - chunk.firstName);
}

void SubstringIndex::startSearch()
{
    m_foundNames.clear();
    if (++m_stamp == 0) {
        for (NameRecord& record : m_nameRecords)
            record.stamp = 0;
        m_stamp = 1;
    }
}

void SubstringIndex::collectNames(const Chunk& chunk, std::int32_t from, std::int32_t to)
{
    // The suffixes of a range lie anywhere in the text: their blocks are asked for ahead.
    constexpr std::int32_t ahead = 8;
    for (std::int32_t rank = from; rank < to; ++rank) {
        if (rank + ahead < to)
            __builtin_prefetch(&chunk.blocks[static_cast<std::size_t>(
                chunk.suffixes[static_cast<std::size_t>(rank + ahead)] >> BlockShift)]);
        const std::int32_t name =
            chunk.firstName + chunk.nameAt(chunk.suffixes[static_cast<std::size_t>(rank)]);
        std::uint32_t& stamp = m_nameRecords[static_cast<std::size_t>(name)].stamp;
        if (stamp != m_stamp) {
            stamp = m_stamp;
            m_foundNames.push_back(name);
        }
    }
}

void SubstringIndex::findEntries(std::string_view key, std::vector<std::int32_t>& result)
{
    assert(m_keys == Keys::Any);
    startSearch();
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
        collectNames(chunk, from, to);
    }
    entriesOfNames(m_foundNames, KeptEntries::All, 0, result);
}

void SubstringIndex::prepareForNameOf(std::int32_t entry) const
{
    const std::int32_t name = nameOf(entry);
    const Chunk& home = chunkOfName(name);
    const std::int32_t rank = home.nameRanks[static_cast<std::size_t>(name - home.firstName)];
    __builtin_prefetch(&home.commonPrefix[static_cast<std::size_t>(rank)]);
    __builtin_prefetch(&home.suffixes[static_cast<std::size_t>(rank)]);
}

void SubstringIndex::searchNamesContainingNameOf(std::int32_t entry)
{
    startSearch();
    const std::int32_t name = nameOf(entry);
    const Chunk& home = chunkOfName(name);
    const std::string_view key = home.name(name - home.firstName);
    if (key.empty()) {
        // Held by every name.
        m_foundNames.resize(m_nameRecords.size() - 1);
        for (std::size_t u = 0; u < m_foundNames.size(); ++u)
            m_foundNames[u] = static_cast<std::int32_t>(u);
        return;
    }
    for (const Chunk& chunk : m_chunks) {
        if (&chunk == &home) {
            const auto [from, to] = chunk.suffixRangeAround(
                chunk.nameRanks[static_cast<std::size_t>(name - chunk.firstName)], key);
            if (to - from == 1)
                m_foundNames.push_back(name); // only the name itself
            else
                collectNames(chunk, from, to);
        } else if (key.size() <= chunk.maxNameBytes) {
            const auto [from, to] = chunk.suffixRange(key);
            collectNames(chunk, from, to);
        }
    }
}

void SubstringIndex::findEntriesContainingNameOf(std::int32_t entry, std::vector<std::int32_t>& result)
{
    searchNamesContainingNameOf(entry);
    entriesOfNames(m_foundNames, KeptEntries::All, 0, result);
}

void SubstringIndex::findNamesContainingNameOf(std::int32_t entry, std::vector<std::int32_t>& names)
{
    searchNamesContainingNameOf(entry);
    names.assign(m_foundNames.begin(), m_foundNames.end());
}

void SubstringIndex::setEntryClasses(const std::vector<std::int32_t>& classOfEntry)
{
    for (ListedEntry& listed : m_listed)
        listed.entryClass = classOfEntry[static_cast<std::size_t>(listed.entry)];
    for (std::size_t name = 0; name + 1 < m_nameRecords.size(); ++name) {
        const auto begin = m_listed.begin() + m_nameRecords[name].entryStart;
        const auto end = m_listed.begin() + m_nameRecords[name + 1].entryStart;
        const bool alike = begin != end && std::all_of(begin, end, [&](const ListedEntry& listed) {
                               return listed.entryClass == begin->entryClass;
                           });
        m_nameRecords[name].entryClass = alike ? begin->entryClass : -1;
    }
}

void SubstringIndex::entriesOfNames(const std::vector<std::int32_t>& names, KeptEntries kept,
                                    std::int32_t entryClass, std::vector<std::int32_t>& result)
{
    result.clear();
    const bool wantSame = kept == KeptEntries::SameClass;
    // All of a name's entries kept, none, or each to be looked at.
    enum class Take
    {
        None,
        All,
        Some,
    };
    const auto takeOf = [&](std::int32_t name) {
        if (kept == KeptEntries::All)
            return Take::All;
        const std::int32_t nameClass = m_nameRecords[static_cast<std::size_t>(name)].entryClass;
        if (nameClass < 0)
            return Take::Some;
        return (nameClass == entryClass) == wantSame ? Take::All : Take::None;
    };
    const auto forEachKept = [&](std::int32_t name, Take take, auto&& use) {
        const auto begin = static_cast<std::size_t>(m_nameRecords[static_cast<std::size_t>(name)].entryStart);
        const auto end =
            static_cast<std::size_t>(m_nameRecords[static_cast<std::size_t>(name) + 1].entryStart);
        for (std::size_t k = begin; k < end; ++k) {
            if (take == Take::All || (m_listed[k].entryClass == entryClass) == wantSame)
                use(m_listed[k].entry);
        }
    };

    std::size_t total = 0;
    std::size_t givingNames = 0;
    for (const std::int32_t name : names) {
        if (takeOf(name) == Take::None)
            continue;
        ++givingNames;
        total += static_cast<std::size_t>(m_nameRecords[static_cast<std::size_t>(name) + 1].entryStart -
                                          m_nameRecords[static_cast<std::size_t>(name)].entryStart);
    }
    const auto append = [&](std::int32_t j) {
        result.push_back(j);
    };
    if (givingNames <= 1 || total * 128 <= static_cast<std::size_t>(m_entryCount)) {
        // One name's entries are in order already; a small answer costs less to sort than going
        // over a mark per entry.
        result.reserve(total);
        for (const std::int32_t name : names) {
            const Take take = takeOf(name);
            if (take != Take::None)
                forEachKept(name, take, append);
        }
        if (givingNames > 1)
            std::sort(result.begin(), result.end());
        return;
    }
    m_marks.assign(static_cast<std::size_t>(m_entryCount + 63) / 64, 0);
    for (const std::int32_t name : names) {
        const Take take = takeOf(name);
        if (take != Take::None)
            forEachKept(name, take, [&](std::int32_t j) {
                m_marks[static_cast<std::size_t>(j) >> 6] |= std::uint64_t{1} << (j & 63);
            });
    }
    result.reserve(total);
    for (std::size_t word = 0; word < m_marks.size(); ++word) {
        for (std::uint64_t bits = m_marks[word]; bits != 0; bits &= bits - 1)
            result.push_back(
                static_cast<std::int32_t>(word * 64 + static_cast<std::size_t>(std::countr_zero(bits))));
    }
}

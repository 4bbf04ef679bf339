#include "CollationRanks.h"

#include <algorithm>

#include <QHash>

#include <unicode/ucol.h>

namespace {

// A collation key: its bytes lie at `offset` in one block and end with their only zero byte.
// `chunk` holds eight of its bytes as one number, zero-padded after the end, so chunks compare as
// the bytes do.
struct Key
{
    std::uint64_t chunk;
    std::uint32_t offset;
    std::uint32_t number;
};

std::uint64_t chunkAt(const char* bytes)
{
    std::uint64_t chunk = 0;
    int b = 0;
    for (; b < 8 && bytes[b] != 0; ++b)
        chunk = (chunk << 8) | static_cast<std::uint8_t>(bytes[b]);
    // A shift by 64 bits would be undefined: an empty rest is all padding.
    return b == 0 ? 0 : chunk << (8 * (8 - b));
}

// Sorts keys whose first `depth` bytes are equal by their next eight bytes, then each run of equal
// chunks by the eight after, and so on: each key's bytes are read once per depth instead of once
// per comparison. Equal keys get one rank; ranks rise in key order from `nextRank`.
void rankFrom(Key* first, Key* last, std::size_t depth, const char* block, std::vector<std::uint32_t>& rankOf,
              std::uint32_t& nextRank)
{
    if (depth > 0) {
        for (Key* key = first; key != last; ++key)
            key->chunk = chunkAt(block + key->offset + depth);
    }
    std::sort(first, last, [](const Key& a, const Key& b) { return a.chunk < b.chunk; });
    for (Key* run = first; run != last;) {
        Key* end = run + 1;
        while (end != last && end->chunk == run->chunk)
            ++end;
        // A chunk whose last byte is zero holds the end of its keys: the run's keys are equal.
        if (end - run == 1 || (run->chunk & 0xFF) == 0) {
            for (Key* key = run; key != end; ++key)
                rankOf[key->number] = nextRank;
            ++nextRank;
        } else {
            rankFrom(run, end, depth + 8, block, rankOf, nextRank);
        }
        run = end;
    }
}

} // namespace

// The collator's sort keys as bytes in one block, ordered eight bytes at a time.
std::vector<std::uint32_t> collationRanks(std::size_t count,
                                          const std::function<QString(std::size_t)>& textAt)
{
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open("zh_CN", &status);
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        collator = ucol_open("", &status);
    }
    // Secondary strength: letter case does not count.
    ucol_setStrength(collator, UCOL_SECONDARY);

    // Texts that repeat share a key: neighbours (the files of one folder) are caught by comparing
    // with the previous text, the few values of a column such as the extension by a small table.
    // The table is dropped once it is seen to find almost nothing (a column of names).
    constexpr qsizetype FrequentTexts = 4096;
    constexpr int LookupsPerCheck = 4096;
    bool useFrequent = true;
    int lookups = 0;
    int found = 0;
    std::vector<Key> keys;
    std::vector<std::uint32_t> keyOfText(count);
    std::vector<char> bytes;
    std::vector<std::uint8_t> buffer(256);
    QHash<QString, std::uint32_t> frequent;
    QString previous;
    for (std::size_t i = 0; i < count; ++i) {
        const QString text = textAt(i);
        if (i > 0 && text == previous) {
            keyOfText[i] = keyOfText[i - 1];
            continue;
        }
        if (useFrequent) {
            if (const auto known = frequent.constFind(text); known != frequent.constEnd()) {
                keyOfText[i] = known.value();
                previous = text;
                ++found;
                continue;
            }
            if (++lookups == LookupsPerCheck) {
                useFrequent = found * 16 >= lookups;
                lookups = found = 0;
            }
        }
        // The length is given, so the text need not end with a zero (utf16() would copy it).
        const auto* chars = reinterpret_cast<const UChar*>(text.constData());
        const auto length = static_cast<std::int32_t>(text.size());
        auto needed =
            ucol_getSortKey(collator, chars, length, buffer.data(), static_cast<std::int32_t>(buffer.size()));
        if (needed > static_cast<std::int32_t>(buffer.size())) {
            buffer.resize(static_cast<std::size_t>(needed));
            needed = ucol_getSortKey(collator, chars, length, buffer.data(), needed);
        }
        const auto number = static_cast<std::uint32_t>(keys.size());
        keys.push_back({chunkAt(reinterpret_cast<const char*>(buffer.data())),
                        static_cast<std::uint32_t>(bytes.size()), number});
        bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + needed);
        keyOfText[i] = number;
        if (useFrequent && frequent.size() < FrequentTexts)
            frequent.insert(text, number);
        previous = text;
    }
    ucol_close(collator);

    std::vector<std::uint32_t> rankOfKey(keys.size());
    std::uint32_t nextRank = 0;
    rankFrom(keys.data(), keys.data() + keys.size(), 0, bytes.data(), rankOfKey, nextRank);
    for (std::uint32_t& value : keyOfText)
        value = rankOfKey[value];
    return keyOfText;
}

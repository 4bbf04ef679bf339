#pragma once

#include "LargeArray.h"

#include <cstdint>
#include <functional>
#include <vector>

// Sorts the suffixes of a text of names, each name followed by a 0 byte, that the index searches:
// those that start a character, in an encoding whose continuation bytes are 80..BF. A suffix is
// ordered by its bytes up to its name's 0, so suffixes equal that far come in no particular order;
// keys hold no 0, so every key still finds its suffixes as one run.
//
// The text must start with a 0 and hold at least 16 zero bytes after textLength.
//
// The suffixes are put in buckets by their first byte in one pass along the text, and each bucket
// is sorted on its own, on several threads when threads > 1. A bucket is sorted on the next twelve
// bytes of its suffixes, read once along the text, byte by byte from the most significant; only
// suffixes still equal after them read further.
//
// Whether a byte of the text starts a character: not a name's 0, not a continuation byte.
inline bool startsCharacter(unsigned char byte)
{
    return byte != 0 && (byte < 0x80 || byte >= 0xC0);
}

// Sorting also tells how many bytes neighbouring suffixes share, which lets a name find the names
// that hold it without reading the text.
struct SortedNameSuffixes
{
    static constexpr int MaxCommonPrefix = 255;

    LargeArray<std::int32_t> suffixes;
    // commonPrefix[r]: the bytes the suffixes of ranks r - 1 and r have in common before either
    // one's 0, or MaxCommonPrefix where they share at least that many; 0 for rank 0.
    LargeArray<std::uint8_t> commonPrefix;
};

// nameStart is called, from any of the threads, with the position and rank of each suffix that
// starts a name.
//
// sortedPrefixes, when given, holds a flag per first two bytes (first * 256 + second): only the
// suffixes that begin with a flagged pair are put in order. The others still come grouped by their
// first two bytes, in text order, and their shared prefixes are given as 1. Searches for names
// need only the pairs that begin names: a name's suffixes begin with its own first two bytes.
SortedNameSuffixes sortNameSuffixes(const unsigned char* text, std::int32_t textLength, int threads,
                                    const std::function<void(std::int32_t, std::int32_t)>& nameStart,
                                    const std::vector<bool>* sortedPrefixes = nullptr);

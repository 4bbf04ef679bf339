#include "analysis/NameSuffixSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace {

// A suffix up to its name's 0, the part the order is defined on.
std::string_view untilZero(const std::string& text, std::int32_t position)
{
    return std::string_view(text).substr(static_cast<std::size_t>(position),
                                         text.find('\0', static_cast<std::size_t>(position)) -
                                             static_cast<std::size_t>(position));
}

// Counted no further than the sort tells, so that names of many thousand bytes check quickly.
std::size_t sharedBytes(std::string_view a, std::string_view b)
{
    std::size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n] && n < SortedNameSuffixes::MaxCommonPrefix)
        ++n;
    return n;
}

// Names as the index encodes them: ASCII, and three-byte characters of one lead byte, so that
// long runs of equal bytes and shared prefixes beyond the sort's twelve-byte keys are common.
std::string textOfNames(std::mt19937& random, int names, int maxLength)
{
    static const char* const pieces[] = {
        "a", "b", "ab", " - ", "\xE4\xB8\x80", "\xE4\xB8\x81", "01", "aaaaaaaaaaaaa"};
    std::uniform_int_distribution<int> length(0, maxLength);
    std::uniform_int_distribution<int> piece(0, static_cast<int>(std::size(pieces)) - 1);
    std::string text(1, '\0');
    for (int n = 0; n < names; ++n) {
        for (int k = length(random); k > 0; --k)
            text += pieces[piece(random)];
        text += '\0';
    }
    return text;
}

// Names far longer than any key, whose suffixes agree for thousands of bytes: one character over
// and over, one three-byte character over and over, a short period, and names that differ only
// in their last characters.
std::string longNames()
{
    std::string text(1, '\0');
    text += std::string(20'000, 'a') + '\0';
    for (int n = 0; n < 3'000; ++n)
        text += "\xE6\xAD\x8C";
    text += '\0';
    for (int n = 0; n < 10'000; ++n)
        text += "ab";
    text += '\0';
    std::string prefix;
    for (int n = 0; n < 1'000; ++n)
        prefix += n % 7 == 0 ? " - " : "ba";
    for (const char* ending : {"", "a", "b", "ab", "ba", "a"})
        text += prefix + ending + '\0';
    return text;
}

struct Case
{
    const char* what;
    int names;
    int maxLength;
    int threads;
    std::string (*make)() = nullptr; // a text of its own rather than random names
};

class NameSuffixSort : public ::testing::TestWithParam<Case>
{
};

TEST_P(NameSuffixSort, OrdersEveryCharacterSuffixAndTellsSharedPrefixes)
{
    const Case c = GetParam();
    std::mt19937 random(11);
    std::string text = c.make ? c.make() : textOfNames(random, c.names, c.maxLength);
    const auto length = static_cast<std::int32_t>(text.size());
    text.append(16, '\0');

    std::mutex lock;
    std::map<std::int32_t, std::int32_t> rankOfNameStart;
    const SortedNameSuffixes sorted =
        sortNameSuffixes(reinterpret_cast<const unsigned char*>(text.data()), length, c.threads,
                         [&](std::int32_t position, std::int32_t rank) {
                             const std::lock_guard guard(lock);
                             EXPECT_TRUE(rankOfNameStart.emplace(position, rank).second);
                         });

    std::vector<std::int32_t> expected;
    for (std::int32_t p = 1; p < length; ++p) {
        if (startsCharacter(static_cast<unsigned char>(text[static_cast<std::size_t>(p)])))
            expected.push_back(p);
    }
    ASSERT_EQ(sorted.suffixes.size(), expected.size());
    std::vector<std::int32_t> positions(sorted.suffixes.data(),
                                        sorted.suffixes.data() + sorted.suffixes.size());
    for (std::size_t r = 0; r < positions.size(); ++r) {
        const std::size_t shared =
            r == 0 ? 0 : sharedBytes(untilZero(text, positions[r - 1]), untilZero(text, positions[r]));
        ASSERT_EQ(sorted.commonPrefix[r], std::min<std::size_t>(shared, SortedNameSuffixes::MaxCommonPrefix))
            << "rank " << r;
        if (r > 0) {
            ASSERT_LE(untilZero(text, positions[r - 1]), untilZero(text, positions[r])) << "rank " << r;
        }
    }
    std::sort(positions.begin(), positions.end());
    EXPECT_EQ(positions, expected);

    std::size_t nameStarts = 0;
    for (std::int32_t p = 1; p < length; ++p) {
        if (text[static_cast<std::size_t>(p) - 1] == '\0' && text[static_cast<std::size_t>(p)] != '\0') {
            ++nameStarts;
            const auto it = rankOfNameStart.find(p);
            ASSERT_NE(it, rankOfNameStart.end()) << "name at " << p;
            EXPECT_EQ(sorted.suffixes[static_cast<std::size_t>(it->second)], p);
        }
    }
    EXPECT_EQ(rankOfNameStart.size(), nameStarts);
}

INSTANTIATE_TEST_SUITE_P(Texts, NameSuffixSort,
                         ::testing::Values(Case{"Empty", 0, 0, 1}, Case{"OnlyEmptyNames", 50, 0, 1},
                                           Case{"ShortNames", 2000, 6, 1},
                                           // Beyond the capped shared prefix: repeated long pieces.
                                           Case{"LongNames", 300, 60, 1},
                                           // Enough suffixes for the buckets to be shared out among threads.
                                           Case{"ThreadedBuckets", 12000, 12, 4},
                                           // Sorted without a call per shared character.
                                           Case{"ThousandsOfCharacters", 0, 0, 2, longNames}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.what);
                         });

} // namespace

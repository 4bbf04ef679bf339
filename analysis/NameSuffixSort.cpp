#include "NameSuffixSort.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Positions are below 2^31; the top bit marks a suffix that starts a name while it is sorted.
constexpr std::uint32_t NameStartMark = 0x80000000u;
constexpr std::uint32_t PositionBits = 0x7FFFFFFFu;

// Below this many suffixes a second thread costs more than it saves.
constexpr std::size_t ThreadedFrom = 1 << 16;

// The bytes of a suffix one sort step compares.
constexpr int KeyBytes = 12;

// Groups this small are sorted by comparison rather than byte by byte.
constexpr std::size_t SmallGroup = 32;

// How far ahead the key reads ask for their bytes: the reads are spread over the whole text.
constexpr std::size_t PrefetchDistance = 64;

// A suffix and KeyBytes of its bytes from the current depth, most significant first, with every
// byte after its name's 0 cleared: keys then compare as the suffixes do up to that 0.
struct Suffix
{
    std::uint64_t high;
    std::uint32_t low;
    std::uint32_t position; // with NameStartMark
};
static_assert(KeyBytes == sizeof(Suffix::high) + sizeof(Suffix::low));

bool keyLess(const Suffix& a, const Suffix& b)
{
    return a.high != b.high ? a.high < b.high : a.low < b.low;
}

bool keyEqual(const Suffix& a, const Suffix& b)
{
    return a.high == b.high && a.low == b.low;
}

// Equal keys that hold no 0 leave the suffixes undecided: their names go on past the key.
bool goesOn(const Suffix& s)
{
    return (s.low & 0xFF) != 0;
}

unsigned keyByte(const Suffix& s, int byte)
{
    return byte < 8 ? static_cast<unsigned>(s.high >> (56 - 8 * byte)) & 0xFF
                    : static_cast<unsigned>(s.low >> (24 - 8 * (byte - 8))) & 0xFF;
}

// The bytes two keys share, up to the first 0 of either.
int sharedKeyBytes(const Suffix& a, const Suffix& b)
{
    if (a.high != b.high)
        return std::countl_zero(a.high ^ b.high) / 8;
    if (a.low != b.low)
        return 8 + std::countl_zero(a.low ^ b.low) / 8;
    // Equal keys that end: the bytes before the 0.
    for (int byte = 0; byte < KeyBytes; ++byte) {
        if (keyByte(a, byte) == 0)
            return byte;
    }
    return KeyBytes;
}

std::uint8_t capped(std::int64_t shared)
{
    return static_cast<std::uint8_t>(std::min<std::int64_t>(shared, SortedNameSuffixes::MaxCommonPrefix));
}

// Eight bytes as read from memory, with the bytes after the first 0 cleared; cut tells whether
// there was a 0.
std::uint64_t cutAfterZero(std::uint64_t bytes, bool& cut)
{
    static_assert(std::endian::native == std::endian::little);
    const std::uint64_t zeros = (bytes - 0x0101010101010101ull) & ~bytes & 0x8080808080808080ull;
    cut = zeros != 0;
    if (!cut)
        return bytes;
    // The lowest marked byte is exactly the first 0; the bits below it are the bytes before.
    const int kept = std::countr_zero(zeros) - 7;
    return kept == 0 ? 0 : bytes & (~std::uint64_t{0} >> (64 - kept));
}

void loadKey(const unsigned char* at, Suffix& s)
{
    std::uint64_t first = 0;
    std::memcpy(&first, at, 8);
    bool cut = false;
    s.high = __builtin_bswap64(cutAfterZero(first, cut));
    if (cut) {
        s.low = 0;
        return;
    }
    std::uint64_t second = 0;
    std::memcpy(&second, at + 8, 8);
    s.low = __builtin_bswap32(static_cast<std::uint32_t>(cutAfterZero(second, cut)));
}

// Sorts the buckets handed to one thread; its scratch space grows to the largest it meets. Each
// sort also fills in the shared prefixes of the neighbours it puts in order: shared[i] is that of
// group[i - 1] and group[i].
class BucketSorter
{
public:
    explicit BucketSorter(const unsigned char* text) : m_text(text) {}

    // Sorts a bucket of suffixes that all begin with one byte, given in parts by their second
    // byte, each in text order: part b is [partStarts[b], partStarts[b + 1]).
    // Parts whose pair is not flagged in sortedPrefixes keep text order.
    void sortBucket(std::uint32_t* suffixes, std::uint8_t* shared, const std::size_t* partStarts,
                    const std::vector<bool>* sortedPrefixes, unsigned firstByte);

private:
    // A group of suffixes still to be put in order: their keys, read at depth, agree in their
    // first `byte` bytes and hold no 0 there. Keys not yet read are read when the group's turn
    // comes.
    struct Pending
    {
        Suffix* group;
        std::uint8_t* shared;
        std::size_t count;
        std::int64_t depth;
        int byte;
        bool keysRead;
    };

    void loadKeys(Suffix* group, std::size_t count, std::int64_t depth);
    void sortGroup(Suffix* group, std::uint8_t* shared, std::size_t count, int byte, std::int64_t depth);
    void sortPending(const Pending& pending);
    void sortSmallGroup(Suffix* group, std::uint8_t* shared, std::size_t count, std::int64_t depth);
    void readFurther(Suffix* group, std::uint8_t* shared, std::size_t count, std::int64_t depth);

    // Grows to at least count elements, keeping none: the contents are always written first.
    template <typename T>
    static T* room(std::unique_ptr<T[]>& buffer, std::size_t& capacity, std::size_t count)
    {
        if (capacity < count) {
            buffer.reset();
            buffer = std::make_unique_for_overwrite<T[]>(count);
            capacity = count;
        }
        return buffer.get();
    }

    const unsigned char* m_text;
    std::unique_ptr<Suffix[]> m_group;
    std::size_t m_groupCapacity = 0;
    std::unique_ptr<Suffix[]> m_scratch;
    std::size_t m_scratchCapacity = 0;
    // Groups wait here rather than on the call stack, which a name of thousands of equal
    // characters would otherwise nest a call deep for each. Each holds two suffixes or more of
    // its own, so there are never more than half the bucket's suffixes waiting.
    std::vector<Pending> m_pending;
};

void BucketSorter::loadKeys(Suffix* group, std::size_t count, std::int64_t depth)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (i + PrefetchDistance < count)
            __builtin_prefetch(m_text + (group[i + PrefetchDistance].position & PositionBits) + depth);
        loadKey(m_text + (group[i].position & PositionBits) + depth, group[i]);
    }
}

void BucketSorter::sortBucket(std::uint32_t* suffixes, std::uint8_t* shared, const std::size_t* partStarts,
                              const std::vector<bool>* sortedPrefixes, unsigned firstByte)
{
    // Neighbours from different parts share the first byte; so do the one-character suffixes of
    // second byte 0, which are equal.
    const std::size_t count = partStarts[256];
    std::fill(shared + 1, shared + count, std::uint8_t{1});
    for (std::size_t b = 1; b < 256; ++b) {
        const std::size_t begin = partStarts[b];
        const std::size_t size = partStarts[b + 1] - begin;
        if (size < 2 || (sortedPrefixes && !(*sortedPrefixes)[std::size_t{firstByte} << 8 | b]))
            continue;
        Suffix* const group = room(m_group, m_groupCapacity, size);
        for (std::size_t i = 0; i < size; ++i)
            group[i].position = suffixes[begin + i];
        loadKeys(group, size, 0);
        sortGroup(group, shared + begin, size, 2, 0);
        for (std::size_t i = 0; i < size; ++i)
            suffixes[begin + i] = group[i].position;
    }
}

// Sorts a group whose keys (read at depth) agree in their first `byte` bytes and hold no 0 there,
// with every group it splits into.
void BucketSorter::sortGroup(Suffix* group, std::uint8_t* shared, std::size_t count, int byte,
                             std::int64_t depth)
{
    m_pending.clear();
    m_pending.push_back({group, shared, count, depth, byte, true});
    while (!m_pending.empty()) {
        const Pending next = m_pending.back();
        m_pending.pop_back();
        if (!next.keysRead)
            loadKeys(next.group, next.count, next.depth);
        sortPending(next);
    }
}

// Puts one group in order as far as its keys tell and leaves the parts still undecided waiting,
// the first part on top.
void BucketSorter::sortPending(const Pending& pending)
{
    Suffix* const group = pending.group;
    std::uint8_t* const shared = pending.shared;
    const std::size_t count = pending.count;
    const std::int64_t depth = pending.depth;
    int byte = pending.byte;
    while (true) {
        if (count <= SmallGroup) {
            sortSmallGroup(group, shared, count, depth);
            return;
        }
        if (byte == KeyBytes) {
            readFurther(group, shared, count, depth);
            return;
        }
        std::array<std::size_t, 257> starts{};
        for (std::size_t i = 0; i < count; ++i)
            ++starts[keyByte(group[i], byte) + 1];
        // All alike in this byte: nothing to move.
        const auto all = std::find(starts.begin() + 1, starts.end(), count);
        if (all != starts.end()) {
            if (all == starts.begin() + 1) {
                // Every name ends here: the suffixes are equal.
                std::fill(shared + 1, shared + count, capped(depth + byte));
                return;
            }
            ++byte;
            continue;
        }
        for (std::size_t b = 0; b < 256; ++b)
            starts[b + 1] += starts[b];
        Suffix* const scratch = room(m_scratch, m_scratchCapacity, count);
        {
            std::array<std::size_t, 256> next;
            std::copy(starts.begin(), starts.end() - 1, next.begin());
            for (std::size_t i = 0; i < count; ++i)
                scratch[next[keyByte(group[i], byte)]++] = group[i];
        }
        std::copy(scratch, scratch + count, group);
        // Neighbours in different parts share the bytes before this one, and so do the suffixes of
        // part 0, whose names end here.
        std::fill(shared + 1, shared + count, capped(depth + byte));
        for (std::size_t b = 255; b >= 1; --b) {
            const std::size_t size = starts[b + 1] - starts[b];
            if (size > 1)
                m_pending.push_back({group + starts[b], shared + starts[b], size, depth, byte + 1, true});
        }
        return;
    }
}

void BucketSorter::sortSmallGroup(Suffix* group, std::uint8_t* shared, std::size_t count, std::int64_t depth)
{
    std::sort(group, group + count, keyLess);
    const std::size_t waiting = m_pending.size();
    std::size_t runStart = 0;
    for (std::size_t i = 1; i <= count; ++i) {
        if (i < count) {
            shared[i] = capped(depth + sharedKeyBytes(group[i - 1], group[i]));
            if (keyEqual(group[i], group[runStart]))
                continue;
        }
        if (i - runStart > 1 && goesOn(group[runStart]))
            readFurther(group + runStart, shared + runStart, i - runStart, depth);
        runStart = i;
    }
    std::reverse(m_pending.begin() + static_cast<std::ptrdiff_t>(waiting), m_pending.end());
}

// Leaves a group of equal keys to be sorted on the bytes after them.
void BucketSorter::readFurther(Suffix* group, std::uint8_t* shared, std::size_t count, std::int64_t depth)
{
    m_pending.push_back({group, shared, count, depth + KeyBytes, 0, false});
}

} // namespace

SortedNameSuffixes sortNameSuffixes(const unsigned char* text, std::int32_t textLength, int threads,
                                    const std::function<void(std::int32_t, std::int32_t)>& nameStart,
                                    const std::vector<bool>* sortedPrefixes)
{
    // Bucket by the first two bytes, in text order, marking the suffixes that start names. The
    // array is backed by huge pages, so writing to all the buckets at once does not thrash the TLB.
    std::vector<std::size_t> starts(256 * 256 + 1, 0);
    const auto twoBytes = [text](std::int32_t p) {
        return std::size_t{text[p]} << 8 | text[static_cast<std::size_t>(p) + 1];
    };
    for (std::int32_t p = 1; p < textLength; ++p) {
        if (startsCharacter(text[p]))
            ++starts[twoBytes(p) + 1];
    }
    for (std::size_t b = 0; b + 1 < starts.size(); ++b)
        starts[b + 1] += starts[b];
    const std::size_t count = starts.back();
    SortedNameSuffixes sorted{LargeArray<std::int32_t>(count), LargeArray<std::uint8_t>(count)};
    auto* const marked = reinterpret_cast<std::uint32_t*>(sorted.suffixes.data());
    std::uint8_t* const shared = sorted.commonPrefix.data();
    {
        std::vector<std::size_t> next(starts.begin(), starts.end() - 1);
        for (std::int32_t p = 1; p < textLength; ++p) {
            if (startsCharacter(text[p]))
                marked[next[twoBytes(p)]++] =
                    static_cast<std::uint32_t>(p) | (text[p - 1] == 0 ? NameStartMark : 0);
        }
    }
    // A bucket of one first byte spans 256 parts.
    const auto bucketBegin = [&](unsigned first) {
        return starts[std::size_t{first} << 8];
    };
    const auto bucketSize = [&](unsigned first) {
        return starts[std::size_t{first + 1} << 8] - bucketBegin(first);
    };

    // The largest buckets first, so that the threads finish together.
    std::vector<unsigned> order;
    for (unsigned b = 0; b < 256; ++b) {
        if (bucketSize(b) > 0)
            order.push_back(b);
    }
    std::sort(order.begin(), order.end(),
              [&](unsigned a, unsigned b) { return bucketSize(a) > bucketSize(b); });
    std::atomic<std::size_t> nextBucket{0};
    const auto sortBuckets = [&] {
        BucketSorter sorter(text);
        std::array<std::size_t, 257> partStarts;
        for (std::size_t k = nextBucket++; k < order.size(); k = nextBucket++) {
            const unsigned b = order[k];
            const std::size_t begin = bucketBegin(b);
            const std::size_t size = bucketSize(b);
            std::uint32_t* const bucket = marked + begin;
            for (std::size_t part = 0; part <= 256; ++part)
                partStarts[part] = starts[(std::size_t{b} << 8) + part] - begin;
            // Neighbours across buckets share nothing.
            shared[begin] = 0;
            if (size > 1)
                sorter.sortBucket(bucket, shared + begin, partStarts.data(), sortedPrefixes, b);
            for (std::size_t i = 0; i < size; ++i) {
                if (bucket[i] & NameStartMark) {
                    bucket[i] &= PositionBits;
                    nameStart(static_cast<std::int32_t>(bucket[i]), static_cast<std::int32_t>(begin + i));
                }
            }
        }
    };
    std::mutex failureLock;
    std::exception_ptr failure;
    const auto work = [&] {
        try {
            sortBuckets();
        } catch (...) {
            const std::lock_guard lock(failureLock);
            failure = std::current_exception();
            nextBucket = order.size(); // the others stop at their next bucket
        }
    };
    std::vector<std::thread> helpers;
    if (count >= ThreadedFrom) {
        for (int t = 1; t < threads; ++t)
            helpers.emplace_back(work);
    }
    work();
    for (std::thread& helper : helpers)
        helper.join();
    if (failure)
        std::rethrow_exception(failure);
    return sorted;
}

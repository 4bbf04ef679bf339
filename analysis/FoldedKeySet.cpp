/*
 * Numbers distinct byte strings in order of arrival and tells whether one came before. Probing
 * runs over a power-of-two table whose slots hold a key number and half of the hash; the bytes
 * themselves lie end to end in one buffer, from which a rebuild hashes them again.
 */
#include "FoldedKeySet.h"

#include <bit>
#include <functional>

namespace {

std::uint64_t hashOf(std::string_view key)
{
    return std::hash<std::string_view>{}(key);
}

} // namespace

std::string_view FoldedKeySet::keyAt(std::int32_t key) const
{
    const std::size_t begin = m_starts[static_cast<std::size_t>(key)];
    return std::string_view(m_bytes).substr(begin, m_starts[static_cast<std::size_t>(key) + 1] - begin);
}

void FoldedKeySet::reserve(std::size_t keys)
{
    // 1000 keys give 1428 + 64 = 1492, rounded up to 2048 slots; masking needs the power of two.
    const std::size_t slots = std::bit_ceil(keys * 10 / 7 + 64);
    if (slots > m_slots.size())
        rebuild(slots);
}

bool FoldedKeySet::insert(std::string_view key)
{
    // Kept at most 70 % full, so linear probing stays short.
    if ((size() + 1) * 10 > m_slots.size() * 7)
        rebuild(m_slots.empty() ? 64 : m_slots.size() * 2);
    const std::uint64_t hash = hashOf(key);
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        Slot& s = m_slots[slot];
        // Keys are never removed, so a free slot proves the key absent.
        if (s.key < 0) {
            if (m_starts.empty())
                m_starts.push_back(0);
            s.tag = tag;
            s.key = static_cast<std::int32_t>(m_starts.size() - 1);
            m_bytes.append(key);
            m_starts.push_back(m_bytes.size());
            return true;
        }
        // The tag spares most byte comparisons, but only equal bytes count as a match.
        if (s.tag == tag && keyAt(s.key) == key)
            return false;
    }
}

void FoldedKeySet::rebuild(std::size_t slotCount)
{
    HugePageVector<Slot> slots(slotCount);
    const std::size_t mask = slots.size() - 1;
    for (std::size_t key = 0; key < size(); ++key) {
        const std::uint64_t hash = hashOf(keyAt(static_cast<std::int32_t>(key)));
        std::size_t slot = hash & mask;
        // The stored keys are distinct, so only a free slot is sought.
        while (slots[slot].key >= 0)
            slot = (slot + 1) & mask;
        slots[slot] = {static_cast<std::uint32_t>(hash >> 32), static_cast<std::int32_t>(key)};
    }
    m_slots = std::move(slots);
}

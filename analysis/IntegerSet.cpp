#include "IntegerSet.h"

namespace {

std::size_t spread(std::uint64_t value)
{
    // The values are dense numbers packed in both halves; mixing every bit into the low ones
    // scatters them over the table.
    value ^= value >> 30;
    value *= 0xBF58476D1CE4E5B9ull;
    value ^= value >> 27;
    value *= 0x94D049BB133111EBull;
    value ^= value >> 31;
    return static_cast<std::size_t>(value);
}

} // namespace

bool IntegerSet::insert(std::uint64_t value)
{
    // Kept at most 70 % full, so probe runs stay short.
    if ((m_size + 1) * 10 > m_slots.size() * 7)
        grow();
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = spread(value) & mask;; slot = (slot + 1) & mask) {
        if (m_slots[slot] == value)
            return false;
        if (m_slots[slot] == Empty) {
            m_slots[slot] = value;
            ++m_size;
            return true;
        }
    }
}

void IntegerSet::grow()
{
    HugePageVector<std::uint64_t> slots(m_slots.empty() ? 64 : m_slots.size() * 2, Empty);
    const std::size_t mask = slots.size() - 1;
    for (const std::uint64_t value : m_slots) {
        if (value == Empty)
            continue;
        std::size_t slot = spread(value) & mask;
        while (slots[slot] != Empty)
            slot = (slot + 1) & mask;
        slots[slot] = value;
    }
    m_slots = std::move(slots);
}

#pragma once

#include "HugePageVector.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The keys a pass has already searched for, in their encoded case-folded form (see
// SubstringIndex::appendEncoded). Membership is exact byte equality. Held compactly, since a pass
// over a million names keeps up to a million keys: the bytes of all keys in one buffer and an
// open-addressing table of key numbers.
class FoldedKeySet
{
public:
    // Makes room for this many keys before the table has to grow.
    void reserve(std::size_t keys);

    // Adds the key; false when it was already there.
    bool insert(std::string_view key);

    std::size_t size() const { return m_starts.empty() ? 0 : m_starts.size() - 1; }

private:
    struct Slot
    {
        std::uint32_t tag = 0;
        std::int32_t key = -1;
    };

    std::string_view keyAt(std::int32_t key) const;
    void rebuild(std::size_t slotCount);

    std::string m_bytes;
    std::vector<std::size_t> m_starts; // the start of each key in m_bytes, then the end
    HugePageVector<Slot> m_slots;
};

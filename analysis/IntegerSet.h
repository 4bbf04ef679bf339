#pragma once

#include "HugePageVector.h"

#include <cstdint>
#include <vector>

// A set of 64-bit numbers below 2^63, open addressing with linear probing: eight bytes a slot,
// nothing per element beyond that.
class IntegerSet
{
public:
    // Adds the value; false when it was already there.
    bool insert(std::uint64_t value);

    std::size_t size() const { return m_size; }

private:
    static constexpr std::uint64_t Empty = ~std::uint64_t{0};

    void grow();

    HugePageVector<std::uint64_t> m_slots;
    std::size_t m_size = 0;
};

#pragma once

#include "HugePages.h"

#include <cstddef>
#include <memory>

// A fixed-size array of a trivial type, left uninitialised, for the index's largest tables. The
// whole huge pages within it are backed with huge pages where the kernel agrees: the suffix sort
// and the searches jump around tens of megabytes.
template <typename T> class LargeArray
{
public:
    LargeArray() = default;
    explicit LargeArray(std::size_t size) : m_data(new T[size]), m_size(size)
    {
        hugepages::advise(m_data.get(), m_size * sizeof(T));
    }

    T* data() { return m_data.get(); }
    const T* data() const { return m_data.get(); }
    std::size_t size() const { return m_size; }
    T& operator[](std::size_t i) { return m_data[i]; }
    const T& operator[](std::size_t i) const { return m_data[i]; }

private:
    std::unique_ptr<T[]> m_data;
    std::size_t m_size = 0;
};

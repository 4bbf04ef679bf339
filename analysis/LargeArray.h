#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#ifdef __linux__
#include <sys/mman.h>
#endif

// A fixed-size array of a trivial type, left uninitialised, for the index's largest tables. On
// Linux the kernel is asked to back it with huge pages: the suffix sort and the searches jump
// around tens of megabytes, and with 4 KiB pages most of those jumps also miss the TLB.
template <typename T> class LargeArray
{
public:
    LargeArray() = default;
    explicit LargeArray(std::size_t size) : m_data(new T[size]), m_size(size) { adviseHugePages(); }

    T* data() { return m_data.get(); }
    const T* data() const { return m_data.get(); }
    std::size_t size() const { return m_size; }
    T& operator[](std::size_t i) { return m_data[i]; }
    const T& operator[](std::size_t i) const { return m_data[i]; }

private:
    void adviseHugePages()
    {
#ifdef MADV_HUGEPAGE
        constexpr std::size_t hugePage = std::size_t{2} << 20;
        const auto begin = reinterpret_cast<std::uintptr_t>(m_data.get());
        const auto end = begin + m_size * sizeof(T);
        const std::uintptr_t alignedBegin = (begin + hugePage - 1) & ~(hugePage - 1);
        const std::uintptr_t alignedEnd = end & ~(hugePage - 1);
        // Only advice: where it is refused, the array simply keeps ordinary pages.
        if (alignedEnd > alignedBegin)
            madvise(reinterpret_cast<void*>(alignedBegin), alignedEnd - alignedBegin, MADV_HUGEPAGE);
#endif
    }

    std::unique_ptr<T[]> m_data;
    std::size_t m_size = 0;
};

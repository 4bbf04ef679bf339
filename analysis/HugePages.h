#pragma once

#include <cstddef>
#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#endif

// Huge pages for the analysis's large tables: a million names make tables of tens of megabytes
// that the passes read at random, and with 4 KiB pages most of those reads also miss the TLB.
namespace hugepages {

inline constexpr std::size_t PageBytes = std::size_t{2} << 20;

constexpr std::size_t roundUp(std::size_t bytes)
{
    return (bytes + PageBytes - 1) & ~(PageBytes - 1);
}

// Asks the kernel to back the whole huge pages within the block with huge pages. Only advice:
// where it is refused, the block simply keeps ordinary pages.
inline void advise(void* block, std::size_t bytes)
{
#ifdef MADV_HUGEPAGE
    const auto begin = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t alignedBegin = roundUp(begin);
    const std::uintptr_t alignedEnd = (begin + bytes) & ~(PageBytes - 1);
    if (alignedEnd > alignedBegin)
        madvise(reinterpret_cast<void*>(alignedBegin), alignedEnd - alignedBegin, MADV_HUGEPAGE);
#else
    (void)block;
    (void)bytes;
#endif
}

} // namespace hugepages

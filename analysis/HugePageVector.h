#pragma once

#include "HugePages.h"

#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

// An allocator for the analysis's large tables that the passes read at random (hash tables, the
// records of names and entries). A table of a huge page or more is placed on huge-page bounds and
// backed with huge pages where the kernel agrees. Smaller tables are plain.
template <typename T> class HugePageAllocator
{
public:
    using value_type = T;

    HugePageAllocator() = default;
    template <typename U> HugePageAllocator(const HugePageAllocator<U>&) noexcept {}

    T* allocate(std::size_t count)
    {
        const std::size_t bytes = count * sizeof(T);
        if (bytes < hugepages::PageBytes)
            return static_cast<T*>(::operator new(bytes));
        const std::size_t rounded = hugepages::roundUp(bytes);
        void* block = std::aligned_alloc(hugepages::PageBytes, rounded);
        if (!block)
            throw std::bad_alloc();
        hugepages::advise(block, rounded);
        return static_cast<T*>(block);
    }

    void deallocate(T* block, std::size_t count) noexcept
    {
        if (count * sizeof(T) < hugepages::PageBytes)
            ::operator delete(block);
        else
            std::free(block);
    }

    template <typename U> bool operator==(const HugePageAllocator<U>&) const noexcept { return true; }
};

template <typename T> using HugePageVector = std::vector<T, HugePageAllocator<T>>;

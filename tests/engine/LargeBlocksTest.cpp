#include "engine/LargeBlocks.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <gtest/gtest.h>

namespace {

// Blocks go through here, so that the compiler cannot leave out an allocation that is freed unused.
void* volatile g_block = nullptr;

} // namespace

// Once a large mapped block is freed, the C library would serve blocks up to its size from the
// heap, where they stay after they are freed. With the setting, a block of a mebibyte or more is
// still a mapping of its own.
TEST(LargeBlocks, StayMappingsOfTheirOwnAfterALargerOneWasFreed)
{
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the setting exists for the GNU C library's own allocator only";
#else
    keepLargeBlocksOutOfTheHeap();
    g_block = std::malloc(16 << 20); // below the largest limit the library raises itself to
    std::free(g_block);
    const auto mappedBefore = mallinfo2().hblks;
    g_block = std::malloc(3 << 19); // 1.5 MiB
    ASSERT_NE(g_block, nullptr);
    EXPECT_EQ(mallinfo2().hblks, mappedBefore + 1);
    std::free(g_block);
#endif
}

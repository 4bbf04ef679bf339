#include "LargeBlocks.h"

#include <cstdlib> // names the C library: __GLIBC__ is defined only once one of its headers is in

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void keepLargeBlocksOutOfTheHeap()
{
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

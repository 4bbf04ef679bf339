#pragma once

#include "base/FileEntry.h"

#include <functional>

// Lists of found files for the analysis benchmarks, the same for a given count and seed.
namespace bench {

// A music library: albums of Chinese and Latin artists in their own folders, track numbers,
// bracketed versions, hyphens, lyrics beside some tracks, titles that recur (covers, best-of
// albums) and albums copied into a second folder.
FileEntryList musicLibrary(int count, unsigned seed = 1);
// The same entries handed to `take` one by one, for lists too large to hold.
void musicLibrary(int count, unsigned seed, const std::function<void(FileEntry&&)>& take);

// Containment everywhere: the numbers 1 to count as names, in scattered order, so that every short
// number is inside many longer ones.
FileEntryList nestedNumbers(int count);

} // namespace bench

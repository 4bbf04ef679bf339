#pragma once

#include "base/FileEntry.h"
#include "base/RunObserver.h"
#include "base/RunState.h"
#include "base/SimilarEntries.h"

// Same-size pass: one group per size text held by at least two entries, in the order each size
// is first met, members in entry order.
void findSizeGroups(const FileEntryList& entries, const RunState& state, RunObserver& observer,
                    SimilarEntries& out);

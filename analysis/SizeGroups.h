#pragma once

#include "engine/FileEntry.h"
#include "engine/RunObserver.h"
#include "engine/RunState.h"
#include "engine/SimilarEntries.h"

// Same-size pass: one group per size text held by at least two entries, in the order each size
// is first met, members in entry order.
void findSizeGroups(const FileEntryList& entries, const RunState& state, RunObserver& observer,
                    SimilarEntries& out);

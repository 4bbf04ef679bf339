#pragma once

#include "base/FileEntry.h"
#include "base/RunObserver.h"
#include "base/RunOptions.h"
#include "base/RunState.h"
#include "base/SimilarEntries.h"

// The analysis of a run: the passes the options choose, in the order their groups are listed,
// each over every entry, appending to `out`.
void analyseEntries(const FileEntryList& entries, const RunOptions& options, const RunState& state,
                    RunObserver& observer, SimilarEntries& out);

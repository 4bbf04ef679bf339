#pragma once

#include "base/FileEntry.h"
#include "base/RunObserver.h"
#include "base/RunState.h"
#include "base/SimilarEntries.h"

// Whole-name pass: for each entry whose name is long enough and whose key was not met before,
// one group of the entries whose names contain it (letter case ignored, the extension rule
// applied), headed by the entry itself.
void findWholeNameGroups(const FileEntryList& entries, const RunState& state, RunObserver& observer,
                         SimilarEntries& out);

// Token pass: each token of each name normalised under the mode, longer than the minimum and not
// met before, makes a group of the entries whose stored names contain it, when there are at least
// two.
void findTokenGroups(NameMode mode, const FileEntryList& entries, const RunState& state,
                     RunObserver& observer, SimilarEntries& out);

#pragma once

#include "base/FileEntry.h"
#include "base/RunObserver.h"
#include "base/RunState.h"
#include "base/SimilarEntries.h"

// The three passes written out the plain way: every group search compares its key with every
// name. Slow (names times keys), and kept that way on purpose: it is the yardstick the indexed
// passes are compared with, record by record and call by call.
namespace reference {

void wholeNamePass(const FileEntryList& entries, const RunState& state, RunObserver& observer,
                   SimilarEntries& out);
void tokenPass(NameMode mode, const FileEntryList& entries, const RunState& state, RunObserver& observer,
               SimilarEntries& out);
void sizePass(const FileEntryList& entries, const RunState& state, RunObserver& observer,
              SimilarEntries& out);

} // namespace reference

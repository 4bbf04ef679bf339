#pragma once

#include "engine/FileEntry.h"
#include "engine/RunObserver.h"
#include "engine/RunState.h"
#include "engine/SimilarEntries.h"

// Whole-name pass: for each entry whose name is long enough and whose key was not met before,
// one group of the entries whose names contain it (letter case ignored, the extension rule
// applied), headed by the entry itself.
void 在列表中查找重复文件名(const FileEntryList& entries, const RunState& state, RunObserver& observer,
                            SimilarEntries& out);

// Token pass: each token of each normalised name, longer than the minimum and not met before,
// makes a group of the entries whose stored names contain it, when there are at least two.
void 从文件名处理出不重复字符(int choice, const FileEntryList& entries, const RunState& state,
                              RunObserver& observer, SimilarEntries& out);

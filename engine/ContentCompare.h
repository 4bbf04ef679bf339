#pragma once

#include "base/ContentMarks.h"
#include "base/FileEntry.h"
#include "base/RunObserver.h"
#include "base/RunState.h"
#include "base/SimilarEntries.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

struct ContentCompareSettings
{
    // The hash cache; none when empty.
    QString cachePath;
    // Files read at once on a disk that does not spin.
    int parallelReads = 4;
    // Takes the place of the disk's own answer, for tests of the order of a spinning disk.
    std::optional<bool> rotational;
    // Called between the reads of the files' ends and of whole files (a seam for tests).
    std::function<void()> betweenReads;
};

struct ContentCompareResult
{
    // One per row of the similar-files layout.
    std::vector<ContentMark> marks;
    qint64 files = 0;       // distinct files that have another of their size in a group
    qint64 bytesRead = 0;   // read from disk in this run
    qint64 cachedFiles = 0; // files whose hashes came from the cache
};

// Compares the files of each group that share their size with another member: first their first
// and last 4 KiB, then, where those agree, the whole files (XXH3-128). A file is read once however
// many groups hold it, and two paths of one file are identical unread. Progress and a cache that
// had to be replaced are told to the observer on the calling thread; the stop is read after every
// block, and what was compared until then is marked.
ContentCompareResult compareContents(const FileEntryList& entries, const SimilarEntries& similar,
                                     const ContentCompareSettings& settings, const StopFlag& stop,
                                     RunObserver& observer);

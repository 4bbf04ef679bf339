#pragma once

#include "ContentMarks.h"
#include "FileEntry.h"

#include <QString>
#include <QStringView>

#include <cstddef>

// Where the walk is, for the status line.
enum class WalkStatus
{
    Root,      // the root folder, as the walk begins
    Searching, // a folder below the root, met by a walk of the tree
    Replaying, // a folder of the last full walk, read again without walking
};

// What a pass does with the name it shows: looks for the name's group, or takes the name apart.
enum class NameActivity
{
    Finding,
    Processing,
};

// What a search run tells its front end, as data. The core never shows anything itself and makes
// no text a user reads; the window turns these calls into its status bar, progress bar and message
// boxes, the command line into standard error. The default does nothing, so the core runs the
// same with no front end.
class RunObserver
{
public:
    virtual ~RunObserver() = default;

    // The walk reached a folder (its text as the walk knows it).
    virtual void folderReached(WalkStatus status, const QString& folder)
    {
        (void)status;
        (void)folder;
    }
    // A pass examines a name. The name is shown, not kept: a front end that keeps it copies it.
    virtual void nameExamined(NameActivity activity, QStringView name)
    {
        (void)activity;
        (void)name;
    }
    // Sets the progress maximum and puts the value back to 0.
    virtual void progressRange(int maximum) { (void)maximum; }
    virtual void progressValue(int value) { (void)value; }
    // A point where the stop is read: a front end may show what is pending here.
    virtual void yieldPoint() {}
    // A folder or file could not be read, with the system's error number. The walk goes on only
    // when this returns, so a front end that asks the user holds the walk until the answer.
    virtual void unreadable(const QString& path, int error)
    {
        (void)path;
        (void)error;
    }
    // The files the walk has just added to the run's list, entries[first, end), in list order: a
    // front end that writes the list out can do so while the walk goes on.
    virtual void filesCollected(const FileEntryList& entries, std::size_t first)
    {
        (void)entries;
        (void)first;
    }

    // The content comparison read more; called often, from the run's thread.
    virtual void contentProgress(const ContentProgress& progress) { (void)progress; }
    // The hash cache was faulty and has been replaced; told once per run.
    virtual void contentCacheReset(const ContentCacheReset& reset) { (void)reset; }
};

#pragma once

#include "FileEntry.h"

#include <QString>

#include <cstddef>

enum class MessageKind
{
    Error,       // refusals and failures: the critical icon
    Information, // completion reports
    Plain,       // errors reported by the platform while files are read: no icon
};

// What a search run tells its front end. The core never shows anything itself; the window turns
// these calls into its status bar, progress bar and message boxes, the command line into
// standard error. The default does nothing, so the core runs the same with no front end.
class RunObserver
{
public:
    virtual ~RunObserver() = default;

    virtual void statusText(const QString& text) { (void)text; }
    // statusText(prefix + name), for the texts the analysis sets for every file: an observer that
    // only keeps the latest text can hold the two parts and join them when it shows them.
    // The name is shown, not kept: a front end that keeps it copies it.
    virtual void fileStatusText(const QString& prefix, QStringView name)
    {
        statusText(prefix + name.toString());
    }
    // Sets the progress maximum and puts the value back to 0.
    virtual void progressRange(int maximum) { (void)maximum; }
    virtual void progressValue(int value) { (void)value; }
    // A point where the window processes its events; a stop request can only arrive here.
    virtual void yieldPoint() {}
    virtual void message(const QString& text, MessageKind kind)
    {
        (void)text;
        (void)kind;
    }
    // The files the walk has just added to the run's list, entries[first, end), in list order: a
    // front end that writes the list out can do so while the walk goes on.
    virtual void filesCollected(const FileEntryList& entries, std::size_t first)
    {
        (void)entries;
        (void)first;
    }
};

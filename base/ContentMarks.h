#pragma once

#include <QString>

#include <cstdint>

// What the content comparison found for one row of the similar-files layout: the files of a group
// are its members and, in a whole-name group, the file of its header.
struct ContentMark
{
    enum class State : std::uint8_t
    {
        // A token or size header, a file with no other file of its size in the group, or one the
        // stop came before.
        NotCompared,
        Identical,  // its bytes are those of another member: `set` says which
        Unique,     // no other member of its group has its bytes
        Unreadable, // could not be read: `error`, or it changed while it was read
    };

    State state = State::NotCompared;
    // For Identical: 1, 2, ... numbered within the group in the group's order.
    std::uint32_t set = 0;
    // For Unreadable: the system's error number, or 0 when the file changed while it was read.
    int error = 0;

    bool operator==(const ContentMark&) const = default;
};

// How far the content comparison is, for the status line and the progress bar.
struct ContentProgress
{
    qint64 bytesRead = 0;
    // The bytes the comparison knows it has to read; it grows when whole files turn out to be
    // needed after their first and last blocks agree.
    qint64 bytesTotal = 0;
    qint64 elapsedMilliseconds = 0;
};

// The hash cache could not be used as it was: it was moved aside and a new one made.
struct ContentCacheReset
{
    QString cachePath;
    QString movedTo; // empty when it could not be moved either
    QString reason;  // the database library's words, or that its layout is a later one
};

#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

// A file as the system knows it, whatever name reaches it: a link and its target, two hard links
// and two spellings of one path have one identity.
struct FileIdentity
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    bool operator==(const FileIdentity&) const = default;
};

// A file's identity with the times that change when it is written to or its inode is: what a walk
// sees of a file beside its size, so that work after the walk can tell whether the file is still as
// it was without looking at it again.
struct FileStamp
{
    FileIdentity identity;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;

    // A stamp that holds nothing (a file read from a list, not looked at).
    bool known() const { return identity.device != 0 || identity.inode != 0; }
    bool operator==(const FileStamp&) const = default;
};

struct stat;

// What a stat of a file says of it.
FileIdentity fileIdentityOf(const struct stat& info);
FileStamp fileStampOf(const struct stat& info);

// The identity of the file a path reaches, links followed; nothing when it cannot be had.
std::optional<FileIdentity> fileIdentity(const QByteArray& path);
// What tells files apart as bytes, for tables keyed by them: the identity of the file a path reaches,
// or, for a file that cannot be examined (gone since it was found), the path itself.
QByteArray fileIdentityKey(const QByteArray& path);
// True when the path itself is a symbolic link.
bool isSymbolicLink(const QByteArray& path);

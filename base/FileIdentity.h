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

// The identity of the file a path reaches, links followed; nothing when it cannot be had.
std::optional<FileIdentity> fileIdentity(const QByteArray& path);
// What tells files apart as bytes, for tables keyed by them: the identity of the file a path reaches,
// or, for a file that cannot be examined (gone since it was found), the path itself.
QByteArray fileIdentityKey(const QByteArray& path);
// True when the path itself is a symbolic link.
bool isSymbolicLink(const QByteArray& path);

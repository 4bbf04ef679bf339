#pragma once

#include "FileIdentity.h"

#include <QByteArray>
#include <QSet>

#include <cstdint>
#include <memory>
#include <vector>

// The few file-system questions a search run asks, on byte paths. The real implementation uses
// the POSIX calls; tests wrap it to inject failures that root cannot meet for real.
class FileSystem
{
public:
    enum class EntryKind : std::uint8_t
    {
        File,       // a regular file, or a symbolic link to one (with its target's size)
        Folder,     // a real folder; a symbolic link to a folder is Other and is not walked
        Other,      // broken links, fifos, sockets, devices: not files, skipped silently
        Vanished,   // listed, but gone before it could be examined: skipped silently
        Unreadable, // listed, but its properties cannot be read
        Unexamined, // listed as a regular file, left for examineListed (see listFolderUnexamined)
    };

    struct Entry
    {
        QByteArray name;
        qint64 size = 0;
        int error = 0; // errno for Unreadable
        EntryKind kind = EntryKind::Other;
        // For a file: its identity and times as the examination found them; unknown when the
        // file system does not tell (test doubles).
        FileStamp stamp;
    };

    struct Listing
    {
        std::vector<Entry> entries; // in the order the directory returned them
        int error = 0;              // errno when the folder could not be read; entries then empty
        // The names of the entries one after another, each ending in a NUL, when the listing keeps
        // them in one block: its entries' names then refer to it rather than holding a copy each.
        // It is shared by copies of the listing and never changed once the listing is made.
        QByteArray names;
        // The folder was a subfolder that a listing of its parent named (see PosixFileSystem): its
        // files are examined only in that folder, never through a link that took its place.
        bool namedByParent = false;
    };

    struct Contents
    {
        QByteArray bytes;
        int error = 0;
    };

    virtual ~FileSystem() = default;

    virtual bool folderExists(const QByteArray& path) = 0;
    virtual bool fileExists(const QByteArray& path) = 0;
    // One read of a folder: every entry with its kind and, for files, its size.
    virtual Listing listFolder(const QByteArray& path) = 0;
    // The same read, except that entries the folder lists as regular files may be left
    // Unexamined: looking at each file is most of a walk's system time, and examineListed lets
    // another thread do it. Folders and every other entry come as listFolder gives them.
    virtual Listing listFolderUnexamined(const QByteArray& path) { return listFolder(path); }
    // Gives the Unexamined entries of a listing of path what listFolder would have.
    virtual void examineListed(const QByteArray& path, Listing& listing)
    {
        (void)path;
        (void)listing;
    }
    // At most maxBytes from the start of a regular file; never opens anything else (EINVAL when
    // the path names something that is not a regular file).
    virtual Contents readHead(const QByteArray& path, qint64 maxBytes) = 0;
    // A file system of its own for another thread; null when this one must be used alone (test
    // doubles that inject faults in the order they are asked).
    virtual std::unique_ptr<FileSystem> independentCopy() const { return nullptr; }
};

// The file system of this machine. Not shared between threads: it keeps the deepest folder it
// reached open, to reach paths longer than PATH_MAX cheaply.
//
// A folder it was given is opened as any path is, through links: a root may well be one, or lie
// behind one. A subfolder that one of its own listings named is opened as that folder only: were
// it replaced by a symbolic link since, the link is not followed, as a link would not have been
// walked into, and the folder is not there. Such a subfolder that only permissions keep from being
// looked at (its parent may be read but not entered) is there, so that the walk reports it as a
// folder it cannot read rather than passing it by.
class PosixFileSystem final : public FileSystem
{
public:
    // Where an entry's kind comes from: the type the listing reports, or an examination of every
    // entry, which is all some file systems allow (tests use it to walk that way on any disk).
    enum class EntryTypes : std::uint8_t
    {
        FromListing,
        Examined,
    };

    explicit PosixFileSystem(EntryTypes types = EntryTypes::FromListing) : m_types(types) {}
    ~PosixFileSystem() override;
    PosixFileSystem(const PosixFileSystem&) = delete;
    PosixFileSystem& operator=(const PosixFileSystem&) = delete;

    struct Anchor
    {
        QByteArray path;
        int fd = -1;
    };

    bool folderExists(const QByteArray& path) override;
    bool fileExists(const QByteArray& path) override;
    Listing listFolder(const QByteArray& path) override;
    Listing listFolderUnexamined(const QByteArray& path) override;
    void examineListed(const QByteArray& path, Listing& listing) override;
    Contents readHead(const QByteArray& path, qint64 maxBytes) override;
    std::unique_ptr<FileSystem> independentCopy() const override;

private:
    Listing list(const QByteArray& path, bool leaveFilesUnexamined);

    Anchor m_anchor;
    EntryTypes m_types;
    // The subfolders its listings named and it has not listed since (the way down of a walk);
    // one whose listing failed stays, as the walk then asks whether it is there.
    QSet<QByteArray> m_namedFolders;
};

// The platform's words for an error number.
QString describeError(int error);

#include "base/FileSystem.h"
#include "support/TempTree.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

namespace {

using Kind = FileSystem::EntryKind;

// A listing as text, one entry a line in name order, so that two listings compare in one line.
QStringList described(const FileSystem::Listing& listing)
{
    QStringList lines;
    for (const FileSystem::Entry& e : listing.entries)
        lines << QStringLiteral("%1 kind %2 size %3 error %4")
                     .arg(QString::fromLatin1(e.name.toHex()))
                     .arg(static_cast<int>(e.kind))
                     .arg(e.size)
                     .arg(e.error);
    lines.sort();
    return lines;
}

// Files, a folder and everything else a folder can list, a name that is not UTF-8 among them.
void buildMixedFolder(const TempTree& tree)
{
    tree.file(QStringLiteral("a.mp3"), 10);
    tree.file(QStringLiteral("歌曲.flac"), 2048);
    tree.fileBytes(QByteArray("\xb8\xe8\xc7\xfa.mp3"), "abc");
    tree.file(QStringLiteral("sub/inner.mp3"));
    tree.symlink(tree.path(QStringLiteral("a.mp3")), QStringLiteral("link.mp3"));
    tree.symlink(tree.path(QStringLiteral("sub")), QStringLiteral("folder-link"));
    tree.symlink(QStringLiteral("missing.mp3"), QStringLiteral("broken.mp3"));
    tree.fifo(QStringLiteral("pipe.mp3"));
}

FileSystem::Listing examinedLater(PosixFileSystem& fs, const QByteArray& folder)
{
    FileSystem::Listing listing = fs.listFolderUnexamined(folder);
    fs.examineListed(folder, listing);
    return listing;
}

} // namespace

TEST(ExamineListed, ListingThenExaminingGivesTheListingOfOneRead)
{
    TempTree tree;
    buildMixedFolder(tree);
    for (const auto types :
         {PosixFileSystem::EntryTypes::FromListing, PosixFileSystem::EntryTypes::Examined}) {
        PosixFileSystem fs(types);
        const FileSystem::Listing whole = fs.listFolder(tree.rootBytes());
        ASSERT_EQ(whole.entries.size(), 8u);

        const FileSystem::Listing listed = fs.listFolderUnexamined(tree.rootBytes());
        // Only files the listing names as regular ones wait; everything else is known at once.
        for (const FileSystem::Entry& e : listed.entries) {
            const bool regular =
                !e.name.contains("link") && e.name != "broken.mp3" && e.name != "pipe.mp3" && e.name != "sub";
            const bool listingTellsTypes = types == PosixFileSystem::EntryTypes::FromListing;
            EXPECT_EQ(e.kind == Kind::Unexamined, regular && listingTellsTypes) << e.name.toStdString();
        }
        EXPECT_EQ(described(examinedLater(fs, tree.rootBytes())), described(whole));
    }
}

TEST(ExamineListed, WhatChangedBetweenTheTwoIsMetAsAReadAfterTheChange)
{
    TempTree tree;
    buildMixedFolder(tree);
    PosixFileSystem fs;
    FileSystem::Listing listing = fs.listFolderUnexamined(tree.rootBytes());
    ASSERT_TRUE(QFile::remove(tree.path(QStringLiteral("a.mp3"))));
    ASSERT_TRUE(QFile::remove(tree.path(QStringLiteral("歌曲.flac"))));
    tree.folder(QStringLiteral("歌曲.flac"));
    fs.examineListed(tree.rootBytes(), listing);

    for (const FileSystem::Entry& e : listing.entries) {
        if (e.name == "a.mp3") {
            EXPECT_EQ(e.kind, Kind::Vanished);
        } else if (e.name == QByteArray("歌曲.flac")) {
            EXPECT_EQ(e.kind, Kind::Other);
        } else if (e.name == "link.mp3") {
            EXPECT_EQ(e.kind, Kind::File); // examined when listed, while its target was there
        }
        EXPECT_NE(e.kind, Kind::Unexamined) << e.name.toStdString();
    }

    // A folder gone as a whole takes its files with it.
    TempTree gone;
    gone.file(QStringLiteral("album/1.mp3"));
    gone.file(QStringLiteral("album/2.mp3"));
    const QByteArray album = gone.pathBytes("album");
    FileSystem::Listing ofGone = fs.listFolderUnexamined(album);
    ASSERT_TRUE(QDir(gone.path(QStringLiteral("album"))).removeRecursively());
    fs.examineListed(album, ofGone);
    ASSERT_EQ(ofGone.entries.size(), 2u);
    for (const FileSystem::Entry& e : ofGone.entries) {
        EXPECT_EQ(e.kind, Kind::Vanished);
        EXPECT_EQ(e.error, ENOENT);
    }
}

TEST(ExamineListed, AFolderReplacedByALinkSinceItsParentNamedItIsNotFollowed)
{
    // Near the top, and so deep that its parent is reached a piece at a time.
    const QString deep = QString(200, u'd') + u'/' + QString(200, u'e') + u'/' + QString(200, u'f');
    for (const QString& parent : {QStringLiteral("parent"), deep}) {
        SCOPED_TRACE(parent.size());
        TempTree tree;
        tree.file(parent + QStringLiteral("/inner/own.mp3"), 1);
        tree.file(QStringLiteral("outside/own.mp3"), 777);
        tree.file(QStringLiteral("outside/secret.mp3"));
        const QByteArray parentPath = tree.pathBytes(parent.toUtf8());
        const QByteArray inner = parentPath + "/inner";

        // One file system lists the parent and the folder, leaving its files for later; another
        // only the parent. Then the folder is replaced by a link to one outside.
        PosixFileSystem examining;
        ASSERT_EQ(examining.listFolder(parentPath).entries.size(), 1u);
        FileSystem::Listing ofInner = examining.listFolderUnexamined(inner);
        ASSERT_EQ(ofInner.entries.size(), 1u);
        PosixFileSystem listing;
        const FileSystem::Listing ofParent = listing.listFolder(parentPath);
        ASSERT_EQ(ofParent.entries.size(), 1u);
        ASSERT_EQ(ofParent.entries[0].kind, Kind::Folder);
        ASSERT_TRUE(QDir(tree.path(parent + QStringLiteral("/inner"))).removeRecursively());
        tree.symlink(tree.path(QStringLiteral("outside")), parent + QStringLiteral("/inner"));

        examining.examineListed(inner, ofInner);
        EXPECT_EQ(ofInner.entries[0].kind, Kind::Vanished) << ofInner.entries[0].size;
        const FileSystem::Listing throughLink = listing.listFolder(inner);
        EXPECT_NE(throughLink.error, 0);
        EXPECT_TRUE(throughLink.entries.empty());
        EXPECT_FALSE(listing.folderExists(inner));
        // A path given rather than named by a listing is opened through links, as a root is.
        PosixFileSystem given;
        EXPECT_TRUE(given.folderExists(inner));
        EXPECT_EQ(given.listFolder(inner).entries.size(), 2u);
    }
}

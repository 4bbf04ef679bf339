/*
 * Runs whole searches over temporary trees, with name analysis off, and checks which files are
 * collected, in what order, with what record fields and with what messages. A test builds its
 * tree, passes a Collected through collect, and then reads what the host and the run state kept.
 * PosixFileSystem serves the tests that need real links, pipes and permissions, while
 * FaultyFileSystem fails at chosen paths. Paths to faults are given as native bytes. A run without
 * trouble still records one message, the completion message, so the message counts below are the
 * expected reports plus one.
 */
#include "support/FaultyFileSystem.h"
#include "support/RecordingRunHost.h"
#include "support/TempTree.h"
#include "support/UnprivilegedRerun.h"
#include "widgets/WindowTexts.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// Runs a search with no name analysis and returns the host, which keeps the collected entries.
struct Collected
{
    // Declared before the host, which is built from it; members are initialised in this order.
    RunState state;
    RecordingRunHost host{state};
};

// Can be called again on the same Collected: the state, its folder cache included, is then carried
// into the next run, which the replay case below relies on.
void collect(Collected& run, const QString& root, const QString& patterns, FileSystem& fs)
{
    run.host.root = root;
    run.host.patterns = patterns;
    run.host.modeIndex = -1;
    performSearchRun(run.state, run.host, fs);
}

// Gives the paths relative to the tree's root, in the order the run collected them, so comparing
// the list checks the order as well as the choice of files.
QStringList collectNames(const TempTree& tree, const QString& patterns)
{
    Collected run;
    PosixFileSystem fs;
    collect(run, tree.root(), patterns, fs);
    QStringList names;
    // The extra 1 drops the slash after the root: with root "/t/x", mid(5) of "/t/x/sub/a.mp3" is
    // "sub/a.mp3".
    for (const FileEntry& e : *run.host.entries)
        names.append(e.fullPath.mid(tree.root().size() + 1));
    return names;
}

// The real file system without a copy for another thread: the walk reads every folder itself
// rather than having them read ahead.
class ReadByTheWalkAlone : public FileSystem
{
public:
    // The entry types setting goes to the wrapped file system, so both ways of reading folders can
    // be tested with the same setting.
    explicit ReadByTheWalkAlone(PosixFileSystem::EntryTypes types) : m_real(types) {}

    bool folderExists(const QByteArray& path) override { return m_real.folderExists(path); }
    bool fileExists(const QByteArray& path) override { return m_real.fileExists(path); }
    Listing listFolder(const QByteArray& path) override { return m_real.listFolder(path); }
    Contents readHead(const QByteArray& path, qint64 maxBytes) override
    {
        return m_real.readHead(path, maxBytes);
    }

private:
    PosixFileSystem m_real;
};

} // namespace

// Only the part of a pattern after its last dot counts, compared without regard to letter case:
// "abc*.mp3" finds a.mp3 and Song.MP3, while "*.tar.gz" does not find x.tar.gz. "*.*" takes every
// file, even README with no dot, but only when it stands alone; beside "*.mp3" it adds nothing. A
// trailing blank belongs to the pattern and makes it match nothing. The expected names are in an
// order that ignores case, so README comes after c.mp4.
TEST(Collection, PatternListsChooseTheFiles)
{
    TempTree tree;
    for (const char* name : {"Song.MP3", "b.ape", "README", "c.mp4", "a.mp3", "a.mp", "x.tar.gz", ".profile"})
        tree.file(QString::fromUtf8(name));
    const struct
    {
        const char* patterns;
        QStringList files;
    } cases[] = {
        {"*.mp3;*.ape", {"a.mp3", "b.ape", "Song.MP3"}},
        {"*.mp", {"a.mp"}},
        {"*.mp3", {"a.mp3", "Song.MP3"}},
        {"*.*", {".profile", "a.mp", "a.mp3", "b.ape", "c.mp4", "README", "Song.MP3", "x.tar.gz"}},
        {"*.mp3;*.*", {"a.mp3", "Song.MP3"}},
        {"*.tar.gz", {}},
        {"abc*.mp3", {"a.mp3", "Song.MP3"}},
        {"*.profile", {".profile"}},
        {"*.mp3 ", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(collectNames(tree, QString::fromUtf8(c.patterns)), c.files) << c.patterns;
}

// Sizes are in units of 1024 bytes with two decimals and grouped thousands: 1572864 / 1024 is
// 1,536.00, and 128 / 1024 = 0.125 is shown as 0.13. A name that starts with its only dot has an
// empty base name and the rest as its extension; a name without a dot is all base name.
TEST(Collection, RecordFieldsOfAFoundFile)
{
    TempTree tree;
    tree.file("Music/Song.MP3", 1572864);
    tree.file("Music/a.b.txt", 512);
    tree.file("Music/README", 0);
    tree.file("Music/.profile", 128);
    Collected run;
    PosixFileSystem fs;
    // The trailing slash is given on purpose, for the check of the cleaned folder path below.
    collect(run, tree.path("Music") + u'/', QStringLiteral("*.*"), fs);
    ASSERT_EQ(run.host.entries->size(), 4u);

    const QString folder = tree.path("Music");
    const struct
    {
        const char* fullName;
        const char* base;
        const char* extension;
        const char* size;
    } expected[] = {
        {".profile", "", "profile", "0.13"},
        {"a.b.txt", "a.b", "txt", "0.50"},
        {"README", "README", "", "0.00"},
        {"Song.MP3", "Song", "mp3", "1,536.00"},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        const FileEntry& e = (*run.host.entries)[i];
        EXPECT_EQ(e.fullPath, folder + u'/' + QString::fromUtf8(expected[i].fullName));
        EXPECT_EQ(e.baseName, QString::fromUtf8(expected[i].base));
        EXPECT_EQ(e.extension, QString::fromUtf8(expected[i].extension));
        EXPECT_EQ(e.sizeKB, QString::fromUtf8(expected[i].size));
        EXPECT_EQ(e.folderPath, folder) << "the folder is cleaned: no trailing slash";
        EXPECT_TRUE(e.cueAudio.isEmpty());
        // Kept only for names whose bytes the text cannot give back; these plain names need none.
        EXPECT_TRUE(e.nativePathBytes.isEmpty());
    }
    // README has no extension, so it gets the generic type; Song.MP3 gets its type in spite of its
    // capitals.
    EXPECT_EQ((*run.host.entries)[2].fileType, windowtexts::genericFileType());
    EXPECT_EQ((*run.host.entries)[3].fileType, QStringLiteral("MP3 音频"));
}

TEST(Collection, CueSheetsNameTheirAudioFile)
{
    TempTree tree;
    tree.fileWith("with/disc.cue", "FILE \"disc.wav\" WAVE\r\n");
    tree.file("with/disc.wav");
    tree.fileWith("without/disc.CUE", "FILE \"disc.wav\" WAVE\r\n");
    tree.fileWith("nothing/empty.cue", "REM no file line\r\n");
    Collected run;
    PosixFileSystem fs;
    collect(run, tree.root(), QStringLiteral("*.cue"), fs);
    // The folders are walked in name order, so the records are nothing/empty.cue, with/disc.cue
    // and without/disc.CUE.
    ASSERT_EQ(run.host.entries->size(), 3u);
    EXPECT_EQ((*run.host.entries)[0].cueAudio, QString());
    EXPECT_EQ((*run.host.entries)[1].cueAudio, QStringLiteral("disc.wav"));
    EXPECT_FALSE((*run.host.entries)[1].cueAudioMissing);
    // The file is named as the sheet names it, and flagged as not beside it.
    EXPECT_EQ((*run.host.entries)[2].cueAudio, QStringLiteral("disc.wav"));
    EXPECT_TRUE((*run.host.entries)[2].cueAudioMissing);
    // The extension is stored in lower case, although the file is named disc.CUE.
    EXPECT_EQ((*run.host.entries)[2].extension, QStringLiteral("cue"));
}

// The same GBK bytes name the file on disk and stand in the sheet, and the record must show them
// decoded rather than as broken UTF-8.
TEST(Collection, CueSheetFromChineseWindowsFindsItsGbkNamedAudioFile)
{
    TempTree tree;
    // Both the sheet's text and the audio file's name are GBK bytes: 光辉岁月.wav.
    const QByteArray gbkName("\xb9\xe2\xbb\xd4\xcb\xea\xd4\xc2.wav");
    tree.fileBytes(gbkName, "RIFF");
    tree.fileBytes("album.cue", "FILE \"" + gbkName + "\" WAVE\r\n");
    Collected run;
    PosixFileSystem fs;
    collect(run, tree.root(), QStringLiteral("*.cue"), fs);
    ASSERT_EQ(run.host.entries->size(), 1u);
    EXPECT_EQ((*run.host.entries)[0].cueAudio, QStringLiteral("光辉岁月.wav"));
}

// The sheet's name is tried with backslashes as separators and in other letter cases, down every
// level of the path. Whatever is found, the record keeps the name as the sheet writes it: for
// cdda.bin on disk and CDDA.BIN in the sheet, cueAudio is CDDA.BIN and the file is not missing.
// The found column says only whether the missing flag stays off.
TEST(Collection, CueSheetAudioFileIsLookedUpAsOnWindows)
{
    const struct
    {
        const char* what;
        std::vector<QByteArray> files; // besides the sheet, relative to the tree
        const char* sheet;
        const char* named;
        bool found;
    } cases[] = {
        {"exact name", {"disc.wav"}, "disc.cue", "disc.wav", true},
        {"only in another letter case", {"cdda.bin"}, "disc.cue", "CDDA.BIN", true},
        {"backslash path", {"Album/Track.wav"}, "disc.cue", "Album\\Track.wav", true},
        {"backslash path in another letter case", {"album/TRACK.wav"}, "disc.cue", "ALBUM\\Track.Wav", true},
        {"deeper, case differing at every level", {"Disc/CD1/a.wav"}, "disc.cue", "disc\\cd1\\A.WAV", true},
        {"slash path in another letter case", {"Album/track.wav"}, "disc.cue", "album/Track.wav", true},
        {"the parent folder", {"Disc.wav"}, "cd1/disc.cue", "..\\disc.wav", true},
        {"a GBK name in another letter case", {"\xb8\xe8\xc7\xfa.WAV"}, "disc.cue", "歌曲.wav", true},
        {"exact name and another case both there", {"CDDA.BIN", "cdda.bin"}, "disc.cue", "CDDA.BIN", true},
        {"exact name holding a backslash", {"Album\\Track.wav"}, "disc.cue", "Album\\Track.wav", true},
        {"nothing of that name", {"other.wav"}, "disc.cue", "CDDA.BIN", false},
        {"backslash path to a missing file", {"Album/Other.wav"}, "disc.cue", "Album\\Track.wav", false},
        {"a folder of that name is no file", {"cdda.bin/inside.wav"}, "disc.cue", "CDDA.BIN", false},
        {"a drive's root is not the sheet's folder", {"Track.wav"}, "disc.cue", "\\Track.wav", false},
    };
    for (const auto& c : cases) {
        TempTree tree;
        for (const QByteArray& file : c.files)
            tree.fileBytes(file, "RIFF");
        // The sheet is written in UTF-8 even where the file on disk has a GBK name, so that case
        // matches only if the names are compared as decoded text.
        tree.fileBytes(c.sheet, QByteArray("FILE \"") + c.named + "\" WAVE\r\n");
        Collected run;
        PosixFileSystem fs;
        collect(run, tree.root(), QStringLiteral("*.cue"), fs);
        ASSERT_EQ(run.host.entries->size(), 1u) << c.what;
        const QString named = QString::fromUtf8(c.named);
        EXPECT_EQ((*run.host.entries)[0].cueAudio.toStdString(), named.toStdString()) << c.what;
        EXPECT_EQ((*run.host.entries)[0].cueAudioMissing, !c.found) << c.what;
    }
}

// With nothing collected the maximum is 1, not the entry count of 0.
TEST(Collection, EmptyFolderSetsProgressMaximumToOne)
{
    TempTree tree;
    Collected run;
    PosixFileSystem fs;
    collect(run, tree.root(), QStringLiteral("*.*"), fs);
    EXPECT_TRUE(run.host.entries->empty());
    EXPECT_EQ(run.host.progressMaximum, 1);
}

// The link is listed with its target's size, 2048 bytes or 2.00, not the size of the link itself.
TEST(Collection, OnlyRegularFilesAndLinksToThemAreFiles)
{
    TempTree tree;
    tree.file("real.mp3", 2048);
    tree.symlink(tree.path("real.mp3"), "link.mp3");
    tree.symlink(tree.path("missing.mp3"), "broken.mp3");
    tree.fifo("pipe.mp3");
    // A plain open of a pipe for reading waits for a writer, so a pipe named like a cue sheet has
    // to be ruled out before its contents are read, or the run would hang.
    tree.fifo("pipe.cue");
    Collected run;
    PosixFileSystem fs;
    collect(run, tree.root(), QStringLiteral("*.*"), fs);
    ASSERT_EQ(run.host.baseNames(), QStringList({"link", "real"}));
    EXPECT_EQ((*run.host.entries)[0].sizeKB, QStringLiteral("2.00"));
    EXPECT_TRUE(run.host.messages.size() == 1); // only the completion message
}

// Each link fails to resolve in its own way: a link to itself, two links to each other, a missing
// target, a path that goes through a regular file, and a name of 304 characters, over the usual
// limit of 255. None of these may be reported or end the folder as an unreadable file does.
TEST(Collection, LinksWhoseTargetCannotBeReachedAreSkippedAndTheFolderGoesOn)
{
    TempTree tree;
    // Named to sort before the files, which a link ending its folder would hide.
    tree.symlink(tree.path("0-self.mp3"), "0-self.mp3");
    tree.symlink("1-loop-b.mp3", "1-loop-a.mp3");
    tree.symlink("1-loop-a.mp3", "1-loop-b.mp3");
    tree.symlink("missing.mp3", "2-dangling.mp3");
    tree.symlink("b.mp3/inside.mp3", "3-through-a-file.mp3");
    tree.symlink(QString(300, u'n') + QStringLiteral(".mp3"), "4-name-too-long.mp3");
    tree.file("a.mp3");
    tree.file("b.mp3");
    tree.file("sub/c.mp3");
    tree.symlink("0-self.mp3", "sub/0-self.mp3");

    // Both sources of entry types are combined with both ways of reading folders; all four runs
    // must agree.
    for (const auto types :
         {PosixFileSystem::EntryTypes::FromListing, PosixFileSystem::EntryTypes::Examined}) {
        PosixFileSystem readAhead(types);
        ReadByTheWalkAlone alone(types);
        for (FileSystem* fs : std::initializer_list<FileSystem*>{&readAhead, &alone}) {
            SCOPED_TRACE(QStringLiteral("%1 entry types, %2")
                             .arg(types == PosixFileSystem::EntryTypes::FromListing ? "listed" : "examined")
                             .arg(fs == &alone ? "walk alone" : "read ahead")
                             .toStdString());
            Collected run;
            collect(run, tree.root(), QStringLiteral("*.mp3"), *fs);
            EXPECT_EQ(run.host.baseNames(), QStringList({"a", "b", "c"}));
            EXPECT_EQ(run.host.messages.size(), 1) << run.host.messages.join(u'\n').toStdString();
        }
    }
}

TEST(Collection, NamesThatAreNotUtf8AreListedAndKeepTheirBytes)
{
    TempTree tree;
    const QByteArray gbkName("\xb8\xe8\xc7\xfa.mp3"); // 歌曲.mp3 in GBK
    tree.fileBytes(gbkName, "abc");
    tree.fileBytes(QByteArray("\xff\xfe-bad.mp3"), "x");
    Collected run;
    PosixFileSystem fs;
    collect(run, tree.root(), QStringLiteral("*.mp3"), fs);
    ASSERT_EQ(run.host.entries->size(), 2u);
    // Picked out by its decoded name, so the test does not depend on where the undecodable name is
    // sorted.
    std::optional<FileEntry> song;
    for (const FileEntry& e : *run.host.entries)
        if (e.baseName == QStringLiteral("歌曲"))
            song = e;
    ASSERT_TRUE(song.has_value());
    // The decoded text encoded as UTF-8 would be other bytes and name no file, so the record has
    // to keep the original ones.
    EXPECT_EQ(song->nativePath(), tree.pathBytes(gbkName));
    for (const FileEntry& e : *run.host.entries)
        EXPECT_TRUE(fs.fileExists(e.nativePath())) << e.fullPath.toStdString();
}

TEST(Collection, UnreadableFolderReportsAndTheWalkGoesOn)
{
    TempTree tree;
    tree.file("a/one.mp3");
    tree.file("b/two.mp3");
    tree.file("b/deeper/three.mp3");
    tree.file("c/four.mp3");
    FaultyFileSystem fs;
    fs.unlistableFolders.insert(tree.pathBytes("b"), EACCES);
    Collected run;
    collect(run, tree.root(), QStringLiteral("*.mp3"), fs);
    EXPECT_EQ(run.host.baseNames(), QStringList({"one", "four"}));
    ASSERT_EQ(run.host.messages.size(), 2);
    EXPECT_TRUE(run.host.messages[0].startsWith(tree.path("b")));
    EXPECT_TRUE(run.host.messages[0].contains(describeError(EACCES)));
    EXPECT_EQ(run.host.messageKinds[0], MessageKind::Plain);
    // The folder counts as visited; nothing below it is.
    EXPECT_EQ(run.state.folderCache.size(), 4);
}

TEST(Collection, SubfoldersOfAFolderThatCanBeReadButNotEnteredAreReportedAsUnreadable)
{
    // Root is not held back by permission bits, so the test is run again as another user when
    // started as root. If that run took place, its result stands for this one and the rest is
    // skipped.
    const UnprivilegedRerun rerun = rerunAsNobodyUnderRoot();
    if (!rerun.unavailable.isEmpty())
        GTEST_SKIP() << rerun.unavailable.toStdString();
    if (rerun.done) {
        EXPECT_TRUE(rerun.passed) << rerun.output.toStdString();
        return;
    }

    TempTree tree;
    tree.file("closed/inner/x.mp3");
    tree.file("locked/a/y.mp3");
    tree.file("locked/b/z.mp3");
    tree.file("open/w.mp3");
    // A folder that cannot be read, and one that can be read but not entered: its subfolders are
    // listed as folders, yet can be neither listed nor looked at.
    const QByteArray closed = tree.pathBytes("closed");
    const QByteArray locked = tree.pathBytes("locked");
    // 0300 allows entering but not listing, so closed/inner is never seen. 0400 allows listing
    // names but not reaching what they name, so locked/a and locked/b are seen and then fail.
    ASSERT_EQ(::chmod(closed.constData(), 0300), 0);
    ASSERT_EQ(::chmod(locked.constData(), 0400), 0);
    // Gives the permissions back before the tree is removed: reopen is declared after tree and so
    // is destroyed first. Without this the tree's contents could not be deleted.
    struct Reopen
    {
        QByteArrayList folders;
        ~Reopen()
        {
            for (const QByteArray& folder : folders)
                ::chmod(folder.constData(), 0755);
        }
    } reopen{{closed, locked}};

    const QString denied = QStringLiteral("：") + describeError(EACCES);
    const QStringList reports{tree.path("closed") + denied, tree.path("locked/a") + denied,
                              tree.path("locked/b") + denied};
    PosixFileSystem readAhead;
    ReadByTheWalkAlone inlineFs(PosixFileSystem::EntryTypes::FromListing);
    for (FileSystem* fs : std::initializer_list<FileSystem*>{&readAhead, &inlineFs}) {
        // One Collected serves both passes, so the second starts with the folder cache the first
        // one filled and must still report the same folders.
        Collected run;
        for (const bool replay : {false, true}) {
            SCOPED_TRACE(std::string(fs == &readAhead ? "read ahead" : "inline") +
                         (replay ? ", replay" : ""));
            // The host gathers messages across runs, so those of the first pass are cleared before
            // they are counted again.
            run.host.messages.clear();
            collect(run, tree.root(), QStringLiteral("*.mp3"), *fs);
            EXPECT_EQ(run.host.baseNames(), QStringList({"w"}));
            ASSERT_EQ(run.host.messages.size(), 4);
            EXPECT_EQ(run.host.messages.mid(0, 3), reports);
            // The six are the root, closed, locked, locked/a, locked/b and open.
            EXPECT_EQ(run.state.folderCache.size(), 6) << "the folders reported count as visited";
        }
    }
}

// The error on a2.mp3 keeps a1.mp3, which came before it, and drops a3.mp3, which comes after; the
// walk still goes into sub.
TEST(Collection, UnreadableFileEndsItsFolderButNotItsSubfolders)
{
    TempTree tree;
    tree.file("a1.mp3");
    tree.file("a2.mp3");
    tree.file("a3.mp3");
    tree.file("sub/s.mp3");
    FaultyFileSystem fs;
    fs.unreadableEntries.insert(tree.pathBytes("a2.mp3"), EIO);
    Collected run;
    collect(run, tree.root(), QStringLiteral("*.mp3"), fs);
    EXPECT_EQ(run.host.baseNames(), QStringList({"a1", "s"}));
    ASSERT_EQ(run.host.messages.size(), 2);
    EXPECT_TRUE(run.host.messages[0].startsWith(tree.path("a2.mp3")));
}

// Unlike an unreadable file, one that is gone by the time it is looked at does not end its folder:
// a3.mp3 is still collected.
TEST(Collection, VanishedFileIsSkippedSilently)
{
    TempTree tree;
    tree.file("a1.mp3");
    tree.file("a2.mp3");
    tree.file("a3.mp3");
    FaultyFileSystem fs;
    fs.vanishingEntries.insert(tree.pathBytes("a2.mp3"));
    Collected run;
    collect(run, tree.root(), QStringLiteral("*.mp3"), fs);
    EXPECT_EQ(run.host.baseNames(), QStringList({"a1", "a3"}));
    EXPECT_EQ(run.host.messages.size(), 1);
}

// A sheet has to be read for its record, so failing to read it counts like an unreadable file:
// b.cue gets no record, and c.mp3 after it is not reached.
TEST(Collection, UnreadableCueSheetEndsItsFolderWithAMessage)
{
    TempTree tree;
    tree.file("a.mp3");
    tree.fileWith("b.cue", "FILE \"b.wav\" WAVE\r\n");
    tree.file("c.mp3");
    FaultyFileSystem fs;
    fs.unreadableContents.insert(tree.pathBytes("b.cue"), EACCES);
    Collected run;
    collect(run, tree.root(), QStringLiteral("*.*"), fs);
    EXPECT_EQ(run.host.baseNames(), QStringList({"a"}));
    ASSERT_EQ(run.host.messages.size(), 2);
    EXPECT_TRUE(run.host.messages[0].startsWith(tree.path("b.cue")));
}

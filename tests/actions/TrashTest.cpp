/*
 * Trashes files through GIO in a child probe, then puts them back in the test process through
 * LinuxShellServices, checking names and contents on disk after each step. The probe answers in
 * text: the plain tests look for "ok" or "failed", while trashItem parses a fuller answer into a
 * TrashedItem. That item is all that restore gets, so it has to carry the paths and identity from
 * one process to the other. Each test makes its own FakeDesktop, which lets whole folder listings
 * be compared exactly. The parameterised tests vary hard links, changes made before the restore,
 * and trash folders on another mount.
 */
#include "FakeDesktop.h"
#include "ProbeProcess.h"
#include "ScratchFolder.h"
#include "ScratchMount.h"
#include "actions/LinuxShellServices.h"
#include "base/FileSystem.h"
#include "support/ByteFiles.h"

#include <QFile>

#include <cerrno>
#include <functional>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

// The real freedesktop trash, in a fake desktop's data folder. Each trash runs in a probe
// process, because GIO reads XDG_DATA_HOME once per process.

namespace {

// The part follows the slash as it stands: "files" gives the folder, "files/" a prefix to append a
// name to, and "" the Trash folder itself with a trailing slash, which mkdir accepts.
QByteArray trashFolder(const FakeDesktop& desktop, const char* part)
{
    return QFile::encodeName(desktop.dataHome()) + "/Trash/" + part;
}

// The original path recorded in a .trashinfo file.
QByteArray trashedFrom(const QByteArray& info)
{
    // Lines are split before decoding, so a newline in a name, recorded as %0A, cannot break the
    // line in two. "Path=" is 5 bytes long, hence mid(5): "Path=/w/a%20b" gives "/w/a b".
    for (const QByteArray& line : bytefiles::read(info).split('\n')) {
        if (line.startsWith("Path="))
            return QByteArray::fromPercentEncoding(line.mid(5));
    }
    // Without a Path line the result is empty, which equals none of the paths the tests expect.
    return {};
}

// "/w/a/song.mp3" gives "song.mp3". Without a slash lastIndexOf returns -1, so the copy starts at
// 0 and the whole text comes back.
QByteArray nameIn(const QByteArray& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

using TrashedItem = ShellServices::TrashedItem;

// Trashes the file in a probe and reads back the item it reports; nullopt when the trash failed.
std::optional<TrashedItem> trashItem(const FakeDesktop& desktop, const QByteArray& path)
{
    const ProbeResult result =
        runProbe(QStringLiteral("trash-item"), {path}, desktop.environment(), desktop.workFolder());
    // A good answer has exactly five lines: "ok", three paths in hex and the identity numbers. Hex
    // keeps a newline in a name, sent as "0a", from adding a line, and carries bytes that are not
    // valid UTF-8.
    const QByteArrayList lines = result.output.split('\n');
    // EXPECT and ADD_FAILURE are used because GoogleTest's ASSERT macros return without a value
    // and so do not compile in a function that returns one.
    EXPECT_TRUE(result.finished);
    // A refusal such as "failed" plus a message has too few lines and ends here, with the whole
    // answer as the failure text. Past this check lines[1] to lines[4] exist.
    if (lines.size() != 5 || lines[0] != "ok") {
        ADD_FAILURE() << result.output.toStdString();
        return std::nullopt;
    }
    // Filled by position, so the probe must print the three paths in the order TrashedItem
    // declares them. The identity stays empty until its numbers are read below.
    TrashedItem item{
        QByteArray::fromHex(lines[1]), QByteArray::fromHex(lines[2]), QByteArray::fromHex(lines[3]), {}};
    // The count is checked before numbers[3] is touched. A wrong count reports nothing here; the
    // callers' ASSERT on has_value() turns it into a failure.
    const QByteArrayList numbers = lines[4].split(' ');
    if (numbers.size() != 4)
        return std::nullopt;
    item.identity = {numbers[0].toULongLong(), numbers[1].toULongLong(), numbers[2].toLongLong(),
                     numbers[3].toLongLong()};
    return item;
}

// Restoring needs no desktop of its own: the item names every path.
ShellServices::Outcome restore(const TrashedItem& item)
{
    // A new object for each call, and not the one that trashed the file, which lived in the
    // probe's process.
    LinuxShellServices services;
    return services.restoreFromTrash(item);
}

} // namespace

// All names go into one trash, so each must differ from the others: a repeated name would be given
// another name there and miss the expected path.
TEST(MoveToTrash, PutsExactlyTheNamedFileIntoTheTrash)
{
    FakeDesktop desktop;
    ASSERT_TRUE(desktop.isValid());
    const QByteArray work = QFile::encodeName(desktop.workFolder());
    ASSERT_TRUE(bytefiles::write(work + "/bystander", "untouched"));

    for (const QByteArray& name : bytefiles::hostileNames()) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray path = desktop.workPath(name);
        ASSERT_TRUE(bytefiles::write(path, "contents of " + name));

        const ProbeResult result =
            runProbe(QStringLiteral("trash"), {path}, desktop.environment(), desktop.workFolder());

        ASSERT_TRUE(result.finished);
        EXPECT_EQ(result.output, "ok");
        EXPECT_FALSE(bytefiles::exists(path));
        EXPECT_EQ(bytefiles::read(trashFolder(desktop, "files/") + name), "contents of " + name);
        // The home trash records the absolute path. A trash at the top of another mount records a
        // relative one, as the linked folder test below expects.
        EXPECT_EQ(trashedFrom(trashFolder(desktop, "info/") + name + ".trashinfo"), path);
    }
    // Comparing the whole listing also catches extra files, such as one made by a shell that ran
    // part of a name.
    EXPECT_EQ(bytefiles::list(work), QByteArrayList{"bystander"});
    EXPECT_EQ(bytefiles::read(work + "/bystander"), "untouched");
    // One entry per name: nothing was trashed twice, and the bystander is not among them.
    EXPECT_EQ(bytefiles::list(trashFolder(desktop, "files")).size(), bytefiles::hostileNames().size());
}

TEST(MoveToTrash, FailureLeavesTheFileAsItWas)
{
    FakeDesktop desktop;
    const QByteArray work = QFile::encodeName(desktop.workFolder());
    // The name is not valid UTF-8 and holds shell syntax. If a shell expanded it, a file x would
    // appear in the work folder and the listing at the end would differ.
    const QByteArray path = desktop.workPath("\xb8\xe8\xc7\xfa $(touch x).mp3");
    ASSERT_TRUE(bytefiles::write(path, "precious"));
    QProcessEnvironment environment = desktop.environment();

    // No trash can be made where the data folder should be.
    const QString blockedDataHome = desktop.home() + QStringLiteral("/not-a-folder");
    // A plain file in the data folder's place makes every mkdir below it fail, for root too, whom
    // permission bits would not stop.
    ASSERT_TRUE(bytefiles::write(QFile::encodeName(blockedDataHome), "a file"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), blockedDataHome);

    const ProbeResult result = runProbe(QStringLiteral("trash"), {path}, environment, desktop.workFolder());

    ASSERT_TRUE(result.finished);
    EXPECT_TRUE(result.output.startsWith("failed\n"));
    // "failed\n" is 7 bytes, so at least one byte of message is required without fixing its
    // wording.
    EXPECT_GT(result.output.size(), QByteArray("failed\n").size()); // GLib's message follows
    EXPECT_EQ(bytefiles::read(path), "precious");
    EXPECT_EQ(bytefiles::list(work), QByteArrayList{"\xb8\xe8\xc7\xfa $(touch x).mp3"});
}

TEST(MoveToTrash, MissingFileFails)
{
    FakeDesktop desktop;
    const ProbeResult result = runProbe(QStringLiteral("trash"), {desktop.workPath("missing.mp3")},
                                        desktop.environment(), desktop.workFolder());

    ASSERT_TRUE(result.finished);
    EXPECT_TRUE(result.output.startsWith("failed\n"));
    // A failed trash must not leave an entry behind under the missing file's name.
    EXPECT_FALSE(bytefiles::exists(trashFolder(desktop, "files/missing.mp3")));
}

TEST(MoveToTrash, RefusesPathsThatWouldNameAnotherFile)
{
    FakeDesktop desktop;
    const QByteArray work = QFile::encodeName(desktop.workFolder());
    ASSERT_TRUE(bytefiles::write(work + "/a", "a"));

    // An empty path would be the current folder; one with a NUL would be cut to "a".
    for (const QByteArray& path : {QByteArray(), work + QByteArray("/a\0b", 4)}) {
        // The length 4 in the second path keeps '/', 'a', the NUL and 'b'. Without it the array
        // would end at the NUL and simply name the existing file.
        const ProbeResult result =
            runProbe(QStringLiteral("trash"), {path}, desktop.environment(), desktop.workFolder());
        ASSERT_TRUE(result.finished);
        EXPECT_TRUE(result.output.startsWith("failed\n"));
        EXPECT_EQ(bytefiles::list(work), QByteArrayList{"a"});
    }
}

TEST(MoveToTrash, AMountWithoutTrashRefusesAndKeepsTheFile)
{
    // /dev/shm is a mount of its own that GIO keeps no trash on.
    ScratchFolder folder(QStringLiteral("/dev/shm/mingjing-trash-XXXXXX"));
    // Skipped, not failed, because a system may lack this mount or keep it read-only, and a file
    // elsewhere would not meet the same refusal.
    if (!folder.isValid())
        GTEST_SKIP() << "no writable /dev/shm";
    FakeDesktop desktop;
    const QByteArray path = folder.path("-rf \xb8\xe8.mp3");
    ASSERT_TRUE(bytefiles::write(path, "precious"));

    const ProbeResult result =
        runProbe(QStringLiteral("trash"), {path}, desktop.environment(), desktop.workFolder());

    ASSERT_TRUE(result.finished);
    EXPECT_TRUE(result.output.startsWith("failed\n")) << result.output.toStdString();
    EXPECT_EQ(bytefiles::read(path), "precious");
    // The listing shows that the refusal left no half-made trash folder beside the file. With the
    // contents checked above, it also rules out deleting the file instead.
    EXPECT_EQ(bytefiles::list(folder.path()), QByteArrayList{"-rf \xb8\xe8.mp3"});
}

TEST(MoveToTrash, AFolderThatTookTheFilesPlaceIsNeverTrashed)
{
    FakeDesktop desktop;
    const QByteArray work = QFile::encodeName(desktop.workFolder());
    const QByteArray path = desktop.workPath("\xb8\xe8.mp3");
    // The file was seen; then another program moved it aside and made a folder of its name.
    ASSERT_TRUE(bytefiles::write(work + "/moved aside.mp3", "precious"));
    // The folder sits at the very path the probe is given, so only a look at the file type can
    // tell it from the file that was there before.
    ASSERT_EQ(::mkdir(path.constData(), 0755), 0);
    ASSERT_TRUE(bytefiles::write(path + "/inside", "the folder's own"));

    const ProbeResult result =
        runProbe(QStringLiteral("trash"), {path}, desktop.environment(), desktop.workFolder());

    ASSERT_TRUE(result.finished);
    // GIO does trash folders, so the refusal has to come before GIO is asked. The exact text, that
    // of EISDIR, tells it from a failure for some other reason.
    EXPECT_EQ(result.output, "failed\nIs a directory");
    // The names are in byte order: 'm' is 0x6d and comes before 0xb8. The extra parentheses keep
    // the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(bytefiles::list(work), (QByteArrayList{"moved aside.mp3", "\xb8\xe8.mp3"}));
    EXPECT_EQ(bytefiles::read(path + "/inside"), "the folder's own");
    EXPECT_EQ(bytefiles::read(work + "/moved aside.mp3"), "precious");
    EXPECT_EQ(bytefiles::list(trashFolder(desktop, "files")), QByteArrayList{});
}

// Works in two passes: everything is trashed before anything is restored, so each restore has to
// pick its own item out of a full trash.
TEST(RestoreFromTrash, PutsEachFileBackWithItsBytes)
{
    FakeDesktop desktop;
    std::vector<TrashedItem> items;
    for (const QByteArray& name : bytefiles::hostileNames()) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray path = desktop.workPath(name);
        ASSERT_TRUE(bytefiles::write(path, "contents of " + name));
        const std::optional<TrashedItem> item = trashItem(desktop, path);
        ASSERT_TRUE(item.has_value());
        EXPECT_EQ(item->originalPath, path);
        EXPECT_EQ(item->trashedPath, trashFolder(desktop, "files/") + name);
        EXPECT_EQ(item->infoPath, trashFolder(desktop, "info/") + name + ".trashinfo");
        // The path must be free before the restore, which refuses a taken one; see the PathTaken
        // case below.
        ASSERT_FALSE(bytefiles::exists(path));
        items.push_back(*item);
    }

    for (const TrashedItem& item : items) {
        SCOPED_TRACE(item.originalPath.toStdString());
        const ShellServices::Outcome outcome = restore(item);
        EXPECT_TRUE(outcome.ok) << outcome.error.toStdString();
        EXPECT_EQ(bytefiles::read(item.originalPath),
                  "contents of " + item.originalPath.mid(item.originalPath.lastIndexOf('/') + 1));
    }
    // Nothing is left of the items, information files included.
    EXPECT_EQ(bytefiles::list(trashFolder(desktop, "files")), QByteArrayList{});
    EXPECT_EQ(bytefiles::list(trashFolder(desktop, "info")), QByteArrayList{});
}

TEST(RestoreFromTrash, FilesOfOneNameEachGoBackToTheirOwnPlace)
{
    FakeDesktop desktop;
    const QByteArray name = "\xb8\xe8.live.mp3";
    // A leftover information file without its item holds one of the names the trash would give.
    ASSERT_EQ(::mkdir(trashFolder(desktop, "").constData(), 0700), 0);
    ASSERT_EQ(::mkdir(trashFolder(desktop, "info").constData(), 0700), 0);
    // GIO puts a number before the first dot when a name is taken. The first item gets the plain
    // name; the second would get ".2", finds this information file in the way and has to take a
    // further number.
    ASSERT_TRUE(
        bytefiles::write(trashFolder(desktop, "info/\xb8\xe8.2.live.mp3.trashinfo"), "[Trash Info]\n"));
    std::vector<TrashedItem> items;
    for (const QByteArray folder : {"a", "b", "c"}) {
        ASSERT_EQ(::mkdir(desktop.workPath(folder).constData(), 0755), 0);
        const QByteArray path = desktop.workPath(folder + '/' + name);
        ASSERT_TRUE(bytefiles::write(path, "from " + folder));
        const std::optional<TrashedItem> item = trashItem(desktop, path);
        ASSERT_TRUE(item.has_value());
        EXPECT_EQ(item->originalPath, path);
        EXPECT_EQ(bytefiles::read(item->trashedPath), "from " + folder);
        // Each item is compared with all earlier ones, so every pair is covered: 0, 1 and 2
        // comparisons for the three files. The names themselves are not fixed, just that they
        // differ.
        for (const TrashedItem& earlier : items) {
            EXPECT_NE(item->trashedPath, earlier.trashedPath);
            EXPECT_NE(item->infoPath, earlier.infoPath);
        }
        items.push_back(*item);
    }
    ASSERT_EQ(bytefiles::list(trashFolder(desktop, "files")).size(), 3);

    // The middle one first, then the last, then the first.
    for (const std::size_t index : {std::size_t(1), std::size_t(2), std::size_t(0)}) {
        // The order b, c, a fits neither newest first nor oldest first, so a restore that chose by
        // age among items of one original name would put the wrong contents back.
        const ShellServices::Outcome outcome = restore(items[index]);
        EXPECT_TRUE(outcome.ok) << outcome.error.toStdString();
    }
    EXPECT_EQ(bytefiles::read(desktop.workPath("a/" + name)), "from a");
    EXPECT_EQ(bytefiles::read(desktop.workPath("b/" + name)), "from b");
    EXPECT_EQ(bytefiles::read(desktop.workPath("c/" + name)), "from c");
    EXPECT_EQ(bytefiles::list(trashFolder(desktop, "files")), QByteArrayList{});
    // A restore removes the information file of its own item and leaves the stray one, although
    // that bears a name of the same family.
    EXPECT_EQ(bytefiles::list(trashFolder(desktop, "info")), QByteArrayList{"\xb8\xe8.2.live.mp3.trashinfo"});
}

namespace {

// One file under one name in two folders (hard links), each path trashed on its own.
struct HardLinkCase
{
    const char* name;
    bool undoBoth; // both paths went in one delete, whose undo puts back both
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HardLinkCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const HardLinkCase& test, std::ostream* out)
{
    *out << test.name;
}

const HardLinkCase HardLinkCases[] = {
    {"TrashedInOneDelete", true},
    // The undo of the later delete puts back its own path only.
    {"TrashedInTwoDeletes", false},
};

class RestoreHardLinksOfOneName : public ::testing::TestWithParam<HardLinkCase>
{
};

} // namespace

TEST_P(RestoreHardLinksOfOneName, EachItemGoesBackToItsOwnPath)
{
    const HardLinkCase& test = GetParam();
    FakeDesktop desktop;
    const QByteArray name = "\xb8\xe8 song.live.mp3";
    ASSERT_EQ(::mkdir(desktop.workPath("a").constData(), 0755), 0);
    ASSERT_EQ(::mkdir(desktop.workPath("b").constData(), 0755), 0);
    const QByteArray first = desktop.workPath("a/" + name);
    const QByteArray second = desktop.workPath("b/" + name);
    ASSERT_TRUE(bytefiles::write(first, "one file, two paths"));
    // A link, not a copy: both paths lead to one inode, so the two items cannot be told apart by
    // the file itself. Only the recorded paths say which item belongs where.
    ASSERT_EQ(::link(first.constData(), second.constData()), 0);

    // Both are trashed before either is restored, so the second has to take another name in the
    // trash even though it is the same file.
    const std::optional<TrashedItem> firstItem = trashItem(desktop, first);
    const std::optional<TrashedItem> secondItem = trashItem(desktop, second);

    ASSERT_TRUE(firstItem.has_value());
    ASSERT_TRUE(secondItem.has_value());
    // Same device and inode, but two items, each recorded with its own path.
    EXPECT_NE(firstItem->trashedPath, secondItem->trashedPath);
    EXPECT_EQ(trashedFrom(firstItem->infoPath), first);
    EXPECT_EQ(trashedFrom(secondItem->infoPath), second);

    // The window puts back the items of one delete in the order they were trashed.
    std::vector<TrashedItem> undone{*secondItem};
    // The list starts with the second item alone, as after undoing the later of two deletes, and
    // is replaced by both when one delete took both paths.
    if (test.undoBoth)
        undone = {*firstItem, *secondItem};
    for (const TrashedItem& item : undone) {
        SCOPED_TRACE(item.originalPath.toStdString());
        const ShellServices::Outcome outcome = restore(item);
        EXPECT_TRUE(outcome.ok) << outcome.error.toStdString();
    }

    EXPECT_EQ(bytefiles::read(second), "one file, two paths");
    if (test.undoBoth) {
        EXPECT_EQ(bytefiles::read(first), "one file, two paths");
        EXPECT_EQ(bytefiles::list(trashFolder(desktop, "files")), QByteArrayList{});
        EXPECT_EQ(bytefiles::list(trashFolder(desktop, "info")), QByteArrayList{});
    } else {
        // The earlier delete's item stays in the trash as it was.
        EXPECT_FALSE(bytefiles::exists(first));
        // The name is read from the item because the trash chose it. The listing shows that
        // restoring the second path did not take the first item, which shares its inode.
        EXPECT_EQ(bytefiles::list(trashFolder(desktop, "files")),
                  QByteArrayList{nameIn(firstItem->trashedPath)});
        EXPECT_EQ(bytefiles::list(trashFolder(desktop, "info")), QByteArrayList{nameIn(firstItem->infoPath)});
        EXPECT_EQ(trashedFrom(firstItem->infoPath), first);
    }
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Trash, RestoreHardLinksOfOneName, ::testing::ValuesIn(HardLinkCases),
                         [](const ::testing::TestParamInfo<HardLinkCase>& info) { return info.param.name; });

namespace {

// What happens between the trash and the restore, and the refusal it must bring.
struct RefusalCase
{
    const char* name;
    // Runs after the file is trashed and before the restore. A failing ASSERT inside leaves just
    // this function: the failure is recorded, but the calling test goes on.
    std::function<void(const FakeDesktop&, const TrashedItem&)> meanwhile;
    // An errno value, compared through the text describeError makes of it.
    int error;
    // Whether the trashed file is still in the trash as it was.
    bool itemStays;
};

void PrintTo(const RefusalCase& test, std::ostream* out)
{
    *out << test.name;
}

const RefusalCase RefusalCases[] = {
    {"PathTaken",
     [](const FakeDesktop&, const TrashedItem& item) {
         // A plain rename would silently replace this file, so the restore has to notice that the
         // path is taken.
         ASSERT_TRUE(bytefiles::write(item.originalPath, "the new file"));
     },
     EEXIST, true},
    {"FolderTakenByAFile",
     [](const FakeDesktop& desktop, const TrashedItem&) {
         // rmdir succeeds because the trashed file was the folder's sole entry. The file then made
         // under its name leaves the original path without a folder to go into.
         ASSERT_EQ(::rmdir(desktop.workPath("-rf \xb8\xe8").constData()), 0);
         ASSERT_TRUE(bytefiles::write(desktop.workPath("-rf \xb8\xe8"), "the new file"));
     },
     ENOTDIR, true},
    {"EmptiedFromTheTrash",
     [](const FakeDesktop&, const TrashedItem& item) {
         ASSERT_EQ(::unlink(item.trashedPath.constData()), 0);
         ASSERT_EQ(::unlink(item.infoPath.constData()), 0);
     },
     ENOENT, false},
    {"AnotherItemOfTheSameNameInItsPlace",
     [](const FakeDesktop& desktop, const TrashedItem& item) {
         // Both parts go, which frees the name in the trash. The path in the item then leads to a
         // different file, so its existence proves nothing and the restore must compare the
         // identity too.
         ASSERT_EQ(::unlink(item.trashedPath.constData()), 0);
         ASSERT_EQ(::unlink(item.infoPath.constData()), 0);
         const QByteArray other =
             desktop.workPath(item.originalPath.mid(item.originalPath.lastIndexOf('/') + 1));
         // Written directly in the work folder, not in the original one, so the original path
         // stays free and cannot be the reason for the refusal.
         ASSERT_TRUE(bytefiles::write(other, "another file"));
         const std::optional<TrashedItem> second = trashItem(desktop, other);
         ASSERT_TRUE(second.has_value());
         // The trash gave the new item the name the first one had.
         ASSERT_EQ(second->trashedPath, item.trashedPath);
     },
     ENOENT, false},
};

class RestoreFromTrashRefusals : public ::testing::TestWithParam<RefusalCase>
{
};

} // namespace

TEST_P(RestoreFromTrashRefusals, LeavesBothTheTrashAndThePathAsTheyAre)
{
    const RefusalCase& test = GetParam();
    FakeDesktop desktop;
    const QByteArray folder = desktop.workPath("-rf \xb8\xe8");
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    const QByteArray path = folder + "/\xb8\xe8 $(touch x).mp3";
    ASSERT_TRUE(bytefiles::write(path, "trashed"));
    const std::optional<TrashedItem> item = trashItem(desktop, path);
    ASSERT_TRUE(item.has_value());
    test.meanwhile(desktop, *item);
    // The state is recorded after the change and before the restore, so any difference found
    // afterwards is the restore's doing and not the case's own.
    const QByteArrayList work = bytefiles::list(QFile::encodeName(desktop.workFolder()));
    const QByteArray atPath = bytefiles::read(path);
    const QByteArray inTrash = bytefiles::read(item->trashedPath);
    const QByteArrayList trashInfo = bytefiles::list(trashFolder(desktop, "info"));

    const ShellServices::Outcome outcome = restore(*item);

    EXPECT_FALSE(outcome.ok);
    // The reason matters as much as the refusal: a case refused for the wrong cause fails here.
    EXPECT_EQ(outcome.error, describeError(test.error));
    EXPECT_EQ(bytefiles::list(QFile::encodeName(desktop.workFolder())), work);
    EXPECT_EQ(bytefiles::read(path), atPath);
    EXPECT_EQ(bytefiles::read(item->trashedPath), inTrash);
    EXPECT_EQ(bytefiles::list(trashFolder(desktop, "info")), trashInfo);
    // The comparison above shows just that nothing changed. This one pins the contents to the
    // first file's, which does not hold where the item was emptied or "another file" took its
    // place.
    if (test.itemStays) {
        EXPECT_EQ(inTrash, "trashed");
    }
    EXPECT_FALSE(bytefiles::exists(desktop.workPath("x")));
}

INSTANTIATE_TEST_SUITE_P(Meanwhile, RestoreFromTrashRefusals, ::testing::ValuesIn(RefusalCases),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST(RestoreFromTrash, MakesTheMissingFoldersOnTheWay)
{
    FakeDesktop desktop;
    const QByteArray path = desktop.workPath("gone/\xb8\xe8 folder/song.mp3");
    ASSERT_EQ(::mkdir(desktop.workPath("gone").constData(), 0755), 0);
    ASSERT_EQ(::mkdir(desktop.workPath("gone/\xb8\xe8 folder").constData(), 0755), 0);
    ASSERT_TRUE(bytefiles::write(path, "data"));
    const std::optional<TrashedItem> item = trashItem(desktop, path);
    ASSERT_TRUE(item.has_value());
    // The inner folder goes first, as rmdir takes only empty folders; trashing the song emptied
    // it. The restore then has two levels to make again.
    ASSERT_EQ(::rmdir(desktop.workPath("gone/\xb8\xe8 folder").constData()), 0);
    ASSERT_EQ(::rmdir(desktop.workPath("gone").constData()), 0);

    const ShellServices::Outcome outcome = restore(*item);

    EXPECT_TRUE(outcome.ok) << outcome.error.toStdString();
    EXPECT_EQ(bytefiles::read(path), "data");
    EXPECT_EQ(bytefiles::list(trashFolder(desktop, "files")), QByteArrayList{});
}

TEST(RestoreFromTrash, AnItemThatWasNotFoundIsRefused)
{
    FakeDesktop desktop;
    const QByteArray path = desktop.workPath("song.mp3");
    ASSERT_TRUE(bytefiles::write(path, "precious"));
    // Only the original path is filled in. A file stands at that path, yet the expected error is
    // ENOENT and not EEXIST, so the missing item is noticed before the taken path.
    const ShellServices::Outcome outcome = restore(TrashedItem{path, {}, {}, {}});
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.error, describeError(ENOENT));
    EXPECT_EQ(bytefiles::read(path), "precious");
}

namespace {

// A root that is a link in the home to a folder on another mount: GIO trashes to the top of that
// mount, found from the folder the link leads to.
struct LinkedFolderCase
{
    const char* name;
    // Can lie directly in the linked folder or under "a", the one subfolder the test makes.
    QByteArray file; // under the linked folder
    // What the top of the mount holds before the trash.
    std::function<void(const QByteArray& top)> prepare;
    bool sharedTrash; // the item goes to .Trash/UID rather than .Trash-UID
};

void PrintTo(const LinkedFolderCase& test, std::ostream* out)
{
    *out << test.name;
}

void makeFolder(const QByteArray& path, mode_t mode)
{
    // chmod as well: mkdir leaves out what the umask takes.
    ASSERT_EQ(::mkdir(path.constData(), 0700), 0);
    // Under umask 022 a mkdir with 0777 would give 0755, while chmod sets all of 0777, or 01777
    // with the sticky bit.
    ASSERT_EQ(::chmod(path.constData(), mode), 0);
}

const LinkedFolderCase LinkedFolderCases[] = {
    {"InTheLinkedFolder", "song.mp3", [](const QByteArray&) {}, false},
    {"InAFolderUnderIt", "a/\xb8\xe8 song.mp3", [](const QByteArray&) {}, false},
    {"BesideASharedTrash", "a/\xb8\xe8 song.mp3",
     [](const QByteArray& top) { makeFolder(top + "/.Trash", 01777); }, true},
    // A shared trash must be a sticky folder, and not a link to one.
    {"BesideATrashFolderWithoutStickyBit", "song.mp3",
     [](const QByteArray& top) { makeFolder(top + "/.Trash", 0777); }, false},
    {"BesideALinkToASharedTrash", "song.mp3",
     [](const QByteArray& top) {
         // The target has the right mode, so being a link is all that rules .Trash out. The link
         // text "shared" is relative and resolves from the top of the mount.
         makeFolder(top + "/shared", 01777);
         ASSERT_EQ(::symlink("shared", (top + "/.Trash").constData()), 0);
     },
     false},
};

class RestoreThroughALinkedFolder : public ::testing::TestWithParam<LinkedFolderCase>
{
};

} // namespace

TEST_P(RestoreThroughALinkedFolder, FindsTheItemOnTheOtherMountAndPutsItBack)
{
    const LinkedFolderCase& test = GetParam();
    FakeDesktop desktop;
    ScratchFolder disk;
    // Declared after the folder, so it is destroyed before it: the mount goes first and the folder
    // under it last.
    ScratchMount mount(disk.path());
    if (!mount.isMounted())
        GTEST_SKIP() << mount.unavailable().toStdString();
    const QByteArray top = disk.path();
    // Made after mounting; anything made earlier would be hidden beneath the mount.
    makeFolder(top + "/Music", 0755);
    makeFolder(top + "/Music/a", 0755);
    test.prepare(top);
    ASSERT_EQ(::symlink((top + "/Music").constData(), desktop.workPath("Music").constData()), 0);
    const QByteArray path = desktop.workPath("Music/" + test.file);
    ASSERT_TRUE(bytefiles::write(path, "on the other mount"));

    const std::optional<TrashedItem> item = trashItem(desktop, path);

    ASSERT_TRUE(item.has_value());
    const QByteArray uid = QByteArray::number(static_cast<qulonglong>(::geteuid()));
    // For user 1000 this is .Trash/1000 in a shared trash and .Trash-1000 otherwise, both at the
    // top of the mount.
    const QByteArray trash = top + (test.sharedTrash ? "/.Trash/" + uid : "/.Trash-" + uid);
    const QByteArray name = nameIn(path);
    // The item keeps the path through the link, as the caller gave it, while the information file
    // checked below holds another form. The original path therefore cannot simply be copied from
    // that file.
    EXPECT_EQ(item->originalPath, path);
    EXPECT_EQ(item->trashedPath, trash + "/files/" + name);
    EXPECT_EQ(item->infoPath, trash + "/info/" + name + ".trashinfo");
    EXPECT_EQ(bytefiles::read(trash + "/files/" + name), "on the other mount");
    // Recorded from the top of the mount, the link resolved.
    EXPECT_EQ(trashedFrom(trash + "/info/" + name + ".trashinfo"), "Music/" + test.file);

    const ShellServices::Outcome outcome = restore(*item);

    EXPECT_TRUE(outcome.ok) << outcome.error.toStdString();
    EXPECT_EQ(bytefiles::read(path), "on the other mount");
    EXPECT_EQ(bytefiles::list(trash + "/files"), QByteArrayList{});
    EXPECT_EQ(bytefiles::list(trash + "/info"), QByteArrayList{});
}

INSTANTIATE_TEST_SUITE_P(Trash, RestoreThroughALinkedFolder, ::testing::ValuesIn(LinkedFolderCases),
                         [](const ::testing::TestParamInfo<LinkedFolderCase>& info) {
                             return info.param.name;
                         });

#include "support/RecordingShellServices.h"
#include "ScratchFolder.h"
#include "support/ByteFiles.h"

#include <QUrl>

#include <sys/stat.h>

#include <gtest/gtest.h>

using Call = RecordingShellServices::Call;

TEST(RecordingShellServices, RecordsEachCallWithItsBytes)
{
    RecordingShellServices services;
    services.answers.showInFolder = false;
    services.answers.moveToTrash = {false, QStringLiteral("设备忙")};
    // These bytes are not valid UTF-8, so a path that went through a UTF-8 string on its way to
    // the log would no longer compare equal below.
    const QByteArray gbk = "/music/\xb8\xe8\xc7\xfa.mp3";

    EXPECT_TRUE(services.openWithDefaultApplication(gbk));
    EXPECT_TRUE(services.openInTextEditor("/a b.txt"));
    std::vector<bool> shown;
    // No event loop runs before the comparison, so both callbacks must have been called by then.
    // The overloads for one path and for a list are logged under the same name.
    services.showInFolder(gbk, [&](bool answer) { shown.push_back(answer); });
    services.showInFolder({gbk, "/other/a b.mp3"}, [&](bool answer) { shown.push_back(answer); });
    EXPECT_EQ(shown, (std::vector<bool>{false, false}));
    const ShellServices::Outcome trash = services.moveToTrash(gbk);
    EXPECT_FALSE(trash.ok);
    EXPECT_EQ(trash.error, QStringLiteral("设备忙"));
    EXPECT_TRUE(services.openWebPage(QUrl(QStringLiteral("https://example.com/help"))));
    EXPECT_TRUE(services.startProgram(QStringLiteral("hardinfo"), {QStringLiteral("-r")}));

    // Each entry holds the method's name, its paths as bytes, then a URL or program, then the
    // program's arguments. Parts a call does not use stay empty, and the order is the order of the
    // calls.
    const std::vector<Call> expected{
        {QStringLiteral("openWithDefaultApplication"), {gbk}, {}, {}},
        {QStringLiteral("openInTextEditor"), {"/a b.txt"}, {}, {}},
        {QStringLiteral("showInFolder"), {gbk}, {}, {}},
        {QStringLiteral("showInFolder"), {gbk, "/other/a b.mp3"}, {}, {}},
        {QStringLiteral("moveToTrash"), {gbk}, {}, {}},
        {QStringLiteral("openWebPage"), {}, QStringLiteral("https://example.com/help"), {}},
        {QStringLiteral("startProgram"), {}, QStringLiteral("hardinfo"), {QStringLiteral("-r")}},
    };
    EXPECT_EQ(services.calls(), expected);
}

TEST(RecordingShellServices, SuccessfulTrashAndRenameHappenOnDiskWhenAsked)
{
    ScratchFolder folder;
    const QByteArray root = folder.path();
    ASSERT_EQ(::mkdir((root + "/trash").constData(), 0755), 0);
    const QByteArray file = root + "/\xb8\xe8.mp3";
    ASSERT_TRUE(bytefiles::write(file, "data"));
    RecordingShellServices services;

    services.answers.renameOnDisk = false;
    EXPECT_TRUE(services.renameNoReplace(file, root + "/new.mp3").ok);
    EXPECT_TRUE(bytefiles::exists(file)); // the answer alone: the file stays

    services.answers.renameOnDisk = true;
    EXPECT_TRUE(services.renameNoReplace(file, root + "/new.mp3").ok);
    EXPECT_EQ(bytefiles::read(root + "/new.mp3"), "data");

    EXPECT_TRUE(services.moveToTrash(root + "/new.mp3").ok); // no trash folder: the file stays
    EXPECT_TRUE(bytefiles::exists(root + "/new.mp3"));

    // Now the same call moves the file. The listing of the root then shows "trash" alone, so
    // new.mp3 has left its old place.
    services.answers.trashFolder = root + "/trash";
    EXPECT_TRUE(services.moveToTrash(root + "/new.mp3").ok);
    EXPECT_EQ(bytefiles::list(root), (QByteArrayList{"trash"}));
    EXPECT_EQ(bytefiles::read(root + "/trash/new.mp3"), "data");
}

TEST(RecordingShellServices, TrashedFilesOfOneNameComeBackToTheirOwnPlaces)
{
    ScratchFolder folder;
    const QByteArray root = folder.path();
    for (const char* name : {"/trash", "/a", "/b"})
        ASSERT_EQ(::mkdir((root + name).constData(), 0755), 0);
    // Both files have the same name in different folders, so they compete for one name in the
    // trash. Their different contents show later that neither replaced the other.
    const QByteArray first = root + "/a/\xb8\xe8.live.mp3";
    const QByteArray second = root + "/b/\xb8\xe8.live.mp3";
    ASSERT_TRUE(bytefiles::write(first, "first"));
    ASSERT_TRUE(bytefiles::write(second, "second"));
    RecordingShellServices services;
    services.answers.trashFolder = root + "/trash";

    const ShellServices::TrashOutcome firstTrashed = services.moveToTrash(first);
    const ShellServices::TrashOutcome secondTrashed = services.moveToTrash(second);
    ASSERT_TRUE(firstTrashed.ok);
    ASSERT_TRUE(secondTrashed.ok);
    EXPECT_EQ(firstTrashed.item.originalPath, first);
    EXPECT_EQ(secondTrashed.item.originalPath, second);
    EXPECT_EQ(bytefiles::read(firstTrashed.item.trashedPath), "first");
    EXPECT_EQ(bytefiles::read(secondTrashed.item.trashedPath), "second");

    // A taken path is refused and both files stay.
    ASSERT_TRUE(bytefiles::write(second, "new"));
    EXPECT_FALSE(services.restoreFromTrash(secondTrashed.item).ok);
    EXPECT_EQ(bytefiles::read(second), "new");
    EXPECT_EQ(bytefiles::read(secondTrashed.item.trashedPath), "second");
    // Frees the path, so the item whose restore was just refused can be restored after all.
    ASSERT_EQ(::unlink(second.constData()), 0);

    // Drops the two trashings and the refused restore, so the log compared below starts with the
    // successful restores.
    services.clearCalls();
    EXPECT_TRUE(services.restoreFromTrash(secondTrashed.item).ok);
    EXPECT_TRUE(services.restoreFromTrash(firstTrashed.item).ok);
    EXPECT_EQ(bytefiles::read(first), "first");
    EXPECT_EQ(bytefiles::read(second), "second");
    EXPECT_EQ(bytefiles::list(root + "/trash"), QByteArrayList{});
    // A restore is logged with two paths, the one in the trash first and the original one second.
    EXPECT_EQ(services.calls(),
              (std::vector<Call>{
                  {QStringLiteral("restoreFromTrash"), {secondTrashed.item.trashedPath, second}, {}, {}},
                  {QStringLiteral("restoreFromTrash"), {firstTrashed.item.trashedPath, first}, {}, {}}}));

    // An answered failure leaves the disk alone.
    services.answers.restoreFromTrash = {false, QStringLiteral("设备忙")};
    const ShellServices::TrashOutcome again = services.moveToTrash(first);
    ASSERT_TRUE(again.ok);
    const ShellServices::Outcome refused = services.restoreFromTrash(again.item);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, QStringLiteral("设备忙"));
    EXPECT_EQ(bytefiles::read(again.item.trashedPath), "first");
}

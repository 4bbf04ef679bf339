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
    const QByteArray gbk = "/music/\xb8\xe8\xc7\xfa.mp3";

    EXPECT_TRUE(services.openWithDefaultApplication(gbk));
    EXPECT_TRUE(services.openInTextEditor("/a b.txt"));
    std::vector<bool> shown;
    services.showInFolder(gbk, [&](bool answer) { shown.push_back(answer); });
    EXPECT_EQ(shown, std::vector<bool>{false});
    const ShellServices::Outcome trash = services.moveToTrash(gbk);
    EXPECT_FALSE(trash.ok);
    EXPECT_EQ(trash.error, QStringLiteral("设备忙"));
    EXPECT_TRUE(services.openWebPage(QUrl(QStringLiteral("https://example.com/help"))));
    EXPECT_TRUE(services.startProgram(QStringLiteral("hardinfo"), {QStringLiteral("-r")}));

    const std::vector<Call> expected{
        {QStringLiteral("openWithDefaultApplication"), {gbk}, {}, {}},
        {QStringLiteral("openInTextEditor"), {"/a b.txt"}, {}, {}},
        {QStringLiteral("showInFolder"), {gbk}, {}, {}},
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

    services.answers.trashFolder = root + "/trash";
    EXPECT_TRUE(services.moveToTrash(root + "/new.mp3").ok);
    EXPECT_EQ(bytefiles::list(root), (QByteArrayList{"trash"}));
    EXPECT_EQ(bytefiles::read(root + "/trash/new.mp3"), "data");
}

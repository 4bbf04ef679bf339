#include "FakeDesktop.h"
#include "ProbeProcess.h"
#include "ScratchFolder.h"
#include "support/ByteFiles.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

// The real freedesktop trash, in a fake desktop's data folder. Each trash runs in a probe
// process, because GIO reads XDG_DATA_HOME once per process.

namespace {

QByteArray trashFolder(const FakeDesktop& desktop, const char* part)
{
    return QFile::encodeName(desktop.dataHome()) + "/Trash/" + part;
}

// The original path recorded in a .trashinfo file.
QByteArray trashedFrom(const QByteArray& info)
{
    for (const QByteArray& line : bytefiles::read(info).split('\n')) {
        if (line.startsWith("Path="))
            return QByteArray::fromPercentEncoding(line.mid(5));
    }
    return {};
}

} // namespace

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
        EXPECT_EQ(trashedFrom(trashFolder(desktop, "info/") + name + ".trashinfo"), path);
    }
    EXPECT_EQ(bytefiles::list(work), QByteArrayList{"bystander"});
    EXPECT_EQ(bytefiles::read(work + "/bystander"), "untouched");
    EXPECT_EQ(bytefiles::list(trashFolder(desktop, "files")).size(), bytefiles::hostileNames().size());
}

TEST(MoveToTrash, FailureLeavesTheFileAsItWas)
{
    FakeDesktop desktop;
    const QByteArray work = QFile::encodeName(desktop.workFolder());
    const QByteArray path = desktop.workPath("\xb8\xe8\xc7\xfa $(touch x).mp3");
    ASSERT_TRUE(bytefiles::write(path, "precious"));
    QProcessEnvironment environment = desktop.environment();

    // No trash can be made where the data folder should be.
    const QString blockedDataHome = desktop.home() + QStringLiteral("/not-a-folder");
    ASSERT_TRUE(bytefiles::write(QFile::encodeName(blockedDataHome), "a file"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), blockedDataHome);

    const ProbeResult result = runProbe(QStringLiteral("trash"), {path}, environment, desktop.workFolder());

    ASSERT_TRUE(result.finished);
    EXPECT_TRUE(result.output.startsWith("failed\n"));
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
    EXPECT_FALSE(bytefiles::exists(trashFolder(desktop, "files/missing.mp3")));
}

TEST(MoveToTrash, RefusesPathsThatWouldNameAnotherFile)
{
    FakeDesktop desktop;
    const QByteArray work = QFile::encodeName(desktop.workFolder());
    ASSERT_TRUE(bytefiles::write(work + "/a", "a"));

    // An empty path would be the current folder; one with a NUL would be cut to "a".
    for (const QByteArray& path : {QByteArray(), work + QByteArray("/a\0b", 4)}) {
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
    EXPECT_EQ(bytefiles::list(folder.path()), QByteArrayList{"-rf \xb8\xe8.mp3"});
}

TEST(MoveToTrash, AFolderThatTookTheFilesPlaceIsNeverTrashed)
{
    FakeDesktop desktop;
    const QByteArray work = QFile::encodeName(desktop.workFolder());
    const QByteArray path = desktop.workPath("\xb8\xe8.mp3");
    // The file was seen; then another program moved it aside and made a folder of its name.
    ASSERT_TRUE(bytefiles::write(work + "/moved aside.mp3", "precious"));
    ASSERT_EQ(::mkdir(path.constData(), 0755), 0);
    ASSERT_TRUE(bytefiles::write(path + "/inside", "the folder's own"));

    const ProbeResult result =
        runProbe(QStringLiteral("trash"), {path}, desktop.environment(), desktop.workFolder());

    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.output, "failed\nIs a directory");
    EXPECT_EQ(bytefiles::list(work), (QByteArrayList{"moved aside.mp3", "\xb8\xe8.mp3"}));
    EXPECT_EQ(bytefiles::read(path + "/inside"), "the folder's own");
    EXPECT_EQ(bytefiles::read(work + "/moved aside.mp3"), "precious");
    EXPECT_EQ(bytefiles::list(trashFolder(desktop, "files")), QByteArrayList{});
}

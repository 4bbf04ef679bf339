#include "FakeDesktop.h"
#include "ProbeProcess.h"
#include "UnprivilegedUser.h"
#include "support/ByteFiles.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

// Trash and rename refused by the file system's permissions, for real: the probe runs as a user
// whom permissions bind (root passes every check). Its trash is its own, so only the folder of the
// file can stand in the way; the cases where that folder lets it act show that nothing else does.

namespace {

enum class Action
{
    Trash,
    Rename,
};

enum class FolderKind
{
    ItsOwn,         // the user may write in it
    ReadOnly,       // the user may read it, not write in it
    StickyOfOthers, // anyone may write in it, but only a file's owner may move the file (as /tmp)
};

struct PermissionCase
{
    const char* name;
    Action action;
    FolderKind folder;
    const char* refusal; // the system's words when the action must fail; null when it must work
};

void PrintTo(const PermissionCase& test, std::ostream* out)
{
    *out << test.name;
}

const PermissionCase Cases[] = {
    {"TrashFromItsOwnFolder", Action::Trash, FolderKind::ItsOwn, nullptr},
    {"TrashFromAReadOnlyFolder", Action::Trash, FolderKind::ReadOnly, "Permission denied"},
    {"TrashAnotherUsersFileFromAStickyFolder", Action::Trash, FolderKind::StickyOfOthers,
     "Operation not permitted"},
    {"RenameInItsOwnFolder", Action::Rename, FolderKind::ItsOwn, nullptr},
    {"RenameInAReadOnlyFolder", Action::Rename, FolderKind::ReadOnly, "Permission denied"},
    {"RenameAnotherUsersFileInAStickyFolder", Action::Rename, FolderKind::StickyOfOthers,
     "Operation not permitted"},
};

const QByteArray Name = "\xb8\xe8 -rf $(x).mp3";
const QByteArray NewName = "renamed.mp3";
const QByteArray Contents = "the only copy";

class PermissionDenied : public ::testing::TestWithParam<PermissionCase>
{
protected:
    void SetUp() override
    {
        m_user = unprivilegedUser();
        if (!m_user.unavailable.isEmpty())
            GTEST_SKIP() << "no user whom permissions bind: " << m_user.unavailable.toStdString();
        const bool root = !m_user.launcher.isEmpty();
        if (GetParam().folder == FolderKind::StickyOfOthers && !root)
            GTEST_SKIP() << "a file of another user can only be made by root";
        ASSERT_TRUE(m_desktop.isValid());
        ASSERT_TRUE(m_desktop.handOver(m_user.uid, m_user.gid));

        ASSERT_EQ(::mkdir(folder().constData(), 0755), 0);
        // Made by the tests' user: under root, a file of someone other than the acting user.
        ASSERT_TRUE(bytefiles::write(file(), Contents));
        switch (GetParam().folder) {
        case FolderKind::ItsOwn:
            ASSERT_EQ(::chown(folder().constData(), m_user.uid, m_user.gid), 0);
            break;
        case FolderKind::ReadOnly:
            ASSERT_EQ(::chmod(folder().constData(), 0555), 0);
            break;
        case FolderKind::StickyOfOthers:
            ASSERT_EQ(::chmod(folder().constData(), 01777), 0);
            break;
        }
    }

    void TearDown() override { ::chmod(folder().constData(), 0755); }

    QByteArray folder() const { return m_desktop.workPath("folder"); }
    QByteArray file() const { return folder() + '/' + Name; }
    QByteArray trash(const char* part) const
    {
        return QFile::encodeName(m_desktop.dataHome()) + "/Trash/" + part;
    }

    ProbeResult act() const
    {
        const bool trashing = GetParam().action == Action::Trash;
        return runProbe(trashing ? QStringLiteral("trash") : QStringLiteral("rename"),
                        trashing ? QByteArrayList{file()} : QByteArrayList{file(), folder() + '/' + NewName},
                        m_desktop.environment(), m_desktop.workFolder(), m_user.launcher);
    }

    UnprivilegedUser m_user;
    FakeDesktop m_desktop;
};

} // namespace

TEST_P(PermissionDenied, TheFileMovesOnlyWhereItsFolderAllows)
{
    const PermissionCase& test = GetParam();

    const ProbeResult result = act();

    ASSERT_TRUE(result.finished);
    if (!test.refusal) {
        EXPECT_EQ(result.output, "ok");
        EXPECT_FALSE(bytefiles::exists(file()));
        if (test.action == Action::Trash)
            EXPECT_EQ(bytefiles::read(trash("files/") + Name), Contents);
        else
            EXPECT_EQ(bytefiles::list(folder()), QByteArrayList{NewName});
        return;
    }
    if (test.action == Action::Rename) {
        EXPECT_EQ(result.output, QByteArray("failed\n") + test.refusal);
    } else {
        // GLib's sentence around the system's words.
        EXPECT_TRUE(result.output.startsWith("failed\n")) << result.output.toStdString();
        EXPECT_TRUE(result.output.contains(test.refusal)) << result.output.toStdString();
    }
    EXPECT_EQ(bytefiles::list(folder()), QByteArrayList{Name});
    EXPECT_EQ(bytefiles::read(file()), Contents);
    // Not half trashed either: no file and no description of one left in the trash.
    EXPECT_EQ(bytefiles::list(trash("files")), QByteArrayList{});
    EXPECT_EQ(bytefiles::list(trash("info")), QByteArrayList{});
}

INSTANTIATE_TEST_SUITE_P(Folders, PermissionDenied, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<PermissionCase>& info) {
                             return std::string(info.param.name);
                         });

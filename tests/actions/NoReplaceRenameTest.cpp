#include "actions/NoReplaceRename.h"
#include "ScratchFolder.h"
#include "engine/FileSystem.h"
#include "support/ByteFiles.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using RenameFunction = ShellServices::Outcome (*)(const QByteArray&, const QByteArray&);

struct Renamer
{
    const char* name;
    RenameFunction rename;
};

void PrintTo(const Renamer& renamer, std::ostream* out)
{
    *out << renamer.name;
}

QByteArrayList sorted(QByteArrayList names)
{
    std::sort(names.begin(), names.end());
    return names;
}

const Renamer Renamers[] = {
    {"renameWithoutReplacing", &renameWithoutReplacing},
    {"renameByLinking", &renameByLinking},
};

class NoReplaceRename : public ::testing::TestWithParam<Renamer>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(bytefiles::write(path("bystander"), "untouched"));
    }

    QByteArray path(const QByteArray& name) const { return m_folder.path(name); }
    QByteArrayList names() const { return bytefiles::list(m_folder.path()); }
    ShellServices::Outcome rename(const QByteArray& from, const QByteArray& to) const
    {
        return GetParam().rename(path(from), path(to));
    }

    ScratchFolder m_folder;
};

} // namespace

TEST_P(NoReplaceRename, RenamesExactlyTheNamedFile)
{
    for (const QByteArray& name : bytefiles::hostileNames()) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray contents = "contents of " + name;
        ASSERT_TRUE(bytefiles::write(path("plain.mp3"), contents));

        // Into the awkward name and out of it again.
        ShellServices::Outcome outcome = rename("plain.mp3", name);
        EXPECT_TRUE(outcome.ok) << outcome.error.toStdString();
        EXPECT_EQ(names(), sorted(QByteArrayList{"bystander", name}));
        EXPECT_EQ(bytefiles::read(path(name)), contents);

        outcome = rename(name, name + ".new");
        EXPECT_TRUE(outcome.ok) << outcome.error.toStdString();
        EXPECT_EQ(names(), sorted(QByteArrayList{"bystander", name + ".new"}));
        EXPECT_EQ(bytefiles::read(path(name + ".new")), contents);

        ASSERT_EQ(::unlink(path(name + ".new").constData()), 0);
    }
    EXPECT_EQ(bytefiles::read(path("bystander")), "untouched");
}

TEST_P(NoReplaceRename, NeverReplacesAnExistingFile)
{
    ASSERT_TRUE(bytefiles::write(path("old.mp3"), "old"));
    ASSERT_TRUE(bytefiles::write(path("\xb8\xe8.mp3"), "target"));

    const ShellServices::Outcome outcome = rename("old.mp3", "\xb8\xe8.mp3");

    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.error, describeError(EEXIST));
    EXPECT_EQ(bytefiles::read(path("old.mp3")), "old");
    EXPECT_EQ(bytefiles::read(path("\xb8\xe8.mp3")), "target");
    EXPECT_EQ(names(), sorted(QByteArrayList{"bystander", "old.mp3", "\xb8\xe8.mp3"}));
}

TEST_P(NoReplaceRename, FailsWithTheSystemsWordsAndChangesNothing)
{
    ASSERT_TRUE(bytefiles::write(path("a"), "a"));
    const struct
    {
        const char* what;
        QByteArray from;
        QByteArray to;
        int error;
    } cases[] = {
        {"missing file", "missing", "new", ENOENT},
        {"into a missing folder", "a", "no-such-folder/a", ENOENT},
        // The system would stop reading at the NUL and act on "a".
        {"NUL inside the old name", QByteArray("a\0b", 3), "new", ENOENT},
        {"NUL inside the new name", "a", QByteArray("new\0x", 5), ENOENT},
        // A name of 256 bytes is one more than the file systems of Linux keep.
        {"new name too long for the file system", "a", QByteArray(256, 'n'), ENAMETOOLONG},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        const ShellServices::Outcome outcome = rename(test.from, test.to);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.error, describeError(test.error));
        EXPECT_EQ(names(), sorted(QByteArrayList{"a", "bystander"}));
        EXPECT_EQ(bytefiles::read(path("a")), "a");
    }
}

TEST_P(NoReplaceRename, NeverRenamesAFolderThatTookTheFilesPlace)
{
    // The file was seen; then another program moved it aside and made a folder of its name.
    ASSERT_TRUE(bytefiles::write(path("moved aside.mp3"), "precious"));
    ASSERT_EQ(::mkdir(path("song.mp3").constData(), 0755), 0);
    ASSERT_TRUE(bytefiles::write(path("song.mp3/inside"), "the folder's own"));

    const ShellServices::Outcome outcome = rename("song.mp3", "new.mp3");

    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.error, describeError(EISDIR));
    EXPECT_EQ(names(), sorted(QByteArrayList{"bystander", "moved aside.mp3", "song.mp3"}));
    EXPECT_EQ(bytefiles::read(path("song.mp3/inside")), "the folder's own");
    EXPECT_EQ(bytefiles::read(path("moved aside.mp3")), "precious");
}

TEST_P(NoReplaceRename, RenamesALinkNotItsTarget)
{
    ASSERT_TRUE(bytefiles::write(path("target"), "target"));
    ASSERT_EQ(::symlink("target", path("link").constData()), 0);

    const ShellServices::Outcome outcome = rename("link", "renamed link");

    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    struct stat info
    {
    };
    ASSERT_EQ(::lstat(path("renamed link").constData(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(names(), sorted(QByteArrayList{"bystander", "renamed link", "target"}));
}

INSTANTIATE_TEST_SUITE_P(Renamers, NoReplaceRename, ::testing::ValuesIn(Renamers),
                         [](const ::testing::TestParamInfo<Renamer>& info) {
                             return std::string(info.param.name);
                         });

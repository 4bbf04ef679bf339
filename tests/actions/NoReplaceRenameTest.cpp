#include "actions/NoReplaceRename.h"
#include "ScratchFolder.h"
#include "base/FileSystem.h"
#include "support/ByteFiles.h"

#include <algorithm>
#include <cerrno>
#include <functional>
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
    {"renameByLinking",
     [](const QByteArray& from, const QByteArray& to) {
         return renameByLinking(from, to);
     }},
};

bool sameFile(const QByteArray& a, const QByteArray& b)
{
    struct stat first
    {
    };
    struct stat second
    {
    };
    return ::lstat(a.constData(), &first) == 0 && ::lstat(b.constData(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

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

// Between the link and the removal of the old name another program may put something else at the
// old name. Only the file that was linked may lose its old name; otherwise the new link goes again.
TEST(RenameByLinking, RemovesTheOldNameOnlyWhileItIsTheLinkedFile)
{
    const struct
    {
        const char* what;
        // Run between the link and the removal, in the folder; empty: nothing happens.
        std::function<void(const ScratchFolder&)> meanwhile;
        bool renamed;
        QByteArrayList names;
        const char* atOldName; // the contents of the file at the old name afterwards, if one is there
    } cases[] = {
        {"nothing happens", {}, true, {"bystander", "new.mp3"}, nullptr},
        {"the file is moved aside and another takes its name",
         [](const ScratchFolder& folder) {
             ASSERT_EQ(::rename(folder.path("old.mp3").constData(), folder.path("aside.mp3").constData()), 0);
             ASSERT_TRUE(bytefiles::write(folder.path("old.mp3"), "newcomer"));
         },
         false,
         {"aside.mp3", "bystander", "old.mp3"},
         "newcomer"},
        {"a folder takes its name",
         [](const ScratchFolder& folder) {
             ASSERT_EQ(::rename(folder.path("old.mp3").constData(), folder.path("aside.mp3").constData()), 0);
             ASSERT_EQ(::mkdir(folder.path("old.mp3").constData(), 0755), 0);
         },
         false,
         {"aside.mp3", "bystander", "old.mp3"},
         nullptr},
        // The other program meant the file to go; it must not live on under the new name.
        {"the file is deleted",
         [](const ScratchFolder& folder) { ASSERT_EQ(::unlink(folder.path("old.mp3").constData()), 0); },
         false,
         {"bystander"},
         nullptr},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        ScratchFolder folder;
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(bytefiles::write(folder.path("bystander"), "untouched"));
        ASSERT_TRUE(bytefiles::write(folder.path("old.mp3"), "linked"));
        bool linkedWhenAsked = false;

        const ShellServices::Outcome outcome =
            renameByLinking(folder.path("old.mp3"), folder.path("new.mp3"), [&] {
                // Both names are the one file at this point: the new one is a link, not a copy or a move.
                linkedWhenAsked = sameFile(folder.path("old.mp3"), folder.path("new.mp3"));
                if (test.meanwhile)
                    test.meanwhile(folder);
            });

        EXPECT_TRUE(linkedWhenAsked);
        EXPECT_EQ(outcome.ok, test.renamed) << outcome.error.toStdString();
        EXPECT_EQ(bytefiles::list(folder.path()), test.names);
        EXPECT_EQ(bytefiles::read(folder.path("bystander")), "untouched");
        if (test.renamed) {
            EXPECT_EQ(bytefiles::read(folder.path("new.mp3")), "linked");
        } else {
            EXPECT_EQ(outcome.error, describeError(ENOENT));
        }
        // The file moved aside keeps its contents under the name it was given.
        if (test.names.contains("aside.mp3")) {
            EXPECT_EQ(bytefiles::read(folder.path("aside.mp3")), "linked");
        }
        if (test.atOldName) {
            EXPECT_EQ(bytefiles::read(folder.path("old.mp3")), test.atOldName);
        }
    }
}

#include "actions/TrashLookup.h"
#include "ScratchFolder.h"
#include "support/ByteFiles.h"

#include <cstdio>

#include <sys/stat.h>

#include <gtest/gtest.h>

// Finding the item a trash made among the items already there, in a trash folder of the test's
// own: the file is moved in as a trash moves it, under a name the lookup may or may not guess.

namespace {

struct LookupCase
{
    const char* name;
    QByteArrayList othersInTrash; // items of other files, each with its information file
    QByteArray itemName;          // the name the file is moved in under
    bool withInfo;
};

void PrintTo(const LookupCase& test, std::ostream* out)
{
    *out << test.name;
}

QByteArrayList manyOfOneName(int count)
{
    QByteArrayList names{"\xb8\xe8.mp3"};
    for (int attempt = 2; attempt <= count; ++attempt)
        names.append("\xb8\xe8." + QByteArray::number(attempt) + ".mp3");
    return names;
}

const LookupCase LookupCases[] = {
    {"UnderItsOwnName", {}, "\xb8\xe8.mp3", true},
    {"NumberedAfterOthersOfItsName", {"\xb8\xe8.mp3", "\xb8\xe8.2.mp3"}, "\xb8\xe8.3.mp3", true},
    // Past every name a trash would give, found by its inode.
    {"UnderAnUnexpectedName", {"\xb8\xe8.mp3"}, "renamed by another program", false},
    {"AfterManyOfItsName", manyOfOneName(100), "\xb8\xe8.101.mp3", true},
};

class FindTrashedItem : public ::testing::TestWithParam<LookupCase>
{
};

} // namespace

TEST_P(FindTrashedItem, FindsExactlyTheFileMovedIn)
{
    const LookupCase& test = GetParam();
    ScratchFolder folder;
    const QByteArray trash = folder.path("Trash");
    for (const char* part : {"", "/files", "/info"})
        ASSERT_EQ(::mkdir((trash + part).constData(), 0700), 0);
    for (const QByteArray& other : test.othersInTrash) {
        ASSERT_TRUE(bytefiles::write(trash + "/files/" + other, "another file"));
        ASSERT_TRUE(bytefiles::write(trash + "/info/" + other + ".trashinfo", "[Trash Info]\n"));
    }
    const QByteArray original = folder.path("\xb8\xe8.mp3");
    ASSERT_TRUE(bytefiles::write(original, "the file"));
    const std::optional<ShellServices::FileIdentity> identity = fileIdentityOf(original);
    ASSERT_TRUE(identity.has_value());
    const QByteArray trashed = trash + "/files/" + test.itemName;
    ASSERT_EQ(std::rename(original.constData(), trashed.constData()), 0);
    if (test.withInfo) {
        ASSERT_TRUE(bytefiles::write(trash + "/info/" + test.itemName + ".trashinfo", "[Trash Info]\n"));
    }

    const ShellServices::TrashedItem item = findTrashedItem({trash, original}, original, *identity);

    EXPECT_EQ(item.originalPath, original);
    EXPECT_EQ(item.trashedPath, trashed);
    EXPECT_EQ(item.infoPath, test.withInfo ? trash + "/info/" + test.itemName + ".trashinfo" : QByteArray());
    EXPECT_EQ(item.identity, identity);
}

INSTANTIATE_TEST_SUITE_P(Trash, FindTrashedItem, ::testing::ValuesIn(LookupCases),
                         [](const ::testing::TestParamInfo<LookupCase>& info) { return info.param.name; });

TEST(FindTrashedItemNotThere, GivesAnEmptyItemThatStillNamesTheFile)
{
    ScratchFolder folder;
    const QByteArray trash = folder.path("Trash");
    for (const char* part : {"", "/files", "/info"})
        ASSERT_EQ(::mkdir((trash + part).constData(), 0700), 0);
    // Of the same name, but another file.
    ASSERT_TRUE(bytefiles::write(trash + "/files/song.mp3", "another file"));
    const QByteArray original = folder.path("song.mp3");
    ASSERT_TRUE(bytefiles::write(original, "the file"));
    const std::optional<ShellServices::FileIdentity> identity = fileIdentityOf(original);
    ASSERT_TRUE(identity.has_value());

    const ShellServices::TrashedItem item = findTrashedItem({trash, original}, original, *identity);

    EXPECT_TRUE(item.isEmpty());
    EXPECT_EQ(item.originalPath, original);
}

namespace {

// A hard link of the file trashed from another folder is the same file; only the path its
// information file records tells the two items apart.
struct HardLinkCase
{
    const char* name;
    QByteArray linkItem; // the item the link was moved in as, with its information file
    QByteArray fileItem; // the item the file was moved in as, with its information file
};

void PrintTo(const HardLinkCase& test, std::ostream* out)
{
    *out << test.name;
}

const HardLinkCase HardLinkCases[] = {
    {"NumberedAfterItsLink", "\xb8\xe8 song.mp3", "\xb8\xe8 song.2.mp3"},
    // Past every name a trash would give, found by reading the folder through.
    {"UnderUnexpectedNames", "renamed once", "renamed twice"},
};

class FindTrashedHardLink : public ::testing::TestWithParam<HardLinkCase>
{
};

QByteArray trashInfo(const QByteArray& originalPath)
{
    return "[Trash Info]\nPath=" + originalPath.toPercentEncoding("/") +
           "\nDeletionDate=2024-05-01T12:00:00\n";
}

} // namespace

TEST_P(FindTrashedHardLink, TakesTheItemThatRecordsTheFilesPath)
{
    const HardLinkCase& test = GetParam();
    ScratchFolder folder;
    const QByteArray trash = folder.path("Trash");
    for (const QByteArray& made :
         {trash, trash + "/files", trash + "/info", folder.path("a"), folder.path("b")})
        ASSERT_EQ(::mkdir(made.constData(), 0700), 0);
    const QByteArray link = folder.path("a/\xb8\xe8 song.mp3");
    const QByteArray original = folder.path("b/\xb8\xe8 song.mp3");
    ASSERT_TRUE(bytefiles::write(original, "one file, two paths"));
    ASSERT_EQ(::link(original.constData(), link.constData()), 0);
    const std::optional<ShellServices::FileIdentity> identity = fileIdentityOf(original);
    ASSERT_TRUE(identity.has_value());
    for (const auto& [from, item] : {std::pair{link, test.linkItem}, std::pair{original, test.fileItem}}) {
        ASSERT_TRUE(bytefiles::write(trash + "/info/" + item + ".trashinfo", trashInfo(from)));
        ASSERT_EQ(std::rename(from.constData(), (trash + "/files/" + item).constData()), 0);
    }

    const ShellServices::TrashedItem item = findTrashedItem({trash, original}, original, *identity);

    EXPECT_EQ(item.trashedPath, trash + "/files/" + test.fileItem);
    EXPECT_EQ(item.infoPath, trash + "/info/" + test.fileItem + ".trashinfo");
}

INSTANTIATE_TEST_SUITE_P(Trash, FindTrashedHardLink, ::testing::ValuesIn(HardLinkCases),
                         [](const ::testing::TestParamInfo<HardLinkCase>& info) { return info.param.name; });

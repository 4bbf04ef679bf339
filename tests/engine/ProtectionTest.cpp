#include "base/FileSystem.h"
#include "base/ProtectedFolders.h"
#include "engine/TrashFolders.h"
#include "support/RecordingRunHost.h"
#include "support/TempTree.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <sys/mount.h>
#include <unistd.h>

#include <gtest/gtest.h>

// Protected folders compared by device and inode, whatever path reaches them, and the trash
// folders a walk passes by.

namespace {

// A mount for the life of the object: a bind mount of a folder, or a memory file system. Needs
// root; where the system refuses, nothing is mounted and `refused` says why.
class TestMount
{
public:
    TestMount(const QByteArray& source, const QByteArray& target, bool bind) : m_target(target)
    {
        const int result = bind ? ::mount(source.constData(), target.constData(), nullptr, MS_BIND, nullptr)
                                : ::mount("mingjing-test", target.constData(), "ramfs", 0, "mode=0755");
        if (result == 0)
            m_mounted = true;
        else
            refused = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~TestMount()
    {
        if (m_mounted)
            ::umount2(m_target.constData(), MNT_DETACH);
    }
    TestMount(const TestMount&) = delete;
    TestMount& operator=(const TestMount&) = delete;

    bool mounted() const { return m_mounted; }
    QString refused;

private:
    QByteArray m_target;
    bool m_mounted = false;
};

struct WalkRun
{
    RunState state;
    RecordingRunHost host{state};
    PosixFileSystem fs;

    explicit WalkRun(const QString& root)
    {
        host.root = root;
        host.modeIndex = -1;
    }
    QStringList walkedPaths()
    {
        performSearchRun(state, host, fs);
        QStringList paths;
        if (host.entries) {
            for (std::size_t i = 0; i < host.entries->size(); ++i)
                paths.append(host.entries->fullPath(i));
        }
        return paths;
    }
};

} // namespace

TEST(ProtectedFolders, FilesBelowAProtectedFolderByAnyPath)
{
    TempTree tree;
    tree.file(QStringLiteral("keep/a.mp3"));
    tree.file(QStringLiteral("keep/deep/er/b.mp3"));
    tree.file(QStringLiteral("keeper/c.mp3"));
    tree.file(QStringLiteral("other/d.mp3"));
    ASSERT_EQ(::symlink(tree.pathBytes("keep").constData(), tree.pathBytes("link").constData()), 0);
    ASSERT_EQ(
        ::symlink(tree.pathBytes("keep/deep").constData(), tree.pathBytes("other/intoDeep").constData()), 0);

    ProtectedFolders protection({tree.path(QStringLiteral("keep"))});
    struct Case
    {
        const char* path;
        bool isProtected;
    };
    const Case cases[] = {
        {"keep/a.mp3", true},
        {"keep/deep/er/b.mp3", true},
        {"keeper/c.mp3", false}, // a name that begins like the folder's is another folder
        {"other/d.mp3", false},
        {"link/a.mp3", true},                   // through a link to the folder
        {"link/deep/er/b.mp3", true},           // below that link
        {"other/intoDeep/er/b.mp3", true},      // through a link to a folder inside it
        {"keep/../keep/./a.mp3", true},         // another spelling
        {"other/../keep/deep//er/b.mp3", true}, // and another
        {"keep/gone/x.mp3", true},              // a folder gone from a protected one
        {"nowhere/x.mp3", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(protection.protectsFile(tree.pathBytes(c.path)), c.isProtected) << c.path;
    // Asked again, from the answers kept: the same.
    for (const Case& c : cases)
        EXPECT_EQ(protection.protectsFile(tree.pathBytes(c.path)), c.isProtected) << c.path << " again";

    // The folder named through the link protects the same files.
    ProtectedFolders throughLink({tree.path(QStringLiteral("link"))});
    EXPECT_TRUE(throughLink.protectsFile(tree.pathBytes("keep/deep/er/b.mp3")));
    EXPECT_FALSE(throughLink.protectsFile(tree.pathBytes("other/d.mp3")));
}

TEST(ProtectedFolders, AMissingFolderProtectsNothing)
{
    TempTree tree;
    tree.file(QStringLiteral("gone/a.mp3"));
    const QStringList folders{tree.path(QStringLiteral("gone"))};
    QDir(tree.path(QStringLiteral("gone"))).removeRecursively();
    ProtectedFolders protection(folders);
    EXPECT_TRUE(protection.empty());
    tree.file(QStringLiteral("gone/a.mp3")); // made again: another folder until the set is made anew
    EXPECT_FALSE(protection.protectsFile(tree.pathBytes("gone/a.mp3")));
    EXPECT_TRUE(ProtectedFolders(folders).protectsFile(tree.pathBytes("gone/a.mp3")));
}

TEST(ProtectedFolders, EntriesOfOneFolderShareTheirAnswer)
{
    TempTree tree;
    tree.file(QStringLiteral("music/keep/a.mp3"));
    tree.file(QStringLiteral("music/keep/b.mp3"));
    tree.file(QStringLiteral("music/loose/a.mp3"));
    WalkRun run(tree.path(QStringLiteral("music")));
    run.walkedPaths();
    ASSERT_TRUE(run.host.entries);
    const FileEntryList& entries = *run.host.entries;
    ProtectedFolders protection({tree.path(QStringLiteral("music/keep"))});
    const std::vector<char> marks = protection.markEntries(entries);
    ASSERT_EQ(marks.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(marks[i] != 0, entries.folderPath(i).endsWith(QStringLiteral("/keep")))
            << entries.fullPath(i).toStdString();

    // Records kept whole (a list read back) are answered by their own paths.
    FileEntryList whole;
    FileEntry odd = entries[0];
    odd.sizeKB = QStringLiteral("not a size"); // no walk makes this shape
    whole.push_back(odd);
    EXPECT_EQ(whole.folderNumber(0), -1);
    EXPECT_EQ(protection.markEntries(whole)[0] != 0, odd.folderPath.endsWith(QStringLiteral("/keep")));
    EXPECT_EQ(ProtectedFolders().markEntries(entries), std::vector<char>(entries.size(), 0));
}

TEST(ProtectedFolders, ThroughABindMount)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a bind mount needs root";
    TempTree tree;
    tree.file(QStringLiteral("data/keep/a.mp3"));
    tree.file(QStringLiteral("data/loose/b.mp3"));
    tree.folder(QStringLiteral("view"));
    TestMount bind(tree.pathBytes("data"), tree.pathBytes("view"), true);
    if (!bind.mounted())
        GTEST_SKIP() << "bind mount refused: " << bind.refused.toStdString();
    ProtectedFolders protection({tree.path(QStringLiteral("data/keep"))});
    EXPECT_TRUE(protection.protectsFile(tree.pathBytes("view/keep/a.mp3")));
    EXPECT_FALSE(protection.protectsFile(tree.pathBytes("view/loose/b.mp3")));
    // And the other way round: the folder named through the mount.
    ProtectedFolders throughMount({tree.path(QStringLiteral("view/keep"))});
    EXPECT_TRUE(throughMount.protectsFile(tree.pathBytes("data/keep/a.mp3")));
}

TEST(TrashWalk, AHomeWalkLeavesTheTrashOut)
{
    TempTree home;
    home.file(QStringLiteral("music/song.mp3"));
    home.file(QStringLiteral(".local/share/Trash/files/song.mp3"));
    home.file(QStringLiteral(".local/share/Trash/info/song.mp3.trashinfo"));
    // Folders of trash names that are no trash are walked: not the home trash, not at the top of
    // a mount.
    home.file(QStringLiteral("music/Trash/kept.mp3"));
    home.file(QStringLiteral("music/.Trash-1000/kept.mp3"));
    home.file(QStringLiteral("music/.Trash/kept.mp3"));
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", home.pathBytes(".local/share"));

    WalkRun run(home.root());
    const QStringList walked = run.walkedPaths();
    EXPECT_EQ(walked.size(), 4) << walked.join(u'\n').toStdString();
    EXPECT_TRUE(walked.contains(home.path(QStringLiteral("music/song.mp3"))));
    for (const QString& path : walked)
        EXPECT_FALSE(path.contains(QStringLiteral("/.local/share/Trash/"))) << path.toStdString();

    // A root inside the trash is walked as asked; so is the trash folder itself as the root.
    WalkRun inside(home.path(QStringLiteral(".local/share/Trash/files")));
    EXPECT_EQ(inside.walkedPaths(),
              QStringList{home.path(QStringLiteral(".local/share/Trash/files/song.mp3"))});
    WalkRun trashRoot(home.path(QStringLiteral(".local/share/Trash")));
    EXPECT_EQ(trashRoot.walkedPaths().size(), 2);

    if (saved.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", saved);
}

TEST(TrashWalk, TrashFoldersAtTheTopOfAMount)
{
    TempTree tree;
    tree.folder(QStringLiteral("disk"));
    tree.file(QStringLiteral("plain/.Trash-1000/song.mp3"));
    // The mount points as given, and the top of a file system found by its device.
    const TrashFolders listed(QByteArrayLiteral("/nonexistent/Trash"), {tree.pathBytes("plain")});
    EXPECT_TRUE(listed.isTrashFolder(tree.pathBytes("plain"), ".Trash-1000"));
    EXPECT_TRUE(listed.isTrashFolder(tree.pathBytes("plain"), ".Trash"));
    EXPECT_FALSE(listed.isTrashFolder(tree.pathBytes("plain"), ".Trash-"));
    EXPECT_FALSE(listed.isTrashFolder(tree.pathBytes("plain"), ".Trash-10x"));
    EXPECT_FALSE(listed.isTrashFolder(tree.pathBytes("plain"), "Trash"));
    const TrashFolders none(QByteArrayLiteral("/nonexistent/Trash"), {});
    EXPECT_FALSE(none.isTrashFolder(tree.pathBytes("plain"), ".Trash-1000"));

    if (::geteuid() != 0)
        GTEST_SKIP() << "a mount needs root";
    TestMount disk({}, tree.pathBytes("disk"), false);
    if (!disk.mounted())
        GTEST_SKIP() << "mount refused: " << disk.refused.toStdString();
    const QString uid = QString::number(::getuid());
    tree.file(QStringLiteral("disk/song.mp3"));
    tree.file(QStringLiteral("disk/.Trash-%1/files/song.mp3").arg(uid));
    tree.file(QStringLiteral("disk/.Trash/%1/files/song.mp3").arg(uid));
    tree.file(QStringLiteral("disk/sub/.Trash-%1/kept.mp3").arg(uid));
    WalkRun run(tree.root());
    const QStringList walked = run.walkedPaths();
    EXPECT_TRUE(walked.contains(tree.path(QStringLiteral("disk/song.mp3"))));
    EXPECT_TRUE(walked.contains(tree.path(QStringLiteral("disk/sub/.Trash-%1/kept.mp3").arg(uid))));
    EXPECT_TRUE(walked.contains(tree.path(QStringLiteral("plain/.Trash-1000/song.mp3"))));
    EXPECT_EQ(walked.size(), 3) << walked.join(u'\n').toStdString();
}

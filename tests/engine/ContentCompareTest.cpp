/*
 * Checks compareContents, which marks the files of a group as identical, unique or unreadable,
 * against a slow byte-for-byte comparison written here. A tree case makes its files in a TempTree,
 * groupOf turns their names into entries and groups, and the engine's marks and those of
 * referenceMarks are compared as text through describe. The reference reads the files after the
 * engine has run, so it meets the changes made by the betweenReads hook. The other tests look at
 * what these cases leave out: stale stamps, files listed in several groups, and a stop midway.
 */
#include "engine/ContentCompare.h"
#include "support/TempTree.h"
#include "support/UnprivilegedRerun.h"

#include <QFile>

#include <cerrno>
#include <functional>
#include <map>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// Bytes read from the two ends of one file: a 4096-byte block at the start and one at the finish,
// 8192 in all. The byte limits and totals below are built on it, so it has to agree with the
// engine's block size.
constexpr qint64 kEnds = 2 * 4096;

// The i / 7 term keeps the bytes from repeating every 256: with seed 0, byte 0 is 0 and byte 256
// is 36. Another seed shifts every byte, which gives a file of the same size that differs
// everywhere.
QByteArray pattern(qint64 size, char seed = 0)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 131 + i / 7 + seed) & 0xff);
    return bytes;
}

QByteArray changedAt(QByteArray bytes, qint64 at)
{
    // XOR with a nonzero value cannot give the same byte back, so the copy is sure to differ here
    // and nowhere else.
    bytes[at] = static_cast<char>(bytes[at] ^ 0x5a);
    return bytes;
}

// Returns void because the ASSERT macros need it; a failure ends this function but not its caller.
void sparseFile(const TempTree& tree, const QString& name, qint64 size, std::optional<qint64> byteAt = {})
{
    const int fd = ::open(tree.path(name).toUtf8().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    // Sets the size without writing data: the holes read as zeros, and gigabytes cost next to no
    // disk where the file system supports them.
    ASSERT_EQ(::ftruncate(fd, size), 0);
    if (byteAt) {
        ASSERT_EQ(::pwrite(fd, "!", 1, *byteAt), 1);
    }
    ::close(fd);
}

// Entries of the named files, in one size group in this order (another group when given).
struct Layout
{
    FileEntryList entries;
    // Members are indexes into entries, so both fields have to be passed on together.
    SimilarEntries similar;
};

// How the comparison learns which file an entry is: by looking at its path, as for a list read
// back, or from the stamp a walk took.
enum class Keys
{
    ByPath,
    Stamped,
};

// The files must exist before the call, since sizes and stamps are taken here. Entry i is
// names[i], and each group lists all the entries: with groups = 3 a file is a member three times
// but an entry once.
Layout groupOf(const TempTree& tree, const QStringList& names, int groups = 1, Keys keys = Keys::ByPath)
{
    Layout run;
    // Stamps are handed over below in both modes; this call is the only difference between them.
    if (keys == Keys::Stamped)
        run.entries.keepStamps();
    for (const QString& name : names) {
        FileEntry entry;
        entry.fullPath = tree.path(name);
        entry.baseName = name;
        entry.folderPath = tree.root();
        struct stat info;
        // stat follows links, so a symbolic link gets the size, device and inode of its target,
        // just as a hard link does. A missing file gets size -1 and no stamp.
        const bool found = ::stat(entry.fullPath.toUtf8().constData(), &info) == 0;
        entry.sizeBytes = found ? info.st_size : -1;
        run.entries.push_back(entry);
        // The stamp belongs to the entry pushed last, so this has to come after push_back.
        if (found)
            run.entries.stampLast(
                {{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)},
                 info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec,
                 info.st_ctim.tv_sec * 1000000000LL + info.st_ctim.tv_nsec});
    }
    for (int g = 0; g < groups; ++g) {
        run.similar.appendSizeHeader(QStringLiteral("group %1").arg(g));
        for (qsizetype i = 0; i < names.size(); ++i)
            run.similar.appendMember(static_cast<std::int32_t>(i));
    }
    return run;
}

// The marks a plain byte-for-byte comparison gives, read with ordinary file reads.
bool sameBytes(const QString& a, const QString& b)
{
    QFile one(a);
    QFile two(b);
    if (!one.open(QIODevice::ReadOnly) || !two.open(QIODevice::ReadOnly))
        return false;
    // A shorter file shows up as unequal chunks. Two equal empty chunks mean both files ended
    // together, so two empty files count as the same.
    while (true) {
        const QByteArray x = one.read(1 << 20);
        const QByteArray y = two.read(1 << 20);
        if (x != y)
            return false;
        if (x.isEmpty())
            return true;
    }
}

// Sorts each group's members into classes of equal content by comparing a file with the first
// member of each class found so far, then numbers the classes that have two or more members. For
// the sizes case a4 and b4 become set 1, e9 and f9 set 2, and c8, d8 and g9 are unique. Files
// named in changed are expected to be unreadable whatever they hold now.
std::vector<ContentMark> referenceMarks(const Layout& run, const QStringList& changed)
{
    // One mark per row, header rows included; those, and files with nothing to compare to, keep
    // the default mark.
    std::vector<ContentMark> marks(run.similar.size());
    for (std::size_t g = 0; g < run.similar.groupCount(); ++g) {
        const auto members = run.similar.members(g);
        // A group's members follow its header, so member m has its mark at headerRow(g) + 1 + m.
        const std::size_t first = run.similar.headerRow(g) + 1;
        std::vector<int> classOf(members.size(), -1);
        std::vector<std::size_t> representative;
        std::vector<int> classSize;
        for (std::size_t m = 0; m < members.size(); ++m) {
            const auto entry = static_cast<std::size_t>(members[m]);
            const qint64 size = run.entries.sizeBytes(entry);
            // The count includes the file itself, so below 2 means that no other member has its
            // size.
            const auto sameSize = std::count_if(members.begin(), members.end(), [&](std::int32_t other) {
                return run.entries.sizeBytes(static_cast<std::size_t>(other)) == size;
            });
            if (size < 0 || sameSize < 2)
                continue;
            const QString path = run.entries.fullPath(entry);
            // The file can be opened and read by now, so only its name tells that it changed under
            // the comparison; it has no errno to report.
            if (changed.contains(run.entries.baseName(entry))) {
                marks[first + m] = {ContentMark::State::Unreadable, 0, 0};
                continue;
            }
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                marks[first + m] = {ContentMark::State::Unreadable, 0, EACCES};
                continue;
            }
            // Stops at the first matching class; one is enough, since equality of bytes carries
            // over to the whole class.
            for (std::size_t c = 0; c < representative.size() && classOf[m] < 0; ++c) {
                const auto other = static_cast<std::size_t>(members[representative[c]]);
                if (run.entries.sizeBytes(other) == size && sameBytes(path, run.entries.fullPath(other)))
                    classOf[m] = static_cast<int>(c);
            }
            if (classOf[m] < 0) {
                classOf[m] = static_cast<int>(representative.size());
                representative.push_back(m);
                classSize.push_back(0);
            }
            ++classSize[static_cast<std::size_t>(classOf[m])];
        }
        // Made anew for each group, so set numbers start at 1 in every one.
        std::map<int, std::uint32_t> numberOf;
        for (std::size_t m = 0; m < members.size(); ++m) {
            const int c = classOf[m];
            if (c < 0)
                continue;
            if (classSize[static_cast<std::size_t>(c)] == 1) {
                marks[first + m] = {ContentMark::State::Unique, 0, 0};
                continue;
            }
            // The size is taken before the insertion, so the first class gets 1; a class met again
            // keeps the number it has.
            const auto number =
                numberOf.try_emplace(c, static_cast<std::uint32_t>(numberOf.size() + 1)).first->second;
            marks[first + m] = {ContentMark::State::Identical, number, 0};
        }
    }
    return marks;
}

std::string describe(const std::vector<ContentMark>& marks)
{
    std::string text;
    for (const ContentMark& mark : marks) {
        // Indexed by the numeric value of the state, so the order has to follow the enum's.
        static const char* names[] = {"-", "same", "unique", "unreadable"};
        text += names[static_cast<int>(mark.state)];
        if (mark.state == ContentMark::State::Identical)
            text += std::to_string(mark.set);
        if (mark.state == ContentMark::State::Unreadable)
            text += "(" + std::to_string(mark.error) + ")";
        text += ' ';
    }
    return text;
}

struct TreeCase
{
    // Also becomes part of the test's name, so it has to stay unique after the replacement of its
    // punctuation.
    const char* name;
    // Makes the files and gives the group's members in order.
    std::function<QStringList(const TempTree&)> make;
    // Bytes the comparison may read at most; none: any.
    std::optional<qint64> maxBytesRead;
    // Layout as a user whom permissions bind.
    bool unprivileged = false;
    // Files changed between the reads of the ends and of whole files.
    QStringList changedBetweenReads;
};

// The last three values of a case are the byte limit, whether it needs an unprivileged user, and
// the files to change between the reads.
const TreeCase kTreeCases[] = {
    {"identical files",
     [](const TempTree& t) {
         t.fileWith("a", pattern(65536));
         t.fileWith("b", pattern(65536));
         t.fileWith("c", pattern(65537));
         t.fileWith("d", pattern(65536));
         return QStringList{"a", "b", "c", "d"};
     },
     std::nullopt,
     false,
     {}},
    {"same size, different first block",
     [](const TempTree& t) {
         // The ends already differ, so two files may cost 2 * 8192 = 16384 bytes at most and
         // neither may be read whole.
         t.fileWith("a", pattern(1 << 20));
         t.fileWith("b", changedAt(pattern(1 << 20), 0));
         return QStringList{"a", "b"};
     },
     2 * kEnds,
     false,
     {}},
    {"different last block",
     [](const TempTree& t) {
         t.fileWith("a", pattern(1 << 20));
         t.fileWith("b", changedAt(pattern(1 << 20), (1 << 20) - 1));
         return QStringList{"a", "b"};
     },
     2 * kEnds,
     false,
     {}},
    {"one byte in the middle",
     [](const TempTree& t) {
         // Byte 524288 lies outside both end blocks, so only reading the whole files tells b from
         // a and c.
         t.fileWith("a", pattern(1 << 20));
         t.fileWith("b", changedAt(pattern(1 << 20), 1 << 19));
         t.fileWith("c", pattern(1 << 20));
         return QStringList{"a", "b", "c"};
     },
     std::nullopt,
     false,
     {}},
    {"zero-length files",
     [](const TempTree& t) {
         t.fileWith("a", {});
         t.fileWith("b", {});
         t.fileWith("c", {});
         return QStringList{"a", "b", "c"};
     },
     0,
     false,
     {}},
    {"4 KiB, 8 KiB and 8 KiB + 1",
     [](const TempTree& t) {
         t.fileWith("a4", pattern(4096));
         t.fileWith("b4", pattern(4096));
         t.fileWith("c8", pattern(8192));
         // Byte 5000 falls in the second 4096-byte block, which for 8192 bytes is the end block.
         t.fileWith("d8", changedAt(pattern(8192), 5000));
         t.fileWith("e9", pattern(8193));
         t.fileWith("f9", pattern(8193));
         // The one byte neither end block holds.
         t.fileWith("g9", changedAt(pattern(8193), 4096));
         return QStringList{"a4", "b4", "c8", "d8", "e9", "f9", "g9"};
     },
     std::nullopt,
     false,
     {}},
    {"sparse 2 GiB files",
     [](const TempTree& t) {
         // qint64 is needed: 2 << 30 does not fit an int.
         sparseFile(t, "s1", qint64{2} << 30);
         sparseFile(t, "s2", qint64{2} << 30, qint64{1} << 30);
         return QStringList{"s1", "s2"};
     },
     std::nullopt,
     false,
     {}},
    {"a hard link and a symbolic link to one file",
     [](const TempTree& t) {
         t.fileWith("a", pattern(100000));
         t.hardLink("a", "hard");
         t.symlink(t.path("a"), "soft");
         t.fileWith("other", changedAt(pattern(100000), 50000));
         return QStringList{"a", "hard", "soft", "other"};
     },
     // a and other are read; the links are a without reading.
     2 * (kEnds + 100000),
     false,
     {}},
    {"a file unreadable to a non-root user",
     [](const TempTree& t) {
         t.fileWith("a", pattern(30000));
         t.fileWith("b", pattern(30000));
         t.fileWith("closed", pattern(30000));
         ::chmod(t.path("closed").toUtf8().constData(), 0);
         return QStringList{"a", "closed", "b"};
     },
     std::nullopt,
     true,
     {}},
    {"a file changed between the two reads",
     [](const TempTree& t) {
         t.fileWith("a", pattern(100000));
         t.fileWith("b", pattern(100000));
         return QStringList{"a", "b"};
     },
     std::nullopt,
     false,
     {"b"}},
};

class ContentTrees : public ::testing::TestWithParam<TreeCase>
{
};

} // namespace

TEST_P(ContentTrees, MarksAsAPlainByteComparisonDoes)
{
    const TreeCase& tc = GetParam();
    // Root reads a file whatever its mode, so the closed file would not be unreadable. When the
    // rerun took place its outcome stands for this test; otherwise the case runs right here.
    if (tc.unprivileged) {
        const UnprivilegedRerun rerun = rerunAsNobodyUnderRoot();
        if (!rerun.unavailable.isEmpty())
            GTEST_SKIP() << rerun.unavailable.toStdString();
        if (rerun.done) {
            EXPECT_TRUE(rerun.passed) << rerun.output.toStdString();
            return;
        }
    }
    for (const Keys keys : {Keys::ByPath, Keys::Stamped}) {
        SCOPED_TRACE(keys == Keys::ByPath ? "keys by path" : "keys stamped by the walk");
        // A new tree for each way of keying, because a case may change its files during the run.
        TempTree tree;
        const Layout run = groupOf(tree, tc.make(tree), 1, keys);
        ContentCompareSettings settings;
        // Writes at the middle, offset 50000 of 100000, so the end blocks already read stay as
        // they were.
        settings.betweenReads = [&] {
            for (const QString& name : tc.changedBetweenReads) {
                // The same size, other bytes, a later modification time.
                QFile file(tree.path(name));
                ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                file.seek(file.size() / 2);
                file.write("changed");
            }
        };
        RunObserver observer;
        StopFlag stop;
        const ContentCompareResult result =
            compareContents(run.entries, run.similar, settings, stop, observer);
        // Has to come after compareContents, which needs the files as they were made.
        const std::vector<ContentMark> expected = referenceMarks(run, tc.changedBetweenReads);
        EXPECT_EQ(describe(result.marks), describe(expected)) << tc.name;
        if (tc.maxBytesRead) {
            EXPECT_LE(result.bytesRead, *tc.maxBytesRead) << tc.name;
        }
    }
}

TEST(ContentCompare, AFileWrittenToAfterTheWalkIsNotTakenForTheFileTheWalkSaw)
{
    // The walk's stamp says what the lists show; a file written to since is not compared as if
    // it were still that file.
    TempTree tree;
    tree.fileWith("a", pattern(100000));
    tree.fileWith("b", pattern(100000));
    const Layout run = groupOf(tree, {"a", "b"}, 1, Keys::Stamped);
    {
        QFile file(tree.path("b"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.write(pattern(100000, 1));
    }
    // Leaves the access time alone and sets a fixed modification time, so that it differs from the
    // stamp even if the write fell within the same clock tick.
    struct timespec later[2] = {{0, UTIME_OMIT}, {2000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, tree.path("b").toUtf8().constData(), later, 0), 0);
    RunObserver observer;
    const ContentCompareResult result = compareContents(run.entries, run.similar, {}, {}, observer);
    const std::size_t first = run.similar.headerRow(0) + 1;
    EXPECT_EQ(result.marks[first + 1].state, ContentMark::State::Unreadable);
    // With b out of the comparison, a has no partner to be identical to.
    EXPECT_NE(result.marks[first].state, ContentMark::State::Identical);
}

INSTANTIATE_TEST_SUITE_P(Trees, ContentTrees, ::testing::ValuesIn(kTreeCases),
                         [](const ::testing::TestParamInfo<TreeCase>& info) {
                             // GoogleTest takes only letters, digits and underscores here:
                             // "zero-length files" becomes zero_length_files.
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

// c differs only at byte 100000, outside the end blocks, so all three files need both reads: 3 *
// (8192 + 200000) = 624576 bytes. Reading once per group would give three times that.
TEST(ContentCompare, AFileInSeveralGroupsIsReadOnceAndTheOrderOfASpinningDiskGivesTheSameMarks)
{
    TempTree tree;
    tree.fileWith("a", pattern(200000));
    tree.fileWith("b", pattern(200000));
    tree.fileWith("c", changedAt(pattern(200000), 100000));
    for (const bool rotational : {false, true}) {
        const Layout run = groupOf(tree, {"a", "b", "c"}, 3);
        ContentCompareSettings settings;
        settings.rotational = rotational;
        RunObserver observer;
        const ContentCompareResult result = compareContents(run.entries, run.similar, settings, {}, observer);
        EXPECT_EQ(result.files, 3);
        EXPECT_EQ(result.bytesRead, 3 * (kEnds + 200000)) << rotational;
        EXPECT_EQ(describe(result.marks), describe(referenceMarks(run, {}))) << rotational;
    }
}

TEST(ContentCompare, AStopEndsTheReadWithinABlockAndLeavesTheRestUncompared)
{
    // Holes read as fast as memory copies, and progress is told every tenth of a second: the files
    // are large enough that a busy machine's late stop still comes long before their end.
    constexpr qint64 kSparse = qint64{16} << 30;
    TempTree tree;
    sparseFile(tree, "s1", kSparse);
    sparseFile(tree, "s2", kSparse);
    tree.fileWith("a", pattern(5000));
    tree.fileWith("b", pattern(5000));
    const Layout run = groupOf(tree, {"s1", "s2", "a", "b"});

    // The stop comes with the first progress of the whole files' reads.
    struct StopAtProgress : RunObserver
    {
        StopFlag* stop = nullptr;
        bool armed = false;
        void contentProgress(const ContentProgress& progress) override
        {
            // The ends come to 2 * 8192 for the sparse files plus 2 * 5000 for the small ones,
            // 26384 bytes, so a higher count means that whole files are being read.
            if (armed && progress.bytesRead > 2 * kEnds + 10000)
                *stop = true;
        }
    } observer;
    StopFlag stop;
    observer.stop = &stop;
    ContentCompareSettings settings;
    settings.betweenReads = [&] {
        observer.armed = true;
    };
    const ContentCompareResult result = compareContents(run.entries, run.similar, settings, stop, observer);
    EXPECT_LT(result.bytesRead, kSparse);
    const std::size_t first = run.similar.headerRow(0) + 1;
    // Equal as far as they were read, but unfinished, so neither identical nor unique may be
    // claimed.
    EXPECT_EQ(result.marks[first].state, ContentMark::State::NotCompared);
    EXPECT_EQ(result.marks[first + 1].state, ContentMark::State::NotCompared);
    // The small files, whole after their ends, were compared before the stop.
    EXPECT_EQ(result.marks[first + 2], (ContentMark{ContentMark::State::Identical, 1, 0}));
    EXPECT_EQ(result.marks[first + 3], (ContentMark{ContentMark::State::Identical, 1, 0}));
}

#include "base/FileEntry.h"
#include "base/FileSystem.h"
#include "base/SizeText.h"
#include "base/TextUtil.h"
#include "engine/EntryListReader.h"
#include "engine/SearchRun.h"
#include "support/ByteFiles.h"
#include "support/RecordingRunHost.h"
#include "support/TempTree.h"
#include "widgets/WindowTexts.h"

#include <gtest/gtest.h>

#include <random>

#include <sys/stat.h>

// Every record goes into the compact list and comes back exactly: records a walk makes, records
// read back from a list, and records of any other shape, which are kept whole.

namespace {

std::string describe(const FileEntry& e)
{
    return QStringList{e.fullPath,
                       e.baseName,
                       e.fileType,
                       e.sizeKB,
                       e.folderPath,
                       e.cueAudio,
                       e.extension,
                       QString::fromLatin1(e.nativePathBytes.toHex()),
                       QString::number(e.sizeBytes),
                       e.cueAudioMissing ? QStringLiteral("audio missing") : QString()}
        .join(QStringLiteral(" | "))
        .toStdString();
}

// Each accessor gives what the whole record holds.
void expectSameRecords(const FileEntryList& list, const std::vector<FileEntry>& records,
                       const std::string& what)
{
    ASSERT_EQ(list.size(), records.size()) << what;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const FileEntry& want = records[i];
        ASSERT_EQ(list[i], want) << what << " record " << i << "\n got  " << describe(list[i]) << "\n want "
                                 << describe(want);
        EXPECT_EQ(list.fullPath(i), want.fullPath) << what << " " << i;
        EXPECT_EQ(list.baseNameView(i), want.baseName) << what << " " << i;
        EXPECT_EQ(list.fileType(i), want.fileType) << what << " " << i;
        EXPECT_EQ(list.sizeKB(i), want.sizeKB) << what << " " << i;
        EXPECT_EQ(list.folderPath(i), want.folderPath) << what << " " << i;
        EXPECT_EQ(list.cueAudio(i), want.cueAudio) << what << " " << i;
        EXPECT_EQ(list.extension(i), want.extension) << what << " " << i;
        EXPECT_EQ(list.sizeBytes(i), want.sizeBytes) << what << " " << i;
        EXPECT_EQ(list.nativePath(i), want.nativePath()) << what << " " << i;
    }
}

QString randomText(std::mt19937& random, int maxLength)
{
    // Latin, Chinese, dots, blanks, a TAB and a character outside the basic plane.
    static const QString pieces[] = {"a", "Z", "歌", "曲", ".", " ", "\t", "-", "(", "]", "😀", "é", "0"};
    const int length = std::uniform_int_distribution<int>(0, maxLength)(random);
    QString text;
    for (int i = 0; i < length; ++i)
        text += pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(random)];
    return text;
}

// A record as a walk makes it, or, one time in three, with one field off the walk's shape.
FileEntry randomRecord(std::mt19937& random)
{
    static const QString folders[] = {"/", "/music", "/music/歌手 甲", "/a.b/c", "/trailing/"};
    static const std::pair<QString, QString> types[] = {
        {"mp3", "MP3 音频"}, {"", "文件"}, {"ape", "APE 音频"}, {"cue", "CUE 文件"}, {"mp3", "另一种描述"}};
    FileEntry e;
    e.folderPath = folders[std::uniform_int_distribution<std::size_t>(0, std::size(folders) - 1)(random)];
    const auto& [extension, fileType] =
        types[std::uniform_int_distribution<std::size_t>(0, std::size(types) - 1)(random)];
    QString name = randomText(random, 8);
    if (!extension.isEmpty() || random() % 2)
        name += u'.' + (random() % 2 ? extension : extension.toUpper());
    if (name.isEmpty())
        name = QStringLiteral("x");
    e.fullPath = text::joinFolderAndName(e.folderPath, name);
    const qsizetype dot = name.lastIndexOf(u'.');
    e.baseName = dot < 0 || dot == name.size() - 1 ? name : name.left(dot);
    e.extension = extension;
    e.fileType = fileType;
    static const qint64 sizes[] = {0, 1, 127, 128, 1023, 1024, 5'000'000, std::numeric_limits<qint64>::max()};
    e.sizeBytes = sizes[std::uniform_int_distribution<std::size_t>(0, std::size(sizes) - 1)(random)];
    e.sizeKB = formatSizeKB(e.sizeBytes);
    if (random() % 4 == 0)
        e.cueAudio = randomText(random, 5) + QStringLiteral("【不存在】");
    if (random() % 5 == 0)
        e.nativePathBytes = e.fullPath.toUtf8().replace("a", "\xb8\xe8");
    switch (random() % 12) {
    case 0:
        e.fullPath += QStringLiteral("/elsewhere"); // not the folder joined with the name
        break;
    case 1:
        e.baseName += u' '; // not the name up to its extension
        break;
    case 2:
        e.sizeKB = QStringLiteral("1,2"); // not the size formatted
        break;
    case 3:
        e.folderPath.clear();
        break;
    case 4:
        e = FileEntry{}; // nothing at all
        break;
    default:
        break;
    }
    return e;
}

} // namespace

TEST(CompactEntries, RandomRecordsComeBackExactly)
{
    for (unsigned seed = 1; seed <= 200; ++seed) {
        std::mt19937 random(seed);
        std::vector<FileEntry> records;
        FileEntryList list;
        const int count = std::uniform_int_distribution<int>(0, 300)(random);
        for (int i = 0; i < count; ++i) {
            records.push_back(randomRecord(random));
            list.push_back(records.back());
        }
        const std::string what = "seed " + std::to_string(seed);
        expectSameRecords(list, records, what);
        // A copy is a list of its own; keeping some records keeps them as they were.
        FileEntryList copy = list;
        list = FileEntryList();
        expectSameRecords(copy, records, what + " (copy)");
        copy.keepIf([](std::size_t i) { return i % 3 != 1; });
        std::vector<FileEntry> kept;
        for (std::size_t i = 0; i < records.size(); ++i)
            if (i % 3 != 1)
                kept.push_back(records[i]);
        expectSameRecords(copy, kept, what + " (kept)");
        if (HasFailure())
            return;
    }
}

TEST(CompactEntries, NamesLongerThanABlockOfNamesAndManyNames)
{
    FileEntryList list;
    std::vector<FileEntry> records;
    for (int i = 0; i < 70'000; ++i) {
        FileEntry e;
        e.folderPath = QStringLiteral("/m");
        // Every thousandth name is long, so names fill blocks unevenly.
        const QString base = i % 1000 == 0 ? QString(30'000, u'长') : QStringLiteral("歌曲 %1").arg(i);
        e.baseName = base;
        e.fullPath = e.folderPath + u'/' + base + QStringLiteral(".mp3");
        e.extension = QStringLiteral("mp3");
        e.fileType = QStringLiteral("MP3 音频");
        e.sizeBytes = i;
        e.sizeKB = formatSizeKB(i);
        records.push_back(e);
        list.push_back(e);
    }
    expectSameRecords(list, records, "long names");
}

TEST(CompactEntries, MoreExtensionsThanARecordNumbers)
{
    // Every file of its own extension and type, appended as the walk appends them: the later ones
    // are kept whole, texts and size.
    FileEntryList list;
    const std::int32_t folder = list.addFolder(QStringLiteral("/m"));
    std::vector<FileEntry> records;
    for (int i = 0; i < 70'000; ++i) {
        FileEntry e;
        e.folderPath = QStringLiteral("/m");
        e.extension = QStringLiteral("x%1").arg(i);
        e.fileType = QStringLiteral("类型 %1").arg(i);
        e.baseName = QStringLiteral("f");
        e.fullPath = QStringLiteral("/m/f.") + e.extension;
        e.sizeBytes = 1000 + i;
        e.sizeKB = formatSizeKB(e.sizeBytes);
        records.push_back(e);
        list.appendFile(folder, QStringView(e.fullPath).sliced(3),
                        list.extensionNumber(e.extension, e.fileType), e.sizeBytes);
    }
    expectSameRecords(list, records, "many extensions");
}

// A walk over names of every kind: the records it makes, put through another compact list and
// through the TSV a list is written in and read back, are the same records.
TEST(CompactEntries, WalkedAndListedRecordsRoundTrip)
{
    TempTree tree;
    for (const QByteArray& name : bytefiles::hostileNames())
        tree.fileBytes("a/" + name + ".mp3", "abc");
    tree.fileBytes("a/专辑.cue", "FILE \"missing.ape\" WAVE\n");
    tree.fileBytes("b/没有扩展名", "x");
    tree.fileBytes("b/ends with dot.", "xy");
    tree.fileBytes("b/Upper.MP3", QByteArray(5000, 'z'));
    RunState state;
    RecordingRunHost host(state);
    host.root = tree.root();
    host.patterns = QStringLiteral("*.*");
    host.modeIndex = -1;
    PosixFileSystem fs;
    performSearchRun(state, host, fs);
    ASSERT_TRUE(host.entries);
    const FileEntryList& walked = *host.entries;
    ASSERT_GE(walked.size(), bytefiles::hostileNames().size() + 4);

    std::vector<FileEntry> records(walked.begin(), walked.end());
    FileEntryList again;
    for (const FileEntry& e : records)
        again.push_back(e);
    expectSameRecords(again, records, "walked");

    // The TSV form keeps the texts as shown, a missing audio file marked in its text; the bytes
    // of a name that is not UTF-8 and the exact size are not in it, so those come back as the
    // list's reader makes them.
    QByteArray tsv;
    for (const FileEntry& e : records) {
        const QString cueAudio =
            e.cueAudioMissing ? e.cueAudio + windowtexts::missingAudioMark() : e.cueAudio;
        QStringList fields{e.fullPath, e.baseName, e.fileType, e.sizeKB, e.folderPath, cueAudio, e.extension};
        for (QString& field : fields)
            field.replace(u'\\', QStringLiteral("\\\\"))
                .replace(u'\t', QStringLiteral("\\t"))
                .replace(u'\n', QStringLiteral("\\n"))
                .replace(u'\r', QStringLiteral("\\r"));
        tsv += fields.join(u'\t').toUtf8() + '\n';
    }
    FileEntryList read;
    EntryListReader reader;
    const auto error = reader.read(QByteArrayView(tsv), read);
    ASSERT_FALSE(error) << error->line;
    std::vector<FileEntry> expected = records;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        expected[i].nativePathBytes.clear();
        expected[i].sizeBytes = read.sizeBytes(i);
        if (expected[i].cueAudioMissing) {
            expected[i].cueAudio += windowtexts::missingAudioMark();
            expected[i].cueAudioMissing = false;
        }
        EXPECT_EQ(formatSizeKB(read.sizeBytes(i)), records[i].sizeKB) << i;
    }
    expectSameRecords(read, expected, "read back");
}

// A run that will compare contents keeps what the walk saw of each file, the file's own stat, and
// the stamps follow their records when the list is filtered or copied; other runs keep none.
TEST(CompactEntries, AWalkForContentKeepsEachFilesStamp)
{
    TempTree tree;
    tree.fileBytes("a/one.mp3", "1");
    tree.fileBytes("a/two.ape", "22");
    tree.fileBytes("b/three.mp3", "333");
    tree.symlink(tree.path("a/one.mp3"), "b/link.mp3");
    for (const bool content : {false, true}) {
        RunState state;
        RecordingRunHost host(state);
        host.root = tree.root();
        host.modeIndex = -1;
        RunOptions options = host.options();
        options.compareContent = content;
        PosixFileSystem fs;
        performSearchRun(state, options, host, fs);
        ASSERT_TRUE(host.entries);
        FileEntryList walked = *host.entries;
        ASSERT_EQ(walked.size(), 4u);
        walked.keepIf([&](std::size_t i) { return walked.extension(i) == QStringLiteral("mp3"); });
        const FileEntryList copy = walked;
        ASSERT_EQ(copy.size(), 3u);
        for (std::size_t i = 0; i < copy.size(); ++i) {
            SCOPED_TRACE(copy.fullPath(i).toStdString());
            struct stat info;
            ASSERT_EQ(::stat(copy.nativePath(i).constData(), &info), 0);
            const FileStamp expected{
                {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)},
                info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec,
                info.st_ctim.tv_sec * 1000000000LL + info.st_ctim.tv_nsec};
            EXPECT_EQ(copy.stamp(i), content ? expected : FileStamp{});
        }
    }
}

// Stamps follow their records through filtering, copying and adding again; a file appended before
// the list kept stamps, and a record given whole, has none.
TEST(CompactEntries, StampsFollowTheirRecordsInLargeLists)
{
    auto stampOf = [](std::size_t i) {
        return FileStamp{{7, 1000 + i}, static_cast<qint64>(i), static_cast<qint64>(2 * i)};
    };
    FileEntryList list;
    const std::int32_t folder = list.addFolder(QStringLiteral("/m"));
    const int mp3 = list.extensionNumber(QStringLiteral("mp3"), QStringLiteral("MP3"));
    list.appendFile(folder, u"before.mp3", mp3, 1); // appended before stamps were kept: unknown
    list.keepStamps();
    constexpr std::size_t kFiles = 5000;
    for (std::size_t i = 1; i < kFiles; ++i) {
        list.appendFile(folder, QStringLiteral("%1.mp3").arg(i), mp3, 1);
        list.stampLast(stampOf(i));
    }
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < kFiles; ++i)
        if (i % 3 != 1 && (i < 2000 || i > 4200))
            kept.push_back(i);
    list.keepIf([](std::size_t i) { return i % 3 != 1 && (i < 2000 || i > 4200); });
    FileEntryList copy = list;
    list = FileEntryList();
    FileEntry whole;
    whole.fullPath = QStringLiteral("/elsewhere/x.mp3");
    copy.push_back(whole);
    copy.appendFile(folder, u"after.mp3", mp3, 1);
    copy.stampLast(stampOf(kFiles));
    kept.push_back(kFiles + 1); // the record given whole: unknown
    kept.push_back(kFiles);

    ASSERT_EQ(copy.size(), kept.size());
    for (std::size_t k = 0; k < kept.size(); ++k) {
        const std::size_t was = kept[k];
        const FileStamp expected = was == 0 || was == kFiles + 1 ? FileStamp{} : stampOf(was);
        ASSERT_EQ(copy.stamp(k), expected) << k << " was " << was;
    }
    EXPECT_EQ(copy.stamp(kept.size()), FileStamp{});
}

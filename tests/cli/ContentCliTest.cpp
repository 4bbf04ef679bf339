/*
 * Runs the command-line program as a child process over temporary folders and checks what
 * `--content` adds: a number shared by similar files with identical bytes, the figures of
 * `--stats`, and a hash cache kept between runs. A test builds its files first, then passes the
 * tree as an argument and a second temporary folder as the cache home. Runs given the same cache
 * folder share state, so their order matters: the first fills the cache and a later one must read
 * nothing. The last test also opens the cache database directly through SQLite.
 */
#include "TsvRecords.h"
#include "support/TempTree.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

// Output stays as raw bytes because the CSV check looks at exact line ends, while errors are
// decoded for text searches.
struct CliResult
{
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// Copies the system environment and overrides just two variables. The folder given decides whether
// two runs share one cache or start from an empty one.
QProcessEnvironment environmentWithCache(const QString& cacheHome)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), cacheHome);
    // The column titles compared are the Chinese ones.
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("zh_CN"));
    return environment;
}

// Waits for the program to end, at most two minutes, and only then reads both streams.
// MINGJING_CLI_PATH has to be a string literal at compile time.
CliResult runCli(const QStringList& arguments, const QString& cacheHome)
{
    QProcess process;
    process.setProcessEnvironment(environmentWithCache(cacheHome));
    process.start(QStringLiteral(MINGJING_CLI_PATH), arguments);
    process.waitForFinished(120000);
    return {process.exitCode(), process.readAllStandardOutput(),
            QString::fromUtf8(process.readAllStandardError())};
}

// A whole-name group of five files: two pairs of identical files and one unique, all of one size.
void makeGroup(const TempTree& tree, const QString& folder = QStringLiteral("m"))
{
    // Equal sizes mean that size alone cannot tell the files apart. The a pair is song and song
    // (live), the b pair is x/song and song (copy), and c stands alone.
    tree.fileWith(folder + "/song.mp3", QByteArray(20000, 'a'));
    tree.fileWith(folder + "/x/song.mp3", QByteArray(20000, 'b'));
    tree.fileWith(folder + "/song (live).mp3", QByteArray(20000, 'a'));
    tree.fileWith(folder + "/song (copy).mp3", QByteArray(20000, 'b'));
    tree.fileWith(folder + "/song (other).mp3", QByteArray(20000, 'c'));
}

// Finds the line "name: digits", so "content files: 5" gives 5. The multiline option lets ^ match
// at the start of each line, and escaping keeps the name literal. A missing line gives -1, which
// cannot be mistaken for a figure of 0.
qint64 statsFigure(const QString& err, const QString& name)
{
    const QRegularExpression line(QStringLiteral("^") + QRegularExpression::escape(name) +
                                      QStringLiteral(": (\\d+)"),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(err);
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

} // namespace

TEST(ContentCli, TheSetNumberIsTheLastFieldOfEachSimilarRecordInEveryFormat)
{
    TempTree tree;
    TempTree cache;
    makeGroup(tree);

    const CliResult tsv = runCli({"--content", "--format", "tsv", tree.root()}, cache.root());
    ASSERT_EQ(tsv.exitCode, 0) << tsv.err.toStdString();
    // The bytes of each file, told by its name and folder.
    auto contentOf = [](const QStringList& record) {
        const QString name = record[1];
        if (name.contains(QStringLiteral("live")))
            return 'a';
        if (name.contains(QStringLiteral("copy")))
            return 'b';
        if (name.contains(QStringLiteral("other")))
            return 'c';
        // Two files are both named plain "song"; only the folder field separates them, the one
        // under /x holding 'b'.
        return record[4].endsWith(QStringLiteral("/x")) ? 'b' : 'a';
    };
    // Group by group: files of the same bytes share a number, numbered from 1 in the group's
    // order; a file alone with its bytes has none. A whole-name header is the group's first file.
    std::vector<std::vector<std::pair<char, QString>>> groups;
    for (const QStringList& record : tsvRecords(tsv.out)) {
        ASSERT_EQ(record.size(), 8);
        // A 1 in this field opens a new group. The check after it stops the test before back()
        // could be called on an empty list.
        if (record[5] == QStringLiteral("1"))
            groups.emplace_back();
        ASSERT_FALSE(groups.empty());
        groups.back().emplace_back(contentOf(record), record[7]);
    }
    ASSERT_FALSE(groups.empty());
    for (const auto& group : groups) {
        // Counting comes first, since whether a file gets a number depends on files later in the
        // group.
        std::map<char, int> count;
        for (const auto& [content, set] : group)
            ++count[content];
        std::map<char, QString> numberOf;
        for (const auto& [content, set] : group) {
            if (count[content] < 2) {
                EXPECT_EQ(set, QString());
                continue;
            }
            // The next number is worked out before the insertion, from the contents numbered so
            // far, and try_emplace leaves a known content's number alone. For contents in the
            // order a, b, a, b, c: a gets 1, b gets 2, the later a and b keep theirs, and c was
            // skipped above.
            const auto [at, added] =
                numberOf.try_emplace(content, QString::number(static_cast<int>(numberOf.size()) + 1));
            EXPECT_EQ(set, at->second) << content;
        }
    }

    const CliResult csv = runCli({"--content", "--format", "csv", tree.root()}, cache.root());
    ASSERT_EQ(csv.exitCode, 0);
    // Splitting at LF leaves the CR of a CRLF line end on its line, and an empty piece after the
    // last one.
    const QList<QByteArray> lines = csv.out.split('\n');
    EXPECT_TRUE(lines[0].endsWith(",组标题,内容\r"));
    EXPECT_TRUE(csv.out.contains("/song (copy).mp3,song (copy),mp3,"));
    for (const QByteArray& line : lines.mid(1)) {
        if (!line.isEmpty()) {
            // Six commas make seven fields. Plain counting works as long as no name or path holds
            // a comma.
            EXPECT_EQ(line.count(','), 6) << line.toStdString();
        }
    }

    const CliResult text = runCli({"--content", "--format", "text", tree.root()}, cache.root());
    ASSERT_EQ(text.exitCode, 0);
    const QString shown = QString::fromUtf8(text.out);
    EXPECT_TRUE(shown.section(u'\n', 0, 0).endsWith(QStringLiteral("内容")));
    // This file belongs to the b pair, so its line ends in two spaces and a set number, 1 or 2 by
    // the group's order.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("song \\(copy\\).*  [12]\\n")).match(shown).hasMatch())
        << shown.toStdString();

    // Without the option nothing is compared and no field is added.
    const CliResult plain = runCli({"--format", "tsv", "--stats", tree.root()}, cache.root());
    // Statistics are asked for in this run, so that the absence of content figures in them means
    // something.
    for (const QStringList& record : tsvRecords(plain.out))
        EXPECT_EQ(record.size(), 7);
    EXPECT_FALSE(plain.err.contains(QStringLiteral("content")));
}

TEST(ContentCli, StatsCountFilesBytesAndTheCache)
{
    TempTree tree;
    TempTree cache;
    makeGroup(tree);
    // With an empty cache this run reads 5 * 8192 = 40960 bytes of ends and 4 * 20000 = 80000
    // bytes of whole files, 120960 in all. The c file already differs at its ends and is not read
    // whole.
    const CliResult first = runCli({"--content", "--stats", tree.root()}, cache.root());
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_EQ(statsFigure(first.err, "content files"), 5);
    // Every file's ends, then the four files of the two pairs whole.
    EXPECT_EQ(statsFigure(first.err, "content read"), 5 * 8192 + 4 * 20000);
    EXPECT_EQ(statsFigure(first.err, "content cached"), 0);
    const CliResult second = runCli({"--content", "--stats", tree.root()}, cache.root());
    EXPECT_EQ(statsFigure(second.err, "content read"), 0);
    EXPECT_EQ(statsFigure(second.err, "content cached"), 5);
    EXPECT_EQ(second.out, first.out);
    EXPECT_TRUE(QFile::exists(cache.path(QStringLiteral("棠岚名镜/content-hashes.sqlite"))));
}

TEST(ContentCli, ACorruptCacheIsToldOnceOnStandardErrorAndReplaced)
{
    TempTree tree;
    TempTree cache;
    makeGroup(tree);
    // A run of z has no SQLite header, so it cannot be read as a database.
    cache.fileWith(QStringLiteral("棠岚名镜/content-hashes.sqlite"), QByteArray(5000, 'z'));
    const CliResult run = runCli({"--content", "--format", "tsv", tree.root()}, cache.root());
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err.count(QStringLiteral("内容缓存")), 1) << run.err.toStdString();
    // The bad file is set aside under a new name, and exactly one such file must be found.
    EXPECT_EQ(QDir(cache.path(QStringLiteral("棠岚名镜")))
                  .entryList({QStringLiteral("content-hashes.sqlite.*.broken")}, QDir::Files)
                  .size(),
              1);
    // A second run that reports nothing shows that the first left a usable cache behind.
    EXPECT_EQ(runCli({"--content", "--format", "tsv", tree.root()}, cache.root()).err, QString());
}

TEST(ContentCli, TwoProgramsWritingTheCacheAtOnceLeaveItWhole)
{
    TempTree tree;
    TempTree cache;
    // Enough files for many batches each, in two trees, hashed by two programs at once.
    for (const char* folder : {"one", "two"}) {
        // Sizes cycle through 100, 101 and 102 bytes, giving each tree 500 identical files of each
        // size.
        for (int i = 0; i < 1500; ++i)
            tree.fileWith(QStringLiteral("%1/%2/song.mp3").arg(folder).arg(i), QByteArray(100 + i % 3, 'a'));
    }
    QProcess one;
    QProcess two;
    for (QProcess* process : {&one, &two})
        process->setProcessEnvironment(environmentWithCache(cache.root()));
    // Both programs are started before either is waited for, so their writes to the shared cache
    // can overlap.
    one.start(QStringLiteral(MINGJING_CLI_PATH),
              {"--content", "--stats", "--format", "tsv", tree.path("one")});
    two.start(QStringLiteral(MINGJING_CLI_PATH),
              {"--content", "--stats", "--format", "tsv", tree.path("two")});
    qint64 filesCompared = 0;
    for (QProcess* process : {&one, &two}) {
        ASSERT_TRUE(process->waitForFinished(120000));
        EXPECT_EQ(process->exitCode(), 0);
        const QString err = QString::fromUtf8(process->readAllStandardError());
        EXPECT_FALSE(err.contains(QStringLiteral("内容缓存"))) << err.toStdString();
        filesCompared += statsFigure(err, QStringLiteral("content files"));
    }
    EXPECT_GT(filesCompared, 2000);

    sqlite3* db = nullptr;
    // SQLite takes file names as UTF-8. Opening read-only keeps the check from creating or
    // changing the file.
    const QByteArray file = cache.path(QStringLiteral("棠岚名镜/content-hashes.sqlite")).toUtf8();
    ASSERT_EQ(sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
    // A sound database answers with the single row "ok"; otherwise the rows describe the damage.
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    // Statements are finalized before sqlite3_close, which otherwise returns SQLITE_BUSY and
    // leaves the connection open.
    sqlite3_finalize(check);
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM files", -1, &count, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    // The trees share no path, so the rows must equal the sum of both programs' files; fewer would
    // mean lost writes.
    EXPECT_EQ(sqlite3_column_int(count, 0), filesCompared);
    sqlite3_finalize(count);
    sqlite3_close(db);

    // The right number of rows does not prove the hashes usable; a rerun that reads nothing does.
    for (const char* folder : {"one", "two"}) {
        const CliResult again =
            runCli({"--content", "--stats", "--format", "tsv", tree.path(folder)}, cache.root());
        EXPECT_EQ(statsFigure(again.err, "content read"), 0) << folder;
    }
}

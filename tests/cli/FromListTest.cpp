/*
 * Runs the command-line program as a child process and checks that a saved TSV list, given through
 * `--from-list`, can stand in for walking the folders. The tests build a temporary tree, save the
 * program's own full list of it, and compare the output of a walk byte for byte with that of a run
 * fed from a file or standard input. Several lists must read as one joined list. Faulty lists and
 * arguments must give exit code 2, nothing on standard output and a message, whereas an empty list
 * succeeds without output.
 */
#include "support/CliLanguage.h"
#include "support/TempTree.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Output is kept as bytes, so that names which do not decode cleanly are still compared exactly as
// written.
struct CliResult
{
    int exitCode = -1;
    QByteArray out;
    QString err;
};

CliResult runCli(const QStringList& arguments, const QByteArray& input = QByteArray(),
                 const QString& language = QStringLiteral("zh_CN"))
{
    QProcess process;
    speakToCliIn(process, language);
    process.start(QStringLiteral(MINGJING_CLI_PATH), arguments);
    process.waitForStarted();
    process.write(input);
    // Closing the channel gives the program its end of input; a run with `--from-list -` would
    // otherwise wait for more. With the default empty input it meets the end at once.
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return {process.exitCode(), process.readAllStandardOutput(),
            QString::fromUtf8(process.readAllStandardError())};
}

// Saves a walk of `root` in the form `--from-list` reads back. It uses EXPECT because ASSERT
// macros need a function returning void, so a failed run is reported and its output still
// returned.
QByteArray allFilesTsv(const QString& root)
{
    const CliResult run = runCli({"--list", "all", "--format", "tsv", root});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return run.out;
}

// Opening for writing empties an existing file, so one path can serve case after case. The file is
// closed on return, so the bytes are written out before the next run starts.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Names that test every escape and decoding, alike enough to form groups in each name mode, some
// of equal size, and cue sheets naming a present and a missing audio file.
void makeAwkwardTree(const TempTree& tree)
{
    // 3000 bytes come up three times in this tree and 5000 twice, once in a .flac and once in an
    // upper-case .MP3, which gives `--same-size` and the extension options something to decide.
    tree.file("专辑/歌手甲-情歌[现场].mp3", 3000);
    tree.file("专辑/歌手甲-情歌.mp3", 3000);
    tree.file("专辑/歌手乙-老歌(remix).flac", 5000);
    tree.file("专辑/tab\there-情歌.mp3", 10);
    tree.file("专辑/line\nfeed-情歌.MP3", 5000);
    tree.file("专辑/carriage\rreturn-老歌.mp3", 10);
    tree.file("专辑/back\\slash\\t-老歌.flac", 1);
    // The byte 0xff never occurs in valid UTF-8, so this name cannot be decoded without loss, yet
    // the list must lead to the same output as the walk.
    tree.fileBytes("专辑/bad\xff-情歌.mp3", QByteArray(3000, 'x'));
    tree.fileWith("专辑/歌手甲-情歌.cue", "FILE \"歌手甲-情歌.mp3\" WAVE\r\n");
    tree.fileWith("专辑/missing.cue", "FILE \"gone.wav\" WAVE\n");
    tree.file("其他/歌手甲-情歌.mp3", 1);
    tree.file("其他/no extension", 1);
    tree.file("其他/.hidden", 1);
}

} // namespace

TEST(FromList, AListReadBackGivesTheListsOfTheWalk)
{
    TempTree tree;
    makeAwkwardTree(tree);
    // One list taken without any filter serves all the options below, so modes and patterns are
    // applied on reading it back.
    const QByteArray list = allFilesTsv(tree.root());
    const TempTree elsewhere; // the list is not one of the files walked
    const QString listPath = elsewhere.path("list.tsv");
    writeFile(listPath, list);

    const QStringList options[] = {
        {"--name-mode", "0"},
        {"--name-mode", "1"},
        {"--name-mode", "2"},
        {"--name-mode", "3"},
        {"--name-mode", "0", "--same-size"},
        {"--name-mode", "3", "--same-size"},
        {"--name-mode", "1", "--ext-rule", "可以相同", "--min-length", "2"},
        {"--name-mode", "0", "--ext-rule", "不相同"},
        {"--name-mode", "3", "--patterns", "*.mp3;*.CUE"},
        {"--list", "all", "--patterns", "*.flac"},
        {"--list", "all"},
    };
    for (const QStringList& option : options) {
        const QStringList common = QStringList(option) << "--format"
                                                       << "tsv";
        // Copies of `common` are extended because << appends in place; adding to it directly would
        // carry one run's arguments into the next.
        const CliResult walked = runCli(QStringList(common) << tree.root());
        const CliResult listed = runCli(QStringList(common) << "--from-list" << listPath);
        ASSERT_EQ(walked.exitCode, 0) << walked.err.toStdString();
        ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
        // Two empty outputs would be equal as well, so the walk must have found something for the
        // comparison to count.
        EXPECT_FALSE(walked.out.isEmpty()) << option.join(' ').toStdString();
        EXPECT_EQ(listed.out, walked.out) << option.join(' ').toStdString();
        EXPECT_TRUE(listed.err.isEmpty()) << listed.err.toStdString();

        const CliResult fromInput = runCli(QStringList(common) << "--from-list"
                                                               << "-",
                                           list);
        EXPECT_EQ(fromInput.exitCode, 0);
        EXPECT_EQ(fromInput.out, walked.out) << option.join(' ').toStdString();
    }
}

TEST(FromList, ListsOfSeveralMachinesReadAsOne)
{
    TempTree tree;
    tree.file("a/歌手甲-情歌.mp3", 10);
    tree.file("a/歌手乙-情歌.mp3", 20);
    tree.file("b/歌手甲-老歌.mp3", 10);
    tree.file("b/歌手丙-情歌 (live).mp3", 30);
    const QByteArray listA = allFilesTsv(tree.path("a"));
    const QByteArray listB = allFilesTsv(tree.path("b"));
    // The list files lie inside the tree, so the whole walk below is limited to *.mp3 to leave
    // them out. The lists themselves were taken earlier and from the subfolders, so they hold the
    // audio files alone.
    writeFile(tree.path("joined.tsv"), listA + listB);
    writeFile(tree.path("a.tsv"), listA);
    // This list starts with a byte-order mark. It is read below as the second of four, where the
    // message must still name the fourth, so the mark may not count as a fault.
    writeFile(tree.path("b.tsv"), "\xEF\xBB\xBF" + listB);

    // The only files of equal size are the two of 10 bytes, one in each folder, so with
    // `--same-size` a result that is not empty needs both lists together.
    for (const QStringList& option :
         {QStringList{"--name-mode", "3", "--same-size"}, QStringList{"--list", "all"}}) {
        const QStringList common = QStringList(option) << "--format"
                                                       << "tsv";
        const CliResult whole = runCli(QStringList(common) << "--patterns"
                                                           << "*.mp3" << tree.root());
        const CliResult listed = runCli(QStringList(common) << "--from-list" << tree.path("joined.tsv"));
        ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
        EXPECT_FALSE(listed.out.isEmpty());
        EXPECT_EQ(listed.out, whole.out) << option.join(' ').toStdString();
        // Each list given on its own, one of them on standard input, reads as the lists joined.
        const CliResult given =
            runCli(QStringList(common) << "--from-list" << tree.path("a.tsv") << "--from-list=-", listB);
        ASSERT_EQ(given.exitCode, 0) << given.err.toStdString();
        EXPECT_EQ(given.out, whole.out) << option.join(' ').toStdString();
    }

    // A fault names the list by its place as well, its lines counted from its own first one.
    const CliResult faulty = runCli({"--from-list", tree.path("a.tsv"), "--from-list", tree.path("b.tsv"),
                                     "--from-list", tree.path("a.tsv"), "--from-list", "-"},
                                    listA + "/x\tx\tT\t1\t/\t\t\n");
    EXPECT_EQ(faulty.exitCode, 2);
    EXPECT_TRUE(faulty.out.isEmpty());
    EXPECT_TRUE(faulty.err.contains(
        QStringLiteral("标准输入（第 4 个列表，共 4 个）：第 3 行：第 4 个字段（大小）：大小 '1'")))
        << faulty.err.toStdString();
}

TEST(FromList, AFaultyListPrintsNothingButWhereAndWhat)
{
    TempTree tree;
    tree.file("歌手甲-情歌.mp3", 10);
    tree.file("歌手甲-情歌 (live).mp3", 10);
    const QByteArray good = allFilesTsv(tree.root());
    ASSERT_EQ(good.count('\n'), 2);
    const struct
    {
        QByteArray line;
        const char* what;
    } cases[] = {
        {"/x/a.mp3\ta\tMP3 音频\t0.01\t/x\tmp3\n", "6 fields"},
        {"/x/a\\q.mp3\ta\tMP3 音频\t0.01\t/x\t\tmp3\n", "'\\q' is not an escape"},
        {"/x/a.mp3\ta\\\tMP3 音频\t0.01\t/x\t\tmp3\n", "a backslash ends the field"},
        {"/x/a.mp3\ta\tMP3 音频\t12 KB\t/x\t\tmp3\n", "size '12 KB'"},
        {"\ta\tMP3 音频\t0.01\t/x\t\tmp3\n", "the full path is empty"},
        {"/x/a\xff.mp3\ta\xff\tMP3 音频\t0.01\t/x\t\tmp3\n", "not valid UTF-8"},
    };
    const QString listPath = tree.path("faulty.tsv");
    for (const auto& c : cases) {
        // Good records stand on both sides of the faulty one, so empty output shows that not even
        // those already read are printed.
        const QByteArray text = good + c.line + good;
        writeFile(listPath, text);
        for (const QString& format : {QStringLiteral("tsv"), QStringLiteral("text")}) {
            // The cases are worded in English; the Chinese words are those of the other tests.
            const CliResult fromFile = runCli({"--list", "all", "--format", format, "--from-list", listPath},
                                              {}, QStringLiteral("en"));
            const CliResult fromInput =
                runCli({"--format", format, "--from-list", "-"}, text, QStringLiteral("en"));
            // The file run asks for all files and the input run leaves the kind of list at its
            // default; both must refuse alike.
            for (const CliResult& result : {fromFile, fromInput}) {
                EXPECT_EQ(result.exitCode, 2) << c.what;
                EXPECT_TRUE(result.out.isEmpty()) << c.what << ": " << result.out.toStdString();
                EXPECT_TRUE(result.err.contains(QStringLiteral("line 3: "))) << result.err.toStdString();
                EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.what))) << result.err.toStdString();
            }
            // Checked for the file run alone, as standard input has no path to name.
            EXPECT_TRUE(fromFile.err.contains(listPath)) << fromFile.err.toStdString();
        }
    }
}

TEST(FromList, RefusalsAndEmptyInput)
{
    TempTree tree;
    tree.folder("a folder");
    writeFile(tree.path("empty.tsv"), QByteArray());
    // The message is a part to be found in standard error. The third case gives a list together
    // with a folder to walk, and the fourth gives the option without its value.
    const struct
    {
        QStringList arguments;
        const char* message;
    } refusals[] = {
        {{"--from-list", tree.path("missing.tsv")}, "missing.tsv"},
        {{"--from-list", tree.path("a folder")}, "a folder"},
        {{"--from-list", tree.path("empty.tsv"), tree.root()}, "--from-list"},
        {{"--from-list"}, "--from-list"},
        {{"--from-list", tree.path("empty.tsv"), "--patterns", "mp3"}, "请设置需要搜索文件的扩展名！"},
        // No line ends: refused at once, not read into memory.
        {{"--from-list", "/dev/zero"}, "/dev/zero：第 1 行：该行超过 65536 字节"},
    };
    // /dev/zero never ends, so a reader waiting for a line end would run into the time limit of
    // runCli instead of exiting with 2.
    for (const auto& c : refusals) {
        const CliResult result = runCli(c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(result.out.isEmpty());
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.message))) << result.err.toStdString();
    }

    // Having no records is not a fault, whichever kind of list is asked for. The input runs pass
    // no bytes, so `-` is an empty list too.
    for (const QString& list : {QStringLiteral("all"), QStringLiteral("similar")}) {
        const CliResult fromFile =
            runCli({"--list", list, "--format", "tsv", "--from-list", tree.path("empty.tsv")});
        const CliResult fromInput =
            runCli({"--list", list, "--format", "tsv", "--same-size", "--from-list", "-"});
        for (const CliResult& result : {fromFile, fromInput}) {
            EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
            EXPECT_TRUE(result.out.isEmpty());
            EXPECT_TRUE(result.err.isEmpty());
        }
    }
}

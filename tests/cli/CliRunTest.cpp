/*
 * Runs the built command-line program as a child process and checks its exit status, standard
 * output and standard error. A test lays out files in a TempTree, runs the program over it, and
 * takes TSV output apart with tsvRecords or splits CSV and text into lines. runCli collects the
 * output in memory, while runCliInto sends it to a file so that failed writes can be provoked. The
 * statuses expected are 0 for success, 1 for output that could not be written and 2 for refused
 * arguments. Expected words are Chinese unless a test asks for English.
 */
#include "TsvRecords.h"
#include "support/CliLanguage.h"
#include "support/TempTree.h"

#include <QFile>
#include <QProcess>

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// Output stays as raw bytes so that a byte order mark and exact bytes can be compared; messages
// are decoded from UTF-8 because they are searched as text.
struct CliResult
{
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// Blocks until the child ends, for at most 60 seconds. The language is set before start, because
// what is set on a QProcess takes hold when its child is launched.
CliResult runCli(const QStringList& arguments, const QString& language = QStringLiteral("zh_CN"))
{
    QProcess process;
    speakToCliIn(process, language);
    process.start(QStringLiteral(MINGJING_CLI_PATH), arguments);
    process.waitForFinished(60000);
    return {process.exitCode(), process.readAllStandardOutput(),
            QString::fromUtf8(process.readAllStandardError())};
}

// A run whose standard output goes to `output`, a file that takes at most `sizeLimit` bytes when
// one is given (what a full disk does part way through a list).
CliResult runCliInto(const QStringList& arguments, const QString& output, rlim_t sizeLimit = RLIM_INFINITY)
{
    QProcess process;
    // The messages compared are the English ones.
    speakToCliIn(process, QStringLiteral("en"));
    // The file is truncated as the child starts, so a second run into the same path begins at zero
    // bytes and its size limit counts from there.
    process.setStandardOutputFile(output);
    // The modifier runs in the child between fork and exec, so the limit binds the program and not
    // the test process.
    process.setChildProcessModifier([sizeLimit] {
        if (sizeLimit == RLIM_INFINITY)
            return;
        // By default this signal would kill the child before it could report anything. An ignored
        // signal stays ignored across exec, so the program sees an ordinary write error.
        std::signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails with EFBIG
        rlimit limit{sizeLimit, sizeLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    process.start(QStringLiteral(MINGJING_CLI_PATH), arguments);
    process.waitForFinished(60000);
    // `out` is left empty because the output went to the file; a caller that wants it must read
    // that.
    return {process.exitCode(), {}, QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

TEST(CliRun, PrintsBothListsAsTsv)
{
    TempTree tree;
    // Sizes are shown in KB with two decimals, so 2048 and 2050 bytes both read 2.00 (2050 / 1024
    // = 2.002). That makes these two files a same-size pair although their byte counts differ.
    tree.file("a/abc.mp3", 2048);
    tree.file("a/abc (live).mp3", 2050);
    tree.file("b/xabcx.wav", 10);
    tree.file("b/abc.mp3", 4096);
    tree.file("b/ab.mp3", 1);
    // The tab in the name checks that a field holding the separator comes back whole from
    // tsvRecords. The 21 bytes of content give the 0.02 expected below.
    tree.fileWith("b/tab\there.cue", "FILE \"abc.mp3\" WAVE\r\n");
    const QString a = tree.path("a");
    const QString b = tree.path("b");

    CliResult all = runCli({"--list", "all", "--format", "tsv", tree.root()});
    ASSERT_EQ(all.exitCode, 0) << all.err.toStdString();
    const auto rows = tsvRecords(all.out);
    // One record for each of the six files: TSV has no title row.
    ASSERT_EQ(rows.size(), 6u);
    // The fields are full path, name without extension, type, size in KB, folder, the audio file a
    // cue sheet names, and extension. Within a folder the records follow the name, which puts the
    // cue sheet fifth, between abc.mp3 and xabcx.wav.
    EXPECT_EQ(rows[0], QStringList({a + "/abc (live).mp3", "abc (live)", "MP3 音频", "2.00", a, "", "mp3"}));
    EXPECT_EQ(rows[4], QStringList({b + "/tab\there.cue", "tab\there", "CD 映像标记文件", "0.02", b,
                                    "abc.mp3", "cue"}));
    for (const QStringList& row : rows)
        EXPECT_EQ(row.size(), 7);

    // In this list the first field is empty and the sixth is the group mark, with 1 on the record
    // that opens a group. The size group comes first, then a group for each name found inside
    // others: `abc`, then `ab`. The second `abc` opens no group of its own, and xabcx.wav stays
    // out because its extension differs.
    CliResult similar = runCli({"--ext-rule", "same", "--same-size", "--format", "tsv", tree.root()});
    ASSERT_EQ(similar.exitCode, 0);
    const auto groups = tsvRecords(similar.out);
    const QStringList expected[] = {
        {"", "文件大小：2.00", "", "", "", "1", ""},
        {"", "abc (live)", "MP3 音频", "2.00", a, "", "mp3"},
        {"", "abc", "MP3 音频", "2.00", a, "", "mp3"},
        {"", "abc", "MP3 音频", "2.00", a, "1", "mp3"}, // a/abc opens its group
        {"", "abc (live)", "MP3 音频", "2.00", a, "", "mp3"},
        {"", "abc", "MP3 音频", "4.00", b, "", "mp3"},
        {"", "ab", "MP3 音频", "0.00", b, "1", "mp3"},
        {"", "abc (live)", "MP3 音频", "2.00", a, "", "mp3"},
        {"", "abc", "MP3 音频", "2.00", a, "", "mp3"},
        {"", "abc", "MP3 音频", "4.00", b, "", "mp3"},
    };
    // Stops the test on a wrong count, since the loop below indexes `expected` by the size of
    // `groups`.
    ASSERT_EQ(groups.size(), std::size(expected));
    for (std::size_t i = 0; i < groups.size(); ++i)
        EXPECT_EQ(groups[i], expected[i]) << i;
}

TEST(CliRun, ACueSheetsMissingAudioFileIsMarkedInTheLists)
{
    TempTree tree;
    tree.fileWith("a/disc.cue", "FILE \"gone.wav\" WAVE\r\n");
    tree.fileWith("a/here.cue", "FILE \"here.wav\" WAVE\r\n");
    tree.file("a/here.wav");

    // The pattern keeps here.wav out of the list, yet its cue sheet must not be marked: the mark
    // depends on the disk, not on what is listed.
    const CliResult tsv = runCli({"--list", "all", "--format", "tsv", "--patterns", "*.cue", tree.root()});
    ASSERT_EQ(tsv.exitCode, 0) << tsv.err.toStdString();
    const auto rows = tsvRecords(tsv.out);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][5], QStringLiteral("gone.wav【不存在】"));
    EXPECT_EQ(rows[1][5], QStringLiteral("here.wav"));

    const CliResult text = runCli({"--list", "all", "--format", "text", "--patterns", "*.cue", tree.root()});
    ASSERT_EQ(text.exitCode, 0);
    EXPECT_TRUE(QString::fromUtf8(text.out).contains(QStringLiteral("gone.wav【不存在】")));
    EXPECT_FALSE(QString::fromUtf8(text.out).contains(QStringLiteral("here.wav【不存在】")));
}

TEST(CliRun, RefusalsGoToStandardErrorWithStatusTwo)
{
    TempTree tree;
    // The last case looks for the option's name alone, so the wording around it is free to change.
    const struct
    {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{"--patterns", "mp3", tree.root()}, "请设置需要搜索文件的扩展名！"},
        {{tree.path("missing")}, "文件夹不存在！ 请重新指定文件夹！"},
        {{""}, "请指定搜索目录！"},
        {{"--min-length", "0", tree.root()}, "--min-length"},
    };
    for (const auto& c : cases) {
        CliResult result = runCli(c.arguments);
        EXPECT_EQ(result.exitCode, 2);
        // A script reading standard output must not take a message for a record.
        EXPECT_TRUE(result.out.isEmpty());
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.message))) << result.err.toStdString();
    }
}

TEST(CliRun, TextFormatMarksGroupsAndEndsWithASummary)
{
    TempTree tree;
    tree.file("歌手甲-情歌[现场].mp3");
    tree.file("歌手甲-老歌.mp3");
    tree.file("sub/歌手乙-情歌.mp3");
    CliResult result = runCli({"--name-mode", "1", tree.root()});
    ASSERT_EQ(result.exitCode, 0);
    // Empty lines are dropped first, so the indexes below count lines with text: titles at 0, a
    // group header at 1, its two members, and the next header at 4.
    const QStringList lines = QString::fromUtf8(result.out).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 7);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("■ 歌手甲")));
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("■ 情歌")));
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("搜索目录：2个，耗时：")));
    // The count covers rows and not distinct files: three files give two headers and four members,
    // which makes 6. The two folders are the root and `sub`.
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("文件数：6")));
}

// Output that does not reach its file fails the run with the system's reason, whatever was being
// written: a list cut short must not pass for a whole one.
TEST(CliRun, OutputThatCannotBeWrittenFailsTheRun)
{
    TempTree tree;
    tree.file("歌手甲-情歌.mp3", 10);
    tree.file("sub/歌手甲-情歌.mp3", 10);
    // /dev/full can be opened but fails writes with "No space left on device". Help and version
    // are included because such short output can sit in a buffer, where the failure shows only
    // once it is flushed.
    const QStringList toFullDevice[] = {
        {"--list", "all", "--format", "tsv", tree.root()},
        {"--format", "tsv", tree.root()},
        {"--list", "all", "--format", "csv", tree.root()},
        {"--format", "text", tree.root()},
        {"--help"},
        {"--version"},
    };
    for (const QStringList& arguments : toFullDevice) {
        const CliResult result = runCliInto(arguments, QStringLiteral("/dev/full"));
        EXPECT_EQ(result.exitCode, 1) << arguments.join(' ').toStdString();
        EXPECT_TRUE(
            result.err.contains(QStringLiteral("cannot write standard output: No space left on device")))
            << result.err.toStdString();
    }

    // A list of many records cut part way by a file-size limit, in each format.
    QByteArray list;
    // The records have the seven fields of the TSV list. Together they come to about 1.1 MB, far
    // more than the 64 KiB allowed below, so the cut falls in the middle of the list.
    for (int i = 0; i < 20'000; ++i)
        list += "/m/歌曲 " + QByteArray::number(i) + ".mp3\t歌曲 " + QByteArray::number(i) +
                "\tMP3 音频\t1.00\t/m\t\tmp3\n";
    const QString listPath = tree.path("list.tsv");
    QFile file(listPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(list);
    // Closing flushes the list to disk before a child reads it.
    file.close();
    const QString output = tree.path("out");
    for (const char* format : {"tsv", "csv", "text"}) {
        const QStringList arguments{"--list", "all", "--format", format, "--from-list", listPath};
        // The same run without a limit has to succeed first; otherwise a failure below could come
        // from the list or the format instead of the cut.
        ASSERT_EQ(runCliInto(arguments, output).exitCode, 0) << format;
        const CliResult cut = runCliInto(arguments, output, 64 * 1024);
        EXPECT_EQ(cut.exitCode, 1) << format;
        EXPECT_TRUE(cut.err.contains(QStringLiteral("cannot write standard output: File too large")))
            << cut.err.toStdString();
    }
}

TEST(CliRun, HelpAndVersion)
{
    CliResult help = runCli({"--help"}, QStringLiteral("en"));
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: mingjing-cli"));
    EXPECT_TRUE(runCli({"--help"}).out.startsWith("用法：mingjing-cli"));
    CliResult version = runCli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // This number has to be kept in step with the version the program prints.
    EXPECT_TRUE(version.out.contains("1.3.930"));
}

// The command line speaks the system's language in its help, messages, table titles and CSV
// header row; its TSV records, which --from-list reads back, are the same in every language but
// for the file type, the system's description.
TEST(CliRun, WordsFollowTheLanguageButTsvRecordsDoNot)
{
    TempTree tree;
    tree.file("a/歌手甲-情歌.mp3", 2048);
    tree.file("b/歌手甲-情歌.mp3", 2048);
    tree.file("b/README", 2048);
    tree.fileWith("b/disc.cue", "FILE \"gone.wav\" WAVE\r\n");

    // The two argument lists cover both kinds of record: plain files, and groups whose header
    // carries words of its own.
    for (const QStringList& arguments : {QStringList{"--list", "all"}, QStringList{"--same-size"}}) {
        const QStringList tsv = arguments + QStringList{"--format", "tsv", tree.root()};
        const auto chinese = tsvRecords(runCli(tsv, QStringLiteral("zh_CN")).out);
        const auto english = tsvRecords(runCli(tsv, QStringLiteral("en")).out);
        ASSERT_EQ(chinese.size(), english.size());
        // With no records the comparison loop would pass without checking anything.
        ASSERT_FALSE(chinese.empty());
        bool typesDiffer = false;
        for (std::size_t i = 0; i < chinese.size(); ++i) {
            // Putting the Chinese type into a copy of the English record lets one comparison cover
            // the other fields.
            QStringList withoutType = english[i];
            withoutType[2] = chinese[i][2];
            EXPECT_EQ(withoutType, chinese[i]) << i;
            // One differing type is enough, as group headers have an empty type in both languages.
            typesDiffer = typesDiffer || english[i][2] != chinese[i][2];
        }
        EXPECT_TRUE(typesDiffer) << "the type descriptions follow the language";
    }
    // The marks inside TSV records stay as the reader of lists knows them.
    const CliResult sizes = runCli({"--same-size", "--format", "tsv", tree.root()}, QStringLiteral("en"));
    EXPECT_TRUE(sizes.out.contains("\t文件大小：2.00\t")) << sizes.out.toStdString();
    const CliResult cue = runCli({"--list", "all", "--format", "tsv", "--patterns", "*.cue", tree.root()},
                                 QStringLiteral("en"));
    EXPECT_TRUE(cue.out.contains("\tgone.wav【不存在】\t")) << cue.out.toStdString();

    // The byte order mark is a literal of its own before the titles. Joined to `Full`, the `F`
    // would be read as another hex digit of the `\xBF` escape. The three folders counted are the
    // root, `a` and `b`.
    const struct
    {
        QStringList arguments;
        const char* language;
        const char* begins; // the first line of standard output, or of standard error
        const char* contains;
    } cases[] = {
        {{"--list", "all", "--format", "csv"},
         "en",
         "\xEF\xBB\xBF"
         "Full path,Name,Extension,Size (KB),Folder",
         ""},
        {{"--list", "all", "--format", "csv"},
         "zh_CN",
         "\xEF\xBB\xBF"
         "完整路径,文件名,扩展名,大小(KB),文件夹",
         ""},
        {{"--format", "csv", "--same-size"},
         "en",
         "\xEF\xBB\xBF"
         "Full path,Name,Extension,Size (KB),Folder,Group header",
         "File size: 2.00"},
        {{"--list", "all"}, "en", "  Name", "Folders searched: 3, time taken: "},
        {{"--list", "all"}, "zh_CN", "  文件名", "搜索目录：3个，耗时："},
        {{"--list", "all", "--patterns", "*.cue"}, "en", "  Name", "gone.wav [missing]"},
        {{"--ext-rule", "different"}, "en", "  Name", ""},
        {{"--ext-rule", "不相同"}, "en", "  Name", ""},
        {{"--bogus"}, "en", "mingjing-cli: unrecognized option '--bogus'", "Try 'mingjing-cli --help'"},
        {{"--bogus"}, "zh_CN", "mingjing-cli: 无法识别的选项“--bogus”", "mingjing-cli --help"},
        {{"--ext-rule", "x"}, "en", "mingjing-cli: option --ext-rule takes same, different or any", ""},
        {{"--patterns", "mp3"}, "en", "Please give the extensions of the files to search for!", ""},
    };
    for (const auto& c : cases) {
        const QStringList arguments = c.arguments + QStringList{tree.root()};
        const CliResult result = runCli(arguments, QString::fromLatin1(c.language));
        // A refused run has its words on standard error, so one `begins` column serves both
        // outcomes.
        const QString shown = result.exitCode == 0 ? QString::fromUtf8(result.out) : result.err;
        const std::string what =
            (arguments.join(u' ') + u' ' + QString::fromLatin1(c.language)).toStdString();
        EXPECT_TRUE(shown.startsWith(QString::fromUtf8(c.begins))) << what << "\n" << shown.toStdString();
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.contains))) << what << "\n" << shown.toStdString();
    }
}

TEST(CliRun, ProtectAddsAFieldAtTheEndOfEachSimilarRecord)
{
    TempTree tree;
    tree.file("keep/abc.mp3", 2048);
    tree.file("loose/abc.mp3", 2048);
    tree.file("loose/abc (live).mp3", 10);
    tree.file("other/solo.mp3", 5);
    // The link gives `keep` a second name. The records are expected to carry the real folder, so
    // protection has to resolve the link before it compares.
    ASSERT_EQ(::symlink(tree.pathBytes("keep").constData(), tree.pathBytes("link").constData()), 0);
    const QString keep = tree.path("keep");
    const QString loose = tree.path("loose");

    // The TSV records gain their last field: 1 for a protected member, empty otherwise; the
    // folder may be named through a link, and given more than once.
    const QStringList tsvArguments{"--same-size", "--format", "tsv", tree.root()};
    const CliResult plain = runCli(tsvArguments);
    // `other` shows that the option can be repeated. Its one file matches nothing in the tree, so
    // it adds no mark to expect.
    const CliResult marked =
        runCli(QStringList{"--protect", tree.path("link"), "--protect=" + tree.path("other")} + tsvArguments);
    ASSERT_EQ(marked.exitCode, 0) << marked.err.toStdString();
    const auto plainRecords = tsvRecords(plain.out);
    const auto markedRecords = tsvRecords(marked.out);
    ASSERT_EQ(plainRecords.size(), markedRecords.size());
    ASSERT_FALSE(plainRecords.empty());
    for (std::size_t i = 0; i < plainRecords.size(); ++i) {
        // Checked before index 7 is read. Group headers must have the eighth field too, though
        // theirs is empty.
        ASSERT_EQ(markedRecords[i].size(), 8) << i;
        EXPECT_EQ(markedRecords[i].mid(0, 7), plainRecords[i]) << i;
        // A header has no folder and so never counts as a protected file.
        const bool keptFile = plainRecords[i][4] == keep && !plainRecords[i][1].isEmpty();
        EXPECT_EQ(markedRecords[i][7], keptFile ? QStringLiteral("1") : QString()) << i;
    }

    // CSV: a column of its own, last; text: a column of its own too.
    const CliResult csv = runCli({"--protect", keep, "--format", "csv", tree.root()});
    ASSERT_EQ(csv.exitCode, 0);
    const QStringList csvLines = QString::fromUtf8(csv.out).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // At least the title row and the three `abc` files, which match by name here since --same-size
    // is not given.
    ASSERT_GE(csvLines.size(), 4) << csv.out.toStdString();
    EXPECT_TRUE(csvLines[0].endsWith(QStringLiteral(",组标题,受保护")));
    for (const QString& line : csvLines.mid(1)) {
        // A plain split is enough because these names hold no comma that would need quoting.
        const QStringList fields = line.split(u',');
        ASSERT_EQ(fields.size(), 7) << line.toStdString();
        EXPECT_EQ(fields[6], fields[4] == keep ? QStringLiteral("1") : QString()) << line.toStdString();
    }
    const CliResult text = runCli({"--protect", keep, tree.root()});
    ASSERT_EQ(text.exitCode, 0);
    const QStringList textLines = QString::fromUtf8(text.out).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(textLines.size(), 5) << text.out.toStdString();
    EXPECT_TRUE(textLines[0].endsWith(QStringLiteral("受保护")));
    // Starts after the titles and takes two lines fewer than there are, which leaves out the
    // footer as well. The comparison works both ways: a line from `keep` must end in the mark and
    // any other line must not. The space after `keep` makes the whole folder match and not just
    // the start of a longer path.
    for (const QString& line : textLines.mid(1, textLines.size() - 2)) // the footer aside
        EXPECT_EQ(line.endsWith(QStringLiteral(" 1")), line.contains(keep + u' ')) << line.toStdString();
    (void)loose;

    // A folder that is not there protects nothing, and says so.
    const CliResult missing = runCli(QStringList{"--protect", tree.path("nowhere")} + tsvArguments);
    // A missing protected folder is a warning, not a refusal: the list is still printed with
    // status 0.
    ASSERT_EQ(missing.exitCode, 0);
    EXPECT_TRUE(missing.err.contains(tree.path("nowhere")));
    // The fallback `absent` tells a record without an eighth field from one whose field is empty;
    // the field must be there even when nothing is protected.
    for (const QStringList& record : tsvRecords(missing.out))
        EXPECT_EQ(record.value(7, QStringLiteral("absent")), QString());
}

TEST(CliRun, FoldsMatchTraditionalAndFullWidthNamesAndListThemAsOnDisk)
{
    TempTree tree;
    // One pair differs by a traditional and a simplified character, the other by full-width and
    // ordinary letters, so each fold has a pair that it alone can join.
    tree.file("a/周杰倫-晴天.mp3", 10);
    tree.file("b/周杰伦-晴天.mp3", 20);
    tree.file("a/ＡＢＣ.mp3", 30);
    tree.file("b/ABC.mp3", 40);
    // Takes the second field of every record, so group headers and members come back in one list.
    auto names = [](const QByteArray& out) {
        QStringList shown;
        for (const QStringList& record : tsvRecords(out))
            shown.append(record.at(1));
        return shown;
    };

    // Off by default: only the token 晴天 meets.
    CliResult plain = runCli({"--name-mode", "3", "--format", "tsv", tree.root()});
    ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    QStringList plainNames = names(plain.out);
    // Sorted so that the check depends on which names appear and not on their order. The three are
    // the header 晴天 and its two members.
    plainNames.sort();
    EXPECT_EQ(plainNames, QStringList({"周杰伦-晴天", "周杰倫-晴天", "晴天"}));

    // Token headers show the folded key; members keep their names as on disk.
    CliResult tokens =
        runCli({"--name-mode", "3", "--fold-variants", "--fold-width", "--format", "tsv", tree.root()});
    ASSERT_EQ(tokens.exitCode, 0) << tokens.err.toStdString();
    const QStringList shown = names(tokens.out);
    EXPECT_TRUE(shown.contains(QStringLiteral("周杰伦"))) << shown.join(u' ').toStdString();
    // `contains` on a string list compares whole entries, so the member 周杰倫-晴天 does not count as
    // the bare token. What is ruled out is a header in the unfolded spelling.
    EXPECT_FALSE(shown.contains(QStringLiteral("周杰倫"))) << shown.join(u' ').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("周杰倫-晴天")));
    EXPECT_TRUE(shown.contains(QStringLiteral("ABC")));
    EXPECT_TRUE(shown.contains(QStringLiteral("ＡＢＣ")));

    // Whole names: each fold joins its own pair; the all-files list is the same with or without.
    CliResult variants = runCli({"--fold-variants", "--format", "tsv", tree.root()});
    ASSERT_EQ(variants.exitCode, 0) << variants.err.toStdString();
    // Whole-name groups have no separate header record, as the first member opens the group. Two
    // records therefore mean one joined pair, with the full-width pair still apart.
    EXPECT_EQ(names(variants.out).size(), 2);
    EXPECT_TRUE(names(variants.out).contains(QStringLiteral("周杰伦-晴天")));
    CliResult width = runCli({"--fold-width", "--format", "tsv", tree.root()});
    EXPECT_EQ(names(width.out).size(), 2);
    EXPECT_TRUE(names(width.out).contains(QStringLiteral("ＡＢＣ")));
    // Folding changes how names are matched, not what is listed, so the two outputs must be equal
    // byte for byte.
    EXPECT_EQ(
        runCli({"--list", "all", "--fold-variants", "--fold-width", "--format", "tsv", tree.root()}).out,
        runCli({"--list", "all", "--format", "tsv", tree.root()}).out);
}

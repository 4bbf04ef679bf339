#include "lists/ListCsvExport.h"
#include "ListFixtures.h"
#include "base/FileSystem.h"
#include "base/ListCsv.h"
#include "base/RunState.h"
#include "cli/ListPrinter.h"
#include "lists/AllFilesModel.h"
#include "lists/FileIconCache.h"
#include "lists/SimilarFilesModel.h"
#include "support/CliLanguage.h"
#include "support/PrintedList.h"
#include "support/RecordingRunHost.h"
#include "support/TempTree.h"

#include <QBuffer>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <optional>

#include <sys/resource.h>

#include <gtest/gtest.h>

namespace {

const QByteArray kByteOrderMark("\xEF\xBB\xBF");

// A CSV file read by the letter of RFC 4180: every record ends in CRLF, a field is either bare
// (no comma, quote, CR or LF) or quoted with inner quotes doubled. Anything else is refused, so a
// writer that bends the rules fails here rather than in a spreadsheet.
struct CsvFile
{
    bool byteOrderMark = false;
    std::vector<QStringList> records;
};

std::optional<CsvFile> readCsv(const QByteArray& bytes)
{
    CsvFile file;
    qsizetype i = 0;
    const qsizetype n = bytes.size();
    if (bytes.startsWith(kByteOrderMark)) {
        file.byteOrderMark = true;
        i = kByteOrderMark.size();
    }
    QStringList record;
    while (i < n) {
        QByteArray field;
        if (bytes[i] == '"') {
            for (++i;; ++i) {
                if (i == n)
                    return std::nullopt; // unclosed quote
                if (bytes[i] == '"') {
                    if (i + 1 < n && bytes[i + 1] == '"') {
                        field += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += bytes[i];
            }
        } else {
            for (; i < n && bytes[i] != ',' && bytes[i] != '\r' && bytes[i] != '\n'; ++i) {
                if (bytes[i] == '"')
                    return std::nullopt; // a quote in a bare field
                field += bytes[i];
            }
        }
        QStringDecoder utf8(QStringDecoder::Utf8);
        record.append(utf8.decode(field));
        if (utf8.hasError())
            return std::nullopt;
        if (i < n && bytes[i] == ',') {
            ++i;
            if (i == n)
                return std::nullopt; // a record cut after a comma
        } else if (i + 1 < n && bytes[i] == '\r' && bytes[i + 1] == '\n') {
            file.records.push_back(record);
            record.clear();
            i += 2;
        } else {
            return std::nullopt; // a bare CR or LF, text after a closing quote, or no CRLF at the end
        }
    }
    return file;
}

const QStringList kAllColumns{QStringLiteral("完整路径"), QStringLiteral("文件名"), QStringLiteral("扩展名"),
                              QStringLiteral("大小(KB)"), QStringLiteral("文件夹")};
const QStringList kSimilarColumns = kAllColumns + QStringList{QStringLiteral("组标题")};

// The records after the column names, each checked to have as many fields as there are columns.
std::vector<QStringList> recordsOf(const QByteArray& bytes, const QStringList& columns)
{
    const std::optional<CsvFile> file = readCsv(bytes);
    if (!file) {
        ADD_FAILURE() << "not RFC 4180";
        return {};
    }
    EXPECT_TRUE(file->byteOrderMark);
    if (file->records.empty() || file->records.front() != columns) {
        ADD_FAILURE() << "column names";
        return {};
    }
    for (const QStringList& record : file->records)
        EXPECT_EQ(record.size(), columns.size());
    return {file->records.begin() + 1, file->records.end()};
}

QByteArray exported(const ResultListModel& model)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const ListCsvOutcome outcome = writeListCsv(model, buffer);
    EXPECT_TRUE(outcome.ok) << outcome.error.toStdString();
    return buffer.data();
}

QByteArray runCli(const QStringList& arguments)
{
    QProcess process;
    // Compared with the window's export, which the tests make in Chinese.
    speakToCliIn(process, QStringLiteral("zh_CN"));
    process.start(QStringLiteral(MINGJING_CLI_PATH), arguments);
    process.waitForFinished(60000);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

const QStringList* recordNamed(const std::vector<QStringList>& records, const QString& name,
                               bool header = false)
{
    for (const QStringList& record : records)
        if (record.at(1) == name && (record.size() < 6 || (record.at(5) == QStringLiteral("是")) == header))
            return &record;
    return nullptr;
}

// A list model needs an icon cache; these lists show no icons.
class ListCsvExport : public ::testing::Test
{
protected:
    FileIconCache m_icons{[](const QString&) {
        return QIcon();
    }};
};

} // namespace

TEST_F(ListCsvExport, FieldsAreQuotedOnlyWhenTheyMustBe)
{
    const struct
    {
        QString field;
        QByteArray written;
    } cases[] = {
        {QStringLiteral("abc"), "abc"},
        {QString(), ""},
        {QStringLiteral("a b"), "a b"},
        {QStringLiteral("歌手甲"), QStringLiteral("歌手甲").toUtf8()},
        {QStringLiteral("1,024.00"), "\"1,024.00\""},
        {QStringLiteral("say \"hi\""), "\"say \"\"hi\"\"\""},
        {QStringLiteral("\""), "\"\"\"\""},
        {QStringLiteral("a\nb"), "\"a\nb\""},
        {QStringLiteral("a\rb"), "\"a\rb\""},
        {QStringLiteral("a\r\nb"), "\"a\r\nb\""},
        {QStringLiteral(" a"), "\" a\""},
        {QStringLiteral("a "), "\"a \""},
        {QStringLiteral("a\tb"), "a\tb"}, // only spaces count at the ends
        {QStringLiteral("it's"), "it's"},
    };
    for (const auto& c : cases) {
        QByteArray out("x,");
        csv::appendField(out, c.field);
        EXPECT_EQ(out, "x," + c.written) << c.field.toStdString();
        // The field reads back whole as the second of a record.
        const std::optional<CsvFile> file = readCsv(out + "\r\n");
        ASSERT_TRUE(file) << c.field.toStdString();
        ASSERT_EQ(file->records.size(), 1u);
        EXPECT_EQ(file->records[0], QStringList({QStringLiteral("x"), c.field}));
    }
}

// A field a spreadsheet program would run as a formula gets an apostrophe ahead, in the window's
// export and the command line's alike; quoting then goes by the field as written.
TEST_F(ListCsvExport, FieldsThatStartLikeFormulasGetAnApostrophe)
{
    const struct
    {
        QString field;
        QByteArray written;
    } cases[] = {
        {QStringLiteral("=HYPERLINK(\"http://x\")"), "\"'=HYPERLINK(\"\"http://x\"\")\""},
        {QStringLiteral("=1+2"), "'=1+2"},
        {QStringLiteral("+86 歌"), QStringLiteral("'+86 歌").toUtf8()},
        {QStringLiteral("-live"), "'-live"},
        {QStringLiteral("@SUM(A1)"), "'@SUM(A1)"},
        {QStringLiteral("\tcmd"), "'\tcmd"},
        {QStringLiteral("\r\n=x"), "\"'\r\n=x\""},
        {QStringLiteral("=a,b"), "\"'=a,b\""},
        {QStringLiteral("-"), "'-"},
    };
    for (const auto& c : cases) {
        QByteArray out("x,");
        csv::appendField(out, c.field);
        EXPECT_EQ(out, "x," + c.written) << c.field.toStdString();
        const std::optional<CsvFile> file = readCsv(out + "\r\n");
        ASSERT_TRUE(file) << c.field.toStdString();
        EXPECT_EQ(file->records.at(0), QStringList({QStringLiteral("x"), u'\'' + c.field}));
    }
    // Only the first character counts.
    for (const QString& field : {QStringLiteral("a=b"), QStringLiteral(" =x"), QStringLiteral("1-2"),
                                 QStringLiteral("'=x"), QStringLiteral("＝全角")}) {
        QByteArray out;
        csv::appendField(out, field);
        EXPECT_EQ(readCsv(out + "\r\n")->records.at(0).at(0), field) << field.toStdString();
    }

    TempTree tree;
    tree.file("=1+2.mp3", 10);
    tree.file("-live.mp3", 10);
    tree.file("@歌.-x", 10);
    RunState state;
    RecordingRunHost host(state);
    host.root = tree.root();
    PosixFileSystem fs;
    ASSERT_TRUE(performSearchRun(state, host, fs).started);
    AllFilesModel all(m_icons);
    all.fill(host.entries, m_icons.indexesFor(*host.entries));
    const QByteArray allCsv = exported(all);
    EXPECT_EQ(runCli({"--list", "all", "--format", "csv", tree.root()}), allCsv);
    const std::vector<QStringList> records = recordsOf(allCsv, kAllColumns);
    ASSERT_EQ(records.size(), 3u);
    for (const QStringList& record : records)
        EXPECT_TRUE(record.at(1).startsWith(u'\'')) << record.join(u',').toStdString();
    const QStringList* odd = recordNamed(records, QStringLiteral("'@歌"));
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->at(2), QStringLiteral("'-x"));
}

// One run over names that CSV must quote, shown by the window's two lists and printed by the
// command line: the bytes are the same, and they read back as the lists show their rows.
TEST_F(ListCsvExport, TheCommandLineWritesWhatTheWindowExports)
{
    TempTree tree;
    const QByteArray names[] = {"逗号,歌.mp3",          "say \"hi\".mp3", "new\nline.mp3",
                                "cr\r\nlf.mp3",         " 空格 .mp3",
                                "\xb8\xe8\xc7\xfa.mp3", // GBK, not UTF-8
                                "歌手甲-情歌.mp3"};
    for (const QByteArray folder : {"a/", "b/"}) {
        for (const QByteArray& name : names)
            tree.fileBytes(folder + name, QByteArray(2048, 'x'));
    }
    tree.file("b/big.mp3", 1024 * 1024);
    const QString a = tree.path("a");

    RunState state;
    RecordingRunHost host(state);
    host.root = tree.root();
    host.sameSize = true;
    PosixFileSystem fs;
    ASSERT_TRUE(performSearchRun(state, host, fs).started);
    ASSERT_TRUE(host.entries && host.similar);

    AllFilesModel all(m_icons);
    all.fill(host.entries, m_icons.indexesFor(*host.entries));
    SimilarFilesModel similar(m_icons);
    similar.fill(host.entries, host.similar, m_icons.indexesFor(*host.entries));
    const QByteArray allCsv = exported(all);
    const QByteArray similarCsv = exported(similar);

    EXPECT_EQ(printedList([&](ListPrinter& p) { p.csvAll(*host.entries); }), allCsv);
    EXPECT_EQ(printedList([&](ListPrinter& p) { p.csvSimilar(*host.entries, *host.similar); }), similarCsv);
    EXPECT_EQ(runCli({"--list", "all", "--format", "csv", tree.root()}), allCsv);
    EXPECT_EQ(runCli({"--same-size", "--format=csv", tree.root()}), similarCsv);

    // The raw form: quotes doubled, CRLF kept inside its quoted field, a size with a comma quoted,
    // every record ended by CRLF.
    EXPECT_TRUE(allCsv.startsWith(kByteOrderMark +
                                  QStringLiteral("完整路径,文件名,扩展名,大小(KB),文件夹\r\n").toUtf8()));
    EXPECT_TRUE(allCsv.contains(",\"say \"\"hi\"\"\",mp3,2.00,"));
    EXPECT_TRUE(allCsv.contains(",\"cr\r\nlf\",mp3,2.00,"));
    EXPECT_TRUE(allCsv.contains(",big,mp3,\"1,024.00\","));
    EXPECT_TRUE(allCsv.endsWith("\r\n"));

    const std::vector<QStringList> allRecords = recordsOf(allCsv, kAllColumns);
    ASSERT_EQ(allRecords.size(), host.entries->size());
    for (int row = 0; row < all.rowCount(); ++row) {
        const QStringList shown{all.rowFilePath(row), all.text(row, 0), all.text(row, 1), all.text(row, 2),
                                all.text(row, 3)};
        EXPECT_EQ(allRecords[static_cast<std::size_t>(row)], shown) << row;
    }
    const struct
    {
        QString name;
        QString fileName;
    } expected[] = {
        {QStringLiteral("逗号,歌"), QStringLiteral("逗号,歌.mp3")},
        {QStringLiteral("say \"hi\""), QStringLiteral("say \"hi\".mp3")},
        {QStringLiteral("new\nline"), QStringLiteral("new\nline.mp3")},
        {QStringLiteral("cr\r\nlf"), QStringLiteral("cr\r\nlf.mp3")},
        {QStringLiteral(" 空格 "), QStringLiteral(" 空格 .mp3")},
        // Not valid UTF-8 on disk: the text the list shows, decoded.
        {QStringLiteral("歌曲"), QStringLiteral("歌曲.mp3")},
    };
    for (const auto& e : expected) {
        const QStringList* record = recordNamed(allRecords, e.name);
        ASSERT_TRUE(record) << e.name.toStdString();
        EXPECT_EQ(*record, QStringList({a + u'/' + e.fileName, e.name, QStringLiteral("mp3"),
                                        QStringLiteral("2.00"), a}));
    }

    const std::vector<QStringList> similarRecords = recordsOf(similarCsv, kSimilarColumns);
    ASSERT_EQ(similarRecords.size(), host.similar->size());
    // A size group's header stands for no file: no path, no folder, its label as the name.
    const QStringList* sizeHeader = recordNamed(similarRecords, QStringLiteral("文件大小：2.00"), true);
    ASSERT_TRUE(sizeHeader);
    EXPECT_EQ(*sizeHeader, QStringList({QString(), QStringLiteral("文件大小：2.00"), QString(), QString(),
                                        QString(), QStringLiteral("是")}));
    // A whole-name header is the file that opened its group.
    const QStringList* nameHeader = recordNamed(similarRecords, QStringLiteral("cr\r\nlf"), true);
    ASSERT_TRUE(nameHeader);
    EXPECT_EQ(*nameHeader,
              QStringList({a + QStringLiteral("/cr\r\nlf.mp3"), QStringLiteral("cr\r\nlf"),
                           QStringLiteral("mp3"), QStringLiteral("2.00"), a, QStringLiteral("是")}));
    const QStringList* member = recordNamed(similarRecords, QStringLiteral("歌曲"));
    ASSERT_TRUE(member);
    EXPECT_EQ(member->at(5), QString());
}

// The export follows the list as it stands: its sorted order and a renamed row's texts, in the
// main lists and in a find-results list copied from one.
TEST_F(ListCsvExport, TheExportShowsTheListAsItStands)
{
    auto entries = entryList({fileEntry(QStringLiteral("/m"), QStringLiteral("中间"), QStringLiteral("mp3"),
                                        9728, QStringLiteral("9.50")),
                              fileEntry(QStringLiteral("/m"), QStringLiteral("阿"), QStringLiteral("MP3"),
                                        1048576, QStringLiteral("1,024.00")),
                              fileEntry(QStringLiteral("/n"), QStringLiteral("北方"), QStringLiteral("ape"),
                                        10240, QStringLiteral("10.00"))});
    AllFilesModel all(m_icons);
    all.fill(entries, m_icons.indexesFor(*entries));
    all.sortByHeaderClick(ResultListModel::SizeColumn); // descending: 阿, 北方, 中间
    all.setRowTexts(1, {QStringLiteral("/n/南,方.ape"), QByteArray("/n/南,方.ape"), QStringLiteral("南,方"),
                        QStringLiteral("ape")});
    const std::vector<QStringList> allRows = {
        {QStringLiteral("/m/阿.MP3"), QStringLiteral("阿"), QStringLiteral("mp3"), QStringLiteral("1,024.00"),
         QStringLiteral("/m")},
        {QStringLiteral("/n/南,方.ape"), QStringLiteral("南,方"), QStringLiteral("ape"),
         QStringLiteral("10.00"), QStringLiteral("/n")},
        {QStringLiteral("/m/中间.mp3"), QStringLiteral("中间"), QStringLiteral("mp3"), QStringLiteral("9.50"),
         QStringLiteral("/m")},
    };
    EXPECT_EQ(recordsOf(exported(all), kAllColumns), allRows);

    AllFilesModel found(m_icons);
    found.fillFromRows(all, {1, 2});
    EXPECT_EQ(recordsOf(exported(found), kAllColumns), std::vector<QStringList>({allRows[1], allRows[2]}));

    auto groups = std::make_shared<SimilarEntries>();
    groups->appendSizeHeader(QStringLiteral("9.50"));
    groups->appendMember(0);
    groups->appendNameHeader(2);
    groups->appendMember(1);
    SimilarFilesModel similar(m_icons);
    similar.fill(entries, groups, m_icons.indexesFor(*entries));
    similar.sortByHeaderClick(ResultListModel::NameColumn); // descending by name
    similar.setRowTexts(0, {QStringLiteral("/m/文.mp3"), QByteArray("/m/文.mp3"), QStringLiteral("文"),
                            QStringLiteral("mp3")});
    const std::vector<QStringList> similarRows = {
        {QStringLiteral("/m/文.mp3"), QStringLiteral("文"), QStringLiteral("mp3"), QStringLiteral("9.50"),
         QStringLiteral("/m"), QString()},
        {QString(), QStringLiteral("文件大小：9.50"), QString(), QString(), QString(), QStringLiteral("是")},
        {QStringLiteral("/n/北方.ape"), QStringLiteral("北方"), QStringLiteral("ape"),
         QStringLiteral("10.00"), QStringLiteral("/n"), QStringLiteral("是")},
        {QStringLiteral("/m/阿.MP3"), QStringLiteral("阿"), QStringLiteral("mp3"), QStringLiteral("1,024.00"),
         QStringLiteral("/m"), QString()},
    };
    EXPECT_EQ(recordsOf(exported(similar), kSimilarColumns), similarRows);

    // An empty list is still a file a spreadsheet opens: the mark and the column names.
    SimilarFilesModel empty(m_icons);
    EXPECT_EQ(exported(empty),
              kByteOrderMark + QStringLiteral("完整路径,文件名,扩展名,大小(KB),文件夹,组标题\r\n").toUtf8());
}

TEST_F(ListCsvExport, SavingReplacesTheFileWhole)
{
    auto entries = entryList({fileEntry(QStringLiteral("/m"), QStringLiteral("阿"), QStringLiteral("mp3"), 1,
                                        QStringLiteral("0.00"))});
    AllFilesModel all(m_icons);
    all.fill(entries, m_icons.indexesFor(*entries));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("列表.csv"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(100000, 'o'));
    old.close();

    const ListCsvOutcome saved = saveListCsv(all, path);
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), exported(all));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({QStringLiteral("列表.csv")}));
}

// Writing stops part way (a file-size limit stands in for a full disk) or never starts: the caller
// gets the system's words, and a file already at the path keeps every byte.
TEST_F(ListCsvExport, AFailedSaveSaysWhyAndLeavesTheOldFile)
{
    FileEntryList many;
    for (int i = 0; i < 20000; ++i)
        many.push_back(fileEntry(QStringLiteral("/m"), QStringLiteral("名字%1").arg(i), QStringLiteral("mp3"),
                                 i, QStringLiteral("0.00")));
    auto entries = entryList(std::move(many));
    AllFilesModel all(m_icons);
    all.fill(entries, m_icons.indexesFor(*entries));

    const struct
    {
        const char* target;
        const char* reason;
    } cases[] = {
        {"missing/列表.csv", "No such file"},
        {"列表.csv", "too large"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString existing = dir.filePath(QStringLiteral("列表.csv"));
        const QByteArray oldContents = QStringLiteral("旧的内容\r\n").toUtf8();
        QFile old(existing);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(oldContents);
        old.close();

        rlimit limit{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
        rlimit lowered = limit;
        lowered.rlim_cur = 64 * 1024;
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lowered), 0);
        const ListCsvOutcome saved = saveListCsv(all, dir.filePath(QString::fromUtf8(c.target)));
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, previousHandler);

        EXPECT_FALSE(saved.ok) << c.target;
        EXPECT_TRUE(saved.error.contains(QString::fromUtf8(c.reason), Qt::CaseInsensitive))
            << c.target << ": " << saved.error.toStdString();
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), oldContents) << c.target;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({QStringLiteral("列表.csv")}))
            << c.target;
    }
}

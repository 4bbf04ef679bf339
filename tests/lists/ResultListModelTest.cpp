/*
 * Tests the two list models behind the ResultListModel interface: what their rows show, how they
 * sort, and how rows are renamed, coloured, banded, removed and given back. Most tests fill a
 * model from a small entry list, act on it and compare whole columns or rowStates, a text snapshot
 * of the rows. The removal tests run their cases under two range limits and expect the same list
 * from both, with a model tester watching the signals sent on the way. The last tests cover the
 * icon cache, counting how often its fetch function is called.
 */
#include "ListFixtures.h"
#include "lists/AllFilesModel.h"
#include "lists/FileIconCache.h"
#include "lists/SimilarFilesModel.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QItemSelectionModel>
#include <QLocale>
#include <QPixmap>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <numeric>

namespace {

// A QPixmap needs the running application, so the icon is made on demand and not as a static
// object.
QIcon someIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::darkCyan);
    return QIcon(pixmap);
}

QStringList column(const ResultListModel& model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.text(row, column));
    return texts;
}

// Everything a row shows and stands for: the text of each cell, its file and the bytes of that
// path, its text colour.
QStringList rowStates(const ResultListModel& model)
{
    QStringList states;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList parts;
        for (int column = 0; column < model.columnCount(); ++column)
            parts.append(model.text(row, column));
        // The native path goes in as hex because its bytes need not be UTF-8; two different broken
        // paths could decode to the same text.
        parts << model.rowFilePath(row) << QString::fromLatin1(model.rowNativePath(row).toHex())
              << model.rowTextColour(row).name();
        states.append(parts.join(u'|'));
    }
    return states;
}

// The rows a case names, -1 standing for the last row.
QList<int> rowsOf(const QList<int>& named, int rowCount)
{
    QList<int> rows;
    // In a list of 10 rows -1 becomes 9 and -2 becomes 8. The sort below puts the rows in
    // ascending order, which the helper without relies on.
    for (const int row : named)
        rows.append(row < 0 ? rowCount + row : row);
    std::sort(rows.begin(), rows.end());
    return rows;
}

QStringList without(QStringList states, const QList<int>& rows)
{
    // Goes from the highest row down, so the lower numbers still point at the right rows: for 1
    // and 4, removing 1 first would turn 4 into the old row 5. The rows must be ascending and free
    // of duplicates.
    for (auto row = rows.crbegin(); row != rows.crend(); ++row)
        states.removeAt(*row);
    return states;
}

// Both ways of removing and restoring rows: one range per run of rows, and one reset.
constexpr int RangesEveryTime = 1'000;
// The lists in the removal tests have at most 13 rows, so their runs never come near the other
// limit of 1,000.
constexpr int ResetEveryTime = 0;

} // namespace

class ResultListModelTest : public QObject
{
    Q_OBJECT

private:
    // Declared ahead of the cache, so it is initialised before the function that counts in it can
    // run.
    int m_fetches = 0;
    FileIconCache m_icons{[this](const QString& path) {
        ++m_fetches;
        return path.isEmpty() ? QIcon() : someIcon();
    }};

    // Sizes 9.50, 1,024.00 and 10.00 KB, names in no order.
    std::shared_ptr<const FileEntryList> sizedEntries()
    {
        // Read as text the sizes would sort 1,024.00, 10.00, 9.50, so only a sort by number gives
        // 9.50, 10.00, 1,024.00. The upper-case MP3 tells the path on disk from the lower-case
        // extension column.
        return entryList({fileEntry(QStringLiteral("/m"), QStringLiteral("中间"), QStringLiteral("mp3"), 9728,
                                    QStringLiteral("9.50")),
                          fileEntry(QStringLiteral("/m"), QStringLiteral("阿"), QStringLiteral("MP3"),
                                    1048576, QStringLiteral("1,024.00")),
                          fileEntry(QStringLiteral("/m"), QStringLiteral("北方"), QStringLiteral("ape"),
                                    10240, QStringLiteral("10.00"))});
    }

    // Groups: a token header, two members, a whole-name header and its member.
    std::shared_ptr<const SimilarEntries> similarGroups()
    {
        // The numbers are positions in sizedEntries. The rows come out as 歌手甲, 中间, 阿, 北方, 中间, so
        // entry 0 stands in rows 1 and 4.
        auto similar = std::make_shared<SimilarEntries>();
        similar->appendTokenHeader(QStringLiteral("歌手甲"));
        similar->appendMember(0);
        similar->appendMember(1);
        similar->appendNameHeader(2);
        similar->appendMember(0);
        return similar;
    }

    // Ten files k0..k9 whose sizes are in another order than their names.
    static std::shared_ptr<const FileEntryList> tenEntries()
    {
        FileEntryList list;
        for (int i = 0; i < 10; ++i) {
            // 7 and 10 share no factor, so each size from 1 to 10 KB comes up once: k0 to k9 get
            // 1, 8, 5, 2, 9, 6, 3, 10, 7, 4. Sorted by size, descending, the list reads k7 k4 k1
            // k8 k5 k2 k9 k6 k3 k0.
            const int kb = (i * 7) % 10 + 1;
            FileEntry entry = fileEntry(QStringLiteral("/d"), QStringLiteral("k%1").arg(i),
                                        QStringLiteral("mp3"), kb * 1024, QStringLiteral("%1.00").arg(kb));
            // The bytes of this one path are not valid UTF-8, so a path rebuilt from its text
            // would differ from them and show up in rowStates.
            if (i == 4)
                entry.nativePathBytes = QByteArray("/d/k\xb4.mp3");
            list.push_back(entry);
        }
        return entryList(list);
    }

    // Token, whole-name and size groups over the ten files; one file stands in two groups.
    static std::shared_ptr<const SimilarEntries> tenFileGroups()
    {
        // Thirteen rows with headers at 0, 4 and 7. Entry 0 is in rows 1 and 12, and entry 3
        // appears only as the header of its group.
        auto similar = std::make_shared<SimilarEntries>();
        similar->appendTokenHeader(QStringLiteral("歌手甲"));
        for (const int entry : {0, 1, 2})
            similar->appendMember(entry);
        similar->appendNameHeader(3);
        for (const int entry : {4, 5})
            similar->appendMember(entry);
        similar->appendSizeHeader(QStringLiteral("8.00"));
        for (const int entry : {6, 7, 8, 9, 0})
            similar->appendMember(entry);
        return similar;
    }

    // A list worked on as a user would: sorted by size, a row renamed, rows coloured, bands.
    void prepareWorkedList(bool similar, AllFilesModel& allFiles, SimilarFilesModel& similarFiles)
    {
        // Just one of the two models is filled, the one that similar picks; the other stays empty.
        const auto entries = tenEntries();
        if (similar)
            similarFiles.fill(entries, tenFileGroups(), m_icons.indexesFor(*entries));
        else
            allFiles.fill(entries, m_icons.indexesFor(*entries));
        // The models are different classes, so one branch is cast to their base to give the
        // conditional a common type.
        ResultListModel& model = similar ? static_cast<ResultListModel&>(similarFiles) : allFiles;
        // The first click sorts descending, which puts k8 (7 KB) in row 3 of either list: k7, k4
        // and k1 are larger, and each of them has one row.
        model.sortByHeaderClick(ResultListModel::SizeColumn);
        // Starting from the row's present texts keeps its extension; the name and both forms of
        // the path are replaced.
        RowTexts texts = model.rowTexts(3);
        texts.baseName = QStringLiteral("改名");
        texts.filePath = QStringLiteral("/d/改名.mp3");
        texts.nativePath = QByteArray("/d/\xb8\xc4.mp3");
        model.setRowTexts(3, texts);
        model.setRowTextColour(1, Qt::blue);
        // Row 3 is both renamed and coloured, row 1 only coloured, so the two kinds of row state
        // are met together and apart.
        model.setRowTextColour(3, Qt::darkGreen);
        model.setBand(0, Qt::yellow);
        model.setBand(5, Qt::yellow);
    }

    // Shared by the removal and the restore test. Removing every row is a flag because the lists
    // differ in length, 10 and 13 rows, so no fixed set of numbers fits both.
    static void addRemovalCases()
    {
        QTest::addColumn<bool>("similar");
        QTest::addColumn<QList<int>>("named"); // -1: the last row
        QTest::addColumn<bool>("everyRow");

        for (const bool similar : {false, true}) {
            const char* list = similar ? "similar" : "all files";
            QTest::addRow("%s: none", list) << similar << QList<int>{} << false;
            // Four runs of one row each, against a single run of three rows in the next case.
            QTest::addRow("%s: scattered", list) << similar << QList<int>{1, 4, 6, 8} << false;
            QTest::addRow("%s: adjacent", list) << similar << QList<int>{3, 4, 5} << false;
            QTest::addRow("%s: first", list) << similar << QList<int>{0} << false;
            QTest::addRow("%s: last", list) << similar << QList<int>{-1} << false;
            QTest::addRow("%s: first and last", list) << similar << QList<int>{0, -1} << false;
            // On 10 rows this means 0, 1, 3, 5, 6, 8, 9: four runs, the outer two touching the
            // ends of the list.
            QTest::addRow("%s: runs at both ends", list)
                << similar << QList<int>{0, 1, 3, 5, 6, -2, -1} << false;
            QTest::addRow("%s: every row", list) << similar << QList<int>{} << true;
        }
    }

private slots:
    // Runs before the other tests. The name orders expected below go by pinyin (a, bei, zhong),
    // which needs a Chinese default locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China)); }

    void allFilesRowsReferToTheirEntries()
    {
        AllFilesModel model(m_icons);
        // Checks the model's answers and signals against Qt's rules for item models as it changes,
        // and fails the test on a breach.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        FileEntryList list;
        for (std::size_t i = 0; i < sizedEntries()->size(); ++i) {
            // A copy, as the shared list is const. sizedEntries builds a new list on each call,
            // and the copy outlives it.
            FileEntry entry = (*sizedEntries())[i];
            if (i == 1) {
                entry.cueAudio = QStringLiteral("阿.ape");
                entry.nativePathBytes = QByteArray("/m/\xb0\xa2.MP3");
            }
            list.push_back(entry);
        }
        auto entries = entryList(list);
        model.fill(entries, m_icons.indexesFor(*entries));

        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.columnCount(), 5);
        QCOMPARE(model.headerData(ResultListModel::SizeColumn, Qt::Horizontal).toString(),
                 QStringLiteral("大小(KB)"));
        QCOMPARE(model.text(1, ResultListModel::NameColumn), QStringLiteral("阿"));
        QCOMPARE(model.text(1, ResultListModel::ExtensionColumn), QStringLiteral("mp3"));
        QCOMPARE(model.text(1, ResultListModel::SizeColumn), QStringLiteral("1,024.00"));
        QCOMPARE(model.text(1, ResultListModel::FolderColumn), QStringLiteral("/m"));
        QCOMPARE(model.text(1, ResultListModel::OtherColumn), QStringLiteral("阿.ape"));
        // The key keeps the extension as it is on disk, and actions reach the bytes on disk.
        QCOMPARE(model.rowFilePath(1), QStringLiteral("/m/阿.MP3"));
        QCOMPARE(model.rowNativePath(1), QByteArray("/m/\xb0\xa2.MP3"));
        // With no native bytes in the entry, the UTF-8 form of its path takes their place.
        QCOMPARE(model.rowNativePath(0), QStringLiteral("/m/中间.mp3").toUtf8());
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
        // Masked, so a vertical alignment set along with it does not matter.
        QCOMPARE(model.data(model.index(0, ResultListModel::SizeColumn), Qt::TextAlignmentRole)
                         .value<Qt::Alignment>() &
                     Qt::AlignRight,
                 Qt::AlignRight);
        // An invalid value leaves the text colour to the view's palette.
        QVERIFY(!model.data(model.index(0, 0), Qt::ForegroundRole).isValid());
    }

    void similarRowsShowGroupsWithRedHeaders()
    {
        SimilarFilesModel model(m_icons);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto entries = sizedEntries();
        model.fill(entries, similarGroups(), m_icons.indexesFor(*entries));

        // The four columns of the files, and the content comparison's marks.
        QCOMPARE(model.columnCount(), 5);
        QCOMPARE(model.headerData(SimilarFilesModel::ContentColumn, Qt::Horizontal).toString(),
                 QStringLiteral("内容"));
        QCOMPARE(column(model, ResultListModel::NameColumn),
                 QStringList({QStringLiteral("歌手甲"), QStringLiteral("中间"), QStringLiteral("阿"),
                              QStringLiteral("北方"), QStringLiteral("中间")}));
        QCOMPARE(column(model, ResultListModel::SizeColumn),
                 QStringList({QString(), QStringLiteral("9.50"), QStringLiteral("1,024.00"),
                              QStringLiteral("10.00"), QStringLiteral("9.50")}));
        // The red of a white list, dark enough to read on it.
        const QColor red = model.listColours().headerText;
        // No view is attached, so the model has the colours for black text on a white base.
        QCOMPARE(red, listColoursFor(QColor(Qt::white), QColor(Qt::black)).headerText);
        // Comparing against header in both directions also fails a member row shown in red, not
        // only a header without it.
        for (int row = 0; row < model.rowCount(); ++row) {
            const QVariant brush = model.data(model.index(row, 0), Qt::ForegroundRole);
            const bool header = row == 0 || row == 3;
            QCOMPARE(model.isHeaderRow(row), header);
            QCOMPARE(brush.isValid() && brush.value<QBrush>().color() == red, header);
        }
        QVERIFY(model.isFolderlessHeaderRow(0));
        // 北方 heads its group as a real file with a folder, while the token header is a bare label.
        QVERIFY(!model.isFolderlessHeaderRow(3));
        // A folderless header stands for no file; every other row for the file of its entry, with
        // the extension as on disk while the column shows it in lower case.
        QCOMPARE(model.rowFilePath(0), QStringLiteral("/歌手甲"));
        QCOMPARE(model.rowFilePath(2), QStringLiteral("/m/阿.MP3"));
        QCOMPARE(model.text(2, ResultListModel::ExtensionColumn), QStringLiteral("mp3"));
        QCOMPARE(model.rowFilePath(3), QStringLiteral("/m/北方.ape"));
        QVERIFY(model.data(model.index(0, 0), Qt::DecorationRole).isNull());
        QVERIFY(!model.data(model.index(1, 0), Qt::DecorationRole).value<QIcon>().isNull());
    }

    // clicks holds the columns clicked in turn, column the one read afterwards.
    void headerClicksSort_data()
    {
        QTest::addColumn<bool>("similar");
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("expected");

        // The order belongs to the list: the first click sorts descending, every click flips it.
        QTest::newRow("first click descending")
            << false << QList<int>{0} << 0 << QStringList{"中间", "北方", "阿"};
        QTest::newRow("second click ascending, pinyin order")
            << false << QList<int>{0, 0} << 0 << QStringList{"阿", "北方", "中间"};
        // The click on column 0 sorts descending, so the next one, though on column 1, sorts
        // ascending: no direction is kept for each column.
        QTest::newRow("a click on another column flips too")
            << false << QList<int>{0, 1} << 1 << QStringList{"ape", "mp3", "mp3"};
        QTest::newRow("sizes ascending in numeric order")
            << false << QList<int>{2, 2} << 2 << QStringList{"9.50", "10.00", "1,024.00"};
        QTest::newRow("sizes descending")
            << false << QList<int>{2} << 2 << QStringList{"1,024.00", "10.00", "9.50"};
        // The token header's empty size ranks below the numbers, so the header changes ends with
        // the direction and is not pinned to the top.
        QTest::newRow("headers without size first ascending")
            << true << QList<int>{2, 2} << 2 << QStringList{"", "9.50", "9.50", "10.00", "1,024.00"};
        QTest::newRow("headers without size last descending")
            << true << QList<int>{2} << 2 << QStringList{"1,024.00", "10.00", "9.50", "9.50", ""};
    }

    void headerClicksSort()
    {
        QFETCH(bool, similar);
        QFETCH(QList<int>, clicks);
        QFETCH(int, column);
        QFETCH(QStringList, expected);

        AllFilesModel allFiles(m_icons);
        SimilarFilesModel similarFiles(m_icons);
        ResultListModel* model = similar ? static_cast<ResultListModel*>(&similarFiles) : &allFiles;
        // Attached before the fill, so the signals of the fill are checked too.
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto entries = sizedEntries();
        if (similar)
            similarFiles.fill(entries, similarGroups(), nullptr);
        else
            allFiles.fill(entries, nullptr);
        for (const int click : clicks)
            model->sortByHeaderClick(click);
        // The local variable column hides the helper of that name, hence the leading colons.
        QCOMPARE(::column(*model, column), expected);
    }

    void sortedHeadersKeepTheirColourAndSelectionFollowsItsRow()
    {
        SimilarFilesModel model(m_icons);
        auto entries = sizedEntries();
        model.fill(entries, similarGroups(), nullptr);
        // The model must update a persistent index when it moves rows. This one should go from row
        // 3 to row 1, right after 阿 with its 1,024.00.
        QPersistentModelIndex northMember(model.index(3, 0)); // 北方, a whole-name header
        model.sortByHeaderClick(ResultListModel::SizeColumn); // descending
        QCOMPARE(model.text(northMember.row(), 0), QStringLiteral("北方"));
        QCOMPARE(model.rowTextColour(northMember.row()), model.listColours().headerText);
        QCOMPARE(model.rowTextColour(model.rowCount() - 1),
                 model.listColours().headerText); // the token header, last
    }

    void textSortIgnoresLetterCase()
    {
        AllFilesModel model(m_icons);
        model.fill(entryList({fileEntry("/x", "banana", "txt", 1, "0.00"),
                              fileEntry("/x", "Cherry", "txt", 1, "0.00"),
                              fileEntry("/x", "apple", "txt", 1, "0.00"),
                              fileEntry("/x", "Apple", "txt", 1, "0.00")}),
                   nullptr);
        // Descending gives Cherry, banana, apple, Apple, and ascending then apple, Apple, banana,
        // Cherry. The equal pair stays in order both times; merely reversing the rows would swap
        // it.
        model.sortByHeaderClick(0);
        model.sortByHeaderClick(0);
        // Equal texts apart from case keep their present order.
        QCOMPARE(column(model, 0), QStringList({"apple", "Apple", "banana", "Cherry"}));
    }

    void ownTextsOfOneRow()
    {
        AllFilesModel model(m_icons);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.fill(sizedEntries(), nullptr);
        model.sortByHeaderClick(0); // descending: 中间, 北方, 阿
        // Row 2 holds 阿. Only paths, name and extension are given, so the size still comes from
        // the entry.
        model.setRowTexts(2, {QStringLiteral("/m/左.MP3"), QByteArray("/m/左.MP3"), QStringLiteral("左"),
                              QStringLiteral("mp3")});
        QCOMPARE(model.rowFilePath(2), QStringLiteral("/m/左.MP3"));
        QCOMPARE(model.text(2, ResultListModel::NameColumn), QStringLiteral("左"));
        QCOMPARE(model.text(2, ResultListModel::SizeColumn), QStringLiteral("1,024.00"));
        // The new name sorts where it belongs: zuo after zhong.
        model.sortByHeaderClick(0); // ascending
        QCOMPARE(column(model, 0), QStringList({"北方", "中间", "左"}));

        AllFilesModel copy(m_icons);
        // Rows are copied in the order asked for, not in list order, and the own texts of row 2
        // come along.
        copy.fillFromRows(model, {2, 0});
        QCOMPARE(column(copy, 0), QStringList({"左", "北方"}));
        QCOMPARE(copy.rowFilePath(0), QStringLiteral("/m/左.MP3"));
    }

    void ownTextsStayWithTheirRow()
    {
        SimilarFilesModel model(m_icons);
        model.fill(sizedEntries(), similarGroups(), nullptr);
        RowTexts texts = model.rowTexts(1);
        QCOMPARE(texts.filePath, QStringLiteral("/m/中间.mp3"));
        texts.baseName = QStringLiteral("新名");
        texts.filePath = QStringLiteral("/m/新名.mp3");
        // rowTexts gave a copy, so the list does not change until this call.
        model.setRowTexts(1, texts);
        // Another row of the same file, in another group, keeps the old texts.
        QCOMPARE(model.text(1, 0), QStringLiteral("新名"));
        QCOMPARE(model.text(4, 0), QStringLiteral("中间"));
        QCOMPARE(model.rowFilePath(4), QStringLiteral("/m/中间.mp3"));
    }

    // The rows of one file in two groups sort and measure by its texts, a renamed one by its own.
    void rowsOfOneFileSortAndMeasureByTheirTexts()
    {
        SimilarFilesModel model(m_icons);
        model.fill(sizedEntries(), similarGroups(), nullptr);
        RowTexts texts = model.rowTexts(4); // the second row of 中间
        texts.baseName = QStringLiteral("左边很长的名字");
        model.setRowTexts(4, texts);

        // Lightest first; every row counts, empty texts do not.
        QCOMPARE(model.widestTexts(ResultListModel::NameColumn, 10),
                 QStringList({"阿", "中间", "北方", "歌手甲", "左边很长的名字"}));
        // The count cuts from the light end, so a count of 1 leaves the widest text.
        QCOMPARE(model.widestTexts(ResultListModel::NameColumn, 1), QStringList({"左边很长的名字"}));
        // Five rows give four texts: 9.50 counts for both rows of its file, and the token header's
        // empty size is left out.
        QCOMPARE(model.widestTexts(ResultListModel::SizeColumn, 10),
                 QStringList({"9.50", "9.50", "10.00", "1,024.00"}));

        model.sortByHeaderClick(ResultListModel::NameColumn);
        model.sortByHeaderClick(ResultListModel::NameColumn); // ascending
        // By pinyin: a, bei, ge, zhong, zuo. The renamed row comes after 中间 by its own name,
        // although both rows stand for one file.
        QCOMPARE(column(model, ResultListModel::NameColumn),
                 QStringList({"阿", "北方", "歌手甲", "中间", "左边很长的名字"}));
        // The third click sorts descending. The four file rows share the folder /m and keep their
        // name order, while the token header has no folder, which ranks lowest.
        model.sortByHeaderClick(ResultListModel::FolderColumn); // descending: the header last
        QCOMPARE(column(model, ResultListModel::NameColumn),
                 QStringList({"阿", "北方", "中间", "左边很长的名字", "歌手甲"}));
    }

    void bandsBelongToPositions()
    {
        AllFilesModel model(m_icons);
        model.fill(sizedEntries(), nullptr);
        const QColor band(255, 180, 182);
        model.setBand(0, band);
        model.setBand(2, band);
        model.sortByHeaderClick(0);
        // The sort moved the files but not the marks: positions 0 and 2 still have them, read here
        // from two different columns.
        QCOMPARE(model.data(model.index(0, 3), Qt::BackgroundRole).value<QBrush>().color(), band);
        QVERIFY(!model.data(model.index(1, 0), Qt::BackgroundRole).isValid());
        QCOMPARE(model.data(model.index(2, 0), Qt::BackgroundRole).value<QBrush>().color(), band);
        model.removeRows(0, 1);
        // The mark of position 0 outlives the row that stood there and now lies behind the row
        // that moved up.
        QCOMPARE(model.band(0), band);
        model.clearBands();
        QVERIFY(!model.data(model.index(0, 0), Qt::BackgroundRole).isValid());
    }

    void rowColoursMoveWithTheirRows()
    {
        AllFilesModel model(m_icons);
        model.fill(sizedEntries(), nullptr);
        model.setRowTextColour(1, Qt::blue);
        model.sortByHeaderClick(0); // 中间, 北方, 阿
        // 阿 went from row 1 to row 2 and took its blue along.
        QCOMPARE(model.rowTextColour(2), QColor(Qt::blue));
        // Setting an invalid colour takes the row's own colour away.
        model.setRowTextColour(2, QColor());
        QVERIFY(!model.rowTextColour(2).isValid());
    }

    void removingRows()
    {
        SimilarFilesModel model(m_icons);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.fill(sizedEntries(), similarGroups(), nullptr);
        // Every row of the file 中间, in both groups, and nothing else.
        const int removed = model.removeRowsIf([&model](int row) {
            // A folderless header still answers rowFilePath, with a slash and its label as in
            // /歌手甲, so it is ruled out before the path is compared.
            return !model.isFolderlessHeaderRow(row) &&
                   model.rowFilePath(row) == QStringLiteral("/m/中间.mp3");
        });
        QCOMPARE(removed, 2);
        QCOMPARE(column(model, 0), QStringList({"歌手甲", "阿", "北方"}));
        // Sorting after a removal still works from the keys of the fill.
        model.sortByHeaderClick(2);
        // The second click makes it ascending: the header's empty size, then 10.00, then 1,024.00.
        model.sortByHeaderClick(2);
        QCOMPARE(column(model, 0), QStringList({"歌手甲", "北方", "阿"}));
        model.clear();
        QCOMPARE(model.rowCount(), 0);
    }

    void removalByRangesAndByResetAgree_data() { addRemovalCases(); }

    void removalByRangesAndByResetAgree()
    {
        QFETCH(bool, similar);
        QFETCH(QList<int>, named);
        QFETCH(bool, everyRow);

        // One snapshot for each limit, compared after the loop, as both ways must leave lists that
        // also sort alike.
        QList<QStringList> sortedAfter;
        for (const int limit : {RangesEveryTime, ResetEveryTime}) {
            AllFilesModel allFiles(m_icons);
            SimilarFilesModel similarFiles(m_icons);
            prepareWorkedList(similar, allFiles, similarFiles);
            ResultListModel& model = similar ? static_cast<ResultListModel&>(similarFiles) : allFiles;
            QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
            model.setRemovalRangeLimit(limit);
            // A selection model drops its selection when the model is reset, so the selected rows
            // are counted below only for removal by ranges.
            QItemSelectionModel selection(&model);
            selection.select(QItemSelection(model.index(0, 0), model.index(model.rowCount() - 1, 0)),
                             QItemSelectionModel::Select | QItemSelectionModel::Rows);

            QList<int> rows = rowsOf(named, model.rowCount());
            if (everyRow) {
                // No rows are named in this case, so the list grows here to hold 0 up to the last
                // row.
                rows.resize(model.rowCount());
                std::iota(rows.begin(), rows.end(), 0);
            }
            // Worked out before the removal, while the row numbers still fit the list.
            const QStringList expected = without(rowStates(model), rows);
            const int sortColumn = model.sortColumn();
            const Qt::SortOrder sortOrder = model.sortOrder();
            // Created after the list is prepared, so a refilled signal sent by the fill is not
            // counted.
            QSignalSpy refilled(&model, &ResultListModel::refilled);

            // The rows are numbered as they were before the removal, however many ranges it is
            // split into.
            QCOMPARE(model.removeRowsIf([&rows](int row) { return rows.contains(row); }), rows.size());
            QCOMPARE(rowStates(model), expected);
            QCOMPARE(model.sortColumn(), sortColumn);
            QCOMPARE(model.sortOrder(), sortOrder);
            // Even a removal by reset is none: views keep showing the list's sort order.
            QCOMPARE(refilled.count(), 0);
            // Bands stay with their positions.
            QCOMPARE(model.band(0), QColor(Qt::yellow));
            // This must hold even in the case that removes every row, when the list no longer has
            // a row 5.
            QCOMPARE(model.band(5), QColor(Qt::yellow));
            QVERIFY(!model.band(1).isValid());
            // Rows removed range by range leave the rest selected.
            if (limit == RangesEveryTime)
                QCOMPARE(selection.selectedRows().size(), model.rowCount());

            // The keys of the fill still sort what is left.
            model.sortByHeaderClick(ResultListModel::NameColumn);
            sortedAfter.append(rowStates(model));
        }
        // Entry 0 comes from the removal by ranges, entry 1 from the one by reset.
        QCOMPARE(sortedAfter.at(1), sortedAfter.at(0));
    }

    void takenRowsComeBackAsTheyWere_data() { addRemovalCases(); }

    void takenRowsComeBackAsTheyWere()
    {
        QFETCH(bool, similar);
        QFETCH(QList<int>, named);
        QFETCH(bool, everyRow);

        for (const int limit : {RangesEveryTime, ResetEveryTime}) {
            AllFilesModel allFiles(m_icons);
            SimilarFilesModel similarFiles(m_icons);
            prepareWorkedList(similar, allFiles, similarFiles);
            ResultListModel& model = similar ? static_cast<ResultListModel&>(similarFiles) : allFiles;
            QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
            model.setRemovalRangeLimit(limit);

            QList<int> rows = rowsOf(named, model.rowCount());
            if (everyRow) {
                rows.resize(model.rowCount());
                std::iota(rows.begin(), rows.end(), 0);
            }
            const QStringList before = rowStates(model);
            // A row that stays, followed by a view's current row or selection.
            int kept = 0;
            // For rows 0, 1, 3 and so on this stops at 2. When every row is taken it ends at
            // rowCount, and the index made from it is invalid.
            while (kept < model.rowCount() && rows.contains(kept))
                ++kept;
            const QPersistentModelIndex keptIndex(model.index(kept, 0));

            // The result has to carry the own texts, colours and places of the rows, since the
            // restore must bring back the exact snapshot in before.
            const RemovedRows taken = model.takeRowsIf([&rows](int row) { return rows.contains(row); });
            QCOMPARE(taken.size(), rows.size());
            QCOMPARE(taken.empty(), rows.isEmpty());
            QCOMPARE(rowStates(model), without(before, rows));

            QCOMPARE(model.restoreRows(taken), rows.size());
            QCOMPARE(rowStates(model), before);
            QCOMPARE(model.sortColumn(), ResultListModel::SizeColumn);
            QCOMPARE(model.band(5), QColor(Qt::yellow));
            // A reset makes persistent indexes invalid, so this is asked only of the ranges, and
            // only if some row stayed.
            if (limit == RangesEveryTime && kept < model.rowCount())
                QCOMPARE(keptIndex.row(), kept);

            // The rows given back sort like the rows of a list never touched.
            AllFilesModel untouchedAllFiles(m_icons);
            SimilarFilesModel untouchedSimilarFiles(m_icons);
            // Prepared in the same way, so the clicks that follow sort both lists in the same
            // directions.
            prepareWorkedList(similar, untouchedAllFiles, untouchedSimilarFiles);
            ResultListModel& untouched =
                similar ? static_cast<ResultListModel&>(untouchedSimilarFiles) : untouchedAllFiles;
            for (const int column : {ResultListModel::SizeColumn, ResultListModel::NameColumn}) {
                // The preparation left the order descending, so these clicks sort by size
                // ascending and then by name descending.
                model.sortByHeaderClick(column);
                untouched.sortByHeaderClick(column);
                QCOMPARE(rowStates(model), rowStates(untouched));
            }
        }
    }

    void takenRowsComeBackAfterOtherChanges_data()
    {
        QTest::addColumn<QList<int>>("taken");
        // These rows are counted after the take and, where there is one, after the sort.
        QTest::addColumn<QList<int>>("removedBetween");
        QTest::addColumn<bool>("sortedBetween"); // by name, descending
        QTest::addColumn<QString>("expected");

        // The take leaves k0 k1 k3 k4 k6 k7 k8, and the removal k3 k4 k6 k7 k8. k2 returns to row
        // 2 and k5 to row 5; k9 belongs in row 9, but the list has only 7 rows by then, so it goes
        // to the end.
        QTest::newRow("rows removed before them")
            << QList<int>{2, 5, 9} << QList<int>{0, 1} << false << "k3 k4 k2 k6 k7 k5 k8 k9";
        // Only k6 is left. Places 7, 8 and 9 lie past the end, so the rows are appended in their
        // old order.
        QTest::newRow("the list shorter than their places")
            << QList<int>{7, 8, 9} << QList<int>{0, 1, 2, 3, 4, 5} << false << "k6 k7 k8 k9";
        // Nothing is left after the removal, so the two rows alone make up the list.
        QTest::newRow("the rows between gone")
            << QList<int>{0, 9} << QList<int>{0, 1, 2, 3, 4, 5, 6, 7} << false << "k0 k9";
        // Sorted without them, the list is k9 k8 k7 k6 k5 k3 k2 k1. The rows return to places 0
        // and 4, not to where the sort would have put them.
        QTest::newRow("sorted between")
            << QList<int>{0, 4} << QList<int>{} << true << "k0 k9 k8 k7 k4 k6 k5 k3 k2 k1";
        // The sort comes before the removal, so row 0 is k9 by then.
        QTest::newRow("sorted and rows removed between")
            << QList<int>{0, 4} << QList<int>{0} << true << "k0 k8 k7 k6 k4 k5 k3 k2 k1";
    }

    void takenRowsComeBackAfterOtherChanges()
    {
        QFETCH(QList<int>, taken);
        QFETCH(QList<int>, removedBetween);
        QFETCH(bool, sortedBetween);
        QFETCH(QString, expected);

        for (const int limit : {RangesEveryTime, ResetEveryTime}) {
            AllFilesModel model(m_icons);
            QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
            model.setRemovalRangeLimit(limit);
            model.fill(tenEntries(), nullptr);
            // Gives the row texts of its own without changing what it shows, so the take has to
            // handle such a row too.
            model.setRowTexts(taken.first(), model.rowTexts(taken.first()));
            model.setRowTextColour(taken.last(), Qt::red);
            const QString takenPath = model.rowFilePath(taken.last());

            const RemovedRows removed = model.takeRowsIf([&](int row) { return taken.contains(row); });
            if (sortedBetween)
                model.sortByHeaderClick(ResultListModel::NameColumn);
            model.removeRowsIf([&](int row) { return removedBetween.contains(row); });

            QCOMPARE(model.restoreRows(removed), taken.size());
            QCOMPARE(column(model, ResultListModel::NameColumn).join(u' '), expected);
            // Cuts the name out of the path to find the row again: /d/k9.mp3 gives k9.
            const int back = static_cast<int>(column(model, ResultListModel::NameColumn)
                                                  .indexOf(takenPath.section(u'/', -1).section(u'.', 0, 0)));
            QCOMPARE(model.rowFilePath(back), takenPath);
            QCOMPARE(model.rowTextColour(back), QColor(Qt::red));
            // Keys made while the rows were out still sort them where they belong.
            model.sort(ResultListModel::NameColumn, Qt::AscendingOrder);
            QStringList sorted = column(model, ResultListModel::NameColumn);
            // For k0 to k9 plain string order and the list's own name order agree.
            QVERIFY(std::is_sorted(sorted.begin(), sorted.end()));
            model.sort(ResultListModel::SizeColumn, Qt::AscendingOrder);
            sorted = column(model, ResultListModel::SizeColumn);
            QVERIFY(std::is_sorted(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
                return a.toDouble() < b.toDouble();
            }));
        }
    }

    void takesOfAnotherFillAreNotGivenBack_data()
    {
        // The number picks the case of the switch in the test.
        QTest::addColumn<int>("between");
        QTest::newRow("refilled with the same entries") << 0;
        QTest::newRow("cleared and refilled") << 1;
        QTest::newRow("filled from rows of another list") << 2;
        QTest::newRow("given back already") << 3;
        QTest::newRow("taken from another list") << 4;
    }

    void takesOfAnotherFillAreNotGivenBack()
    {
        QFETCH(int, between);

        const auto entries = tenEntries();
        AllFilesModel model(m_icons);
        AllFilesModel other(m_icons);
        model.fill(entries, nullptr);
        other.fill(entries, nullptr);
        // With own texts on row 1 the take carries some, which the rename at the end must not find
        // shared with another row.
        model.setRowTexts(1, model.rowTexts(1));
        RemovedRows taken = model.takeRowsIf([](int row) { return row == 1 || row == 2; });
        switch (between) {
        case 0:
            // The entries are the same, yet a take belongs to one fill and ends with it.
            model.fill(entries, nullptr);
            break;
        case 1:
            model.clear();
            model.fill(entries, nullptr);
            break;
        case 2:
            // Eight rows, as many as the take left, so the length does not give the difference
            // away.
            model.fillFromRows(other, {0, 1, 2, 3, 4, 5, 6, 7});
            break;
        case 3:
            // The first restore returns both rows; the second, after the switch, must add nothing.
            QCOMPARE(model.restoreRows(taken), 2);
            break;
        case 4:
            // Both models were filled from one entry list, so the entries cannot tell whose take
            // this is.
            taken = other.takeRowsIf([](int row) { return row == 1 || row == 2; });
            break;
        }
        const QStringList before = rowStates(model);
        QCOMPARE(model.restoreRows(taken), 0);
        QCOMPARE(rowStates(model), before);
        // A rename after the ignored restore touches its own row only.
        model.setRowTexts(1, {QStringLiteral("/d/x.mp3"), QByteArray("/d/x.mp3"), QStringLiteral("x"),
                              QStringLiteral("mp3")});
        // A count of 2 would mean that two rows share one set of own texts.
        QCOMPARE(column(model, ResultListModel::NameColumn).count(QStringLiteral("x")), 1);
    }

    void iconsAreFetchedOncePerKey()
    {
        m_fetches = 0;
        // A cache of its own, because m_icons may already hold icons from earlier tests.
        FileIconCache icons([this](const QString& path) {
            ++m_fetches;
            return path.isEmpty() ? QIcon() : someIcon();
        });
        // Three files but two types: one and two are both txt, in different folders, and must
        // share one fetch and one index.
        auto entries =
            entryList({fileEntry("/a", "one", "txt", 1, "0.00"), fileEntry("/b", "two", "txt", 1, "0.00"),
                       fileEntry("/b", "three", "mp3", 1, "0.00")});
        const auto first = icons.indexesFor(*entries);
        QCOMPARE(m_fetches, 2);
        QCOMPARE((*first)[0], (*first)[1]);
        QVERIFY((*first)[0] != (*first)[2]);
        // A later run meets the same keys: nothing is fetched again, and keys ignore letter case.
        const auto second = icons.indexesFor(*entries);
        QCOMPARE(m_fetches, 2);
        QCOMPARE(*second, *first);
        QCOMPARE(icons.count(), 2);
        QCOMPARE(icons.find(QStringLiteral("KTXT.txt类")), (*first)[0]);
        // The key is found in spite of its different letter case, so the path passed along is not
        // fetched.
        QCOMPARE(icons.indexFor(QStringLiteral("KTxt.TXT类"), QStringLiteral("/c/x.txt")), (*first)[0]);
        QCOMPARE(m_fetches, 2);
        // A key without an icon stores nothing and is asked again next time.
        QCOMPARE(icons.indexFor(QStringLiteral("K."), QString()), -1);
        QCOMPARE(icons.indexFor(QStringLiteral("K."), QString()), -1);
        // The two calls for the key without an icon fetched once each: 2 + 2 = 4.
        QCOMPARE(m_fetches, 4);
        QCOMPARE(icons.count(), 2);
    }

    void themeIconForAnyPath()
    {
        // The file need not exist: its name alone is enough for an icon, with or without an
        // extension.
        QVERIFY(!FileIconCache::themeIconForPath(QStringLiteral("/nowhere/song.mp3")).isNull());
        QVERIFY(!FileIconCache::themeIconForPath(QStringLiteral("/nowhere/README")).isNull());
        QVERIFY(FileIconCache::themeIconForPath(QString()).isNull());
    }
};

// Makes the application object before the tests run, which the pixmaps of someIcon need.
QTEST_MAIN(ResultListModelTest)
#include "ResultListModelTest.moc"

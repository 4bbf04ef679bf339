#include "ListFixtures.h"
#include "lists/AllFilesModel.h"
#include "lists/FileIconCache.h"
#include "lists/SimilarFilesModel.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QLocale>
#include <QPixmap>
#include <QtTest>

namespace {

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

} // namespace

class ResultListModelTest : public QObject
{
    Q_OBJECT

private:
    int m_fetches = 0;
    FileIconCache m_icons{[this](const QString& path) {
        ++m_fetches;
        return path.isEmpty() ? QIcon() : someIcon();
    }};

    // Sizes 9.50, 1,024.00 and 10.00 KB, names in no order.
    std::shared_ptr<const FileEntryList> sizedEntries()
    {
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
        auto similar = std::make_shared<SimilarEntries>();
        similar->appendTokenHeader(QStringLiteral("歌手甲"));
        similar->appendMember(0);
        similar->appendMember(1);
        similar->appendNameHeader(2);
        similar->appendMember(0);
        return similar;
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China)); }

    void allFilesRowsReferToTheirEntries()
    {
        AllFilesModel model(m_icons);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        FileEntryList list = *sizedEntries();
        list[1].cueAudio = QStringLiteral("阿.ape");
        list[1].nativePathBytes = QByteArray("/m/\xb0\xa2.MP3");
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
        QCOMPARE(model.rowNativePath(0), QStringLiteral("/m/中间.mp3").toUtf8());
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
        QCOMPARE(model.data(model.index(0, ResultListModel::SizeColumn), Qt::TextAlignmentRole)
                         .value<Qt::Alignment>() &
                     Qt::AlignRight,
                 Qt::AlignRight);
        QVERIFY(!model.data(model.index(0, 0), Qt::ForegroundRole).isValid());
    }

    void similarRowsShowGroupsWithRedHeaders()
    {
        SimilarFilesModel model(m_icons);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto entries = sizedEntries();
        model.fill(entries, similarGroups(), m_icons.indexesFor(*entries));

        QCOMPARE(model.columnCount(), 4);
        QCOMPARE(column(model, ResultListModel::NameColumn),
                 QStringList({QStringLiteral("歌手甲"), QStringLiteral("中间"), QStringLiteral("阿"),
                              QStringLiteral("北方"), QStringLiteral("中间")}));
        QCOMPARE(column(model, ResultListModel::SizeColumn),
                 QStringList({QString(), QStringLiteral("9.50"), QStringLiteral("1,024.00"),
                              QStringLiteral("10.00"), QStringLiteral("9.50")}));
        const QColor red(255, 0, 0);
        for (int row = 0; row < model.rowCount(); ++row) {
            const QVariant brush = model.data(model.index(row, 0), Qt::ForegroundRole);
            const bool header = row == 0 || row == 3;
            QCOMPARE(model.isHeaderRow(row), header);
            QCOMPARE(brush.isValid() && brush.value<QBrush>().color() == red, header);
        }
        QVERIFY(model.isFolderlessHeaderRow(0));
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
        QTest::newRow("a click on another column flips too")
            << false << QList<int>{0, 1} << 1 << QStringList{"ape", "mp3", "mp3"};
        QTest::newRow("sizes ascending in numeric order")
            << false << QList<int>{2, 2} << 2 << QStringList{"9.50", "10.00", "1,024.00"};
        QTest::newRow("sizes descending")
            << false << QList<int>{2} << 2 << QStringList{"1,024.00", "10.00", "9.50"};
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
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto entries = sizedEntries();
        if (similar)
            similarFiles.fill(entries, similarGroups(), nullptr);
        else
            allFiles.fill(entries, nullptr);
        for (const int click : clicks)
            model->sortByHeaderClick(click);
        QCOMPARE(::column(*model, column), expected);
    }

    void sortedHeadersKeepTheirColourAndSelectionFollowsItsRow()
    {
        SimilarFilesModel model(m_icons);
        auto entries = sizedEntries();
        model.fill(entries, similarGroups(), nullptr);
        QPersistentModelIndex northMember(model.index(3, 0)); // 北方, a whole-name header
        model.sortByHeaderClick(ResultListModel::SizeColumn); // descending
        QCOMPARE(model.text(northMember.row(), 0), QStringLiteral("北方"));
        QCOMPARE(model.rowTextColour(northMember.row()), QColor(255, 0, 0));
        QCOMPARE(model.rowTextColour(model.rowCount() - 1), QColor(255, 0, 0)); // the token header, last
    }

    void textSortIgnoresLetterCase()
    {
        AllFilesModel model(m_icons);
        model.fill(entryList({fileEntry("/x", "banana", "txt", 1, "0.00"),
                              fileEntry("/x", "Cherry", "txt", 1, "0.00"),
                              fileEntry("/x", "apple", "txt", 1, "0.00"),
                              fileEntry("/x", "Apple", "txt", 1, "0.00")}),
                   nullptr);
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
        model.setRowTexts(2, {QStringLiteral("/m/左.MP3"), QByteArray("/m/左.MP3"), QStringLiteral("左"),
                              QStringLiteral("mp3")});
        QCOMPARE(model.rowFilePath(2), QStringLiteral("/m/左.MP3"));
        QCOMPARE(model.text(2, ResultListModel::NameColumn), QStringLiteral("左"));
        QCOMPARE(model.text(2, ResultListModel::SizeColumn), QStringLiteral("1,024.00"));
        // The new name sorts where it belongs: zuo after zhong.
        model.sortByHeaderClick(0); // ascending
        QCOMPARE(column(model, 0), QStringList({"北方", "中间", "左"}));

        AllFilesModel copy(m_icons);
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
        QCOMPARE(model.widestTexts(ResultListModel::NameColumn, 1), QStringList({"左边很长的名字"}));
        QCOMPARE(model.widestTexts(ResultListModel::SizeColumn, 10),
                 QStringList({"9.50", "9.50", "10.00", "1,024.00"}));

        model.sortByHeaderClick(ResultListModel::NameColumn);
        model.sortByHeaderClick(ResultListModel::NameColumn); // ascending
        QCOMPARE(column(model, ResultListModel::NameColumn),
                 QStringList({"阿", "北方", "歌手甲", "中间", "左边很长的名字"}));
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
        QCOMPARE(model.data(model.index(0, 3), Qt::BackgroundRole).value<QBrush>().color(), band);
        QVERIFY(!model.data(model.index(1, 0), Qt::BackgroundRole).isValid());
        QCOMPARE(model.data(model.index(2, 0), Qt::BackgroundRole).value<QBrush>().color(), band);
        model.removeRows(0, 1);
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
        QCOMPARE(model.rowTextColour(2), QColor(Qt::blue));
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
            return !model.isFolderlessHeaderRow(row) &&
                   model.rowFilePath(row) == QStringLiteral("/m/中间.mp3");
        });
        QCOMPARE(removed, 2);
        QCOMPARE(column(model, 0), QStringList({"歌手甲", "阿", "北方"}));
        // Sorting after a removal still works from the keys of the fill.
        model.sortByHeaderClick(2);
        model.sortByHeaderClick(2);
        QCOMPARE(column(model, 0), QStringList({"歌手甲", "北方", "阿"}));
        model.clear();
        QCOMPARE(model.rowCount(), 0);
    }

    void iconsAreFetchedOncePerKey()
    {
        m_fetches = 0;
        FileIconCache icons([this](const QString& path) {
            ++m_fetches;
            return path.isEmpty() ? QIcon() : someIcon();
        });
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
        QCOMPARE(icons.indexFor(QStringLiteral("KTxt.TXT类"), QStringLiteral("/c/x.txt")), (*first)[0]);
        QCOMPARE(m_fetches, 2);
        // A key without an icon stores nothing and is asked again next time.
        QCOMPARE(icons.indexFor(QStringLiteral("K."), QString()), -1);
        QCOMPARE(icons.indexFor(QStringLiteral("K."), QString()), -1);
        QCOMPARE(m_fetches, 4);
        QCOMPARE(icons.count(), 2);
    }

    void themeIconForAnyPath()
    {
        QVERIFY(!FileIconCache::themeIconForPath(QStringLiteral("/nowhere/song.mp3")).isNull());
        QVERIFY(!FileIconCache::themeIconForPath(QStringLiteral("/nowhere/README")).isNull());
        QVERIFY(FileIconCache::themeIconForPath(QString()).isNull());
    }
};

QTEST_MAIN(ResultListModelTest)
#include "ResultListModelTest.moc"

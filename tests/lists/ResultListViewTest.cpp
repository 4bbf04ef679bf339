/*
 * Drives a real list view with synthetic mouse, key and help events and compares what its header,
 * rows and signals report with the model behind it. The tests build their own models and views, so
 * the icon source is all they share. A test attaches the model first, then fills it, and calls
 * fitColumns() where it goes on to check fitted widths. Checks after a second filling or a resize
 * tell which state the view keeps and which it works out anew.
 */
#include "lists/ResultListView.h"
#include "ListFixtures.h"
#include "lists/AllFilesModel.h"
#include "lists/FileIconCache.h"
#include "support/HeaderDrag.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

// Qt Test finds the private slots through the meta object and runs each as a test; the helpers
// above them are plain members, so they are not run.
class ResultListViewTest : public QObject
{
    Q_OBJECT

private:
    // Hands out a null icon for every request, so the tests do not depend on the icons of the
    // platform.
    FileIconCache m_icons{[](const QString&) {
        return QIcon();
    }};

    // The order matters: "b" comes first and is also the larger, 2048 against 1024, so an
    // ascending sort by size is what brings "a" to the top. The long folder stands in row 1, where
    // columnsFitTheirTexts() measures it.
    std::shared_ptr<const FileEntryList> entries()
    {
        return entryList(
            {fileEntry("/music", "b", "mp3", 2048, "2.00"),
             fileEntry("/music/a rather long folder name for the fit", "a", "mp3", 1024, "1.00")});
    }

    // The view of the model, shown at a size where every column fits.
    static bool showWith(ResultListView& view, ResultListModel& model)
    {
        // The view gets a plain pointer. Callers declare the model before the view, so the view is
        // destroyed first.
        view.setResultModel(&model);
        view.resize(600, 300);
        view.show();
        // False on a timeout; callers wrap this in QVERIFY, which ends the test before input goes
        // to a window that is not there.
        return QTest::qWaitForWindowExposed(&view);
    }

    // In viewport coordinates, so events at this point must go to view.viewport(), not to the
    // view.
    QPoint rowCentre(const ResultListView& view, int row)
    {
        return view.visualRect(view.model()->index(row, 0)).center();
    }

private slots:
    void headerClickSortsTheList()
    {
        AllFilesModel model(m_icons);
        ResultListView view;
        QVERIFY(showWith(view, model));
        model.fill(entries(), nullptr);

        QHeaderView* header = view.header();
        // A few pixels inside the section rather than on its edge, where a press could start a
        // resize instead of a sort.
        const QPoint sizeHeader(header->sectionViewportPosition(ResultListModel::SizeColumn) + 5,
                                header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, sizeHeader);
        // "b" leads in the unsorted list too, so here it is the arrow's direction that tells the
        // orders apart.
        QCOMPARE(model.text(0, 0), QStringLiteral("b"));
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, sizeHeader);
        QCOMPARE(model.text(0, 0), QStringLiteral("a"));
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
        QVERIFY(header->isSortIndicatorShown());

        // A new filling comes in collection order: no arrow claims otherwise. The order the list
        // flips to on the next click is kept.
        model.fill(entries(), nullptr);
        QCOMPARE(model.text(0, 0), QStringLiteral("b"));
        QVERIFY(!header->isSortIndicatorShown());
        // The last sort was ascending, so this click gives descending, although no arrow was
        // showing.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, sizeHeader);
        QVERIFY(header->isSortIndicatorShown());
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
        QCOMPARE(model.text(0, 0), QStringLiteral("b"));
    }

    void longTextsEndInAnEllipsisAndShowInATooltip()
    {
        AllFilesModel model(m_icons);
        ResultListView view;
        QVERIFY(showWith(view, model));
        // Far wider than half of the list, so the limit on the column's width decides and not the
        // text.
        const QString longName(250, u'n');
        model.fill(entryList({fileEntry("/music", longName, "mp3", 1024, "1.00"),
                              fileEntry("/music", "short", "mp3", 1024, "1.00")}),
                   nullptr);
        view.fitColumns();
        QHeaderView* header = view.header();
        const int half = view.viewport()->width() / 2;
        // Together the two checks allow a narrow band: with a viewport 598 wide, half is 299 and
        // widths from 290 to 299 pass.
        QVERIFY(header->sectionSize(ResultListModel::NameColumn) <= half);
        QVERIFY(header->sectionSize(ResultListModel::NameColumn) > half - 10);
        QCOMPARE_NE(view.textElideMode(), Qt::ElideNone);

        // The cut text shows whole in a tool tip; a text that fits has none.
        const auto hover = [&view](int row) {
            const QPoint at = view.visualRect(view.model()->index(row, 0)).center();
            QHelpEvent event(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(view.viewport(), &event);
        };
        hover(0);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), longName);
        hover(1);
        // Qt hides a tool tip after a short delay, so the check has to poll.
        QTRY_VERIFY(!QToolTip::isVisible());

        // A column the user widens keeps its width; an untouched one follows the list's width.
        header->resizeSection(ResultListModel::NameColumn, 1500);
        view.resize(800, 300);
        QCOMPARE(header->sectionSize(ResultListModel::NameColumn), 1500);
        // A width set by the program lasts only until the next fitColumns(): the 40 gives way to
        // half of the viewport. After that fit, a resize alone moves the column along.
        header->resizeSection(ResultListModel::NameColumn, 40);
        view.fitColumns();
        QCOMPARE(header->sectionSize(ResultListModel::NameColumn), view.viewport()->width() / 2);
        view.resize(1000, 300);
        QCOMPARE(header->sectionSize(ResultListModel::NameColumn), view.viewport()->width() / 2);
    }

    void aColumnWidenedByHandKeepsItsWidth()
    {
        AllFilesModel model(m_icons);
        ResultListView view;
        QVERIFY(showWith(view, model));
        model.fill(entries(), nullptr);
        view.fitColumns();
        // One entry per column, where -1 means the user has not set a width.
        const std::vector<int> fitted(static_cast<std::size_t>(model.columnCount()), -1);
        QCOMPARE(view.handSetWidths(), fitted);

        QHeaderView* header = view.header();
        const int before = header->sectionSize(ResultListModel::ExtensionColumn);
        dragColumnEdge(header, ResultListModel::ExtensionColumn, 70);
        const int widened = header->sectionSize(ResultListModel::ExtensionColumn);
        // Leaves 20 of the 70 pixels as tolerance: a column of 80 must end up at 131 or more.
        QVERIFY(widened > before + 50);
        std::vector<int> expected = fitted;
        expected[ResultListModel::ExtensionColumn] = widened;
        QCOMPARE(view.handSetWidths(), expected);

        // A new filling fits the other columns again and keeps the one the user widened.
        model.fill(entries(), nullptr);
        view.fitColumns();
        QCOMPARE(header->sectionSize(ResultListModel::ExtensionColumn), widened);
        QCOMPARE(view.handSetWidths(), expected);
        view.resize(900, 300);
        QCOMPARE(header->sectionSize(ResultListModel::ExtensionColumn), widened);

        // Given to a new list, as at the next start: kept there before and after its first filling.
        AllFilesModel otherModel(m_icons);
        ResultListView other;
        QVERIFY(showWith(other, otherModel));
        // The entries of -1 leave their columns to be fitted, so the whole vector comes back
        // unchanged below.
        other.keepHandSetWidths(expected);
        QCOMPARE(other.header()->sectionSize(ResultListModel::ExtensionColumn), widened);
        otherModel.fill(entries(), nullptr);
        other.fitColumns();
        QCOMPARE(other.header()->sectionSize(ResultListModel::ExtensionColumn), widened);
        QCOMPARE(other.handSetWidths(), expected);
        QVERIFY(!other.header()->isSortIndicatorShown());
    }

    void columnsFitTheirTexts()
    {
        AllFilesModel model(m_icons);
        ResultListView view;
        view.setResultModel(&model);
        view.resize(300, 200);
        QCOMPARE(view.header()->sectionSize(ResultListModel::FolderColumn), 96); // the start width
        model.fill(entries(), nullptr);
        view.fitColumns();
        // Row 1 holds the longest folder. The column must be strictly wider than the bare text, as
        // a cell also needs margins.
        const int folderText =
            view.fontMetrics().horizontalAdvance(model.text(1, ResultListModel::FolderColumn));
        QVERIFY(view.header()->sectionSize(ResultListModel::FolderColumn) > folderText);
        // Narrow columns are still as wide as their headers.
        QVERIFY(view.header()->sectionSize(ResultListModel::ExtensionColumn) >=
                view.header()->sectionSizeHint(ResultListModel::ExtensionColumn));

        // In a wide list the last column takes the rest of the width.
        view.resize(2000, 200);
        // The sum must match exactly: less would leave a gap, more would need scrolling.
        int total = 0;
        for (int column = 0; column < model.columnCount(); ++column)
            total += view.header()->sectionSize(column);
        QCOMPARE(total, view.viewport()->width());

        // With the last column hidden, the last one shown takes the rest.
        view.setColumnHidden(model.columnCount() - 1, true);
        view.fitColumns();
        total = 0;
        for (int column = 0; column < model.columnCount() - 1; ++column)
            total += view.header()->sectionSize(column);
        QCOMPARE(total, view.viewport()->width());

        // Every row is as high as the item delegate makes a row of the list.
        QCOMPARE(view.rowHeight(0),
                 view.sizeHintForIndex(model.index(0, ResultListModel::NameColumn)).height());
    }

    void mouseButtonsAndEditing()
    {
        AllFilesModel model(m_icons);
        ResultListView view;
        QVERIFY(showWith(view, model));
        model.fill(entries(), nullptr);

        QSignalSpy menus(&view, &ResultListView::contextMenuWanted);
        QSignalSpy clicks(&view, &ResultListView::rowClicked);
        QSignalSpy doubles(&view, &ResultListView::listDoubleClicked);
        // The middle click must emit neither signal, so the single rowClicked counted below
        // belongs to the left click.
        QTest::mouseClick(view.viewport(), Qt::MiddleButton, {}, rowCentre(view, 1));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, rowCentre(view, 1));
        QCOMPARE(menus.count(), 0);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.first().first().toInt(), 1);
        QCOMPARE(view.selectedRow(), 1);
        QTest::mouseClick(view.viewport(), Qt::RightButton, {}, rowCentre(view, 0));
        QCOMPARE(menus.count(), 1);
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, rowCentre(view, 0));
        QCOMPARE(doubles.count(), 1);

        // Neither the edit key nor a slow second click opens an editor.
        view.setCurrentIndex(model.index(0, 0));
        QTest::keyClick(&view, Qt::Key_F2);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, rowCentre(view, 0));
        QVERIFY(!view.indexWidget(model.index(0, 0)));
        // The search is recursive, so it also finds an editor opened in another cell.
        QCOMPARE(view.findChildren<QLineEdit*>().size(), 0);
    }
};

// Supplies main() with a QApplication, which widgets need. The moc output is included after the
// class because Q_OBJECT is used in a source file.
QTEST_MAIN(ResultListViewTest)
#include "ResultListViewTest.moc"

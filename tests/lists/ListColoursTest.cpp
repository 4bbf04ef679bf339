/*
 * Checks the colours a result list takes from its palette: that they can be read, and that they
 * follow the palette when it changes. The first test holds contrastRatio to known ratios, because
 * the palette test then uses it to judge what listColoursFor gives for several light and dark
 * palettes. The last test joins a model with a view and turns the view dark, expecting both the
 * model's colours and the marks already on its rows to change.
 */
#include "lists/ListColours.h"
#include "ListFixtures.h"
#include "lists/AllFilesModel.h"
#include "lists/FileIconCache.h"
#include "lists/ResultListView.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>

namespace {

// The usual dark palette of the Fusion style.
QPalette darkFusionPalette()
{
    // Roles not set here keep their defaults; setColor without a group sets a role for the active,
    // inactive and disabled groups alike.
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(42, 42, 42));
    dark.setColor(QPalette::AlternateBase, QColor(66, 66, 66));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    return dark;
}

} // namespace

class ListColoursTest : public QObject
{
    Q_OBJECT

private slots:
    void wcagContrast_data()
    {
        QTest::addColumn<QColor>("first");
        QTest::addColumn<QColor>("second");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("equal") << QColor(120, 30, 200) << QColor(120, 30, 200) << 1.0;
        QTest::newRow("either way round") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        // Pure red on white falls short of 4.5:1, which is why the header rows' red is darker.
        QTest::newRow("red on white") << QColor(255, 0, 0) << QColor(Qt::white) << 3.998;
        QTest::newRow("blue on white") << QColor(0, 0, 255) << QColor(Qt::white) << 8.592;
        QTest::newRow("grey 119 on white") << QColor(119, 119, 119) << QColor(Qt::white) << 4.478;
    }

    void wcagContrast()
    {
        QFETCH(QColor, first);
        QFETCH(QColor, second);
        QFETCH(double, ratio);
        // The expected ratios are rounded to three decimals, hence the tolerance. Black on white
        // is (1 + 0.05) / (0 + 0.05) = 21.
        QVERIFY2(std::abs(contrastRatio(first, second) - ratio) < 0.001,
                 qPrintable(QString::number(contrastRatio(first, second))));
    }

    void everyColourReadsOnThePalette_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("default light") << QApplication::style()->standardPalette();
        // The caller owns the style, and an unknown key gives null, so the check has to come
        // before its palette is read.
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        QVERIFY(fusion);
        QTest::newRow("Fusion light") << fusion->standardPalette();
        QTest::newRow("Fusion dark") << darkFusionPalette();
        QPalette black = darkFusionPalette();
        black.setColor(QPalette::Base, Qt::black);
        QTest::newRow("black list") << black;
        QPalette grey = QApplication::style()->standardPalette();
        grey.setColor(QPalette::Base, QColor(200, 200, 200));
        QTest::newRow("grey list") << grey;
    }

    void everyColourReadsOnThePalette()
    {
        QFETCH(QPalette, palette);
        const QColor base = palette.color(QPalette::Active, QPalette::Base);
        const QColor text = palette.color(QPalette::Active, QPalette::Text);
        const ListColours colours = listColoursFor(palette);
        const struct
        {
            const char* what;
            QColor foreground;
            QColor background;
        } pairs[] = {
            {"header rows' red on the list", colours.headerText, base},
            {"found rows' blue on the list", colours.foundText, base},
            {"found rows' blue on their band", colours.foundText, colours.foundBand},
            {"header rows' red on a band", colours.headerText, colours.foundBand},
            {"plain text on a band", text, colours.foundBand},
        };
        for (const auto& pair : pairs) {
            const double ratio = contrastRatio(pair.foreground, pair.background);
            // 4.5:1 is the WCAG AA minimum for text of normal size. The first arg call fills %1 to
            // %3 at once, the second puts the ratio in %4.
            QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: %2 on %3 is %4:1")
                                                  .arg(QString::fromLatin1(pair.what), pair.foreground.name(),
                                                       pair.background.name())
                                                  .arg(ratio)));
        }
        // Each still looks what it stands for: red, blue and a tint of the base towards red.
        QVERIFY(colours.headerText.red() > colours.headerText.green() + 60);
        // The margin of 60 keeps a near grey from passing: red 120 with blue 70 fails, as 120 is
        // not above 130.
        QVERIFY(colours.headerText.red() > colours.headerText.blue() + 60);
        QVERIFY(colours.foundText.blue() > colours.foundText.red() + 60);
        QVERIFY(colours.foundBand != base);
        QVERIFY(colours.foundBand.red() > colours.foundBand.green());
    }

    void theListsFollowThePaletteInUse()
    {
        // Icons play no part here, so the cache gets null ones. It is declared before the model
        // and the view, so it is destroyed after them.
        FileIconCache icons([](const QString&) { return QIcon(); });
        AllFilesModel model(icons);
        ResultListView view;
        view.setResultModel(&model);
        model.fill(entryList({fileEntry("/music", "a", "mp3", 1, "1.00"),
                              fileEntry("/music", "b", "mp3", 1, "1.00")}),
                   nullptr);
        QCOMPARE(model.listColours(), listColoursFor(view.palette()));
        // A row and a band marked in the light colours take the dark ones when the palette turns dark.
        const ListColours light = model.listColours();
        // Only row 1 is marked, so row 0 can show at the end that a row without a colour is not
        // given one.
        model.setRowTextColour(1, light.foundText);
        model.setBand(1, light.foundBand);
        view.setPalette(darkFusionPalette());
        const ListColours dark = listColoursFor(darkFusionPalette());
        QCOMPARE(model.listColours(), dark);
        // If the two blues were equal, the row checks below would pass even with nothing
        // converted.
        QVERIFY(dark.foundText != light.foundText);
        QCOMPARE(model.rowTextColour(1), dark.foundText);
        QCOMPARE(model.band(1), dark.foundBand);
        QCOMPARE(model.data(model.index(1, 0), Qt::ForegroundRole).value<QBrush>().color(), dark.foundText);
        QVERIFY(!model.rowTextColour(0).isValid());
    }
};

// Makes the QApplication that the palettes and the view need. The moc file is included because the
// Q_OBJECT class stands in a source file.
QTEST_MAIN(ListColoursTest)
#include "ListColoursTest.moc"

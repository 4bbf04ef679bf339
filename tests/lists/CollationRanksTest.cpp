#include "lists/CollationRanks.h"

#include <QCollator>
#include <QLocale>
#include <QtTest>

#include <algorithm>

namespace {

// The ranks must order the texts exactly as the collator does: sorted by the collator, each text's
// rank equals its neighbour's when the collator finds them equal and is greater otherwise.
void checkAgainstCollator(const QStringList& texts)
{
    const std::vector<std::uint32_t> ranks = collationRanks(static_cast<std::size_t>(texts.size()),
                                                            [&texts](std::size_t i) { return texts.at(i); });
    QCOMPARE(ranks.size(), static_cast<std::size_t>(texts.size()));

    QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<int> order(static_cast<std::size_t>(texts.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return collator.compare(texts.at(a), texts.at(b)) < 0; });
    for (std::size_t i = 1; i < order.size(); ++i) {
        const QString& before = texts.at(order[i - 1]);
        const QString& after = texts.at(order[i]);
        const std::uint32_t rankBefore = ranks[static_cast<std::size_t>(order[i - 1])];
        const std::uint32_t rankAfter = ranks[static_cast<std::size_t>(order[i])];
        if (collator.compare(before, after) == 0)
            QVERIFY2(rankBefore == rankAfter, qPrintable(before + QStringLiteral(" = ") + after));
        else
            QVERIFY2(rankBefore < rankAfter, qPrintable(before + QStringLiteral(" < ") + after));
    }
}

} // namespace

class CollationRanksTest : public QObject
{
    Q_OBJECT

private slots:
    void ranksFollowTheCollator_data()
    {
        QTest::addColumn<QStringList>("texts");

        QTest::newRow("pinyin order, letter case ignored")
            << QStringList{"中间", "阿", "北方", "Apple", "apple", "APPLE", "banana", "", "阿", "Ärger"};
        // Keys that agree for 8, 16, 24 bytes and more, and keys ending on every byte of a chunk.
        QStringList prefixes;
        for (int length = 1; length <= 40; ++length) {
            prefixes.append(QString(length, u'a'));
            prefixes.append(QString(length, u'a') + u'b');
            prefixes.append(QString(length, u'A'));
        }
        QTest::newRow("shared beginnings of every length") << prefixes;
        QStringList tracks;
        for (int track = 1; track <= 30; ++track) {
            const QString number = QStringLiteral("%1").arg(track, 2, 10, QChar(u'0'));
            tracks << number + QStringLiteral(" - 周杰伦 - 晴天")
                   << number + QStringLiteral(" - 周杰伦 - 晴天 (Live)")
                   << number + QStringLiteral(" - 周杰伦-晴天")
                   << number + QStringLiteral(" - 周杰倫 - 晴天");
        }
        QTest::newRow("music names sharing long beginnings") << tracks;
    }

    void ranksFollowTheCollator()
    {
        QFETCH(QStringList, texts);
        checkAgainstCollator(texts);
    }

    // A column of distinct names long enough to stop the table of frequent texts, with a few values
    // that recur among them and after them.
    void repeatedTextsAmongManyDistinctOnes()
    {
        QStringList texts;
        for (int i = 0; i < 20000; ++i) {
            texts.append(QStringLiteral("歌曲%1").arg((i * 7919) % 20000));
            if (i % 3 == 0)
                texts.append(i % 2 ? QStringLiteral("mp3") : QStringLiteral("FLAC"));
        }
        texts.append(QStringLiteral("Mp3"));
        texts.append(QStringLiteral("歌曲5"));
        checkAgainstCollator(texts);
    }
};

QTEST_MAIN(CollationRanksTest)
#include "CollationRanksTest.moc"

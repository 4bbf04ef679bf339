#include "analysis/SubstringIndex.h"
#include "AnalysisTestSupport.h"
#include "base/TextUtil.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using analysis_test::entry;

std::string encodedKey(const QString& key)
{
    std::string encoded;
    SubstringIndex::appendEncoded(text::foldCase(key), encoded);
    return encoded;
}

// Containment of folded UTF-16 code units, the meaning the index promises.
std::vector<std::int32_t> entriesContaining(const FileEntryList& entries, const QString& key)
{
    const QString folded = text::foldCase(key);
    std::vector<std::int32_t> result;
    for (std::size_t j = 0; j < entries.size(); ++j) {
        if (text::foldCase(entries[j].baseName).contains(folded, Qt::CaseSensitive))
            result.push_back(static_cast<std::int32_t>(j));
    }
    return result;
}

std::vector<std::int32_t> found(SubstringIndex& index, const QString& key)
{
    std::vector<std::int32_t> result{-1}; // replaced, not appended to
    index.findEntries(encodedKey(key), result);
    return result;
}

// Units that stress the encoding: NUL, ASCII, two- and three-byte units, a surrogate pair and
// lone surrogates of both kinds, and letters with case variants.
QString randomText(std::mt19937& random, int maxLength)
{
    static const char16_t units[] = {u'a',   u'b',   u'A',   u'B',   0x0000, 0x00DF, 0x03A3, 0x03C2, 0x4E00,
                                     0xD801, 0xDC00, 0xDC28, 0xFFFF, 0x007F, 0x0080, 0x07FF, 0x0800};
    std::uniform_int_distribution<int> length(0, maxLength);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(units)) + 1);
    QString s;
    for (int n = length(random); n > 0; --n) {
        const int k = pick(random);
        if (k >= static_cast<int>(std::size(units)))
            s += QStringLiteral("𐐀"); // a whole pair
        else
            s += QChar(units[k]);
    }
    return s;
}

TEST(SubstringIndex, AgreesWithPlainContainmentOverChunkSizes)
{
    std::mt19937 random(7);
    for (const std::int64_t chunkBytes :
         {std::int64_t{1}, std::int64_t{17}, std::int64_t{200}, SubstringIndex::DefaultChunkBytes}) {
        FileEntryList entries;
        for (int j = 0; j < 300; ++j)
            entries.push_back(entry(randomText(random, 8)));
        SubstringIndex index(entries, SubstringIndex::Keys::Any, chunkBytes);
        if (chunkBytes < 200) {
            EXPECT_GT(index.chunkCount(), 1u);
        }
        for (int k = 0; k < 400; ++k) {
            // Half the keys are pieces of stored names, so most of them are found.
            QString key = randomText(random, 4);
            if (k % 2 == 0) {
                const QString& name = entries[static_cast<std::size_t>(k) % entries.size()].baseName;
                std::uniform_int_distribution<qsizetype> from(0, name.size());
                const qsizetype start = from(random);
                key =
                    name.mid(start, std::uniform_int_distribution<qsizetype>(0, name.size() - start)(random));
            }
            ASSERT_EQ(found(index, key), entriesContaining(entries, key))
                << "chunk " << chunkBytes << " key " << key.toStdString();
        }
    }
}

TEST(SubstringIndex, NamesFoundFromTheirOwnPlace)
{
    std::mt19937 random(11);
    FileEntryList entries;
    for (int j = 0; j < 400; ++j)
        entries.push_back(entry(randomText(random, 6)));
    // Names longer than the shared prefixes the index keeps, held in one another.
    const QString longName = QString(100, QChar(0x4E00));
    for (const QString& name : {longName, longName + u'a', u'b' + longName, longName + longName,
                                longName.left(99) + u'c', QString(90, QChar(0x4E00))})
        entries.push_back(entry(name));
    // An index for names only leaves the suffixes that begin as no name does unsorted; a name
    // must still find every name that holds it, also among those.
    for (const SubstringIndex::Keys keys : {SubstringIndex::Keys::Any, SubstringIndex::Keys::NamesOnly}) {
        for (const std::int64_t chunkBytes : {std::int64_t{30}, SubstringIndex::DefaultChunkBytes}) {
            SubstringIndex index(entries, keys, chunkBytes);
            std::vector<std::int32_t> result;
            for (std::size_t j = 0; j < entries.size(); ++j) {
                const auto entryNumber = static_cast<std::int32_t>(j);
                ASSERT_EQ(index.encodedName(entryNumber), encodedKey(entries[j].baseName));
                index.findEntriesContainingNameOf(entryNumber, result);
                ASSERT_EQ(result, entriesContaining(entries, entries[j].baseName))
                    << "names only " << (keys == SubstringIndex::Keys::NamesOnly) << " chunk " << chunkBytes
                    << " entry " << j;
            }
        }
    }
}

TEST(SubstringIndex, EdgeKeys)
{
    const FileEntryList entries{entry("abc"), entry(""), entry("ABCABC"), entry(QString(QChar(0)) + u'x')};
    SubstringIndex index(entries);
    EXPECT_EQ(found(index, QString()), (std::vector<std::int32_t>{0, 1, 2, 3})); // empty: every name
    EXPECT_EQ(found(index, "abcabca"), std::vector<std::int32_t>{});             // longer than any name
    EXPECT_EQ(found(index, "c"), (std::vector<std::int32_t>{0, 2}));             // twice in one name: once
    EXPECT_EQ(found(index, "cx"), std::vector<std::int32_t>{});                  // never across names
    EXPECT_EQ(found(index, QString(QChar(0))), std::vector<std::int32_t>{3});
}

TEST(SubstringIndex, LoneSurrogatesAreUnitsOfTheirOwn)
{
    const QString pair = QStringLiteral("𐐀"); // D801 DC00
    const FileEntryList entries{entry(pair), entry(QString(QChar(0xD801))),
                                entry(QString(QChar(0xDC00)) + u'a')};
    SubstringIndex index(entries);
    EXPECT_EQ(found(index, QString(QChar(0xD801))), (std::vector<std::int32_t>{0, 1}));
    // The pair's low half is folded with its high half, so it no longer reads DC00.
    EXPECT_EQ(found(index, QString(QChar(0xDC00))), std::vector<std::int32_t>{2});
    EXPECT_EQ(found(index, QStringLiteral("𐐨")), std::vector<std::int32_t>{0});
}

TEST(SubstringIndex, ManyOccurrencesOfAShortKey)
{
    // Enough hits to take the marking path, with repeats inside names.
    FileEntryList entries;
    for (int j = 0; j < 1000; ++j)
        entries.push_back(entry(j % 3 == 0 ? QStringLiteral("aXaXa") : QStringLiteral("bbb")));
    SubstringIndex index(entries, SubstringIndex::Keys::Any, 1000);
    EXPECT_EQ(found(index, "a"), entriesContaining(entries, "a"));
    EXPECT_EQ(found(index, "b"), entriesContaining(entries, "b"));
}

} // namespace

// Names are folded and encoded in one step where the folding is known; it must give the bytes the
// general folding gives, for every code unit and in mixed names.
TEST(SubstringIndex, FoldedEncodingAgreesWithGeneralFolding)
{
    const auto general = [](const QString& s) {
        std::string out;
        SubstringIndex::appendEncoded(text::foldCase(s), out);
        return out;
    };
    const auto direct = [](const QString& s) {
        std::string out = "kept"; // appended to, not replaced
        SubstringIndex::appendFoldedEncoded(s, out);
        return out.substr(4);
    };
    for (char32_t u = 0; u <= 0xFFFF; ++u) {
        const QString unit(QChar(static_cast<char16_t>(u)));
        ASSERT_EQ(direct(unit), general(unit)) << "U+" << std::hex << static_cast<unsigned>(u);
    }
    const QString mixed[] = {
        QStringLiteral("周杰伦 - 晴天 (Live)"),
        QStringLiteral("ÀB-Straße"),
        QStringLiteral("ＡＢＣ全角"),
        QStringLiteral("a\U00010400b"), // a capital that folds outside the BMP
        QString(QChar(u'\0')) + QStringLiteral("Nul"),
        QStringLiteral("한국어 ΣΊΣΥΦΟΣ"),
        QString(),
    };
    for (const QString& name : mixed)
        EXPECT_EQ(direct(name), general(name)) << name.toStdString();
}

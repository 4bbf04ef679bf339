/*
 * Rewrites text character by character through a variant table and a shift of full-width forms,
 * each switched on separately. The table is loaded once, when an instance first asks for variants,
 * and later instances point to the same one. The UTF-16 fold does the actual mapping; the fold of
 * encoded text decodes to UTF-16, calls it and encodes the result, so both forms agree.
 */
#include "NameFolds.h"

#include "SubstringIndex.h"

#include <QDebug>
#include <QHash>

#include <opencc/Lexicon.hpp>
#include <opencc/MarisaDict.hpp>
#include <opencc/SerializableDict.hpp>

#include <exception>
#include <vector>

struct NameFolds::VariantTable
{
    // The Simplified character of each BMP character, 0 where the table has none.
    std::vector<char32_t> ofBmp = std::vector<char32_t>(0x10000, 0);
    QHash<char32_t, char32_t> ofSupplementary;
};

namespace {

// Gives 0 for an empty string or one of several characters, which makes the loader skip that
// dictionary entry.
char32_t onlyCodePoint(const std::string& utf8)
{
    const QString text = QString::fromStdString(utf8);
    const QList<uint> codePoints = text.toUcs4();
    return codePoints.size() == 1 ? codePoints.front() : 0;
}

NameFolds::VariantTable loadVariantTable()
{
    NameFolds::VariantTable table;
    const std::string fileName = MINGJING_OPENCC_DATA_DIR "/TSCharacters.ocd2";
    try {
        const auto dictionary = opencc::SerializableDict::NewFromFile<opencc::MarisaDict>(fileName);
        for (const auto& entry : *dictionary->GetLexicon()) {
            const char32_t from = onlyCodePoint(entry->Key());
            const char32_t to = onlyCodePoint(entry->GetDefault());
            if (from == 0 || to == 0 || from == to)
                continue;
            if (from < 0x10000)
                table.ofBmp[from] = to;
            else
                table.ofSupplementary.insert(from, to);
        }
    } catch (const std::exception& error) {
        // The data comes with the library's package; without it the fold has nothing to map.
        qWarning("cannot read %s: %s", fileName.c_str(), error.what());
    }
    return table;
}

const NameFolds::VariantTable& variantTable()
{
    // Initialised once, even when threads arrive together, and kept until exit, so the pointers
    // held by instances stay valid. A failed load is not tried again.
    static const NameFolds::VariantTable table = loadVariantTable();
    return table;
}

void appendCodePoint(char32_t c, QString& out)
{
    if (c < 0x10000) {
        out += QChar(static_cast<char16_t>(c));
    } else {
        out += QChar(QChar::highSurrogate(c));
        out += QChar(QChar::lowSurrogate(c));
    }
}

} // namespace

NameFolds::NameFolds(bool variants, bool width)
    : m_variants(variants ? &variantTable() : nullptr), m_width(width)
{}

QString NameFolds::apply(QStringView text) const
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (m_width && u >= 0xFF01 && u <= 0xFF5E) {
            // Full-width A, U+FF21, less 0xFEE0 is U+0041.
            out += QChar(static_cast<char16_t>(u - 0xFEE0));
            continue;
        }
        if (m_width && u == 0x3000) {
            out += QChar(u' ');
            continue;
        }
        if (m_variants) {
            // A surrogate pair is looked up as one code point; a lone surrogate falls through and
            // is handled as a single unit.
            if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                const char32_t c = QChar::surrogateToUcs4(u, text[i + 1].unicode());
                const auto it = m_variants->ofSupplementary.constFind(c);
                appendCodePoint(it != m_variants->ofSupplementary.constEnd() ? *it : c, out);
                ++i;
                continue;
            }
            // A 16-bit unit cannot index past the 0x10000 entries. The replacement may lie above
            // U+FFFF, so the result can have more code units than the text, though not more
            // characters.
            if (const char32_t simplified = m_variants->ofBmp[u]) {
                appendCodePoint(simplified, out);
                continue;
            }
        }
        out += QChar(u);
    }
    return out;
}

void NameFolds::appendFoldedEncoding(std::string_view encoded, std::string& out) const
{
    // Every folded character is encoded in three bytes (U+0800 and above); most names hold none.
    bool foldable = false;
    // Continuation bytes stay below 0xC0 and two-byte leads below 0xE0, so a byte from 0xE0 up
    // marks a three-byte sequence.
    for (const char byte : encoded)
        foldable = foldable || static_cast<unsigned char>(byte) >= 0xE0;
    if (!foldable) {
        out += encoded;
        return;
    }
    // Decoded one code unit per sequence (a lone C0 80 is U+0000), folded, encoded again.
    QString units;
    units.reserve(static_cast<qsizetype>(encoded.size()));
    for (std::size_t at = 0; at < encoded.size();) {
        const auto lead = static_cast<unsigned char>(encoded[at]);
        char16_t u = 0;
        if (lead < 0x80) {
            u = lead;
            at += 1;
        } else if (lead < 0xE0) {
            u = static_cast<char16_t>((lead & 0x1F) << 6 |
                                      (static_cast<unsigned char>(encoded[at + 1]) & 0x3F));
            at += 2;
        } else {
            // E4 B8 80 gives 0x4000 | 0xE00 | 0 = U+4E00. The trailing bytes are read unchecked,
            // so the input must end on a whole sequence.
            u = static_cast<char16_t>((lead & 0x0F) << 12 |
                                      (static_cast<unsigned char>(encoded[at + 1]) & 0x3F) << 6 |
                                      (static_cast<unsigned char>(encoded[at + 2]) & 0x3F));
            at += 3;
        }
        units += QChar(u);
    }
    // The halves of a surrogate pair, decoded from separate sequences, stand side by side in
    // units, so the fold sees them as one character.
    SubstringIndex::appendEncoded(apply(units), out);
}

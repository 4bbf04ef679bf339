#include "CollationRanks.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include <QHash>

#if MINGJING_HAVE_ICU
#include <unicode/ucol.h>
#else
#include <QCollator>
#include <QLocale>
#endif

namespace {

// Ranks of `count` items from their order: equal neighbours in the sorted order share a rank.
template <typename Less, typename Equal>
std::vector<std::uint32_t> denseRanks(std::size_t count, Less less, Equal equal)
{
    std::vector<std::uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0U);
    std::sort(order.begin(), order.end(), less);
    std::vector<std::uint32_t> ranks(count);
    std::uint32_t rank = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && !equal(order[i - 1], order[i]))
            ++rank;
        ranks[order[i]] = rank;
    }
    return ranks;
}

} // namespace

#if MINGJING_HAVE_ICU

// The collator's sort keys as bytes in one block: keys compare by their first eight bytes as one
// number, and only equal beginnings compare further.
std::vector<std::uint32_t> collationRanks(std::size_t count,
                                          const std::function<QString(std::size_t)>& textAt)
{
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open("zh_CN", &status);
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        collator = ucol_open("", &status);
    }
    // Secondary strength: letter case does not count.
    ucol_setStrength(collator, UCOL_SECONDARY);

    struct Key
    {
        std::uint64_t head;
        std::uint32_t offset;
    };
    // Texts that repeat share a key: neighbours (the files of one folder) are caught by comparing
    // with the previous text, the few values of a column such as the extension by a small table.
    constexpr qsizetype FrequentTexts = 4096;
    std::vector<Key> keys;
    std::vector<std::uint32_t> keyOfText(count);
    std::vector<char> bytes;
    std::vector<std::uint8_t> buffer(256);
    QHash<QString, std::uint32_t> frequent;
    QString previous;
    for (std::size_t i = 0; i < count; ++i) {
        const QString text = textAt(i);
        if (i > 0 && text == previous) {
            keyOfText[i] = keyOfText[i - 1];
            continue;
        }
        if (const auto known = frequent.constFind(text); known != frequent.constEnd()) {
            keyOfText[i] = known.value();
            previous = text;
            continue;
        }
        const auto* chars = reinterpret_cast<const UChar*>(text.utf16());
        const auto length = static_cast<std::int32_t>(text.size());
        auto needed =
            ucol_getSortKey(collator, chars, length, buffer.data(), static_cast<std::int32_t>(buffer.size()));
        if (needed > static_cast<std::int32_t>(buffer.size())) {
            buffer.resize(static_cast<std::size_t>(needed));
            needed = ucol_getSortKey(collator, chars, length, buffer.data(), needed);
        }
        Key key{0, static_cast<std::uint32_t>(bytes.size())};
        // A key ends with its only zero byte; the head is its start, zero-padded, as a number.
        for (std::int32_t b = 0; b < 8; ++b)
            key.head = (key.head << 8) | (b < needed ? buffer[static_cast<std::size_t>(b)] : 0U);
        bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + needed);
        keyOfText[i] = static_cast<std::uint32_t>(keys.size());
        if (frequent.size() < FrequentTexts)
            frequent.insert(text, keyOfText[i]);
        keys.push_back(key);
        previous = text;
    }
    ucol_close(collator);

    const char* block = bytes.data();
    const auto compare = [&keys, block](std::uint32_t a, std::uint32_t b) {
        const Key& x = keys[a];
        const Key& y = keys[b];
        if (x.head != y.head)
            return x.head < y.head ? -1 : 1;
        return std::strcmp(block + x.offset, block + y.offset);
    };
    const std::vector<std::uint32_t> rankOfKey = denseRanks(
        keys.size(), [&compare](std::uint32_t a, std::uint32_t b) { return compare(a, b) < 0; },
        [&compare](std::uint32_t a, std::uint32_t b) { return compare(a, b) == 0; });
    for (std::uint32_t& value : keyOfText)
        value = rankOfKey[value];
    return keyOfText;
}

#else

std::vector<std::uint32_t> collationRanks(std::size_t count,
                                          const std::function<QString(std::size_t)>& textAt)
{
    std::vector<std::uint32_t> distinctOfText(count);
    std::vector<QString> distinct;
    {
        QHash<QString, std::uint32_t> distinctIndex;
        distinctIndex.reserve(static_cast<qsizetype>(std::min<std::size_t>(count, 1U << 20)));
        for (std::size_t i = 0; i < count; ++i) {
            QString text = textAt(i);
            auto found = distinctIndex.constFind(text);
            if (found == distinctIndex.constEnd()) {
                found = distinctIndex.insert(text, static_cast<std::uint32_t>(distinct.size()));
                distinct.push_back(std::move(text));
            }
            distinctOfText[i] = found.value();
        }
    }

    QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(distinct.size());
    for (const QString& text : distinct)
        keys.push_back(collator.sortKey(text));

    const std::vector<std::uint32_t> rankOfDistinct = denseRanks(
        distinct.size(), [&keys](std::uint32_t a, std::uint32_t b) { return keys[a].compare(keys[b]) < 0; },
        [&keys](std::uint32_t a, std::uint32_t b) { return keys[a].compare(keys[b]) == 0; });
    for (std::uint32_t& value : distinctOfText)
        value = rankOfDistinct[value];
    return distinctOfText;
}

#endif

#include "CollationRanks.h"

#include <QCollator>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <numeric>

std::vector<std::uint32_t> collationRanks(std::size_t count,
                                          const std::function<QString(std::size_t)>& textAt)
{
    std::vector<std::uint32_t> distinctOfText(count);
    std::vector<QString> distinct;
    QHash<QString, std::uint32_t> distinctIndex;
    for (std::size_t i = 0; i < count; ++i) {
        QString text = textAt(i);
        auto found = distinctIndex.constFind(text);
        if (found == distinctIndex.constEnd()) {
            found = distinctIndex.insert(text, static_cast<std::uint32_t>(distinct.size()));
            distinct.push_back(std::move(text));
        }
        distinctOfText[i] = found.value();
    }
    distinctIndex.clear();

    QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(distinct.size());
    for (const QString& text : distinct)
        keys.push_back(collator.sortKey(text));

    std::vector<std::uint32_t> order(distinct.size());
    std::iota(order.begin(), order.end(), 0U);
    std::sort(order.begin(), order.end(),
              [&keys](std::uint32_t a, std::uint32_t b) { return keys[a].compare(keys[b]) < 0; });

    std::vector<std::uint32_t> rankOfDistinct(distinct.size());
    std::uint32_t rank = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && keys[order[i - 1]].compare(keys[order[i]]) != 0)
            ++rank;
        rankOfDistinct[order[i]] = rank;
    }

    for (std::uint32_t& value : distinctOfText)
        value = rankOfDistinct[value];
    return distinctOfText;
}

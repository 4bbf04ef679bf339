#include "PatternHistory.h"

#include "base/TextUtil.h"

namespace patternhistory {

QString allListedTypes()
{
    return QStringLiteral("列表全部类型");
}

QStringList load(const QString& stored)
{
    QStringList entries;
    for (const QString& piece : stored.split(u'|')) {
        const QString entry = text::trimBlanks(piece);
        if (entry.isEmpty() || entry == allListedTypes())
            continue;
        entries.append(entry);
    }
    entries.append(allListedTypes());
    return entries;
}

QString save(const QStringList& entries)
{
    QString stored;
    for (const QString& entry : entries)
        stored += entry + u'|';
    return stored;
}

bool contains(const QStringList& entries, const QString& text)
{
    for (const QString& entry : entries)
        if (text::equalsIgnoringCase(entry, text))
            return true;
    return false;
}

std::optional<QString> entryOnFocus(const QStringList& entries, const QString& editText)
{
    const QString trimmed = text::trimBlanks(editText);
    if (trimmed.isEmpty() || contains(entries, trimmed))
        return std::nullopt;
    return trimmed;
}

QStringList reset()
{
    return {allListedTypes()};
}

} // namespace patternhistory

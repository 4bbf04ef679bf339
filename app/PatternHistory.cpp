/*
 * Converts the pattern history between one "|"-separated string and the list the box shows. One
 * special entry is shown translated but stored as fixed text, so saving maps it back and loading
 * recognises either form.
 */
#include "PatternHistory.h"

#include "base/TextUtil.h"

#include <QCoreApplication>

namespace patternhistory {

QString allListedTypes()
{
    return QCoreApplication::translate("PatternHistory", "列表全部类型");
}

bool isAllListedTypes(const QString& text)
{
    return text == allListedTypes() || text == storedAllListedTypes();
}

QString storedAllListedTypes()
{
    return QStringLiteral("列表全部类型");
}

QString shownPattern(const QString& stored)
{
    return stored == storedAllListedTypes() ? allListedTypes() : stored;
}

QString storedPattern(const QString& shown)
{
    return isAllListedTypes(shown) ? storedAllListedTypes() : shown;
}

QStringList load(const QString& stored)
{
    QStringList entries;
    for (const QString& piece : stored.split(u'|')) {
        const QString entry = text::trimBlanks(piece);
        // Skipping the special entry wherever it stands and appending it after the loop leaves it
        // once, at the end: "*.mp3||列表全部类型|" gives "*.mp3" and that entry.
        if (entry.isEmpty() || isAllListedTypes(entry))
            continue;
        entries.append(entry);
    }
    entries.append(allListedTypes());
    return entries;
}

QString save(const QStringList& entries)
{
    QString stored;
    // The "|" after the last entry makes an empty final piece when split, which load drops.
    for (const QString& entry : entries)
        stored += storedPattern(entry) + u'|';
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
    // Trimming before the comparison keeps " *.APE " from joining a list that has "*.ape".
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

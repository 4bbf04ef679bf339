/*
 * Tests an extension against a semicolon-separated pattern list by plain substring search, and
 * merges several such lists into one without repeats.
 */
#include "ExtensionFilter.h"

#include "base/TextUtil.h"

bool matchesExtensionFilter(const QString& filter, const QString& extension)
{
    if (filter == QStringLiteral("*.*"))
        return true;
    if (extension.isEmpty())
        return false;
    // The ";" closing both sides keeps "*.mp" from matching inside "*.mp3".
    const QString pattern = QStringLiteral("*.") + extension + u';';
    return text::containsIgnoringCase(filter + u';', pattern);
}

QString expandAllListedPatterns(const QStringList& patternEntries)
{
    QString collected;
    for (const QString& entry : patternEntries) {
        const QString trimmed = text::trimBlanks(entry);
        if (trimmed.isEmpty())
            continue;
        if (!collected.isEmpty())
            collected += u';';
        collected += trimmed;
    }
    if (collected.isEmpty())
        return collected;

    QString result;
    for (const QString& rawPiece : collected.split(u';')) {
        const QString piece = text::trimBlanks(rawPiece);
        if (piece.isEmpty())
            continue;
        // Letter case is ignored here too, so of "*.MP3" and a later "*.mp3" only the first
        // spelling is kept.
        if (text::containsIgnoringCase(result + u';', piece + u';'))
            continue;
        if (!result.isEmpty())
            result += u';';
        result += piece;
    }
    return result;
}

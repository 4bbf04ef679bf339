#include "NameNormalisation.h"

#include "base/TextUtil.h"

QString cutBracketedParts(QChar open, QChar close, const QString& text)
{
    const QStringList pieces = text.split(open, Qt::KeepEmptyParts, Qt::CaseSensitive);
    QString result;
    if (pieces.size() == 1) {
        result = text;
    } else {
        result.reserve(text.size());
        for (const QString& piece : pieces) {
            // Every piece, the one before the first opening bracket too, loses its text up to its
            // first closing bracket. The search ignores letter case; for brackets, which have no
            // case variants, that is the same as looking for the character itself.
            const qsizetype closeAt = piece.indexOf(close, 0, Qt::CaseInsensitive);
            if (closeAt >= 0)
                result += QStringView(piece).mid(closeAt + 1);
            else
                result += piece;
        }
    }
    result.remove(u' ');
    return result;
}

QString normalizeName(NameMode mode, const QString& trimmedBaseName)
{
    QString name = trimmedBaseName;
    if (mode == NameMode::TokensWithoutSquareBrackets || mode == NameMode::TokensWithoutAnyBrackets)
        name = cutBracketedParts(u'[', u']', name);
    if (mode == NameMode::TokensWithoutRoundBrackets || mode == NameMode::TokensWithoutAnyBrackets) {
        name = cutBracketedParts(u'(', u')', name);
        name = cutBracketedParts(u'（', u'）', name);
    }
    name.replace(u'－', u'-');
    return name;
}

QStringList splitNameTokens(const QString& normalised)
{
    QStringList tokens;
    for (const QString& piece : normalised.split(u'-', Qt::KeepEmptyParts, Qt::CaseSensitive)) {
        QString token = text::trimBlanks(piece);
        if (!token.isEmpty())
            tokens.append(token);
    }
    return tokens;
}

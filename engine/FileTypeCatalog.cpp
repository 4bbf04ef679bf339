/*
 * Answers from a cache of type descriptions and asks the MIME database only for extensions not
 * seen before.
 */
#include "FileTypeCatalog.h"

#include <QMimeDatabase>

QString FileTypeCatalog::typeOfExtension(const QString& lowerCaseExtension)
{
    auto found = m_types.constFind(lowerCaseExtension);
    if (found != m_types.constEnd())
        return *found;
    QString type = m_genericType;
    if (!lowerCaseExtension.isEmpty()) {
        static const QMimeDatabase database;
        // MatchExtension goes by the name alone, so no file "x.…" has to exist.
        const QMimeType mime = database.mimeTypeForFile(QStringLiteral("x.") + lowerCaseExtension,
                                                        QMimeDatabase::MatchExtension);
        if (mime.isValid() && !mime.isDefault() && !mime.comment().isEmpty())
            type = mime.comment();
    }
    // The generic type is cached as well.
    m_types.insert(lowerCaseExtension, type);
    return type;
}

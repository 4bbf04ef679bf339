#include "FileTypeCatalog.h"

#include <QMimeDatabase>

QString FileTypeCatalog::genericFileType()
{
    return QStringLiteral("文件");
}

QString FileTypeCatalog::typeOfExtension(const QString& lowerCaseExtension)
{
    auto found = m_types.constFind(lowerCaseExtension);
    if (found != m_types.constEnd())
        return *found;
    QString type = genericFileType();
    if (!lowerCaseExtension.isEmpty()) {
        static const QMimeDatabase database;
        const QMimeType mime = database.mimeTypeForFile(QStringLiteral("x.") + lowerCaseExtension,
                                                        QMimeDatabase::MatchExtension);
        if (mime.isValid() && !mime.isDefault() && !mime.comment().isEmpty())
            type = mime.comment();
    }
    m_types.insert(lowerCaseExtension, type);
    return type;
}

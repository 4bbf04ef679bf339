#pragma once

#include <QHash>
#include <QString>

// The type description of a file, which depends on its extension alone: the shared-mime-info
// comment of the type its name maps to, in the interface language. Looked up once per lower-cased
// extension and reused.
class FileTypeCatalog
{
public:
    // genericType: the text for files without an extension or of an unknown type.
    explicit FileTypeCatalog(QString genericType = {}) : m_genericType(std::move(genericType)) {}

    QString typeOfExtension(const QString& lowerCaseExtension);

private:
    QString m_genericType;
    QHash<QString, QString> m_types;
};

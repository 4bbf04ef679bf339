#pragma once

#include <QHash>
#include <QString>

// The type description of a file, which depends on its extension alone: the shared-mime-info
// comment of the type its name maps to, in the interface language. Looked up once per lower-cased
// extension and reused.
class FileTypeCatalog
{
public:
    // The text for files without an extension or of an unknown type.
    static QString genericFileType();

    QString typeOfExtension(const QString& lowerCaseExtension);

private:
    QHash<QString, QString> m_types;
};

#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A temporary folder removed at the end with everything in it, names that are not valid UTF-8
// included (QTemporaryDir's own clean-up cannot see those). Links inside are removed, never
// followed.
class ScratchFolder
{
public:
    // templatePath as for QTemporaryDir; empty for the system's temporary folder.
    explicit ScratchFolder(const QString& templatePath = {});
    ~ScratchFolder();

    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool isValid() const { return m_folder.isValid(); }
    QString text() const { return m_folder.path(); }
    QString text(const QString& relative) const { return m_folder.filePath(relative); }
    QByteArray path() const;
    QByteArray path(const QByteArray& name) const;

private:
    QTemporaryDir m_folder;
};

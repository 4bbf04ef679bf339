/*
 * Makes a uniquely named temporary folder, hands out its paths as bytes and deletes the whole tree
 * when the object goes.
 */
#include "ScratchFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <filesystem>
#include <system_error>

ScratchFolder::ScratchFolder(const QString& templatePath)
    : m_folder(templatePath.isEmpty()
                   ? QDir::tempPath() + u'/' + QCoreApplication::applicationName() + QStringLiteral("-XXXXXX")
                   : templatePath)
{
    m_folder.setAutoRemove(false);
}

ScratchFolder::~ScratchFolder()
{
    if (!m_folder.isValid())
        return;
    // With an error code remove_all reports failure instead of throwing, which in a destructor
    // would end the process.
    std::error_code error;
    std::filesystem::remove_all(path().toStdString(), error);
}

QByteArray ScratchFolder::path() const
{
    return QFile::encodeName(m_folder.path());
}

QByteArray ScratchFolder::path(const QByteArray& name) const
{
    return path() + '/' + name;
}

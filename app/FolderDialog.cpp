/*
 * Returns the answer set in advance if there is one, without opening the system's folder dialog.
 */
#include "FolderDialog.h"

#include <QFileDialog>

QString FolderDialog::chooseFolder(QWidget* parent, const QString& title, const QString& startFolder)
{
    if (Answer::isSet())
        return Answer::answer(title, startFolder);
    return QFileDialog::getExistingDirectory(parent, title, startFolder, QFileDialog::ShowDirsOnly);
}

#pragma once

#include "widgets/DialogAnswer.h"

#include <QString>

class QWidget;

// The folder-browse dialog: folders only, opened on a start folder. It can be answered in
// advance (widgets/DialogAnswer.h).
class FolderDialog
{
public:
    // Gives the chosen folder, or an empty text when the user cancelled.
    using Answer = DialogAnswer<FolderDialog, QString(const QString& title, const QString& startFolder)>;

    static QString chooseFolder(QWidget* parent, const QString& title, const QString& startFolder);
};

#pragma once

#include <QString>

#include <functional>

class QWidget;

// The folder-browse dialog: folders only, opened on a start folder. A hook can answer in its
// place, so tests never block on the modal dialog.
class FolderDialog
{
public:
    // Gives the chosen folder, or an empty text when the user cancelled.
    using Hook = std::function<QString(const QString& title, const QString& startFolder)>;

    static QString chooseFolder(QWidget* parent, const QString& title, const QString& startFolder);

    // Returns the hook it replaced.
    static Hook setHook(Hook hook);
};

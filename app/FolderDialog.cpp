#include "FolderDialog.h"

#include <QFileDialog>

namespace {

FolderDialog::Hook& currentHook()
{
    static FolderDialog::Hook hook;
    return hook;
}

} // namespace

FolderDialog::Hook FolderDialog::setHook(Hook hook)
{
    Hook previous = std::move(currentHook());
    currentHook() = std::move(hook);
    return previous;
}

QString FolderDialog::chooseFolder(QWidget* parent, const QString& title, const QString& startFolder)
{
    if (currentHook()) {
        const Hook hook = currentHook();
        return hook(title, startFolder);
    }
    return QFileDialog::getExistingDirectory(parent, title, startFolder, QFileDialog::ShowDirsOnly);
}

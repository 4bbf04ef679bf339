#pragma once

#include <QByteArray>
#include <QString>

class FileSystem;
class QWidget;
class ShellServices;

// Clicks on the two panels of the main window's status bar.
namespace statuspanels {

// What the first panel shows. Besides its text the window knows where the text came from: when it
// is the path of a clicked list row, rowFile holds the bytes of that file on disk, so a name that
// is not valid UTF-8 still reaches exactly its file; a group header's label ("/" and the group's
// name) looks like a path but stands for no file.
struct FirstPanelText
{
    QString text;
    QByteArray rowFile; // while the text is the path of a row's file: that file; else empty
    bool groupLabel = false;
};

// A text is taken for a file's path when it begins with "/"; progress texts, empty texts and
// anything else open nothing.
bool isPathText(const QString& text);

// Opens the shown file with its default application; a path of no existing file (a folder
// included) shows "此文件不存在！".
void firstPanelClicked(QWidget* parent, ShellServices& shell, FileSystem& files, const FirstPanelText& shown);

// The second panel ("棠岚软件") leads to the maker's home page.
void secondPanelClicked(ShellServices& shell);

} // namespace statuspanels

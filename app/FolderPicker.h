#pragma once

#include <QString>

class QWidget;

// The root folder chosen in the folder-browse dialog.
namespace folderpicker {

// The folder the dialog opens on, derived from the text of the root box: the parent of the folder
// it names, with a trailing "/"; "/" for an empty text or a folder that does not exist; the text
// itself when the folder cannot be read for another reason.
QString startFolder(const QString& initialText);

// Opens the dialog on the start folder. The chosen folder, else the initial text; either gets a
// trailing "/" unless it is empty.
QString browseForFolder(QWidget* owner, const QString& initialText, const QString& title);

} // namespace folderpicker

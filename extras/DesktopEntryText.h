#pragma once

#include <QString>

// Texts of a freedesktop.org Desktop Entry file (a launcher), escaped as its format requires.
namespace desktopentry {

// A value of type string: backslash, line feed, tab and carriage return written as escapes.
QString escapeValue(const QString& value);

// One argument of an Exec line, before the value escapes: always in double quotes, with '"', '`',
// '$' and '\' escaped by a backslash, and '%' doubled so that it is not taken for a field code.
QString quoteExecArgument(const QString& argument);

// A launcher that starts the program without arguments in the given folder.
QString launcherText(const QString& name, const QString& description, const QString& program,
                     const QString& workingFolder, const QString& icon);

} // namespace desktopentry

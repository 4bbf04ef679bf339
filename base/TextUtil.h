#pragma once

#include <QString>

// Letter case is ignored by Unicode simple case folding everywhere in the program; these helpers
// are the one place that says so.
namespace text {

bool equalsIgnoringCase(QStringView a, QStringView b);
bool containsIgnoringCase(const QString& haystack, const QString& needle);
QString foldCase(const QString& s);

// Removes leading and trailing U+0020 only; tabs and other white space stay.
QString trimBlanks(const QString& s);
// The length trimBlanks(s) would have, without making it.
qsizetype trimmedLength(QStringView s);

// Joins a folder and a name with one "/", never doubling it after the root "/".
QString joinFolderAndName(const QString& folder, const QString& name);
QByteArray joinFolderAndName(const QByteArray& folder, const QByteArray& name);

// The folder part of a path, the inverse of the join: "/" for a name in the root, empty when the
// path holds no "/".
QByteArray folderOfPath(const QByteArray& path);

} // namespace text

#pragma once

#include <QByteArray>
#include <QString>

// One field of a TSV record: backslash, TAB, LF and CR written as \\ \t \n \r, so that every
// record stays on one line whatever a file name holds.
QByteArray escapeTsvField(const QString& field);

// The same, appended to a buffer without a temporary copy: the writer of large lists uses it.
void appendTsvField(QByteArray& out, QStringView field);

// The most bytes writeTsvField writes for a field of this many UTF-16 units.
constexpr qsizetype tsvFieldBound(qsizetype units)
{
    return 3 * units;
}

// The same, written at `at`, which has room for tsvFieldBound(field.size()) bytes; returns the
// end of what was written.
char* writeTsvField(char* at, QStringView field);

// The inverse, for readers of the output; unknown escapes are kept as they stand.
QString unescapeTsvField(const QByteArray& field);

#pragma once

#include <QString>

// A size in bytes as kilobytes with the pattern "#,###,##0.00": digits grouped by three, two
// decimals, halves rounded away from zero (128 bytes read 0.13).
QString formatSizeKB(qint64 bytes);

// The same text in ASCII, for writers of large lists that make no string per file.
struct SizeKBText
{
    char chars[32];
    int length = 0;
    const char* begin() const { return chars + sizeof chars - length; }
};
SizeKBText sizeKBText(qint64 bytes);

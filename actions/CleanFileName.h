#pragma once

#include <QString>

// The longest file name, in bytes of the encoding the file system stores names in (UTF-8 here).
constexpr qsizetype FileNameMaxBytes = 250;

// The name with everything a file name may not hold taken out: the characters \ / : * ? " < > |,
// line breaks and NUL; dots at the start and then at the end; the bytes beyond FileNameMaxBytes
// (never half a character); and finally the spaces at both ends. A name that comes back changed
// is not a valid new file name.
QString cleanFileName(const QString& name);

#include "SizeText.h"

QString formatSizeKB(qint64 bytes)
{
    // Hundredths of a kilobyte, exactly: bytes * 100 / 1024 = bytes * 25 / 256, rounded half up.
    const bool negative = bytes < 0;
    const unsigned __int128 magnitude =
        negative ? static_cast<unsigned __int128>(-(bytes + 1)) + 1 : static_cast<unsigned __int128>(bytes);
    unsigned __int128 hundredths = (magnitude * 25 + 128) / 256;

    // Written backwards from the last decimal: a 64-bit size needs at most 26 characters.
    char buffer[40];
    char* end = buffer + sizeof buffer;
    char* at = end;
    *--at = static_cast<char>('0' + static_cast<int>(hundredths % 10));
    hundredths /= 10;
    *--at = static_cast<char>('0' + static_cast<int>(hundredths % 10));
    hundredths /= 10;
    *--at = '.';
    int grouped = 0;
    do {
        if (grouped == 3) {
            *--at = ',';
            grouped = 0;
        }
        *--at = static_cast<char>('0' + static_cast<int>(hundredths % 10));
        hundredths /= 10;
        ++grouped;
    } while (hundredths != 0);
    if (negative)
        *--at = '-';
    return QString::fromLatin1(at, end - at);
}

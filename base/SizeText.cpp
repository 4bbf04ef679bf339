#include "SizeText.h"

SizeKBText sizeKBText(qint64 bytes)
{
    // Hundredths of a kilobyte, exactly: bytes * 100 / 1024 = bytes * 25 / 256, rounded half up.
    // The product needs 128 bits; the quotient fits in 64, and so do the digits' divisions.
    const bool negative = bytes < 0;
    const unsigned __int128 magnitude =
        negative ? static_cast<unsigned __int128>(-(bytes + 1)) + 1 : static_cast<unsigned __int128>(bytes);
    auto hundredths = static_cast<quint64>((magnitude * 25 + 128) / 256);

    // Written backwards from the last decimal: a 64-bit size needs at most 26 characters.
    SizeKBText text;
    char* const end = text.chars + sizeof text.chars;
    char* at = end;
    *--at = static_cast<char>('0' + hundredths % 10);
    hundredths /= 10;
    *--at = static_cast<char>('0' + hundredths % 10);
    hundredths /= 10;
    *--at = '.';
    int grouped = 0;
    do {
        if (grouped == 3) {
            *--at = ',';
            grouped = 0;
        }
        *--at = static_cast<char>('0' + hundredths % 10);
        hundredths /= 10;
        ++grouped;
    } while (hundredths != 0);
    if (negative)
        *--at = '-';
    text.length = static_cast<int>(end - at);
    return text;
}

QString formatSizeKB(qint64 bytes)
{
    const SizeKBText text = sizeKBText(bytes);
    return QString::fromLatin1(text.begin(), text.length);
}

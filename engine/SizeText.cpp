/*
 * Formats a byte count as kilobytes with two decimals and comma-grouped thousands, in integer
 * arithmetic throughout: 1536 gives 38528 / 256 = 150 hundredths, so "1.50".
 */
#include "SizeText.h"

QString formatSizeKB(qint64 bytes)
{
    // Hundredths of a kilobyte, exactly: bytes * 100 / 1024 = bytes * 25 / 256, rounded half up.
    const bool negative = bytes < 0;
    // Adding 1 before negating keeps the smallest qint64 from overflowing.
    unsigned __int128 magnitude = negative ? static_cast<unsigned __int128>(-(bytes + 1)) + 1
                                           : static_cast<unsigned __int128>(bytes);
    unsigned __int128 hundredths = (magnitude * 25 + 128) / 256;
    const unsigned cents = static_cast<unsigned>(hundredths % 100);
    unsigned __int128 whole = hundredths / 100;

    QString digits;
    int grouped = 0;
    // Runs at least once, so sizes under one kilobyte still get their leading 0.
    do {
        if (grouped == 3) {
            digits.prepend(u',');
            grouped = 0;
        }
        digits.prepend(QChar(u'0' + static_cast<char16_t>(whole % 10)));
        whole /= 10;
        ++grouped;
    } while (whole != 0);

    QString text = negative ? QStringLiteral("-") + digits : digits;
    text += u'.';
    text += QChar(u'0' + static_cast<char16_t>(cents / 10));
    text += QChar(u'0' + static_cast<char16_t>(cents % 10));
    return text;
}

/*
 * Takes a byte count from the input, formats it in kilobytes and checks both the shape of the text
 * and its rounding.
 */
#include "FuzzSupport.h"
#include "base/SizeText.h"

#include <QRegularExpression>

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qint64 bytes = 0;
    std::memcpy(&bytes, data, std::min(size, sizeof bytes));
    // Adding 1 before negating avoids overflow: -1 becomes 0 and the lowest value becomes the
    // highest.
    if (bytes < 0)
        bytes = -(bytes + 1);
    const QString text = formatSizeKB(bytes);
    static const QRegularExpression pattern(QStringLiteral("^\\d{1,3}(,\\d{3})*\\.\\d\\d$"));
    FUZZ_CHECK(pattern.match(text).hasMatch());

    // Read back, it is the size in hundredths of a kilobyte, rounded half up.
    QString digits = text;
    digits.remove(u',').remove(u'.');
    bool ok = false;
    const qulonglong hundredths = digits.toULongLong(&ok);
    FUZZ_CHECK(ok);
    // 128 bits are needed because a large size times 100 overflows 64. For 128 bytes, 12800 / 1024
    // is 12.5, so 13 passes and 12 fails.
    const unsigned __int128 exact = static_cast<unsigned __int128>(bytes) * 100; // / 1024
    FUZZ_CHECK(static_cast<unsigned __int128>(hundredths) * 1024 + 512 > exact);
    FUZZ_CHECK(static_cast<unsigned __int128>(hundredths) * 1024 <= exact + 512);
    return 0;
}

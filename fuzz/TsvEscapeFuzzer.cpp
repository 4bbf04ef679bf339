/*
 * Checks that an escaped field holds no raw separator, that unescaping restores it, and that
 * appending gives the same bytes.
 */
#include "FuzzSupport.h"
#include "cli/TsvEscape.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString field = fuzzText(data, size);
    const QByteArray escaped = escapeTsvField(field);
    FUZZ_CHECK(!escaped.contains('\t') && !escaped.contains('\n') && !escaped.contains('\r'));
    FUZZ_CHECK(unescapeTsvField(escaped) == field);
    // The raw tab already in the buffer must stay as it is.
    QByteArray appended("x\t");
    appendTsvField(appended, field);
    FUZZ_CHECK(appended == "x\t" + escaped);
    return 0;
}

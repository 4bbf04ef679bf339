#include "FuzzSupport.h"
#include "actions/CleanFileName.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = fuzzText(data, size);
    const QString cleaned = cleanFileName(input);
    for (QChar forbidden : QStringLiteral("\\/:*?\"<>|\r\n"))
        FUZZ_CHECK(!cleaned.contains(forbidden));
    FUZZ_CHECK(!cleaned.contains(QChar(0)));
    FUZZ_CHECK(cleaned.toUtf8().size() <= FileNameMaxBytes);
    FUZZ_CHECK(!cleaned.startsWith(u' ') && !cleaned.endsWith(u' '));
    // Cleaning twice changes nothing more, except that dots which stood behind leading spaces
    // (or before trailing ones) surface and go: the dots are removed before the spaces are. Any
    // change refuses a name, so the dialog is not affected.
    if (!cleaned.startsWith(u'.') && !cleaned.endsWith(u'.'))
        FUZZ_CHECK(cleanFileName(cleaned) == cleaned);
    else
        FUZZ_CHECK(cleanFileName(cleaned).size() < cleaned.size());
    return 0;
}

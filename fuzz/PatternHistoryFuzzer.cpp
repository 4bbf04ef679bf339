#include "FuzzSupport.h"
#include "app/PatternHistory.h"

// A stored history read back, written and read again gives the same entries, always ending with
// "列表全部类型", with no empty entry.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList entries = patternhistory::load(fuzzText(data, size));
    FUZZ_CHECK(!entries.isEmpty());
    FUZZ_CHECK(entries.last() == patternhistory::allListedTypes());
    for (const QString& entry : entries)
        FUZZ_CHECK(!entry.isEmpty());
    FUZZ_CHECK(patternhistory::load(patternhistory::save(entries)) == entries);
    return 0;
}

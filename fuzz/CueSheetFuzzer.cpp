#include "FuzzSupport.h"
#include "engine/CueSheet.h"

// Any bytes as a sheet: every encoding guess, line end, NUL and huge line must give an answer
// that is a piece of the sheet's own text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (bool truncated : {false, true}) {
        const QString sheet = decodeCueSheet(bytes, truncated);
        const QString audio = audioFileOfCueText(sheet);
        FUZZ_CHECK(audio.isEmpty() || sheet.contains(audio));
    }
    return 0;
}

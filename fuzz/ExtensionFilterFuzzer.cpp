#include "FuzzSupport.h"
#include "engine/ExtensionFilter.h"

// The input is a pattern list and an extension, split at the first NUL.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = fuzzText(data, size);
    const qsizetype split = input.indexOf(QChar(0));
    const QString filter = split < 0 ? input : input.left(split);
    const QString extension = split < 0 ? QString() : input.mid(split + 1);

    const bool matches = matchesExtensionFilter(filter, extension);
    if (filter != QStringLiteral("*.*")) {
        FUZZ_CHECK(!matches || filter.contains(QStringLiteral("*.")));
        FUZZ_CHECK(!matches || !extension.isEmpty());
    }
    if (!extension.isEmpty()) {
        // A pattern written for the extension, anywhere in the list, takes it, in any letter case.
        FUZZ_CHECK(matchesExtensionFilter(filter + QStringLiteral(";*.") + extension, extension));
        // Letter case is compared by simple case folding, one character for one: "ß" and "SS" or
        // "ı" and "I" are different extensions, so only upper-case forms that fold alike count.
        const QString upper = extension.toUpper();
        if (upper.size() == extension.size() && upper.toCaseFolded() == extension.toCaseFolded()) {
            FUZZ_CHECK(matchesExtensionFilter(QStringLiteral("*.") + upper, extension) ==
                       matchesExtensionFilter(QStringLiteral("*.") + upper, upper));
        }
    }
    const QString expanded = expandAllListedPatterns(filter.split(u'\n'));
    FUZZ_CHECK(!expanded.startsWith(u';') && !expanded.endsWith(u';') &&
               !expanded.contains(QStringLiteral(";;")));
    return 0;
}

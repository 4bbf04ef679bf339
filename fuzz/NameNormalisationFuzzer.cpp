/*
 * Feeds trimmed text to the bracket cutter, the three token modes of normalizeName() and the token
 * splitter, and checks what each promises about its result.
 */
#include "FuzzSupport.h"
#include "analysis/NameNormalisation.h"
#include "base/TextUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString name = text::trimBlanks(fuzzText(data, size));
    const QString cut = cutBracketedParts(u'[', u']', name);
    FUZZ_CHECK(!cut.contains(u' '));
    FUZZ_CHECK(cut.size() <= name.size());
    for (const NameMode mode : {NameMode::TokensWithoutSquareBrackets, NameMode::TokensWithoutRoundBrackets,
                                NameMode::TokensWithoutAnyBrackets}) {
        const QString normalised = normalizeName(mode, name);
        FUZZ_CHECK(!normalised.contains(u' '));
        // U+FF0D is the full-width hyphen, which must not survive in any of these modes.
        FUZZ_CHECK(!normalised.contains(QChar(0xFF0D)));
        for (const QString& token : splitNameTokens(normalised)) {
            FUZZ_CHECK(!token.isEmpty());
            FUZZ_CHECK(!token.contains(u'-'));
            // Splitting may only cut: a token is an unchanged piece of the normalised name.
            FUZZ_CHECK(normalised.contains(token));
        }
    }
    return 0;
}

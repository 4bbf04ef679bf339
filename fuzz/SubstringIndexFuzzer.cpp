#include "FuzzSupport.h"
#include "analysis/SubstringIndex.h"
#include "base/TextUtil.h"

#include <QStringList>

#include <vector>

// Names, one per line, found in each other through the index exactly as plain containment of the
// folded texts finds them; once split into many suffix arrays, once in one array sorted only where
// names begin.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList lines = fuzzText(data, size).split(u'\n');
    FileEntryList entries;
    for (const QString& line : lines.mid(0, 200)) {
        FileEntry entry;
        entry.baseName = line;
        entries.push_back(entry);
    }
    std::vector<QString> folded;
    for (const FileEntry& entry : entries)
        folded.push_back(text::foldCase(entry.baseName));
    for (const std::int64_t chunkBytes : {std::int64_t{64}, SubstringIndex::DefaultChunkBytes}) {
        // Names only, the way the whole-name pass builds it, when the text is in one array.
        const auto keys = chunkBytes == SubstringIndex::DefaultChunkBytes ? SubstringIndex::Keys::NamesOnly
                                                                          : SubstringIndex::Keys::Any;
        SubstringIndex index(entries, keys, chunkBytes);
        std::vector<std::int32_t> found;
        for (std::size_t j = 0; j < entries.size(); ++j) {
            index.findEntriesContainingNameOf(static_cast<std::int32_t>(j), found);
            std::vector<std::int32_t> expected;
            for (std::size_t k = 0; k < entries.size(); ++k) {
                if (folded[k].contains(folded[j], Qt::CaseSensitive))
                    expected.push_back(static_cast<std::int32_t>(k));
            }
            FUZZ_CHECK(found == expected);
        }
    }
    return 0;
}

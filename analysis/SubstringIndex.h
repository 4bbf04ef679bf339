#pragma once

#include "HugePageVector.h"

#include "base/FileEntry.h"

#include <QString>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// Answers, for a case-folded key, which entries have a case-folded base name containing it, in
// time that grows with the key and the answer, not with the number of names.
//
// Each distinct folded name is kept once (copies of a file and files of one name with several
// extensions share it), encoded one UTF-16 code unit at a time: every unit, a surrogate too, as
// its own UTF-8-shaped sequence, U+0000 as C0 80. The encoding is self-synchronising, so byte
// containment is exactly code-unit containment, lone surrogates included; each name is followed
// by a 0 byte, which no encoded text holds. The suffixes of that text that start a character,
// sorted (a suffix array), find a key's occurrences by binary search; a key that is itself a
// stored name starts from that name's own place in the array instead. Texts longer than a 32-bit
// suffix array allows are split into several arrays, each over a run of whole names.
class NameFolds;

class SubstringIndex
{
public:
    static constexpr std::int64_t DefaultChunkBytes = std::numeric_limits<std::int32_t>::max() - 4096;

    // The keys an index answers: any text, or only the names it holds (findEntriesContainingNameOf
    // and findNamesContainingNameOf). An index for names sorts only the suffixes that begin with
    // the first two bytes of some name, about half of them.
    enum class Keys
    {
        Any,
        NamesOnly,
    };

    // With folds, the names are held as the folds leave their case folding, and keys are to be
    // given folded alike.
    explicit SubstringIndex(const FileEntryList& entries, Keys keys = Keys::Any,
                            std::int64_t maxChunkBytes = DefaultChunkBytes, const NameFolds* folds = nullptr);
    ~SubstringIndex();
    SubstringIndex(const SubstringIndex&) = delete;
    SubstringIndex& operator=(const SubstringIndex&) = delete;

    // Appends the encoding of an already case-folded text: the form keys are given in.
    static void appendEncoded(const QString& folded, std::string& out);

    // Appends the encoding of the text's case folding (the same bytes as appendEncoded of
    // text::foldCase), without building the folded text where every character is one the folding
    // keeps or only lower-cases (ASCII, CJK, kana, Hangul).
    static void appendFoldedEncoded(QStringView text, std::string& out);

    // Replaces result with the numbers of the entries whose base name contains the key, ascending,
    // each once. An empty key is contained in every name.
    void findEntries(std::string_view key, std::vector<std::int32_t>& result);

    // The same, for the key that is the folded base name of an entry.
    void findEntriesContainingNameOf(std::int32_t entry, std::vector<std::int32_t>& result);

    // Which entries of found names a search keeps, by a number per entry (the class of its file
    // type): all, those of a given number, or those of any other.
    enum class KeptEntries
    {
        All,
        SameClass,
        OtherClass,
    };

    // Numbers the entries for KeptEntries. A name whose entries all have one number is then kept
    // or passed over without a look at its entries.
    void setEntryClasses(const std::vector<std::int32_t>& classOfEntry);

    // Replaces names with the distinct names (as nameOf numbers them) that contain the folded base
    // name of the entry, in no particular order.
    void findNamesContainingNameOf(std::int32_t entry, std::vector<std::int32_t>& names);

    // Replaces result with the entries of those names that are kept, given the class to compare
    // with, ascending.
    void entriesOfNames(const std::vector<std::int32_t>& names, KeptEntries kept, std::int32_t entryClass,
                        std::vector<std::int32_t>& result);

    // Asks memory for what findEntriesContainingNameOf(entry) reads first: a pass that searches
    // entry after entry calls it a few entries ahead, so that the reads overlap.
    void prepareForNameOf(std::int32_t entry) const;

    // The encoded folded base name of an entry.
    std::string_view encodedName(std::int32_t entry) const;

    // Entries with equal folded base names share a number.
    std::int32_t nameOf(std::int32_t entry) const { return m_nameOfEntry[static_cast<std::size_t>(entry)]; }

    std::size_t chunkCount() const;
    std::int32_t distinctNameCount() const { return static_cast<std::int32_t>(m_nameRecords.size()) - 1; }

private:
    struct Chunk;

    const Chunk& chunkOfName(std::int32_t name) const;
    void collectNames(const Chunk& chunk, std::int32_t from, std::int32_t to);
    void startSearch();
    void searchNamesContainingNameOf(std::int32_t entry);

    std::vector<Chunk> m_chunks;
    Keys m_keys = Keys::Any;
    std::int32_t m_entryCount = 0;
    HugePageVector<std::int32_t> m_nameOfEntry;
    // What a search looks up for each name it meets, side by side so that one read brings it: the
    // first of its entries in m_listed (the next name's tells the end), the class its entries share
    // (-1 where they differ or no classes are set), and the stamp of the last search that met it.
    struct NameRecord
    {
        std::int32_t entryStart;
        std::int32_t entryClass;
        std::uint32_t stamp;
    };
    // The entries of each name in turn, each name's ascending, with their classes.
    struct ListedEntry
    {
        std::int32_t entry;
        std::int32_t entryClass;
    };
    HugePageVector<NameRecord> m_nameRecords; // one more than there are names
    HugePageVector<ListedEntry> m_listed;

    // Scratch of one search: the distinct names found, the stamp of the current search, and marks
    // per entry for large answers.
    std::vector<std::int32_t> m_foundNames;
    std::uint32_t m_stamp = 0;
    HugePageVector<std::uint64_t> m_marks;
};

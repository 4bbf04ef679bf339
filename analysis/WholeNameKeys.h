#pragma once

#include "HugePageVector.h"

#include "FoldedKeySet.h"
#include "IntegerSet.h"
#include "base/FileEntry.h"

#include <cstdint>
#include <string>
#include <vector>

class SubstringIndex;

// The keys the whole-name pass has already searched for. An entry's key is its base name, or its
// base name, "." and its file type; keys are equal when their texts are, letter case ignored.
//
// While no type text holds a ".", the text after a key's last "." is the type, so equal keys are
// equal pairs of name and type, and the set keeps a number per pair. A type with a "." makes
// that ambiguous ("a.b" of type "c" and "a" of type "b.c" have one key), and the set then keeps
// the keys' texts.
class WholeNameKeys
{
public:
    WholeNameKeys(const FileEntryList& entries, const SubstringIndex& names, bool withType);

    // Adds the key of the entry; false when an equal key was there.
    bool insert(std::int32_t entry);

private:
    const SubstringIndex& m_names;
    bool m_withType;
    bool m_byText = false;
    HugePageVector<std::int32_t> m_typeOfEntry;
    std::vector<std::string> m_typeTexts; // encoded folded type text per type number
    // The type a name was first met with (-1: not met), which is the only one for most names;
    // further pairs go into the set.
    HugePageVector<std::int32_t> m_firstTypeOfName;
    IntegerSet m_pairs;
    FoldedKeySet m_texts;
    std::string m_key;
};

/*
 * Tells whether an entry's whole-name key was met before, building a text only where numbers
 * cannot decide. The constructor numbers the distinct file types and sets up one slot per distinct
 * name; insert() looks at the name's slot first and turns to a set only for further types of that
 * name. A single type text with a dot makes insert() compare full key texts instead.
 */
#include "WholeNameKeys.h"

#include "SubstringIndex.h"
#include "base/TextUtil.h"

#include <QHash>

WholeNameKeys::WholeNameKeys(const FileEntryList& entries, const SubstringIndex& names, bool withType)
    : m_names(names), m_withType(withType),
      m_firstTypeOfName(static_cast<std::size_t>(names.distinctNameCount()), -1)
{
    if (!withType)
        return;
    // Types are few: number each distinct text once, equal folded texts alike.
    QHash<QString, std::int32_t> numberOfText;
    QHash<QString, std::int32_t> numberOfFolded;
    m_typeOfEntry.reserve(entries.size());
    // Types come in runs: a run costs one comparison a file.
    const QString* last = nullptr;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The list keeps each type text once, so a run of one type is one address.
        const QString& fileType = entries.fileType(i);
        if (last && (&fileType == last || fileType == *last)) {
            m_typeOfEntry.push_back(m_typeOfEntry.back());
            continue;
        }
        last = &fileType;
        auto it = numberOfText.constFind(fileType);
        if (it == numberOfText.constEnd()) {
            const QString folded = text::foldCase(fileType);
            auto foldedIt = numberOfFolded.constFind(folded);
            // After "cpp" took number 0, "CPP" misses the first table, finds its folded text here
            // and gets 0 too.
            if (foldedIt == numberOfFolded.constEnd()) {
                foldedIt = numberOfFolded.insert(folded, static_cast<std::int32_t>(m_typeTexts.size()));
                std::string encoded;
                SubstringIndex::appendEncoded(folded, encoded);
                // Settled before the first insert(), so keys are never split between the two sets.
                m_byText = m_byText || folded.contains(u'.');
                m_typeTexts.push_back(std::move(encoded));
            }
            it = numberOfText.insert(fileType, *foldedIt);
        }
        m_typeOfEntry.push_back(*it);
    }
}

bool WholeNameKeys::insert(std::int32_t entry)
{
    const std::int32_t name = m_names.nameOf(entry);
    std::int32_t& firstType = m_firstTypeOfName[static_cast<std::size_t>(name)];
    if (!m_withType) {
        const bool met = firstType >= 0;
        // Without types, 0 only marks the name as met.
        firstType = 0;
        return !met;
    }
    const std::int32_t type = m_typeOfEntry[static_cast<std::size_t>(entry)];
    if (!m_byText) {
        if (firstType < 0) {
            firstType = type;
            return true;
        }
        if (firstType == type)
            return false;
        // Name in the high half, type in the low: name 2 with type 1 gives 0x200000001.
        return m_pairs.insert(static_cast<std::uint64_t>(name) << 32 | static_cast<std::uint64_t>(type));
    }
    m_key.assign(m_names.encodedName(entry));
    m_key += '.';
    m_key += m_typeTexts[static_cast<std::size_t>(type)];
    return m_texts.insert(m_key);
}

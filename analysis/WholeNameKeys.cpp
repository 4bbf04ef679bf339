#include "WholeNameKeys.h"

#include "SubstringIndex.h"
#include "engine/TextUtil.h"

#include <QHash>

WholeNameKeys::WholeNameKeys(const FileEntryList& entries, const SubstringIndex& names, bool withType)
    : m_names(names), m_withType(withType)
{
    if (!withType)
        return;
    // Types are few: number each distinct text once, equal folded texts alike.
    QHash<QString, std::int32_t> numberOfText;
    QHash<QString, std::int32_t> numberOfFolded;
    m_typeOfEntry.reserve(entries.size());
    for (const FileEntry& entry : entries) {
        auto it = numberOfText.constFind(entry.FileType);
        if (it == numberOfText.constEnd()) {
            const QString folded = text::foldCase(entry.FileType);
            auto foldedIt = numberOfFolded.constFind(folded);
            if (foldedIt == numberOfFolded.constEnd()) {
                foldedIt = numberOfFolded.insert(folded, static_cast<std::int32_t>(m_typeTexts.size()));
                std::string encoded;
                SubstringIndex::appendEncoded(folded, encoded);
                m_byText = m_byText || folded.contains(u'.');
                m_typeTexts.push_back(std::move(encoded));
            }
            it = numberOfText.insert(entry.FileType, *foldedIt);
        }
        m_typeOfEntry.push_back(*it);
    }
}

bool WholeNameKeys::insert(std::int32_t entry)
{
    const auto name = static_cast<std::uint64_t>(m_names.nameOf(entry));
    if (!m_withType)
        return m_pairs.insert(name);
    const auto type = static_cast<std::uint64_t>(m_typeOfEntry[static_cast<std::size_t>(entry)]);
    if (!m_byText)
        return m_pairs.insert(name << 32 | type);
    m_key.assign(m_names.encodedName(entry));
    m_key += '.';
    m_key += m_typeTexts[static_cast<std::size_t>(type)];
    return m_texts.insert(m_key);
}

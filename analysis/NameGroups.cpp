#include "NameGroups.h"

#include "FoldedKeySet.h"
#include "NameNormalisation.h"
#include "SubstringIndex.h"
#include "engine/TextUtil.h"

#include <QHash>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

enum class ExtensionRule
{
    Same,
    Different,
    Any,
};

ExtensionRule extensionRuleFrom(const QString& text)
{
    if (text == QStringLiteral("相同"))
        return ExtensionRule::Same;
    if (text == QStringLiteral("不相同"))
        return ExtensionRule::Different;
    return ExtensionRule::Any;
}

// What the group searches of one pass share. The index is built at the first search, so a pass
// that ends at once costs nothing.
struct NameSearch
{
    NameSearch(const FileEntryList& allEntries, ExtensionRule extensionRule)
        : entries(allEntries), rule(extensionRule)
    {}

    const FileEntryList& entries;
    ExtensionRule rule;
    std::unique_ptr<SubstringIndex> index;
    // Entries whose lower-case extensions are equal share a number.
    std::vector<std::int32_t> extensionClass;
    // The last key and its answer: the same name often comes twice in a row, once per file type.
    std::string lastKey;
    bool hasLast = false;
    std::vector<std::int32_t> matches;
};

std::vector<std::int32_t> extensionClasses(const FileEntryList& entries)
{
    QHash<QString, std::int32_t> numbers;
    std::vector<std::int32_t> classes;
    classes.reserve(entries.size());
    for (const FileEntry& entry : entries) {
        const QString lower = entry.Extension.toLower();
        auto it = numbers.constFind(lower);
        if (it == numbers.constEnd())
            it = numbers.insert(lower, static_cast<std::int32_t>(numbers.size()));
        classes.push_back(*it);
    }
    return classes;
}

const std::vector<std::int32_t>& entriesContaining(NameSearch& search, std::string_view foldedKey)
{
    if (!search.index) {
        search.index = std::make_unique<SubstringIndex>(search.entries);
        if (search.rule != ExtensionRule::Any)
            search.extensionClass = extensionClasses(search.entries);
    }
    if (!search.hasLast || search.lastKey != foldedKey) {
        search.index->findEntries(foldedKey, search.matches);
        search.lastKey.assign(foldedKey);
        search.hasLast = true;
    }
    return search.matches;
}

bool passesExtensionRule(const NameSearch& search, std::int32_t opener, std::int32_t candidate)
{
    switch (search.rule) {
    case ExtensionRule::Same:
        return search.extensionClass[static_cast<std::size_t>(candidate)] ==
               search.extensionClass[static_cast<std::size_t>(opener)];
    case ExtensionRule::Different:
        return search.extensionClass[static_cast<std::size_t>(candidate)] !=
               search.extensionClass[static_cast<std::size_t>(opener)];
    case ExtensionRule::Any:
        break;
    }
    return true;
}

// One group search: the entries whose base name contains 文件名 (given also as foldedKey, its
// encoded case-folded form). For a whole name (不处理文件名), the opening entry heads the group and
// the others must pass the extension rule; for a token, the token heads it and at least two
// entries must hold it.
void 在列表中查找重复文件名2(NameSearch& search, const RunState& state, std::int32_t index,
                             const QString& 文件名, std::string_view foldedKey, bool 不处理文件名,
                             SimilarEntries& out)
{
    // A search that starts after a stop request finds nothing: its scan ends before the first entry.
    if (state.StopRequested)
        return;
    const std::vector<std::int32_t>& matches = entriesContaining(search, foldedKey);
    if (不处理文件名) {
        bool headed = false;
        for (const std::int32_t j : matches) {
            if (j == index || !passesExtensionRule(search, index, j))
                continue;
            if (!headed) {
                out.appendNameHeader(index);
                headed = true;
            }
            out.appendMember(j);
        }
    } else if (matches.size() >= 2) {
        out.appendTokenHeader(文件名);
        for (const std::int32_t j : matches)
            out.appendMember(j);
    }
}

const std::string& foldedTypeKey(QHash<QString, std::string>& cache, const QString& fileType)
{
    auto it = cache.find(fileType);
    if (it == cache.end()) {
        std::string encoded;
        SubstringIndex::appendEncoded(text::foldCase(fileType), encoded);
        it = cache.insert(fileType, encoded);
    }
    return *it;
}

} // namespace

void 在列表中查找重复文件名(const FileEntryList& entries, const RunState& state, RunObserver& observer,
                            SimilarEntries& out)
{
    const auto count = static_cast<std::int32_t>(entries.size());
    observer.progressRange(count + 1);
    NameSearch search(entries, extensionRuleFrom(state.ExtensionRule));
    FoldedKeySet seen;
    QHash<QString, std::string> foldedTypes;
    std::string key;
    for (std::int32_t i = 0; i < count; ++i) {
        observer.progressValue(i + 1);
        if (state.StopRequested)
            return;
        const FileEntry& entry = entries[static_cast<std::size_t>(i)];
        const QString& name = entry.BaseName;
        if (name.isEmpty())
            continue;
        observer.statusText(QStringLiteral("正在查找：") + name);
        if (text::trimBlanks(name).size() <= state.MinNameLength)
            continue;
        // Under "不相同" the key is the name alone, otherwise the name and the file type, so that a
        // name met again with another type opens a group of its own.
        key.clear();
        SubstringIndex::appendEncoded(text::foldCase(name), key);
        const std::size_t nameBytes = key.size();
        if (search.rule != ExtensionRule::Different) {
            key += '.';
            key += foldedTypeKey(foldedTypes, entry.FileType);
        }
        if (!seen.insert(key))
            continue;
        在列表中查找重复文件名2(search, state, i, name, std::string_view(key).substr(0, nameBytes), true,
                                out);
        observer.yieldPoint();
    }
}

void 从文件名处理出不重复字符(int choice, const FileEntryList& entries, const RunState& state,
                              RunObserver& observer, SimilarEntries& out)
{
    const auto count = static_cast<std::int32_t>(entries.size());
    observer.progressRange(count + 1);
    NameSearch search(entries, ExtensionRule::Any);
    FoldedKeySet seen;
    std::string key;
    for (std::int32_t i = 0; i < count; ++i) {
        observer.progressValue(i + 1);
        if (state.StopRequested)
            return;
        const QString s = text::trimBlanks(entries[static_cast<std::size_t>(i)].BaseName);
        if (s.isEmpty())
            continue;
        observer.statusText(QStringLiteral("正在处理：") + s);
        if (s.size() <= state.MinNameLength)
            continue;
        for (const QString& token : SplitNameTokens(NormalizeName(choice, s))) {
            if (token.size() <= state.MinNameLength)
                continue;
            key.clear();
            SubstringIndex::appendEncoded(text::foldCase(token), key);
            if (!seen.insert(key))
                continue;
            在列表中查找重复文件名2(search, state, i, token, key, false, out);
            observer.yieldPoint();
        }
    }
}

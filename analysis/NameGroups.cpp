#include "NameGroups.h"

#include "FoldedKeySet.h"
#include "NameNormalisation.h"
#include "SubstringIndex.h"
#include "WholeNameKeys.h"
#include "base/TextUtil.h"

#include <QHash>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// What the group searches of one pass share. The index is built at the first need, so a pass
// that ends at once costs nothing.
struct NameSearch
{
    NameSearch(const FileEntryList& allEntries, ExtensionRule extensionRule, bool searchesWholeNames)
        : entries(allEntries), rule(extensionRule), wholeNames(searchesWholeNames)
    {}

    const FileEntryList& entries;
    ExtensionRule rule;
    // Whole names are the only keys; the index need not answer others.
    bool wholeNames;
    std::unique_ptr<SubstringIndex> index;
    // Entries whose lower-case extensions are equal share a number.
    std::vector<std::int32_t> extensionClass;
    // The names found by the last whole-name search, and the name they hold: a name often comes
    // twice in a row, once per file type.
    std::vector<std::int32_t> foundNames;
    std::int32_t foundFor = -1;
    std::vector<std::int32_t> matches;
};

std::vector<std::int32_t> extensionClasses(const FileEntryList& entries)
{
    // Extensions are few and come in runs: each text is lower-cased once, and a run costs one
    // comparison a file.
    QHash<QString, std::int32_t> numberOfText;
    QHash<QString, std::int32_t> numberOfLower;
    std::vector<std::int32_t> classes;
    classes.reserve(entries.size());
    const QString* last = nullptr;
    std::int32_t lastClass = -1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The list keeps each extension text once, so a run of one extension is one address.
        const QString& extension = entries.extension(i);
        if (!last || (&extension != last && extension != *last)) {
            auto it = numberOfText.constFind(extension);
            if (it == numberOfText.constEnd()) {
                const QString lower = extension.toLower();
                auto lowerIt = numberOfLower.constFind(lower);
                if (lowerIt == numberOfLower.constEnd())
                    lowerIt = numberOfLower.insert(lower, static_cast<std::int32_t>(numberOfLower.size()));
                it = numberOfText.insert(extension, *lowerIt);
            }
            last = &extension;
            lastClass = *it;
        }
        classes.push_back(lastClass);
    }
    return classes;
}

SubstringIndex::KeptEntries keptEntriesUnder(ExtensionRule rule)
{
    switch (rule) {
    case ExtensionRule::Same:
        return SubstringIndex::KeptEntries::SameClass;
    case ExtensionRule::Different:
        return SubstringIndex::KeptEntries::OtherClass;
    case ExtensionRule::Any:
        break;
    }
    return SubstringIndex::KeptEntries::All;
}

SubstringIndex& indexOf(NameSearch& search)
{
    if (!search.index) {
        search.index = std::make_unique<SubstringIndex>(
            search.entries, search.wholeNames ? SubstringIndex::Keys::NamesOnly : SubstringIndex::Keys::Any);
        if (search.rule != ExtensionRule::Any) {
            search.extensionClass = extensionClasses(search.entries);
            search.index->setEntryClasses(search.extensionClass);
        }
    }
    return *search.index;
}

// One whole-name search: the entries whose base names contain the name of entry `index`. That
// entry heads the group and the others must pass the extension rule.
void searchWholeNameGroup(NameSearch& search, const RunState& state, std::int32_t index, SimilarEntries& out)
{
    // A search that starts after a stop request finds nothing: its scan ends before the first entry.
    if (state.stopRequested)
        return;
    SubstringIndex& names = indexOf(search);
    if (search.foundFor != names.nameOf(index)) {
        names.findNamesContainingNameOf(index, search.foundNames);
        search.foundFor = names.nameOf(index);
    }
    // The extension rule, applied to the found names' entries as they are listed.
    const std::int32_t openerClass =
        search.rule == ExtensionRule::Any ? 0 : search.extensionClass[static_cast<std::size_t>(index)];
    names.entriesOfNames(search.foundNames, keptEntriesUnder(search.rule), openerClass, search.matches);
    bool headed = false;
    for (const std::int32_t j : search.matches) {
        if (j == index)
            continue;
        if (!headed) {
            out.appendNameHeader(index);
            headed = true;
        }
        out.appendMember(j);
    }
}

// One token search: the entries whose base names contain the token, given also as foldedKey, its
// encoded case-folded form. The token heads the group, and at least two entries must hold it.
void searchTokenGroup(NameSearch& search, const RunState& state, const QString& token,
                      std::string_view foldedKey, SimilarEntries& out)
{
    if (state.stopRequested)
        return;
    indexOf(search).findEntries(foldedKey, search.matches);
    if (search.matches.size() < 2)
        return;
    out.appendTokenHeader(token);
    for (const std::int32_t j : search.matches)
        out.appendMember(j);
}

} // namespace

void findWholeNameGroups(const FileEntryList& entries, const RunState& state, RunObserver& observer,
                         SimilarEntries& out)
{
    const auto count = static_cast<std::int32_t>(entries.size());
    observer.progressRange(count + 1);
    NameSearch search(entries, state.extensionRule, true);
    std::unique_ptr<WholeNameKeys> seen;
    for (std::int32_t i = 0; i < count; ++i) {
        observer.progressValue(i + 1);
        if (state.stopRequested)
            return;
        const QStringView name = entries.baseNameView(static_cast<std::size_t>(i));
        if (name.isEmpty())
            continue;
        observer.fileStatusText(QStringLiteral("正在查找："), name);
        if (text::trimmedLength(name) <= state.minNameLength)
            continue;
        // Under "不相同" the key is the name alone, otherwise the name and the file type, so that a
        // name met again with another type opens a group of its own.
        if (!seen)
            seen = std::make_unique<WholeNameKeys>(entries, indexOf(search),
                                                   search.rule != ExtensionRule::Different);
        constexpr std::int32_t ahead = 8;
        if (i + ahead < count)
            search.index->prepareForNameOf(i + ahead);
        if (!seen->insert(i))
            continue;
        searchWholeNameGroup(search, state, i, out);
        observer.yieldPoint();
    }
}

void findTokenGroups(NameMode mode, const FileEntryList& entries, const RunState& state,
                     RunObserver& observer, SimilarEntries& out)
{
    const auto count = static_cast<std::int32_t>(entries.size());
    observer.progressRange(count + 1);
    NameSearch search(entries, ExtensionRule::Any, false);
    FoldedKeySet seen;
    // Names give a few tokens each, most of them met before.
    seen.reserve(entries.size());
    std::string key;
    for (std::int32_t i = 0; i < count; ++i) {
        observer.progressValue(i + 1);
        if (state.stopRequested)
            return;
        const QString s = text::trimBlanks(entries.baseName(static_cast<std::size_t>(i)));
        if (s.isEmpty())
            continue;
        observer.fileStatusText(QStringLiteral("正在处理："), s);
        if (s.size() <= state.minNameLength)
            continue;
        for (const QString& token : splitNameTokens(normalizeName(mode, s))) {
            if (token.size() <= state.minNameLength)
                continue;
            key.clear();
            SubstringIndex::appendEncoded(text::foldCase(token), key);
            if (!seen.insert(key))
                continue;
            searchTokenGroup(search, state, token, key, out);
            observer.yieldPoint();
        }
    }
}

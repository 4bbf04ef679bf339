#include "NameGroups.h"

#include "AnalysisPass.h"
#include "FoldedKeySet.h"
#include "NameFolds.h"
#include "NameNormalisation.h"
#include "SubstringIndex.h"
#include "WholeNameKeys.h"
#include "base/RunOptions.h"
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
    NameSearch(const FileEntryList& allEntries, ExtensionRule extensionRule, bool searchesWholeNames,
               const RunOptions& options)
        : entries(allEntries), rule(extensionRule), wholeNames(searchesWholeNames),
          folds(options.foldVariants, options.foldWidth)
    {}

    const FileEntryList& entries;
    ExtensionRule rule;
    // Whole names are the only keys; the index need not answer others.
    bool wholeNames;
    // The index holds the names folded, and keys are folded alike.
    NameFolds folds;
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
            search.entries, search.wholeNames ? SubstringIndex::Keys::NamesOnly : SubstringIndex::Keys::Any,
            SubstringIndex::DefaultChunkBytes, &search.folds);
        if (search.rule != ExtensionRule::Any) {
            search.extensionClass = extensionClasses(search.entries);
            search.index->setEntryClasses(search.extensionClass);
        }
    }
    return *search.index;
}

// One whole-name search: the entries whose base names contain the name of entry `index`. That
// entry heads the group and the others must pass the extension rule.
void searchWholeNameGroup(NameSearch& search, std::int32_t index, SimilarEntries& out)
{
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

// For each entry whose name is long enough and whose key was not met before, one group of the
// entries whose names contain it.
class WholeNamePass final : public AnalysisPass
{
public:
    WholeNamePass(const FileEntryList& entries, const RunOptions& options, SimilarEntries& out)
        : m_entries(entries), m_minLength(options.minNameLength),
          m_search(entries, options.extensionRule, true, options), m_out(out)
    {}

    void examine(std::int32_t i, PassScan& scan) override
    {
        const QStringView name = m_entries.baseNameView(static_cast<std::size_t>(i));
        if (name.isEmpty())
            return;
        scan.show(NameActivity::Finding, name);
        if (text::trimmedLength(name) <= m_minLength)
            return;
        // Under "不相同" the key is the name alone, otherwise the name and the file type, so that a
        // name met again with another type opens a group of its own.
        if (!m_seen)
            m_seen = std::make_unique<WholeNameKeys>(m_entries, indexOf(m_search),
                                                     m_search.rule != ExtensionRule::Different);
        constexpr std::int32_t ahead = 8;
        if (i + ahead < static_cast<std::int32_t>(m_entries.size()))
            m_search.index->prepareForNameOf(i + ahead);
        if (!m_seen->insert(i))
            return;
        // A search that starts after a stop request finds nothing.
        if (!scan.stopped())
            searchWholeNameGroup(m_search, i, m_out);
        scan.searched();
    }

private:
    const FileEntryList& m_entries;
    int m_minLength;
    NameSearch m_search;
    std::unique_ptr<WholeNameKeys> m_seen;
    SimilarEntries& m_out;
};

// Each token of each name normalised under the mode, longer than the minimum and not met before,
// makes a group of the entries whose names contain it, when there are at least two.
class TokenPass final : public AnalysisPass
{
public:
    TokenPass(const FileEntryList& entries, const RunOptions& options, SimilarEntries& out)
        : m_entries(entries), m_mode(options.nameMode.value_or(NameMode::TokensWithoutAnyBrackets)),
          m_minLength(options.minNameLength), m_search(entries, ExtensionRule::Any, false, options),
          m_out(out)
    {
        // Names give a few tokens each, most of them met before.
        m_seen.reserve(entries.size());
    }

    void examine(std::int32_t i, PassScan& scan) override
    {
        const QString s = text::trimBlanks(m_entries.baseName(static_cast<std::size_t>(i)));
        if (s.isEmpty())
            return;
        scan.show(NameActivity::Processing, s);
        if (s.size() <= m_minLength)
            return;
        for (const QString& token : splitNameTokens(normalizeName(m_mode, s))) {
            if (token.size() <= m_minLength)
                continue;
            m_key.clear();
            SubstringIndex::appendEncoded(text::foldCase(token), m_key);
            if (m_search.folds.any()) {
                m_foldedKey.clear();
                m_search.folds.appendFoldedEncoding(m_key, m_foldedKey);
                m_key.swap(m_foldedKey);
            }
            if (!m_seen.insert(m_key))
                continue;
            if (!scan.stopped())
                searchTokenGroup(token);
            scan.searched();
        }
    }

private:
    // The entries whose base names contain the token, given also as m_key, its encoded case-folded
    // form. The token heads the group, and at least two entries must hold it.
    void searchTokenGroup(const QString& token)
    {
        indexOf(m_search).findEntries(m_key, m_search.matches);
        if (m_search.matches.size() < 2)
            return;
        // The header shows the token as the folds leave it.
        m_out.appendTokenHeader(m_search.folds.any() ? m_search.folds.apply(token) : token);
        for (const std::int32_t j : m_search.matches)
            m_out.appendMember(j);
    }

    const FileEntryList& m_entries;
    NameMode m_mode;
    int m_minLength;
    NameSearch m_search;
    FoldedKeySet m_seen;
    std::string m_key;
    std::string m_foldedKey;
    SimilarEntries& m_out;
};

RunOptions optionsOfState(const RunState& state)
{
    RunOptions options;
    options.extensionRule = state.extensionRule;
    options.minNameLength = state.minNameLength;
    return options;
}

} // namespace

std::unique_ptr<AnalysisPass> makeWholeNamePass(const FileEntryList& entries, const RunOptions& options,
                                                SimilarEntries& out)
{
    return std::make_unique<WholeNamePass>(entries, options, out);
}

std::unique_ptr<AnalysisPass> makeTokenPass(const FileEntryList& entries, const RunOptions& options,
                                            SimilarEntries& out)
{
    return std::make_unique<TokenPass>(entries, options, out);
}

void findWholeNameGroups(const FileEntryList& entries, const RunState& state, RunObserver& observer,
                         SimilarEntries& out)
{
    WholeNamePass pass(entries, optionsOfState(state), out);
    runPass(pass, entries.size(), state, observer);
}

void findTokenGroups(NameMode mode, const FileEntryList& entries, const RunState& state,
                     RunObserver& observer, SimilarEntries& out)
{
    RunOptions options = optionsOfState(state);
    options.nameMode = mode;
    TokenPass pass(entries, options, out);
    runPass(pass, entries.size(), state, observer);
}

/*
 * Three grouping passes that share one shape. Each walks the entries in order, reports progress,
 * returns if a stop was requested, skips entries without a usable key, and uses a set of keys
 * already met so that a key is searched once. A new key goes to a full scan of the list, which
 * appends a header and its members to the output only when enough entries match. The observer gets
 * its yield after that scan, so a stop made there leaves complete groups behind.
 */
#include "ReferenceAnalysis.h"

#include "analysis/NameNormalisation.h"
#include "base/TextUtil.h"

#include <QList>
#include <QSet>

namespace reference {
namespace {

// Entries are numbered from 1 here, as the passes count them; entry(i) is the record.
struct Numbered
{
    // Held by reference, so the list must outlive this wrapper; entry() returns a copy, which
    // callers keep alive by binding it to a const reference.
    const FileEntryList& entries;
    int count() const { return static_cast<int>(entries.size()); }
    FileEntry entry(int i) const { return entries[static_cast<std::size_t>(i - 1)]; }
};

// Entry numbers are 1-based in here and become 0-based on their way into the output. The index and
// extension matter only for whole names; a token search ignores both.
void groupSearch(const Numbered& all, const RunState& state, const QString& key,
                 const QString& extensionOfName, int index, bool wholeName, SimilarEntries& out)
{
    QList<int> matches;
    for (int j = 1; j <= all.count(); ++j) {
        if (state.stopRequested)
            break;
        const FileEntry& candidate = all.entry(j);
        const bool contains = candidate.baseName.contains(key, Qt::CaseInsensitive);
        if (wholeName) {
            // The name's own entry always contains it, so it is left out and the header stands for
            // it instead.
            if (j == index)
                continue;
            const bool sameExtension = candidate.extension.toLower() == extensionOfName.toLower();
            bool passesRule = true;
            if (state.extensionRule == ExtensionRule::Same)
                passesRule = sameExtension;
            else if (state.extensionRule == ExtensionRule::Different)
                passesRule = !sameExtension;
            if (contains && passesRule)
                matches.append(j);
        } else if (contains) {
            matches.append(j);
        }
    }
    // A whole name needs one other entry, its own being skipped above. A token needs two, since
    // the entry it came from is counted too: "song" in entries 1 and 3 gives a header and members
    // 0 and 2, in entry 1 alone nothing.
    if (matches.size() < (wholeName ? 1 : 2))
        return;
    if (wholeName)
        out.appendNameHeader(index - 1);
    else
        out.appendTokenHeader(key);
    for (const int j : matches)
        out.appendMember(j - 1);
}

void sizeSearch(const Numbered& all, const RunState& state, const QString& sizeText, SimilarEntries& out)
{
    QList<int> matches;
    for (int j = 1; j <= all.count(); ++j) {
        if (state.stopRequested)
            break;
        if (all.entry(j).sizeKB == sizeText)
            matches.append(j);
    }
    if (matches.size() < 2)
        return;
    out.appendSizeHeader(sizeText);
    for (const int j : matches)
        out.appendMember(j - 1);
}

} // namespace

void wholeNamePass(const FileEntryList& entries, const RunState& state, RunObserver& observer,
                   SimilarEntries& out)
{
    const Numbered all{entries};
    QSet<QString> seen;
    // The maximum is one more than the last value reported: three entries give a range of 4 and
    // values 1 to 3.
    observer.progressRange(all.count() + 1);
    for (int i = 1; i <= all.count(); ++i) {
        observer.progressValue(i);
        if (state.stopRequested)
            return;
        const FileEntry& entry = all.entry(i);
        const QString name = entry.baseName;
        if (name.isEmpty())
            continue;
        observer.nameExamined(NameActivity::Finding, name);
        // With the type in the key, "song" of type mp3 and "song" of type wav are searched
        // separately. Under Different they share the key "song", and only the first is searched.
        // The search itself gets the bare name either way.
        const QString key =
            state.extensionRule == ExtensionRule::Different ? name : name + u'.' + entry.fileType;
        const QString foldedKey = text::foldCase(key);
        // The length must exceed the minimum, blanks at the ends not counted: with a minimum of 3,
        // "abc" is passed over and "abcd" searched.
        if (seen.contains(foldedKey) || text::trimBlanks(name).size() <= state.minNameLength)
            continue;
        seen.insert(foldedKey);
        groupSearch(all, state, name, entry.extension, i, true, out);
        observer.yieldPoint();
    }
}

void tokenPass(NameMode mode, const FileEntryList& entries, const RunState& state, RunObserver& observer,
               SimilarEntries& out)
{
    const Numbered all{entries};
    QSet<QString> seen;
    observer.progressRange(all.count() + 1);
    for (int i = 1; i <= all.count(); ++i) {
        observer.progressValue(i);
        if (state.stopRequested)
            return;
        const FileEntry& entry = all.entry(i);
        const QString s = text::trimBlanks(entry.baseName);
        if (s.isEmpty())
            continue;
        observer.nameExamined(NameActivity::Processing, s);
        if (s.size() <= state.minNameLength)
            continue;
        for (const QString& t : splitNameTokens(normalizeName(mode, s))) {
            const QString foldedToken = text::foldCase(t);
            // A stop at the yield below does not leave this inner loop. Remaining new tokens still
            // yield, but their searches break at the first candidate and append nothing; the outer
            // loop then returns at the next entry.
            if (!seen.contains(foldedToken) && t.size() > state.minNameLength) {
                seen.insert(foldedToken);
                groupSearch(all, state, t, entry.extension, i, false, out);
                observer.yieldPoint();
            }
        }
    }
}

void sizePass(const FileEntryList& entries, const RunState& state, RunObserver& observer, SimilarEntries& out)
{
    const Numbered all{entries};
    QSet<QString> seen;
    observer.progressRange(all.count() + 1);
    for (int i = 1; i <= all.count(); ++i) {
        observer.progressValue(i);
        if (state.stopRequested)
            return;
        const FileEntry& entry = all.entry(i);
        if (entry.sizeKB.isEmpty())
            continue;
        observer.nameExamined(NameActivity::Processing, text::trimBlanks(entry.baseName));
        // Sizes are compared as exact text, without folding. A repeated size has already been
        // reported as examined, but causes neither a search nor a yield.
        if (seen.contains(entry.sizeKB))
            continue;
        seen.insert(entry.sizeKB);
        sizeSearch(all, state, entry.sizeKB, out);
        observer.yieldPoint();
    }
}

} // namespace reference

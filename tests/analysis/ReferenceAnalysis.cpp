#include "ReferenceAnalysis.h"

#include "analysis/NameNormalisation.h"
#include "engine/TextUtil.h"

#include <QList>
#include <QSet>

namespace reference {
namespace {

// Entries are numbered from 1 here, as the passes count them; entry(i) is the record.
struct Numbered
{
    const FileEntryList& entries;
    int count() const { return static_cast<int>(entries.size()); }
    const FileEntry& entry(int i) const { return entries[static_cast<std::size_t>(i - 1)]; }
};

void groupSearch(const Numbered& all, const RunState& state, const QString& 文件名, const QString& 扩展名,
                 int Index, bool 不处理文件名, SimilarEntries& out)
{
    QList<int> matches;
    for (int j = 1; j <= all.count(); ++j) {
        if (state.StopRequested)
            break;
        const FileEntry& candidate = all.entry(j);
        const bool contains = candidate.BaseName.contains(文件名, Qt::CaseInsensitive);
        if (不处理文件名) {
            if (j == Index)
                continue;
            const bool sameExtension = candidate.Extension.toLower() == 扩展名.toLower();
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
    if (matches.size() < (不处理文件名 ? 1 : 2))
        return;
    if (不处理文件名)
        out.appendNameHeader(Index - 1);
    else
        out.appendTokenHeader(文件名);
    for (const int j : matches)
        out.appendMember(j - 1);
}

void sizeSearch(const Numbered& all, const RunState& state, const QString& 大小, SimilarEntries& out)
{
    QList<int> matches;
    for (int j = 1; j <= all.count(); ++j) {
        if (state.StopRequested)
            break;
        if (all.entry(j).SizeKB == 大小)
            matches.append(j);
    }
    if (matches.size() < 2)
        return;
    out.appendSizeHeader(大小);
    for (const int j : matches)
        out.appendMember(j - 1);
}

} // namespace

void wholeNamePass(const FileEntryList& entries, const RunState& state, RunObserver& observer,
                   SimilarEntries& out)
{
    const Numbered all{entries};
    QSet<QString> seen;
    observer.progressRange(all.count() + 1);
    for (int i = 1; i <= all.count(); ++i) {
        observer.progressValue(i);
        if (state.StopRequested)
            return;
        const FileEntry& entry = all.entry(i);
        const QString name = entry.BaseName;
        if (name.isEmpty())
            continue;
        observer.statusText(QStringLiteral("正在查找：") + name);
        const QString key =
            state.extensionRule == ExtensionRule::Different ? name : name + u'.' + entry.FileType;
        const QString foldedKey = text::foldCase(key);
        if (seen.contains(foldedKey) || text::trimBlanks(name).size() <= state.minNameLength)
            continue;
        seen.insert(foldedKey);
        groupSearch(all, state, name, entry.Extension, i, true, out);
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
        if (state.StopRequested)
            return;
        const FileEntry& entry = all.entry(i);
        const QString s = text::trimBlanks(entry.BaseName);
        if (s.isEmpty())
            continue;
        observer.statusText(QStringLiteral("正在处理：") + s);
        if (s.size() <= state.minNameLength)
            continue;
        for (const QString& t : SplitNameTokens(NormalizeName(mode, s))) {
            const QString foldedToken = text::foldCase(t);
            if (!seen.contains(foldedToken) && t.size() > state.minNameLength) {
                seen.insert(foldedToken);
                groupSearch(all, state, t, entry.Extension, i, false, out);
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
        if (state.StopRequested)
            return;
        const FileEntry& entry = all.entry(i);
        if (entry.SizeKB.isEmpty())
            continue;
        observer.statusText(QStringLiteral("正在处理：") + text::trimBlanks(entry.BaseName));
        if (seen.contains(entry.SizeKB))
            continue;
        seen.insert(entry.SizeKB);
        sizeSearch(all, state, entry.SizeKB, out);
        observer.yieldPoint();
    }
}

} // namespace reference

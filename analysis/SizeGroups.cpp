#include "SizeGroups.h"

#include "base/TextUtil.h"

#include <QHashFunctions>

#include <bit>
#include <cstdint>
#include <vector>

namespace {

// The entries grouped by size text, each group's members in entry order, groups numbered in the
// order their size is first met.
struct SizeGrouping
{
    std::vector<std::int32_t> groupOf; // per entry; -1 for an empty size text
    std::vector<std::int32_t> groupStarts;
    std::vector<std::int32_t> members;

    std::int32_t firstMember(std::int32_t group) const
    {
        return members[static_cast<std::size_t>(groupStarts[group])];
    }
};

SizeGrouping groupBySizeText(const FileEntryList& entries)
{
    const auto count = static_cast<std::int32_t>(entries.size());
    SizeGrouping grouping;
    grouping.groupOf.assign(entries.size(), -1);

    // Open addressing on the first entry of each size; at most half full.
    std::vector<std::int32_t> table(std::bit_ceil(entries.size() * 2 + 2), -1);
    const std::size_t mask = table.size() - 1;
    std::vector<std::int32_t> groupSizes;
    for (std::int32_t j = 0; j < count; ++j) {
        const QString size = entries.sizeKB(static_cast<std::size_t>(j));
        if (size.isEmpty())
            continue;
        for (std::size_t slot = qHash(size) & mask;; slot = (slot + 1) & mask) {
            const std::int32_t first = table[slot];
            if (first < 0) {
                table[slot] = j;
                grouping.groupOf[static_cast<std::size_t>(j)] = static_cast<std::int32_t>(groupSizes.size());
                groupSizes.push_back(1);
                break;
            }
            if (entries.sizeKB(static_cast<std::size_t>(first)) == size) {
                const std::int32_t group = grouping.groupOf[static_cast<std::size_t>(first)];
                grouping.groupOf[static_cast<std::size_t>(j)] = group;
                ++groupSizes[static_cast<std::size_t>(group)];
                break;
            }
        }
    }

    grouping.groupStarts.resize(groupSizes.size() + 1, 0);
    for (std::size_t g = 0; g < groupSizes.size(); ++g)
        grouping.groupStarts[g + 1] = grouping.groupStarts[g] + groupSizes[g];
    std::vector<std::int32_t> fill(grouping.groupStarts.begin(), grouping.groupStarts.end() - 1);
    grouping.members.resize(static_cast<std::size_t>(grouping.groupStarts.back()));
    for (std::int32_t j = 0; j < count; ++j) {
        const std::int32_t group = grouping.groupOf[static_cast<std::size_t>(j)];
        if (group >= 0)
            grouping.members[static_cast<std::size_t>(fill[static_cast<std::size_t>(group)]++)] = j;
    }
    return grouping;
}

// One group search: every entry of the size, when there are at least two.
void searchSizeGroup(const SizeGrouping& grouping, std::int32_t group, const QString& sizeText,
                     const RunState& state, SimilarEntries& out)
{
    if (state.stopRequested)
        return;
    const std::int32_t begin = grouping.groupStarts[static_cast<std::size_t>(group)];
    const std::int32_t end = grouping.groupStarts[static_cast<std::size_t>(group) + 1];
    if (end - begin < 2)
        return;
    out.appendSizeHeader(sizeText);
    for (std::int32_t m = begin; m < end; ++m)
        out.appendMember(grouping.members[static_cast<std::size_t>(m)]);
}

} // namespace

void findSizeGroups(const FileEntryList& entries, const RunState& state, RunObserver& observer,
                    SimilarEntries& out)
{
    const auto count = static_cast<std::int32_t>(entries.size());
    observer.progressRange(count + 1);
    SizeGrouping grouping;
    bool grouped = false;
    for (std::int32_t i = 0; i < count; ++i) {
        observer.progressValue(i + 1);
        if (state.stopRequested)
            return;
        const QString sizeText = entries.sizeKB(static_cast<std::size_t>(i));
        if (sizeText.isEmpty())
            continue;
        observer.fileStatusText(QStringLiteral("正在处理："),
                                text::trimBlanks(entries.baseName(static_cast<std::size_t>(i))));
        // Grouped at the first need, so a pass that ends at once costs nothing.
        if (!grouped) {
            grouping = groupBySizeText(entries);
            grouped = true;
        }
        // A size was met before unless this entry is the first of its group.
        const std::int32_t group = grouping.groupOf[static_cast<std::size_t>(i)];
        if (grouping.firstMember(group) != i)
            continue;
        searchSizeGroup(grouping, group, sizeText, state, out);
        observer.yieldPoint();
    }
}

#include "SizeGroups.h"

#include "AnalysisPass.h"
#include "base/RunOptions.h"
#include "base/TextUtil.h"

#include <QHashFunctions>

#include <bit>
#include <cstdint>
#include <memory>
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

// One group per size text held by at least two entries, in the order each size is first met.
class SizePass final : public AnalysisPass
{
public:
    SizePass(const FileEntryList& entries, SimilarEntries& out) : m_entries(entries), m_out(out) {}

    void examine(std::int32_t i, PassScan& scan) override
    {
        const QString sizeText = m_entries.sizeKB(static_cast<std::size_t>(i));
        if (sizeText.isEmpty())
            return;
        scan.show(NameActivity::Processing,
                  text::trimBlanks(m_entries.baseName(static_cast<std::size_t>(i))));
        // Grouped at the first need, so a pass that ends at once costs nothing.
        if (!m_grouped) {
            m_grouping = groupBySizeText(m_entries);
            m_grouped = true;
        }
        // A size was met before unless this entry is the first of its group.
        const std::int32_t group = m_grouping.groupOf[static_cast<std::size_t>(i)];
        if (m_grouping.firstMember(group) != i)
            return;
        if (!scan.stopped())
            searchSizeGroup(group, sizeText);
        scan.searched();
    }

private:
    // Every entry of the size, when there are at least two.
    void searchSizeGroup(std::int32_t group, const QString& sizeText)
    {
        const std::int32_t begin = m_grouping.groupStarts[static_cast<std::size_t>(group)];
        const std::int32_t end = m_grouping.groupStarts[static_cast<std::size_t>(group) + 1];
        if (end - begin < 2)
            return;
        m_out.appendSizeHeader(sizeText);
        for (std::int32_t m = begin; m < end; ++m)
            m_out.appendMember(m_grouping.members[static_cast<std::size_t>(m)]);
    }

    const FileEntryList& m_entries;
    SimilarEntries& m_out;
    SizeGrouping m_grouping;
    bool m_grouped = false;
};

} // namespace

std::unique_ptr<AnalysisPass> makeSizePass(const FileEntryList& entries, const RunOptions&,
                                           SimilarEntries& out)
{
    return std::make_unique<SizePass>(entries, out);
}

void findSizeGroups(const FileEntryList& entries, const RunState& state, RunObserver& observer,
                    SimilarEntries& out)
{
    SizePass pass(entries, out);
    runPass(pass, entries.size(), state, observer);
}

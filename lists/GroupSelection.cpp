#include "GroupSelection.h"

#include "SimilarFilesModel.h"
#include "base/FileIdentity.h"
#include "base/TextUtil.h"

#include <QHashFunctions>

#include <algorithm>
#include <cstring>
#include <optional>

void FileGroups::startGroup()
{
    m_starts.push_back(m_members.size());
}

void FileGroups::addMember(const GroupMember& member)
{
    if (m_starts.empty())
        startGroup();
    m_members.push_back(member);
    m_fileCount = std::max(m_fileCount, member.file + 1);
}

std::span<const GroupMember> FileGroups::group(std::size_t i) const
{
    const std::size_t end = i + 1 < m_starts.size() ? m_starts[i + 1] : m_members.size();
    return std::span<const GroupMember>(m_members).subspan(m_starts[i], end - m_starts[i]);
}

namespace {

// A group without a kept file of its own can have all its files selected by other groups (two
// groups keep one each of its files' duplicates). Such a group's first file is held back; once
// every group has a file left, each held-back file is selected again where that fills no group,
// so no file stays out that could go.
void keepOneFileOfFullGroups(const FileGroups& groups, std::vector<char>& selected)
{
    std::vector<std::int32_t> unselectedRows(groups.groupCount(), 0);
    bool anyFull = false;
    for (std::size_t g = 0; g < groups.groupCount(); ++g) {
        for (const GroupMember& member : groups.group(g))
            unselectedRows[g] += selected[static_cast<std::size_t>(member.file)] ? 0 : 1;
        anyFull = anyFull || (!groups.group(g).empty() && unselectedRows[g] == 0);
    }
    if (!anyFull)
        return;

    // The groups of each file's rows, ascending, a group once per row of the file in it.
    const auto fileCount = static_cast<std::size_t>(groups.fileCount());
    std::vector<std::size_t> firstOfFile(fileCount + 1, 0);
    for (std::size_t g = 0; g < groups.groupCount(); ++g) {
        for (const GroupMember& member : groups.group(g))
            ++firstOfFile[static_cast<std::size_t>(member.file) + 1];
    }
    for (std::size_t file = 0; file < fileCount; ++file)
        firstOfFile[file + 1] += firstOfFile[file];
    std::vector<std::size_t> groupsOfRows(firstOfFile.back());
    std::vector<std::size_t> filled(firstOfFile.begin(), firstOfFile.end() - 1);
    for (std::size_t g = 0; g < groups.groupCount(); ++g) {
        for (const GroupMember& member : groups.group(g))
            groupsOfRows[filled[static_cast<std::size_t>(member.file)]++] = g;
    }
    auto groupsOf = [&](std::int32_t file) {
        const auto f = static_cast<std::size_t>(file);
        return std::span<const std::size_t>(groupsOfRows)
            .subspan(firstOfFile[f], firstOfFile[f + 1] - firstOfFile[f]);
    };

    std::vector<std::int32_t> heldBack;
    for (std::size_t g = 0; g < groups.groupCount(); ++g) {
        if (groups.group(g).empty() || unselectedRows[g] > 0)
            continue;
        const std::int32_t file = groups.group(g).front().file;
        selected[static_cast<std::size_t>(file)] = 0;
        heldBack.push_back(file);
        for (const std::size_t of : groupsOf(file))
            ++unselectedRows[of];
    }
    for (const std::int32_t file : heldBack) {
        // A group's rows of the file are neighbours in its list of groups.
        const std::span<const std::size_t> of = groupsOf(file);
        bool fills = false;
        for (std::size_t i = 0; i < of.size() && !fills;) {
            std::size_t rows = 0;
            const std::size_t g = of[i];
            for (; i < of.size() && of[i] == g; ++i)
                ++rows;
            fills = unselectedRows[g] == static_cast<std::int32_t>(rows);
        }
        if (fills)
            continue;
        selected[static_cast<std::size_t>(file)] = 1;
        for (const std::size_t g : of)
            --unselectedRows[g];
    }
}

// Numbers the distinct paths of the rows from 0, in the order they are met. An open-addressed
// table of hash and number: a lookup reads one slot and, where the hashes agree, one path, where a
// hash of byte arrays would compare the bytes of every path it probes.
class PathNumbers
{
public:
    explicit PathNumbers(std::size_t expected)
    {
        std::size_t capacity = 64;
        while (capacity < 2 * expected)
            capacity *= 2;
        m_slots.assign(capacity, Slot{});
    }

    // The number of the path; added tells whether it is met for the first time.
    std::int32_t numberOf(const QByteArray& path, bool& added)
    {
        const auto hash = static_cast<std::uint32_t>(qHash(path));
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& slot = m_slots[i];
            if (slot.number < 0) {
                added = true;
                slot = {hash, static_cast<std::int32_t>(m_paths.size())};
                m_paths.push_back(path);
                const std::int32_t number = slot.number;
                if (2 * m_paths.size() > m_slots.size())
                    grow();
                return number;
            }
            if (slot.hash == hash && m_paths[static_cast<std::size_t>(slot.number)] == path) {
                added = false;
                return slot.number;
            }
        }
    }

    std::size_t size() const { return m_paths.size(); }

private:
    struct Slot
    {
        std::uint32_t hash = 0;
        std::int32_t number = -1;
    };

    void grow()
    {
        std::vector<Slot> old(2 * m_slots.size(), Slot{});
        old.swap(m_slots);
        const std::size_t mask = m_slots.size() - 1;
        for (const Slot& slot : old) {
            if (slot.number < 0)
                continue;
            std::size_t i = slot.hash & mask;
            while (m_slots[i].number >= 0)
                i = (i + 1) & mask;
            m_slots[i] = slot;
        }
    }

    std::vector<Slot> m_slots;
    std::vector<QByteArray> m_paths;
};

// What the rules need of a row: its file (-1 for a header that stands for none) and its size.
struct RowFile
{
    qint64 sizeBytes = -1;
    std::int32_t file = -1;
};

// The only folder the rules tell apart is the kept one.
constexpr std::int32_t OtherFolder = 0;
constexpr std::int32_t KeptFolder = 1;

// Numbers the files of the rows by fileIdentityKey, and gives each file its folder: KeptFolder when
// the folder part of any of its paths is keepFolder, else OtherFolder; and its protection: a file
// any of whose rows is protected is protected.
std::vector<RowFile> numberFiles(const SimilarFilesModel& model, const std::optional<QByteArray>& keepFolder,
                                 std::vector<std::int32_t>& folderOfFile, std::vector<char>& protectedFile)
{
    const int rowCount = model.rowCount();
    const std::shared_ptr<const FileEntryList> entries = model.entries();
    const auto entryCount = static_cast<std::int32_t>(entries ? entries->size() : 0);
    constexpr std::int32_t NoFile = -1;
    const std::int32_t noEntry = entryCount; // a row with a file but no entry, in the last bucket

    // The rows are taken by entry: the entries are then read in the order they lie in memory, and
    // the rows of one entry, which mostly show one path, follow each other, so a path is looked
    // up only where it differs from the one before. Taken in list order, each row read an entry
    // and a table slot at random: twice as slow over millions of rows.
    std::vector<std::int32_t> entryOfRow(static_cast<std::size_t>(rowCount), NoFile);
    std::vector<std::int32_t> firstOfEntry(static_cast<std::size_t>(entryCount) + 2, 0);
    for (int row = 0; row < rowCount; ++row) {
        if (model.isFolderlessHeaderRow(row))
            continue;
        const int entry = model.entryIndex(row);
        const std::int32_t bucket = entry >= 0 && entry < entryCount ? entry : noEntry;
        entryOfRow[static_cast<std::size_t>(row)] = bucket;
        ++firstOfEntry[static_cast<std::size_t>(bucket) + 1];
    }
    for (std::size_t e = 1; e < firstOfEntry.size(); ++e)
        firstOfEntry[e] += firstOfEntry[e - 1];
    std::vector<int> byEntry(static_cast<std::size_t>(firstOfEntry.back()));
    for (int row = 0; row < rowCount; ++row) {
        const std::int32_t bucket = entryOfRow[static_cast<std::size_t>(row)];
        if (bucket != NoFile)
            byEntry[static_cast<std::size_t>(firstOfEntry[static_cast<std::size_t>(bucket)]++)] = row;
    }
    entryOfRow = {};
    firstOfEntry = {};

    std::vector<RowFile> rowFiles(static_cast<std::size_t>(rowCount));
    PathNumbers files(std::min(byEntry.size(), static_cast<std::size_t>(entryCount)));
    QByteArray previousPath;
    std::int32_t previousFile = NoFile;
    for (const int row : byEntry) {
        QByteArray path = model.rowNativePath(row);
        if (previousFile == NoFile || path != previousPath) {
            bool added = false;
            previousFile = files.numberOf(fileIdentityKey(path), added);
            // A file lies in the kept folder when any of its names does: a link there keeps its
            // target, wherever the target lies.
            const bool inKeptFolder = keepFolder && text::folderOfPath(path) == *keepFolder;
            if (added) {
                folderOfFile.push_back(OtherFolder);
                protectedFile.push_back(0);
            }
            if (inKeptFolder)
                folderOfFile[static_cast<std::size_t>(previousFile)] = KeptFolder;
            previousPath = std::move(path);
        }
        const int entry = model.entryIndex(row);
        if (model.isProtectedEntry(entry))
            protectedFile[static_cast<std::size_t>(previousFile)] = 1;
        RowFile& rowFile = rowFiles[static_cast<std::size_t>(row)];
        rowFile.file = previousFile;
        rowFile.sizeBytes =
            entry >= 0 && entry < entryCount ? entries->sizeBytes(static_cast<std::size_t>(entry)) : -1;
    }
    return rowFiles;
}

} // namespace

std::vector<std::int32_t> filesSelectedByRule(const FileGroups& groups, KeepRule rule,
                                              std::int32_t keepFolder)
{
    if (rule == KeepRule::InCurrentFolder && keepFolder < 0)
        return {};
    const auto fileCount = static_cast<std::size_t>(groups.fileCount());
    std::vector<char> kept(fileCount, 0);
    std::vector<char> selected(fileCount, 0);
    auto mark = [](std::vector<char>& flags, const GroupMember& member) {
        flags[static_cast<std::size_t>(member.file)] = 1;
    };

    for (std::size_t g = 0; g < groups.groupCount(); ++g) {
        const std::span<const GroupMember> members = groups.group(g);
        if (members.empty())
            continue;
        bool holdsKept = true;
        // A protected file is the group's kept file, in place of the rule's own choice.
        bool holdsProtected = false;
        for (const GroupMember& member : members) {
            if (member.isProtected) {
                mark(kept, member);
                holdsProtected = true;
            }
        }
        switch (rule) {
        case KeepRule::First:
            if (!holdsProtected)
                mark(kept, members.front());
            break;
        case KeepRule::Largest: {
            if (holdsProtected)
                break;
            const GroupMember* largest = &members.front();
            for (const GroupMember& member : members) {
                if (member.sizeBytes > largest->sizeBytes)
                    largest = &member;
            }
            mark(kept, *largest);
            break;
        }
        case KeepRule::OneOfEachIdenticalSet: {
            // A set that holds a protected file keeps that one.
            std::vector<std::uint32_t> setsSeen;
            for (const GroupMember& member : members) {
                if (member.isProtected && member.contentSet != 0)
                    setsSeen.push_back(member.contentSet);
            }
            for (const GroupMember& member : members) {
                if (member.contentSet == 0) {
                    mark(kept, member);
                } else if (std::find(setsSeen.begin(), setsSeen.end(), member.contentSet) == setsSeen.end()) {
                    setsSeen.push_back(member.contentSet);
                    mark(kept, member);
                }
            }
            break;
        }
        case KeepRule::InCurrentFolder:
            holdsKept = false;
            for (const GroupMember& member : members) {
                if (member.folder == keepFolder) {
                    mark(kept, member);
                    holdsKept = true;
                }
            }
            break;
        }
        if (holdsKept) {
            for (const GroupMember& member : members)
                mark(selected, member);
        }
    }
    for (std::size_t file = 0; file < fileCount; ++file)
        selected[file] = selected[file] && !kept[file];

    keepOneFileOfFullGroups(groups, selected);

    std::vector<std::int32_t> files;
    for (std::size_t file = 0; file < fileCount; ++file) {
        if (selected[file])
            files.push_back(static_cast<std::int32_t>(file));
    }
    return files;
}

std::vector<int> rowsSelectedByRule(const SimilarFilesModel& model, KeepRule rule, int currentRow)
{
    const int rowCount = model.rowCount();
    std::optional<QByteArray> keepFolder;
    if (rule == KeepRule::InCurrentFolder) {
        if (currentRow < 0 || currentRow >= rowCount || model.isFolderlessHeaderRow(currentRow))
            return {};
        keepFolder = text::folderOfPath(model.rowNativePath(currentRow));
    }

    std::vector<std::int32_t> folderOfFile;
    std::vector<char> protectedFile;
    const std::vector<RowFile> rowFiles = numberFiles(model, keepFolder, folderOfFile, protectedFile);
    // The groups are the run's, in the analysis order of their rows, not the rows as the list
    // shows them now: after a sort, rows of one group lie apart and rows of others between them,
    // and a group read off the screen could lose every copy of a file to a delete.
    const std::shared_ptr<const SimilarEntries> similar = model.similarEntries();
    const std::size_t recordCount = similar ? similar->size() : 0;
    std::vector<int> rowOfRecord(recordCount, -1);
    for (int row = 0; row < rowCount; ++row) {
        const int record = model.recordOfRow(row);
        if (record >= 0)
            rowOfRecord[static_cast<std::size_t>(record)] = row;
    }
    FileGroups groups;
    groups.reserve(rowFiles.size());
    const std::size_t groupCount = similar ? similar->groupCount() : 0;
    for (std::size_t g = 0; g < groupCount; ++g) {
        groups.startGroup();
        // The header's record, then one record per member.
        const std::size_t header = similar->headerRow(g);
        const std::size_t end = header + 1 + similar->members(g).size();
        for (std::size_t record = header; record < end; ++record) {
            const int row = rowOfRecord[record];
            if (row < 0)
                continue; // a row taken out of the list: its file no longer stands in the group
            const RowFile& rowFile = rowFiles[static_cast<std::size_t>(row)];
            const ContentMark content = similar->contentMark(record);
            if (rowFile.file >= 0)
                groups.addMember(
                    {.sizeBytes = rowFile.sizeBytes,
                     .file = rowFile.file,
                     .folder = folderOfFile[static_cast<std::size_t>(rowFile.file)],
                     .isProtected = protectedFile[static_cast<std::size_t>(rowFile.file)] != 0,
                     .contentSet = content.state == ContentMark::State::Identical ? content.set : 0});
        }
    }

    std::vector<char> selected(folderOfFile.size(), 0);
    for (const std::int32_t file : filesSelectedByRule(groups, rule, KeptFolder))
        selected[static_cast<std::size_t>(file)] = 1;
    std::vector<int> rows;
    for (int row = 0; row < rowCount; ++row) {
        const std::int32_t file = rowFiles[static_cast<std::size_t>(row)].file;
        if (file >= 0 && selected[static_cast<std::size_t>(file)])
            rows.push_back(row);
    }
    return rows;
}

std::vector<int> rowsSelectedByInverting(const SimilarFilesModel& model, const std::vector<int>& selectedRows)
{
    const int rowCount = model.rowCount();
    std::vector<std::int32_t> folderOfFile;
    std::vector<char> protectedFile;
    const std::vector<RowFile> rowFiles = numberFiles(model, std::nullopt, folderOfFile, protectedFile);
    std::vector<char> rowWasSelected(static_cast<std::size_t>(rowCount), 0);
    std::vector<char> fileWasSelected(folderOfFile.size(), 0);
    for (const int row : selectedRows) {
        if (row < 0 || row >= rowCount)
            continue;
        rowWasSelected[static_cast<std::size_t>(row)] = 1;
        const std::int32_t file = rowFiles[static_cast<std::size_t>(row)].file;
        if (file >= 0)
            fileWasSelected[static_cast<std::size_t>(file)] = 1;
    }
    std::vector<int> rows;
    for (int row = 0; row < rowCount; ++row) {
        const std::int32_t file = rowFiles[static_cast<std::size_t>(row)].file;
        if (file >= 0 ? !fileWasSelected[static_cast<std::size_t>(file)] &&
                            !protectedFile[static_cast<std::size_t>(file)]
                      : !rowWasSelected[static_cast<std::size_t>(row)])
            rows.push_back(row);
    }
    return rows;
}

int filesWithoutIdenticalCopy(const SimilarFilesModel& model, const QSet<QByteArray>& selectedPaths)
{
    const std::shared_ptr<const SimilarEntries> similar = model.similarEntries();
    if (!similar || !similar->hasContentMarks() || selectedPaths.isEmpty())
        return 0;
    // The rows of each group still in the list, by the run's records.
    const int rowCount = model.rowCount();
    std::vector<int> rowOfRecord(similar->size(), -1);
    for (int row = 0; row < rowCount; ++row) {
        const int record = model.recordOfRow(row);
        if (record >= 0)
            rowOfRecord[static_cast<std::size_t>(record)] = row;
    }
    QSet<QByteArray> alone;
    struct SetState
    {
        std::vector<QByteArray> selected;
        bool anyUnselected = false;
    };
    std::vector<SetState> sets;
    for (std::size_t g = 0; g < similar->groupCount(); ++g) {
        sets.clear();
        const std::size_t header = similar->headerRow(g);
        const std::size_t end = header + 1 + similar->members(g).size();
        for (std::size_t record = header; record < end; ++record) {
            const int row = rowOfRecord[record];
            const ContentMark mark = similar->contentMark(record);
            if (row < 0 ||
                (mark.state != ContentMark::State::Identical && mark.state != ContentMark::State::Unique))
                continue;
            QByteArray path = model.rowNativePath(row);
            const bool selected = selectedPaths.contains(path);
            if (mark.state == ContentMark::State::Unique) {
                if (selected)
                    alone.insert(fileIdentityKey(path));
                continue;
            }
            if (sets.size() < mark.set)
                sets.resize(mark.set);
            SetState& set = sets[mark.set - 1];
            if (selected)
                set.selected.push_back(std::move(path));
            else
                set.anyUnselected = true;
        }
        for (const SetState& set : sets) {
            if (set.anyUnselected)
                continue;
            for (const QByteArray& path : set.selected)
                alone.insert(fileIdentityKey(path));
        }
    }
    return static_cast<int>(alone.size());
}

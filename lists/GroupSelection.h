#pragma once

#include "base/FileIdentity.h"

#include <QByteArray>
#include <QSet>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class SimilarFilesModel;

// Rules that keep some files of each similar-files group and select the others, so that a delete
// of the selection leaves at least one file of every group. A file can stand in several groups:
// a file kept in any group is selected in none, and no group ever has all its files selected.
// A protected file (one in a protected folder) is never selected: it is the kept file of every
// group it stands in, whatever the rule (under InCurrentFolder it is kept beside the folder's
// files, and a group without a file of that folder still selects nothing).
enum class KeepRule
{
    First,           // the group's first file: the file of a whole-name header, else the first member
    Largest,         // the largest file; of equal sizes the first in the group
    InCurrentFolder, // every file of one folder; groups without such a file select nothing
    // Of each set of files with identical content, the first in the group; files in no such set
    // (unique, not compared, unreadable) are kept too.
    OneOfEachIdenticalSet,
};

// One row of a group as the rules see it. Files are numbered from 0, the rows of one file sharing
// its number; folders likewise.
struct GroupMember
{
    qint64 sizeBytes = -1;
    std::int32_t file = 0;
    std::int32_t folder = 0;
    bool isProtected = false;
    // The member's set of identical files in the group, 1, 2, ...; 0 when it is in none.
    std::uint32_t contentSet = 0;
};

// Groups in list order, each its member rows in row order; a group's first member is its first file.
class FileGroups
{
public:
    void reserve(std::size_t members) { m_members.reserve(members); }
    // Opens a new, empty group; members added before any group open one.
    void startGroup();
    void addMember(const GroupMember& member);

    std::size_t groupCount() const { return m_starts.size(); }
    std::span<const GroupMember> group(std::size_t i) const;
    // One more than the highest file number.
    std::int32_t fileCount() const { return m_fileCount; }

private:
    std::vector<GroupMember> m_members;
    std::vector<std::size_t> m_starts; // where each group's members begin
    std::int32_t m_fileCount = 0;
};

// The files a rule selects, ascending. keepFolder is the folder InCurrentFolder keeps (a negative
// one keeps none, so nothing is selected); the other rules ignore it.
std::vector<std::int32_t> filesSelectedByRule(const FileGroups& groups, KeepRule rule,
                                              std::int32_t keepFolder = -1);

// The rows of the similar-files list to select, ascending: every row of every selected file,
// header rows that stand for a file included, never a token or size header. The groups are the
// run's, whatever order the list shows: each header record with the member records after it, in
// analysis order, less the rows taken out of the list since. A file is what the path of a row
// (its bytes, renames included) reaches on disk: its device and inode, so a link and its target or
// two hard links are one file (fileIdentityKey), so no name of a kept file is ever selected; a file
// lies in a folder when one of its paths does. InCurrentFolder keeps
// the folder of currentRow's file and selects nothing when currentRow is no row or a header
// without a file.
std::vector<int> rowsSelectedByRule(const SimilarFilesModel& model, KeepRule rule, int currentRow);

// The rows of the similar-files list that "反选" selects, ascending, given the rows selected now.
// The rows of one file (fileIdentityKey) go together: the file is selected when none of its rows
// was, so a link is never selected apart from its target. A header that stands for no file is
// toggled alone. A protected file is never selected.
std::vector<int> rowsSelectedByInverting(const SimilarFilesModel& model,
                                         const std::vector<int>& selectedRows);

// Of the files at the selected paths, how many have no identical copy left in some group of the
// similar-files list: marked unique there, or in a set of identical files all selected. Files
// whose content was not compared are not counted. Two paths of one file count once.
int filesWithoutIdenticalCopy(const SimilarFilesModel& model, const QSet<QByteArray>& selectedPaths);

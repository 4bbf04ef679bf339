/*
 * Tests which rows of a list of similar files a keep rule selects for deletion, and which rows
 * inverting a selection leaves selected. A test builds file entries and a run's rows, fills a
 * SimilarFilesModel with them, applies renames or protection marks, and only then asks for the
 * selected rows, since these steps address rows by number. The fixed tables write a list as a
 * string of words and give the expected rows. The random tests know by construction which file a
 * row stands for, and compare the selection with a slow, literal restatement of the rules in
 * keptInGroup and selectionProblem. Tests of links work on a real tree on disk, because entries
 * carry only paths and sizes and cannot tell that two names reach one file.
 */
#include "lists/GroupSelection.h"
#include "ListFixtures.h"
#include "base/TextUtil.h"
#include "lists/FileIconCache.h"
#include "lists/SimilarFilesModel.h"
#include "support/TempTree.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>

namespace {

// The result goes into failure messages only. The switch has no default, so a compiler that warns
// about unhandled enumerators points here when a rule is added; "?" is left for a value that
// matches no enumerator.
const char* ruleName(KeepRule rule)
{
    switch (rule) {
    case KeepRule::First:
        return "First";
    case KeepRule::Largest:
        return "Largest";
    case KeepRule::InCurrentFolder:
        return "InCurrentFolder";
    case KeepRule::OneOfEachIdenticalSet:
        return "OneOfEachIdenticalSet";
    }
    return "?";
}

// The cache is static so that the returned reference stays valid for all models of these tests.
// Its callable returns an empty icon for any argument, which keeps the tests independent of the
// desktop's icons.
FileIconCache& noIcons()
{
    static FileIconCache icons([](const QString&) { return QIcon(); });
    return icons;
}

// The texts of a row after a rename, cut from its new path: the name starts after the last slash
// and ends at its first dot, so "/m/新名.mp3" gives "新名" and "mp3", while "a.b.mp3" would give "a"
// and "b.mp3". The bytes of the path are passed along beside the decoded text, so they do not
// depend on the decoding.
RowTexts renamedTo(const QByteArray& path)
{
    const QString shown = QString::fromUtf8(path);
    const QString name = shown.mid(shown.lastIndexOf(u'/') + 1);
    return {shown, path, name.section(u'.', 0, 0), name.section(u'.', 1)};
}

// ---- Fixed cases ---------------------------------------------------------------------------

// The files of the fixed cases, one letter each: a and A differ in letter case only, u's name is
// not UTF-8, s lies in a subfolder of /m.
struct LetterFile
{
    char letter;
    const char* folder;
    // Without the extension; letterEntries gives all of these files "mp3".
    const char* name;
    // Equal sizes are deliberate test material: b and c share 300 and a and A share 100, so the
    // rule for the largest file meets ties.
    qint64 sizeBytes;
    // Empty unless the name's bytes are not UTF-8; only u sets it.
    QByteArray nativePath;
};

// The position of a file in this table is its entry index, which both letterEntries and
// entryOfLetter use. New files can go anywhere as long as both keep reading the same table, but
// changing a size or a folder changes the expected rows of the cases below.
const std::vector<LetterFile>& letterFiles()
{
    static const std::vector<LetterFile> files{
        {'a', "/m", "a", 100, {}},
        {'b', "/m", "b", 300, {}},
        {'c', "/n", "c", 300, {}},
        {'d', "/n", "d", 50, {}},
        {'x', "/m", "x", 200, {}},
        {'A', "/m", "A", 100, {}},
        {'u', "/n", "阿", 70, QByteArray("/n/\xb0\xa2.mp3")},
        {'s', "/m/sub", "s", 400, {}},
    };
    return files;
}

std::int32_t entryOfLetter(char letter)
{
    const auto& files = letterFiles();
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (files[i].letter == letter)
            return static_cast<std::int32_t>(i);
    }
    // An unknown letter fails the test but still yields a valid index, so the list can be built to
    // its end with file a in that place.
    ADD_FAILURE() << "no file " << letter;
    return 0;
}

std::shared_ptr<const FileEntryList> letterEntries()
{
    FileEntryList entries;
    for (const LetterFile& file : letterFiles()) {
        FileEntry entry = fileEntry(QString::fromUtf8(file.folder), QString::fromUtf8(file.name),
                                    QStringLiteral("mp3"), file.sizeBytes, QString::number(file.sizeBytes));
        // Replaces the bytes for all files, with an empty array for those whose text says
        // everything. For u the bytes /n/ b0 a2 .mp3 stand beside the shown name "阿", and the
        // rules must work from a path that cannot be had back from the text.
        entry.nativePathBytes = file.nativePath;
        entries.push_back(entry);
    }
    return entryList(std::move(entries));
}

// Rows written as words: "T" a token header, "S" a size header, "Nx" the whole-name header of file
// x, a letter a member row of that file; "|" only separates groups for the reader.
std::shared_ptr<const SimilarEntries> lettersToRows(const std::string& layout)
{
    auto similar = std::make_shared<SimilarEntries>();
    std::istringstream words(layout);
    std::string word;
    // Words are split at white space and row numbers count the words other than "|". "Nx a b | T c
    // x d" gives rows 0 Nx, 1 a, 2 b, 3 T, 4 c, 5 x, 6 d; the expected row lists of the cases are
    // counted this way.
    while (words >> word) {
        if (word == "|")
            continue;
        // The capitals T and S are tested before the one-letter case, so they cannot name a file;
        // the lower-case s is a file. A word that fits no form fails the test and adds no row,
        // which also shifts the numbers of the rows after it.
        if (word == "T")
            similar->appendTokenHeader(QStringLiteral("歌手甲"));
        else if (word == "S")
            similar->appendSizeHeader(QStringLiteral("文件大小：0.30"));
        else if (word.size() == 2 && word[0] == 'N')
            similar->appendNameHeader(entryOfLetter(word[1]));
        else if (word.size() == 1)
            similar->appendMember(entryOfLetter(word[0]));
        else
            ADD_FAILURE() << "bad word " << word;
    }
    return similar;
}

struct Rename
{
    // A row number in the list as filled, before any sorting; header rows count.
    int row;
    QByteArray path;
};

// One line of the table: a list, a rule applied to it and the rows that must come out selected.
struct RuleCase
{
    const char* what;
    const char* rows;
    KeepRule rule;
    // Matters to the folder rule, which keeps the files in the folder of this row's file; -1
    // stands for no current row.
    int currentRow;
    // Compared as a whole vector, so the rows must be written in ascending order, each once.
    std::vector<int> selected;
    // The default lets the cases without renames leave this member out of their braces.
    std::vector<Rename> renames = {};
};

// GoogleTest finds this operator through the namespace of RuleCase and prints the case's
// description with it; without it, a failure would show the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const RuleCase& c)
{
    return out << c.what;
}

class GroupSelectionCase : public ::testing::TestWithParam<RuleCase>
{
};

TEST_P(GroupSelectionCase, SelectsRows)
{
    const RuleCase& c = GetParam();
    SimilarFilesModel model(noIcons());
    // The list is filled before the renames, because a rename names a row that has to exist. The
    // null last argument is the same in all tests here.
    model.fill(letterEntries(), lettersToRows(c.rows), nullptr);
    for (const Rename& rename : c.renames)
        model.setRowTexts(rename.row, renamedTo(rename.path));
    EXPECT_EQ(rowsSelectedByRule(model, c.rule, c.currentRow), c.selected)
        << c.what << "\nrows: " << c.rows << "\nrule " << ruleName(c.rule) << ", current row "
        << c.currentRow;
}

// Sorting the list or taking rows out of it moves rows of one group apart and rows of others
// between them; the rules still see the run's groups, so no group loses every file.
TEST(GroupSelectionOrder, RulesSeeTheRunsGroupsInAnyOrder)
{
    // The rows are 0 Nx, 1 a, 2 b, 3 T, 4 c, 5 x, 6 d, 7 S, 8 b, 9 c, 10 Nd, 11 A, 12 u, 13 s. The
    // groups overlap in x, b and c, so a rule that looked at one group at a time could select a
    // file that another group keeps.
    const std::string layout = "Nx a b | T c x d | S b c | Nd A u s";
    // Written out by hand from the layout, with a whole-name header's file as the first of its
    // group. If the layout changes, this table and the row number used to drop the header have to
    // change with it.
    const std::vector<std::vector<char>> groups{
        {'x', 'a', 'b'}, {'c', 'x', 'd'}, {'b', 'c'}, {'d', 'A', 'u', 's'}};
    for (const KeepRule rule : {KeepRule::First, KeepRule::Largest, KeepRule::InCurrentFolder}) {
        // Column -1 leaves the list in the run's order; the other values sort by one column each,
        // up to but not including OtherColumn.
        for (int column = -1; column < ResultListModel::OtherColumn; ++column) {
            for (const bool dropHeader : {false, true}) {
                // A new model for each combination, so that one sort or removal does not carry
                // over into the next.
                SimilarFilesModel model(noIcons());
                model.fill(letterEntries(), lettersToRows(layout), nullptr);
                // The headers stand in rows 0, 3, 7 and 10, so "row > 8" picks the one at 10 and
                // leaves d's group without the row that opened it. The removal comes before the
                // sort, while the row numbers are still those of the layout.
                if (dropHeader) // the header row of d's group, as after its file vanished
                    model.removeRowsIf([&](int row) { return model.isHeaderRow(row) && row > 8; });
                if (column >= 0)
                    model.sortByHeaderClick(column);
                // The current row: the first row of x, in /m.
                int current = 0;
                // The loop needs no bound: x stands in rows 0 and 5 and neither is taken out, so
                // the path is found whatever the sort order.
                while (model.rowNativePath(current) != "/m/x.mp3")
                    ++current;
                // Files are collected by path, not by row, because the sort has given the rows new
                // numbers and one file may fill several rows.
                std::set<QByteArray> selected;
                for (const int row : rowsSelectedByRule(model, rule, current))
                    selected.insert(model.rowNativePath(row));
                const std::string what = std::string(ruleName(rule)) + ", sorted by column " +
                                         std::to_string(column) + (dropHeader ? ", d's header row gone" : "");
                // The count of a letter in the set is 0 or 1, so the sum is the number of the
                // group's files that a delete would take. For the group of b and c it may be 1 at
                // most.
                for (const std::vector<char>& group : groups) {
                    std::size_t inGroup = 0;
                    for (const char letter : group)
                        inGroup += selected.count(
                            (*letterEntries())[static_cast<std::size_t>(entryOfLetter(letter))].nativePath());
                    EXPECT_LT(inGroup, group.size()) << what << ": every file of a group selected";
                }
                // x is also an ordinary member of c's group, where the first file is c and x alone
                // would go. It must stay all the same, since the group below its own header keeps
                // it.
                if (rule == KeepRule::First && !dropHeader) {
                    EXPECT_EQ(selected.count("/m/x.mp3"), 0u) << what << ": the header's file is kept";
                }
            }
        }
    }
}

// In the first case the rule keeps x, the header's file, and c, the first below the token header.
// That leaves a, b and d: rows 1, 2 and 6. Row 5 shows x again and is not selected, because a file
// kept in one group is selected in none. In "T a b | T b c" b could go in the first group but is
// kept in the second, so only c, row 5, is selected. Entries marked -1 have no current row, and an
// empty result is written as empty braces.
INSTANTIATE_TEST_SUITE_P(
    Table, GroupSelectionCase,
    ::testing::Values(
        RuleCase{"first: a whole-name header's file is its group's first file; a file kept in one group "
                 "is selected in none",
                 "Nx a b | T c x d",
                 KeepRule::First,
                 -1,
                 {1, 2, 6}},
        RuleCase{"first: below a token or size header the first member is kept",
                 "T a b | S c d",
                 KeepRule::First,
                 -1,
                 {2, 5}},
        RuleCase{"first: overlapping groups", "T a b | T b c", KeepRule::First, -1, {5}},
        RuleCase{"every row of a selected file, in every group it stands in",
                 "T a b | T c b | T d b",
                 KeepRule::First,
                 -1,
                 {2, 5, 8}},
        RuleCase{"a file in a header row and again as a member: no row of it",
                 "Nx a x | T c x",
                 KeepRule::First,
                 -1,
                 {1}},
        RuleCase{"a header row that shows a selected file is selected",
                 "T c x | Nx c",
                 KeepRule::Largest,
                 -1,
                 {2, 3}},
        RuleCase{"largest: of equal sizes the first is kept", "T a b c d", KeepRule::Largest, -1, {1, 3, 4}},
        RuleCase{"largest: of equal sizes the first is kept, in the group's order",
                 "T d c b",
                 KeepRule::Largest,
                 -1,
                 {1, 3}},
        RuleCase{"names that differ in letter case only are two files", "T a A", KeepRule::First, -1, {2}},
        RuleCase{"a name that is not UTF-8 is a file like any", "T u d", KeepRule::Largest, -1, {2}},
        RuleCase{
            "folder: the folder of a name that is not UTF-8", "T u a", KeepRule::InCurrentFolder, 1, {2}},
        RuleCase{"folder: groups without a file of the folder select nothing",
                 "T a c | T c d | T b x",
                 KeepRule::InCurrentFolder,
                 1,
                 {2, 4}},
        RuleCase{"folder: a subfolder is another folder", "T a s", KeepRule::InCurrentFolder, 1, {2}},
        RuleCase{"folder: the folder of a file in a subfolder", "T a s", KeepRule::InCurrentFolder, 2, {1}},
        RuleCase{
            "folder: a whole-name header row is its file", "Nx c d", KeepRule::InCurrentFolder, 0, {1, 2}},
        RuleCase{"folder: a file held back for one group is selected again when a later group holds "
                 "back another of its files",
                 "T a c d | T c d | S d",
                 KeepRule::InCurrentFolder,
                 1,
                 {2, 5}},
        RuleCase{"folder: a group whose files other groups would all select keeps its first file",
                 "T a c | T b d | T c d",
                 KeepRule::InCurrentFolder,
                 1,
                 {5, 8}},
        RuleCase{"folder: a token header stands for no file: nothing",
                 "T a c | T c d",
                 KeepRule::InCurrentFolder,
                 0,
                 {}},
        RuleCase{
            "folder: a size header stands for no file: nothing", "S a c", KeepRule::InCurrentFolder, 0, {}},
        RuleCase{"folder: no current row: nothing", "T a c", KeepRule::InCurrentFolder, -1, {}},
        RuleCase{"folder: a current row past the end: nothing", "T a c", KeepRule::InCurrentFolder, 3, {}},
        RuleCase{"an empty list, first", "", KeepRule::First, -1, {}},
        RuleCase{"an empty list, largest", "", KeepRule::Largest, -1, {}},
        RuleCase{"an empty list, folder", "", KeepRule::InCurrentFolder, 0, {}},
        RuleCase{"a whole-name header alone keeps its file; other headers alone do nothing",
                 "T | Nx | S | T a x",
                 KeepRule::First,
                 -1,
                 {}},
        RuleCase{"a row renamed in one group only is a file of its own",
                 "Nx b | T b x",
                 KeepRule::First,
                 -1,
                 {1},
                 {{1, QByteArray("/m/新名.mp3")}}},
        RuleCase{"a row renamed to another file's path is that file",
                 "T a b | T c d",
                 KeepRule::First,
                 -1,
                 {2},
                 {{5, QByteArray("/m/a.mp3")}}},
        RuleCase{"the folder of a renamed row is the folder of its new path",
                 "T a c",
                 KeepRule::InCurrentFolder,
                 1,
                 {},
                 {{2, QByteArray("/m/c.mp3")}}}));

// ---- Files with several names ---------------------------------------------------------------

// A tree on disk where one file has three names: r, a symbolic link l to it in another folder and
// a hard link h in a third; o, p and q are files of their own. A link's size is its target's, as
// the walk gives it.
struct NamedFile
{
    // The letter by which the layouts call this name; l, r and h are names of one and the same
    // file.
    char letter;
    // Relative to the root of the temporary tree.
    const char* path;
    qint64 sizeBytes;
};

// The position in this table is the entry index, used by both entries() and rows(). l comes before
// r here, but the order of a group is that of its layout, not of this table.
const std::vector<NamedFile>& namedFiles()
{
    static const std::vector<NamedFile> files{
        {'l', "a/Only Copy - Song.mp3", 3000}, {'r', "b/Only Copy - Song.mp3", 3000},
        {'h', "c/Only Copy - Song.mp3", 3000}, {'o', "d/Other - Song.mp3", 1000},
        {'p', "e/Big - Song.mp3", 5000},       {'q', "b/Small - Song.mp3", 10},
    };
    return files;
}

// Creates the files and links on disk when constructed and describes them to the model. Only the
// disk shows that l, r and h are one file, so this object has to be alive while the rules run; the
// tests declare it before the model, which makes it outlive the model.
class LinkedFiles
{
public:
    LinkedFiles()
    {
        // The folders a and c hold nothing but links and so are made here, before the links that
        // go into them.
        for (const char* folder : {"a", "c"})
            m_tree.folder(QString::fromUtf8(folder));
        // The real files come first: a hard link can only be made to a file that exists. l and h
        // are skipped because writing them as files would make three separate files and take the
        // places of the links.
        for (const NamedFile& file : namedFiles()) {
            if (file.letter != 'l' && file.letter != 'h')
                m_tree.file(QString::fromUtf8(file.path), file.sizeBytes);
        }
        // A relative target of a symbolic link is resolved from the folder the link lies in, so
        // from a/ the path has to climb with "../" to reach b/. The hard link below takes both of
        // its paths from the root of the tree.
        m_tree.symlink(QStringLiteral("../b/Only Copy - Song.mp3"), QStringLiteral("a/Only Copy - Song.mp3"));
        m_tree.hardLink(QStringLiteral("b/Only Copy - Song.mp3"), QStringLiteral("c/Only Copy - Song.mp3"));
    }

    // The entries, in the order of namedFiles. A path is cut at its last slash, and the name at
    // its first dot, so "Only Copy - Song.mp3" is passed as "Only Copy - Song" with the extension
    // given apart. The names in the table may therefore have no other dot.
    std::shared_ptr<const FileEntryList> entries() const
    {
        FileEntryList entries;
        for (const NamedFile& file : namedFiles()) {
            const QString path = m_tree.path(QString::fromUtf8(file.path));
            const QString name = path.section(u'/', -1);
            entries.push_back(fileEntry(path.section(u'/', 0, -2), name.section(u'.', 0, 0),
                                        QStringLiteral("mp3"), file.sizeBytes, QString()));
        }
        return entryList(std::move(entries));
    }

    // Rows written as for lettersToRows, over these files.
    static std::shared_ptr<const SimilarEntries> rows(const std::string& layout)
    {
        auto similar = std::make_shared<SimilarEntries>();
        std::istringstream words(layout);
        std::string word;
        while (words >> word) {
            if (word == "|")
                continue;
            if (word == "T") {
                similar->appendTokenHeader(QStringLiteral("Song"));
                continue;
            }
            // The last letter of the word is the file in both forms: "l" is a member row and "Nl"
            // a whole-name header. The length decides between the two once the letter is known.
            const auto& files = namedFiles();
            const auto file = std::find_if(files.begin(), files.end(),
                                           [&](const NamedFile& f) { return f.letter == word.back(); });
            // A bad word is reported and skipped, so the iterator is never turned into an index
            // when nothing was found.
            if (file == files.end() || word.size() > 2) {
                ADD_FAILURE() << "bad word " << word;
                continue;
            }
            // The distance from the start of namedFiles is the index that entries() gives the same
            // file.
            const auto entry = static_cast<std::int32_t>(file - files.begin());
            if (word.size() == 2)
                similar->appendNameHeader(entry);
            else
                similar->appendMember(entry);
        }
        return similar;
    }

private:
    // Holds the tree for as long as the object lives; paths handed out by entries() point into it.
    TempTree m_tree;
};

// Like RuleCase, but over the files of LinkedFiles and without renames.
struct NamesCase
{
    const char* what;
    const char* rows;
    KeepRule rule;
    int currentRow;
    // Ascending; a selected file must appear here with all the rows that show any of its names.
    std::vector<int> selected;
};

std::ostream& operator<<(std::ostream& out, const NamesCase& c)
{
    return out << c.what;
}

class GroupSelectionNames : public ::testing::TestWithParam<NamesCase>
{
};

// A rule that told a link from its target kept the link and selected the file it reaches, and a
// delete left a dangling link and no copy.
TEST_P(GroupSelectionNames, NamesOfOneFileAreOneFile)
{
    const NamesCase& c = GetParam();
    // The tree must be on disk when the rule is asked, not only when the entries are made, so it
    // is kept in a local variable for the whole test.
    const LinkedFiles files;
    SimilarFilesModel model(noIcons());
    model.fill(files.entries(), LinkedFiles::rows(c.rows), nullptr);
    EXPECT_EQ(rowsSelectedByRule(model, c.rule, c.currentRow), c.selected)
        << c.what << "\nrows: " << c.rows << "\nrule " << ruleName(c.rule) << ", current row "
        << c.currentRow;
}

// In "T o l q r" the sizes are 1000, 3000, 10 and 3000. The largest rule keeps l, and r is the
// same file, so only o and q go: rows 1 and 3. In "T o r | T l p" with r as the current row, the
// kept folder is b. l lies in a, but it reaches a file that has a name in b, so it is kept too,
// and o and p are selected: rows 1 and 5.
INSTANTIATE_TEST_SUITE_P(
    Table, GroupSelectionNames,
    ::testing::Values(
        NamesCase{"first: a link ahead of its target keeps the target", "T l r", KeepRule::First, -1, {}},
        NamesCase{
            "largest: a link and its target of one size keep the target", "T l r", KeepRule::Largest, -1, {}},
        NamesCase{"first: two hard links are one file", "T h r", KeepRule::First, -1, {}},
        NamesCase{"first: a whole-name header's link keeps its target", "Nl r h", KeepRule::First, -1, {}},
        NamesCase{
            "first: a kept link keeps its target; another file goes", "T l o r", KeepRule::First, -1, {2}},
        NamesCase{
            "largest: the largest file is kept by all its names", "T o l q r", KeepRule::Largest, -1, {1, 3}},
        NamesCase{"first: a file selected is selected by all its names",
                  "T o l h r",
                  KeepRule::First,
                  -1,
                  {2, 3, 4}},
        NamesCase{"first: a file kept by its link in one group is selected by its target in none",
                  "T l o | T p r",
                  KeepRule::First,
                  -1,
                  {2}},
        NamesCase{
            "folder: a link in the folder keeps its target", "T l o r", KeepRule::InCurrentFolder, 1, {2}},
        NamesCase{"folder: a target in the folder keeps its links elsewhere",
                  "T o r | T l p",
                  KeepRule::InCurrentFolder,
                  2,
                  {1, 5}}));

// Both row lists are ascending, and "after" is compared as a whole.
struct InvertCase
{
    const char* what;
    std::vector<int> before;
    std::vector<int> after;
};

// "反选" over "T o l r | T l p": rows 0 T, 1 o, 2 l, 3 r, 4 T, 5 l, 6 p.
TEST(GroupSelectionInvert, NamesOfOneFileGoTogether)
{
    const LinkedFiles files;
    SimilarFilesModel model(noIcons());
    model.fill(files.entries(), LinkedFiles::rows("T o l r | T l p"), nullptr);
    // Rows that show a file are inverted by file, and the token headers one row at a time. With
    // row 2 (l) selected before, its file is off afterwards in rows 2, 3 and 5, while the headers
    // 0 and 4 and the files o and p, rows 1 and 6, come on. Inverting row by row would have
    // selected r in row 3 and, with it, the very file that was selected before.
    const InvertCase cases[] = {
        {"nothing selected: every row", {}, {0, 1, 2, 3, 4, 5, 6}},
        {"every row selected: none", {0, 1, 2, 3, 4, 5, 6}, {}},
        {"one link row of a file: no name of the file after", {2}, {0, 1, 4, 6}},
        {"the target row alone: no name of the file after", {0, 1, 3}, {4, 6}},
        {"a file no row of which was selected: all its names", {1, 6}, {0, 2, 3, 4, 5}},
    };
    // One model serves all the cases, because the selection goes in as an argument and comes back
    // as the result.
    for (const InvertCase& c : cases)
        EXPECT_EQ(rowsSelectedByInverting(model, c.before), c.after) << c.what;
}

// ---- Random lists -----------------------------------------------------------------------------

const std::vector<QByteArray>& randomFolders()
{
    // The position here is the folder number in RandomList. The set holds the awkward neighbours:
    // a folder inside another one, which a comparison by beginning would mix up, and the root,
    // whose path already ends in a slash.
    static const std::vector<QByteArray> folders{"/r/f0", "/r/f0/sub", "/r/f1", "/"};
    return folders;
}

// A random list of groups that overlap, and what each row stands for, known by construction: the
// rules are checked against these files, not against paths read back from the list.
struct RandomList
{
    struct File
    {
        QByteArray path;
        // An index into randomFolders.
        std::int32_t folder;
    };
    // What one row of the list stands for. entry and file are equal until the row is renamed;
    // after that file follows the new path, while entry still tells which entry the row was made
    // from.
    struct Row
    {
        SimilarRecord::Kind kind;
        std::int32_t entry; // -1 for token and size headers
        std::int32_t file;  // -1 for token and size headers
    };

    std::vector<File> files; // the first ones are the entries' files; the rest only renamed rows show
    // Entry i describes files[i]; files added later by renames have no entry.
    FileEntryList entries;
    std::vector<Row> rows;
    // Applied by fill() after the rows are in the model; the file numbers in rows already take
    // them into account.
    std::vector<Rename> renames;

    // Builds the whole list from the seed, so the seed in a failure message is enough to get the
    // list back. The remainder used in below() gives the same values with any standard library,
    // unlike the standard distributions; its argument must be greater than zero.
    explicit RandomList(unsigned seed)
    {
        std::mt19937 random(seed);
        auto below = [&](int n) {
            return static_cast<int>(random() % static_cast<unsigned>(n));
        };
        // Puts a name into a randomly drawn folder and appends the file. The folder number is
        // stored as drawn, so the expected folder does not come from taking the path apart again.
        auto addFile = [&](const QByteArray& name) {
            const int folder = below(static_cast<int>(randomFolders().size()));
            files.push_back(
                {text::joinFolderAndName(randomFolders()[static_cast<std::size_t>(folder)], name), folder});
        };

        // Two to nine entries: few enough for groups to overlap often.
        const int entryCount = 2 + below(8);
        // No two of these names are equal, so the paths differ even within one folder, and file
        // number i is entry number i. The rows made by member() rely on this when they set both to
        // the same number.
        for (int i = 0; i < entryCount; ++i) {
            // n0, N0, n1, N1...: names that differ in letter case only, in one folder now and then.
            addFile(QByteArray(i % 2 ? "N" : "n") + QByteArray::number(i / 2) + ".mp3");
            const QByteArray folder = text::folderOfPath(files.back().path);
            FileEntry entry =
                fileEntry(QString::fromUtf8(folder),
                          QString::fromUtf8(QByteArray(i % 2 ? "N" : "n") + QByteArray::number(i / 2)),
                          QStringLiteral("mp3"), 1000 * below(4), QString());
            // The path is set outright from the one the checks use, so the entry and its file
            // agree for every folder, the root included. The sizes above are 0, 1000, 2000 or
            // 3000, so ties and empty files are common.
            entry.fullPath = QString::fromUtf8(files.back().path);
            entries.push_back(entry);
        }
        // Entries are drawn with repetition, so one file may stand in several groups and more than
        // once in the same group.
        auto member = [&](SimilarRecord::Kind kind) {
            const int entry = below(entryCount);
            rows.push_back({kind, entry, entry});
        };

        // Zero to six groups; with zero the list is empty, which the rules must accept as well.
        for (int groups = below(7); groups > 0; --groups) {
            switch (below(3)) {
            case 0:
                member(SimilarRecord::Kind::NameHeader);
                break;
            case 1:
                rows.push_back({SimilarRecord::Kind::TokenHeader, -1, -1});
                break;
            default:
                rows.push_back({SimilarRecord::Kind::SizeHeader, -1, -1});
                break;
            }
            // Zero to four members, so a header may stand alone. Under a token or size header that
            // makes a group without any file.
            for (int n = below(5); n > 0; --n)
                member(SimilarRecord::Kind::Member);
        }

        // Some rows get a new name: a path no other row shows, or the path of another file.
        for (std::size_t row = 0; row < rows.size(); ++row) {
            // Token and size headers show no file and are never renamed. About one in twelve of
            // the other rows is.
            if (rows[row].file < 0 || below(12) != 0)
                continue;
            if (below(2) == 0)
                addFile("renamed" + QByteArray::number(row) + ".mp3");
            else
                files.push_back(files[static_cast<std::size_t>(below(static_cast<int>(files.size())))]);
            // A renamed row is the file of its new path: an earlier file of that path if there is one.
            std::int32_t file = static_cast<std::int32_t>(files.size() - 1);
            // Keeps one number for one path, since the checks compare files by number. Say there
            // are 8 files and the path of file 3 was drawn: the copy is appended as file 8, the
            // loop finds the same path at 3, drops the copy and uses 3. A new path is found
            // nowhere earlier and keeps its own number.
            for (std::int32_t earlier = 0; earlier < file; ++earlier) {
                if (files[static_cast<std::size_t>(earlier)].path == files.back().path) {
                    file = earlier;
                    files.pop_back();
                    break;
                }
            }
            rows[row].file = file;
            // Read through the final number, as the appended copy may be gone by now.
            renames.push_back({static_cast<int>(row), files[static_cast<std::size_t>(file)].path});
        }
    }

    // Appends the rows in order, so row i of the model is rows[i] and the tests can compare row
    // numbers directly. The rows go in with their entries' own files; the renames then change what
    // some of them show.
    void fill(SimilarFilesModel& model) const
    {
        auto similar = std::make_shared<SimilarEntries>();
        for (const Row& row : rows) {
            switch (row.kind) {
            case SimilarRecord::Kind::NameHeader:
                similar->appendNameHeader(row.entry);
                break;
            case SimilarRecord::Kind::TokenHeader:
                similar->appendTokenHeader(QStringLiteral("词"));
                break;
            case SimilarRecord::Kind::SizeHeader:
                similar->appendSizeHeader(QStringLiteral("文件大小：1.00"));
                break;
            case SimilarRecord::Kind::Member:
                similar->appendMember(row.entry);
                break;
            }
        }
        model.fill(entryList(entries), similar, nullptr);
        for (const Rename& rename : renames)
            model.setRowTexts(rename.row, renamedTo(rename.path));
    }

    // Taken from the entry, so a renamed row keeps the size it had even when it now shows another
    // file's path. Only for rows that have an entry.
    qint64 sizeOfRow(const Row& row) const { return entries[static_cast<std::size_t>(row.entry)].sizeBytes; }

    // The same groups as in the model, but built from the known files. Any header opens a group,
    // and a whole-name header also becomes its first member: a header of file 2 followed by a
    // member 0 gives the group 2, 0. Token and size headers add nobody. The first row of a list is
    // a header, so a member always finds a group open.
    FileGroups groups() const
    {
        FileGroups groups;
        for (const Row& row : rows) {
            if (row.kind != SimilarRecord::Kind::Member)
                groups.startGroup();
            if (row.file >= 0)
                groups.addMember({.sizeBytes = sizeOfRow(row),
                                  .file = row.file,
                                  .folder = files[static_cast<std::size_t>(row.file)].folder});
        }
        return groups;
    }

    std::string describe() const
    {
        std::ostringstream out;
        for (std::size_t i = 0; i < files.size(); ++i)
            out << "file " << i << ": " << files[i].path.toStdString() << "\n";
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Row& row = rows[i];
            out << "row " << i << ": "
                << (row.kind == SimilarRecord::Kind::Member        ? "  "
                    : row.kind == SimilarRecord::Kind::NameHeader  ? "N "
                    : row.kind == SimilarRecord::Kind::TokenHeader ? "T "
                                                                   : "S ");
            if (row.file >= 0)
                out << "file " << row.file << " size " << sizeOfRow(row);
            out << "\n";
        }
        return out.str();
    }
};

// The files each rule keeps in a group, by the rule's words.
std::set<std::int32_t> keptInGroup(std::span<const GroupMember> group, KeepRule rule, std::int32_t keepFolder)
{
    // The verdict for one group on its own; that a file kept here may not be selected through
    // another group is settled in selectionProblem.
    std::set<std::int32_t> kept;
    // A token or size header without members leaves a group empty, and front() needs at least one
    // member.
    if (group.empty())
        return kept;
    switch (rule) {
    case KeepRule::First:
        kept.insert(group.front().file);
        break;
    case KeepRule::Largest: {
        // Two passes: the first finds the size, the second the earliest member that has it. For
        // sizes 100, 300, 300, 50 this keeps the second member alone, which is the required choice
        // among equal sizes.
        qint64 largest = group.front().sizeBytes;
        for (const GroupMember& member : group)
            largest = std::max(largest, member.sizeBytes);
        for (const GroupMember& member : group) {
            if (member.sizeBytes == largest) {
                kept.insert(member.file);
                break;
            }
        }
        break;
    }
    case KeepRule::InCurrentFolder:
        // May keep nobody, when no file of the group lies in the folder or when keepFolder is -1,
        // which equals no folder number. selectionProblem treats such a group as one that asks for
        // no deletion.
        for (const GroupMember& member : group) {
            if (member.folder == keepFolder)
                kept.insert(member.file);
        }
        break;
    case KeepRule::OneOfEachIdenticalSet: {
        // The first of each set of identical files; a file in no set is never selected.
        std::set<std::uint32_t> sets;
        // The insertion reports true only for the first member of a set. For the set numbers 1, 0,
        // 1, 2 the first, second and fourth members are kept and the third is not; 0 means the
        // file belongs to no set, so it is kept without being recorded.
        for (const GroupMember& member : group) {
            if (member.contentSet == 0 || sets.insert(member.contentSet).second)
                kept.insert(member.file);
        }
        break;
    }
    }
    return kept;
}

// What is wrong with a selection of files, or an empty text.
std::string selectionProblem(const FileGroups& groups, KeepRule rule, std::int32_t keepFolder,
                             const std::vector<std::int32_t>& selectedFiles)
{
    // The set drops repeated files, so a difference in size shows a duplicate; is_sorted alone
    // would let equal neighbours pass. The callers search the vector with binary_search, which
    // needs the ascending order.
    const std::set<std::int32_t> selected(selectedFiles.begin(), selectedFiles.end());
    if (!std::is_sorted(selectedFiles.begin(), selectedFiles.end()) ||
        selected.size() != selectedFiles.size())
        return "the files are not ascending, each once";
    // Collected over all groups before any file is judged, because being kept in one group
    // protects a file in all the others.
    std::set<std::int32_t> kept;
    std::set<std::int32_t> mustConsider; // the files of groups that hold a kept file
    for (std::size_t g = 0; g < groups.groupCount(); ++g) {
        const std::set<std::int32_t> keptHere = keptInGroup(groups.group(g), rule, keepFolder);
        kept.insert(keptHere.begin(), keptHere.end());
        if (!keptHere.empty()) {
            for (const GroupMember& member : groups.group(g))
                mustConsider.insert(member.file);
        }
    }
    // Whether a group would lose its last file if this one were selected too. With "T a c d | T c
    // d | S d" and the folder of a kept, c and d may go by the first group. d is alone in the
    // third group, so selecting it would empty that group and it stays out; c can then go, as d
    // still stands in the second group. Members that show the same file count as one.
    auto wouldFillAGroup = [&](std::int32_t file) {
        for (std::size_t g = 0; g < groups.groupCount(); ++g) {
            bool holdsFile = false;
            bool othersSelected = true;
            for (const GroupMember& member : groups.group(g)) {
                if (member.file == file)
                    holdsFile = true;
                else if (!selected.count(member.file))
                    othersSelected = false;
            }
            if (holdsFile && othersSelected)
                return true;
        }
        return false;
    };

    for (std::size_t g = 0; g < groups.groupCount(); ++g) {
        const auto group = groups.group(g);
        // An empty group is passed over first, since all_of is true for an empty range and would
        // report it as fully selected.
        if (!group.empty() && std::all_of(group.begin(), group.end(), [&](const GroupMember& member) {
                return selected.count(member.file) > 0;
            }))
            return "group " + std::to_string(g) + " has every file selected";
    }
    // Nothing may be selected without a reason: the file must be kept nowhere and must share a
    // group with a kept file.
    for (const std::int32_t file : selected) {
        if (kept.count(file))
            return "kept file " + std::to_string(file) + " is selected";
        if (!mustConsider.count(file))
            return "file " + std::to_string(file) + " is in no group that holds a kept file";
    }
    // The other direction: a file that could go has to go. Without this part a rule that selected
    // nothing would pass.
    for (const std::int32_t file : mustConsider) {
        if (kept.count(file) || selected.count(file))
            continue;
        // Every group holds a kept file under these rules, so none can fill up.
        if (rule != KeepRule::InCurrentFolder)
            return "file " + std::to_string(file) + " is neither kept nor selected";
        // Under the folder rule a file stays out only where selecting it would fill a group.
        if (!wouldFillAGroup(file))
            return "file " + std::to_string(file) + " could be selected but is not";
    }
    // The empty text means the selection holds; the tests compare against it and print anything
    // else.
    return {};
}

// Exercises the rule on bare groups without a model, as the lists of the other random tests carry
// no content sets.
TEST(GroupSelectionRandom, OneOfEachIdenticalSetHoldsOnOverlappingGroups)
{
    for (unsigned seed = 1; seed <= 2000; ++seed) {
        std::mt19937 random(seed);
        // Both bounds are included. The standard does not fix the numbers this distribution draws,
        // so a seed gives the same groups only with the same library.
        auto pick = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        FileGroups groups;
        const int groupCount = pick(1, 6);
        for (int g = 0; g < groupCount; ++g) {
            groups.startGroup();
            const int members = pick(2, 6);
            // The file and its content set are drawn apart, so one file may come with different
            // sets in different places. Ten files over up to six groups make overlaps frequent.
            for (int m = 0; m < members; ++m)
                groups.addMember({.sizeBytes = 1,
                                  .file = pick(0, 9),
                                  .folder = 0,
                                  .contentSet = static_cast<std::uint32_t>(pick(0, 2))});
        }
        const std::vector<std::int32_t> selected =
            filesSelectedByRule(groups, KeepRule::OneOfEachIdenticalSet);
        // The folder plays no part in this rule; -1 fills the argument.
        const std::string problem = selectionProblem(groups, KeepRule::OneOfEachIdenticalSet, -1, selected);
        EXPECT_EQ(problem, "") << "seed " << seed;
        // The expectation above does not end the test, so the loop stops itself at the first bad
        // seed rather than printing a failure for many more.
        if (!problem.empty())
            break;
    }
}

TEST(GroupSelectionRandom, RulesHoldOnOverlappingGroups)
{
    for (unsigned seed = 1; seed <= 3000; ++seed) {
        const RandomList list(seed);
        SimilarFilesModel model(noIcons());
        list.fill(model);
        // Built from the known list and not read back from the model, so a mistake in how the
        // model forms its groups shows up as a difference in rows.
        const FileGroups groups = list.groups();

        struct Run
        {
            KeepRule rule;
            int currentRow;
        };
        std::vector<Run> runs{{KeepRule::First, -1}, {KeepRule::Largest, -1}};
        // Every row takes a turn as the current one, token and size headers among them; those
        // stand for no folder and must select nothing.
        for (int row = 0; row < static_cast<int>(list.rows.size()); ++row)
            runs.push_back({KeepRule::InCurrentFolder, row});

        for (const Run& run : runs) {
            // The file after any rename, so the folder to keep is that of the path the row shows
            // now.
            const std::int32_t currentFile =
                run.currentRow >= 0 ? list.rows[static_cast<std::size_t>(run.currentRow)].file : -1;
            const std::int32_t keepFolder =
                currentFile >= 0 ? list.files[static_cast<std::size_t>(currentFile)].folder : -1;
            const std::vector<std::int32_t> files = filesSelectedByRule(groups, run.rule, keepFolder);
            // selectionProblem would object here as well, since no group holds a kept file; the
            // separate text says more plainly what went wrong.
            std::string problem = run.rule == KeepRule::InCurrentFolder && keepFolder < 0 && !files.empty()
                                      ? std::string("no folder to keep, yet files are selected")
                                      : selectionProblem(groups, run.rule, keepFolder, files);

            // A selected file must be selected in all the rows that show it, so the expected rows
            // follow from the files alone.
            std::vector<int> expectedRows;
            for (std::size_t row = 0; row < list.rows.size(); ++row) {
                const std::int32_t file = list.rows[row].file;
                if (file >= 0 && std::binary_search(files.begin(), files.end(), file))
                    expectedRows.push_back(static_cast<int>(row));
            }
            const std::vector<int> rows = rowsSelectedByRule(model, run.rule, run.currentRow);
            // The rows are compared only when the files are in order, so the message names the
            // first thing that went wrong.
            if (problem.empty() && rows != expectedRows)
                problem = "the list's rows are not the rows of the selected files";

            // Ends the test at the first failure and prints all that is needed to follow it by
            // hand: the seed, the files, the rows and both selections.
            ASSERT_EQ(problem, "") << "seed " << seed << ", rule " << ruleName(run.rule) << ", current row "
                                   << run.currentRow << ", keep folder " << keepFolder << "\n"
                                   << list.describe() << "selected files:" << ::testing::PrintToString(files)
                                   << "\nrows: " << ::testing::PrintToString(rows) << " expected "
                                   << ::testing::PrintToString(expectedRows);
        }
    }
}

// A tree of real files, some with symbolic links (one to another link) and hard links to them, and
// random overlapping groups of their names; what each name is, is known by construction.
class NamedTree
{
public:
    struct Name
    {
        QByteArray path;
        // The folder the name itself lies in, as an index into the constructor's folders, not the
        // folder of the file it reaches.
        std::int32_t folder;
        std::int32_t file; // the file the name reaches
        // True for symbolic links only. Hard links are equal names of a file, so none of them is
        // marked.
        bool link;
        qint64 sizeBytes;
    };

    // The real files are added first, which makes the name numbers 0 to 5 equal to the file
    // numbers; sizeOf relies on that, and the links need their targets to exist. The order of the
    // names is also the order of entries().
    NamedTree()
    {
        const char* folders[] = {"f0", "f0/sub", "f1"};
        for (const char* folder : folders)
            m_tree.folder(QString::fromUtf8(folder));
        // Records the name and returns its path relative to the tree, so a call can stand directly
        // as the argument that creates the file or link.
        auto add = [&](int folder, const QString& name, std::int32_t file, bool link, qint64 size) {
            const QString relative = QString::fromUtf8(folders[folder]) + u'/' + name;
            m_names.push_back({m_tree.path(relative).toUtf8(), folder, file, link, size});
            return relative;
        };
        std::vector<QString> files;
        // The folder goes by i % 3 and the size by i % 4: n4 lies in f0/sub with size 0 and n5 in
        // f1 with 1000. Files 0 and 4 are both empty but are still two files, so size alone cannot
        // identify one.
        for (int i = 0; i < 6; ++i) {
            const qint64 size = 1000 * (i % 4);
            files.push_back(add(i % 3, QStringLiteral("n%1.mp3").arg(i), i, false, size));
            m_tree.file(files.back(), size);
        }
        auto sizeOf = [&](int file) {
            return m_names[static_cast<std::size_t>(file)].sizeBytes;
        };
        // Three kinds of symbolic link: l0 has an absolute target, l4 a target relative to its own
        // folder f0/sub, where n4 lies, and ll0 points to the link l0, so it reaches file 0 in two
        // steps. They are recorded with the file they finally reach and with its size.
        m_tree.symlink(m_tree.path(files[0]), add(2, QStringLiteral("l0.mp3"), 0, true, sizeOf(0)));
        m_tree.symlink(QStringLiteral("n4.mp3"), add(1, QStringLiteral("l4.mp3"), 4, true, sizeOf(4)));
        m_tree.symlink(m_tree.path(QStringLiteral("f1/l0.mp3")),
                       add(0, QStringLiteral("ll0.mp3"), 0, true, sizeOf(0)));
        // With h0, file 0 has four names, n0, l0, ll0 and h0, spread over all three folders.
        m_tree.hardLink(files[0], add(1, QStringLiteral("h0.mp3"), 0, false, sizeOf(0)));
        m_tree.hardLink(files[2], add(0, QStringLiteral("h2.mp3"), 2, false, sizeOf(2)));
    }

    const std::vector<Name>& names() const { return m_names; }
    // The number of files the constructor's loop makes; links add names but no files.
    std::int32_t fileCount() const { return 6; }

    std::shared_ptr<const FileEntryList> entries() const
    {
        FileEntryList entries;
        for (const Name& name : m_names) {
            const QString path = QString::fromUtf8(name.path);
            const QString base = path.section(u'/', -1);
            entries.push_back(fileEntry(path.section(u'/', 0, -2), base.section(u'.', 0, 0),
                                        QStringLiteral("mp3"), name.sizeBytes, QString()));
        }
        return entryList(std::move(entries));
    }

private:
    TempTree m_tree;
    std::vector<Name> m_names;
};

// Random groups of the tree's names: each a header (a name's, a token's or a size's) and members.
struct NamedGroups
{
    struct Row
    {
        SimilarRecord::Kind kind;
        // An index into the names of the tree, which is also the entry index.
        std::int32_t name; // -1 for token and size headers
    };
    std::vector<Row> rows;

    // One to five groups with zero to four members each. Names are drawn, not files, so a file
    // often meets itself in a group under another name.
    NamedGroups(unsigned seed, std::int32_t nameCount)
    {
        std::mt19937 random(seed);
        auto below = [&](int n) {
            return static_cast<int>(random() % static_cast<unsigned>(n));
        };
        for (int groups = 1 + below(5); groups > 0; --groups) {
            switch (below(3)) {
            case 0:
                rows.push_back({SimilarRecord::Kind::NameHeader, below(nameCount)});
                break;
            case 1:
                rows.push_back({SimilarRecord::Kind::TokenHeader, -1});
                break;
            default:
                rows.push_back({SimilarRecord::Kind::SizeHeader, -1});
                break;
            }
            for (int n = below(5); n > 0; --n)
                rows.push_back({SimilarRecord::Kind::Member, below(nameCount)});
        }
    }

    std::shared_ptr<const SimilarEntries> similar() const
    {
        auto similar = std::make_shared<SimilarEntries>();
        for (const Row& row : rows) {
            if (row.kind == SimilarRecord::Kind::NameHeader)
                similar->appendNameHeader(row.name);
            else if (row.kind == SimilarRecord::Kind::TokenHeader)
                similar->appendTokenHeader(QStringLiteral("词"));
            else if (row.kind == SimilarRecord::Kind::SizeHeader)
                similar->appendSizeHeader(QStringLiteral("文件大小：1.00"));
            else
                similar->appendMember(row.name);
        }
        return similar;
    }

    // The groups of files; a file lies in the kept folder when any of its names in the list does.
    FileGroups groups(const NamedTree& tree, std::int32_t keepFolder) const
    {
        // One mark for each file: 1 when any of its names in the list lies in the kept folder,
        // otherwise 0. The folder numbers in the resulting groups are these marks, so the callers
        // pass 1 as the folder to keep and not the tree's own folder number.
        std::vector<std::int32_t> folderOfFile(static_cast<std::size_t>(tree.fileCount()), 0);
        // A pass of its own over all the rows, finished before any group is built, because a name
        // in a later group counts for the earlier ones. If l0 in f1 is the current row, n0 in f0
        // belongs to the same file and counts as lying in the kept folder too. A keepFolder of -1
        // matches no name and leaves all the marks at 0.
        for (const Row& row : rows) {
            if (row.name < 0)
                continue;
            const NamedTree::Name& name = tree.names()[static_cast<std::size_t>(row.name)];
            if (name.folder == keepFolder)
                folderOfFile[static_cast<std::size_t>(name.file)] = 1;
        }
        FileGroups groups;
        for (const Row& row : rows) {
            if (row.kind != SimilarRecord::Kind::Member)
                groups.startGroup();
            if (row.name < 0)
                continue;
            const NamedTree::Name& name = tree.names()[static_cast<std::size_t>(row.name)];
            groups.addMember({.sizeBytes = name.sizeBytes,
                              .file = name.file,
                              .folder = folderOfFile[static_cast<std::size_t>(name.file)]});
        }
        return groups;
    }

    std::string describe(const NamedTree& tree) const
    {
        std::ostringstream out;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            out << "row " << i << ": " << (rows[i].kind == SimilarRecord::Kind::Member ? "  " : "H ");
            if (rows[i].name >= 0) {
                const NamedTree::Name& name = tree.names()[static_cast<std::size_t>(rows[i].name)];
                out << name.path.toStdString() << " file " << name.file << (name.link ? " link" : "")
                    << " size " << name.sizeBytes;
            }
            out << "\n";
        }
        return out.str();
    }
};

// A link and its target, and hard links, are one file to the rules and to "反选": no group loses
// every file, no name of a kept file is selected, and the rows of one file go together.
TEST(GroupSelectionRandom, RulesAndInvertTreatTheNamesOfOneFileAsOne)
{
    // One tree for all the seeds: it is only read, and making the links again for each list would
    // be wasted work.
    const NamedTree tree;
    const auto nameCount = static_cast<std::int32_t>(tree.names().size());
    for (unsigned seed = 1; seed <= 1500; ++seed) {
        const NamedGroups list(seed, nameCount);
        SimilarFilesModel model(noIcons());
        model.fill(tree.entries(), list.similar(), nullptr);
        auto fileOfRow = [&](std::size_t row) {
            const std::int32_t name = list.rows[row].name;
            return name < 0 ? -1 : tree.names()[static_cast<std::size_t>(name)].file;
        };

        struct Run
        {
            KeepRule rule;
            int currentRow;
        };
        std::vector<Run> runs{{KeepRule::First, -1}, {KeepRule::Largest, -1}};
        for (int row = 0; row < static_cast<int>(list.rows.size()); ++row)
            runs.push_back({KeepRule::InCurrentFolder, row});
        for (const Run& run : runs) {
            const std::int32_t currentName =
                run.currentRow >= 0 ? list.rows[static_cast<std::size_t>(run.currentRow)].name : -1;
            // The folder of the name in the current row. For a link that is the link's own folder,
            // even when the file it reaches lies elsewhere.
            const std::int32_t keepFolder =
                currentName >= 0 ? tree.names()[static_cast<std::size_t>(currentName)].folder : -1;
            const FileGroups groups = list.groups(tree, keepFolder);
            // Translates the folder into the marks that groups() uses: 1 for files with a name in
            // the kept folder, or -1, which no mark equals, when the row stands for no file.
            const std::int32_t keptFolder = keepFolder >= 0 ? 1 : -1;
            const std::vector<std::int32_t> files = filesSelectedByRule(groups, run.rule, keptFolder);
            std::string problem = selectionProblem(groups, run.rule, keptFolder, files);

            std::set<std::int32_t> kept;
            for (std::size_t g = 0; g < groups.groupCount(); ++g) {
                const std::set<std::int32_t> here = keptInGroup(groups.group(g), run.rule, keptFolder);
                kept.insert(here.begin(), here.end());
            }
            std::vector<int> expectedRows;
            for (std::size_t row = 0; row < list.rows.size(); ++row) {
                const std::int32_t file = fileOfRow(row);
                if (file >= 0 && std::binary_search(files.begin(), files.end(), file))
                    expectedRows.push_back(static_cast<int>(row));
            }
            const std::vector<int> rows = rowsSelectedByRule(model, run.rule, run.currentRow);
            // Looks at the model's own rows for the costliest mistake, a symbolic link selected
            // although its file is kept, and names the row. The comparison after it would catch
            // this too, but with a less telling message.
            for (const int row : rows) {
                const std::int32_t name = list.rows[static_cast<std::size_t>(row)].name;
                if (problem.empty() && name >= 0 && tree.names()[static_cast<std::size_t>(name)].link &&
                    kept.count(fileOfRow(static_cast<std::size_t>(row))))
                    problem = "a link to a kept file is selected: row " + std::to_string(row);
            }
            if (problem.empty() && rows != expectedRows)
                problem = "the list's rows are not the rows of the selected files";

            ASSERT_EQ(problem, "") << "seed " << seed << ", rule " << ruleName(run.rule) << ", current row "
                                   << run.currentRow << "\n"
                                   << list.describe(tree)
                                   << "selected files:" << ::testing::PrintToString(files)
                                   << "\nrows: " << ::testing::PrintToString(rows) << " expected "
                                   << ::testing::PrintToString(expectedRows);
        }

        // "反选" of a random selection: a file is selected after when none of its rows was.
        std::mt19937 random(seed);
        // About a third of the rows, drawn in ascending order, which the binary search below
        // needs. The rows of one file may be partly selected, as after clicks on single rows.
        std::vector<int> before;
        for (int row = 0; row < model.rowCount(); ++row) {
            if (random() % 3 == 0)
                before.push_back(row);
        }
        // A selected token or size header puts -1 in here; that does no harm, as the set is only
        // asked about real files.
        std::set<std::int32_t> selectedBefore;
        for (const int row : before)
            selectedBefore.insert(fileOfRow(static_cast<std::size_t>(row)));
        std::vector<int> expected;
        for (int row = 0; row < model.rowCount(); ++row) {
            const std::int32_t file = fileOfRow(static_cast<std::size_t>(row));
            // A row that shows a file follows the file: it is selected when none of the file's
            // rows was. A header without a file simply changes its own state.
            if (file >= 0 ? !selectedBefore.count(file)
                          : !std::binary_search(before.begin(), before.end(), row))
                expected.push_back(row);
        }
        ASSERT_EQ(rowsSelectedByInverting(model, before), expected)
            << "seed " << seed << ", selected before " << ::testing::PrintToString(before) << "\n"
            << list.describe(tree);
    }
}

} // namespace

// Random protected files among random groups: whatever rule selects, and "反选" after it, a
// delete of the selection takes no protected file, and a group that holds one keeps it.
TEST(GroupSelectionRandom, ProtectedFilesAreNeverSelected)
{
    for (unsigned seed = 1; seed <= 2000; ++seed) {
        const RandomList list(seed);
        // A seed of its own for the marks; with the list's seed they would be drawn from the same
        // numbers as the list itself.
        std::mt19937 random(seed * 7919U);
        // One mark for each entry, by entry index; about a third of them are set.
        auto marks = std::make_shared<std::vector<char>>(list.entries.size(), 0);
        for (char& mark : *marks)
            mark = random() % 3 == 0 ? 1 : 0;
        SimilarFilesModel model(noIcons());
        list.fill(model);
        model.setProtectedEntries(marks);

        // A file is protected when a row of it stands for a protected entry.
        std::set<std::int32_t> protectedFiles;
        // Goes by the row's entry but protects the file the row shows, so after a rename it is the
        // new path that is protected, along with any other row showing it. An entry that stands in
        // no row protects nothing.
        for (const RandomList::Row& row : list.rows) {
            if (row.entry >= 0 && (*marks)[static_cast<std::size_t>(row.entry)])
                protectedFiles.insert(row.file);
        }
        // Checks one selection as the delete it would lead to. An assertion that fails in here
        // leaves only this lambda, which is why it returns nothing, and the test goes on with the
        // next selection.
        auto check = [&](const std::vector<int>& selectedRows, const std::string& what) {
            std::set<std::int32_t> deleted;
            for (const int row : selectedRows) {
                const std::int32_t file = list.rows[static_cast<std::size_t>(row)].file;
                if (file >= 0)
                    deleted.insert(file);
            }
            for (const std::int32_t file : deleted)
                ASSERT_FALSE(protectedFiles.count(file))
                    << "seed " << seed << ", " << what << ": protected file " << file << " selected\n"
                    << list.describe();
            const FileGroups groups = list.groups();
            for (std::size_t g = 0; g < groups.groupCount(); ++g) {
                bool holdsProtected = false;
                bool keepsIt = false;
                for (const GroupMember& member : groups.group(g)) {
                    // A group without protected files leaves both flags false, and one with them
                    // must end with both true, so comparing the two for equality covers both
                    // cases.
                    const bool isProtected = protectedFiles.count(member.file) > 0;
                    holdsProtected = holdsProtected || isProtected;
                    keepsIt = keepsIt || (isProtected && !deleted.count(member.file));
                }
                ASSERT_EQ(holdsProtected, keepsIt)
                    << "seed " << seed << ", " << what << ": group " << g << " loses its protected file";
            }
        };
        std::vector<std::pair<KeepRule, int>> runs{{KeepRule::First, -1}, {KeepRule::Largest, -1}};
        for (int row = 0; row < static_cast<int>(list.rows.size()); ++row)
            runs.emplace_back(KeepRule::InCurrentFolder, row);
        for (const auto& [rule, currentRow] : runs) {
            const std::string what = std::string(ruleName(rule)) + " at row " + std::to_string(currentRow);
            const std::vector<int> rows = rowsSelectedByRule(model, rule, currentRow);
            check(rows, what);
            // Inverting is the harder test: the rule has left the protected files unselected, and
            // a plain inversion would select exactly those.
            check(rowsSelectedByInverting(model, rows), what + ", inverted");
        }
        // With nothing selected before, inverting selects every unprotected row, so here the marks
        // alone hold the protected files back.
        check(rowsSelectedByInverting(model, {}), "inverting nothing");
    }
}

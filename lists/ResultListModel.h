#pragma once

#include "ListColours.h"
#include "RowTexts.h"
#include "base/FileEntry.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QIcon>
#include <QSet>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class FileIconCache;
class RemovedRows;

// A result list: rows that refer to the entries of a search run by number, so a million rows cost
// a few bytes each. A row may carry its own texts after a rename. Sorting follows a header click:
// the order belongs to the list and flips on every click. Background bands belong to row
// positions, text colours to rows.
class ResultListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        NameColumn,
        ExtensionColumn,
        SizeColumn,
        FolderColumn,
        OtherColumn,
    };

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;
    // Sorts the rows once by the column; rows added later are not kept in order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // A click on a column header: the list's order flips, then the rows are sorted by the column.
    Qt::SortOrder sortByHeaderClick(int column);
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    int sortColumn() const { return m_sortColumn; }

    // Drops every row and the run's data.
    void clear();

    // The text of a cell as the list shows it.
    QString text(int row, int column) const;
    // The path of the file the row stands for, and the bytes of that path on disk.
    QString rowFilePath(int row) const;
    QByteArray rowNativePath(int row) const;
    // The run entry of a row, or -1 for a row that stands for no entry.
    int entryIndex(int row) const;
    // The rows that show an entry, ascending: an index made at the first need after the rows
    // changed, so an action on one file finds its rows without reading every row.
    std::vector<int> rowsOfEntry(int entry) const;

    RowTexts rowTexts(int row) const;
    // Gives one row its own texts; the other rows of the same entry keep theirs.
    void setRowTexts(int row, const RowTexts& texts);

    // Removes every row the predicate names, rows after a removed one moving up; returns how many
    // went. The predicate sees the rows as they stand before any goes. A few separate runs of rows
    // go one range each, so views keep their selection, current row and scroll on the rest; more
    // runs than removalRangeLimit() go in one pass inside a model reset.
    int removeRowsIf(const std::function<bool(int row)>& remove);
    // The same removal, keeping the rows (their places, texts and colours) for restoreRows.
    RemovedRows takeRowsIf(const std::function<bool(int row)>& remove);
    // Gives back the rows of a take, each at the place it had, so that a take and its restore with
    // nothing between leave the list as it was. Rows removed or a sort since then move the places:
    // the rows go back in their order, each at its old place or the list's end if nearer. Returns
    // how many rows came back: 0 for a take from another list or from before the list was last
    // filled or cleared (its rows are gone with the run), and for a take already given back.
    int restoreRows(const RemovedRows& removed);
    // How many separate runs of rows a removal or restore changes one range at a time.
    int removalRangeLimit() const { return m_removalRangeLimit; }
    void setRemovalRangeLimit(int runs) { m_removalRangeLimit = runs; }

    // The colour of a row's text; an invalid colour returns the row to the list's default.
    void setRowTextColour(int row, const QColor& colour);
    QColor rowTextColour(int row) const;

    // Background bands behind row positions; they stay in place when rows move.
    void setBand(int position, const QColor& colour);
    void clearBands();
    QColor band(int position) const;

    // The colours the list adds to its palette; at first those of a white list with black text.
    // Set anew when the palette changes, rows and bands in the old colours take the new ones.
    const ListColours& listColours() const { return m_listColours; }
    void setListColours(const ListColours& colours);

    std::shared_ptr<const FileEntryList> entries() const { return m_entries; }

    // For the column fit: the texts of a column most likely to be its widest.
    QStringList widestTexts(int column, int limit) const;

    // The files of the run that lie in protected folders: one mark per entry, non-zero for a
    // protected file; null for none. Their rows show a lock instead of their icon. A fill keeps
    // the marks only when they are given again.
    void setProtectedEntries(std::shared_ptr<const std::vector<char>> marks);
    std::shared_ptr<const std::vector<char>> protectedEntries() const { return m_protected; }
    bool isProtectedEntry(int entry) const;
    // The row stands for a protected file.
    bool isProtectedRow(int row) const { return isProtectedEntry(entryIndex(row)); }
    // The lock the rows of protected files show.
    static QIcon lockIcon();

signals:
    // The rows were replaced by a fill or clear(); the reset of a large removal or restore is not
    // one, so a view's sort indicator can follow this rather than every model reset.
    void refilled();
    // setProtectedEntries gave the rows new marks.
    void protectionChanged();

protected:
    struct Row
    {
        std::int32_t entry = -1;    // index into the run's entries; -1 for a folderless header
        std::int32_t record = -1;   // index into the similar rows; -1 in the all-files list
        std::int32_t override = -1; // index into the rows' own texts
        std::uint32_t id = 0;       // the row's number at fill time; its sort keys are kept under it
        std::uint8_t colour = 0;    // 0: the list's default; else a colour number + 1
    };

    ResultListModel(FileIconCache& icons, QStringList headers, QObject* parent);

    // Replaces all rows at once (one reset).
    void resetRows(std::shared_ptr<const FileEntryList> entries,
                   std::shared_ptr<const std::vector<int>> iconIndexes, std::vector<Row> rows);

    // A cell: the row's own texts where a rename gave it some, else its entry's, else the texts
    // of a row that stands for no entry.
    QString cellText(const Row& row, int column) const;
    // The text of a column in the rows of an entry that have no texts of their own; cellText gives
    // exactly this for them. Both lists show the name, extension, size and folder of an entry.
    virtual QString entryText(std::size_t entry, int column) const;
    // The path of the row's file, and its bytes on disk, by the same rule.
    QString filePathOf(const Row& row) const;
    QByteArray nativePathOf(const Row& row) const;
    // What a row without an entry shows, and the path it stands for; nothing by default.
    virtual QString entrylessText(const Row& row, int column) const;
    virtual QString entrylessPath(const Row& row) const;
    virtual QColor defaultTextColour(const Row& row) const;
    // A column whose text belongs to the row rather than its entry (nothing: the entry's), and
    // its tooltip.
    virtual std::optional<QString> rowColumnText(const Row& row, int column) const
    {
        (void)row;
        (void)column;
        return std::nullopt;
    }
    virtual QString rowToolTip(const Row& row, int column) const
    {
        (void)row;
        (void)column;
        return {};
    }
    // Keys of a column that sorts in a way of its own, by row id, already in the order asked for
    // (the rows are then sorted ascending by them); false for a column sorted by its texts.
    virtual bool ownSortKeys(int column, Qt::SortOrder order, std::vector<qint64>& keysById) const
    {
        (void)column;
        (void)order;
        (void)keysById;
        return false;
    }
    std::uint32_t idCount() const { return m_idCount; }

    // The row's entry in the run's entries, or -1 for a row that stands for none.
    int entryOf(const Row& row) const;
    std::shared_ptr<const std::vector<int>> iconIndexes() const { return m_iconIndexes; }
    const RowTexts* overrideOf(const Row& row) const;

    std::vector<Row> m_rows;
    std::vector<RowTexts> m_overrides;
    std::vector<QColor> m_colours;

private:
    const std::vector<qint64>& sortKeys(int column);
    qint64 sizeKey(const QString& shown, int entry) const;
    // A row without texts of its own shows its entry's: all such rows of one entry show the same.
    bool showsEntryTexts(const Row& row) const { return row.override < 0 && entryOf(row) >= 0; }
    // The entries that rows showing entry texts refer to, ascending, each once; `placeOfEntry`
    // gets each such entry's place among them.
    std::vector<std::int32_t> shownEntries(std::vector<std::int32_t>& placeOfEntry) const;
    void dropSortKeys();
    // Removes the marked rows, whole ranges or in one reset by their number of runs.
    void removeMarked(const std::vector<char>& marked, int removed, int runs);

    FileIconCache& m_icons;
    QStringList m_headers;
    std::shared_ptr<const FileEntryList> m_entries;
    std::shared_ptr<const std::vector<int>> m_iconIndexes;
    std::uint32_t m_idCount = 0;
    std::vector<std::optional<std::vector<qint64>>> m_sortKeys;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    int m_sortColumn = -1;
    QHash<int, QColor> m_bands;
    ListColours m_listColours = listColoursFor(QColor(Qt::white), QColor(Qt::black));
    // rowsOfEntry's index: the rows of entry e are m_entryRows[m_entryRowStarts[e] ..
    // m_entryRowStarts[e + 1]); empty when the rows changed since it was made.
    mutable std::vector<std::int32_t> m_entryRowStarts;
    mutable std::vector<std::int32_t> m_entryRows;
    // The takes of this fill not yet given back; a fill or clear() forgets them all.
    QSet<quint64> m_pendingTakes;
    int m_removalRangeLimit = DefaultRemovalRangeLimit;
    std::shared_ptr<const std::vector<char>> m_protected;

    // Measured at a million rows, all selected in a view: one run costs 170 ms (mostly the view's
    // upkeep of a split selection), 32 runs 250 ms, 128 runs 400 ms, 512 runs ten seconds; a reset
    // costs 50-100 ms for any number of runs but drops the selection.
    static constexpr int DefaultRemovalRangeLimit = 32;

    friend class RemovedRows;
};

// Rows that takeRowsIf took out of a list, for restoreRows to give back to that list.
class RemovedRows
{
public:
    int size() const { return static_cast<int>(m_rows.size()); }
    bool empty() const { return m_rows.empty(); }

private:
    friend class ResultListModel;

    quint64 m_take = 0;           // unique among all lists' takes; 0 for a take of no rows
    std::vector<int> m_positions; // ascending: each row's place in the list before the take
    std::vector<ResultListModel::Row> m_rows;
};

/*
 * Presents the groups of similar files as list rows and supplies what sets those rows apart: red
 * headers, texts for headers without a file, content marks and a sort that keeps groups whole.
 * fill gives each row an entry number and a record number, its place in the groups' layout. The
 * other methods go from a row through that record number to m_similar, so the rows and m_similar
 * must come from the same run.
 */
#include "SimilarFilesModel.h"

#include "widgets/WindowTexts.h"

#include <QCoreApplication>

#include <limits>

SimilarFilesModel::SimilarFilesModel(FileIconCache& icons, QObject* parent)
    : ResultListModel(icons,
                      {QCoreApplication::translate("SimilarFilesModel", "文件名"),
                       QCoreApplication::translate("SimilarFilesModel", "扩展名"),
                       QCoreApplication::translate("SimilarFilesModel", "大小(KB)"),
                       QCoreApplication::translate("SimilarFilesModel", "文件夹"),
                       windowtexts::contentColumnTitle()},
                      parent)
{}

// A null similar gives an empty list.
void SimilarFilesModel::fill(std::shared_ptr<const FileEntryList> entries,
                             std::shared_ptr<const SimilarEntries> similar,
                             std::shared_ptr<const std::vector<int>> iconIndexes)
{
    // One row for each header and member. The loop below writes by index without a check, so
    // size() must be that total.
    std::vector<Row> rows(similar ? similar->size() : 0);
    if (similar) {
        // Group by group: each header, then its members, with no lookup of rows.
        std::size_t r = 0;
        for (std::size_t g = 0; g < similar->groupCount(); ++g) {
            // With groups of two members and one, the headers get records 0 and 3 and the members
            // 1, 2 and 4. A negative opener marks a header without a folder.
            rows[r].entry = similar->opener(g);
            rows[r].record = static_cast<std::int32_t>(r);
            ++r;
            for (const std::int32_t member : similar->members(g)) {
                rows[r].entry = member;
                rows[r].record = static_cast<std::int32_t>(r);
                ++r;
            }
        }
    }
    // Stored before the reset, so that whoever reads the new rows finds their records; moved only
    // now because the loop above still read it.
    m_similar = std::move(similar);
    resetRows(std::move(entries), std::move(iconIndexes), std::move(rows));
}

// Gives nothing before a fill with groups, or when the record number lies outside the layout.
std::optional<SimilarRecord> SimilarFilesModel::recordOf(const Row& row) const
{
    if (!m_similar || row.record < 0 || static_cast<std::size_t>(row.record) >= m_similar->size())
        return std::nullopt;
    return (*m_similar)[static_cast<std::size_t>(row.record)];
}

bool SimilarFilesModel::isHeaderRow(int row) const
{
    if (row < 0 || row >= rowCount())
        return false;
    const std::optional<SimilarRecord> record = recordOf(m_rows[static_cast<std::size_t>(row)]);
    return record && record->isHeader();
}

// The row is a position in the current order, the result a place in the layout, so the two differ
// once the list is sorted.
int SimilarFilesModel::recordOfRow(int row) const
{
    if (row < 0 || row >= rowCount())
        return -1;
    const Row& r = m_rows[static_cast<std::size_t>(row)];
    return recordOf(r) ? r.record : -1;
}

bool SimilarFilesModel::isFolderlessHeaderRow(int row) const
{
    if (row < 0 || row >= rowCount())
        return false;
    const Row& r = m_rows[static_cast<std::size_t>(row)];
    const std::optional<SimilarRecord> record = recordOf(r);
    return record && record->isHeader() && r.entry < 0;
}

// Only the name column has a text; a size header gets its prefix before the label, other kinds
// show the label alone.
QString SimilarFilesModel::entrylessText(const Row& row, int column) const
{
    const std::optional<SimilarRecord> record = recordOf(row);
    if (!record || column != NameColumn)
        return {};
    const QString key = m_similar->labelText(*record);
    return record->kind == SimilarRecord::Kind::SizeHeader ? windowtexts::sizeHeaderPrefix() + key : key;
}

QString SimilarFilesModel::entrylessPath(const Row& row) const
{
    // A folderless header stands for no file: the separator and its label.
    return QStringLiteral("/") + entrylessText(row, NameColumn);
}

QColor SimilarFilesModel::defaultTextColour(const Row& row) const
{
    // Header rows keep the group's place in the layout; only they are red.
    const std::optional<SimilarRecord> record = recordOf(row);
    if (record && record->isHeader())
        return listColours().headerText;
    return {};
}

ContentMark SimilarFilesModel::contentMarkOf(const Row& row) const
{
    if (!m_similar || row.record < 0)
        return {};
    return m_similar->contentMark(static_cast<std::size_t>(row.record));
}

std::optional<QString> SimilarFilesModel::rowColumnText(const Row& row, int column) const
{
    if (column != ContentColumn)
        return std::nullopt;
    return windowtexts::contentMark(contentMarkOf(row));
}

QString SimilarFilesModel::rowToolTip(const Row& row, int column) const
{
    return column == ContentColumn ? windowtexts::contentMarkTip(contentMarkOf(row)) : QString();
}

// Keys are stored by row id, not by position, and the order is already worked into them. False
// means that this column has no keys of its own here.
bool SimilarFilesModel::ownSortKeys(int column, Qt::SortOrder order, std::vector<qint64>& keysById) const
{
    if (column != ContentColumn || !m_similar)
        return false;
    // The group in its place, then within it the header first and the members by mark: the sets
    // by number, then unique, unreadable and not compared files; descending turns the members
    // round, never the groups or the header.
    constexpr qint64 withinGroup = qint64{1} << 33;
    // The three steps of 2^29 keep the states apart as long as set numbers stay below 536870912.
    auto rank = [](const ContentMark& mark) -> qint64 {
        switch (mark.state) {
        case ContentMark::State::Identical:
            return mark.set;
        case ContentMark::State::Unique:
            return qint64{1} << 29;
        case ContentMark::State::Unreadable:
            return qint64{2} << 29;
        case ContentMark::State::NotCompared:
            break;
        }
        return qint64{3} << 29;
    };
    // Ids without a row or a record keep the largest key.
    keysById.assign(idCount(), std::numeric_limits<qint64>::max());
    for (const Row& row : m_rows) {
        const std::optional<SimilarRecord> record = recordOf(row);
        if (!record)
            continue;
        qint64 within = 0;
        if (!record->isHeader()) {
            const qint64 r = rank(contentMarkOf(row));
            // Descending mirrors the rank below 2^32: sets 1 and 2 become 4294967295 and
            // 4294967294. The result stays above the header's 0 and below withinGroup, so no
            // member passes its header or leaves its group.
            within = order == Qt::AscendingOrder ? r : (qint64{1} << 32) - r;
        }
        // For example, set 1 in group 2, ascending, gets 2 * 2^33 + 1 = 17179869185.
        keysById[row.id] = record->group * withinGroup + within;
    }
    return true;
}

/*
 * Serves a result list to Qt views from small row records that mostly just number an entry in a
 * shared entry list. Texts and paths are looked up when asked for, with a row's own texts ahead of
 * those of its entry. resetRows starts a fill and gives each row an id that it keeps through
 * sorting, removal and restoring; the cached sort keys are indexed by that id. Own texts and
 * colours sit in side tables until the next fill, so that rows taken out by takeRowsIf can come
 * back through restoreRows.
 */
#include "ResultListModel.h"

#include "CollationRanks.h"
#include "FileIconCache.h"

#include <QBrush>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <atomic>
#include <limits>
#include <numeric>
#include <queue>
#include <utility>

namespace {

// The sort key of a row that was not in the list when its column's keys were made.
constexpr qint64 NoKey = std::numeric_limits<qint64>::min();

// Numbers takes across all lists, so that a take names its list and fill.
std::atomic<quint64> takeCount{0};

} // namespace

ResultListModel::ResultListModel(FileIconCache& icons, QStringList headers, QObject* parent)
    : QAbstractTableModel(parent), m_icons(icons), m_headers(std::move(headers))
{
    // One slot of cached keys per column, empty until the column is first sorted. sortKeys indexes
    // it without a check and relies on sort for the range.
    m_sortKeys.resize(static_cast<std::size_t>(m_headers.size()));
    // Whatever moves rows drops the entry index.
    const auto dropIndex = [this] {
        m_entryRowStarts.clear();
        m_entryRows.clear();
    };
    // These connections are made in the constructor, so the index is dropped before slots
    // connected later to the same signals run; such a slot can call rowsOfEntry and gets the new
    // row numbers.
    connect(this, &QAbstractItemModel::modelReset, this, dropIndex);
    connect(this, &QAbstractItemModel::rowsRemoved, this, dropIndex);
    connect(this, &QAbstractItemModel::rowsInserted, this, dropIndex);
    connect(this, &QAbstractItemModel::rowsMoved, this, dropIndex);
    connect(this, &QAbstractItemModel::layoutChanged, this, dropIndex);
}

// Finds the rows of an entry through an index built on the first call after rows moved. With three
// entries and rows showing entries 2, 0, 2, the starts become 0, 1, 1, 3 and the row list 1, 0, 2;
// entry 2 owns places 1 up to 3, which are rows 0 and 2. The rows of an entry come out ascending.
std::vector<int> ResultListModel::rowsOfEntry(int entry) const
{
    const std::size_t entryCount = m_entries ? m_entries->size() : 0;
    if (entry < 0 || static_cast<std::size_t>(entry) >= entryCount)
        return {};
    // Empty means not built: a built index has one start more than there are entries, so it is
    // never empty here.
    if (m_entryRowStarts.empty()) {
        m_entryRowStarts.assign(entryCount + 1, 0);
        for (const Row& row : m_rows) {
            if (row.entry >= 0 && static_cast<std::size_t>(row.entry) < entryCount)
                ++m_entryRowStarts[static_cast<std::size_t>(row.entry) + 1];
        }
        for (std::size_t e = 0; e < entryCount; ++e)
            m_entryRowStarts[e + 1] += m_entryRowStarts[e];
        m_entryRows.resize(static_cast<std::size_t>(m_entryRowStarts.back()));
        // A copy of the starts serves as write positions, because the starts themselves must stay
        // intact for the lookup below.
        std::vector<std::int32_t> next(m_entryRowStarts.begin(), m_entryRowStarts.end() - 1);
        for (std::size_t r = 0; r < m_rows.size(); ++r) {
            const std::int32_t e = m_rows[r].entry;
            if (e >= 0 && static_cast<std::size_t>(e) < entryCount)
                m_entryRows[static_cast<std::size_t>(next[static_cast<std::size_t>(e)]++)] =
                    static_cast<std::int32_t>(r);
        }
    }
    const auto e = static_cast<std::size_t>(entry);
    return {m_entryRows.begin() + m_entryRowStarts[e], m_entryRows.begin() + m_entryRowStarts[e + 1]};
}

void ResultListModel::setProtectedEntries(std::shared_ptr<const std::vector<char>> marks)
{
    // The marks are numbered by entry, not by row, so they hold through sorting and removal;
    // resetRows drops them together with the entries they belong to.
    m_protected = std::move(marks);
    if (!m_rows.empty())
        emit dataChanged(index(0, NameColumn), index(rowCount() - 1, NameColumn), {Qt::DecorationRole});
    emit protectionChanged();
}

bool ResultListModel::isProtectedEntry(int entry) const
{
    // Entries beyond the end of the marks count as unprotected, so a short vector is allowed.
    return m_protected && entry >= 0 && static_cast<std::size_t>(entry) < m_protected->size() &&
           (*m_protected)[static_cast<std::size_t>(entry)] != 0;
}

QIcon ResultListModel::lockIcon()
{
    // Built once, on the first call and not at program start, since a QPixmap needs the running
    // GUI application.
    static const QIcon icon = [] {
        // Drawn, so that every icon theme shows the same mark.
        QPixmap picture(16, 16);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(90, 90, 90), 2));
        painter.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, so this is the upper half of the
        // ellipse, and the two lines below carry its ends down to the body.
        painter.drawArc(QRectF(4, 1, 8, 10), 0, 180 * 16);
        painter.drawLine(QPointF(4, 6), QPointF(4, 8));
        painter.drawLine(QPointF(12, 6), QPointF(12, 8));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(200, 150, 20));
        painter.drawRoundedRect(QRectF(2, 7, 12, 8), 1.5, 1.5);
        painter.setBrush(QColor(60, 40, 0));
        painter.drawEllipse(QRectF(7, 9.5, 2, 2));
        painter.drawRect(QRectF(7.5, 10.5, 1, 3));
        painter.end();
        return QIcon::fromTheme(QStringLiteral("object-locked"), QIcon(picture));
    }();
    return icon;
}

int ResultListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ResultListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_headers.size());
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return cellText(row, index.column());
    case Qt::DecorationRole:
        // The lock is tested first and takes the place of the file icon on a protected entry.
        if (index.column() == NameColumn && m_protected && isProtectedEntry(row.entry))
            return lockIcon();
        if (index.column() == NameColumn && row.entry >= 0 && m_iconIndexes &&
            static_cast<std::size_t>(row.entry) < m_iconIndexes->size()) {
            const int icon = (*m_iconIndexes)[static_cast<std::size_t>(row.entry)];
            if (icon >= 0)
                return m_icons.icon(icon);
        }
        return {};
    case Qt::ForegroundRole: {
        // Colour numbers start at 1, with 0 for a row without a colour of its own: number 1 is
        // m_colours[0].
        const QColor colour = row.colour > 0 ? m_colours[row.colour - 1U] : defaultTextColour(row);
        return colour.isValid() ? QVariant(QBrush(colour)) : QVariant();
    }
    case Qt::BackgroundRole:
        if (!m_bands.isEmpty()) {
            if (const auto band = m_bands.constFind(index.row()); band != m_bands.constEnd())
                return QBrush(band.value());
        }
        return {};
    case Qt::ToolTipRole: {
        const QString tip = rowToolTip(row, index.column());
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    case Qt::TextAlignmentRole:
        if (index.column() == SizeColumn)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return {};
    }
}

QVariant ResultListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_headers.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_headers.at(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(
            Qt::Alignment((section == SizeColumn ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    return {};
}

Qt::ItemFlags ResultListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Never editable: names change only through the rename action.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

// Replaces the whole content and voids whatever referred to the old one: protection marks, own
// texts, colours, sort keys and open takes. The bands stay, as they belong to positions;
// clearBands removes them. refilled comes after the reset has ended, so its receivers see the new
// rows.
void ResultListModel::resetRows(std::shared_ptr<const FileEntryList> entries,
                                std::shared_ptr<const std::vector<int>> iconIndexes, std::vector<Row> rows)
{
    beginResetModel();
    m_entries = std::move(entries);
    m_iconIndexes = std::move(iconIndexes);
    m_rows = std::move(rows);
    m_protected.reset();
    m_overrides.clear();
    m_colours.clear();
    // Ids run from 0 to m_idCount - 1 and are not given anew when rows leave, so a key vector of
    // this length has a slot for every row of the fill, in the list or taken out.
    m_idCount = static_cast<std::uint32_t>(m_rows.size());
    for (std::uint32_t i = 0; i < m_idCount; ++i)
        m_rows[i].id = i;
    dropSortKeys();
    // The rows taken out before refer to the run data and own texts just dropped.
    m_pendingTakes.clear();
    endResetModel();
    emit refilled();
}

void ResultListModel::clear()
{
    resetRows(nullptr, nullptr, {});
}

// Folds the three cases of no usable entry (a negative number, no entry list, a number past its
// end) into -1, so callers need a single test before they index m_entries.
int ResultListModel::entryOf(const Row& row) const
{
    if (row.entry < 0 || !m_entries || static_cast<std::size_t>(row.entry) >= m_entries->size())
        return -1;
    return row.entry;
}

const RowTexts* ResultListModel::overrideOf(const Row& row) const
{
    return row.override >= 0 ? &m_overrides[static_cast<std::size_t>(row.override)] : nullptr;
}

QString ResultListModel::entryText(std::size_t entry, int column) const
{
    switch (column) {
    case NameColumn:
        return m_entries->baseName(entry);
    case ExtensionColumn:
        return m_entries->extension(entry);
    case SizeColumn:
        return m_entries->sizeKB(entry);
    case FolderColumn:
        return m_entries->folderPath(entry);
    default:
        return {};
    }
}

// The first source that has an answer wins: rowColumnText, then the row's own texts, then its
// entry, then entrylessText. Own texts cover only the name and the extension, so a renamed row
// goes on showing the size and folder of its entry.
QString ResultListModel::cellText(const Row& row, int column) const
{
    if (std::optional<QString> own = rowColumnText(row, column))
        return *own;
    const RowTexts* own = overrideOf(row);
    if (own && column == NameColumn)
        return own->baseName;
    if (own && column == ExtensionColumn)
        return own->extension;
    if (const int entry = entryOf(row); entry >= 0)
        return entryText(static_cast<std::size_t>(entry), column);
    return entrylessText(row, column);
}

QString ResultListModel::filePathOf(const Row& row) const
{
    if (const RowTexts* own = overrideOf(row))
        return own->filePath;
    if (const int entry = entryOf(row); entry >= 0)
        return m_entries->fullPath(static_cast<std::size_t>(entry));
    return entrylessPath(row);
}

QByteArray ResultListModel::nativePathOf(const Row& row) const
{
    if (const RowTexts* own = overrideOf(row))
        return own->nativePath;
    if (const int entry = entryOf(row); entry >= 0)
        return m_entries->nativePath(static_cast<std::size_t>(entry));
    // Only a path without own texts and without an entry is converted from its text, as UTF-8.
    const QString path = entrylessPath(row);
    return path.isEmpty() ? QByteArray() : path.toUtf8();
}

QString ResultListModel::entrylessText(const Row&, int) const
{
    return {};
}

QString ResultListModel::entrylessPath(const Row&) const
{
    return {};
}

QColor ResultListModel::defaultTextColour(const Row& row) const
{
    (void)row;
    return {};
}

QString ResultListModel::text(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return cellText(m_rows[static_cast<std::size_t>(row)], column);
}

QString ResultListModel::rowFilePath(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    return filePathOf(m_rows[static_cast<std::size_t>(row)]);
}

QByteArray ResultListModel::rowNativePath(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    return nativePathOf(m_rows[static_cast<std::size_t>(row)]);
}

// Gives the stored number as it is, without the check against the entry list that entryOf makes.
int ResultListModel::entryIndex(int row) const
{
    if (row < 0 || row >= rowCount())
        return -1;
    return m_rows[static_cast<std::size_t>(row)].entry;
}

RowTexts ResultListModel::rowTexts(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const Row& r = m_rows[static_cast<std::size_t>(row)];
    if (const RowTexts* own = overrideOf(r))
        return *own;
    return RowTexts{filePathOf(r), nativePathOf(r), cellText(r, NameColumn), cellText(r, ExtensionColumn)};
}

// Gives a row its own texts, which from then on hide those of its entry. The row keeps only a slot
// number in m_overrides; a second call for the same row overwrites that slot, so the table grows
// by one per row and not per rename.
void ResultListModel::setRowTexts(int row, const RowTexts& texts)
{
    if (row < 0 || row >= rowCount())
        return;
    Row& r = m_rows[static_cast<std::size_t>(row)];
    if (r.override < 0) {
        r.override = static_cast<std::int32_t>(m_overrides.size());
        m_overrides.push_back(texts);
    } else {
        m_overrides[static_cast<std::size_t>(r.override)] = texts;
    }
    // The keys of the name and extension columns may rest on the old texts. The row stays where it
    // is until the next sort.
    dropSortKeys();
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

// Sort keys stay valid, because they are looked up by id and the remaining rows keep theirs. Own
// texts and colours of the removed rows stay in their tables too, which takeRowsIf relies on.
bool ResultListModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || row + count > rowCount())
        return false;
    beginRemoveRows({}, row, row + count - 1);
    m_rows.erase(m_rows.begin() + row, m_rows.begin() + row + count);
    endRemoveRows();
    return true;
}

namespace {

// The number of runs of neighbouring rows among the marked ones.
int runsOf(const std::vector<char>& marked)
{
    int runs = 0;
    // A run starts at a marked row that has no marked row right before it: the marks 1, 1, 0, 1
    // make two runs.
    for (std::size_t i = 0; i < marked.size(); ++i)
        runs += marked[i] && (i == 0 || !marked[i - 1]) ? 1 : 0;
    return runs;
}

} // namespace

// Removes the marked rows either range by range or in one reset, depending on the number of runs.
// Both counts must belong to the marks given. Ranges let views keep their selection and scroll
// position, which a reset makes them drop.
void ResultListModel::removeMarked(const std::vector<char>& marked, int removed, int runs)
{
    if (removed == 0)
        return;
    if (runs <= m_removalRangeLimit) {
        // Runs from the end, so the numbers of the rows still to remove do not move. Each range
        // moves the rows after it: few runs cost a few passes.
        int row = rowCount() - 1;
        // With rows 1, 2 and 4 marked, row 4 goes first and then rows 1 to 2 as one range.
        while (row >= 0) {
            if (!marked[static_cast<std::size_t>(row)]) {
                --row;
                continue;
            }
            const int last = row;
            while (row > 0 && marked[static_cast<std::size_t>(row - 1)])
                --row;
            removeRows(row, last - row + 1);
            --row;
        }
        return;
    }
    // Many runs: one pass moves every row that stays once.
    beginResetModel();
    // kept never runs ahead of row, so copying forward within the same vector overwrites no row
    // that is still to be read.
    std::size_t kept = 0;
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        if (!marked[row])
            m_rows[kept++] = m_rows[row];
    }
    m_rows.resize(kept);
    endResetModel();
}

// The predicate sees every row before any is removed, so the row numbers it gets are those of the
// list as shown at the call.
int ResultListModel::removeRowsIf(const std::function<bool(int row)>& remove)
{
    // Decide on the rows as they stand, then remove.
    std::vector<char> marked(m_rows.size(), 0);
    int removed = 0;
    for (int row = 0; row < rowCount(); ++row) {
        if (remove(row)) {
            marked[static_cast<std::size_t>(row)] = 1;
            ++removed;
        }
    }
    removeMarked(marked, removed, runsOf(marked));
    return removed;
}

// Removes rows as removeRowsIf does, but hands back copies of them with their old positions, in
// ascending order, for restoreRows. When nothing matches, the result is empty and no take is
// recorded.
RemovedRows ResultListModel::takeRowsIf(const std::function<bool(int row)>& remove)
{
    RemovedRows taken;
    std::vector<char> marked(m_rows.size(), 0);
    for (int row = 0; row < rowCount(); ++row) {
        if (remove(row)) {
            marked[static_cast<std::size_t>(row)] = 1;
            taken.m_positions.push_back(row);
            taken.m_rows.push_back(m_rows[static_cast<std::size_t>(row)]);
        }
    }
    if (taken.empty())
        return taken;
    // The rows keep the numbers of their own texts and colour: both stay in the list until the
    // next fill, which makes the take void.
    taken.m_take = ++takeCount;
    // The number stays here until the rows are given back or the list is filled anew. As numbers
    // are shared by all lists, another list does not find it among its own.
    m_pendingTakes.insert(taken.m_take);
    removeMarked(marked, taken.size(), runsOf(marked));
    return taken;
}

int ResultListModel::restoreRows(const RemovedRows& removed)
{
    // Removing the number from the set makes each take good for one restore; a second call, or one
    // after a refill, changes nothing and returns 0.
    if (removed.empty() || !m_pendingTakes.remove(removed.m_take))
        return 0;
    // Each row goes to its old place or, in a list grown shorter, right after the rows given back
    // before it at the end: the places ascend, and none lies past the end of the list it makes.
    const std::size_t count = removed.m_rows.size();
    std::vector<int> places(count);
    // Say rows 2, 5 and 9 were taken and the list has since shrunk to 4 rows: the places are
    // min(2, 4) = 2, min(5, 5) = 5 and min(9, 6) = 6. Both sides of the minimum grow with i, so no
    // place occurs twice.
    for (std::size_t i = 0; i < count; ++i)
        places[i] = std::min(removed.m_positions[i], rowCount() + static_cast<int>(i));

    std::size_t runs = 0;
    // Counts where a place does not follow directly on the one before: 2, 5, 6 makes two runs.
    for (std::size_t i = 0; i < count; ++i)
        runs += i == 0 || places[i] != places[i - 1] + 1 ? 1 : 0;
    if (runs <= static_cast<std::size_t>(std::max(m_removalRangeLimit, 0))) {
        // Runs from the start: the rows before each run are then already where they end up.
        for (std::size_t first = 0; first < count;) {
            std::size_t last = first;
            while (last + 1 < count && places[last + 1] == places[last] + 1)
                ++last;
            // Places are numbers in the finished list. They can be used as they are only because
            // the earlier runs are already in.
            beginInsertRows({}, places[first], places[last]);
            m_rows.insert(m_rows.begin() + places[first],
                          removed.m_rows.begin() + static_cast<std::ptrdiff_t>(first),
                          removed.m_rows.begin() + static_cast<std::ptrdiff_t>(last + 1));
            endInsertRows();
            first = last + 1;
        }
    } else {
        beginResetModel();
        std::vector<Row> merged;
        merged.reserve(m_rows.size() + count);
        std::size_t stayed = 0;
        for (std::size_t i = 0; i < count; ++i) {
            // Rows that stayed fill the gap up to the next place. A place is at most the present
            // row count plus i, so stayed cannot run past the end of m_rows.
            while (merged.size() < static_cast<std::size_t>(places[i]))
                merged.push_back(m_rows[stayed++]);
            merged.push_back(removed.m_rows[i]);
        }
        merged.insert(merged.end(), m_rows.begin() + static_cast<std::ptrdiff_t>(stayed), m_rows.end());
        m_rows = std::move(merged);
        endResetModel();
    }

    // Keys made while the rows were out have none for them.
    for (auto& keys : m_sortKeys) {
        // The id is in range, since a take that is still pending comes from the present fill. A
        // single row without a key is enough to have the column's keys made again.
        if (keys && std::any_of(removed.m_rows.begin(), removed.m_rows.end(),
                                [&](const Row& row) { return (*keys)[row.id] == NoKey; }))
            keys.reset();
    }
    return static_cast<int>(count);
}

// Gives a row a colour of its own, or with an invalid colour returns it to defaultTextColour. The
// row stores a one-byte number into the table of distinct colours, so a colour used by many rows
// is kept once.
void ResultListModel::setRowTextColour(int row, const QColor& colour)
{
    if (row < 0 || row >= rowCount())
        return;
    std::uint8_t number = 0;
    if (colour.isValid()) {
        auto known = std::find(m_colours.begin(), m_colours.end(), colour);
        if (known == m_colours.end()) {
            // The byte can number 255 colours besides 0. One more distinct colour is not taken,
            // and the row keeps what it had.
            if (m_colours.size() >= 255)
                return;
            known = m_colours.insert(m_colours.end(), colour);
        }
        number = static_cast<std::uint8_t>(known - m_colours.begin() + 1);
    }
    m_rows[static_cast<std::size_t>(row)].colour = number;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1), {Qt::ForegroundRole});
}

QColor ResultListModel::rowTextColour(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const Row& r = m_rows[static_cast<std::size_t>(row)];
    return r.colour > 0 ? m_colours[r.colour - 1U] : defaultTextColour(r);
}

void ResultListModel::setBand(int position, const QColor& colour)
{
    if (position < 0)
        return;
    // A position past the last row is remembered without a signal and shows once the list is long
    // enough to reach it.
    m_bands.insert(position, colour);
    if (position < rowCount())
        emit dataChanged(index(position, 0), index(position, columnCount() - 1), {Qt::BackgroundRole});
}

void ResultListModel::clearBands()
{
    if (m_bands.isEmpty())
        return;
    m_bands.clear();
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

QColor ResultListModel::band(int position) const
{
    // Gives an invalid colour for a position without a band.
    return m_bands.value(position);
}

// Carries marks already made over to the new colours. Changing a table entry in place recolours
// every row that holds its number, and bands are compared one by one; colours that differ from the
// old found colours stay as they are.
void ResultListModel::setListColours(const ListColours& colours)
{
    if (colours == m_listColours)
        return;
    const ListColours old = std::exchange(m_listColours, colours);
    for (QColor& colour : m_colours) {
        if (colour == old.foundText)
            colour = colours.foundText;
    }
    for (QColor& band : m_bands) {
        if (band == old.foundBand)
            band = colours.foundBand;
    }
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::ForegroundRole, Qt::BackgroundRole});
}

Qt::SortOrder ResultListModel::sortByHeaderClick(int column)
{
    m_sortColumn = column;
    // The direction flips on every click, also when the column changes: after an ascending sort by
    // name, a click on the size header sorts descending.
    m_sortOrder = m_sortOrder == Qt::DescendingOrder ? Qt::AscendingOrder : Qt::DescendingOrder;
    sort(column, m_sortOrder);
    return m_sortOrder;
}

void ResultListModel::dropSortKeys()
{
    for (auto& keys : m_sortKeys)
        keys.reset();
}

// Takes the exact byte count of the entry if it is known, which also orders files whose shown
// sizes are equal. Otherwise the shown text is read as KB: "1,234" gives 1234 * 1024 = 1263616.
// The entry must be negative or lie within the list, as it is not checked here.
qint64 ResultListModel::sizeKey(const QString& shown, int entry) const
{
    if (shown.isEmpty())
        return -1; // header rows without a size come before every file
    if (entry >= 0 && m_entries->sizeBytes(static_cast<std::size_t>(entry)) >= 0)
        return m_entries->sizeBytes(static_cast<std::size_t>(entry));
    QString digits = shown;
    digits.remove(u',');
    return qRound64(digits.toDouble() * 1024.0);
}

// Lists the entries whose texts some row shows, once each and ascending, and fills placeOfEntry
// with the way back. For five entries and rows showing 4, 1, 4 the result is 1, 4 and the places
// are -1, 0, -1, -1, 1. Both marks are negative, so neither can be mistaken for a place.
std::vector<std::int32_t> ResultListModel::shownEntries(std::vector<std::int32_t>& placeOfEntry) const
{
    constexpr std::int32_t NotShown = -1;
    constexpr std::int32_t Shown = -2;
    placeOfEntry.assign(m_entries ? m_entries->size() : 0, NotShown);
    for (const Row& row : m_rows) {
        // showsEntryTexts must hold only for rows whose entry lies in the list, because the number
        // is used here unchecked.
        if (showsEntryTexts(row))
            placeOfEntry[static_cast<std::size_t>(row.entry)] = Shown;
    }
    std::vector<std::int32_t> shown;
    for (std::size_t entry = 0; entry < placeOfEntry.size(); ++entry) {
        if (placeOfEntry[entry] == Shown) {
            placeOfEntry[entry] = static_cast<std::int32_t>(shown.size());
            shown.push_back(static_cast<std::int32_t>(entry));
        }
    }
    return shown;
}

// Gives one key per row id and keeps the keys for later sorts. The reference is good until the
// column's keys are dropped, so it must not be held across a change of texts or a refill.
const std::vector<qint64>& ResultListModel::sortKeys(int column)
{
    auto& cached = m_sortKeys[static_cast<std::size_t>(column)];
    if (cached)
        return *cached;
    // One key per entry, for all the rows that show its texts, made in entry order: rows refer to
    // entries in any order (a file stands in several groups), and entries read in the order they
    // lie in memory are read many times faster; neighbours share a folder or an extension. Rows
    // with texts of their own and rows without an entry follow, one key each.
    std::vector<std::int32_t> placeOfEntry;
    const std::vector<std::int32_t> shown = shownEntries(placeOfEntry);
    // Pointers into m_rows are fine here, as nothing in this function moves the rows.
    std::vector<const Row*> ownRows;
    for (const Row& row : m_rows) {
        if (!showsEntryTexts(row))
            ownRows.push_back(&row);
    }
    // Without entries no row shows entry texts.
    std::vector<qint64> sourceKeys(shown.size() + ownRows.size());
    if (column == SizeColumn) {
        for (std::size_t i = 0; i < shown.size(); ++i)
            sourceKeys[i] = sizeKey(entryText(static_cast<std::size_t>(shown[i]), column), shown[i]);
        for (std::size_t i = 0; i < ownRows.size(); ++i)
            sourceKeys[shown.size() + i] = sizeKey(cellText(*ownRows[i], column), entryOf(*ownRows[i]));
    } else {
        // Text columns are ranked once, so that sorting compares integers and not strings. The
        // sources are numbered with the shown entries first and the own rows after them, as in the
        // size branch.
        const std::vector<std::uint32_t> ranks = collationRanks(sourceKeys.size(), [&](std::size_t i) {
            return i < shown.size() ? entryText(static_cast<std::size_t>(shown[i]), column)
                                    : cellText(*ownRows[i - shown.size()], column);
        });
        std::copy(ranks.begin(), ranks.end(), sourceKeys.begin());
    }

    // Rows out of the list get no key; restoreRows drops keys without theirs.
    std::vector<qint64> keys(m_idCount, NoKey);
    // Own rows are met here in the same order in which ownRows was filled, so a running number
    // finds their keys. Both loops must keep the same order and the same test.
    std::size_t ownRow = shown.size();
    for (const Row& row : m_rows) {
        keys[row.id] =
            showsEntryTexts(row)
                ? sourceKeys[static_cast<std::size_t>(placeOfEntry[static_cast<std::size_t>(row.entry)])]
                : sourceKeys[ownRow++];
    }
    cached = std::move(keys);
    return *cached;
}

// Reorders the rows by one column and moves persistent indexes along. An unknown column or fewer
// than two rows ends the call without any signal.
void ResultListModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount() || m_rows.size() < 2)
        return;
    std::vector<qint64> ownKeys;
    const bool own = ownSortKeys(column, order, ownKeys);
    const std::vector<qint64>& keys = own ? ownKeys : sortKeys(column);
    // Keys from ownSortKeys were made for the requested order already, so they are sorted
    // ascending as they stand. They too are looked up by row id below.
    if (own)
        order = Qt::AscendingOrder;

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Keys and present positions side by side: the sort reads memory in order. Ties keep their
    // present order in both directions.
    struct Place
    {
        qint64 key;
        std::uint32_t position;
    };
    std::vector<Place> places(m_rows.size());
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        places[i] = {keys[m_rows[i].id], static_cast<std::uint32_t>(i)};
    if (order == Qt::AscendingOrder) {
        // std::sort does not keep equal elements in order by itself; comparing the positions does
        // that.
        std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
            return a.key != b.key ? a.key < b.key : a.position < b.position;
        });
    } else {
        std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
            return a.key != b.key ? a.key > b.key : a.position < b.position;
        });
    }
    std::vector<Row> sorted;
    sorted.reserve(m_rows.size());
    for (const Place& place : places)
        sorted.push_back(m_rows[place.position]);
    m_rows = std::move(sorted);

    // Selections and the current row follow their rows.
    const QModelIndexList from = persistentIndexList();
    // The list is read only now, after layoutAboutToBeChanged, because views may save their state
    // as new persistent indexes in answer to that signal.
    if (!from.isEmpty()) {
        std::vector<int> newPosition(places.size());
        // Turns the order around, from old row to new row: if the old rows now stand as 2, 0, 1,
        // then newPosition is 1, 2, 0.
        for (std::size_t i = 0; i < places.size(); ++i)
            newPosition[places[i].position] = static_cast<int>(i);
        QModelIndexList to;
        to.reserve(from.size());
        for (const QModelIndex& old : from)
            to.append(index(newPosition[static_cast<std::size_t>(old.row())], old.column()));
        changePersistentIndexList(from, to);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

namespace {

// Wide (CJK) characters count double.
int textWeight(const QString& text)
{
    // constData: utf16() would copy a string it does not own to end it with a zero.
    const QChar* chars = text.constData();
    int wide = 0;
    // Two letters and one Chinese character weigh 3 + 1 = 4. A character stored as a surrogate
    // pair weighs 4 by itself, as both of its halves lie above the limit.
    for (qsizetype i = 0; i < text.size(); ++i)
        wide += chars[i].unicode() >= 0x1100 ? 1 : 0;
    return static_cast<int>(text.size()) + wide;
}

} // namespace

// Picks the heaviest texts of a column by estimated width, at most limit of them, so that a caller
// need not measure every row. The limit must be at least 1, since the top of the heap is read as
// soon as it holds that many.
QStringList ResultListModel::widestTexts(int column, int limit) const
{
    // Rows that refer to entries out of order, or to one entry more than once (the similar-files
    // list), have the texts they show of their entry weighed once per entry, in entry order.
    std::int32_t lastEntry = -1;
    // The test stops at the first entry that does not come after the one before. Rows in entry
    // order skip the extra tables and are weighed directly below.
    const bool inEntryOrder = std::all_of(m_rows.begin(), m_rows.end(), [&](const Row& row) {
        if (!showsEntryTexts(row))
            return true;
        const bool after = row.entry > lastEntry;
        lastEntry = row.entry;
        return after;
    });
    std::vector<std::int32_t> placeOfEntry;
    std::vector<int> entryWeights;
    if (!inEntryOrder) {
        const std::vector<std::int32_t> shown = shownEntries(placeOfEntry);
        entryWeights.resize(shown.size());
        for (std::size_t i = 0; i < shown.size(); ++i)
            entryWeights[i] = textWeight(entryText(static_cast<std::size_t>(shown[i]), column));
    }

    // The few heaviest texts are then measured for real.
    using Candidate = std::pair<int, int>; // weight, row
    // With std::greater the lightest candidate is on top, ready to be replaced. For limit 2 and
    // weights 5, 9, 7 the heap holds 5 and 9, then 7 pushes out 5.
    std::priority_queue<Candidate, std::vector<Candidate>, std::greater<>> best;
    for (int row = 0; row < rowCount(); ++row) {
        const Row& r = m_rows[static_cast<std::size_t>(row)];
        const int weight =
            !inEntryOrder && showsEntryTexts(r)
                ? entryWeights[static_cast<std::size_t>(placeOfEntry[static_cast<std::size_t>(r.entry)])]
                : textWeight(cellText(r, column));
        if (weight == 0)
            continue; // an empty text
        if (static_cast<int>(best.size()) < limit) {
            best.emplace(weight, row);
        } else if (weight > best.top().first) {
            best.pop();
            best.emplace(weight, row);
        }
    }
    QStringList texts;
    while (!best.empty()) {
        // The heap empties from the lightest up, so the heaviest text comes last in the result.
        texts.append(cellText(m_rows[static_cast<std::size_t>(best.top().second)], column));
        best.pop();
    }
    return texts;
}

#include "ResultListView.h"

#include "ResultListModel.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

namespace {
constexpr int ColumnStartWidth = 96; // device-independent pixels, until the columns are fitted
constexpr int MeasuredTextsPerColumn = 24;
} // namespace

ResultListView::ResultListView(QWidget* parent) : QTableView(parent)
{
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Tab leaves the list, as it leaves any other control; the arrows move within it.
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    header()->setHighlightSections(false);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTextElideMode(Qt::ElideRight);
    setIconSize(QSize(16, 16));
    header()->setStretchLastSection(false);
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    header()->setDefaultSectionSize(ColumnStartWidth);
    connect(header(), &QHeaderView::sectionClicked, this, &ResultListView::sortByHeader);
    header()->viewport()->installEventFilter(this);
    connect(header(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (!m_headerPressed || column < 0)
            return;
        if (static_cast<std::size_t>(column) >= m_handWidths.size())
            m_handWidths.resize(static_cast<std::size_t>(column) + 1, -1);
        m_handWidths[static_cast<std::size_t>(column)] = width;
    });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit rowClicked(index.row());
    });
}

void ResultListView::setResultModel(ResultListModel* model)
{
    disconnect(m_modelReset);
    m_model = model;
    setModel(model);
    if (m_model)
        m_model->setListColours(listColoursFor(palette()));
    // Refilled rows come in collection order, whatever the last click sorted by; the list's order
    // still flips on the next click.
    if (m_model)
        m_modelReset = connect(m_model, &ResultListModel::refilled, this, [this] {
            header()->setSortIndicatorShown(false);
            fitRowHeight();
        });
    fitRowHeight();
}

void ResultListView::sortByHeader(int column)
{
    if (!m_model)
        return;
    const Qt::SortOrder order = m_model->sortByHeaderClick(column);
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(column, order);
}

int ResultListView::cellPadding(int column) const
{
    const int textMargin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 6;
    return textMargin + (column == ResultListModel::NameColumn ? iconSize().width() + 4 : 0);
}

void ResultListView::fitColumns()
{
    if (!m_model)
        return;
    const QFontMetrics metrics(font());
    const auto columns = static_cast<std::size_t>(m_model->columnCount());
    m_contentWidths.assign(columns, 0);
    m_setWidths.assign(columns, -1);
    for (std::size_t column = 0; column < columns; ++column) {
        const int c = static_cast<int>(column);
        int width = header()->sectionSizeHint(c);
        for (const QString& text : m_model->widestTexts(c, MeasuredTextsPerColumn))
            width = std::max(width, metrics.horizontalAdvance(text) + cellPadding(c));
        m_contentWidths[column] = width;
    }
    applyFittedWidths();
}

void ResultListView::applyFittedWidths()
{
    // A list filled while its tab was hidden gets its widths for its real width when shown.
    const auto columns = m_contentWidths.size();
    if (!m_model || columns == 0 || columns != static_cast<std::size_t>(m_model->columnCount()))
        return;
    const int visible = viewport()->width();
    // The last column shown takes what the others leave (a hidden one would take it unseen).
    int lastShown = static_cast<int>(columns) - 1;
    while (lastShown > 0 && isColumnHidden(lastShown))
        --lastShown;
    int others = 0;
    for (std::size_t column = 0; column < columns; ++column) {
        const int c = static_cast<int>(column);
        const int handWidth = column < m_handWidths.size() ? m_handWidths[column] : -1;
        const bool leftAlone = m_setWidths[column] < 0 || header()->sectionSize(c) == m_setWidths[column];
        if (handWidth > 0) {
            // A filling resets the header's sections; the user's width comes back.
            if (header()->sectionSize(c) != handWidth)
                header()->resizeSection(c, handWidth);
        } else if (leftAlone) {
            int width =
                std::min(m_contentWidths[column], std::max(visible / 2, header()->sectionSizeHint(c)));
            if (c == lastShown)
                width = std::max(width, visible - others);
            header()->resizeSection(c, width);
            m_setWidths[column] = width;
        }
        others += header()->sectionSize(c);
    }
}

std::vector<int> ResultListView::handSetWidths() const
{
    const int columns = m_model ? m_model->columnCount() : 0;
    std::vector<int> widths(static_cast<std::size_t>(std::max(columns, 0)), -1);
    for (std::size_t column = 0; column < widths.size(); ++column) {
        const int c = static_cast<int>(column);
        const bool byHand = column < m_handWidths.size() && m_handWidths[column] > 0;
        // Resized since the last fit, by whatever means.
        const bool changed = column < m_setWidths.size() && m_setWidths[column] >= 0 &&
                             header()->sectionSize(c) != m_setWidths[column];
        if (byHand || changed)
            widths[column] = header()->sectionSize(c);
    }
    return widths;
}

void ResultListView::keepHandSetWidths(const std::vector<int>& widths)
{
    m_handWidths = widths;
    if (!m_model)
        return;
    for (std::size_t column = 0; column < m_handWidths.size(); ++column) {
        if (m_handWidths[column] > 0 && static_cast<int>(column) < m_model->columnCount())
            header()->resizeSection(static_cast<int>(column), m_handWidths[column]);
    }
}

bool ResultListView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == header()->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_headerPressed = true;
            break;
        case QEvent::MouseButtonRelease:
            m_headerPressed = false;
            break;
        default:
            break;
        }
    }
    return QTableView::eventFilter(watched, event);
}

void ResultListView::fitRowHeight()
{
    // Every row is as high as the item delegate makes the first one, as a list of rows of one
    // height measures itself.
    if (!model() || model()->rowCount() == 0)
        return;
    int height = 0;
    for (int column = 0; column < model()->columnCount(); ++column)
        height = std::max(height, sizeHintForIndex(model()->index(0, column)).height());
    verticalHeader()->setMinimumSectionSize(1);
    if (height > 0 && height != verticalHeader()->defaultSectionSize())
        verticalHeader()->setDefaultSectionSize(height);
}

void ResultListView::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitRowHeight();
    // The list's own colours are chosen against the palette in use.
    if (event->type() == QEvent::PaletteChange && m_model)
        m_model->setListColours(listColoursFor(palette()));
}

void ResultListView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    applyFittedWidths();
}

bool ResultListView::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QTableView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    showToolTipOfCell(help->pos(), help->globalPos());
    return true;
}

void ResultListView::showToolTipOfCell(const QPoint& position, const QPoint& globalPosition)
{
    // Only a text its column cuts short has one; only the cell under the mouse is measured.
    const QModelIndex index = indexAt(position);
    const QString text = index.isValid() && m_model ? m_model->text(index.row(), index.column()) : QString();
    const bool cut = !text.isEmpty() && fontMetrics().horizontalAdvance(text) + cellPadding(index.column()) >
                                            header()->sectionSize(index.column());
    // A cell with a tooltip of its own (the reason a file could not be read) shows that.
    const QString own = index.isValid() ? index.data(Qt::ToolTipRole).toString() : QString();
    if (!own.isEmpty())
        QToolTip::showText(globalPosition, own, viewport(), visualRect(index));
    else if (cut)
        QToolTip::showText(globalPosition, text, viewport(), visualRect(index));
    else
        QToolTip::hideText();
}

int ResultListView::selectedRow() const
{
    const QItemSelectionModel* selection = selectionModel();
    if (!selection)
        return -1;
    const QModelIndex current = selection->currentIndex();
    if (current.isValid() && selection->isRowSelected(current.row(), current.parent()))
        return current.row();
    int first = -1;
    for (const QItemSelectionRange& range : selection->selection()) {
        if (first < 0 || range.top() < first)
            first = range.top();
    }
    return first;
}

std::vector<int> ResultListView::selectedRows() const
{
    std::vector<int> rows;
    if (!selectionModel() || !m_model)
        return rows;
    // Ranges of a row selection may overlap after Ctrl+clicks; a row counts once.
    std::vector<bool> taken(static_cast<std::size_t>(m_model->rowCount()), false);
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            if (row >= 0 && row < m_model->rowCount() && !taken[static_cast<std::size_t>(row)]) {
                taken[static_cast<std::size_t>(row)] = true;
                rows.push_back(row);
            }
        }
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ResultListView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTableView::selectionChanged(selected, deselected);
    emit selectionChangedSomehow();
}

void ResultListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (current.isValid())
        emit currentRowChanged(current.row());
}

void ResultListView::focusInEvent(QFocusEvent* event)
{
    // The item view would make the top row current when the list takes the focus without one.
    // The current row is the one the user or a search chose, and "查找下一个" goes on after it,
    // so a list without one keeps none.
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void ResultListView::keyPressEvent(QKeyEvent* event)
{
    // Not every platform turns these keys into a context-menu event.
    const bool menuKey = event->key() == Qt::Key_Menu ||
                         (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if (plain && event->key() == Qt::Key_Delete) {
        emit deleteKeyPressed();
        event->accept();
        return;
    }
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        emit openKeyPressed();
        event->accept();
        return;
    }
    if (!menuKey) {
        QTableView::keyPressEvent(event);
        return;
    }
    showMenuAtCurrentRow();
    event->accept();
}

QModelIndex ResultListView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // The keys go from row to row, as in any list: Home and End to the first and the last row,
    // Left and Right scroll the columns into view.
    switch (action) {
    case MoveHome:
    case MoveEnd:
        return QTableView::moveCursor(action, modifiers | Qt::ControlModifier);
    case MoveLeft:
    case MoveRight:
        horizontalScrollBar()->triggerAction(action == MoveLeft ? QAbstractSlider::SliderSingleStepSub
                                                                : QAbstractSlider::SliderSingleStepAdd);
        return currentIndex();
    default:
        return QTableView::moveCursor(action, modifiers);
    }
}

void ResultListView::contextMenuEvent(QContextMenuEvent* event)
{
    // A right button press has opened the menu at the mouse already.
    if (event->reason() == QContextMenuEvent::Keyboard)
        showMenuAtCurrentRow();
    event->accept();
}

void ResultListView::showMenuAtCurrentRow()
{
    // Just below the current row, so the row stays in sight; at the top without one.
    QPoint at = viewport()->rect().topLeft();
    const QModelIndex current = currentIndex();
    if (current.isValid()) {
        scrollTo(current);
        at = visualRect(current.siblingAtColumn(ResultListModel::NameColumn)).bottomLeft();
    }
    emit contextMenuWanted(viewport()->mapToGlobal(at));
}

void ResultListView::mousePressEvent(QMouseEvent* event)
{
    QTableView::mousePressEvent(event);
    if (event->button() == Qt::RightButton)
        emit contextMenuWanted(event->globalPosition().toPoint());
}

void ResultListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit listDoubleClicked();
}

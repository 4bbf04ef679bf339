#include "ResultListView.h"

#include "ResultListModel.h"
#include "Twips.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace {
constexpr int ColumnStartWidth = 1440; // twips
constexpr int MeasuredTextsPerColumn = 24;
} // namespace

ResultListView::ResultListView(QWidget* parent) : QTreeView(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTextElideMode(Qt::ElideNone);
    setIconSize(QSize(16, 16));
    header()->setStretchLastSection(false);
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    header()->setDefaultSectionSize(twips::toPixels(ColumnStartWidth));
    connect(header(), &QHeaderView::sectionClicked, this, &ResultListView::sortByHeader);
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
    // Refilled rows come in collection order, whatever the last click sorted by; the list's order
    // still flips on the next click.
    if (m_model)
        m_modelReset = connect(m_model, &QAbstractItemModel::modelReset, this,
                               [this] { header()->setSortIndicatorShown(false); });
}

void ResultListView::sortByHeader(int column)
{
    if (!m_model)
        return;
    const Qt::SortOrder order = m_model->sortByHeaderClick(column);
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(column, order);
}

void ResultListView::fitColumns()
{
    if (!m_model)
        return;
    const QFontMetrics metrics(font());
    const int textMargin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 6;
    const int columns = m_model->columnCount();
    for (int column = 0; column < columns; ++column) {
        int width = header()->sectionSizeHint(column);
        const int iconWidth = column == ResultListModel::NameColumn ? iconSize().width() + 4 : 0;
        for (const QString& text : m_model->widestTexts(column, MeasuredTextsPerColumn))
            width = std::max(width, metrics.horizontalAdvance(text) + textMargin + iconWidth);
        header()->resizeSection(column, width);
        m_lastColumnFit = width;
    }
    fillWithLastColumn();
}

void ResultListView::fillWithLastColumn()
{
    // A list filled while its tab was hidden gets its width only when shown.
    const int columns = m_model ? m_model->columnCount() : 0;
    if (columns == 0 || m_lastColumnFit == 0)
        return;
    int others = 0;
    for (int column = 0; column < columns - 1; ++column)
        others += header()->sectionSize(column);
    header()->resizeSection(columns - 1, std::max(m_lastColumnFit, viewport()->width() - others));
}

void ResultListView::resizeEvent(QResizeEvent* event)
{
    QTreeView::resizeEvent(event);
    fillWithLastColumn();
}

int ResultListView::selectedRow() const
{
    if (!selectionModel())
        return -1;
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ResultListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeView::currentChanged(current, previous);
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
    if (!menuKey) {
        QTreeView::keyPressEvent(event);
        return;
    }
    showMenuAtCurrentRow();
    event->accept();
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
    QTreeView::mousePressEvent(event);
    if (event->button() == Qt::RightButton)
        emit contextMenuWanted(event->globalPosition().toPoint());
}

void ResultListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit listDoubleClicked();
}

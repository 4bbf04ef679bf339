#pragma once

#include <QHeaderView>
#include <QTableView>

#include <vector>

class ResultListModel;

// A result list in report view: one row per file, column headers that sort on a click, no
// in-place editing. Its columns are fitted to their contents after each filling.
//
// A table rather than a tree: a tree view keeps an item of its own for every row it shows (some
// forty bytes a row, forty megabytes for a million files, made again at each filling), a table
// only the rows' heights, and all rows here are one height.
class ResultListView : public QTableView
{
    Q_OBJECT

public:
    explicit ResultListView(QWidget* parent = nullptr);

    void setResultModel(ResultListModel* model);
    // The column headers.
    QHeaderView* header() const { return horizontalHeader(); }
    ResultListModel* resultModel() const { return m_model; }

    // Each column as wide as the wider of its header and its widest text, but no wider than half
    // the list's visible width, so that one long name cannot push the other columns out of sight;
    // a longer text ends in "…" and shows whole in a tool tip. The last column also fills what is
    // left of the list's width. The fitted widths follow the list's width until the user resizes
    // a column by hand.
    void fitColumns();

    // Per column, the width the user set by hand (dragging or double-clicking the header's
    // divider), or -1 for a column fitted to its texts. A width set by hand stays through later
    // fillings; keepHandSetWidths gives the widths of an earlier session back.
    std::vector<int> handSetWidths() const;
    void keepHandSetWidths(const std::vector<int>& widths);

    // The row that actions on one file work on: the current row while it is selected, else the
    // first selected row; -1 without a selection.
    int selectedRow() const;
    // Every selected row, ascending; the selection is read range by range, so a million selected
    // rows cost one pass.
    std::vector<int> selectedRows() const;

signals:
    void rowClicked(int row);
    // The current row moved to this row: a click, a key, or a search that marked it.
    void currentRowChanged(int row);
    void listDoubleClicked();
    void contextMenuWanted(const QPoint& globalPosition);
    // The selection changed, by the user or a command.
    void selectionChangedSomehow();
    // Delete, and Enter or Return, pressed in the list.
    void deleteKeyPressed();
    void openKeyPressed();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sortByHeader(int column);
    // Every row one height: a line of text or an icon.
    void fitRowHeight();
    // The room a cell of the column takes besides its text.
    int cellPadding(int column) const;
    // Gives the fitted widths for the present list width to the columns the user left alone.
    void applyFittedWidths();
    void showMenuAtCurrentRow();
    void showToolTipOfCell(const QPoint& position, const QPoint& globalPosition);

    ResultListModel* m_model = nullptr;
    QMetaObject::Connection m_modelReset;
    std::vector<int> m_contentWidths; // per column: the wider of its widest text and its header
    std::vector<int> m_setWidths;     // per column: the width the fit last gave it
    std::vector<int> m_handWidths;    // per column: the width the user set by hand, or -1
    bool m_headerPressed = false;     // a mouse button is down on the header: resizes are the user's
};

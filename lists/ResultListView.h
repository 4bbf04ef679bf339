#pragma once

#include <QTreeView>

class ResultListModel;

// A result list in report view: one row per file, column headers that sort on a click, no
// in-place editing. Its columns are fitted to their contents after each filling.
class ResultListView : public QTreeView
{
    Q_OBJECT

public:
    explicit ResultListView(QWidget* parent = nullptr);

    void setResultModel(ResultListModel* model);
    ResultListModel* resultModel() const { return m_model; }

    // Each column as wide as the wider of its header and its widest text; the last column also
    // fills what is left of the list's width.
    void fitColumns();

    // The selected row, or -1.
    int selectedRow() const;

signals:
    void rowClicked(int row);
    // The current row moved to this row: a click, a key, or a search that marked it.
    void currentRowChanged(int row);
    void listDoubleClicked();
    void contextMenuWanted(const QPoint& globalPosition);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void sortByHeader(int column);
    void fillWithLastColumn();
    void showMenuAtCurrentRow();

    ResultListModel* m_model = nullptr;
    QMetaObject::Connection m_modelReset;
    int m_lastColumnFit = 0; // the fitted width of the last column; it may grow to fill the list
};

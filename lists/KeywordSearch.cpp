/*
 * Looks for a keyword in the name column of a result list and shows a hit by text colour, band,
 * selection and scrolling. A first search wipes the earlier marks and scans from row 0, while a
 * next search leaves the text colours and goes on below the view's current row. That current row,
 * set when a hit is marked, is the only position carried from one search to the next, so moving it
 * in the list moves where the next one starts. Collecting the matching rows changes nothing in the
 * view.
 */
#include "KeywordSearch.h"

#include "ResultListModel.h"
#include "ResultListView.h"
#include "base/TextUtil.h"

#include <QItemSelectionModel>

namespace {

// Repaints the list once after a pass over every row, not once per row.
class PaintingPaused
{
public:
    explicit PaintingPaused(QWidget& widget) : m_widget(widget), m_wasEnabled(widget.updatesEnabled())
    {
        m_widget.setUpdatesEnabled(false);
    }
    // Restores the earlier state instead of enabling, so a pause within another does not turn
    // painting on too soon.
    ~PaintingPaused() { m_widget.setUpdatesEnabled(m_wasEnabled); }
    PaintingPaused(const PaintingPaused&) = delete;
    PaintingPaused& operator=(const PaintingPaused&) = delete;

private:
    QWidget& m_widget;
    bool m_wasEnabled;
};

} // namespace

KeywordSearch::KeywordSearch(ResultListView& view) : m_view(view) {}

bool KeywordSearch::rowMatches(const ResultListModel& model, int row, const QString& keyword)
{
    return text::containsIgnoringCase(model.text(row, ResultListModel::NameColumn), keyword);
}

// A negative start counts as 0; a start at or past the row count gives -1, as the scan never wraps
// to the top.
int KeywordSearch::firstMatchFrom(const ResultListModel& model, const QString& keyword, int from)
{
    const int rows = model.rowCount();
    for (int row = std::max(from, 0); row < rows; ++row) {
        if (rowMatches(model, row, keyword))
            return row;
    }
    return -1;
}

// Each search asks this first, and its null check is what lets them dereference resultModel()
// afterwards.
bool KeywordSearch::canSearch(const QString& keyword) const
{
    const ResultListModel* model = m_view.resultModel();
    return !keyword.isEmpty() && model && model->rowCount() > 0;
}

KeywordSearch::Outcome KeywordSearch::findFirst(const QString& keyword)
{
    if (!canSearch(keyword))
        return Outcome::Ignored;
    ResultListModel& model = *m_view.resultModel();
    {
        const PaintingPaused paused(m_view);
        m_view.selectionModel()->clearSelection();
        resetTextColours();
        model.clearBands();
    }
    const int found = firstMatchFrom(model, keyword, 0);
    if (found >= 0)
        mark(found);
    // The list takes the focus even without a hit; an ignored search has returned before this.
    m_view.setFocus(Qt::OtherFocusReason);
    return found >= 0 ? Outcome::Found : Outcome::NotFound;
}

KeywordSearch::Outcome KeywordSearch::findNext(const QString& keyword)
{
    if (!canSearch(keyword))
        return Outcome::Ignored;
    ResultListModel& model = *m_view.resultModel();
    {
        // Clearing the selection leaves the current row where it is.
        const PaintingPaused paused(m_view);
        m_view.selectionModel()->clearSelection();
    }
    const QModelIndex current = m_view.currentIndex();
    // With row 4 current the scan starts at 5. On the last row it finds nothing, and repeating
    // gives the same answer because the current row stays.
    const int start = current.isValid() ? current.row() + 1 : 0;
    const int found = firstMatchFrom(model, keyword, start);
    if (found >= 0)
        mark(found);
    m_view.setFocus(Qt::OtherFocusReason);
    return found >= 0 ? Outcome::Found : Outcome::NotFound;
}

std::vector<int> KeywordSearch::matchingRows(const QString& keyword) const
{
    std::vector<int> rows;
    if (!canSearch(keyword))
        return rows;
    const ResultListModel& model = *m_view.resultModel();
    const int count = model.rowCount();
    for (int row = 0; row < count; ++row) {
        if (rowMatches(model, row, keyword))
            rows.push_back(row);
    }
    return rows;
}

void KeywordSearch::mark(int row)
{
    ResultListModel& model = *m_view.resultModel();
    model.setRowTextColour(row, model.listColours().foundText);
    const QModelIndex index = model.index(row, ResultListModel::NameColumn);
    // Selects the whole row alone and makes it current, which is where findNext() resumes.
    m_view.selectionModel()->setCurrentIndex(index,
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    model.setBand(row, model.listColours().foundBand);
    m_view.scrollTo(index);
}

void KeywordSearch::resetTextColours()
{
    // Only find marks colour rows of this list, so only coloured rows need a change; the list's
    // default text colour is black.
    ResultListModel& model = *m_view.resultModel();
    const int rows = model.rowCount();
    for (int row = 0; row < rows; ++row) {
        if (model.rowTextColour(row).isValid())
            model.setRowTextColour(row, QColor());
    }
}

#pragma once

#include <QColor>
#include <QString>

#include <vector>

class ResultListModel;
class ResultListView;

// The keyword search of the all-files list. A row matches when its first-column text (the file
// name without its extension) contains the keyword, letter case ignored; the keyword is taken as
// typed, spaces included. Found rows get blue text (the list's colours), the selection and a band behind
// their position; the bands stay at their positions when the rows are sorted.
class KeywordSearch
{
public:
    enum class Outcome
    {
        Ignored,  // empty keyword or empty list: nothing changed, nothing to say
        Found,    // a row was marked
        NotFound, // the user is told "没有找到。"
    };

    explicit KeywordSearch(ResultListView& view);

    // Clears every mark and marks the first matching row.
    Outcome findFirst(const QString& keyword);
    // Marks the first matching row after the current row (from the top without one); earlier
    // marks stay, and the search never wraps around to the top.
    Outcome findNext(const QString& keyword);
    // Every matching row in display order; the list is left as it is.
    std::vector<int> matchingRows(const QString& keyword) const;

    static bool rowMatches(const ResultListModel& model, int row, const QString& keyword);
    // The first matching row at or after `from`, or -1.
    static int firstMatchFrom(const ResultListModel& model, const QString& keyword, int from);

private:
    bool canSearch(const QString& keyword) const;
    void mark(int row);
    void resetTextColours();

    ResultListView& m_view;
};

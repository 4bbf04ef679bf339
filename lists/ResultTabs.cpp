/*
 * Builds a tab widget of two pages, each a strip of controls over a result list, and writes row
 * counts into the labels of the strips. The constructor creates, names and lays out the widgets;
 * callers then fetch the lists, the keyword box and the buttons through the accessors. No signal
 * is connected here, so the search and the filling of the lists belong to those callers, who also
 * pass in each new count.
 */
#include "ResultTabs.h"

#include "ResultListView.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Returns the pointer with its own type, so that a widget is created, named and stored in one
// expression.
template <typename Widget> Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A tab's page: its strip of controls above its list, the list taking the rest.
QWidget* makePage(QLayout* strip, ResultListView* list)
{
    // Created without a parent: addTab takes the page over, and the layout makes the page the
    // parent of the list and of the strip's widgets.
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(2, 4, 2, 2);
    column->setSpacing(4);
    column->addLayout(strip);
    column->addWidget(list, 1);
    return page;
}

} // namespace

ResultTabs::ResultTabs(QWidget* parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("resultTabs"));
    m_allFilesCount = named(new QLabel(countText(0)), "allFilesCountLabel");
    auto* keywordLabel =
        named(new QLabel(QCoreApplication::translate("ResultTabs", "列表内二次查找，文件名含关键词：")),
              "keywordLabel");
    m_keywordEdit = named(new QLineEdit, "keywordBox");
    m_findFirst =
        named(new QPushButton(QCoreApplication::translate("ResultTabs", "查找第一个")), "findFirstButton");
    m_findNext =
        named(new QPushButton(QCoreApplication::translate("ResultTabs", "查找下一个")), "findNextButton");
    m_findToList =
        named(new QPushButton(QCoreApplication::translate("ResultTabs", "查找到列表")), "findToListButton");
    m_allFilesView = named(new ResultListView, "allFilesList");
    m_similarFilesCount = named(new QLabel(countText(0)), "similarFilesCountLabel");
    m_similarFilesView = named(new ResultListView, "similarFilesList");

    // A count of up to eight digits leaves the controls beside it where they are.
    for (QLabel* count : {m_allFilesCount, m_similarFilesCount})
        count->setMinimumWidth(count->fontMetrics().horizontalAdvance(countText(10000000)));

    auto* searchStrip = new QHBoxLayout;
    searchStrip->addWidget(m_allFilesCount);
    searchStrip->addSpacing(m_allFilesCount->fontMetrics().height());
    searchStrip->addWidget(keywordLabel);
    // The keyword box and the closing stretch share the spare width 3 to 1.
    searchStrip->addWidget(m_keywordEdit, 3);
    for (QPushButton* button : {m_findFirst, m_findNext, m_findToList})
        searchStrip->addWidget(button);
    searchStrip->addStretch(1);
    auto* similarStrip = new QHBoxLayout;
    similarStrip->addWidget(m_similarFilesCount);
    similarStrip->addStretch();

    // The order of the two addTab calls gives the indexes that the Tab enum names.
    addTab(makePage(searchStrip, m_allFilesView),
           QCoreApplication::translate("ResultTabs", "全部文件（不重复显示）"));
    addTab(makePage(similarStrip, m_similarFilesView),
           QCoreApplication::translate("ResultTabs", "相似文件（可能重复显示）"));
}

QString ResultTabs::countText(int rows)
{
    return QCoreApplication::translate("ResultTabs", "文件数：") + QString::number(rows);
}

// An index other than SimilarFilesTab, -1 included, gives the all-files list.
ResultListView* ResultTabs::viewOfTab(int tab) const
{
    return tab == SimilarFilesTab ? m_similarFilesView : m_allFilesView;
}

void ResultTabs::showAllFilesCount(int rows)
{
    m_allFilesCount->setText(countText(rows));
}

void ResultTabs::showSimilarFilesCount(int rows)
{
    m_similarFilesCount->setText(countText(rows));
}

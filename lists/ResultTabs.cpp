#include "ResultTabs.h"

#include "ResultListView.h"
#include "widgets/Twips.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int ListTop = 735;   // twips within the tab control, below the count label and the strip
constexpr int ListMargin = 50; // twips left free right of and below the list

template <typename Widget> Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

ResultTabs::ResultTabs(QWidget* parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("resultTabs"));
    // The pages stay empty: the controls are children of the tab control itself, placed in its
    // coordinates as designed, and shown with their tab.
    addTab(new QWidget(this), QCoreApplication::translate("ResultTabs", "全部文件（不重复显示）"));
    addTab(new QWidget(this), QCoreApplication::translate("ResultTabs", "相似文件（可能重复显示）"));

    m_allFilesCount = named(new QLabel(countText(0), this), "allFilesCountLabel");
    auto* keywordLabel =
        named(new QLabel(QCoreApplication::translate("ResultTabs", "列表内二次查找，文件名含关键词："), this),
              "keywordLabel");
    m_keywordEdit = named(new QLineEdit(this), "keywordBox");
    m_findFirst = named(new QPushButton(QCoreApplication::translate("ResultTabs", "查找第一个"), this),
                        "findFirstButton");
    m_findNext = named(new QPushButton(QCoreApplication::translate("ResultTabs", "查找下一个"), this),
                       "findNextButton");
    m_findToList = named(new QPushButton(QCoreApplication::translate("ResultTabs", "查找到列表"), this),
                         "findToListButton");
    m_allFilesView = named(new ResultListView(this), "allFilesList");
    m_similarFilesCount = named(new QLabel(countText(0), this), "similarFilesCountLabel");
    m_similarFilesView = named(new ResultListView(this), "similarFilesList");

    twips::placeSizedToText(m_allFilesCount, 135, 435);
    twips::placeSizedToText(keywordLabel, 1800, 435);
    twips::place(m_keywordEdit, 4635, 390, 3525, 270);
    twips::place(m_findFirst, 8265, 360, 1140, 330);
    twips::place(m_findNext, 9435, 360, 1140, 330);
    twips::place(m_findToList, 10605, 360, 1140, 330);
    m_allFilesView->setGeometry(twips::toPixels(135), twips::toPixels(ListTop), twips::toPixels(1440 * 5),
                                twips::toPixels(1440 * 2));
    twips::placeSizedToText(m_similarFilesCount, 180, 435);
    m_similarFilesView->setGeometry(twips::toPixels(60), twips::toPixels(675), twips::toPixels(1440 * 4),
                                    twips::toPixels(1440 * 2));

    m_controlsOfTab[AllFilesTab] = {m_allFilesCount, keywordLabel, m_keywordEdit, m_findFirst,
                                    m_findNext,      m_findToList, m_allFilesView};
    m_controlsOfTab[SimilarFilesTab] = {m_similarFilesCount, m_similarFilesView};
    for (const auto& controls : m_controlsOfTab)
        for (QWidget* control : controls)
            control->raise();

    connect(this, &QTabWidget::currentChanged, this, &ResultTabs::showControlsOfTab);
    showControlsOfTab(currentIndex());
}

QString ResultTabs::countText(int rows)
{
    return QCoreApplication::translate("ResultTabs", "文件数：") + QString::number(rows);
}

ResultListView* ResultTabs::viewOfTab(int tab) const
{
    return tab == SimilarFilesTab ? m_similarFilesView : m_allFilesView;
}

void ResultTabs::showAllFilesCount(int rows)
{
    m_allFilesCount->setText(countText(rows));
    m_allFilesCount->adjustSize();
}

void ResultTabs::showSimilarFilesCount(int rows)
{
    m_similarFilesCount->setText(countText(rows));
    m_similarFilesCount->adjustSize();
}

void ResultTabs::showControlsOfTab(int tab)
{
    for (int t = 0; t < 2; ++t)
        for (QWidget* control : m_controlsOfTab[t])
            control->setVisible(t == tab);
}

void ResultTabs::layoutShownList()
{
    // Both lists share the top edge of the all-files list.
    const int top = m_allFilesView->y();
    const int width = std::max(0, this->width() - twips::toPixels(ListMargin));
    const int height = std::max(0, this->height() - top - twips::toPixels(ListMargin));
    viewOfTab(currentIndex())->setGeometry(0, top, width, height);
}

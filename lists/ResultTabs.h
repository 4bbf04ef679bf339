#pragma once

#include <QTabWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class ResultListView;

// The tab control of the two result lists. Tab 0 holds the all-files list, its count label and
// the keyword-search strip; tab 1 the similar-files list and its count label. Each list takes the
// room of its page below its strip.
class ResultTabs : public QTabWidget
{
    Q_OBJECT

public:
    enum Tab
    {
        AllFilesTab,
        SimilarFilesTab,
    };

    explicit ResultTabs(QWidget* parent = nullptr);

    ResultListView* allFilesView() const { return m_allFilesView; }
    ResultListView* similarFilesView() const { return m_similarFilesView; }
    ResultListView* viewOfTab(int tab) const;
    QLineEdit* keywordEdit() const { return m_keywordEdit; }
    QPushButton* findFirstButton() const { return m_findFirst; }
    QPushButton* findNextButton() const { return m_findNext; }
    QPushButton* findToListButton() const { return m_findToList; }

    // "文件数：" and the row count, above each list.
    void showAllFilesCount(int rows);
    void showSimilarFilesCount(int rows);

    static QString countText(int rows);

private:
    QLabel* m_allFilesCount = nullptr;
    QLabel* m_similarFilesCount = nullptr;
    QLineEdit* m_keywordEdit = nullptr;
    QPushButton* m_findFirst = nullptr;
    QPushButton* m_findNext = nullptr;
    QPushButton* m_findToList = nullptr;
    ResultListView* m_allFilesView = nullptr;
    ResultListView* m_similarFilesView = nullptr;
};

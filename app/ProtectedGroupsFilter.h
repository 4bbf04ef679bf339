#pragma once

#include "lists/ResultListModel.h"

#include <QObject>

class QAction;
class ResultTabs;
class SimilarFilesModel;

// The check item "只显示含受保护文件的组" of the similar-files menu: while it is checked the list
// shows only the groups of the run that hold a protected file, the others taken out and given
// back when it is unchecked. A new fill, or new marks, are filtered again.
class ProtectedGroupsFilter : public QObject
{
    Q_OBJECT

public:
    ProtectedGroupsFilter(QAction* check, SimilarFilesModel* list, ResultTabs* tabs,
                          QObject* parent = nullptr);

    bool isFiltering() const;

private:
    void apply();

    QAction* m_check;
    SimilarFilesModel* m_list;
    ResultTabs* m_tabs;
    RemovedRows m_hidden;
};

#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

class ResultListModel;

// What a selection of rows amounts to on disk: each file once, however many rows show it (a file
// can stand in several groups), and rows that stand for no file left out.
struct SelectedFiles
{
    int files = 0;
    qint64 bytes = 0;
};

SelectedFiles selectedFiles(const ResultListModel& model, const std::vector<int>& rows);

// "已选择 N 个文件，共 X MB", for the status panel.
QString selectionSummaryText(const SelectedFiles& selected);

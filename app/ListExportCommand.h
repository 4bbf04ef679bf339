#pragma once

#include "widgets/DialogAnswer.h"

#include <QString>

class QWidget;
class ResultListModel;

// "导出列表…": asks where to save the list, saves it as CSV and says how that went. The save
// dialog can be answered in advance (widgets/DialogAnswer.h).
class ListExportCommand
{
public:
    // Gives the chosen path, or an empty text when the user cancelled.
    using Answer = DialogAnswer<ListExportCommand, QString(const QString& suggestedPath)>;

    static void exportList(QWidget* parent, const ResultListModel& model, const QString& suggestedName);
};

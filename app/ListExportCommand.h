#pragma once

#include <QString>

#include <functional>

class QWidget;
class ResultListModel;

// "导出列表…": asks where to save the list, saves it as CSV and says how that went. A hook can
// answer the save dialog in its place, so tests never block on it.
class ListExportCommand
{
public:
    // Gives the chosen path, or an empty text when the user cancelled.
    using Hook = std::function<QString(const QString& suggestedPath)>;

    static void exportList(QWidget* parent, const ResultListModel& model, const QString& suggestedName);

    // Returns the hook it replaced.
    static Hook setHook(Hook hook);
};

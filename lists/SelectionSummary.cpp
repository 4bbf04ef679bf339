/*
 * Reduces selected rows to a number of distinct files and their total size, then words that result
 * as one translated line.
 */
#include "SelectionSummary.h"

#include "ResultListModel.h"

#include <QCoreApplication>

SelectedFiles selectedFiles(const ResultListModel& model, const std::vector<int>& rows)
{
    SelectedFiles selected;
    const auto entries = model.entries();
    if (!entries)
        return selected;
    // Rows refer to run entries by number: one flag per entry finds repeats in one pass.
    std::vector<bool> counted(entries->size(), false);
    for (const int row : rows) {
        const int entry = model.entryIndex(row);
        // Skips rows without an entry and entries already counted: rows showing entries 7, 7 and
        // -1 add one file.
        if (entry < 0 || static_cast<std::size_t>(entry) >= counted.size() ||
            counted[static_cast<std::size_t>(entry)])
            continue;
        counted[static_cast<std::size_t>(entry)] = true;
        ++selected.files;
        // A negative size adds nothing to the total, yet the file is still counted.
        selected.bytes += std::max<qint64>(0, entries->sizeBytes(static_cast<std::size_t>(entry)));
    }
    return selected;
}

QString selectionSummaryText(const SelectedFiles& selected)
{
    const double megabytes = static_cast<double>(selected.bytes) / (1024.0 * 1024.0);
    // translate fills in %n and arg then fills %1: 1572864 bytes read 1.50.
    return QCoreApplication::translate("SelectionSummary", "已选择 %n 个文件，共 %1 MB", nullptr,
                                       int(selected.files))
        .arg(megabytes, 0, 'f', 2);
}

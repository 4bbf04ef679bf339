#pragma once

#include "ResultListModel.h"

// The all-files list: one row per entry of a run; a row's key is the file's full path. The
// find-results list has the same columns and is filled from rows of this list.
class AllFilesModel final : public ResultListModel
{
    Q_OBJECT

public:
    explicit AllFilesModel(FileIconCache& icons, QObject* parent = nullptr);

    // One row per entry, in entry order.
    void fill(std::shared_ptr<const FileEntryList> entries,
              std::shared_ptr<const std::vector<int>> iconIndexes);
    // Copies rows of another all-files list, with their own texts and icons.
    void fillFromRows(const AllFilesModel& source, const std::vector<int>& sourceRows);

protected:
    QString entryText(std::size_t entry, int column) const override;
};

#pragma once

#include "ResultListModel.h"
#include "base/SimilarEntries.h"

#include <optional>

// The similar-files list: the groups of a run, each a header row (red) followed by its members.
// Rows have no key; the file of a row is the entry it copies. A token or size header has no
// folder and stands for no file.
class SimilarFilesModel final : public ResultListModel
{
    Q_OBJECT

public:
    // After the four columns of the files: the mark of the content comparison.
    static constexpr int ContentColumn = 4;

    explicit SimilarFilesModel(FileIconCache& icons, QObject* parent = nullptr);

    // One row per header and member, in the groups' order.
    void fill(std::shared_ptr<const FileEntryList> entries, std::shared_ptr<const SimilarEntries> similar,
              std::shared_ptr<const std::vector<int>> iconIndexes);

    bool isHeaderRow(int row) const;
    // The place of a row in the groups' layout (SimilarEntries' rows), or -1. Rows keep it
    // through sorts, removals and restores, so the groups of the run stay known whatever order
    // the list shows.
    int recordOfRow(int row) const;
    std::shared_ptr<const SimilarEntries> similarEntries() const { return m_similar; }
    // A token or size header: no folder, no file.
    bool isFolderlessHeaderRow(int row) const;

protected:
    QString entrylessText(const Row& row, int column) const override;
    QString entrylessPath(const Row& row) const override;
    QColor defaultTextColour(const Row& row) const override;
    std::optional<QString> rowColumnText(const Row& row, int column) const override;
    QString rowToolTip(const Row& row, int column) const override;
    // The content column sorts within each group, the groups staying together in their order.
    bool ownSortKeys(int column, Qt::SortOrder order, std::vector<qint64>& keysById) const override;

private:
    std::optional<SimilarRecord> recordOf(const Row& row) const;
    ContentMark contentMarkOf(const Row& row) const;

    std::shared_ptr<const SimilarEntries> m_similar;
};

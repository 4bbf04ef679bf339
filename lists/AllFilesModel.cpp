/*
 * Supplies the rows of a file list, either one per entry of a run or a selection copied from
 * another such list. Rows hold entry numbers, so they are valid only together with the entry list
 * they were made for; both ways of filling hand the two over in one resetRows() call. Texts that
 * differ from the entry's own are set on top afterwards.
 */
#include "AllFilesModel.h"

#include "widgets/WindowTexts.h"

#include <QCoreApplication>

AllFilesModel::AllFilesModel(FileIconCache& icons, QObject* parent)
    : ResultListModel(icons,
                      {QCoreApplication::translate("AllFilesModel", "文件名"),
                       QCoreApplication::translate("AllFilesModel", "扩展名"),
                       QCoreApplication::translate("AllFilesModel", "大小(KB)"),
                       QCoreApplication::translate("AllFilesModel", "文件夹"),
                       QCoreApplication::translate("AllFilesModel", "其他")},
                      parent)
{}

void AllFilesModel::fill(std::shared_ptr<const FileEntryList> entries,
                         std::shared_ptr<const std::vector<int>> iconIndexes)
{
    // A null entry list gives an empty model. The size is taken here, before the pointer is moved
    // away.
    std::vector<Row> rows(entries ? entries->size() : 0);
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].entry = static_cast<std::int32_t>(i);
    resetRows(std::move(entries), std::move(iconIndexes), std::move(rows));
}

void AllFilesModel::fillFromRows(const AllFilesModel& source, const std::vector<int>& sourceRows)
{
    std::vector<Row> rows;
    rows.reserve(sourceRows.size());
    for (const int sourceRow : sourceRows) {
        if (sourceRow < 0 || sourceRow >= source.rowCount())
            continue;
        Row row = source.m_rows[static_cast<std::size_t>(sourceRow)];
        row.override = -1;
        row.colour = 0;
        rows.push_back(row);
    }
    // Sharing the source's entries and icon numbers keeps the copied entry numbers valid. The rows
    // must be in place before setRowTexts() can address them.
    resetRows(source.entries(), source.iconIndexes(), std::move(rows));
    // The copied rows keep the texts a rename gave them in the source list.
    int row = 0;
    // This loop must skip the same rows as the first one, so that `row` stays in step. With three
    // source rows, {2, 99, 0} fills rows 0 and 1, and 99 advances nothing.
    for (const int sourceRow : sourceRows) {
        if (sourceRow < 0 || sourceRow >= source.rowCount())
            continue;
        if (const RowTexts* own = source.overrideOf(source.m_rows[static_cast<std::size_t>(sourceRow)]))
            setRowTexts(row, *own);
        ++row;
    }
}

QString AllFilesModel::entryText(std::size_t entry, int column) const
{
    if (column != OtherColumn)
        return ResultListModel::entryText(entry, column);
    const QString& audio = entries()->cueAudio(entry);
    return entries()->cueAudioMissing(entry) ? audio + windowtexts::missingAudioMark() : audio;
}

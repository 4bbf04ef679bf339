#include "AllFilesModel.h"

AllFilesModel::AllFilesModel(FileIconCache& icons, QObject* parent)
    : ResultListModel(icons,
                      {QStringLiteral("文件名"), QStringLiteral("扩展名"), QStringLiteral("大小(KB)"),
                       QStringLiteral("文件夹"), QStringLiteral("其他")},
                      parent)
{}

void AllFilesModel::fill(std::shared_ptr<const FileEntryList> entries,
                         std::shared_ptr<const std::vector<int>> iconIndexes)
{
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
    resetRows(source.entries(), source.iconIndexes(), std::move(rows));
    // The copied rows keep the texts a rename gave them in the source list.
    int row = 0;
    for (const int sourceRow : sourceRows) {
        if (sourceRow < 0 || sourceRow >= source.rowCount())
            continue;
        if (const RowTexts* own = source.overrideOf(source.m_rows[static_cast<std::size_t>(sourceRow)]))
            setRowTexts(row, *own);
        ++row;
    }
}

QString AllFilesModel::cellText(const Row& row, int column) const
{
    const RowTexts* own = overrideOf(row);
    if (own && column == NameColumn)
        return own->baseName;
    if (own && column == ExtensionColumn)
        return own->extension;
    const int entry = entryOf(row);
    return entry >= 0 ? entryText(static_cast<std::size_t>(entry), column) : QString();
}

QString AllFilesModel::entryText(std::size_t entry, int column) const
{
    return column == OtherColumn ? entries()->cueAudio(entry) : ResultListModel::entryText(entry, column);
}

QString AllFilesModel::filePathOf(const Row& row) const
{
    if (const RowTexts* own = overrideOf(row))
        return own->filePath;
    const int entry = entryOf(row);
    return entry >= 0 ? entries()->fullPath(static_cast<std::size_t>(entry)) : QString();
}

QByteArray AllFilesModel::nativePathOf(const Row& row) const
{
    if (const RowTexts* own = overrideOf(row))
        return own->nativePath;
    const int entry = entryOf(row);
    return entry >= 0 ? entries()->nativePath(static_cast<std::size_t>(entry)) : QByteArray();
}

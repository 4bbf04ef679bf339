#include "SimilarFilesModel.h"

SimilarFilesModel::SimilarFilesModel(FileIconCache& icons, QObject* parent)
    : ResultListModel(icons,
                      {QStringLiteral("文件名"), QStringLiteral("扩展名"), QStringLiteral("大小(KB)"),
                       QStringLiteral("文件夹")},
                      parent)
{}

void SimilarFilesModel::fill(std::shared_ptr<const FileEntryList> entries,
                             std::shared_ptr<const SimilarEntries> similar,
                             std::shared_ptr<const std::vector<int>> iconIndexes)
{
    std::vector<Row> rows(similar ? similar->size() : 0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].entry = (*similar)[i].entry;
        rows[i].record = static_cast<std::int32_t>(i);
    }
    m_similar = std::move(similar);
    resetRows(std::move(entries), std::move(iconIndexes), std::move(rows));
}

const SimilarRecord* SimilarFilesModel::recordOf(const Row& row) const
{
    if (!m_similar || row.record < 0 || static_cast<std::size_t>(row.record) >= m_similar->size())
        return nullptr;
    return &(*m_similar)[static_cast<std::size_t>(row.record)];
}

bool SimilarFilesModel::isHeaderRow(int row) const
{
    if (row < 0 || row >= rowCount())
        return false;
    const SimilarRecord* record = recordOf(m_rows[static_cast<std::size_t>(row)]);
    return record && record->isHeader();
}

int SimilarFilesModel::recordOfRow(int row) const
{
    if (row < 0 || row >= rowCount())
        return -1;
    const Row& r = m_rows[static_cast<std::size_t>(row)];
    return recordOf(r) ? r.record : -1;
}

bool SimilarFilesModel::isFolderlessHeaderRow(int row) const
{
    if (row < 0 || row >= rowCount())
        return false;
    const Row& r = m_rows[static_cast<std::size_t>(row)];
    const SimilarRecord* record = recordOf(r);
    return record && record->isHeader() && r.entry < 0;
}

QString SimilarFilesModel::cellText(const Row& row, int column) const
{
    const RowTexts* own = overrideOf(row);
    if (own && column == NameColumn)
        return own->baseName;
    if (own && column == ExtensionColumn)
        return own->extension;
    if (const int entry = entryOf(row); entry >= 0)
        return entryText(static_cast<std::size_t>(entry), column);
    const SimilarRecord* record = recordOf(row);
    if (record && column == NameColumn)
        return m_similar->labelText(*record);
    return {};
}

QString SimilarFilesModel::filePathOf(const Row& row) const
{
    if (const RowTexts* own = overrideOf(row))
        return own->filePath;
    if (const int entry = entryOf(row); entry >= 0)
        return entries()->fullPath(static_cast<std::size_t>(entry));
    // A folderless header stands for no file: the separator and its label.
    return QStringLiteral("/") + cellText(row, NameColumn);
}

QByteArray SimilarFilesModel::nativePathOf(const Row& row) const
{
    if (const RowTexts* own = overrideOf(row))
        return own->nativePath;
    if (const int entry = entryOf(row); entry >= 0)
        return entries()->nativePath(static_cast<std::size_t>(entry));
    return filePathOf(row).toUtf8();
}

QColor SimilarFilesModel::defaultTextColour(const Row& row) const
{
    const SimilarRecord* record = recordOf(row);
    if (record && record->isHeader())
        return QColor(255, 0, 0);
    return {};
}

/*
 * Turns the rows of a list model into CSV bytes and sends them to a device through one buffer, so
 * a long list is never held in memory as a whole file. writeListCsv asks the model for the texts
 * of each row in display order; saveListCsv runs it on a QSaveFile and commits only after the
 * device took every byte. The error text of the device goes back to the caller in the outcome.
 */
#include "ListCsvExport.h"

#include "ResultListModel.h"
#include "SimilarFilesModel.h"
#include "base/ListCsv.h"
#include "widgets/WindowTexts.h"

#include <QIODevice>
#include <QSaveFile>

namespace {

constexpr qsizetype kChunk = 1 << 16;

// A short write sets no error; writing the rest then fails with the system's reason (a full disk,
// a file-size limit) for the caller to show.
bool writeAll(QIODevice& device, const QByteArray& bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 wrote = device.write(bytes.constData() + done, bytes.size() - done);
        if (wrote <= 0)
            return false;
        done += wrote;
    }
    return true;
}

} // namespace

ListCsvOutcome writeListCsv(const ResultListModel& model, QIODevice& device)
{
    const auto* similar = qobject_cast<const SimilarFilesModel*>(&model);
    const csv::ListKind kind = similar ? csv::ListKind::SimilarFiles : csv::ListKind::AllFiles;
    const csv::Words words{windowtexts::csvColumns(), windowtexts::csvGroupHeaderMark(), {}};
    QByteArray buffer = csv::fileStart(kind, words);
    // The limit is tested after a record is appended, so the buffer overruns kChunk by up to one
    // record. The extra room takes that overrun; a longer record just makes the buffer grow.
    buffer.reserve(kChunk + 4096);
    csv::Row row;
    const int rows = model.rowCount();
    for (int r = 0; r < rows; ++r) {
        const bool folderless = similar && similar->isFolderlessHeaderRow(r);
        // A folderless header stands for no file: its path is left empty, not made up.
        row.fullPath = folderless ? QString() : model.rowFilePath(r);
        row.name = model.text(r, ResultListModel::NameColumn);
        row.extension = model.text(r, ResultListModel::ExtensionColumn);
        row.size = model.text(r, ResultListModel::SizeColumn);
        row.folder = model.text(r, ResultListModel::FolderColumn);
        row.groupHeader = similar && similar->isHeaderRow(r);
        csv::appendRecord(buffer, kind, row, words);
        if (buffer.size() >= kChunk) {
            if (!writeAll(device, buffer))
                return {false, device.errorString()};
            buffer.truncate(0);
        }
    }
    // Sends what is left below one chunk; for an empty list that is the file start alone.
    if (!writeAll(device, buffer))
        return {false, device.errorString()};
    return {true, {}};
}

ListCsvOutcome saveListCsv(const ResultListModel& model, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {false, file.errorString()};
    ListCsvOutcome written = writeListCsv(model, file);
    if (!written.ok) {
        file.cancelWriting();
        return written;
    }
    // Flushing and renaming can still fail here, so success is reported only after the commit.
    if (!file.commit())
        return {false, file.errorString()};
    return {true, {}};
}

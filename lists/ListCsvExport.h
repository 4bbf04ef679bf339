#pragma once

#include <QString>

class QIODevice;
class ResultListModel;

// "导出列表…": a list saved as CSV (the form of base/ListCsv.h), its rows in the order and with the
// texts the list shows, a renamed row with its new name. The similar-files list gets its
// header-row column; the all-files and find-results lists do not.
struct ListCsvOutcome
{
    bool ok = false;
    QString error; // the system's words when ok is false
};

// Writes the whole file to an open device.
ListCsvOutcome writeListCsv(const ResultListModel& model, QIODevice& device);
// Writes to a new file beside the path and puts it in the path's place only once it is complete,
// so a failure leaves a file already there as it was.
ListCsvOutcome saveListCsv(const ResultListModel& model, const QString& path);

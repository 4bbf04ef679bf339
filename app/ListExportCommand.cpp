/*
 * Exports a result list in one blocking sequence: get a path, write the file, report the outcome
 * in a message box. An empty path ends the command silently, before anything is written.
 */
#include "ListExportCommand.h"

#include "lists/ListCsvExport.h"
#include "widgets/MessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>

namespace {

QString askForPath(QWidget* parent, const QString& suggestedPath)
{
    // An answer set in advance replaces the dialog entirely, so no window opens.
    if (ListExportCommand::Answer::isSet())
        return ListExportCommand::Answer::answer(suggestedPath);
    QFileDialog dialog(parent, QCoreApplication::translate("ListExportCommand", "导出列表"), suggestedPath,
                       QCoreApplication::translate("ListExportCommand", "CSV 文件 (*.csv)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Completes a name typed without a suffix: "list" becomes "list.csv".
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(suggestedPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace

void ListExportCommand::exportList(QWidget* parent, const ResultListModel& model,
                                   const QString& suggestedName)
{
    // The suggestion is a full path in the home folder, so the dialog opens there.
    const QString path = askForPath(parent, QDir::home().filePath(suggestedName));
    if (path.isEmpty())
        return;
    const ListCsvOutcome outcome = saveListCsv(model, path);
    if (outcome.ok) {
        MessageBox::show(parent,
                         QCoreApplication::translate("ListExportCommand", "列表已经导出到：") +
                             QDir::toNativeSeparators(path),
                         MessageKind::Information);
        return;
    }
    QString text =
        QCoreApplication::translate("ListExportCommand", "导出失败：") + QDir::toNativeSeparators(path);
    // The reason goes on a second line, and is left out when the writer gave none.
    if (!outcome.error.isEmpty())
        text += u'\n' + outcome.error;
    MessageBox::show(parent, text, MessageKind::Error);
}

#include "ListInput.h"

#include "engine/EntryListReader.h"

#include <QFile>

#include <cstdio>

namespace {

std::optional<QString> readOneList(EntryListReader& reader, const QString& name, const QString& which,
                                   FileEntryList& entries)
{
    const bool standardInput = name == QStringLiteral("-");
    const QString shownName = standardInput ? QStringLiteral("standard input") : name;
    QFile file(name);
    // The reader takes large blocks itself; a buffer of the device's own would copy them once more.
    const QIODevice::OpenMode mode = QIODevice::ReadOnly | QIODevice::Unbuffered;
    const bool opened =
        standardInput ? file.open(fileno(stdin), mode, QFileDevice::DontCloseHandle) : file.open(mode);
    if (!opened)
        return QStringLiteral("cannot read %1: %2").arg(shownName, file.errorString());

    if (const std::optional<EntryListError> error = reader.read(file, entries)) {
        if (error->line == 0)
            return QStringLiteral("cannot read %1: %2").arg(shownName, error->what);
        return QStringLiteral("%1%2: line %3: %4")
            .arg(shownName, which, QString::number(error->line), error->what);
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> readListInput(const QStringList& names, ListInput& input)
{
    EntryListReader reader;
    for (qsizetype i = 0; i < names.size(); ++i) {
        // A name given twice, or standard input, is told apart by its place.
        const QString which =
            names.size() > 1 ? QStringLiteral(" (list %1 of %2)").arg(i + 1).arg(names.size()) : QString();
        if (std::optional<QString> fault = readOneList(reader, names.at(i), which, input.entries)) {
            input.entries = {};
            return fault;
        }
    }
    input.folderCount = reader.folderCount();
    return std::nullopt;
}

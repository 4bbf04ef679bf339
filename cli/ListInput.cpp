#include "ListInput.h"

#include "engine/EntryListReader.h"

#include <QFile>

#include <cstdio>

std::optional<QString> readListInput(const QString& name, ListInput& input)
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

    EntryListReader reader;
    if (const std::optional<EntryListError> error = reader.read(file, input.entries)) {
        input.entries = {};
        if (error->line == 0)
            return QStringLiteral("cannot read %1: %2").arg(shownName, error->what);
        return QStringLiteral("%1: line %2: %3").arg(shownName, QString::number(error->line), error->what);
    }
    input.folderCount = reader.folderCount();
    return std::nullopt;
}

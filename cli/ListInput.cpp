/*
 * Reads one or more stored lists into a single list of entries, or gives the message for the first
 * fault. readListInput() passes one reader and one entry list through readOneList() for each name
 * in turn, and stops at the first message it gets back.
 */
#include "ListInput.h"

#include "CliTexts.h"
#include "engine/EntryListReader.h"

#include <QFile>

#include <cstdio>

namespace {

std::optional<QString> readOneList(EntryListReader& reader, const QString& name, const QString& which,
                                   FileEntryList& entries)
{
    const bool standardInput = name == QStringLiteral("-");
    const QString shownName = standardInput ? clitexts::standardInputName() : name;
    // For standard input this name is unused: the file is opened on the descriptor of stdin, which
    // DontCloseHandle leaves open afterwards.
    QFile file(name);
    // The reader takes large blocks itself; a buffer of the device's own would copy them once more.
    const QIODevice::OpenMode mode = QIODevice::ReadOnly | QIODevice::Unbuffered;
    const bool opened =
        standardInput ? file.open(fileno(stdin), mode, QFileDevice::DontCloseHandle) : file.open(mode);
    if (!opened)
        return clitexts::unreadableList(shownName, file.errorString());

    if (const std::optional<EntryListError> error = reader.read(file, entries)) {
        if (error->line == 0)
            return clitexts::unreadableList(shownName, clitexts::listFault(*error));
        return clitexts::refusedListLine(shownName, which, error->line, clitexts::listFault(*error));
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> readListInput(const QStringList& names, ListInput& input)
{
    EntryListReader reader;
    for (qsizetype i = 0; i < names.size(); ++i) {
        // A name given twice, or standard input, is told apart by its place.
        const QString which = names.size() > 1 ? clitexts::whichList(i + 1, names.size()) : QString();
        if (std::optional<QString> fault = readOneList(reader, names.at(i), which, input.entries)) {
            // Drops the entries of the lists read before the fault too, so a caller never gets
            // part of the input.
            input.entries = {};
            return fault;
        }
    }
    input.folderCount = reader.folderCount();
    return std::nullopt;
}

#pragma once

#include "base/FileEntry.h"

#include <QString>

#include <optional>

// An all-files list read for --from-list: its entries and the folders they name.
struct ListInput
{
    FileEntryList entries;
    qsizetype folderCount = 0;
};

// Reads the lists in the files `names` one after another as one list, "-" being standard input. On
// a fault, the message to print: the file (and which of the lists it is, when there are several),
// the line and what is wrong.
std::optional<QString> readListInput(const QStringList& names, ListInput& input);

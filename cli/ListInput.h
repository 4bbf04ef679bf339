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

// Reads the list in the file `name`, "-" being standard input. On a fault, the message to print:
// the file, the line and what is wrong.
std::optional<QString> readListInput(const QString& name, ListInput& input);

#pragma once

#include "cli/TsvEscape.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

// The records of a TSV list the command line printed, each its fields unescaped.
inline std::vector<QStringList> tsvRecords(const QByteArray& out)
{
    std::vector<QStringList> records;
    for (const QByteArray& line : out.split('\n')) {
        if (line.isEmpty())
            continue;
        QStringList fields;
        for (const QByteArray& field : line.split('\t'))
            fields.append(unescapeTsvField(field));
        records.push_back(fields);
    }
    return records;
}

#pragma once

#include "cli/ListPrinter.h"

#include <QByteArray>

#include <cstdio>
#include <functional>

// What the command line's printer writes, caught in a temporary file.
inline QByteArray printedList(const std::function<void(ListPrinter&)>& print)
{
    std::FILE* file = std::tmpfile();
    ListPrinter printer(file);
    print(printer);
    printer.flush();
    QByteArray bytes;
    std::rewind(file);
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        bytes.append(chunk, static_cast<qsizetype>(got));
    std::fclose(file);
    return bytes;
}

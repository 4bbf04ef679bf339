#pragma once

#include "base/AnalysisOptions.h"

#include <QString>
#include <QStringList>

#include <optional>

struct CliOptions
{
    enum class ListChoice
    {
        All,
        Similar
    };
    enum class Format
    {
        Text,
        Tsv,
        Csv
    };

    QString root;
    // Lists to read instead of walking ROOT, one after another: file names, "-" for standard input.
    QStringList fromLists;
    QString patterns = QStringLiteral("*.*");
    ExtensionRule extensionRule = ExtensionRule::Same;
    int minLength = 1;
    NameMode nameMode = NameMode::WholeNames;
    bool sameSize = false;
    ListChoice list = ListChoice::Similar;
    Format format = Format::Text;
    bool stats = false;
    bool help = false;
    bool version = false;
    // Folders whose members the similar list marks (--protect, repeatable); the lists gain their
    // protect field only when one is given.
    QStringList protectedFolders;
    bool foldVariants = false;
    bool foldWidth = false;
    // Compare the content of files of equal size in each group (--content).
    bool content = false;
};

struct CliParse
{
    CliOptions options;
    QString error; // a usage error, empty when the arguments are good
};

CliParse parseCliArguments(const QStringList& arguments);

QString cliUsage();
QString cliVersionText();

#pragma once

#include "AnalysisOptions.h"

#include <QString>
#include <QStringList>

#include <optional>

// Everything a search run is asked to do, as one value. Each front end builds it from its own
// controls or words; the run takes it whole when it starts, and asks its host once more for a
// fresh one when the analysis starts (the choices of the analysis may change during the walk).
struct RunOptions
{
    // The root folder as typed.
    QString root;
    // The extension patterns as typed ("*.mp3;*.ape"), unless everyListedPattern.
    QString patterns;
    // The union of every entry of the pattern list instead of a typed text.
    bool everyListedPattern = false;
    // The entries of the pattern list, for everyListedPattern.
    QStringList listedPatterns;

    ExtensionRule extensionRule = ExtensionRule::Same;
    // A name or token takes part in the name passes only when it has more characters than this.
    int minNameLength = 1;
    // No value: the run makes no name pass.
    std::optional<NameMode> nameMode = NameMode::WholeNames;
    bool sameSize = false;

    // The type text of a file without an extension or of a type the system does not describe:
    // the front end's word for "file", in its language.
    QString genericFileType;

    // Names and tokens are compared with Traditional characters taken as their Simplified forms,
    // and full-width forms as their ASCII counterparts.
    bool foldVariants = false;
    bool foldWidth = false;
    // After the analysis, compare the bytes of files of equal size within each group.
    bool compareContent = false;
};

// Why a run did not start.
enum class RunRefusal
{
    NoRoot,      // the root text is empty
    NoPatterns,  // the pattern text names no pattern
    MissingRoot, // the root is not a folder
};

// How a run ended.
struct RunSummary
{
    bool started = false; // false when validation refused the run
    bool stopped = false; // a stop ended the walk or the analysis early
    qsizetype folderCount = 0;
    qint64 elapsedSeconds = 0;
    // The content comparison: the files it looked at, the bytes it read, and the files whose hashes
    // came from the cache.
    qint64 contentFiles = 0;
    qint64 contentBytesRead = 0;
    qint64 contentCachedFiles = 0;
    qint64 contentMilliseconds = 0;
};

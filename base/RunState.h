#pragma once

#include "AnalysisOptions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// The state a search run leaves behind for the next one. It lives as long as the window, so the
// folder cache survives between runs.
struct RunState
{
    bool stopRequested = false;
    QString extensionFilter;
    ExtensionRule extensionRule = ExtensionRule::Same;
    // A name or token takes part in the name passes only when it has more characters than this.
    int minNameLength = 0;

    // The folders of the last full walk in visiting order, the root first and exactly as typed.
    QStringList folderCache;
    // The same folders as the bytes the walk opens.
    std::vector<QByteArray> folderCacheNative;
    QString cachedRoot;
    bool folderCacheValid = false;

    // A stop click: the running walk or analysis ends at its next test, and the next run walks.
    void requestStop()
    {
        folderCacheValid = false;
        stopRequested = true;
    }
};

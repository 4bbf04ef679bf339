#pragma once

#include <QString>
#include <QStringList>

// The pattern list test: "*.*" alone takes every file; otherwise the list followed by ";" must
// contain "*." + the extension + ";", letter case ignored. No other wildcard means anything.
bool matchesExtensionFilter(const QString& filter, const QString& extension);

// Every pattern of the pattern list's entries, each once; empty when they hold none.
QString expandAllListedPatterns(const QStringList& patternEntries);

#pragma once

#include <QString>
#include <QStringList>

// The pattern list test: "*.*" alone takes every file; otherwise the list followed by ";" must
// contain "*." + the extension + ";", letter case ignored. No other wildcard means anything.
bool matchesExtensionFilter(const QString& filter, const QString& extension);

// "列表全部类型" stands for every pattern of the pattern list, each once; empty when the list
// holds none.
inline const QString kAllListedPatterns = QStringLiteral("列表全部类型");
QString expandAllListedPatterns(const QStringList& patternHistory);

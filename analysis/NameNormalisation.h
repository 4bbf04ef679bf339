#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// Cuts every part from an opening bracket up to the first closing bracket after it, and removes
// every space.
QString 截取字符(QChar open, QChar close, const QString& text);

// Removes the bracket pairs of a name-handling choice (1 [], 2 () and （）, 3 all three) and turns
// full-width hyphens into "-".
QString NormalizeName(int choice, const QString& trimmedBaseName);

// The non-empty pieces between "-", left to right.
QStringList SplitNameTokens(const QString& normalised);

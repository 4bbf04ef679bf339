#pragma once

#include "base/AnalysisOptions.h"

#include <QChar>
#include <QString>
#include <QStringList>

// Cuts every part from an opening bracket up to the first closing bracket after it, and removes
// every space.
QString cutBracketedParts(QChar open, QChar close, const QString& text);

// Removes the bracket pairs the mode drops ([], or () and （）, or all three; none for whole names)
// and turns full-width hyphens into "-".
QString normalizeName(NameMode mode, const QString& trimmedBaseName);

// The non-empty pieces between "-", left to right.
QStringList splitNameTokens(const QString& normalised);

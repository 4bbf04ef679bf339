#pragma once

#include <QString>

// A size in bytes as kilobytes with the pattern "#,###,##0.00": digits grouped by three, two
// decimals, halves rounded away from zero (128 bytes read 0.13).
QString formatSizeKB(qint64 bytes);

#pragma once

#include <QtGlobal>

// The duration of a run in whole seconds as hours, minutes and seconds; hours are not reduced to
// days. The front ends put it in words.
struct ElapsedParts
{
    qint64 hours = 0;
    qint64 minutes = 0;
    qint64 seconds = 0;
};

inline ElapsedParts elapsedParts(qint64 seconds)
{
    return {seconds / 3600, seconds % 3600 / 60, seconds % 60};
}

/*
 * Splits a count of seconds into hours, minutes and seconds and leaves out leading units that are
 * zero.
 */
#include "ElapsedText.h"

QString elapsedText(qint64 seconds)
{
    // 3675 seconds give 1 hour, a rest of 75, then 1 minute and 15 seconds.
    const qint64 hours = seconds / 3600;
    const qint64 rest = seconds - hours * 3600;
    const qint64 minutes = rest / 60;
    const qint64 secs = rest - minutes * 60;
    if (hours == 0 && minutes == 0)
        return QString::number(secs) + QStringLiteral("秒");
    if (hours == 0)
        return QString::number(minutes) + QStringLiteral("分钟") + QString::number(secs) +
               QStringLiteral("秒");
    return QString::number(hours) + QStringLiteral("小时") + QString::number(minutes) +
           QStringLiteral("分钟") + QString::number(secs) + QStringLiteral("秒");
}

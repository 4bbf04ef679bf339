#pragma once

#include <QString>

// The duration of a run in whole seconds as hours, minutes and seconds: "0秒", "1分钟15秒",
// "1小时0分钟0秒". Hours are not reduced to days.
QString elapsedText(qint64 seconds);

#pragma once

#include <QString>

// The program's title: the caption of every message box, the settings' application name, the
// shortcut's file name and the About box's title.
inline QString applicationTitle()
{
    return QStringLiteral("棠岚名镜");
}

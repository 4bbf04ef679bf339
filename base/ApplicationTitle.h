#pragma once

#include <QString>

// The program's title: the caption of every message box, the settings' application name, the
// shortcut's file name and the About box's title.
inline QString applicationTitle()
{
    return QStringLiteral("棠岚名镜");
}

// Where the settings live, under the user's configuration folder: a folder and an INI file, both
// named by the title.
inline QString settingsRelativePath()
{
    return applicationTitle() + u'/' + applicationTitle() + QStringLiteral(".ini");
}

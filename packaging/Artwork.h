#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// The program's artwork: one drawing, rendered at build time into the sizes of the hicolor icon
// theme and kept as a Qt resource, ":/icons/mingjing.svg" and ":/icons/mingjing-<size>.png". The
// window reads the PNGs, so no SVG plugin is needed at run time.
namespace artwork {

// The id under which the desktop entry, the metainfo and the themed icon are installed; give it to
// QGuiApplication::setDesktopFileName so that desktops match the window to its entry.
QString applicationId();

// The program's icon in every rendered size, for QApplication::setWindowIcon.
QIcon applicationIcon();

// The 16 × 16 picture that the row-icon list starts with.
QPixmap rowPicture();

} // namespace artwork

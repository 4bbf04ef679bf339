#pragma once

#include <QPixmap>

// The maker's logo in the About box: 160 × 82 pixels.
QPixmap paintAboutLogo();

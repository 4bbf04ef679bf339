/*
 * Paints the logo from back to front on a transparent pixmap: the shaded plate, then the two
 * texts, which the plate would otherwise cover.
 */
#include "AboutLogo.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

QPixmap paintAboutLogo()
{
    constexpr int Width = 160;
    constexpr int Height = 82;
    QPixmap logo(Width, Height);
    logo.fill(Qt::transparent);

    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, 0, Height);
    background.setColorAt(0, QColor(196, 72, 96));
    background.setColorAt(1, QColor(128, 32, 64));
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    // One pixel is left free on every side, so the smoothed edge is not cut off by the pixmap.
    painter.drawRoundedRect(QRectF(1, 1, Width - 2, Height - 2), 10, 10);

    QFont brand(QStringLiteral("微软雅黑"));
    // Sizes in pixels keep the text fitting its rectangle whatever the screen's resolution.
    brand.setPixelSize(34);
    brand.setBold(true);
    painter.setFont(brand);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 4, Width, 50), Qt::AlignCenter, QStringLiteral("棠岚"));

    QFont line(QStringLiteral("微软雅黑"));
    line.setPixelSize(13);
    painter.setFont(line);
    painter.setPen(QColor(255, 230, 236));
    painter.drawText(QRect(0, 52, Width, 24), Qt::AlignCenter, QStringLiteral("棠岚软件"));
    return logo;
}

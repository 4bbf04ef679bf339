#pragma once

#include <QLabel>
#include <QRect>
#include <QWidget>
#include <QtMath>

#include <algorithm>

// Window positions and sizes are designed in twips; 15 twips make one device-independent pixel.
namespace twips {

constexpr int PerPixel = 15;

inline int toPixels(int value)
{
    return qRound(static_cast<double>(value) / PerPixel);
}

inline QRect toRect(int left, int top, int width, int height)
{
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

// Places a control at its designed rectangle. A control that needs more height for its font than
// designed grows about the designed centre line, so neighbours above and below keep their room.
inline void place(QWidget* widget, int left, int top, int width, int height)
{
    QRect rect = toRect(left, top, width, height);
    const int needed = widget->minimumSizeHint().height();
    if (needed > rect.height()) {
        const int grow = needed - rect.height();
        rect.setTop(rect.top() - grow / 2);
        rect.setHeight(needed);
    }
    widget->setGeometry(rect);
}

// Places a label sized to its text.
inline void placeSizedToText(QLabel* label, int left, int top)
{
    label->adjustSize();
    label->move(toPixels(left), toPixels(top));
}

} // namespace twips

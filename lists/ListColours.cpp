#include "ListColours.h"

#include <QPalette>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

double linearChannel(double value)
{
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

QColor mixed(const QColor& from, const QColor& to, double share)
{
    const auto channel = [share](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * share));
    };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

bool isDark(const QColor& base)
{
    // Where black and white read equally well.
    return relativeLuminance(base) < 0.18;
}

// The hue as it is, or moved towards the end (black or white) that reads best on the
// backgrounds, just far enough that it keeps the minimum contrast on each.
QColor readableOn(const QColor& hue, std::initializer_list<QColor> backgrounds, const QColor& end)
{
    for (int step = 0; step <= 100; ++step) {
        const QColor candidate = mixed(hue, end, step / 100.0);
        const bool readable =
            std::all_of(backgrounds.begin(), backgrounds.end(), [&](const QColor& background) {
                return contrastRatio(candidate, background) >= ListColours::MinimumContrast;
            });
        if (readable)
            return candidate;
    }
    return end;
}

} // namespace

double relativeLuminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linearChannel(rgb.redF()) + 0.7152 * linearChannel(rgb.greenF()) +
           0.0722 * linearChannel(rgb.blueF());
}

double contrastRatio(const QColor& first, const QColor& second)
{
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

ListColours listColoursFor(const QColor& base, const QColor& text)
{
    const bool dark = isDark(base);
    // Text on a dark base grows lighter to read, on a light base darker.
    const QColor end = dark ? QColor(Qt::white) : QColor(Qt::black);
    ListColours colours;
    // The band is a tint of the base towards pink, faint enough that the text on it reads as on
    // the base; the palette's own text must read on it too.
    const QColor pink(255, 110, 120);
    for (double share = dark ? 0.3 : 0.5; share > 0.0; share -= 0.05) {
        colours.foundBand = mixed(base, pink, share);
        if (contrastRatio(text, colours.foundBand) >= ListColours::MinimumContrast)
            break;
    }
    colours.headerText =
        readableOn(dark ? QColor(255, 90, 90) : QColor(255, 0, 0), {base, colours.foundBand}, end);
    colours.foundText =
        readableOn(dark ? QColor(110, 160, 255) : QColor(0, 0, 255), {base, colours.foundBand}, end);
    return colours;
}

ListColours listColoursFor(const QPalette& palette)
{
    return listColoursFor(palette.color(QPalette::Active, QPalette::Base),
                          palette.color(QPalette::Active, QPalette::Text));
}

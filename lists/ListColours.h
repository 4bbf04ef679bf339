#pragma once

#include <QColor>

class QPalette;

// The colours the result lists add to the palette: the text of group header rows, the text of rows
// a keyword search found and the band behind their positions. Each is chosen against the list's
// base colour, so the lists read alike on a light and a dark palette: every text colour keeps a
// contrast of at least MinimumContrast to the base and to the band, and so does the palette's own
// text on the band.
struct ListColours
{
    static constexpr double MinimumContrast = 4.5;

    QColor headerText; // red
    QColor foundText;  // blue
    QColor foundBand;  // pink, behind the text

    bool operator==(const ListColours&) const = default;
};

// The colours for a list of this base colour whose plain text has this colour.
ListColours listColoursFor(const QColor& base, const QColor& text);
// The colours for the palette's Base and Text colours (its active group).
ListColours listColoursFor(const QPalette& palette);

// WCAG 2 relative luminance and contrast ratio: from 1 (equal) to 21 (black on white).
double relativeLuminance(const QColor& colour);
double contrastRatio(const QColor& first, const QColor& second);

#pragma once
// Page resolutions: how many page-picture pixels a point is at a resolution
// in dots per inch (72 points to the inch), and a length in points as whole
// pixels at one.

#include "platform/numbers.h"

namespace veluma {

// Page-picture pixels per point at dpi, never rounded.
inline double pixelsPerPoint(int dpi) {
    return dpi / 72.0;
}

// A length in points as whole pixels at dpi: the length times the pixels per
// point, cut to a whole pixel, as the page pictures and page files are sized.
inline int pixelsAt(double points, int dpi) {
    return whole(points * pixelsPerPoint(dpi));
}

// A length in points taken as inches times the dots per inch, cut to a whole
// pixel: the size the picture scaler and the event print's reduction give a
// picture. Where points / 72 is not exact in binary it can fall a pixel short
// of pixelsAt (23 points at 360 dpi: 114 pixels, not 115); the pictures keep
// the sizes they have always had.
inline int dotsAcross(int points, int dpi) {
    return whole(dpi * (points / 72.0));
}

} // namespace veluma

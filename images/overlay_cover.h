#pragma once
// A library overlay as it lies over a picture composed for the screen. The
// overlay's white is taken as clear at the overlay's own pixels, and only then
// is it brought to the picture's pixels, so a line finer than a pixel there
// darkens the picture as much as it does on paper once the print is reduced to
// the same size. The 100-pixel library thumbnail cannot do that: reduced
// against its white ground, a fine line turns into a light grey that no longer
// counts as clear and covers the picture.

#include <QSize>
#include <QString>

#include "platform/picture.h"

namespace veluma {

// The overlay of the file turned by quarterTurns (clockwise, any sign) and
// stretched over a picture of `pixels` device pixels at `ratio` device pixels
// a unit: a picture of exactly that size and ratio whose mask holds how much
// of each pixel the overlay covers, ready for applyOverlay. What it gives is
// kept for the file as it stands, so a redraw reads and reduces nothing
// again. Null, with the reason in why, when the file gives no picture.
Picture overlayCover(const QString& file, int quarterTurns, QSize pixels, qreal ratio,
                     QString* why = nullptr);

} // namespace veluma

#pragma once
// A library overlay or mask as it lies over a picture composed for the
// screen, made from its file as the print makes it: turned first, and only
// then brought to the picture's pixels. The overlay's white is taken as clear
// at the overlay's own pixels, so a line finer than a pixel there darkens the
// picture as much as it does on paper once the print is reduced to the same
// size. The 100-pixel library thumbnail cannot do either: reduced against its
// white ground, a fine line turns into a light grey that no longer counts as
// clear and covers the picture; and reduced along the file's own sides before
// any turn, a mask turned a quarter over a wide picture keeps only its short
// side's pixels across the picture's width, so its edges blur there.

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

// The mask of the file turned by quarterTurns and stretched over a picture of
// `pixels` device pixels at `ratio`: a picture of exactly that size and ratio
// holding the mask's greys, each pixel the average of all the turned file's
// pixels it covers, ready for applyMask. Kept and null as overlayCover.
Picture maskCover(const QString& file, int quarterTurns, QSize pixels, qreal ratio,
                  QString* why = nullptr);

} // namespace veluma

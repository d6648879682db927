#pragma once
// The page caption's two lines on a picture, as the contact sheet, the page
// layout and the caption window's preview all draw them: each line in its
// font and styles, measured at its own size and drawn at that size times the
// output scale, both in the caption colour.

#include <QPoint>

#include "platform/picture.h"
#include "text/caption_settings.h"

namespace veluma {

// The width in points of the main line (sub false) or the sub line at its own
// size; g is left in that line's font, size and styles.
double pageCaptionLineWidth(Graphics& g, const PageCaptionSettings& s, bool sub);

// Draws the main line with its baseline starting at main and, with the sub
// caption on, the sub line at sub (pixels of g), each at Int(size x scale).
// Bold, italic and underline are off afterwards; colour, font and size stay.
void drawPageCaptionLines(Graphics& g, const PageCaptionSettings& s, double scale, QPoint main,
                          QPoint sub);

} // namespace veluma

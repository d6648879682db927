#pragma once
// The page caption's two lines on a picture, as the contact sheet, the page
// layout and the caption window's preview all draw them: each line in its
// font and styles, measured at its own size and drawn at that size times the
// output scale, both in the caption colour.

#include <optional>

#include <QPoint>

#include "platform/picture.h"
#include "text/caption_settings.h"

namespace veluma {

// The width in points of the main line (sub false) or the sub line at its own
// size; g is left in that line's font, size and styles.
double pageCaptionLineWidth(Graphics& g, const PageCaptionSettings& s, bool sub);

// A run of pixel columns of a picture, from left up to right.
struct PixelSpan {
    int left = 0, right = 0;
};

// Draws the main line with its baseline starting at main and, with the sub
// caption on, the sub line at sub (pixels of g), each at Int(size x scale).
// A line that would pass an edge of within (the printable area's columns) is
// drawn smaller until it fits beside its alignment's anchor there (its start,
// middle or end as placed) and is placed by that anchor at the size it is
// drawn, so a page caption is always printed whole. Bold, italic and
// underline are off afterwards; colour, font and size stay.
void drawPageCaptionLines(Graphics& g, const PageCaptionSettings& s, double scale, QPoint main,
                          QPoint sub, std::optional<PixelSpan> within = std::nullopt);

} // namespace veluma

#pragma once
// The pixel work of the Image Adjust preview: the frame's crop of its picture
// turned as in the frame, the grey ground, and the fitted drawing of one
// picture into another. Masks and overlays go on as in every renderer
// (images/mask_overlay.h). No widgets.

#include "masks/adjust_geometry.h"
#include "platform/picture.h"

namespace veluma::masks {

// The grey of an empty preview or browser cell.
inline const QColor kEmptyGrey(175, 175, 175);

// Fills the whole picture with the empty grey.
void fillGrey(Picture& picture);

// The crop (left, top, width, height as fractions of the unturned source) of
// source, copied pixel for pixel, then turned by quarterTurns (taken modulo
// 4 with the count's sign: 1 or -3 clockwise, 2 or -2 half, 3 or -1
// counter-clockwise). A crop narrower than a pixel keeps one pixel.
Picture cropTurned(const Picture& source, double left, double top, double width, double height,
                   int quarterTurns);

// Draws the whole source fitted and centred into target (through the
// source's mask) and returns where it went.
Placement drawFitted(Picture& target, const Picture& source);
Placement drawFitted(Graphics& target, const Picture& source);

} // namespace veluma::masks

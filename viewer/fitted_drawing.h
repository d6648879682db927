#pragma once
// A picture fitted and centred on the views' dark panel inside an 8-pixel
// margin, with the optional "Loading j of n" badge that the loaders lay over it.
// Pure picture work; the window draws the result onto a view canvas.

#include <QPoint>
#include <QString>

#include "platform/picture.h"

namespace veluma {

// Where a pw x ph picture lands in a cw x ch canvas.
struct FitPlacement {
    int x = 0, y = 0; // top-left corner in the canvas
    int w = 0, h = 0; // drawn size in whole pixels
    double scale = 0;
};

// Scale by the smaller of (cw - 16) / pw and (ch - 16) / ph, 8 pixels from the
// edges on the limiting axis and centred on the other; equal ratios take the
// height branch. Small pictures are enlarged as large ones are reduced.
FitPlacement fitPicture(int pw, int ph, int cw, int ch);

// The badge's text and its top-left corner in a cw x ch canvas.
QString badgeText(int loadIndex, int loadTotal);
QPoint badgePlace(int cw, int ch);

inline constexpr int kBadgeWidth = 170;
inline constexpr int kBadgeHeight = 26;

// The whole content of a cw x ch view: ground, panel, the fitted picture and,
// unless noBadge, the loading badge; held at ratio pixels per unit, the
// view canvas's own.
Picture composeFitted(const Picture& picture, int cw, int ch, bool noBadge, int loadIndex,
                      int loadTotal, qreal ratio = 1);

// The same drawn onto target, a picture of cw x ch units (a view canvas's
// own), over everything it held.
void drawFitted(Picture& target, const Picture& picture, int cw, int ch, bool noBadge,
                int loadIndex, int loadTotal);

// The view without a picture: light grey ground, dark panel with rounded top corners.
Picture composePanel(int cw, int ch, qreal ratio = 1);

} // namespace veluma

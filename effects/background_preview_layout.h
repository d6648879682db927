#pragma once
// Where the background dialog puts its miniature of the paper and of the
// printable area inside its preview box, from the printer's page setup.

#include <QRect>

namespace effects {

struct BackgroundPreviewLayout {
    QRect paper;  // the paper rectangle, dialog coordinates
    QRect canvas; // the printable area: the preview canvas
};

// box: the preview group box (its caption takes the top 23 pixels, 10 are kept
// free at the other edges). pageWidth, pageHeight: the paper in points;
// width, height: the printable area in points; pageLeft, pageTop: the paper's
// top-left corner from the printable area's origin (0 or negative).
BackgroundPreviewLayout background_preview_layout(const QRect& box, int pageWidth, int pageHeight,
                                                  int width, int height, int pageLeft, int pageTop);

} // namespace effects

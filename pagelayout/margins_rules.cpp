/*
 * Turns page sizes, margins and slider positions into preview rectangles and margin values by
 * arithmetic alone, so the window code keeps no geometry rules of its own.
 */
#include "pagelayout/margins_rules.h"

#include "mainwindow/paper_preview.h"
#include "platform/numbers.h"

using veluma::whole;

namespace pagelayout {

MarginsPreview marginsPreview(const QRect& group, int pageWidth, int pageHeight, int width,
                              int height, int pageLeft, int pageTop) {
    MarginsPreview out;
    const QRect room(group.left() + 15, group.top() + 15, group.width() - 30, group.height() - 30);
    const veluma::PaperPreviewPixels fit =
        veluma::paperPreviewPixels(room, {pageWidth, pageHeight, width, height, pageLeft, pageTop});
    // The scale is still 0 here, which tells the caller that there is no placement to use.
    if (!fit.valid) return out;
    out.paper = fit.paper;
    out.scale = fit.pixelsPerPoint;
    out.canvas = fit.printable;
    return out;
}

int sliderMargin(int paperSize, int position, int maximum, bool vertical) {
    if (maximum <= 0) return 0;
    if (vertical) {
        const float fraction = float(position) / float(maximum);
        return whole(double(paperSize) * double(fraction));
    }
    return whole(double(paperSize * position) / maximum);
}

QRect contentRect(int canvasWidth, int canvasHeight, int left, int top, int right, int bottom,
                  double scale) {
    // Margins are in points, the canvas in pixels: canvas width 300, scale 0.5, left 20 and right
    // 40 give x 10 and width 300 - 10 - 20 = 270.
    return QRect(whole(left * scale), whole(top * scale),
                 whole(canvasWidth - left * scale - right * scale),
                 whole(canvasHeight - top * scale - bottom * scale));
}

} // namespace pagelayout

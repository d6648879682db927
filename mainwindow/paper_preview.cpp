/*
 * Fits a paper into a room of whole pixels, centres it, and maps its printable area with the same
 * scale.
 */
#include "mainwindow/paper_preview.h"

#include <cmath>

#include "platform/numbers.h"

namespace veluma {

PaperPreviewPixels paperPreviewPixels(const QRect& room, const PaperPoints& setup) {
    PaperPreviewPixels out;
    if (setup.pageWidth <= 0 || setup.pageHeight <= 0) return out;
    const int roomWidth = room.width(), roomHeight = room.height();
    const double aspect = double(setup.pageHeight) / setup.pageWidth;
    int w = 0, h = 0;
    // A 400 x 800 paper has aspect 2; in a 500 x 300 room 1000 is not below 300, so h is 300, w is
    // 150 and dx is 175.
    if (roomWidth * aspect < roomHeight) {
        w = roomWidth;
        h = whole(roomWidth * aspect);
    } else {
        h = roomHeight;
        w = static_cast<int>(std::floor(roomHeight / aspect));
    }
    const int dx = static_cast<int>(std::floor((roomWidth - w) / 2.0));
    const int dy = static_cast<int>(std::floor((roomHeight - h) / 2.0));
    out.paper = QRect(room.left() + dx, room.top() + dy, w, h);
    out.pixelsPerPoint = double(w) / setup.pageWidth;
    const double s = out.pixelsPerPoint;
    // The offsets are subtracted, so a negative pageLeft moves the printable area right: -18 at
    // scale 0.5 gives 9 pixels.
    out.printable = QRect(whole(out.paper.left() - setup.pageLeft * s),
                          whole(out.paper.top() - setup.pageTop * s), whole(setup.printWidth * s),
                          whole(setup.printHeight * s));
    out.valid = true;
    return out;
}

} // namespace veluma

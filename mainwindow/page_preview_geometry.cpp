#include "mainwindow/page_preview_geometry.h"

namespace veluma {

LayoutCanvasGeometry layoutPageCanvas(const LayoutCanvasInput& in) {
    LayoutCanvasGeometry out;
    // The room runs from 26 pixels in to 17 left of the option groups, and
    // from 35 down to the 50-pixel band above the tab panel's bottom edge.
    const QRect room(26, 35, in.groupLeft - 43, in.tabTop + in.tabHeight - 85);
    const PaperPreviewPixels fit = paperPreviewPixels(room, in);
    if (!fit.valid) return out;
    out.paper = fit.paper;
    out.scale = fit.pixelsPerPoint;
    out.canvas = fit.printable;
    const int w = out.paper.width();

    out.scrollBar =
        QRect(out.paper.left(), out.paper.top() + out.paper.height(), w, in.scrollBarHeight);
    const int statusTop = out.scrollBar.top() + in.scrollBarHeight + 2;
    out.pageStatus = QPoint(out.scrollBar.left(), statusTop);
    out.paperText = QPoint(out.scrollBar.left(), statusTop + 15);
    out.printText = QPoint(out.scrollBar.left() + w - in.printTextWidth, statusTop + 15);
    out.position = QPoint(out.scrollBar.left() + w - in.positionWidth,
                          out.scrollBar.top() + in.scrollBarHeight);
    out.valid = true;
    return out;
}

} // namespace veluma

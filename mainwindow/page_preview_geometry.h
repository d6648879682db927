#pragma once
// Where a page's preview goes on the main window's Contact Sheet, Page Layout
// and Event Layout pages: the paper at the page setup's proportions in the
// room left of the option groups, the page canvas over its printable area,
// the page scroll bar under the paper and the readouts below, all in whole
// window pixels. Plain values, no widgets.

#include <QPoint>
#include <QRect>

#include "mainwindow/paper_preview.h"

namespace veluma {

// The page setup's paper and printable area, and the window's room.
struct LayoutCanvasInput : PaperPoints {
    int groupLeft = 0; // left edge of the option group on the preview's right
    int tabTop = 0, tabHeight = 0;
    int scrollBarHeight = 0;
    int printTextWidth = 0; // width of the printable-area readout
    int positionWidth = 0;  // width of a readout at the scroll bar's right end
};

struct LayoutCanvasGeometry {
    bool valid = false; // false for a paper without width or height: nothing moves
    QRect paper;        // the paper picture
    double scale = 0;   // preview pixels per point
    QRect canvas;       // the page canvas
    QRect scrollBar;    // the page scroll bar (its height kept)
    QPoint pageStatus, paperText, printText, position; // top-left corners
};

LayoutCanvasGeometry layoutPageCanvas(const LayoutCanvasInput& in);

} // namespace veluma

#pragma once
// Where the Page Layout page's preview goes: the paper at the page setup's
// proportions in the room left of the option groups, the page canvas over its
// printable area, the page scroll bar under the paper and the readouts below,
// all in whole window pixels. Plain values, no widgets.

#include <QPoint>
#include <QRect>

namespace pagelayout {

struct LayoutCanvasInput {
    int groupLeft = 0; // left edge of the photo-size group
    int tabTop = 0, tabHeight = 0;
    int pageWidth = 0, pageHeight = 0;   // paper, points
    int printWidth = 0, printHeight = 0; // printable area, points
    int pageLeft = 0, pageTop = 0;       // paper's corner from the printable origin (<= 0)
    int scrollBarHeight = 0;
    int printTextWidth = 0; // width of print_text_size2
    int positionWidth = 0;  // width of l_position
};

struct LayoutCanvasGeometry {
    bool valid = false; // false for a paper without width or height: nothing moves
    QRect paper;        // paper3_L
    double scale = 0;   // preview pixels per point
    QRect canvas;       // page_layout_cv
    QRect scrollBar;    // page_layout_sb (its height kept)
    QPoint pageStatus, paperText, printText, position; // top-left corners
};

LayoutCanvasGeometry layoutPageCanvas(const LayoutCanvasInput& in);

} // namespace pagelayout

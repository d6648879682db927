#pragma once
// Where the Contact Sheet page's preview goes: the paper, its canvas, scroll
// bar and readouts as the Page Layout page places its own, in the same room
// left of the options, and the scale readout at the scroll bar's right end.
// Whole window pixels; plain values, no widgets.

#include <QRect>

#include "mainwindow/page_preview_geometry.h"

namespace veluma {

// The Page Layout page's input, groupLeft the options group's left edge.
struct SheetCanvasInput : veluma::LayoutCanvasInput {
    int scaleWidth = 0; // width of c_scale
};

// paper1_L, contact_sheet_cv, contact_sheet_sb and the readouts' corners.
struct SheetCanvasLayout : veluma::LayoutCanvasGeometry {
    QPoint scaleReadout; // c_scale's top-left corner
    int scalePercent = 0;
};

SheetCanvasLayout layoutSheetCanvas(const SheetCanvasInput& in);

// The preview scale as the page shows it: canvas height over printable height, in
// percent, rounded up.
int sheetScalePercent(int canvasHeight, int printHeight);

} // namespace veluma

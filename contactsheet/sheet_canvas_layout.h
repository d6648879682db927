#pragma once
// Where the Contact Sheet page's preview goes: the paper at the page setup's
// proportions inside the room left of the options, the sheet canvas over its
// printable area, the sheet scroll bar under it and the readouts below, all in
// whole window pixels. Plain values, no widgets.

#include <QRect>

namespace veluma {

struct SheetCanvasInput {
    int optionsLeft = 0; // left edge of the options group
    int tabTop = 0, tabHeight = 0;
    int pageWidth = 0, pageHeight = 0;   // PW, PH, points
    int printWidth = 0, printHeight = 0; // AW, AH, points
    int pageLeft = 0, pageTop = 0;       // PL, PT: zero or negative, points
    int scrollBarHeight = 0;
    int printTextWidth = 0; // width of print_text_size1
    int scaleWidth = 0;     // width of c_scale
};

struct SheetCanvasLayout {
    QRect paper;                                    // paper1_L
    QRect canvas;                                   // contact_sheet_cv, window coordinates
    QRect scrollBar;                                // contact_sheet_sb
    QPoint pageStatus, paperText, printText, scale; // top-left corners of the readouts
    int scalePercent = 0;
};

SheetCanvasLayout layoutSheetCanvas(const SheetCanvasInput& in);

// The preview scale as the page shows it: canvas height over printable height, in
// percent, rounded up.
int sheetScalePercent(int canvasHeight, int printHeight);

} // namespace veluma

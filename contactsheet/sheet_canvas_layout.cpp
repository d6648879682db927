// Placement of the Contact Sheet page's preview.

#include "contactsheet/sheet_canvas_layout.h"

#include <cmath>

#include "platform/numbers.h"

namespace veluma {

int sheetScalePercent(int canvasHeight, int printHeight) {
    if (printHeight <= 0) return 0;
    // Whole-number arithmetic, so that 378 over 756 is exactly 50.
    const long long num = 100LL * canvasHeight;
    return static_cast<int>(num >= 0 ? (num + printHeight - 1) / printHeight : num / printHeight);
}

SheetCanvasLayout layoutSheetCanvas(const SheetCanvasInput& in) {
    SheetCanvasLayout out;
    const int aw = in.optionsLeft - 43;
    const int ah = in.tabTop + in.tabHeight - 85;
    if (in.pageWidth <= 0 || in.pageHeight <= 0 || in.printWidth <= 0 || in.printHeight <= 0)
        return out;
    const double r = double(in.pageHeight) / in.pageWidth;

    int w = 0, h = 0;
    if (aw * r < ah) {
        w = aw;
        h = whole(aw * r);
    } else {
        h = ah;
        w = static_cast<int>(std::floor(ah / r));
    }
    // An odd remainder leaves the extra pixel right of and below the paper.
    const int dx = static_cast<int>(std::floor((aw - w) / 2.0));
    const int dy = static_cast<int>(std::floor((ah - h) / 2.0));
    out.paper = QRect(26 + dx, 35 + dy, w, h);

    const double sx = double(w) / in.pageWidth;
    const double sy = double(h) / in.pageHeight;
    // The top takes the horizontal factor and the left the vertical one.
    const int top = whole(out.paper.top() - sx * in.pageTop);
    const int left = whole(out.paper.left() - sy * in.pageLeft);
    const int cw = whole(sx * in.printWidth);
    const int ch = whole(double(in.printHeight) / in.printWidth * cw);
    out.canvas = QRect(left, top, cw, ch);

    out.scrollBar = QRect(26 + dx, out.paper.top() + h, w, in.scrollBarHeight);
    const int below = out.scrollBar.top() + in.scrollBarHeight + 2;
    out.pageStatus = QPoint(out.scrollBar.left(), below);
    out.paperText = QPoint(out.scrollBar.left(), below + 15);
    out.printText = QPoint(out.scrollBar.left() + w - in.printTextWidth, below + 15);
    out.scale = QPoint(out.scrollBar.left() + w - in.scaleWidth, below);
    out.scalePercent = sheetScalePercent(ch, in.printHeight);
    return out;
}

} // namespace veluma

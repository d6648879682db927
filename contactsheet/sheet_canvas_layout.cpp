// Placement of the Contact Sheet page's preview.

#include "contactsheet/sheet_canvas_layout.h"

namespace veluma {

int sheetScalePercent(int canvasHeight, int printHeight) {
    if (printHeight <= 0) return 0;
    // Whole-number arithmetic, so that 378 over 756 is exactly 50.
    const long long num = 100LL * canvasHeight;
    // Adding printHeight - 1 rounds the quotient up: 400 over 792 gives 40791 / 792 = 51. A
    // negative quotient needs no addition, since integer division truncates it toward zero.
    return static_cast<int>(num >= 0 ? (num + printHeight - 1) / printHeight : num / printHeight);
}

SheetCanvasLayout layoutSheetCanvas(const SheetCanvasInput& in) {
    SheetCanvasLayout out;
    if (in.printWidth <= 0 || in.printHeight <= 0) return out;
    const veluma::LayoutCanvasGeometry g = veluma::layoutPageCanvas(in);
    if (!g.valid) return out;
    static_cast<veluma::LayoutCanvasGeometry&>(out) = g;
    // left() + width() is one past the bar's last pixel, so both end together: a bar at 40, 400
    // wide, puts a 90 wide readout at 350.
    out.scaleReadout =
        QPoint(g.scrollBar.left() + g.scrollBar.width() - in.scaleWidth, g.pageStatus.y());
    out.scalePercent = sheetScalePercent(out.canvas.height(), in.printHeight);
    return out;
}

} // namespace veluma

// Placement of the Contact Sheet page's preview.

#include "contactsheet/sheet_canvas_layout.h"

#include "pagelayout/paper_preview.h"

namespace veluma {

int sheetScalePercent(int canvasHeight, int printHeight) {
    if (printHeight <= 0) return 0;
    // Whole-number arithmetic, so that 378 over 756 is exactly 50.
    const long long num = 100LL * canvasHeight;
    return static_cast<int>(num >= 0 ? (num + printHeight - 1) / printHeight : num / printHeight);
}

SheetCanvasLayout layoutSheetCanvas(const SheetCanvasInput& in) {
    SheetCanvasLayout out;
    if (in.pageWidth <= 0 || in.pageHeight <= 0 || in.printWidth <= 0 || in.printHeight <= 0)
        return out;
    // The room runs from 26 pixels in to 17 left of the options, and from 35
    // down to the 50-pixel band above the tab panel's bottom edge.
    const QRect room(26, 35, in.optionsLeft - 43, in.tabTop + in.tabHeight - 85);
    const PaperPreviewPixels fit =
        paperPreviewPixels(room, {in.pageWidth, in.pageHeight, in.printWidth, in.printHeight,
                                  in.pageLeft, in.pageTop});
    out.paper = fit.paper;
    out.canvas = fit.printable;
    const int w = out.paper.width();

    out.scrollBar =
        QRect(out.paper.left(), out.paper.top() + out.paper.height(), w, in.scrollBarHeight);
    const int below = out.scrollBar.top() + in.scrollBarHeight + 2;
    out.pageStatus = QPoint(out.scrollBar.left(), below);
    out.paperText = QPoint(out.scrollBar.left(), below + 15);
    out.printText = QPoint(out.scrollBar.left() + w - in.printTextWidth, below + 15);
    out.scale = QPoint(out.scrollBar.left() + w - in.scaleWidth, below);
    out.scalePercent = sheetScalePercent(out.canvas.height(), in.printHeight);
    return out;
}

} // namespace veluma

// The contact sheet's cell geometry and hit test.

#include "contactsheet/sheet_hit_test.h"

#include <algorithm>
#include <cmath>

#include "platform/numbers.h"

namespace veluma {

ContactLayout computeContactLayout(const ContactLayoutInput& in, int sheet) {
    ContactLayout l;
    // Page colour and background image keep one gap from the printable edges,
    // and from the top only while no page caption takes that band.
    if (in.pageColor || in.background) {
        l.bkgndTop = in.pageCaption ? 0 : in.gap;
        l.bkgndLeft = l.bkgndRight = l.bkgndBottom = in.gap;
    }

    if (in.pageCaption) {
        l.T = in.pageCaptionSize + 20 + in.marginTop + l.bkgndTop;
        if (in.subCaption) l.T += in.subCaptionSize + in.subCaptionGap;
    } else {
        l.T = in.marginTop + l.bkgndTop;
    }

    // The hole-punch side keeps at least 35 points.
    bool punchLeft = false, punchRight = false;
    if (in.punchOff) {
        if (in.punchLocation == QLatin1String("Left")) punchLeft = true;
        else if (in.punchLocation == QLatin1String("Right")) punchRight = true;
        else if (in.punchLocation == QLatin1String("Book")) (sheet % 2 != 0 ? punchLeft : punchRight) = true;
    }
    l.L = (punchLeft ? std::max(in.marginLeft, 35) : in.marginLeft) + l.bkgndLeft;
    l.R = (punchRight ? std::max(in.marginRight, 35) : in.marginRight) + l.bkgndRight;

    l.B = in.marginBottom + l.bkgndBottom;
    if (in.pathName || in.pageNumber) l.B += in.pathnameSize + 2;

    const int cols = std::max(1, in.cols);
    const int rows = std::max(1, in.rows);
    l.CW = double(in.printableWidth - (cols - 1) * in.gap - l.L - l.R) / cols;
    l.CH = double(in.printableHeight - (rows - 1) * in.gap - l.T - l.B) / rows;
    if (in.squareBounds) {
        if (l.CW < l.CH) {
            l.SY = l.CH - l.CW;
            l.CH = l.CW;
        } else {
            l.SX = l.CW - l.CH;
            l.CW = l.CH;
        }
    }
    return l;
}

CanvasCell contactCellRect(const ContactLayout& l, int gap, int i, int j, double s) {
    CanvasCell c;
    // The column's grid edge is rounded up to a whole point; rows are not.
    c.x = whole((l.SX / 2 + std::ceil(l.L + (l.CW + l.SX + gap) * (j - 1))) * s);
    c.y = whole((l.SY / 2 + l.T + (l.CH + l.SY + gap) * (i - 1)) * s);
    c.w = l.CW * s;
    c.h = l.CH * s;
    return c;
}

CellHit contactCellAt(const ContactLayout& l, int gap, int rows, int cols, double s, int px, int py,
                      const std::function<void()>& step) {
    CellHit found;
    for (int i = 1; i <= rows; ++i) {
        for (int j = 1; j <= cols; ++j) {
            const CanvasCell c = contactCellRect(l, gap, i, j, s);
            if (c.contains(px, py)) found = {i, j, c};
            if (step) step();
        }
        if (step) step();
    }
    return found;
}

} // namespace veluma

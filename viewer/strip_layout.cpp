/*
 * Fits the thumbnail strip's cells, pictures and presses onto one coordinate grid. stripLayout
 * turns the strip's height into a cell grid, cellOrigin and cellPictureRect place cell k on it,
 * and pickStripCell runs the other way, from a point back to an image number. The cell sizes
 * appear as literals in several functions here as well as in the layout, so a change to one has to
 * be made in all of them.
 */
#include "viewer/strip_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/numbers.h"

namespace veluma {

namespace {
// Rounds up so that a partly visible last row still gets its cells: a height of 549 gives 6 large
// rows or 11 small ones.
int ceilDiv(int a, int b) {
    return a <= 0 ? 0 : (a + b - 1) / b;
}
// Plain integer division rounds toward zero and would put y = -1 in row 0; the floor gives row -1,
// so a point above the strip does not pick from the first row.
int floorDiv(int a, int b) {
    return static_cast<int>(std::floor(static_cast<double>(a) / b));
}
} // namespace

StripLayout stripLayout(bool large, int height) {
    StripLayout l;
    if (large) {
        l.columns = 1;
        l.cellWidth = 154;
        l.cellHeight = 100;
        l.boxWidth = 146;
        l.boxHeight = 92;
        l.cells = ceilDiv(height, 100);
        l.lineStep = 1;
        l.pageStep = l.cells;
    } else {
        l.cells = 2 * ceilDiv(height, 50);
        l.lineStep = 2;
        l.pageStep = l.cells;
    }
    return l;
}

// Counts only whole rows, so that the last image can be scrolled fully into view. Large cells at
// height 549 have 5 whole rows, so 20 images give 16 and the last position shows 16 to 20. Small
// cells have 10 rows of two; 25 images round up to 26, giving 26 - 20 + 1 = 7, an odd value that
// keeps the pairs in their columns.
int stripScrollMaximum(bool large, int height, int imageCount) {
    if (large) {
        const int rows = height / 100;
        return rows < imageCount ? imageCount - rows + 1 : 1;
    }
    const int rows = height / 50;
    return 2 * rows < imageCount ? 2 * ceilDiv(imageCount, 2) - 2 * rows + 1 : 1;
}

QPoint cellOrigin(const StripLayout& layout, int k) {
    if (layout.columns == 1) return QPoint(0, layout.cellHeight * (k - 1));
    const int row = (k - 1) / 2;
    return QPoint(k % 2 == 0 ? layout.cellWidth + 2 : 0, layout.cellHeight * row);
}

QRect cellPictureRect(const StripLayout& layout, int k, int w, int h) {
    if (w <= 0 || h <= 0) return {};
    const int bw = layout.boxWidth, bh = layout.boxHeight;
    int x, y, dw, dh;
    // The smaller of the two scales decides which side fills the box. A 400 x 200 picture in the
    // 146 x 92 box is limited by its width: it becomes 146 x 73 and y is 4 + floor(19 / 2) = 13.
    if (static_cast<double>(bw) / w < static_cast<double>(bh) / h) {
        const double s = static_cast<double>(bw) / w;
        x = 4;
        y = 4 + static_cast<int>(std::floor((bh - h * s) / 2));
        dw = bw;
        // A picture thinner than a pixel at the cell's scale still shows one.
        dh = std::max(1, whole(static_cast<double>(h) * bw / w));
    } else {
        const double s = static_cast<double>(bh) / h;
        x = 4 + static_cast<int>(std::floor((bw - w * s) / 2));
        y = 4;
        dw = std::max(1, whole(static_cast<double>(w) * bh / h));
        dh = bh;
    }
    const QPoint o = cellOrigin(layout, k);
    return QRect(o.x() + x, o.y() + y, dw, dh);
}

StripPick pickStripCell(bool large, int x, int y, int first, int imageCount) {
    StripPick pick;
    if (large) {
        const int row = floorDiv(y, 100);
        pick.cellOrigin = QPoint(0, row * 100);
        if (x > 154) return pick;
        pick.image = first + row;
    } else {
        const int row = floorDiv(y, 50);
        // The pixel between the two columns, x = 78, counts for the right-hand cell.
        if (x <= 77) {
            pick.image = first + 2 * row;
            pick.cellOrigin = QPoint(0, row * 50);
        } else {
            pick.image = first + 2 * row + 1;
            pick.cellOrigin = QPoint(79, row * 50);
        }
    }
    // An imageCount of 0 turns every pick into 0, which is how a caller without images gets none.
    if (pick.image < 1 || pick.image > imageCount) pick.image = 0;
    return pick;
}

bool isDoubleClick(long long t1, long long t2, int x1, int x2, int y1, int y2,
                   int systemIntervalTicks) {
    if (std::abs(x1 - x2) >= 5 || std::abs(y1 - y2) >= 5) return false;
    const long long dt = t1 > t2 ? t1 - t2 : t2 - t1;
    return dt <= systemIntervalTicks || dt <= 50;
}

} // namespace veluma

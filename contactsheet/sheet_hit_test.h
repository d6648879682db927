#pragma once
// The contact sheet's cell geometry on the preview canvas: the insets, bands
// and cell size of one sheet in points, the cell rectangles at preview scale
// and the cell under a point. Plain values, no widgets; the press and the
// release of a drag on the sheet canvas both find their cell here.

#include <functional>

#include <QString>

namespace veluma {

// What shapes one sheet: the printable area, the grid and the options.
struct ContactLayoutInput {
    int printableWidth = 0;  // AW, points
    int printableHeight = 0; // AH, points
    int rows = 1;
    int cols = 1;
    int gap = 0; // points
    QString punchLocation; // "Left", "Right" or "Book"
    int pathnameSize = 0;  // points
    int marginTop = 0, marginBottom = 0, marginLeft = 0, marginRight = 0;
    int pageCaptionSize = 0, subCaptionSize = 0, subCaptionGap = 0;
    bool punchOff = false;
    bool pageColor = false;
    bool background = false;
    bool pageCaption = false;
    bool subCaption = false; // read only while pageCaption is on
    bool pathName = false;
    bool pageNumber = false;
    bool squareBounds = false;
};

// One sheet's layout in points, and the background insets it implies.
struct ContactLayout {
    int L = 0, R = 0, T = 0, B = 0;
    double CW = 0, CH = 0;
    double SX = 0, SY = 0;
    int bkgndTop = 0, bkgndLeft = 0, bkgndRight = 0, bkgndBottom = 0;
};

// The layout of sheet `sheet` (from 1); the punch side of "Book" alternates.
ContactLayout computeContactLayout(const ContactLayoutInput& in, int sheet);

// A cell on the canvas: left and top in whole pixels, size in real pixels.
struct CanvasCell {
    int x = 0, y = 0;
    double w = 0, h = 0;
    // Strictly inside: the left and top edge lines and x + w, y + h are outside.
    bool contains(int px, int py) const { return x < px && px < x + w && y < py && py < y + h; }
};

// The rectangle of row i and column j (from 1) at scale s pixels per point.
CanvasCell contactCellRect(const ContactLayout& l, int gap, int i, int j, double s);

// The cell under (px, py): rows outer, columns inner, the last one that
// contains the point decides. Row and column are 0 when none does. `step`
// runs after every cell and every row (the window hands the event loop a turn).
struct CellHit {
    int row = 0, column = 0;
    CanvasCell cell;
    bool hit() const { return row != 0; }
};
CellHit contactCellAt(const ContactLayout& l, int gap, int rows, int cols, double s, int px, int py,
                      const std::function<void()>& step = {});

} // namespace veluma

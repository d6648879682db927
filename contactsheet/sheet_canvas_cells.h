#pragma once
// The cells of the sheet shown on the preview canvas: the renderer's cells,
// at the preview scale, and the cell under a point. The press and the release
// of a drag find their cell here, so a click picks the cell drawn under it.
// Plain values, no widgets.

#include <functional>

#include "contactsheet/sheet_geometry.h"
#include "platform/points_per_pixel.h"

namespace contactsheet {

// A cell on the canvas. Its edges are the renderer's cell edges (whole points)
// at the preview scale; x and y are its top-left corner in whole pixels.
struct CanvasCell {
    int x = 0, y = 0;
    double left = 0, top = 0, right = 0, bottom = 0; // canvas pixels
    double width() const { return right - left; }
    double height() const { return bottom - top; }
    // Strictly inside: the left and top edge lines and the right and bottom
    // edges themselves are outside.
    bool contains(int px, int py) const {
        return left < px && px < right && top < py && py < bottom;
    }
};

// The cell of row and column (from 1) on a canvas that shows the printable
// area through s, across and down at the ratios its whole pixels give.
CanvasCell canvas_cell(const ContactLayout& l, int row, int column, veluma::PointsPerPixel s);

// The cell under (px, py): rows outer, columns inner, the last one that
// contains the point decides. Row and column are 0 when none does. `step`
// runs after every cell and every row (the window hands the event loop a turn).
struct CellHit {
    int row = 0, column = 0;
    CanvasCell cell;
    bool hit() const { return row != 0; }
};
CellHit cell_at(const ContactLayout& l, int rows, int cols, veluma::PointsPerPixel s, int px,
                int py, const std::function<void()>& step = {});

} // namespace contactsheet

// The contact sheet's cells on the preview canvas.

#include "contactsheet/sheet_canvas_cells.h"

#include "platform/numbers.h"

namespace contactsheet {

CanvasCell canvas_cell(const ContactLayout& l, int row, int column, veluma::PointsPerPixel s) {
    // The renderer draws a cell from its whole-point origin over whole points,
    // and the canvas shows that page picture stretched over itself.
    const CellOrigin o = cell_origin(l, row, column);
    CanvasCell c;
    c.left = s.canvasX(o.x);
    c.top = s.canvasY(o.y);
    c.right = s.canvasX(o.x + veluma::whole(l.cell_width));
    c.bottom = s.canvasY(o.y + veluma::whole(l.cell_height));
    c.x = veluma::whole(c.left);
    c.y = veluma::whole(c.top);
    return c;
}

CellHit cell_at(const ContactLayout& l, int rows, int cols, veluma::PointsPerPixel s, int px,
                int py, const std::function<void()>& step) {
    CellHit found;
    for (int i = 1; i <= rows; ++i) {
        for (int j = 1; j <= cols; ++j) {
            const CanvasCell c = canvas_cell(l, i, j, s);
            if (c.contains(px, py)) found = {i, j, c};
            if (step) step();
        }
        if (step) step();
    }
    return found;
}

} // namespace contactsheet

#pragma once
// The main window's side of the contact sheet preview: the layout of the
// sheet shown, with its scale on the canvas.

#include "contactsheet/sheet_canvas_cells.h"
#include "platform/points_per_pixel.h"

class Window1;

namespace contactsheet {

// The sheet the canvas shows, laid out by the renderer's rules from the
// window's settings; computing it stores the background insets in the window.
struct ShownSheet {
    ContactLayout layout;
    // The printable area on the canvas, which the page picture is stretched over.
    veluma::PointsPerPixel unit;
    int sheetsBefore = 0;
};
ShownSheet shown_sheet(Window1& w);

} // namespace contactsheet

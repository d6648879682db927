#pragma once
// What the page canvas's press, drag and release share in the main window:
// the canvas's mapping to page points as the window holds it now, the stored
// frame in the form the geometry takes, the measuring of a page text, and
// the position and size readouts.

#include "pagelayout/edit_geometry.h"

class Window1;
class p_layout;
class pagetext;

namespace veluma::editing {

// Points per canvas pixel of page_layout_cv for the current page setup.
PointsPerPixel windowPointsPerPixel(const Window1& w);

FrameBox frameBox(const p_layout& f);

// Lays the page text out with the window's text engine without drawing it,
// which leaves the corners of its turned block (page points) in d_rect.
void measurePageText(Window1& w, const pagetext& t);

// "X: … in  Y: … in": the distances of the point (x, y) of the printable
// area from the paper's left and top edges.
void writePositionReadout(Window1& w, int x, int y);
// The size readout; with now, image_size is repainted at once.
void writeSizeReadout(Window1& w, double width, double height, bool now);
// Both readouts of the selected frame as it stands, or empty ones when no
// frame is selected; the remove tool is offered for a selected frame or page
// text only.
void showSelection(Window1& w);

} // namespace veluma::editing

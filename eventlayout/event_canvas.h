#pragma once
// Where the Event Layout page's preview goes: the paper at the page setup's
// proportions in the room left of the "Event Layouts" group, the canvas over
// its printable area, the page scroll bar under it and the status and size
// readouts below, in whole window pixels. The page leaves the preview the
// same room as the Page Layout page does, so both share one geometry.

#include "mainwindow/page_preview_geometry.h"

namespace eventlayout {

// groupLeft is the left edge of GroupBox5, printTextWidth that of print_text_size3.
using EventCanvasInput = veluma::LayoutCanvasInput;
using EventCanvasLayout = veluma::LayoutCanvasGeometry;

inline EventCanvasLayout layoutEventCanvas(const EventCanvasInput& in) {
    return veluma::layoutPageCanvas(in);
}

} // namespace eventlayout

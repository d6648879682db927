#pragma once
// The placement options as the Page Layout page's controls set them, and the
// page scroll bar and status line that every re-layout ends with.

#include <functional>

#include "pagelayout/placement.h"

class Window1;

namespace pagelayout {

// Printable area, gap, top and left starts, shadow, file names, caption
// size and measure; logging through the debug log and handing back to the
// event loop.
PlacementOptions placementOptions(Window1& w);

// The width of a text in the frames' caption font at their caption size, as
// the frames' labels measure it.
CaptionMeasure captionMeasure(const Window1& w);

// The hand-back of the layout loops: once per step they give the event loop
// its turn, at most every few milliseconds, so that a large layout stays
// responsive without paying for an empty turn of the loop at every step.
std::function<void()> layoutYield();

// The page scroll bar over pages 1..count at page, enabled only with two or
// more pages, and the page status line ("Page 2 of 3", "Page 1 of 1").
void showPageRange(Window1& w, int count, int page);

} // namespace pagelayout

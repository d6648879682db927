#pragma once
// The geometry of the Image Adjust window: fitting a picture centred into a
// target, the two-column thumbnail grid of the library browsers with its
// scroll range and hit test, and the hit zones of the button strips. Pixels;
// no widgets.

namespace veluma::masks {

// Where a source of sw x sh lands when fitted, proportions kept, into a
// target of tw x th: it fills one axis and is centred on the other, the
// centring offset floored (an odd free pixel lies right or below).
struct Placement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
Placement fitCentred(int tw, int th, int sw, int sh);

// Library browser: cells of 66 x 50 in two columns (the right one at x = 68).
inline constexpr int kCellWidth = 66;
inline constexpr int kCellHeight = 50;
inline constexpr int kRightColumn = 68;

// Cells drawn on a canvas of height h: whole rows and a cut-off last row.
int browserCells(int canvasHeight);
// The scroll bar's maximum for a library of count pictures.
int browserMaximum(int count, int canvasHeight);
// Where thumbnail of w x h goes in cell i (from 1) of the grid.
Placement browserCellPlacement(int cell, int w, int h);

// A press in the browser at (x, y) with the scroll bar at value: the library
// index of the cell pressed and the selection mark's top-left corner.
struct BrowserHit {
    int index = 0;
    int markLeft = 0;
    int markTop = 0;
};
BrowserHit browserHit(int x, int y, int value);

// Button strips: a 2-pixel margin, then buttons of a fixed width.
inline constexpr int kActionButtonWidth = 59;
inline constexpr int kRotationButtonWidth = 30;

// The button index of a press or release at x (truncating division; the
// margin is not subtracted, so the zones lie 2 pixels left of the pictures).
int stripButton(int x, int buttonWidth);
// A release counts when it lies strictly inside the strip (column 0 and row 0
// count as outside) over the button that took the press.
bool stripReleaseCounts(int x, int y, int width, int height, int buttonWidth, int pressed);

} // namespace veluma::masks

/*
 * Works out in plain numbers where pictures, thumbnails and buttons lie, keeping no state between
 * calls. Fitting takes the smaller of the two axis ratios, so the source fills one axis and stays
 * inside the other. The browser functions share one numbering, odd cells left and even cells
 * right, and the hit test adds the scroll value to a cell's place to get its library index.
 */
#include "masks/adjust_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/numbers.h"

namespace veluma::masks {

Placement fitCentred(int tw, int th, int sw, int sh) {
    Placement p;
    if (sw <= 0 || sh <= 0) return p;
    const double rw = static_cast<double>(tw) / sw;
    const double rh = static_cast<double>(th) / sh;
    double s;
    if (rw < rh) {
        s = rw;
        p.y = whole(std::floor((th - sh * s) / 2));
    } else {
        s = rh;
        p.x = whole(std::floor((tw - sw * s) / 2));
    }
    p.width = whole(sw * s);
    p.height = whole(sh * s);
    return p;
}

int browserCells(int canvasHeight) {
    return whole(std::ceil(canvasHeight / static_cast<double>(kCellHeight))) * 2;
}

int browserMaximum(int count, int canvasHeight) {
    const int visible = whole(std::floor(canvasHeight / static_cast<double>(kCellHeight))) * 2;
    // With 11 pictures on 222 pixels, 4 whole rows show 8 cells, so the maximum is 12 - 8 + 1 = 5,
    // and from there the last whole row starts at 11.
    if (visible < count) return whole(std::ceil(count / 2.0)) * 2 - visible + 1;
    return 1;
}

Placement browserCellPlacement(int cell, int w, int h) {
    Placement p;
    if (w <= 0 || h <= 0) return p;
    double scale;
    int xo = 0, yo = 0;
    if (static_cast<double>(kCellWidth) / w < static_cast<double>(kCellHeight) / h) {
        scale = static_cast<double>(kCellWidth) / w;
        yo = whole(std::floor((kCellHeight - h * scale) / 2));
    } else {
        scale = static_cast<double>(kCellHeight) / h;
        xo = whole(std::floor((kCellWidth - w * scale) / 2));
    }
    p.x = cell % 2 == 1 ? xo : xo + kRightColumn;
    p.y = yo + kCellHeight * ((cell - 1) / 2);
    p.width = whole(w * scale);
    p.height = whole(h * scale);
    return p;
}

// A press at (70, 120) with the bar at 5 falls in row 2, right column: index 2 * 2 + 5 + 1 = 10,
// mark at (68, 100).
BrowserHit browserHit(int x, int y, int value) {
    BrowserHit hit;
    // The top pixel row (y = 0) belongs to the first row of cells, not to a
    // row above the canvas that would name indices before the first shown.
    const int row = std::max(0, whole(std::ceil(y / static_cast<double>(kCellHeight))) - 1);
    if (x <= kCellWidth) {
        hit.index = row * 2 + value;
        hit.markLeft = 0;
    } else {
        hit.index = row * 2 + value + 1;
        hit.markLeft = kRightColumn;
    }
    hit.markTop = row * kCellHeight;
    return hit;
}

int stripButton(int x, int buttonWidth) {
    return x / buttonWidth;
}

bool stripReleaseCounts(int x, int y, int width, int height, int buttonWidth, int pressed) {
    return x > 0 && x < width && y > 0 && y < height && stripButton(x, buttonWidth) == pressed;
}

} // namespace veluma::masks

#pragma once
// Geometry of the thumbnail strip: its two layouts (one column of large cells
// or two columns of small ones), the scroll range, where each cell and its
// picture go, which image a press picks, and the double-click test.

#include <QPoint>
#include <QRect>

namespace veluma {

struct StripLayout {
    int columns = 2;
    int cellWidth = 77, cellHeight = 50;
    int boxWidth = 69, boxHeight = 42; // the picture box inside a cell
    int cells = 0;                     // cells drawn for the strip's height
    int lineStep = 2, pageStep = 0;
};

// The layout for a strip height; large is the one-column layout.
StripLayout stripLayout(bool large, int height);

// The strip scroll bar's maximum (its minimum is always 1).
int stripScrollMaximum(bool large, int height, int imageCount);

// Origin of cell k (k from 1) in the strip's coordinates.
QPoint cellOrigin(const StripLayout& layout, int k);

// The rectangle a w x h picture covers in cell k, centred in its picture box.
QRect cellPictureRect(const StripLayout& layout, int k, int w, int h);

// The image a press at (x, y) picks with first in the first cell: 0 for none.
struct StripPick {
    int image = 0;
    QPoint cellOrigin; // of the cell under the press (also when it holds no image)
};
StripPick pickStripCell(bool large, int x, int y, int first, int imageCount);

// Two presses make a double click when they lie less than 5 pixels apart on
// each axis and no further apart in time than the larger of the system's
// interval and 50 ticks. Times in ticks, positions in pixels.
bool isDoubleClick(long long t1, long long t2, int x1, int x2, int y1, int y2,
                   int systemIntervalTicks);

} // namespace veluma

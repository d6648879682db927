#pragma once
// The eleven watermark positions as a grid: three columns (left, centre,
// right) crossed with three rows (top, middle, bottom), and the two extra
// rows a quarter from the top and the bottom, both in the centre column.
// Text and image watermarks each give their own columns and rows.

#include <QPoint>

#include "effects/page_appearance_state.h"
#include "platform/numbers.h"

namespace watermark {

struct PositionGrid {
    double left = 0, centre = 0, right = 0;
    double top = 0, middle = 0, bottom = 0;
    double oneQuarter = 0, threeQuarters = 0;
};

// The grid point of position index (0..10); an unknown index is the centre.
inline QPoint grid_position(int index, const PositionGrid& g) {
    double x = g.centre, y = g.middle;
    switch (index) {
    case veluma::WmTopLeft:
        x = g.left;
        y = g.top;
        break;
    case veluma::WmTop:
        y = g.top;
        break;
    case veluma::WmTopRight:
        x = g.right;
        y = g.top;
        break;
    case veluma::WmLeft:
        x = g.left;
        break;
    case veluma::WmRight:
        x = g.right;
        break;
    case veluma::WmBottomLeft:
        x = g.left;
        y = g.bottom;
        break;
    case veluma::WmBottom:
        y = g.bottom;
        break;
    case veluma::WmBottomRight:
        x = g.right;
        y = g.bottom;
        break;
    case veluma::WmThreeQuarters:
        y = g.threeQuarters;
        break;
    case veluma::WmOneQuarter:
        y = g.oneQuarter;
        break;
    default:
        break;
    }
    return QPoint(veluma::whole(x), veluma::whole(y));
}

} // namespace watermark

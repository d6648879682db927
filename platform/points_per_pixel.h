#pragma once
// The mapping between the page points of a printable area and the pixels of
// a canvas that shows it, across and down. It keeps both sizes, so that each
// way is one product over one size and rounds once: a cell or frame edge
// lands on the same pixel whichever canvas draws it or tests a press on it.

#include <cmath>

#include "platform/numbers.h"

namespace veluma {

class PointsPerPixel {
  public:
    // One to one.
    PointsPerPixel() = default;
    // A printable area or a canvas of no size, in either direction, maps that
    // direction one to one.
    PointsPerPixel(int printWidth, int printHeight, int canvasWidth, int canvasHeight) {
        if (printWidth > 0 && canvasWidth > 0) {
            printW_ = printWidth;
            canvasW_ = canvasWidth;
        }
        if (printHeight > 0 && canvasHeight > 0) {
            printH_ = printHeight;
            canvasH_ = canvasHeight;
        }
    }

    // The down ratio in both directions, for the drags that keep the
    // canvas's height ratio across as well.
    PointsPerPixel down() const { return {printH_, printH_, canvasH_, canvasH_}; }

    // A page length or position in points as canvas pixels, unrounded.
    double canvasX(double points) const { return points * canvasW_ / printW_; }
    double canvasY(double points) const { return points * canvasH_ / printH_; }
    // The same as whole canvas pixels.
    int pixelsX(double points) const { return whole(canvasX(points)); }
    int pixelsY(double points) const { return whole(canvasY(points)); }
    // A canvas length or position in pixels as page points, unrounded.
    double pointsX(double pixels) const { return pixels * printW_ / canvasW_; }
    double pointsY(double pixels) const { return pixels * printH_ / canvasH_; }
    // The second rule, of a canvas whose drawing lies where the print lands
    // within half a pixel (the event canvas): an edge in points on the canvas
    // pixel boundary nearest to it.
    int nearestPixelX(double points) const {
        return static_cast<int>(std::lround(points / (static_cast<double>(printW_) / canvasW_)));
    }
    int nearestPixelY(double points) const {
        return static_cast<int>(std::lround(points / (static_cast<double>(printH_) / canvasH_)));
    }

  private:
    int printW_ = 1, printH_ = 1;
    int canvasW_ = 1, canvasH_ = 1;
};

} // namespace veluma

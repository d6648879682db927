#pragma once
// Geometry of editing the page layout by hand, in canvas pixels and page
// points (mapped by veluma::PointsPerPixel): the handle zones of the selected frame,
// the snap grid, the previews and commits of a move, a corner resize and an
// edge crop, the selection marks, the size nudge, the quarter turns of the
// frame commands and the readout texts. No widgets; every real becomes an
// integer through veluma::whole.

#include <array>

#include <QPoint>
#include <QString>

#include "platform/points_per_pixel.h"

class p_layout;

namespace veluma::editing {

struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
};

// A frame's rectangle on the canvas.
PixelRect frameCanvasRect(int x_pt, int y_pt, double x_size, double y_size, PointsPerPixel s);
// Both edges count as inside.
bool insideRect(const PixelRect& r, int x, int y);

// Which handles of a frame's rectangle a press at (x, y) grabs: corners
// first, and the side midpoints only when no corner was grabbed.
struct Handles {
    bool topLeft = false, topRight = false, bottomLeft = false, bottomRight = false;
    bool top = false, left = false, bottom = false, right = false;
    bool corner() const { return topLeft || topRight || bottomLeft || bottomRight; }
    bool edge() const { return top || left || bottom || right; }
};
Handles handlesAt(const PixelRect& r, int x, int y);

// The multiple of grid nearest to value (halves away from zero).
int snapToGrid(int value, int grid);

// The move preview: the frame's snapped top-left in points, and its
// rectangle on the canvas at the size it had at the press. Both axes go by
// the canvas's down ratio, as do the text outline, the corner resize and the
// drop point below.
struct MovePreview {
    int px = 0, py = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
};
MovePreview movePreview(int x, int y, int offsetX, int offsetY, int boxWidth, int boxHeight,
                        PointsPerPixel s, int grid);
// The position a released move commits, one point past the pointer's corner before snapping.
QPoint moveCommit(int x, int y, int offsetX, int offsetY, PointsPerPixel s, int grid);

// The moved outline of a page text: its measured block's four corners (page
// points, x and y at indexes 1 to 8) on the canvas, shifted by (dx, dy) pixels.
std::array<int, 8> textOutline(const std::array<int, 9>& cornersInPoints, PointsPerPixel s, int dx,
                               int dy);

// The frame as stored, for the resize and the crop.
struct FrameBox {
    int x_pt = 0, y_pt = 0;
    float x_size = 0, y_size = 0;
    int rot = 0;
    float cx_pt = 0, cy_pt = 0, cx_size = 0, cy_size = 0;
};

struct Corners {
    bool topLeft = false, topRight = false, bottomLeft = false, bottomRight = false;
};

// One event of a corner drag: the pending rectangle keeps the frame's aspect
// ratio and its opposite corner. Refused (accepted false) when a side would
// be 35 points or less.
struct ResizeResult {
    bool accepted = false;
    float x = 0, y = 0, width = 0, height = 0;             // canvas pixels
    float x_pt = 0, y_pt = 0, width_pt = 0, height_pt = 0; // the same, in points
};
ResizeResult cornerResize(const FrameBox& f, Corners c, int pressX, int pressY, int x, int y,
                          PointsPerPixel s);

struct Edges {
    bool top = false, bottom = false, left = false, right = false;
};

// One event of an edge crop: the grabbed side moves inward, the frame's
// outer rectangle and its crop window lose the same strip, and the veil is
// that strip on the canvas. The cut always leaves at least one canvas pixel.
struct CropResult {
    float x_pt = 0, y_pt = 0, width = 0, height = 0; // points
    float cx_pt = 0, cy_pt = 0, cx_size = 0, cy_size = 0;
    int veilLeft = 0, veilTop = 0, veilRight = 0, veilBottom = 0; // canvas pixels
};
CropResult edgeCrop(const FrameBox& f, Edges e, int pressX, int pressY, int x, int y,
                    PointsPerPixel s);

// The selection marks of a rectangle: four discs (left, top of an 8 x 8 oval)
// at the corners and four diamonds (x, y of four points) at the side midpoints,
// in the order top, bottom, left, right.
struct SelectionMarks {
    std::array<QPoint, 4> discs;
    std::array<std::array<int, 8>, 4> diamonds;
};
SelectionMarks selectionMarks(int x, int y, int width, int height);

// The size after one press of the nudge arrows: the width times factor, the
// height from it through the frame's ratio.
struct Size2 {
    float width = 0, height = 0;
};
Size2 nudgedSize(float width, float height, double factor);

// Whose turn follows a frame's: its mask's only when it has one (a frame
// turned on the page), or always (a frame added with its image's turn, whose
// mask chosen later is turned with the image).
enum class MaskTurn { WhenMasked, Always };
// The one turner of frames: the frame by turns quarter turns in place, rot,
// the mask's turns as mask says, and the sides exchanged for an odd turn.
void turnFrame(p_layout& frame, int turns, MaskTurn mask = MaskTurn::WhenMasked);

// The drop point in points from the canvas pixel (dx, dy), snapped to the grid.
QPoint dropPosition(int dx, int dy, PointsPerPixel s, int grid);

// A length in inches (factor 1) or centimetres (2.54) cut after two decimals.
QString lengthNumber(double points, bool inches);
// "W x H in" or "W x H cm".
QString sizeReadout(double width, double height, bool inches);

} // namespace veluma::editing

/*
 * Calculates handles, rectangles, crop windows and readout texts from pointer positions and stored
 * frames; turnFrame alone changes a frame it is given. handlesAt tells what a press grabs, and
 * cornerResize and edgeCrop work from the stored frame, the press and the present pointer, so no
 * rounding adds up from event to event. moveCommit gives the position that a release stores. A
 * calculation takes its ratios either from s or from s.down() throughout, since mixing them would
 * put positions and sizes on different scales.
 */
#include "pagelayout/edit_geometry.h"

#include <algorithm>
#include <cmath>

#include "pagelayout/p_layout.h"
#include "platform/numbers.h"
#include "platform/quarter_turns.h"

namespace veluma::editing {

// Position and size become whole pixels separately, so right() and bottom() can be a pixel away
// from the converted far edge.
PixelRect frameCanvasRect(int x_pt, int y_pt, double x_size, double y_size, PointsPerPixel s) {
    return {s.pixelsX(x_pt), s.pixelsY(y_pt), s.pixelsX(x_size), s.pixelsY(y_size)};
}

bool insideRect(const PixelRect& r, int x, int y) {
    return x >= r.left && x <= r.right() && y >= r.top && y <= r.bottom();
}

namespace {

// Both limits count: a centre of 100 takes 96 to 104, nine pixels, and a centre of 100.5 takes 97
// to 104, eight.
bool near(double value, double centre) {
    return value >= centre - 4 && value <= centre + 4;
}

} // namespace

// On a frame 8 pixels wide or less one press can grab a left and a right corner together;
// cornerResize settles which one counts.
Handles handlesAt(const PixelRect& r, int x, int y) {
    Handles h;
    const int l = r.left, t = r.top, rt = r.right(), b = r.bottom();
    h.topLeft = near(x, l) && near(y, t);
    h.topRight = near(x, rt) && near(y, t);
    h.bottomLeft = near(x, l) && near(y, b);
    h.bottomRight = near(x, rt) && near(y, b);
    if (h.corner()) return h;
    // The midpoints keep their half pixel.
    const double mx = l + r.width / 2.0;
    const double my = t + r.height / 2.0;
    h.top = near(x, mx) && near(y, t);
    h.left = near(x, l) && near(y, my);
    h.bottom = near(x, mx) && near(y, b);
    h.right = near(x, rt) && near(y, my);
    return h;
}

int snapToGrid(int value, int grid) {
    // A grid of 0 means no snapping and would otherwise divide by zero.
    if (grid == 0) return value;
    const int quotient = value / grid;
    // Integer division drops towards zero, so the remainder keeps the sign of value and both
    // directions snap alike: with grid 5, 18 gives 3 and 0.6, hence 20, and -18 gives -20.
    const int remainder = value - quotient * grid;
    const double fraction = double(remainder) / grid;
    return whole((quotient + std::round(fraction)) * double(grid));
}

MovePreview movePreview(int x, int y, int offsetX, int offsetY, int boxWidth, int boxHeight,
                        PointsPerPixel s, int grid) {
    const PointsPerPixel d = s.down();
    MovePreview m;
    m.px = snapToGrid(whole(d.pointsX(x - offsetX)), grid);
    m.py = snapToGrid(whole(d.pointsY(y - offsetY)), grid);
    // The canvas corner is mapped back from the snapped points, so the preview jumps along the
    // grid instead of following the pointer.
    m.left = whole(d.canvasX(m.px));
    m.top = whole(d.canvasY(m.py));
    m.right = whole(d.canvasX(m.px) + boxWidth);
    m.bottom = whole(d.canvasY(m.py) + boxHeight);
    return m;
}

QPoint moveCommit(int x, int y, int offsetX, int offsetY, PointsPerPixel s, int grid) {
    // The extra point can tip a value over the half: at one point per pixel, 104 becomes 105 and
    // snaps to 110 on a grid of 10.
    const int px = whole(s.pointsX(x - offsetX) + 1.0);
    const int py = whole(s.pointsY(y - offsetY) + 1.0);
    return {snapToGrid(px, grid), snapToGrid(py, grid)};
}

std::array<int, 8> textOutline(const std::array<int, 9>& c, PointsPerPixel s, int dx, int dy) {
    const PointsPerPixel d = s.down();
    std::array<int, 8> out{};
    for (int k = 0; k < 4; ++k) {
        // Corner k reads indexes 2k + 1 and 2k + 2, so c[0] is never used. The shift is in pixels
        // and is added after the conversion.
        out[2 * k] = whole(d.canvasX(c[2 * k + 1]) + dx);
        out[2 * k + 1] = whole(d.canvasY(c[2 * k + 2]) + dy);
    }
    return out;
}

ResizeResult cornerResize(const FrameBox& f, Corners c, int pressX, int pressY, int x, int y,
                          PointsPerPixel s) {
    const PointsPerPixel d = s.down();
    ResizeResult r;
    // A frame without height has no aspect ratio; it is refused before the division.
    if (f.y_size == 0) return r;
    const double aspect = double(f.x_size) / double(f.y_size);
    const float fx = float(d.canvasX(f.x_pt)), fy = float(d.canvasY(f.y_pt));
    const float fw = float(d.canvasX(f.x_size)), fh = float(d.canvasY(f.y_size));

    // Of several grabbed corners the last in the order below decides.
    double pullX = 0, pullY = 0;
    bool left = false, top = false;
    if (c.topLeft) {
        pullX = pressX - x;
        pullY = pressY - y;
        left = true;
        top = true;
    }
    if (c.topRight) {
        pullX = x - pressX;
        pullY = pressY - y;
        left = false;
        top = true;
    }
    if (c.bottomLeft) {
        pullX = pressX - x;
        pullY = y - pressY;
        left = true;
        top = false;
    }
    if (c.bottomRight) {
        pullX = x - pressX;
        pullY = y - pressY;
        left = false;
        top = false;
    }

    // Each axis proposes a size in the frame's ratio and the larger area wins. A 200 x 100 frame
    // pulled 10 right and 30 down gets 260 x 130 from the height and 210 x 105 from the width, so
    // dx is 60 and dy 30.
    const double h1 = fh + pullY, w1 = h1 * aspect;
    const double w2 = fw + pullX, h2 = w2 / aspect;
    const bool heightLed = w1 * h1 > w2 * h2;
    const double dx = (heightLed ? w1 : w2) - fw;
    const double dy = (heightLed ? h1 : h2) - fh;
    // Written as a negated test so that a NaN is refused too. A refused result holds only zeros,
    // so accepted must be read first.
    if (!(d.pointsX(fw + dx) > 35.0 && d.pointsY(fh + dy) > 35.0)) return r;

    r.accepted = true;
    r.width = float(fw + dx);
    r.height = float(fh + dy);
    // A left or top corner moves back by the growth, which holds the opposite corner still.
    r.x = left ? float(fx - dx) : fx;
    r.y = top ? float(fy - dy) : fy;
    r.x_pt = float(d.pointsX(r.x));
    r.y_pt = float(d.pointsY(r.y));
    r.width_pt = float(d.pointsX(r.width));
    r.height_pt = float(d.pointsY(r.height));
    return r;
}

namespace {

enum Axis { AxisX, AxisY };
struct CropStep {
    Axis axis;
    bool shift; // the window's start moves too, not only its size
};

// Which crop axis each side drives, by the frame's quarter turns 0 to 3.
constexpr CropStep kTop[4] = {{AxisY, true}, {AxisX, true}, {AxisY, false}, {AxisX, false}};
constexpr CropStep kBottom[4] = {{AxisY, false}, {AxisX, false}, {AxisY, true}, {AxisX, true}};
constexpr CropStep kLeft[4] = {{AxisX, true}, {AxisY, false}, {AxisX, false}, {AxisY, true}};
constexpr CropStep kRight[4] = {{AxisX, false}, {AxisY, true}, {AxisX, true}, {AxisY, false}};

enum Side { SideTop, SideBottom, SideLeft, SideRight };

// Fills the whole result from the stored frame and never builds on what r held, so a second call
// replaces the first instead of adding to it.
void cropSide(const FrameBox& f, Side side, int pressX, int pressY, int x, int y, PointsPerPixel s,
              CropResult& r) {
    const bool vertical = side == SideTop || side == SideBottom;
    const double size = vertical ? f.y_size : f.x_size;
    double m = 0;
    switch (side) {
    case SideTop:
        m = y - pressY;
        break;
    case SideBottom:
        m = pressY - y;
        break;
    case SideLeft:
        m = x - pressX;
        break;
    case SideRight:
        m = pressX - x;
        break;
    }
    // Outward is no movement; inward the cut stops one pixel short of the far side.
    const double most = std::max(0.0, (vertical ? s.canvasY(size) : s.canvasX(size)) - 1.0);
    m = std::clamp(m, 0.0, most);
    const double cut = vertical ? s.pointsY(m) : s.pointsX(m);

    const double x0 = s.canvasX(f.x_pt), y0 = s.canvasY(f.y_pt);
    const double w0 = s.canvasX(f.x_size), h0 = s.canvasY(f.y_size);
    r.x_pt = float(f.x_pt);
    r.y_pt = float(f.y_pt);
    r.width = f.x_size;
    r.height = f.y_size;
    // The veil starts as the whole frame; the switch below pulls in the one edge that bounds the
    // cut strip.
    r.veilLeft = whole(x0);
    r.veilTop = whole(y0);
    r.veilRight = whole(x0 + w0);
    r.veilBottom = whole(y0 + h0);
    switch (side) {
    case SideTop:
        // Start and height change by the same cut, so the bottom edge stays where it was.
        r.y_pt = float(f.y_pt + cut);
        r.height = float(f.y_size - cut);
        r.veilBottom = whole(y0 + m);
        break;
    case SideBottom:
        r.height = float(f.y_size - cut);
        r.veilTop = whole(y0 + h0 - m);
        break;
    case SideLeft:
        r.x_pt = float(f.x_pt + cut);
        r.width = float(f.x_size - cut);
        r.veilRight = whole(x0 + m);
        break;
    case SideRight:
        r.width = float(f.x_size - cut);
        r.veilLeft = whole(x0 + w0 - m);
        break;
    }

    r.cx_pt = f.cx_pt;
    r.cy_pt = f.cy_pt;
    r.cx_size = f.cx_size;
    r.cy_size = f.cy_size;
    // A side of no length would divide by zero below; the crop window stays as copied.
    if (size == 0) return;
    // The result indexes the four-entry tables, so it has to lie in 0 to 3.
    const int turns = clockwiseTurns(f.rot);
    const CropStep step = side == SideTop      ? kTop[turns]
                          : side == SideBottom ? kBottom[turns]
                          : side == SideLeft   ? kLeft[turns]
                                               : kRight[turns];
    // The crop window loses the same fraction as the frame. Cutting 50 of 200 points off the top
    // of an unturned frame gives 0.25 and 0.75, so a window starting at 10 with size 80 becomes 30
    // and 60.
    const double share = cut / size;
    const double keep = (size - cut) / size;
    if (step.axis == AxisX) {
        if (step.shift) r.cx_pt = float(f.cx_pt + share * f.cx_size);
        r.cx_size = float(f.cx_size * keep);
    } else {
        if (step.shift) r.cy_pt = float(f.cy_pt + share * f.cy_size);
        r.cy_size = float(f.cy_size * keep);
    }
}

} // namespace

CropResult edgeCrop(const FrameBox& f, Edges e, int pressX, int pressY, int x, int y,
                    PointsPerPixel s) {
    CropResult r;
    // With no side grabbed the frame comes back unchanged and the veil is empty.
    r.x_pt = float(f.x_pt);
    r.y_pt = float(f.y_pt);
    r.width = f.x_size;
    r.height = f.y_size;
    r.cx_pt = f.cx_pt;
    r.cy_pt = f.cy_pt;
    r.cx_size = f.cx_size;
    r.cy_size = f.cy_size;
    // Of several grabbed sides the last in this order stands.
    if (e.top) cropSide(f, SideTop, pressX, pressY, x, y, s, r);
    if (e.bottom) cropSide(f, SideBottom, pressX, pressY, x, y, s, r);
    if (e.left) cropSide(f, SideLeft, pressX, pressY, x, y, s, r);
    if (e.right) cropSide(f, SideRight, pressX, pressY, x, y, s, r);
    return r;
}

SelectionMarks selectionMarks(int x, int y, int width, int height) {
    SelectionMarks m;
    // The 4 taken off centres each 8 x 8 disc on its corner.
    m.discs = {QPoint(x - 4, y - 4), QPoint(x + width - 4, y - 4), QPoint(x - 4, y + height - 4),
               QPoint(x + width - 4, y + height - 4)};
    const double cx = x + width / 2.0;
    const double cy = y + height / 2.0;
    const int cxl = whole(cx - 4), cxm = whole(cx), cxr = whole(cx + 4);
    const int cyu = whole(cy - 4), cym = whole(cy), cyd = whole(cy + 4);
    const int r = x + width, b = y + height;
    // For x 10, y 20 and width 50 the top diamond is (31, 20), (35, 14), (39, 20), (35, 27).
    m.diamonds[0] = {cxl, y, cxm, y - 6, cxr, y, cxm, y + 7};
    m.diamonds[1] = {cxl, b + 1, cxm, b - 6, cxr, b + 1, cxm, b + 7};
    m.diamonds[2] = {x, cyd, x - 6, cym, x, cyu, x + 7, cym};
    m.diamonds[3] = {r + 1, cyd, r - 6, cym, r + 1, cyu, r + 7, cym};
    return m;
}

Size2 nudgedSize(float width, float height, double factor) {
    const float ratio = float(double(width) / double(height));
    const float w = float(double(width) * factor);
    // The height follows from the new width, not from the factor: 300 x 200 by 1.5 gives 450, then
    // 450 / 1.5 = 300.
    const float h = float(double(w) / double(ratio));
    return {w, h};
}

// The top-left corner stays, not the centre: 300 x 200 at (50, 40) becomes 200 x 300 at (50, 40)
// after one turn. The crop window is passed on untouched, because edgeCrop allows for the turn
// through rot.
void turnFrame(p_layout& f, int turns, MaskTurn mask) {
    const bool across = turnsAcross(turns);
    const float w = across ? f.y_size() : f.x_size();
    const float h = across ? f.x_size() : f.y_size();
    const bool maskTurns = mask == MaskTurn::Always || f.mask() != 0;
    const int rotM = maskTurns ? f.rot_m() + turns : f.rot_m();
    f.loader(f.page(), f.x_pt(), f.y_pt(), f.rot() + turns, w, h, f.image(), f.mask(), rotM,
             f.cx_pt(), f.cy_pt(), f.cx_size(), f.cy_size(), f.over(), f.rot_o(), f.cap());
}

// Unlike moveCommit, this adds no point before snapping.
QPoint dropPosition(int dx, int dy, PointsPerPixel s, int grid) {
    const PointsPerPixel d = s.down();
    return {snapToGrid(whole(d.pointsX(dx)), grid), snapToGrid(whole(d.pointsY(dy)), grid)};
}

QString lengthNumber(double points, bool inches) {
    const double factor = inches ? 1.0 : 2.54;
    // At 72 points to the inch, 100 points are 1.388 inches and show as 1.38, cut and not rounded.
    // The search needs a point as decimal sign, and shorter texts are not padded.
    const QString s = Str(points / 72.0 * factor);
    const int p = s.indexOf(QLatin1Char('.'));
    return p >= 0 ? s.left(p + 3) : s;
}

QString sizeReadout(double width, double height, bool inches) {
    return lengthNumber(width, inches) + QStringLiteral(" x ") + lengthNumber(height, inches) +
           (inches ? QStringLiteral(" in") : QStringLiteral(" cm"));
}

} // namespace veluma::editing

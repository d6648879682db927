// The geometry of editing the page layout by hand: handle zones, the snap
// grid, move, resize and crop previews and commits, selection marks, the
// size nudge, quarter turns and the readout texts.

#include <gtest/gtest.h>

#include "pagelayout/edit_geometry.h"
#include "pagelayout/p_layout.h"
#include "platform/numbers.h"

using namespace veluma::editing;
using veluma::PointsPerPixel;
using veluma::whole;

namespace {

// Two points to a pixel both ways.
const PointsPerPixel kTwo(2, 2, 1, 1);

// Corner zones reach 4 pixels from the corner both ways, the last pixel included: x = 96 still
// grabs the corner at 100, x = 95 does not. Edge zones are measured from the unrounded midpoint,
// so 109 and 116 lie 3.5 away and grab the top, while 108 and 117 lie 4.5 away and miss.
TEST(EditGeometry, HandleZones) {
    // Frame at (100, 50), 25 x 40 pixels: the top midpoint is at x = 112.5.
    const PixelRect r{100, 50, 25, 40};
    struct Case {
        int x, y;
        const char* grabs; // tl tr bl br t l b r, or "" for none
    } cases[] = {
        {96, 46, "tl"},  {95, 46, ""},   {104, 54, "tl"}, {129, 46, "tr"}, {96, 94, "bl"},
        {129, 94, "br"}, {109, 50, "t"}, {108, 50, ""},   {116, 54, "t"},  {117, 50, ""},
        {100, 70, "l"},  {112, 90, "b"}, {125, 74, "r"},  {112, 70, ""},
    };
    for (const Case& c : cases) {
        const Handles h = handlesAt(r, c.x, c.y);
        // Collects every flag that is set in a fixed order, so a press that grabs a second handle
        // gives a longer text and fails too.
        QString got;
        if (h.topLeft) got += "tl";
        if (h.topRight) got += "tr";
        if (h.bottomLeft) got += "bl";
        if (h.bottomRight) got += "br";
        if (h.top) got += "t";
        if (h.left) got += "l";
        if (h.bottom) got += "b";
        if (h.right) got += "r";
        EXPECT_EQ(got, QString::fromLatin1(c.grabs)) << c.x << "," << c.y;
    }
}

// Two corner zones can overlap on a narrow frame. With corners at x = 100 and 108, a press at 104
// is exactly 4 pixels from both, so whoever uses the handles has to cope with two corners at once.
TEST(EditGeometry, SmallFramesGrabCornersBeforeEdges) {
    // 8 pixels wide: a press on the top edge between the corners grabs both top corners.
    const Handles both = handlesAt({100, 50, 8, 40}, 104, 50);
    EXPECT_TRUE(both.topLeft && both.topRight);
    EXPECT_FALSE(both.edge());
    // 12 x 12: the top midpoint lies within the corner zone, and the corner wins.
    const Handles corner = handlesAt({100, 50, 12, 12}, 104, 50);
    // The press is 4 pixels from the corner but only 2 from the top midpoint at x = 106: corners
    // win by rank, not by distance.
    EXPECT_TRUE(corner.topLeft);
    EXPECT_FALSE(corner.top || corner.left);
}

// Points become pixels by cutting the fraction: 201 / 2 gives 100, 99 / 2 gives 49 and 144.9 / 2
// gives 72.
TEST(EditGeometry, FrameRectAndItsEdgesAreInside) {
    const PixelRect r = frameCanvasRect(201, 99, 144.9f, 72.0f, kTwo);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 49);
    EXPECT_EQ(r.width, 72);
    EXPECT_EQ(r.height, 36);
    EXPECT_TRUE(insideRect(r, r.right(), r.bottom()));
    EXPECT_FALSE(insideRect(r, r.right() + 1, r.top));
}

// Halves go away from zero on both sides: 3 on a grid of 6 gives 6, and -3 gives -6. A grid of 1
// leaves the value as it is.
TEST(EditGeometry, SnapToNearestMultiple) {
    const int cases[][3] = {{100, 12, 96}, {103, 12, 108}, {4, 6, 6},    {2, 6, 0},    {-4, 6, -6},
                            {-2, 6, 0},    {48, 24, 48},   {17, 12, 12}, {19, 12, 24}, {-7, 1, -7},
                            {123, 1, 123}, {3, 6, 6},      {-3, 6, -6}};
    for (const auto& c : cases)
        EXPECT_EQ(snapToGrid(c[0], c[1]), c[2]) << c[0] << " on " << c[1];
}

// The grid counts in points and the outline in pixels, so the preview converts to points, snaps,
// and converts back. In the last check the corner is at 2 - 10 = -8 pixels, or -16 points, and is
// returned negative.
TEST(EditGeometry, MovePreviewWorkedExample) {
    // sy 2, grid 12, pressed 10 right of and 5 below the corner, pointer at (110, 53).
    const MovePreview m = movePreview(110, 53, 10, 5, 60, 40, kTwo, 12);
    // The corner pixel is 110 - 10 = 100, or 200 points, which snaps up to 17 * 12 = 204.
    // Vertically 53 - 5 = 48 gives 96, already on the grid.
    EXPECT_EQ(m.px, 204);
    EXPECT_EQ(m.py, 96);
    // The snapped point goes back to pixels, 204 / 2 = 102. The size is already in pixels and is
    // added as it is: 102 + 60 = 162.
    EXPECT_EQ(m.left, 102);
    EXPECT_EQ(m.top, 48);
    EXPECT_EQ(m.right, 162);
    EXPECT_EQ(m.bottom, 88);
    // Left of the printable area nothing is clamped.
    EXPECT_LT(movePreview(2, 2, 10, 5, 60, 40, kTwo, 1).px, 0);
}

// On a grid of 1 the extra point shows: (60 - 10) * 2 + 1 = 101. On 12 the sums 101 and 51 snap to
// 96 and 48; snapping first and adding afterwards would give 97 and 49, off the grid.
TEST(EditGeometry, MoveCommitAddsOnePointBeforeSnapping) {
    EXPECT_EQ(moveCommit(60, 30, 10, 5, kTwo, 1), QPoint(101, 51));
    EXPECT_EQ(moveCommit(60, 30, 10, 5, kTwo, 12), QPoint(96, 48));
}

// The value at index 0 does not enter the outline; the corners follow from index 1 as x, y pairs.
// Each is turned into pixels and then shifted by the origin: 100 / 2 + 10 = 60 and 50 / 2 + 15 =
// 40.
TEST(EditGeometry, TextOutlineWorkedExample) {
    const std::array<int, 9> c{0, 100, 50, 300, 50, 300, 90, 100, 90};
    const std::array<int, 8> want{60, 40, 160, 40, 160, 60, 60, 60};
    EXPECT_EQ(textOutline(c, kTwo, 10, 15), want);
}

// The crop sizes are fractions of the picture, so 1 means uncropped. A test that needs a cropped
// frame overwrites them afterwards.
FrameBox frame(int x, int y, float w, float h, int rot = 0) {
    FrameBox f;
    f.x_pt = x;
    f.y_pt = y;
    f.x_size = w;
    f.y_size = h;
    f.rot = rot;
    f.cx_size = 1;
    f.cy_size = 1;
    return f;
}

// One side leads and the other follows, which keeps the ratio. The pulls are 20 / 144 = 0.14 and
// 80 / 216 = 0.37, so the height leads and the width becomes 296 * 144 / 216 = 197.3.
TEST(EditGeometry, CornerResizeFollowsTheLargerRelativePull) {
    // 144 x 216 at (100, 60), sy 2: bottom-right pulled 10 right and 40 down.
    const FrameBox f = frame(100, 60, 144, 216);
    // The flags stand for top left, top right, bottom left and bottom right. The press and then
    // the current pointer follow, both in canvas pixels.
    const ResizeResult r = cornerResize(f, {false, false, false, true}, 200, 200, 210, 240, kTwo);
    ASSERT_TRUE(r.accepted);
    EXPECT_FLOAT_EQ(r.height_pt, 216 + 80);
    EXPECT_NEAR(r.width_pt, 296 * 144.0 / 216.0, 1e-3);
    EXPECT_FLOAT_EQ(r.x_pt, 100);
    EXPECT_FLOAT_EQ(r.y_pt, 60);

    // An inward pull along one axis only leaves the size as it was.
    const ResizeResult same =
        cornerResize(f, {false, false, false, true}, 200, 200, 190, 200, kTwo);
    // The relative pulls are -0.14 and 0; the larger is 0, so nothing shrinks until both axes are
    // pulled inward.
    EXPECT_FLOAT_EQ(same.width_pt, 144);
    EXPECT_FLOAT_EQ(same.height_pt, 216);
}

// The origin moves by as much as the size grows, so the opposite corner stays at 100 + 144 = 244
// and 60 + 216 = 276.
TEST(EditGeometry, TopLeftResizeKeepsTheBottomRightCorner) {
    const FrameBox f = frame(100, 60, 144, 216);
    const ResizeResult r = cornerResize(f, {true, false, false, false}, 50, 30, 40, 10, kTwo);
    ASSERT_TRUE(r.accepted);
    EXPECT_NEAR(r.x_pt + r.width_pt, 244, 1e-3);
    EXPECT_NEAR(r.y_pt + r.height_pt, 276, 1e-3);
    EXPECT_GT(r.width_pt, 144);
}

// The limit itself is refused: 35 fails and 36 passes. The sizes count only when accepted is true.
TEST(EditGeometry, CornerResizeRefusesSidesOf35PointsOrLess) {
    // A square of 72 points at sy 1: pulling the corner in by 37 leaves 35.
    const FrameBox f = frame(0, 0, 72, 72);
    EXPECT_FALSE(
        cornerResize(f, {false, false, false, true}, 72, 72, 35, 35, PointsPerPixel{}).accepted);
    const ResizeResult ok =
        cornerResize(f, {false, false, false, true}, 72, 72, 36, 36, PointsPerPixel{});
    EXPECT_TRUE(ok.accepted);
    EXPECT_FLOAT_EQ(ok.width_pt, 36);
}

// The drag takes 50 of 200 points, a quarter, whatever the turn; the turn decides which side of
// the picture loses it. With rot 1 the crop starts at 0.1 + 0.8 * 0.25 = 0.3 and keeps 0.6, with
// rot 3 the start stays at 0.1. Other counts fold into 0 to 3, so -3 and 5 act as 1.
TEST(EditGeometry, EdgeCropByQuarterTurns) {
    // y_size 200, sy 2, crop x 0.1 + 0.8, dragged 25 pixels down at the top.
    struct Case {
        int rot;
        float cx, cw, cy, ch;
    } cases[] = {
        {0, 0.1f, 0.8f, 0.25f, 0.75f}, {1, 0.3f, 0.6f, 0.0f, 1.0f},   {-3, 0.3f, 0.6f, 0.0f, 1.0f},
        {2, 0.1f, 0.8f, 0.0f, 0.75f},  {-2, 0.1f, 0.8f, 0.0f, 0.75f}, {3, 0.1f, 0.6f, 0.0f, 1.0f},
        {-1, 0.1f, 0.6f, 0.0f, 1.0f},  {5, 0.3f, 0.6f, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        FrameBox f = frame(40, 20, 150, 200, c.rot);
        f.cx_pt = 0.1f;
        f.cx_size = 0.8f;
        // The flags here mean top, bottom, left and right, not the corners that cornerResize takes
        // in the same places.
        const CropResult r = edgeCrop(f, {true, false, false, false}, 50, 30, 50, 55, kTwo);
        EXPECT_FLOAT_EQ(r.y_pt, 70) << c.rot;
        EXPECT_FLOAT_EQ(r.height, 150) << c.rot;
        EXPECT_FLOAT_EQ(r.width, 150) << c.rot;
        EXPECT_NEAR(r.cx_pt, c.cx, 1e-6) << c.rot;
        EXPECT_NEAR(r.cx_size, c.cw, 1e-6) << c.rot;
        EXPECT_NEAR(r.cy_pt, c.cy, 1e-6) << c.rot;
        EXPECT_NEAR(r.cy_size, c.ch, 1e-6) << c.rot;
        // The veil covers the strip being cut off, in canvas pixels: from the old top at 20 / 2 =
        // 10 down to 35, and across the frame from 20 to 20 + 75 = 95.
        EXPECT_EQ(r.veilTop, 10);
        EXPECT_EQ(r.veilBottom, 35);
        EXPECT_EQ(r.veilLeft, 20);
        EXPECT_EQ(r.veilRight, 95);
    }
}

TEST(EditGeometry, EdgeCropOtherSides) {
    const FrameBox f = frame(40, 20, 200, 100, 2);
    // Bottom with a half turn: the picture's top lies at the frame's bottom.
    const CropResult b = edgeCrop(f, {false, true, false, false}, 0, 100, 0, 75, kTwo);
    // Pulling the bottom up by 25 pixels removes 50 of 100 points and leaves y alone. Because of
    // the half turn the crop start moves to 0.5 instead of staying at 0.
    EXPECT_FLOAT_EQ(b.y_pt, 20);
    EXPECT_FLOAT_EQ(b.height, 50);
    EXPECT_FLOAT_EQ(b.cy_pt, 0.5f);
    EXPECT_FLOAT_EQ(b.cy_size, 0.5f);
    EXPECT_EQ(b.veilTop, 35);
    // Left: the right side stays.
    const CropResult l =
        edgeCrop(frame(40, 20, 200, 100), {false, false, true, false}, 10, 0, 35, 0, kTwo);
    // 50 of 200 points go from the left, so x moves from 40 to 90 while the width shrinks to 150,
    // and the crop skips a quarter of the picture.
    EXPECT_FLOAT_EQ(l.x_pt, 90);
    EXPECT_FLOAT_EQ(l.x_pt + l.width, 240);
    EXPECT_FLOAT_EQ(l.cx_pt, 0.25f);
    EXPECT_FLOAT_EQ(l.cx_size, 0.75f);
    // Right, dragged outward: the frame as stored and an empty veil.
    const CropResult out =
        edgeCrop(frame(40, 20, 200, 100), {false, false, false, true}, 100, 0, 130, 0, kTwo);
    EXPECT_FLOAT_EQ(out.width, 200);
    EXPECT_EQ(out.veilRight - out.veilLeft, 0);
}

// The drag is 1000 points on a frame 100 high. The height stops at 2 points, one pixel at this
// scale, which keeps the frame and its crop above zero.
TEST(EditGeometry, EdgeCropAlwaysLeavesPartOfTheFrame) {
    const CropResult r =
        edgeCrop(frame(0, 0, 100, 100), {true, false, false, false}, 0, 0, 0, 500, kTwo);
    EXPECT_FLOAT_EQ(r.height, 2);
    EXPECT_GT(r.cy_size, 0);
}

TEST(EditGeometry, SelectionMarksWorkedExample) {
    const SelectionMarks m = selectionMarks(10, 20, 100, 50);
    // Each disc position is a frame corner less 4 pixels both ways: (110, 70) gives (106, 66).
    EXPECT_EQ(m.discs[0], QPoint(6, 16));
    EXPECT_EQ(m.discs[1], QPoint(106, 16));
    EXPECT_EQ(m.discs[2], QPoint(6, 66));
    EXPECT_EQ(m.discs[3], QPoint(106, 66));
    // Each diamond is four x, y pairs around the midpoint of a side, and it is not symmetrical:
    // the top one reaches 6 pixels above y = 20 and 7 below. The bottom and right ones sit one
    // pixel further out, around 71 and 111, and reach 7 inward and 6 outward.
    const std::array<int, 8> top{56, 20, 60, 14, 64, 20, 60, 27};
    const std::array<int, 8> bottom{56, 71, 60, 64, 64, 71, 60, 77};
    const std::array<int, 8> left{10, 49, 4, 45, 10, 41, 17, 45};
    const std::array<int, 8> right{111, 49, 104, 45, 111, 41, 117, 45};
    EXPECT_EQ(m.diamonds[0], top);
    EXPECT_EQ(m.diamonds[1], bottom);
    EXPECT_EQ(m.diamonds[2], left);
    EXPECT_EQ(m.diamonds[3], right);
}

// A step down and a step up do not cancel out: 0.98 * 1.02 = 0.9996, so 216 comes back as 215.91.
TEST(EditGeometry, NudgeKeepsTheRatio) {
    const Size2 down = nudgedSize(216, 144, 0.98);
    EXPECT_NEAR(down.width, 211.68, 1e-4);
    EXPECT_NEAR(down.height, 141.12, 1e-4);
    const Size2 up = nudgedSize(216, 144, 1.02);
    EXPECT_NEAR(up.width, 220.32, 1e-4);
    EXPECT_NEAR(up.height, 146.88, 1e-4);
    const Size2 back = nudgedSize(down.width, down.height, 1.02);
    EXPECT_NEAR(back.width, 215.91, 1e-2);
    EXPECT_NEAR(back.height, 143.94, 1e-2);
}

// The turn count runs on without wrapping, so four turns give 4 and not 0. Each quarter turn swaps
// width and height, which brings 216 back after four and leaves 144 after the step back.
TEST(EditGeometry, QuarterTurnsOfAFrame) {
    p_layout f;
    f.loader(2, 30, 40, 0, 216, 144, 7, 0, 0, 0.1f, 0.2f, 0.7f, 0.6f, 3, 1, QStringLiteral("c"));
    for (int i = 0; i < 4; ++i)
        turnFrame(f, 1);
    EXPECT_EQ(f.rot(), 4);
    EXPECT_FLOAT_EQ(f.x_size(), 216);
    EXPECT_EQ(f.rot_m(), 0); // no mask, so its turns stay
    turnFrame(f, -1);
    EXPECT_EQ(f.rot(), 3);
    EXPECT_FLOAT_EQ(f.x_size(), 144);
    EXPECT_EQ(f.rot_o(), 1);
    EXPECT_FLOAT_EQ(f.cx_size(), 0.7f);
    EXPECT_EQ(f.x_pt(), 30);

    p_layout masked;
    masked.loader(1, 0, 0, 0, 100, 50, 1, 4, 1, 0, 0, 1, 1, 0, 0, QString());
    // With a mask rot_m follows the turns, here to 3. Two quarter turns swap the sides twice, so
    // the width stays 100.
    turnFrame(masked, 2);
    EXPECT_EQ(masked.rot_m(), 3);
    EXPECT_FLOAT_EQ(masked.x_size(), 100);
}

// No extra point is added here, unlike in moveCommit: 55 * 2 = 110 comes back unchanged on a grid
// of 1. On 24 it goes up to 120, while 202 goes down to 192.
TEST(EditGeometry, DropPositionSnaps) {
    EXPECT_EQ(dropPosition(55, 101, kTwo, 12), QPoint(108, 204));
    EXPECT_EQ(dropPosition(55, 101, kTwo, 1), QPoint(110, 202));
    EXPECT_EQ(dropPosition(55, 101, kTwo, 24), QPoint(120, 192));
}

// Lengths are points / 72, times 2.54 for centimetres, with at most two decimals and no trailing
// zeros. Further digits are cut, not rounded: 215.928 / 72 = 2.999 reads 2.99.
TEST(EditGeometry, SizeReadouts) {
    EXPECT_EQ(sizeReadout(360, 252, true), QStringLiteral("5 x 3.5 in"));
    EXPECT_EQ(sizeReadout(360, 252, false), QStringLiteral("12.7 x 8.89 cm"));
    EXPECT_EQ(sizeReadout(576, 720, true), QStringLiteral("8 x 10 in"));
    EXPECT_EQ(sizeReadout(360, 540, true), QStringLiteral("5 x 7.5 in"));
    EXPECT_EQ(lengthNumber(215.928, true), QStringLiteral("2.99"));
    EXPECT_EQ(lengthNumber(300, true), QStringLiteral("4.16"));
}

} // namespace

// Position and size are cut to whole pixels separately, so the right side can fall short of the
// converted right point. On the first page 100 and 200 points give 60 + 121 = 181, while 300
// points alone give 182.
TEST(EditGeometry, TheCanvasMapsPagePointsToPixelsAndBack) {
    // Printable area and canvas; a frame in points; where the press and the
    // outline put it on the canvas; a press at a canvas pixel in page points.
    struct Row {
        struct {
            int printWidth, printHeight, canvasWidth, canvasHeight;
        } page;
        struct {
            int x, y;
            double width, height;
        } frame;
        PixelRect onCanvas;
        QPoint press, pressPoints;
    };
    // Seven pages share the same four frames and presses. Negative values are cut toward zero: -20
    // * 460 / 756 = -12.2 gives -12. Each direction has its own ratio, so 72 x 72 points on the
    // 493 x 376 canvas become 46 x 47 pixels.
    const Row rows[] = {
        {{576, 756, 351, 460}, {100, 100, 200, 140}, {60, 60, 121, 85}, {33, 33}, {54, 54}},
        {{576, 756, 351, 460}, {0, 0, 72, 72}, {0, 0, 43, 43}, {0, 0}, {0, 0}},
        {{576, 756, 351, 460}, {37, 411, 288.5, 216.25}, {22, 250, 175, 131}, {12, 137}, {19, 225}},
        {{576, 756, 351, 460}, {300, -20, 101.7, 55.5}, {182, -12, 61, 33}, {100, -6}, {164, -9}},
        {{576, 756, 288, 378}, {100, 100, 200, 140}, {50, 50, 100, 70}, {33, 33}, {66, 66}},
        {{576, 756, 288, 378}, {0, 0, 72, 72}, {0, 0, 36, 36}, {0, 0}, {0, 0}},
        {{576, 756, 288, 378}, {37, 411, 288.5, 216.25}, {18, 205, 144, 108}, {12, 137}, {24, 274}},
        {{576, 756, 288, 378}, {300, -20, 101.7, 55.5}, {150, -10, 50, 27}, {100, -6}, {200, -12}},
        {{595, 842, 341, 482}, {100, 100, 200, 140}, {57, 57, 114, 80}, {33, 33}, {57, 57}},
        {{595, 842, 341, 482}, {0, 0, 72, 72}, {0, 0, 41, 41}, {0, 0}, {0, 0}},
        {{595, 842, 341, 482}, {37, 411, 288.5, 216.25}, {21, 235, 165, 123}, {12, 137}, {20, 239}},
        {{595, 842, 341, 482}, {300, -20, 101.7, 55.5}, {171, -11, 58, 31}, {100, -6}, {174, -10}},
        {{756, 576, 493, 376}, {100, 100, 200, 140}, {65, 65, 130, 91}, {33, 33}, {50, 50}},
        {{756, 576, 493, 376}, {0, 0, 72, 72}, {0, 0, 46, 47}, {0, 0}, {0, 0}},
        {{756, 576, 493, 376}, {37, 411, 288.5, 216.25}, {24, 268, 188, 141}, {12, 137}, {18, 209}},
        {{756, 576, 493, 376}, {300, -20, 101.7, 55.5}, {195, -13, 66, 36}, {100, -6}, {153, -9}},
        {{1200, 372, 506, 157}, {100, 100, 200, 140}, {42, 42, 84, 59}, {33, 33}, {78, 78}},
        {{1200, 372, 506, 157}, {0, 0, 72, 72}, {0, 0, 30, 30}, {0, 0}, {0, 0}},
        {{1200, 372, 506, 157}, {37, 411, 288.5, 216.25}, {15, 173, 121, 91}, {12, 137}, {28, 324}},
        {{1200, 372, 506, 157}, {300, -20, 101.7, 55.5}, {126, -8, 42, 23}, {100, -6}, {237, -14}},
        {{190, 1380, 65, 476}, {100, 100, 200, 140}, {34, 34, 68, 48}, {33, 33}, {96, 95}},
        {{190, 1380, 65, 476}, {0, 0, 72, 72}, {0, 0, 24, 24}, {0, 0}, {0, 0}},
        {{190, 1380, 65, 476}, {37, 411, 288.5, 216.25}, {12, 141, 98, 74}, {12, 137}, {35, 397}},
        {{190, 1380, 65, 476}, {300, -20, 101.7, 55.5}, {102, -6, 34, 19}, {100, -6}, {292, -17}},
        {{540, 720, 540, 720}, {100, 100, 200, 140}, {100, 100, 200, 140}, {33, 33}, {33, 33}},
        {{540, 720, 540, 720}, {0, 0, 72, 72}, {0, 0, 72, 72}, {0, 0}, {0, 0}},
        {{540, 720, 540, 720}, {37, 411, 288.5, 216.25}, {37, 411, 288, 216}, {12, 137}, {12, 137}},
        {{540, 720, 540, 720}, {300, -20, 101.7, 55.5}, {300, -20, 101, 55}, {100, -6}, {100, -6}},
        // Uneven proportions stretch each direction on its own.
        {{600, 600, 300, 200}, {300, 300, 100, 100}, {150, 100, 50, 33}, {100, 100}, {200, 300}},
    };
    for (const Row& r : rows) {
        const auto& p = r.page;
        SCOPED_TRACE(testing::Message()
                     << p.printWidth << " x " << p.printHeight << " on " << p.canvasWidth << " x "
                     << p.canvasHeight << ", frame at " << r.frame.x << ", " << r.frame.y);
        const PointsPerPixel s(p.printWidth, p.printHeight, p.canvasWidth, p.canvasHeight);
        const PixelRect got =
            frameCanvasRect(r.frame.x, r.frame.y, r.frame.width, r.frame.height, s);
        EXPECT_EQ(got.left, r.onCanvas.left);
        EXPECT_EQ(got.top, r.onCanvas.top);
        EXPECT_EQ(got.width, r.onCanvas.width);
        EXPECT_EQ(got.height, r.onCanvas.height);
        // Converting one value at a time has to agree with frameCanvasRect; if only one of them
        // changed its rounding, results for the same frame could differ by a pixel.
        EXPECT_EQ(s.pixelsX(r.frame.x), r.onCanvas.left);
        EXPECT_EQ(s.pixelsY(r.frame.y), r.onCanvas.top);
        EXPECT_EQ(s.pixelsX(r.frame.width), r.onCanvas.width);
        EXPECT_EQ(s.pixelsY(r.frame.height), r.onCanvas.height);
        EXPECT_EQ(whole(s.pointsX(r.press.x())), r.pressPoints.x());
        EXPECT_EQ(whole(s.pointsY(r.press.y())), r.pressPoints.y());
    }
}

// The Image Adjust window's geometry and pixel work: fitting, the browser
// grid, the strips' hit zones and looks, the crop and turn of the frame's
// picture, and the mask and overlay written into it.

#include <gtest/gtest.h>

#include "images/mask_overlay.h"
#include "masks/adjust_geometry.h"
#include "masks/button_strip_look.h"
#include "masks/preview_composer.h"
#include "platform/quarter_turns.h"

using namespace veluma;
using namespace veluma::masks;

namespace {

// Building a QColor from a QRgb drops the alpha, so comparisons here see the stored colour only. A
// pixel hidden by a mask has to be drawn onto a ground before this can show that it is hidden.
QColor at(const Picture& p, int x, int y) {
    return QColor(p.image().pixel(x, y));
}

// A picture in one colour, with a square marker of another at (mx, my).
Picture marked(int w, int h, QColor fill, int mx, int my, int size, QColor marker) {
    Picture p(w, h);
    p.image().fill(fill);
    // Nothing is clipped, so the square has to lie inside the picture. A size of 0 writes no
    // marker at all.
    for (int y = my; y < my + size; ++y)
        for (int x = mx; x < mx + size; ++x)
            p.image().setPixel(x, y, marker.rgb());
    return p;
}

TEST(AdjustGeometry, FitKeepsProportionsAndCentresOnTheOtherAxis) {
    struct Row {
        int sw, sh, x, y, w, h;
    };
    // The tighter axis sets the scale and the spare space is halved, rounding down: 554 x 300
    // halves to 277 x 150, leaving 45 rows and so y = 22. 80 x 65 shows that small pictures are
    // enlarged, by 3 to 240 x 195.
    for (const Row& r : {Row{554, 300, 0, 22, 277, 150}, Row{200, 390, 88, 0, 100, 195},
                         Row{554, 390, 0, 0, 277, 195}, Row{80, 65, 18, 0, 240, 195},
                         Row{277, 195, 0, 0, 277, 195}}) {
        const Placement p = fitCentred(277, 195, r.sw, r.sh);
        EXPECT_EQ(p.x, r.x) << r.sw << "x" << r.sh;
        EXPECT_EQ(p.y, r.y) << r.sw << "x" << r.sh;
        EXPECT_EQ(p.width, r.w) << r.sw << "x" << r.sh;
        EXPECT_EQ(p.height, r.h) << r.sw << "x" << r.sh;
    }
}

TEST(AdjustGeometry, BrowserGridCellsRangeAndHits) {
    // Rows are 50 pixels high with two cells each, and a partly visible row counts: 222 pixels
    // touch five rows, 200 exactly four.
    EXPECT_EQ(browserCells(222), 10);
    EXPECT_EQ(browserCells(200), 8);
    struct Range {
        int count, maximum;
    };
    // The maximum is the first cell of the last scroll position. It stays odd so that a row starts
    // in the left column, and it counts only the four whole rows in 222 pixels: 20 items end at
    // 13, showing 13 to 20 in full.
    for (const Range& r : {Range{0, 1}, Range{8, 1}, Range{9, 3}, Range{10, 3}, Range{20, 13}})
        EXPECT_EQ(browserMaximum(r.count, 222), r.maximum) << r.count;

    struct Cell {
        int cell, w, h, x, y, dw, dh;
    };
    // Each picture is fitted into 66 x 50, with columns 68 apart and rows 50 apart. It is centred
    // sideways only: 100 x 100 becomes 50 x 50 at x = 8, or 76 in the right column. At 100 x 76
    // the height becomes the limit, giving 65 x 50.
    for (const Cell& c : {Cell{1, 100, 75, 0, 0, 66, 49}, Cell{1, 100, 150, 16, 0, 33, 50},
                          Cell{1, 100, 100, 8, 0, 50, 50}, Cell{2, 100, 100, 76, 0, 50, 50},
                          Cell{3, 100, 76, 0, 50, 65, 50}, Cell{6, 100, 75, 68, 100, 66, 49}}) {
        const Placement p = browserCellPlacement(c.cell, c.w, c.h);
        EXPECT_EQ(p.x, c.x) << "cell " << c.cell << " " << c.w << "x" << c.h;
        EXPECT_EQ(p.y, c.y) << "cell " << c.cell << " " << c.w << "x" << c.h;
        EXPECT_EQ(p.width, c.dw) << "cell " << c.cell << " " << c.w << "x" << c.h;
        EXPECT_EQ(p.height, c.dh) << "cell " << c.cell << " " << c.w << "x" << c.h;
    }

    struct Hit {
        int x, y, value, index, left, top;
    };
    // The boundary pixels 66 and 50 still belong to the left column and the upper row. For (100,
    // 222) with value 3, four rows are skipped and the right column adds one: 3 + 8 + 1 = 12.
    for (const Hit& h :
         {Hit{66, 10, 1, 1, 0, 0}, Hit{67, 10, 1, 2, 68, 0}, Hit{10, 50, 1, 1, 0, 0},
          Hit{10, 51, 1, 3, 0, 50}, Hit{100, 222, 3, 12, 68, 200}, Hit{10, 0, 5, 5, 0, 0}}) {
        const BrowserHit b = browserHit(h.x, h.y, h.value);
        EXPECT_EQ(b.index, h.index) << h.x << "," << h.y;
        EXPECT_EQ(b.markLeft, h.left) << h.x << "," << h.y;
        EXPECT_EQ(b.markTop, h.top) << h.x << "," << h.y;
    }
}

TEST(AdjustGeometry, StripReleaseCountsStrictlyInsideOverThePressedButton) {
    EXPECT_EQ(stripButton(58, 59), 0);
    EXPECT_EQ(stripButton(59, 59), 1);
    EXPECT_EQ(stripButton(177, 59), 3);
    EXPECT_EQ(stripButton(60, 30), 2);
    struct Row {
        int x, y, pressed;
        bool counts;
    };
    // x = 181 divides to button 3, the pressed one, and -5 / 59 truncates to button 0, so only the
    // bounds test rejects these two. Both edges are excluded, at 0 as well as at the full width or
    // height.
    for (const Row& r : {Row{10, 10, 0, true}, Row{0, 10, 0, false}, Row{10, 0, 0, false},
                         Row{181, 10, 3, false}, Row{10, 23, 0, false}, Row{70, 10, 0, false},
                         Row{70, 10, 1, true}, Row{-5, 10, 0, false}})
        EXPECT_EQ(stripReleaseCounts(r.x, r.y, 181, 23, 59, r.pressed), r.counts)
            << r.x << "," << r.y;
}

TEST(AdjustPixels, PressedLookDarkensOneButtonShiftedByTheMargin) {
    Picture strip(181, 23);
    strip.image().fill(QColor(200, 200, 200));
    const Picture normal = stripNormalLook(&strip, 181, 23);
    EXPECT_EQ(at(normal, 90, 10), QColor(200, 200, 200));

    // Button 1 spans columns 59 to 117, and the margin of 2 moves the dark area to 61 to 119.
    const Picture pressed = stripPressedLook(&strip, 181, 23, 59, 1);
    // Black at 70/255 on rows 2 to 11, at 85/255 on rows 12 to 20, over columns 61 to 119.
    EXPECT_NEAR(at(pressed, 61, 5).red(), 200 * (255 - 70) / 255, 2);
    EXPECT_NEAR(at(pressed, 119, 15).red(), 200 * (255 - 85) / 255, 2);
    // The first four points lie one pixel outside each side of the dark area; the last is on
    // another button.
    for (auto [x, y] : {std::pair{60, 10}, {120, 10}, {90, 1}, {90, 21}, {30, 10}})
        EXPECT_EQ(at(pressed, x, y), QColor(200, 200, 200)) << x << "," << y;

    // Button 3 starts at 177, or 179 once shifted, so the 181-wide strip leaves it just two
    // columns to darken.
    const Picture edge = stripPressedLook(&strip, 181, 23, 59, 3);
    EXPECT_LT(at(edge, 179, 10).red(), 200);
    EXPECT_EQ(at(edge, 178, 10), QColor(200, 200, 200));
    // A missing strip picture must still give a look of the requested width.
    EXPECT_EQ(stripNormalLook(nullptr, 64, 23).Width(), 64);
}

TEST(AdjustPixels, CropIsCopiedThenTurnedByTheFramesQuarterTurns) {
    // 450 x 300: left half red, right half blue with a green marker at the
    // crop's top-left corner.
    Picture src = marked(450, 300, Qt::red, 225, 0, 225, Qt::blue);
    // The blue square ends at row 224, so the rest of the right half is filled here.
    for (int y = 225; y < 300; ++y)
        for (int x = 225; x < 450; ++x)
            src.image().setPixel(x, y, QColor(Qt::blue).rgb());
    for (int y = 0; y < 10; ++y)
        for (int x = 225; x < 235; ++x)
            src.image().setPixel(x, y, QColor(Qt::green).rgb());
    // The crop is given as fractions of the source: 0.5 of 450 makes both its left edge and its
    // width 225.
    const Picture flat = cropTurned(src, 0.5, 0, 0.5, 1, 0);
    ASSERT_EQ(flat.Width(), 225);
    ASSERT_EQ(flat.Height(), 300);
    EXPECT_EQ(at(flat, 2, 2), QColor(Qt::green));
    EXPECT_EQ(at(flat, 100, 150), QColor(Qt::blue));

    // The corners run clockwise from the top left, so each value equals the number of quarter
    // turns that brings the marker there. The corner array below is indexed by it and must keep
    // this order.
    enum Corner { TopLeft, TopRight, BottomRight, BottomLeft };
    struct Row {
        int turns;
        Corner marker;
    };
    // Turns count modulo 4 in both directions: -3, 1 and 5 all mean one quarter clockwise.
    for (const Row& r : {Row{0, TopLeft}, Row{4, TopLeft}, Row{-4, TopLeft}, Row{1, TopRight},
                         Row{-3, TopRight}, Row{5, TopRight}, Row{2, BottomRight},
                         Row{-2, BottomRight}, Row{3, BottomLeft}, Row{-1, BottomLeft}}) {
        const Picture t = cropTurned(src, 0.5, 0, 0.5, 1, r.turns);
        const bool quarter = r.marker == TopRight || r.marker == BottomLeft;
        ASSERT_EQ(t.Width(), quarter ? 300 : 225) << r.turns;
        ASSERT_EQ(t.Height(), quarter ? 225 : 300) << r.turns;
        // These lie two pixels in from the far edges, matching the 2 used at the near ones, well
        // within the 10-pixel marker.
        const int W = t.Width() - 3, H = t.Height() - 3;
        const QPoint corner[] = {{2, 2}, {W, 2}, {W, H}, {2, H}};
        EXPECT_EQ(at(t, corner[r.marker].x(), corner[r.marker].y()), QColor(Qt::green)) << r.turns;
    }
}

TEST(AdjustPixels, MaskHidesWhereWhiteAndOverlayCoversWhereNotWhite) {
    Picture picture(60, 40);
    picture.image().fill(Qt::red);
    // Mask: left half white (hidden), right half black (shown).
    Picture mask = marked(20, 20, Qt::black, 0, 0, 0, Qt::black);
    // The 20 x 20 mask is stretched over the 60 x 40 picture, so its columns 0 to 9 hide picture
    // columns 0 to 29.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 10; ++x)
            mask.image().setPixel(x, y, qRgb(255, 255, 255));
    applyMask(picture, mask);
    ASSERT_TRUE(picture.hasMask());

    // Overlay: white on the top half, (254, 255, 255) on the bottom half.
    Picture overlay(10, 10);
    // Only the lower rows are written; the upper ones rely on a new Picture being white. A red of
    // 254 is one step from white, which pins the test to exact white rather than a tolerance.
    for (int y = 5; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            overlay.image().setPixel(x, y, qRgb(254, 255, 255));
    applyOverlay(picture, overlay);
    EXPECT_EQ(at(picture, 45, 5), QColor(Qt::red)) << "white leaves the picture";
    EXPECT_EQ(at(picture, 45, 35), QColor(254, 255, 255)) << "nearly white covers it";

    // The ground has the picture's size, so fitting neither scales nor shifts it and the same
    // coordinates can be sampled in both.
    Picture ground(60, 40);
    fillGrey(ground);
    drawFitted(ground, picture);
    EXPECT_EQ(at(ground, 10, 5), kEmptyGrey) << "the mask hides the picture";
    EXPECT_EQ(at(ground, 10, 35), kEmptyGrey) << "and the overlay with it";
    EXPECT_EQ(at(ground, 45, 5), QColor(Qt::red));
    EXPECT_EQ(at(ground, 45, 35), QColor(254, 255, 255));

    // A quarter turn clockwise brings the mask's white left half to the top.
    Picture turned(60, 40);
    turned.image().fill(Qt::red);
    // The local variable hides the function of the same name, hence the qualified call.
    applyMask(turned, veluma::turned(mask, 1));
    Picture ground2(60, 40);
    fillGrey(ground2);
    drawFitted(ground2, turned);
    EXPECT_EQ(at(ground2, 30, 5), kEmptyGrey);
    EXPECT_EQ(at(ground2, 30, 35), QColor(Qt::red));
}

} // namespace

/*
 * Draws into small pictures and counts or samples the resulting pixels, so a shape that is one
 * pixel too large shows up as a wrong count. Drawing settings live on the graphics object a
 * picture hands out, and a mask is a second picture, created on demand, that decides how much of
 * the first one covers the target. The last two tests need no drawing: they check the arithmetic
 * that picks a preview size and the limit on a picture's area.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/picture.h"
#include "platform/picture_budget.h"

using namespace veluma;

namespace {
// QColor::fromRgb drops the alpha of the pixel, so only red, green and blue have to match. The
// scan covers the whole picture, which also catches pixels of that colour painted outside the
// shape.
int countColour(const Picture& p, QColor c) {
    int n = 0;
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x)
            if (QColor::fromRgb(p.image().pixel(x, y)) == c) ++n;
    return n;
}
} // namespace

TEST(Picture, StartsWhiteWithoutMask) {
    Picture p(5, 4);
    EXPECT_EQ(countColour(p, Qt::white), 20);
    EXPECT_FALSE(p.hasMask());
}

TEST(Picture, RectanglesCoverExactlyTheirSize) {
    Picture p(20, 20);
    Graphics& g = p.graphics();
    g.ForeColor = Qt::black;
    g.FillRect(2, 3, 5, 4);
    EXPECT_EQ(countColour(p, Qt::black), 20);
    Picture q(20, 20);
    q.graphics().ForeColor = Qt::black;
    q.graphics().DrawRect(0, 0, 10, 6); // outline: 2*10 + 2*4
    EXPECT_EQ(countColour(q, Qt::black), 28);
    q.graphics().PenWidth = 2;
    q.graphics().PenHeight = 2;
    q.graphics().ForeColor = Qt::red;
    // The thicker pen stays inside the given bounds and leaves a hole of 6 - 2 * 2 = 2 pixels each
    // way.
    q.graphics().DrawRect(10, 10, 6, 6); // 36 - inner 2x2
    EXPECT_EQ(countColour(q, Qt::red), 32);
}

TEST(Picture, GraphicsKeepsItsStateBetweenCalls) {
    Picture p(10, 10);
    // Each statement calls graphics() anew, so this fails if the call ever hands out an object
    // with default settings.
    p.graphics().ForeColor = Qt::blue;
    p.graphics().TextSize = 20;
    EXPECT_EQ(p.graphics().ForeColor, QColor(Qt::blue));
    EXPECT_EQ(p.graphics().font().pixelSize(), 20);
}

TEST(Picture, MaskBlendsWhenDrawn) {
    Picture src(4, 1);
    src.graphics().ForeColor = Qt::black;
    src.graphics().FillRect(0, 0, 4, 1);
    Picture& m = src.Mask(); // new masks are opaque
    // White in a mask lets the target show and black keeps the source, so pixel 0 comes out black
    // and pixel 3 keeps the white of the new target.
    m.graphics().ForeColor = QColor(255, 255, 255);
    m.graphics().FillRect(2, 0, 2, 1); // right half transparent
    Picture dst(4, 1);
    dst.graphics().DrawPicture(src, 0, 0);
    EXPECT_EQ(QColor::fromRgb(dst.image().pixel(0, 0)), QColor(Qt::black));
    EXPECT_EQ(QColor::fromRgb(dst.image().pixel(3, 0)), QColor(Qt::white));
}

TEST(Picture, WhiteTransparencyAndAlphaBecomesMask) {
    Picture src(2, 1);
    src.graphics().ForeColor = Qt::red;
    src.graphics().FillRect(0, 0, 1, 1);
    // The pixel at x = 1 was never painted and is still white, so it is left out and the green
    // below it stays.
    src.Transparent = true;
    Picture dst(2, 1);
    dst.graphics().ForeColor = Qt::green;
    dst.graphics().FillRect(0, 0, 2, 1);
    dst.graphics().DrawPicture(src, 0, 0);
    EXPECT_EQ(QColor::fromRgb(dst.image().pixel(0, 0)), QColor(Qt::red));
    EXPECT_EQ(QColor::fromRgb(dst.image().pixel(1, 0)), QColor(Qt::green));

    QImage argb(1, 1, QImage::Format_ARGB32);
    // Alpha and mask run in opposite directions: alpha 0, fully transparent, must arrive as mask
    // grey 255.
    argb.setPixel(0, 0, qRgba(10, 20, 30, 0));
    Picture fromPng(argb);
    ASSERT_TRUE(fromPng.hasMask());
    EXPECT_EQ(qGray(fromPng.maskOrNull()->image().pixel(0, 0)), 255);
}

TEST(Picture, CopiesAreIndependent) {
    Picture a(3, 3);
    // The mask has to exist before the copy is made, otherwise the test would not show that the
    // copy gets a mask of its own.
    a.Mask();
    Picture b = a;
    b.graphics().ForeColor = Qt::black;
    b.graphics().FillRect(0, 0, 3, 3);
    b.Mask().graphics().ForeColor = Qt::white;
    b.Mask().graphics().FillRect(0, 0, 3, 3);
    EXPECT_EQ(countColour(a, Qt::white), 9);
    EXPECT_EQ(countColour(*a.maskOrNull(), Qt::black), 9);
}

TEST(PictureBudget, PreviewSizeKeepsAspectWithinTwoWidthsAndThePicture) {
    // Width is limited to the given width and height to twice that, and small pictures are not
    // enlarged. For 3840 x 6000 the height is 450 * 6000 / 3840 = 703; for 300 x 5000 the height
    // limit rules and the width is 300 * 900 / 5000 = 54. The empty braces are a default QSize,
    // which is -1 x -1 and not 0 x 0.
    const struct {
        QSize picture;
        int width;
        QSize preview;
    } cases[] = {
        {{6000, 3840}, 450, {450, 288}}, // ordinary photographs keep their previews
        {{900, 600}, 450, {450, 300}},
        {{600, 900}, 450, {450, 675}},
        {{3840, 6000}, 450, {450, 703}},
        {{900, 1800}, 450, {450, 900}}, // exactly two widths tall is not fitted
        {{450, 300}, 450, {450, 300}},
        {{100, 200}, 450, {100, 200}}, // smaller than a preview: its own pixels
        {{8, 8}, 450, {8, 8}},
        {{1, 1}, 450, {1, 1}},
        {{1, 10}, 450, {1, 10}},
        {{300, 5000}, 450, {54, 900}}, // thin: fitted into 450 x 900
        {{100, 1000}, 450, {90, 900}},
        {{2, 2000}, 450, {1, 900}}, // one pixel on the short side, not nothing
        {{1, 3000}, 450, {1, 900}},
        {{48, 65293}, 450, {1, 900}}, // what a hostile header declares
        {{2000, 2}, 450, {450, 1}},   // flat: one pixel high
        {{65293, 48}, 450, {450, 1}},
        {{0, 10}, 450, {}},
        {{10, 10}, 0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(previewSize(c.picture, c.width), c.preview)
            << c.picture.width() << "x" << c.picture.height();
}

TEST(PictureBudget, BudgetBoundsAreaAndRejectsNonsense) {
    EXPECT_TRUE(withinPictureBudget(1, 1));
    EXPECT_TRUE(withinPictureBudget(16384, 16384));
    // The limit is on the area, 16384 * 16384 = 268435456 inclusive, so a single extra row is too
    // much.
    EXPECT_FALSE(withinPictureBudget(16384, 16385));
    EXPECT_FALSE(withinPictureBudget(1e12, 1));
    EXPECT_FALSE(withinPictureBudget(0, 100));
    EXPECT_FALSE(withinPictureBudget(100, -1));
    // Comparisons with NaN are false, so a check that only asked whether the area is too large
    // would let it through.
    EXPECT_FALSE(withinPictureBudget(std::nan(""), 10));
    EXPECT_FALSE(withinPictureBudget(10, std::numeric_limits<double>::infinity()));
}

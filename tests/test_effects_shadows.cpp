// Drop shadows, borders and keylines: mask values against the worked examples.

#include <vector>

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include "effects/background_picture.h"
#include "effects/effect_run.h"
#include "effects/picture_effects.h"

using namespace effects;
using veluma::Picture;

namespace {

using Row = std::vector<int>;

// A picture without a mask gives a row of -1, which no grey equals, so a comparison with expected
// greys also proves that a mask is there.
Row maskRow(const Picture& p, int y) {
    Row r;
    const Picture* m = p.maskOrNull();
    for (int x = 0; x < p.Width(); ++x)
        r.push_back(m ? qRed(m->image().pixel(x, y)) : -1);
    return r;
}

Row repeat(int value, int n) {
    // The parentheses matter: Row{n, value} would hold just the two numbers instead of n copies.
    return Row(n, value);
}

Row join(std::initializer_list<Row> parts) {
    Row r;
    for (const Row& p : parts)
        r.insert(r.end(), p.begin(), p.end());
    return r;
}

// A picture of distinct colours, so a wrong offset shows.
Picture sample(int w, int h) {
    Picture p(w, h);
    // With blue at 200 no pixel is black or white, so the picture and the shadow's base cannot be
    // mistaken for each other.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.image().setPixel(x, y, qRgb(10 + x, 20 + y, 200));
    return p;
}

// The mask of a 12 x 10 picture with a Bottom Right shadow of size 4, offset 2, "Light".
std::vector<Row> bottomRightMask() {
    // Mask 0 keeps a pixel and 255 removes it. The core starts at offset + size = 6; outside it
    // the grey climbs by 120 / 4 = 30 a pixel, from 135 through 165, 195 and 225 to 255.
    std::vector<Row> rows;
    const Row right[] = {{255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255},
                         {225, 229, 243, 255}, {195, 202, 219, 243}, {165, 177, 202, 229}};
    for (int y = 0; y < 10; ++y)
        rows.push_back(join({repeat(0, 12), y < 6 ? right[y] : Row{135, 165, 195, 225}}));
    rows.push_back(
        {255, 255, 255, 225, 195, 165, 135, 135, 135, 135, 135, 135, 135, 165, 195, 225});
    // In the corners the values fit the straight-line distance to the core's corner, fraction
    // dropped: one pixel across and one down gives 135 + 30 * 1.414 = 177, two and two give 219.
    rows.push_back(
        {255, 255, 255, 229, 202, 177, 165, 165, 165, 165, 165, 165, 165, 177, 202, 229});
    rows.push_back(
        {255, 255, 255, 243, 219, 202, 195, 195, 195, 195, 195, 195, 195, 202, 219, 243});
    rows.push_back(
        {255, 255, 255, 255, 243, 229, 225, 225, 225, 225, 225, 225, 225, 229, 243, 255});
    return rows;
}

void expectMask(const Picture& p, const std::vector<Row>& rows) {
    // ASSERT_EQ leaves only this helper, not the calling test, but it keeps rows[y] in range. A
    // wrong width shows up as vectors of unequal length.
    ASSERT_EQ(p.Height(), static_cast<int>(rows.size()));
    for (int y = 0; y < p.Height(); ++y)
        EXPECT_EQ(maskRow(p, y), rows[y]) << "row " << y;
}

// The alpha byte is dropped and the mask is not consulted, so a pixel can be black here although
// its mask hides it.
bool isBlack(const Picture& p, int x, int y) {
    return (p.image().pixel(x, y) & 0xFFFFFF) == 0;
}
bool isWhite(const Picture& p, int x, int y) {
    return (p.image().pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
}

// Nothing checks bounds here: big must reach at least to ox + small.Width() and oy +
// small.Height().
bool picturesEqualAt(const Picture& big, int ox, int oy, const Picture& small) {
    for (int y = 0; y < small.Height(); ++y)
        for (int x = 0; x < small.Width(); ++x)
            if ((big.image().pixel(ox + x, oy + y) & 0xFFFFFF) !=
                (small.image().pixel(x, y) & 0xFFFFFF))
                return false;
    return true;
}

} // namespace

TEST(ShadowGreys, CoreGreyAndRampFollowTheFormulas) {
    struct Case {
        double brightness;
        int q;
    } cases[] = {{0, 60}, {0.25, 97}, {0.5, 135}, {0.75, 172}};
    // The expected greys fit 60 + 150 * brightness with the fraction dropped: 0.25 gives 97.5 and
    // so 97, 0.75 gives 172.5 and so 172.
    for (const Case& c : cases)
        EXPECT_EQ(core_grey(c.brightness), c.q) << c.brightness;
    EXPECT_EQ(ramp_grey(135, 0, 4), 135);
    EXPECT_EQ(ramp_grey(135, 4, 4), 255);
    EXPECT_EQ(ramp_grey(135, 9, 4), 255); // beyond the band
    EXPECT_EQ(ramp_grey(135, 2, 3), 215); // 135 + 120 * (2/3), exactly 80 after rounding
}

TEST(ShadowImage, BottomRightExampleMaskAndColours) {
    const Picture pic = sample(12, 10);
    const Picture r = shadow_image(pic, 4, 2, 0.5);
    // The result grows by the size alone, 12 + 4 by 10 + 4; the offset only moves the point where
    // the shadow begins.
    ASSERT_EQ(r.Width(), 16);
    ASSERT_EQ(r.Height(), 14);
    expectMask(r, bottomRightMask());
    EXPECT_TRUE(picturesEqualAt(r, 0, 0, pic));
    // Black from row 2 down right of the picture and from column 2 on below it; white notches.
    for (int x = 12; x < 16; ++x) {
        for (int y = 0; y < 2; ++y)
            EXPECT_TRUE(isWhite(r, x, y)) << x << "," << y;
        for (int y = 2; y < 14; ++y)
            EXPECT_TRUE(isBlack(r, x, y)) << x << "," << y;
    }
    for (int y = 10; y < 14; ++y) {
        for (int x = 0; x < 2; ++x)
            EXPECT_TRUE(isWhite(r, x, y)) << x << "," << y;
        for (int x = 2; x < 12; ++x)
            EXPECT_TRUE(isBlack(r, x, y)) << x << "," << y;
    }
    EXPECT_FALSE(pic.hasMask()); // the given picture is left alone
}

TEST(ShadowImage, SizeZeroGivesAnOpaqueCopy) {
    const Picture pic = sample(5, 3);
    const Picture r = shadow_image(pic, 0, 0, 0.5);
    ASSERT_EQ(r.Width(), 5);
    ASSERT_EQ(r.Height(), 3);
    // A missing mask would read as -1, so the zeros demand a real mask that keeps every pixel.
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(maskRow(r, y), repeat(0, 5));
    EXPECT_TRUE(picturesEqualAt(r, 0, 0, pic));
}

TEST(ShadowImage, PictureSmallerThanTheShadowStaysInBounds) {
    // Corners overlap; every write must stay inside the result.
    const Picture r = shadow_image(sample(2, 3), 8, 8, 0);
    EXPECT_EQ(r.Width(), 10);
    EXPECT_EQ(r.Height(), 11);
    EXPECT_EQ(maskRow(r, 0)[0], 0);
    EXPECT_EQ(maskRow(r, 10)[9], 255);
}

TEST(ImageShadow, NegativeExtentsMatchTheBottomRightShadow) {
    const Picture pic = sample(12, 10);
    // The extents go left, top, right, bottom. A negative one starts the shadow inside that edge
    // and adds no size, so the width is 12 + 0 + 4 and -2 has the effect of an offset of 2.
    const Picture r = image_shadow(pic, -2, -2, 4, 4, 4, 0.5);
    ASSERT_EQ(r.Width(), 16);
    ASSERT_EQ(r.Height(), 14);
    expectMask(r, bottomRightMask());
    EXPECT_TRUE(picturesEqualAt(r, 0, 0, pic));
    EXPECT_TRUE(isBlack(r, 15, 0)); // the notches are black here
    EXPECT_TRUE(isBlack(r, 0, 13));
}

TEST(ImageShadow, FourSidedExample) {
    const Picture pic = sample(8, 6);
    const Picture r = image_shadow(pic, 3, 3, 3, 3, 3, 0.5);
    ASSERT_EQ(r.Width(), 14);
    ASSERT_EQ(r.Height(), 12);
    // Softness 3 makes steps of 120 / 3 = 40. In the corners 135 + 40 * 1.414 gives 191, and two
    // pixels both ways give 248.
    const Row r1{255, 248, 224, 215, 215, 215, 215, 215, 215, 215, 215, 215, 224, 248};
    const Row r2{255, 224, 191, 175, 175, 175, 175, 175, 175, 175, 175, 175, 191, 224};
    std::vector<Row> rows{repeat(255, 14), r1, r2};
    for (int y = 3; y <= 8; ++y)
        rows.push_back(join({{255, 215, 175}, repeat(0, 8), {135, 175, 215}}));
    // The core runs one pixel past the picture, to column 11 and row 9. That is why the left band
    // starts at 255 while the right one ends at 215.
    rows.push_back(join({{255, 215, 175}, repeat(135, 9), {175, 215}}));
    rows.push_back(r2);
    rows.push_back(r1);
    expectMask(r, rows);
    EXPECT_TRUE(picturesEqualAt(r, 3, 3, pic));
    EXPECT_TRUE(isBlack(r, 0, 0));
}

TEST(ImageShadow, NoSoftnessOrNoExtentShowsNoShadow) {
    const Picture pic = sample(6, 4);
    // Without softness no shadow shows, but the extents still enlarge the result to 6 + 2 + 2 by 4
    // + 1 + 1, with a black margin that the mask removes.
    for (int softness : {0, -3}) {
        const Picture r = image_shadow(pic, 2, 1, 2, 1, softness, 0.5);
        ASSERT_EQ(r.Width(), 10);
        ASSERT_EQ(r.Height(), 6);
        EXPECT_EQ(maskRow(r, 0), repeat(255, 10));
        EXPECT_EQ(maskRow(r, 2), join({repeat(255, 2), repeat(0, 6), repeat(255, 2)}));
        EXPECT_TRUE(isBlack(r, 0, 0));
        EXPECT_TRUE(picturesEqualAt(r, 2, 1, pic));
    }
    // No extent is above 0, so the result keeps the picture's size and the picture covers the
    // whole shadow, even with softness 2.
    const Picture inside = image_shadow(pic, -2, -3, -1, 0, 2, 0);
    ASSERT_EQ(inside.Width(), 6);
    ASSERT_EQ(inside.Height(), 4);
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(maskRow(inside, y), repeat(0, 6));
    EXPECT_TRUE(picturesEqualAt(inside, 0, 0, pic));
}

TEST(ImageShadow, MaskedPictureIsDrawnOverTheBlackBase) {
    Picture pic(4, 4);
    pic.Mask().image().fill(qRgb(255, 255, 255)); // fully transparent picture
    const Picture r = image_shadow(pic, 1, 1, 1, 1, 1, 0.5);
    // Pixel (2, 2) lies inside the picture, which starts at (1, 1). Its mask lets the black base
    // through, yet the result's mask is 0 there: the picture's transparency is not carried over.
    EXPECT_TRUE(isBlack(r, 2, 2));
    EXPECT_EQ(maskRow(r, 2)[2], 0);
}

TEST(ImageBoarder, FramesThePictureInOneColour) {
    const Picture pic = sample(5, 4);
    const Picture r = image_boarder(pic, 3, QColor(200, 10, 30));
    ASSERT_EQ(r.Width(), 11);
    ASSERT_EQ(r.Height(), 10);
    EXPECT_FALSE(r.hasMask());
    EXPECT_TRUE(picturesEqualAt(r, 3, 3, pic));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 11; ++x)
            if (x < 3 || x >= 8 || y < 3 || y >= 7) {
                EXPECT_EQ(r.image().pixel(x, y) & 0xFFFFFF, 0xC80A1Eu) << x << "," << y;
            }

    // A border of 0 gives a copy without a mask, unlike shadow_image with size 0, which still adds
    // one.
    const Picture same = image_boarder(pic, 0, Qt::red);
    EXPECT_EQ(same.Width(), 5);
    EXPECT_FALSE(same.hasMask());
    EXPECT_TRUE(picturesEqualAt(same, 0, 0, pic));
}

TEST(Keyline, CoversOnlyTheOutermostPixels) {
    Picture pic = sample(6, 5);
    const Picture before = pic;
    draw_keyline(pic, QColor(1, 2, 3));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool edge = x == 0 || y == 0 || x == 5 || y == 4;
            const QRgb want = edge ? qRgb(1, 2, 3) : before.image().pixel(x, y);
            // Alpha is compared too, unlike in the helpers above; qRgb sets it to 255, so the
            // keyline must be opaque.
            EXPECT_EQ(pic.image().pixel(x, y), want) << x << "," << y;
        }
    // A keyline on a bordered picture lies on the border's outer edge.
    Picture bordered = image_boarder(sample(4, 4), 2, Qt::white);
    draw_keyline(bordered, Qt::black);
    EXPECT_TRUE(isBlack(bordered, 0, 3));
    EXPECT_TRUE(isWhite(bordered, 1, 3));
}

TEST(EffectSteps, HandBackOnlyDuringAnOutputRun) {
    EXPECT_FALSE(static_cast<bool>(output_run_step()));
    int steps = 0;
    shadow_image(sample(20, 20), 5, 2, 0.5, [&] { ++steps; });
    EXPECT_GT(steps, 0);

    bool fired = false;
    // A zero timer fires only when events are processed. The test runs no event loop of its own,
    // so fired turning true shows that the step lets events through while the shadow is made.
    QTimer::singleShot(0, [&] { fired = true; });
    {
        OutputRun run;
        const Step step = output_run_step();
        ASSERT_TRUE(static_cast<bool>(step));
        image_shadow(sample(20, 20), 3, 3, 3, 3, 3, 0.5, step);
    }
    EXPECT_TRUE(fired);
    EXPECT_FALSE(OutputRun::active());
}

// A page as the renderers compose it: the background at half density over the
// printable area, a contact-sheet cell (border, keyline, four-sided shadow) and
// a page-layout frame (keyline, drop shadow). VELUMA_EFFECTS_PAGE names a PNG
// file to write it to, for looking at it.
TEST(ComposedPage, EveryEffectShowsWhereItBelongs) {
    Picture scene(300, 200);
    for (int y = 0; y < 200; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(scene.image().scanLine(y));
        for (int x = 0; x < 300; ++x)
            row[x] = qRgb(40 + y / 2, 90 + y / 3, 200 - y / 4);
    }
    Picture photo(160, 110);
    for (int y = 0; y < 110; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(photo.image().scanLine(y));
        for (int x = 0; x < 160; ++x)
            row[x] = qRgb(200 - x / 2, 120 + y / 2, 60 + (x + y) / 3);
    }

    Picture page(612, 792);
    int scale = 1;
    const Picture bg = compute_background_image(&scene, 50, 1, 576, 756, scale);
    // All of bg is stretched over the printable area, whatever its own size. Margins of 18 leave
    // 612 - 36 = 576 by 792 - 36 = 756.
    page.graphics().DrawPicture(bg, 18, 18, 576, 756, 0, 0, bg.Width(), bg.Height());

    Picture cell = image_boarder(photo, 8, Qt::white);
    // The keyline must come before the shadow; afterwards the outermost pixels would be the
    // shadow's, not the border's.
    draw_keyline(cell, Qt::black);
    cell = image_shadow(cell, -2, -2, 4, 4, 4, 0.5);
    page.graphics().DrawPicture(cell, 60, 80);

    Picture frame = photo;
    draw_keyline(frame, Qt::black);
    frame = shadow_image(frame, 6, 3, 0.75);
    page.graphics().DrawPicture(frame, 300, 420);

    if (!qEnvironmentVariableIsEmpty("VELUMA_EFFECTS_PAGE"))
        page.image().save(qEnvironmentVariable("VELUMA_EFFECTS_PAGE"));

    const QImage& img = page.image();
    auto rgb = [&](int x, int y) { return img.pixel(x, y) & 0xFFFFFF; };
    EXPECT_EQ(rgb(5, 5), 0xFFFFFFu);                    // paper margin outside the printable area
    EXPECT_NE(rgb(30, 30), 0xFFFFFFu);                  // the faded background
    EXPECT_EQ(rgb(60 + 8 / 2, 80 + 30), 0xFFFFFFu);     // the white border
    EXPECT_EQ(rgb(60, 80 + 30), 0x000000u);             // the keyline on its outer edge
    // The cell is 160 + 2 * 8 = 176 wide, so this is the second pixel past its right edge, within
    // the 4 pixels of shadow. The other point is in the same row because the background's colour
    // changes from row to row.
    const QRgb besideCell = rgb(60 + 176 + 1, 80 + 60); // in the cell's shadow
    const QRgb openBackground = rgb(60 + 176 + 30, 80 + 60);
    EXPECT_LT(qGray(besideCell), qGray(openBackground));
    EXPECT_LT(qGray(rgb(300 + 160 + 1, 420 + 50)), qGray(rgb(300 + 160 + 30, 420 + 50)));
    EXPECT_EQ(rgb(300, 420), 0x000000u); // the frame's keyline
}

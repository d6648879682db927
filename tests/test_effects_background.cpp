// The page background picture: crop table, density greys, quarter turns and the cache rule.

#include <memory>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "effects/background_cache.h"
#include "effects/background_picture.h"
#include "support/test_support.h"

using namespace effects;
using veluma::Picture;

namespace {

// The picture must have a mask, since the pointer is used unchecked. One channel is enough because
// the mask is grey.
int maskGrey(const Picture& p, int x, int y) {
    return qRed(p.maskOrNull()->image().pixel(x, y));
}

// Three vertical thirds: red, green, blue.
Picture thirds(int w, int h) {
    Picture p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.image().setPixel(x, y,
                               x < w / 3       ? qRgb(255, 0, 0)
                               : x < 2 * w / 3 ? qRgb(0, 255, 0)
                                               : qRgb(0, 0, 255));
    return p;
}

} // namespace

// The grey is 255 * density / 100 with the fraction cut: 25 gives 63.75 and so 63.
TEST(BackgroundDensity, GreyOfEachDensity) {
    const int table[][2] = {{0, 0}, {10, 25}, {25, 63}, {50, 127}, {75, 191}, {100, 255}};
    for (const auto& row : table)
        EXPECT_EQ(density_grey(row[0]), row[1]) << row[0];
}

// In these rows k is the whole part of the smaller side ratio plus one: 2000 / 720 = 2.78 gives 3,
// and 303 / 101 = 3 exactly still gives 4. The scale handed in is a cap, so the smaller of it and
// k is used.
TEST(BackgroundPicture, CropTableOfTheWorkedExamples) {
    struct Case {
        int pw, ph, rotation, w, h, scaleIn, k, scaleOut;
        QRect cut;
        int rw, rh;
    } cases[] = {
        {3000, 2000, 0, 540, 720, 5, 3, 3, {750, 0, 1500, 2000}, 1620, 2160},
        {2000, 3000, 0, 720, 540, 5, 3, 3, {0, 750, 2000, 1500}, 2160, 1620},
        {3000, 2000, 1, 540, 720, 5, 4, 4, {0, 166, 2000, 2666}, 2160, 2880},
        {1000, 800, 0, 540, 720, 1, 2, 1, {200, 0, 600, 800}, 540, 720},
        {303, 100, 0, 101, 25, 9, 4, 4, {0, 12, 303, 75}, 404, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pw << "x" << c.ph << " rot " << c.rotation);
        // An odd quarter turn swaps the sides before factor and cut are worked out, so the cut
        // counts in turned pixels. In the third row the height is 2000 * 4 / 3 = 2666.7, and half
        // of the remaining 333.3 gives the offset 166.
        const bool sideways = c.rotation == 1 || c.rotation == 3;
        const int tw = sideways ? c.ph : c.pw, th = sideways ? c.pw : c.ph;
        EXPECT_EQ(resolution_factor(tw, th, c.w, c.h), c.k);
        EXPECT_EQ(centred_cut(tw, th, c.w * c.scaleOut, c.h * c.scaleOut), c.cut);
        const Picture source(c.pw, c.ph);
        // Goes in as the cap and comes back as the factor used, hence a copy for each row.
        int scale = c.scaleIn;
        const Picture r = compute_background_image(&source, 50, c.rotation, c.w, c.h, scale);
        EXPECT_EQ(scale, c.scaleOut);
        EXPECT_EQ(r.Width(), c.rw);
        EXPECT_EQ(r.Height(), c.rh);
        ASSERT_TRUE(r.hasMask());
        EXPECT_EQ(maskGrey(r, 0, 0), 127);
        EXPECT_EQ(maskGrey(r, c.rw - 1, c.rh - 1), 127);
    }
}

TEST(BackgroundPicture, SameAspectKeepsTheWholePicture) {
    EXPECT_EQ(centred_cut(400, 300, 80, 60), QRect(0, 0, 400, 300));
}

// The square cut from 300 x 100 is the 100 columns from x = 100, exactly the green third. A cut
// taken from either side would show red or blue.
TEST(BackgroundPicture, CutShowsTheCentre) {
    const Picture r = crop_to_lift(thirds(300, 100), 50, 50);
    EXPECT_EQ(r.Width(), 50);
    EXPECT_FALSE(r.hasMask());
    for (int x : {2, 25, 47})
        EXPECT_EQ(r.image().pixel(x, 25) & 0xFFFFFF, 0x00FF00u) << x;
}

// One turn is clockwise: the top left pixel of 3 x 2 lands at the top right of 2 x 3. A count of 7
// is not folded to 3 but leaves the picture unturned.
TEST(BackgroundPicture, QuarterTurnsMovePixelsTheRightWay) {
    Picture p(3, 2);
    p.image().setPixel(0, 0, qRgb(255, 0, 0));
    struct Case {
        int rotation, w, h, x, y;
    } cases[] = {
        {0, 3, 2, 0, 0}, {1, 2, 3, 1, 0}, {2, 3, 2, 2, 1}, {3, 2, 3, 0, 2}, {7, 3, 2, 0, 0}};
    for (const Case& c : cases) {
        const Picture t = quarter_turned(p, c.rotation);
        ASSERT_EQ(t.Width(), c.w) << c.rotation;
        ASSERT_EQ(t.Height(), c.h) << c.rotation;
        EXPECT_EQ(t.image().pixel(c.x, c.y) & 0xFFFFFF, 0xFF0000u) << c.rotation;
    }
}

// Without a source the target size is not multiplied by the scale, so it stays 30 x 20 although
// the scale is 4. The blank picture has no mask, which callers must allow for.
TEST(BackgroundPicture, MissingPictureGivesBlankAndKeepsTheScale) {
    int scale = 4;
    const Picture r = compute_background_image(nullptr, 50, 0, 30, 20, scale);
    EXPECT_EQ(scale, 4);
    EXPECT_EQ(r.Width(), 30);
    EXPECT_EQ(r.Height(), 20);
    EXPECT_FALSE(r.hasMask());
    EXPECT_EQ(r.image().pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);
}

// The smallest source, 10 x 6, is enlarged to the target as well. Density 0 still makes a mask,
// with grey 0.
TEST(BackgroundPicture, ScaleOneAlwaysGivesTheTargetSize) {
    for (int w : {10, 300, 3000}) {
        const Picture source(w, w / 2 + 1);
        int scale = 1;
        const Picture r = compute_background_image(&source, 0, 0, 193, 254, scale);
        EXPECT_EQ(scale, 1);
        EXPECT_EQ(r.Width(), 193);
        EXPECT_EQ(r.Height(), 254);
        EXPECT_EQ(maskGrey(r, 3, 3), 0);
    }
}

class BackgroundCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        file = dir.path() + "/bg.png";
        ASSERT_TRUE(testing_support::writeImage(file, 100, 50, Qt::green));
    }
    BackgroundOpener opener() {
        return [this](const QString& f) {
            // Counted before the image is loaded, so an attempt that cannot be decoded counts too.
            ++opens;
            return Picture(QImage(f));
        };
    }
    QTemporaryDir dir;
    QString file;
    int opens = 0;
    std::shared_ptr<Picture> cache;
    bool stale = true;
};

TEST_F(BackgroundCacheTest, BuiltOnceWhenStaleThenReused) {
    const Picture* first = refresh_background_cache(cache, stale, file, 50, 0, 30, 20, 4, opener());
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(stale);
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(first->Width(), 90); // k = 3 stays under the cap of 4
    EXPECT_EQ(first->Height(), 60);
    EXPECT_EQ(maskGrey(*first, 0, 0), 127);
    // The stale flag alone decides on a rebuild. The different density, rotation, size and scale
    // passed here are ignored, so whoever changes an option must also set the flag.
    for (int redraw = 0; redraw < 3; ++redraw)
        EXPECT_EQ(refresh_background_cache(cache, stale, file, 0, 1, 99, 99, 9, opener()), first);
    EXPECT_EQ(opens, 1);

    stale = true; // a page switch or a new choice
    const Picture* again = refresh_background_cache(cache, stale, file, 0, 0, 30, 20, 1, opener());
    EXPECT_EQ(opens, 2);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Width(), 30);
    EXPECT_EQ(maskGrey(*again, 0, 0), 0);
}

// A failure clears the stale flag as well, so a missing file is not tried again at each redraw,
// and the old picture is dropped instead of being drawn on.
TEST_F(BackgroundCacheTest, NoFileOrAGoneFileDrawsNothing) {
    const QString unreadable = dir.path() + "/broken.jpg";
    ASSERT_TRUE(testing_support::writeText(unreadable, "not a picture"));
    for (const QString& f :
         {QString(), QStringLiteral("n/a"), dir.path() + "/gone.jpg", unreadable}) {
        cache = std::make_shared<Picture>(5, 5); // an old background
        stale = true;
        EXPECT_EQ(refresh_background_cache(cache, stale, f, 50, 0, 30, 20, 1, opener()), nullptr)
            << f.toStdString();
        EXPECT_EQ(cache, nullptr);
        EXPECT_FALSE(stale);
    }
    EXPECT_EQ(opens, 1); // only the file that exists was opened
}

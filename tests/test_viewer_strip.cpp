// The thumbnail strip's layouts, scroll range, cell placement, picking and the
// double-click test.

#include <gtest/gtest.h>

#include "viewer/strip_layout.h"
#include "viewer/strip_picture.h"

using namespace veluma;

TEST(StripLayout, LayoutsAndScrollRange) {
    const StripLayout big = stripLayout(true, 549);
    EXPECT_EQ(big.columns, 1);
    EXPECT_EQ(big.cells, 6);
    EXPECT_EQ(big.lineStep, 1);
    EXPECT_EQ(big.pageStep, 6);
    const StripLayout small = stripLayout(false, 549);
    EXPECT_EQ(small.columns, 2);
    EXPECT_EQ(small.cells, 22);
    EXPECT_EQ(small.lineStep, 2);
    EXPECT_EQ(small.pageStep, 22);

    struct Row {
        bool large;
        int height, count, maximum;
    };
    const Row rows[] = {
        {true, 549, 41, 37}, {false, 549, 41, 23}, // the worked example
        {true, 549, 5, 1},   {true, 549, 6, 2},    // as many images as whole rows: no scroll
        {false, 549, 20, 1}, {false, 549, 21, 3},  // odd count rounds up to an even number
        {false, 549, 0, 1},  {true, 549, 0, 1},    // no images
        {true, 700, 41, 35}, {false, 700, 41, 15},
    };
    for (const Row& r : rows)
        EXPECT_EQ(stripScrollMaximum(r.large, r.height, r.count), r.maximum)
            << r.large << " " << r.height << " " << r.count;
}

TEST(StripLayout, CellOriginsAndPictureRects) {
    const StripLayout small = stripLayout(false, 549);
    EXPECT_EQ(cellOrigin(small, 1), QPoint(0, 0));
    EXPECT_EQ(cellOrigin(small, 2), QPoint(79, 0));
    EXPECT_EQ(cellOrigin(small, 5), QPoint(0, 100));
    EXPECT_EQ(cellOrigin(small, 22), QPoint(79, 500));
    const StripLayout big = stripLayout(true, 549);
    EXPECT_EQ(cellOrigin(big, 3), QPoint(0, 200));

    // A landscape preview in a large cell is height-limited: 138 x 92 at (8, 4).
    EXPECT_EQ(cellPictureRect(big, 1, 450, 300), QRect(8, 4, 138, 92));
    // A portrait one about 61 x 92 at (46, 4).
    EXPECT_EQ(cellPictureRect(big, 2, 300, 450), QRect(46, 104, 61, 92));
    // A wide one in a small right cell is width-limited: 69 wide, centred down.
    EXPECT_EQ(cellPictureRect(small, 4, 450, 150), QRect(79 + 4, 50 + 4 + 9, 69, 23));
}

TEST(StripLayout, PickingPointsToImages) {
    struct Row {
        bool large;
        int x, y, first, count, image;
        QPoint origin;
    };
    const Row rows[] = {
        {false, 0, 0, 1, 41, 1, {0, 0}},    // top pixel row picks the first cell
        {false, 77, 10, 1, 41, 1, {0, 0}},  // x = 77 is the left column
        {false, 78, 10, 1, 41, 2, {79, 0}}, // x = 78 the right one
        {false, 10, 50, 1, 41, 3, {0, 50}}, // first row of pixels of the second row
        {false, 100, 520, 1, 41, 22, {79, 500}},
        {false, 10, 49, 7, 41, 7, {0, 0}},
        {false, 100, 520, 21, 41, 0, {79, 500}}, // 42 is past the last image
        {true, 154, 0, 1, 41, 1, {0, 0}},
        {true, 155, 0, 1, 41, 0, {0, 0}}, // beside the single column
        {true, 10, 99, 1, 41, 1, {0, 0}},
        {true, 10, 100, 1, 41, 2, {0, 100}},
        {true, 10, 540, 1, 41, 6, {0, 500}}, // the part row below the whole rows
        {true, 10, 500, 1, 5, 0, {0, 500}},  // below the last image
        {true, 10, 10, 1, 0, 0, {0, 0}},     // no images
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message()
                     << r.large << " (" << r.x << ", " << r.y << ") first " << r.first);
        const StripPick p = pickStripCell(r.large, r.x, r.y, r.first, r.count);
        EXPECT_EQ(p.image, r.image);
        EXPECT_EQ(p.cellOrigin, r.origin);
    }
}

TEST(StripLayout, DoubleClickTest) {
    EXPECT_TRUE(isDoubleClick(100, 80, 10, 14, 10, 6, 30));
    EXPECT_FALSE(isDoubleClick(100, 80, 10, 15, 10, 10, 30)); // |dx| = 5
    EXPECT_FALSE(isDoubleClick(100, 80, 10, 10, 10, 15, 30)); // |dy| = 5
    EXPECT_FALSE(isDoubleClick(200, 140, 0, 0, 0, 0, 59));    // 60 ticks, interval below
    EXPECT_TRUE(isDoubleClick(200, 140, 0, 0, 0, 0, 60));     // the system interval allows it
    EXPECT_TRUE(isDoubleClick(150, 100, 0, 0, 0, 0, 0));      // 50 ticks are always allowed
    EXPECT_TRUE(isDoubleClick(100, 150, 0, 0, 0, 0, 0));      // order does not matter
}

namespace {
// A set of n previews, 450 x 300, each in its own colour; the left half of
// image 1 is blue so its turn can be seen.
ImageSetState previews(int n) {
    ImageSetState s;
    for (int i = 1; i <= n; ++i) {
        Picture p(450, 300);
        p.graphics().ForeColor = QColor(200, 40 * (i % 5), 100);
        p.graphics().FillRect(0, 0, 450, 300);
        s.Thumb_buff[i] = HeldPreview::hold(p);
    }
    s.I_count = n;
    s.image_ready = n > 0;
    return s;
}
QColor at(const Picture& p, int x, int y) {
    return QColor(p.image().pixel(x, y));
}
} // namespace

TEST(StripPicture, CellsGradesFrameAndTurns) {
    ImageSetState s = previews(3);
    s.thumb_grade[1] = GradeA;
    s.thumb_grade[2] = GradeC;
    StripRequest req;
    req.large = true;
    req.current = 2;
    Picture strip = composeStrip(s, req);
    ASSERT_EQ(strip.Width(), 154);
    EXPECT_EQ(at(strip, 0, 0), QColor(175, 175, 175)); // background in a rounded left corner
    EXPECT_EQ(at(strip, 0, 548), QColor(175, 175, 175));
    EXPECT_EQ(at(strip, 153, 548), QColor(84, 84, 84));       // the right corners are square
    EXPECT_EQ(at(strip, 30, 300), QColor(84, 84, 84));        // panel; cell 4 holds no image
    EXPECT_EQ(at(strip, 10, 10), QColor(0, 255, 0));          // grade A dot at (8, 4)
    EXPECT_EQ(at(strip, 10, 110), QColor(255, 0, 0));         // grade C dot in cell 2
    EXPECT_EQ(at(strip, 80, 50), QColor(200, 40, 100));       // image 1's picture
    EXPECT_EQ(at(strip, 100, 104 + 1), QColor(225, 232, 87)); // the frame on image 2
    EXPECT_NE(at(strip, 100, 4 + 1), QColor(225, 232, 87));   // image 1 is not current
    EXPECT_EQ(at(strip, 8 + 138 + 1, 4 + 92 + 2), QColor(65, 65, 65)); // outer shadow band

    // A quarter turn (1, or -3) draws image 3 as a portrait, 61 wide at x = 46.
    for (int rotation : {1, -3, 5}) {
        s.image_rotation[3] = rotation;
        strip = composeStrip(s, req);
        EXPECT_EQ(at(strip, 20, 250), QColor(84, 84, 84)) << rotation;
        EXPECT_EQ(at(strip, 70, 250), QColor(200, 120, 100)) << rotation;
    }

    // No images: only the background and the panel.
    ImageSetState none;
    const Picture empty = composeStrip(none, req);
    EXPECT_EQ(at(empty, 80, 50), QColor(84, 84, 84));
}

// A cell shows its preview as it is now: a preview made again after the
// strip was drawn, or replaced by another picture, shows in its place.
TEST(StripPicture, ACellShowsItsPreviewAsItIsNow) {
    ImageSetState s = previews(2);
    StripRequest req;
    req.large = true;
    EXPECT_EQ(at(composeStrip(s, req), 80, 50), QColor(200, 40, 100));
    Picture again = s.Thumb_buff[1]->picture();
    Graphics& g = again.graphics();
    g.ForeColor = QColor(10, 20, 30);
    g.FillRect(0, 0, 450, 300);
    s.Thumb_buff[1] = HeldPreview::hold(again);
    EXPECT_EQ(at(composeStrip(s, req), 80, 50), QColor(10, 20, 30));
    Picture other(450, 300);
    other.graphics().ForeColor = QColor(90, 90, 200);
    other.graphics().FillRect(0, 0, 450, 300);
    s.Thumb_buff[1] = HeldPreview::hold(other);
    EXPECT_EQ(at(composeStrip(s, req), 80, 50), QColor(90, 90, 200));
}

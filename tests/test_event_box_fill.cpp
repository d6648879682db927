// Filling an event box, its pure steps: turn rules, crop, mask and overlay
// composition, print reduction, fit and centring; and where the Event Layout
// page puts its paper and canvas.

#include <limits>

#include <QImage>

#include <gtest/gtest.h>

#include "eventlayout/event_box_fill.h"
#include "eventlayout/event_canvas.h"
#include "images/mask_overlay.h"
#include "platform/quarter_turns.h"

using namespace eventlayout;
using veluma::Picture;

namespace {

Picture solid(int w, int h, QColor c) {
    Picture p(w, h);
    p.image().fill(c);
    return p;
}

// The colour a picture shows at (x, y) once its mask is applied over white.
QColor shown(const Picture& p, int x, int y) {
    Picture ground(p.Width(), p.Height());
    ground.graphics().DrawPicture(p, 0, 0);
    return ground.image().pixelColor(x, y);
}

bool near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
           std::abs(a.blue() - b.blue()) < 40;
}

} // namespace

TEST(EventBoxTurns, CountsTurnByTheirSignedRemainderBoxTurnsOnlyForOneToThree) {
    const struct {
        int count, ofCount, ofBox;
    } rows[] = {{-5, 3, 0}, {-4, 0, 0}, {-3, 1, 0}, {-2, 2, 0}, {-1, 3, 0}, {0, 0, 0},
                {1, 1, 1},  {2, 2, 2},  {3, 3, 3},  {4, 0, 0},  {5, 1, 0},  {7, 3, 0}};
    for (const auto& r : rows) {
        EXPECT_EQ(veluma::clockwiseTurns(r.count), r.ofCount) << r.count;
        EXPECT_EQ(turnOfBoxRot(r.count), r.ofBox) << r.count;
    }
}

TEST(EventBoxTurns, AQuarterTurnClockwiseBringsTheLeftEdgeToTheTop) {
    Picture p = solid(4, 2, Qt::blue);
    p.image().setPixelColor(0, 0, Qt::red); // top-left
    const Picture cw = turned(p, 1);
    ASSERT_EQ(cw.Width(), 2);
    ASSERT_EQ(cw.Height(), 4);
    EXPECT_EQ(cw.image().pixelColor(1, 0), QColor(Qt::red)); // top-right after the turn
    EXPECT_EQ(turned(p, 3).image().pixelColor(0, 3), QColor(Qt::red));
    EXPECT_EQ(turned(p, 2).image().pixelColor(3, 1), QColor(Qt::red));
    EXPECT_EQ(turned(p, 0).image().pixelColor(0, 0), QColor(Qt::red));
}

TEST(EventBoxCrop, CropIsAOneToOneCutOfTheTurnedImage) {
    EXPECT_EQ(cropRect(800, 600, 0, 0, 1, 1), (BoxRect{0, 0, 800, 600}));
    EXPECT_EQ(cropRect(800, 600, 0.125f, 0, 0.75f, 1), (BoxRect{100, 0, 600, 600}));
    EXPECT_EQ(cropRect(450, 300, 0, 0.25f, 1, 0.5f), (BoxRect{0, 75, 450, 150}));
    EXPECT_EQ(cropRect(3, 3, 0.5f, 0.5f, 0.5f, 0.5f), (BoxRect{1, 1, 1, 1}));

    Picture p = solid(10, 10, Qt::blue);
    p.image().setPixelColor(4, 2, Qt::red);
    const Picture cut = cropPicture(p, {4, 2, 3, 5});
    ASSERT_EQ(cut.Width(), 3);
    ASSERT_EQ(cut.Height(), 5);
    EXPECT_EQ(cut.image().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(cut.image().pixelColor(1, 1), QColor(Qt::blue));
}

TEST(EventBoxCrop, FractionsFromAFileAreKeptWithinThePicture) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float cx, cy, cw, ch;
        BoxRect cut;
    } rows[] = {
        {0, 0, 100000, 100000, {0, 0, 800, 600}}, // a 100-byte file asking for gigabytes
        {0.5f, 0.5f, 1, 1, {400, 300, 400, 300}}, // runs off the far edges
        {-3, -1, 2, 2, {0, 0, 800, 600}},         // starts before the near edges
        {2, 0, 1, 1, {800, 0, 0, 600}},           // starts beyond the picture: nothing across
        {0, 0, -0.5f, 1, {0, 0, 0, 600}},         // a negative width is no width
        {0, 0, 3e38f, 3e38f, {0, 0, 800, 600}},   // beyond every integer
        {nan, 0, 1, 1, {}},                       // no number: an empty box
        {0, 0, inf, 1, {}},
        {0, -inf, 1, 1, {}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(cropRect(800, 600, r.cx, r.cy, r.cw, r.ch), r.cut)
            << r.cx << " " << r.cy << " " << r.cw << " " << r.ch;
}

TEST(EventBoxMask, MaskIsStretchedOverTheBoxPictureBlackKeepsWhiteRemoves) {
    Picture box = solid(40, 20, Qt::red);
    // A square mask of other proportions: left half black, right half white.
    Picture mask = solid(10, 10, Qt::white);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 5; ++x)
            mask.image().setPixelColor(x, y, Qt::black);
    veluma::applyMask(box, mask);
    ASSERT_TRUE(box.hasMask());
    EXPECT_EQ(box.maskOrNull()->Width(), 40);
    EXPECT_TRUE(near(shown(box, 5, 10), Qt::red));
    EXPECT_TRUE(near(shown(box, 35, 10), Qt::white));

    // The overlay covers the image where it is not white, also where the mask
    // removes the image nothing shows, and the mask stays as it was.
    Picture overlay = solid(4, 4, Qt::white);
    overlay.image().fill(Qt::white);
    for (int x = 0; x < 4; ++x)
        overlay.image().setPixelColor(x, 0, Qt::green);
    veluma::applyOverlay(box, overlay);
    EXPECT_TRUE(near(box.image().pixelColor(5, 1), Qt::green));
    EXPECT_TRUE(near(box.image().pixelColor(5, 15), Qt::red));
    EXPECT_TRUE(near(shown(box, 35, 1), Qt::white));
}

TEST(EventBoxPrint, BoxPicturesWiderThanTheBoxAtThePrintResolutionAreReduced) {
    PrintSize s = printSize(288, 360, 1000, 500);
    EXPECT_EQ(s.width, 1440);
    EXPECT_EQ(s.height, 720);
    EXPECT_FALSE(s.reduce);
    s = printSize(288, 360, 3000, 2000);
    EXPECT_EQ(s.width, 1440);
    EXPECT_EQ(s.height, 960);
    EXPECT_TRUE(s.reduce);
    EXPECT_FALSE(printSize(288, 360, 1440, 100).reduce);

    Picture big = solid(300, 200, Qt::red);
    veluma::applyMask(big, solid(2, 2, Qt::white));
    const Picture small = reducedCopy(big, 30, 20);
    ASSERT_EQ(small.Width(), 30);
    ASSERT_TRUE(small.hasMask());
    EXPECT_EQ(small.maskOrNull()->Height(), 20);
    EXPECT_TRUE(near(shown(small, 10, 10), Qt::white));
}

TEST(EventBoxPlacing, BoxesAreMappedToTheCanvasAndPicturesFittedAndCentred) {
    // Printable area 748 x 572 points shown on a canvas of 340 x 260 pixels:
    // each edge on the nearest pixel (147.3 and 212.7 on the right and below).
    EXPECT_EQ(previewRect({36, 36, 288, 432}, 748, 572, 340, 260), (BoxRect{16, 16, 131, 197}));

    const struct {
        int pw, ph;
        BoxRect box;
        double scale;
        BoxRect rect;
    } rows[] = {
        {100, 50, {0, 0, 200, 200}, 2.0, {0, 50, 200, 100}},    // wide picture, tall box
        {50, 100, {10, 20, 200, 200}, 2.0, {60, 20, 100, 200}}, // tall picture, square box
        {30, 30, {0, 0, 101, 50}, 50.0 / 30, {25, 0, 50, 50}},  // offset rounded down
        {400, 300, {5, 5, 40, 30}, 0.1, {5, 5, 40, 30}},        // same proportions
        // The side that decides meets the box although the product misses it
        // by a hair: 450 x 61 / 450 is a little more than 61, 370 x 199 / 370
        // a little less than 199.
        {450, 300, {300, 20, 61, 95}, 61.0 / 450, {300, 47, 61, 40}},
        {555, 370, {141, 607, 555, 199}, 199.0 / 370, {269, 607, 298, 199}},
    };
    for (const auto& r : rows) {
        const BoxFit f = fitInBox(r.pw, r.ph, r.box);
        EXPECT_DOUBLE_EQ(f.scale, r.scale);
        EXPECT_EQ(f.rect, r.rect) << r.pw << "x" << r.ph;
    }
}

TEST(EventBoxPrint, TheLeftOutMessageNamesTheLayoutAndEachBox) {
    const QChar cr(13);
    EXPECT_EQ(leftOutMessage("Wedding", {{3, "The Mask \"a.tif\" Cannot Be Read: X."}}),
              QString("Box 3 Of The Event Layout \"Wedding\" Was Left Out:") + cr +
                  "The Mask \"a.tif\" Cannot Be Read: X.");
    QList<LeftOutBox> many;
    for (int i = 1; i <= 12; ++i)
        many.append({i * 2, "Why."});
    const QStringList lines = leftOutMessage("W", many).split(cr);
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[0], "12 Boxes Of The Event Layout \"W\" Were Left Out:");
    EXPECT_EQ(lines[1], "Box 2: Why.");
    EXPECT_EQ(lines[10], "Box 20: Why.");
    EXPECT_EQ(lines[11], "And 2 More.");
}

TEST(EventCanvasLayout, PaperCanvasScrollBarAndReadoutsFollowThePageSetup) {
    struct Row {
        const char* name;
        EventCanvasInput in;
        QRect paper, canvas, scrollBar;
        QPoint status, paperText, printText;
    };
    // The window at its smallest: GroupBox5 at 403, TabPanel1 from 5, 563 high.
    const Row rows[] = {
        {"landscape letter, width-limited",
         {{792, 612, 748, 572, -22, -22}, 403, 5, 563, 16, 150},
         {26, 137, 360, 278},
         {36, 147, 340, 260},
         {26, 415, 360, 16},
         {26, 433},
         {26, 448},
         {236, 448}},
        {"A4 portrait, height-limited",
         {{595, 842, 559, 806, -18, -18}, 403, 5, 563, 16, 150},
         {35, 35, 341, 483},
         {45, 45, 320, 461},
         {35, 518, 341, 16},
         {35, 536},
         {35, 551},
         {226, 551}},
        {"A4 portrait, 100 pixels wider: moves right by 50",
         {{595, 842, 559, 806, -18, -18}, 503, 5, 563, 16, 150},
         {85, 35, 341, 483},
         {95, 45, 320, 461},
         {85, 518, 341, 16},
         {85, 536},
         {85, 551},
         {276, 551}},
    };
    for (const Row& r : rows) {
        const EventCanvasLayout l = layoutEventCanvas(r.in);
        EXPECT_EQ(l.paper, r.paper) << r.name;
        EXPECT_EQ(l.canvas, r.canvas) << r.name;
        EXPECT_EQ(l.scrollBar, r.scrollBar) << r.name;
        EXPECT_EQ(l.pageStatus, r.status) << r.name;
        EXPECT_EQ(l.paperText, r.paperText) << r.name;
        EXPECT_EQ(l.printText, r.printText) << r.name;
    }
    EXPECT_DOUBLE_EQ(layoutEventCanvas(rows[0].in).scale, 360.0 / 792);

    // A width-limited paper made 100 pixels taller keeps its size and moves 50 down.
    EventCanvasInput taller = rows[0].in;
    taller.tabHeight += 100;
    EXPECT_EQ(layoutEventCanvas(taller).paper, QRect(26, 187, 360, 278));
}

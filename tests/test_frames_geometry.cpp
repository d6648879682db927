// The geometry of the page layout's frames without a window: the overlap
// test, the fit test and greedy placement, the ordering by size, the centring
// of each page, and a new frame's size, crop and turn.

#include <cmath>
#include <vector>

#include <QStringList>

#include <gtest/gtest.h>

#include "pagelayout/frame_fit.h"
#include "pagelayout/placement.h"

using namespace pagelayout;

namespace {

// Appends a frame of w x h points with an optional caption; returns its index.
int addFrame(PageLayoutState& s, float w, float h, const QString& cap = {}) {
    // Frames are numbered from 1, which is why the loops in these tests run from 1 to
    // layout_pointer; callers use the returned number both for box and for selected.
    const int i = veluma::takeFrameSlot(s);
    // The values go in by position: page, x, y, turn, width, height, image, mask, mask turn, the
    // crop's left, top, width and height, overlay, overlay turn, caption. The crop is in fractions
    // of the image, so 0, 0, 1, 1 keeps it whole.
    s.box[i]->loader(1, 0, 0, 0, w, h, i, 0, 0, 0, 0, 1, 1, 0, 0, cap);
    return i;
}

// The usual page: 576 x 756 printable, step 8, no caption, punch, shadow or names.
PlacementOptions letter() {
    PlacementOptions o;
    o.printWidth = 576;
    o.printHeight = 756;
    o.step = 8;
    // The first row of frames starts at y = 1, not 0, so a 288-point frame with a step of 8 sends
    // the next one below it to 1 + 288 + 8 = 297.
    o.top = 1;
    return o;
}

// Where a frame's top left corner is expected, in points within the printable area, with pages
// counted from 1.
struct Spot {
    int page, x, y;
};

std::vector<Spot> spots(const PageLayoutState& s) {
    std::vector<Spot> v;
    // Element 0 of the result is frame 1, hence the i + 1 in the messages of expectSpots.
    for (int i = 1; i <= s.layout_pointer; ++i)
        v.push_back({s.box[i]->page(), s.box[i]->x_pt(), s.box[i]->y_pt()});
    return v;
}

void expectSpots(const PageLayoutState& s, const std::vector<Spot>& want) {
    const std::vector<Spot> got = spots(s);
    // The counts must agree before the loop indexes both lists. A failed ASSERT leaves only this
    // helper; the calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].page, want[i].page) << "frame " << i + 1;
        EXPECT_EQ(got[i].x, want[i].x) << "frame " << i + 1;
        EXPECT_EQ(got[i].y, want[i].y) << "frame " << i + 1;
    }
}

} // namespace

// Touching edges have to count as free, or frames placed with a step of 0 could not stand side by
// side: a bottom of 10 against a top of 10 is no overlap, while 9 to 11 against 0 to 10 is.
TEST(FrameOverlap, SharedEdgesDoNotOverlap) {
    struct Row {
        // Both rectangles are given as top, left, bottom, right, the order rectOverlap takes;
        // swapping to x before y would mix up the "below" and "right" rows.
        int t1, l1, b1, r1, t2, l2, b2, r2;
        bool overlap;
    } rows[] = {
        {0, 0, 10, 10, 5, 5, 15, 15, true},
        {0, 0, 10, 10, 10, 0, 20, 10, false},   // below, sharing the edge
        {0, 0, 10, 10, 0, 10, 10, 20, false},   // right, sharing the edge
        {10, 0, 20, 10, 0, 0, 10, 10, false},   // above
        {0, 10, 10, 20, 0, 0, 10, 10, false},   // left
        {0, 0, 100, 100, 20, 20, 30, 30, true}, // inside
        {0, 0, 10, 10, 9, 9, 11, 11, true},
    };
    for (const Row& r : rows)
        EXPECT_EQ(rectOverlap(r.t1, r.l1, r.b1, r.r1, r.t2, r.l2, r.b2, r.r2), r.overlap)
            << r.t2 << "," << r.l2;
}

// In the first case a place to the right would end at 432 + 8 + 432 = 872, past 576, so frame 2
// goes below. In the second, frame 3 would also fit right of frame 2, ending at 440 + 8 + 216 =
// 664 of 756, yet the place under frame 1 at 1 + 144 + 8 = 153 has to win.
TEST(FramePlacement, FillsDownwardsBeforeRightwardsAndOpensPagesForWhatDoesNotFit) {
    struct Case {
        const char* name;
        int printWidth, step;
        std::vector<std::pair<float, float>> frames;
        std::vector<Spot> want;
        int pages;
    } cases[] = {
        {"below the first", 576, 8, {{432, 288}, {432, 288}}, {{1, 0, 1}, {1, 0, 297}}, 1},
        {"third goes below the first",
         756,
         8,
         {{216, 144}, {216, 144}, {216, 144}},
         {{1, 0, 1}, {1, 224, 1}, {1, 0, 153}},
         1},
        {"no step shares an edge", 576, 0, {{216, 144}, {216, 144}}, {{1, 0, 1}, {1, 216, 1}}, 1},
        {"each on its own page", 576, 8, {{720, 576}, {720, 576}}, {{1, 0, 1}, {2, 0, 1}}, 2},
        {"third page",
         576,
         8,
         {{576, 700}, {576, 700}, {576, 700}},
         {{1, 0, 1}, {2, 0, 1}, {3, 0, 1}},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageLayoutState s;
        for (auto [w, h] : c.frames)
            addFrame(s, w, h);
        PlacementOptions o = letter();
        // Only the width and the step vary; the height of 756 and the top of 1 stay. With
        // 700-point frames a second one would start at 709, which forces a new page for each.
        o.printWidth = c.printWidth;
        o.step = c.step;
        EXPECT_EQ(placeFrames(s, o), c.pages);
        expectSpots(s, c.want);
    }
}

TEST(FramePlacement, AreaEdgeIsInsideAndOnePointMoreIsNot) {
    PageLayoutState s;
    addFrame(s, 100, 100);
    addFrame(s, 476, 100); // right edge at exactly 576 when placed at x = 100
    PlacementOptions o = letter();
    o.step = 0;
    // addFrame loads y = 0, but placed frames start at y = 1, so frame 1 is moved to the corner it
    // would really occupy.
    s.box[1]->loader(1, 0, 1, 0, 100, 100, 1, 0, 0, 0, 0, 1, 1, 0, 0, {});
    // The three numbers after the frame's index are x, y and page. From x = 100 the frame ends at
    // 100 + 476 = 576, exactly the width, and its left edge touches frame 1; from 101 it ends at
    // 577.
    EXPECT_TRUE(frameFits(s, o, 2, 100, 1, 1, 1, 0));
    EXPECT_FALSE(frameFits(s, o, 2, 101, 1, 1, 1, 0));
    // Oversize boxes fit only at a free corner of the page.
    addFrame(s, 600, 100);
    EXPECT_FALSE(frameFits(s, o, 3, 0, 1, 1, 1, 0));   // corner of page 1 is taken
    EXPECT_TRUE(frameFits(s, o, 3, 0, 1, 2, 1, 0));    // corner of an empty page
    EXPECT_FALSE(frameFits(s, o, 3, 0, 200, 2, 1, 0)); // not the corner
}

TEST(FramePlacement, StartsAndBandsMoveTheCandidates) {
    // Hole punch: the left start by side and page.
    PlacementOptions o = letter();
    o.punch = true;
    // Each entry holds the punched side, then the left start expected on odd and on even pages.
    // Page 3 is checked too, to show that the start follows odd and even rather than the first
    // page.
    for (auto [side, odd, even] : {std::tuple{"Book", 35, 0}, {"Left", 35, 35}, {"Right", 0, 0}}) {
        o.punchLocation = side;
        EXPECT_EQ(leftStart(o, 1), odd) << side;
        EXPECT_EQ(leftStart(o, 2), even) << side;
        EXPECT_EQ(leftStart(o, 3), odd) << side;
    }
    PageLayoutState s;
    for (int i = 0; i < 3; ++i)
        addFrame(s, 576, 700);
    // The loop above left "Right" here. With "Book", a 576-point frame starting at 35 ends at 611,
    // wider than the area, so pages 1 and 3 take it only as an oversize box at their free corner.
    o.punchLocation = "Book";
    EXPECT_EQ(placeFrames(s, o), 3);
    expectSpots(s, {{1, 35, 1}, {2, 0, 1}, {3, 35, 1}});

    // Page caption band.
    EXPECT_EQ(topStart(false, false, 18, 12, 4), 1);
    // The main caption's 18 points and 10 more make 28; the sub caption then adds its 12 points
    // and the gap of 4, which makes 44.
    EXPECT_EQ(topStart(true, false, 18, 12, 4), 28);
    EXPECT_EQ(topStart(true, true, 18, 12, 4), 44);

    // File names, drop shadow and captions under a 216-point-wide frame.
    PageLayoutState one;
    addFrame(one, 216, 144);
    p_layout& k = *one.box[1];
    k.loader(1, 0, 1, 0, 216, 144, 1, 0, 0, 0, 0, 1, 1, 0, 0, {});
    PlacementOptions plain = letter();
    // The next place includes the step, 1 + 144 + 8 = 153 down and 0 + 216 + 8 = 224 across, but
    // the frame's own box does not: it ends at 1 + 144 = 145.
    EXPECT_EQ(lowerLeftY(plain, k), 153);
    EXPECT_EQ(upperRightX(plain, k), 224);
    EXPECT_EQ(frameBox(plain, 0, 1, k).bottom, 145);

    PlacementOptions named = plain;
    named.names = true;
    named.nameSize = 10;
    // A name line takes its size and 5 points more, so both the box and the place below move down
    // by 15.
    EXPECT_EQ(lowerLeftY(named, k), 168);
    EXPECT_EQ(frameBox(named, 0, 1, k).bottom, 160);

    PlacementOptions shadowed = plain;
    shadowed.shadow = 6;
    // The shadow widens the box to the right and downwards alike, by 6 points each way, and the
    // step is added after it.
    EXPECT_EQ(lowerLeftY(shadowed, k), 159);
    EXPECT_EQ(upperRightX(shadowed, k), 230);
    const FrameBox b = frameBox(shadowed, 0, 1, k);
    EXPECT_EQ(b.right, 222);
    EXPECT_EQ(b.bottom, 151);

    // Captions under the 216-point frame, five points a letter, blanks too:
    // the frame's box ends, and the candidate lies, below the lines the
    // caption's label wraps into.
    PlacementOptions captioned = plain;
    captioned.captionSize = 10;
    // A fixed width for each character replaces real font metrics, so the line breaks do not
    // depend on the fonts installed.
    captioned.captionWidth = [](const QString& text) { return 5 * int(text.size()); };
    const auto words = [](int count, int letters) {
        QStringList list;
        for (int i = 0; i < count; ++i)
            list << QString(letters, QLatin1Char('a'));
        return list.join(QLatin1Char(' '));
    };
    struct Row {
        QString caption;
        int below;
    };
    // Several lines take 10 + 2 points each and 5 once, so three lines need 41; a single line
    // needs only 10 + 5. In the first row four words measure 195 points and a fifth would make
    // 245, past 216. In the third, two words already measure 225, so each stands alone, although
    // 455 points would fill only three lines.
    const Row rows[] = {
        {words(10, 9), 3 * 10 + 2 * 3 + 5},  // 495 points: three lines of 4, 4 and 2 words
        {QString(43, QLatin1Char('a')), 15}, // 215 points: one line
        {words(4, 22), 4 * 10 + 2 * 4 + 5},  // 455 points, though a line each: four lines
        {words(2, 60), 4 * 10 + 2 * 4 + 5},  // words wider than the frame, broken over four lines
    };
    for (const Row& r : rows) {
        k.loader(1, 0, 1, 0, 216, 144, 1, 0, 0, 0, 0, 1, 1, 0, 0, r.caption);
        EXPECT_EQ(lowerLeftY(captioned, k), 153 + r.below) << r.caption.size();
        EXPECT_EQ(frameBox(captioned, 0, 1, k).bottom, 145 + r.below) << r.caption.size();
    }
}

// The log is optional: quiet leaves it unset, and placement has to run without it and reach the
// same positions.
TEST(FramePlacement, LogsOnlyThroughItsLogAndPlacesTheSameWithout) {
    PageLayoutState a, b;
    for (PageLayoutState* s : {&a, &b})
        for (int i = 0; i < 3; ++i)
            addFrame(*s, 216, 144);
    PlacementOptions quiet = letter();
    PlacementOptions loud = letter();
    QStringList lines;
    loud.log = [&lines](const QString& t) { lines << t; };
    placeFrames(a, quiet);
    placeFrames(b, loud);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(a.box[i]->x_pt(), b.box[i]->x_pt());
        EXPECT_EQ(a.box[i]->y_pt(), b.box[i]->y_pt());
    }
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), "step_size=8");
    // Frame 2: the corner overlaps frame 1, the place to its right fits.
    const QStringList frame2 = {"Check Top Left",
                                "Meets Basic Fit",
                                "T1=1",
                                "L1=0",
                                "B1=145",
                                "R1=216",
                                "T2=1",
                                "L2=0",
                                "B2=145",
                                "R2=216",
                                "Images Overlap",
                                "Check Upper Right",
                                "Meets Basic Fit",
                                "T1=1",
                                "L1=0",
                                "B1=145",
                                "R1=216",
                                "T2=1",
                                "L2=224",
                                "B2=145",
                                "R2=440",
                                "Image Fits"};
    // Frame 2's lines follow the step line directly, so placing frame 1 logs nothing. T1 to R1
    // describe the frame already placed, T2 to R2 the candidate, here from 216 + 8 = 224 to 440.
    EXPECT_EQ(lines.mid(1, frame2.size()), frame2);
    // This comes from frame 3: right of frame 2 it would end at 664, past 576, so the search goes
    // on to a place below.
    EXPECT_TRUE(lines.contains("Check Lower Left"));
}

TEST(FrameOrder, LargestDiagonalFirstAndTheSelectionFollows) {
    PageLayoutState s;
    addFrame(s, 216, 144);
    addFrame(s, 720, 576);
    addFrame(s, 360, 252);
    // Each field gets a telling value, so that one lost or exchanged while the records are sorted
    // shows up in the checks below.
    s.box[1]->loader(2, 5, 6, 1, 216, 144, 7, 3, 2, 0.125f, 0.25f, 0.5f, 0.75f, 4, -1, "cap");
    s.selected = 1;
    sortFramesBySize(s);
    EXPECT_EQ(s.box[1]->x_size(), 720);
    EXPECT_EQ(s.box[2]->x_size(), 360);
    EXPECT_EQ(s.box[3]->x_size(), 216);
    // The selection is a frame number, so it must be renumbered when its frame moves, here from 1
    // to 3; otherwise it would name another frame.
    EXPECT_EQ(s.selected, 3);
    // Every value travels with the frame; the page becomes 1.
    const p_layout& f = *s.box[3];
    EXPECT_EQ(f.page(), 1);
    EXPECT_EQ(f.x_pt(), 5);
    EXPECT_EQ(f.y_pt(), 6);
    EXPECT_EQ(f.rot(), 1);
    EXPECT_EQ(f.image(), 7);
    EXPECT_EQ(f.mask(), 3);
    EXPECT_EQ(f.rot_m(), 2);
    EXPECT_FLOAT_EQ(f.cx_pt(), 0.125f);
    EXPECT_FLOAT_EQ(f.cy_pt(), 0.25f);
    EXPECT_FLOAT_EQ(f.cx_size(), 0.5f);
    EXPECT_FLOAT_EQ(f.cy_size(), 0.75f);
    EXPECT_EQ(f.over(), 4);
    EXPECT_EQ(f.rot_o(), -1);
    EXPECT_EQ(f.cap(), "cap");

    // Without a selection it stays 0.
    PageLayoutState t;
    addFrame(t, 216, 144);
    addFrame(t, 720, 576);
    sortFramesBySize(t);
    EXPECT_EQ(t.selected, 0);
}

// Both frames have the same diagonal, one being the other turned. Only a strictly larger one may
// move forward, or equal frames would change places on each sort.
TEST(FrameOrder, EqualDiagonalsKeepTheirOrderAndSizesStayExact) {
    PageLayoutState s;
    addFrame(s, 216, 144);
    addFrame(s, 144, 216);
    int steps = 0;
    sortFramesBySize(s, [&steps] { ++steps; });
    EXPECT_EQ(s.box[1]->x_size(), 216);
    EXPECT_EQ(s.box[2]->x_size(), 144);
    EXPECT_EQ(steps, 1); // already in order: n - 1 comparisons

    PageLayoutState t;
    addFrame(t, 100, 100);
    addFrame(t, 283.46f, 212.6f);
    sortFramesBySize(t);
    // Compared exactly, since the sizes pass through an exchange here and must come out as the
    // same floats, neither rounded nor cut to whole points.
    EXPECT_EQ(t.box[1]->x_size(), 283.46f);
    EXPECT_EQ(t.box[1]->y_size(), 212.6f);

    PageLayoutState one;
    addFrame(one, 10, 10);
    one.selected = 1;
    sortFramesBySize(one);
    EXPECT_EQ(one.selected, 1);
    EXPECT_EQ(one.box[1]->page(), 1);
}

// Half the free space is added to the position. In the first case that is (576 - 432) / 2 = 72
// across, and (756 - 316) / 2 = 220 down from 28, which gives 248. A shadow of 6 enlarges the
// block both ways, names of 10 add 10 to its height, and a block wider than the area keeps its x.
// With the caption the free 399 points are halved to 199, whole points only.
TEST(FrameCentring, EachPageByItsOwnBlock) {
    // Three words of 400 points under a 432-point frame: three lines of 10 points.
    const QString threeLines =
        QStringList{QString(80, 'a'), QString(80, 'b'), QString(80, 'c')}.join(' ');
    struct Case {
        const char* name;
        float w, h;
        int x, y, shadow, names;
        QString caption;
        int wantX, wantY;
    } cases[] = {
        {"below a caption band", 432, 288, 0, 28, 0, 0, {}, 72, 248},
        {"with a drop shadow", 432, 288, 0, 28, 6, 0, {}, 69, 245},
        {"with file names", 432, 288, 0, 28, 0, 10, {}, 72, 243},
        {"wider than the area", 720, 575, 0, 1, 0, 0, {}, 0, 91},
        // The block ends below the caption's lines, 3 x 10 + 2 x 3 + 5 points lower.
        {"with a caption", 432, 288, 0, 28, 0, 0, threeLines, 72, 227},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageLayoutState s;
        addFrame(s, c.w, c.h);
        s.box[1]->loader(1, c.x, c.y, 0, c.w, c.h, 1, 0, 0, 0, 0, 1, 1, 0, 0, c.caption);
        // Placement, which would count the pages, does not run here, so the count that centring
        // works through is set by hand.
        s.layout_page_count = 1;
        CentringOptions o;
        o.printWidth = 576;
        o.printHeight = 756;
        o.shadow = c.shadow;
        o.nameSize = c.names;
        o.captionSize = 10;
        o.captionWidth = [](const QString& text) { return 5 * int(text.size()); };
        centreFrames(s, o);
        EXPECT_EQ(s.box[1]->x_pt(), c.wantX);
        EXPECT_EQ(s.box[1]->y_pt(), c.wantY);
    }

    // Two pages and an empty third: each moves by its own block, the empty one logs.
    PageLayoutState s;
    addFrame(s, 432, 288);
    addFrame(s, 216, 144);
    s.box[1]->loader(1, 0, 1, 0, 432, 288, 1, 0, 0, 0, 0, 1, 1, 0, 0, {});
    s.box[2]->loader(2, 0, 1, 0, 216, 144, 2, 0, 0, 0, 0, 1, 1, 0, 0, {});
    s.layout_page_count = 3;
    CentringOptions o;
    o.printWidth = 576;
    o.printHeight = 756;
    // The cases above leave the paper size unset and are still centred, as the positions follow
    // from the printable area; here it is set for the log.
    o.paperWidth = 612;
    o.paperHeight = 792;
    QStringList lines;
    o.log = [&lines](const QString& t) { lines << t; };
    centreFrames(s, o);
    EXPECT_EQ(s.box[1]->x_pt(), 72);
    EXPECT_EQ(s.box[1]->y_pt(), 1 + 233);
    EXPECT_EQ(s.box[2]->x_pt(), 180);
    EXPECT_EQ(s.box[2]->y_pt(), 1 + 305);
    // Six lines for each of the three pages; those of the empty page 3 start at index 12, with a
    // block of 0 by 0.
    ASSERT_EQ(lines.size(), 18);
    EXPECT_EQ(lines.mid(12),
              QStringList({"Max X=0", "Max Y=0", "Paper Width=612", "Paper Height=792",
                           "Print Width=576", "Print Height=756"}));
}

TEST(FrameSizes, PresetsAndCustomSizesWithTheirLimits) {
    // Sizes are in points, 72 to the inch, so 432 x 288 is 6 by 4 inches.
    EXPECT_EQ(photoSize(2, true).width, 432);
    EXPECT_EQ(photoSize(2, true).height, 288);
    EXPECT_EQ(photoSize(0, false).width, 212);
    EXPECT_EQ(photoSize(4, false).height, 566);

    // The limits themselves are allowed: 0.25 inches gives 18 points and 25 gives 1800. A width of
    // 0.24 is replaced by 3 inches, 216 points, while the valid height beside it stays.
    // Centimetres are cut to whole points: 7.5 cm is about 212.6 and gives 212.
    struct Row {
        const char* w;
        const char* h;
        bool inch;
        int wantW, wantH;
        bool warn, wReset, hReset;
    } rows[] = {
        {"0.25", "25", true, 18, 1800, false, false, false},
        {"0.24", "4", true, 216, 288, true, true, false},
        {"25.1", "4", true, 216, 288, true, true, false},
        {"", "4", true, 216, 288, true, true, false},
        {"8", "8", false, 226, 226, false, false, false},
        {"7.5", "5", false, 212, 141, false, false, false},
        {"100", "8", false, 216, 226, true, true, false},
    };
    for (const Row& r : rows) {
        const CustomSize c = customSize(r.w, r.h, r.inch);
        EXPECT_EQ(c.size.width, r.wantW) << r.w;
        EXPECT_EQ(c.size.height, r.wantH) << r.h;
        EXPECT_EQ(c.outOfRange, r.warn) << r.w;
        EXPECT_EQ(c.widthReset, r.wReset) << r.w;
        EXPECT_EQ(c.heightReset, r.hReset) << r.w;
        EXPECT_EQ(c.resetText, r.inch ? "3" : "8");
    }
    EXPECT_EQ(sizeWarningUpper(true), "Image size is limited between 0.25\" and 25\" inches.");
    EXPECT_EQ(sizeWarningLower(false),
              "The image size has been reset to 8cm to ensure safe operation.\r Please adjust as "
              "needed.");
}

// Against 432 x 288, a 450 x 338 image scales to 288 x 450 / 338 = 383 across. Cropped instead, it
// keeps 300 of its 338 rows, a share of 0.8876, and the rest is split evenly above and below,
// 0.0562 each. Images that are not wider than high use the size turned upright.
TEST(FrameSizes, UprightScaledOrCroppedToThePhotoSize) {
    struct Row {
        int pw, ph;
        bool crop;
        int W, H;
        float cl, ct, cw, ch;
    } rows[] = {
        {450, 300, false, 432, 288, 0, 0, 1, 1}, {450, 300, true, 432, 288, 0, 0, 1, 1},
        {450, 338, false, 383, 288, 0, 0, 1, 1}, {450, 338, true, 432, 288, 0, 0.0562f, 1, 0.8876f},
        {450, 250, false, 432, 240, 0, 0, 1, 1}, {450, 250, true, 432, 288, 0.0833f, 0, 0.8333f, 1},
        {300, 300, false, 288, 288, 0, 0, 1, 1}, // square stands up, then fits
        {300, 450, false, 288, 432, 0, 0, 1, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.pw << "x" << r.ph << (r.crop ? " crop" : " scale"));
        const FrameFit f = fitFrame(photoSize(2, true), r.pw, r.ph, r.crop);
        EXPECT_EQ(f.width, r.W);
        EXPECT_EQ(f.height, r.H);
        EXPECT_NEAR(f.cropLeft, r.cl, 1e-4);
        EXPECT_NEAR(f.cropTop, r.ct, 1e-4);
        EXPECT_NEAR(f.cropWidth, r.cw, 1e-4);
        EXPECT_NEAR(f.cropHeight, r.ch, 1e-4);
    }
}

// Turns are reduced to 0, 1, 2 or -1 quarter turns, so -3 becomes 1, 3 becomes -1 and 4 becomes 0.
// Odd turns exchange width and height; a half turn leaves them.
TEST(FrameSizes, TheImagesTurnTurnsTheFrameAndItsMask) {
    struct Row {
        int rotation, rot;
        float w, h;
    } rows[] = {{0, 0, 432, 288},  {1, 1, 288, 432},  {-3, 1, 288, 432},  {2, 2, 432, 288},
                {-2, 2, 432, 288}, {3, -1, 288, 432}, {-1, -1, 288, 432}, {4, 0, 432, 288}};
    for (const Row& r : rows) {
        p_layout f;
        // The crop is limited in height only, so exchanging its two directions along with the
        // frame's sides would be noticed.
        f.loader(1, 0, 0, 0, 432, 288, 1, 0, 0, 0, 0.1f, 1, 0.8f, 0, 0, {});
        turnFrameByImage(f, r.rotation);
        EXPECT_EQ(f.rot(), r.rot) << r.rotation;
        EXPECT_EQ(f.rot_m(), r.rot) << r.rotation;
        EXPECT_EQ(f.x_size(), r.w) << r.rotation;
        EXPECT_EQ(f.y_size(), r.h) << r.rotation;
        EXPECT_FLOAT_EQ(f.cy_pt(), 0.1f); // the crop refers to the unturned image
    }
}

// The page layout renderer's pure geometry: page pictures per mode, punch
// margins and guides, caption placement, shadows, canvas factors, crop marks
// and the labels under frames.

#include <QImage>

#include <gtest/gtest.h>

#include "images/page_file_names.h"
#include "images/render_mode.h"
#include "pagelayout/crop_marks.h"
#include "pagelayout/frame_labels.h"
#include "pagelayout/layout_render_geometry.h"
#include "platform/picture.h"

using namespace pagelayout;

namespace {

veluma::PaperPoints letterWithMargins() {
    veluma::PaperPoints p;
    p.printWidth = 540;
    p.printHeight = 720;
    p.pageWidth = 612;
    p.pageHeight = 792;
    p.pageLeft = -36;
    p.pageTop = -36;
    return p;
}

} // namespace

TEST(LayoutRenderGeometry, PagePictureSizeAndOffsetByMode) {
    const veluma::PaperPoints m = letterWithMargins();
    veluma::PaperPoints bare;
    bare.printWidth = bare.pageWidth = 500;
    bare.printHeight = bare.pageHeight = 700;
    struct Row {
        const char* mode;
        bool margins;
        veluma::PaperPoints setup;
        double scale;
        PagePictureGeometry want;
    } rows[] = {
        {"SCREEN", true, m, 1.0, {540, 720, 0, 0}},
        {"PRINTER", true, m, 5.0, {2700, 3600, 0, 0}},
        {"FILE", false, m, 2.0, {1080, 1440, 0, 0}},
        {"FILE", true, m, 2.0, {1224, 1584, 72, 72}},
        // 150 dpi: the scale is never rounded, only the products are.
        {"FILE", true, m, 150 / 72.0, {1275, 1650, 75, 75}},
        {"FILE", false, m, 150 / 72.0, {1125, 1500, 0, 0}},
        // Without unprintable margins the paper is the printable area.
        {"FILE", true, bare, 1.0, {500, 700, 0, 0}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(page_picture_geometry(r.mode, r.margins, r.setup, r.scale), r.want)
            << r.mode << " " << r.margins << " " << r.scale;
    // Page files carry the layout page number, two digits at least.
    EXPECT_EQ(veluma::page_file_path("/t/Layout", 9), "/t/Layout_09.jpg");
    EXPECT_EQ(veluma::page_file_path("/t/Layout", 10), "/t/Layout_10.jpg");
    EXPECT_EQ(veluma::page_file_path("/t/Layout", 123), "/t/Layout_123.jpg");
    // The resolution of each mode, and its pixels per point.
    EXPECT_EQ(veluma::outputDpi("FILE", 360, 150), 150);
    EXPECT_EQ(veluma::outputDpi("PRINTER", 360, 150), 360);
    EXPECT_EQ(veluma::outputDpi("SCREEN", 360, 150), 72);
    EXPECT_EQ(veluma::outputDpi("PREVIEW", 360, 150), 0);
    EXPECT_DOUBLE_EQ(veluma::pixelsPerPoint(150), 150 / 72.0);
    EXPECT_DOUBLE_EQ(veluma::pixelsPerPoint(360), 5.0);
    EXPECT_DOUBLE_EQ(veluma::pixelsPerPoint(72), 1.0);
}

TEST(LayoutRenderGeometry, PunchMarginsAndGuides) {
    struct Row {
        bool on;
        const char* location;
        int page;
        PunchMargins want;
        int guideX; // -1 none, on a 540 x 720 screen page
    } rows[] = {
        {false, "Left", 1, {0, 0}, 9},    {true, "Left", 2, {35, 0}, 9},
        {true, "Right", 1, {0, 35}, 514}, {true, "Book", 3, {35, 0}, 9},
        {true, "Book", 4, {0, 35}, 514},  {true, "", 1, {0, 0}, -1},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(punch_margins(r.on, r.location, r.page), r.want) << r.location << r.page;
        EXPECT_EQ(punch_guides(r.location, r.page, 540, 720).x, r.guideX) << r.location << r.page;
    }
    // An unknown location keeps the run's margins; an unticked box clears them.
    EXPECT_EQ(punch_margins(true, "Top", 1, {35, 0}), (PunchMargins{35, 0}));
    EXPECT_EQ(punch_margins(false, "Top", 1, {35, 0}), (PunchMargins{0, 0}));
    const PunchGuides g = punch_guides("Left", 1, 540, 720);
    EXPECT_EQ(g.tops, (std::array<int, 3>{108, 360, 612}));
}

TEST(LayoutRenderGeometry, CaptionBandBaselinesAndAlignment) {
    CaptionInput in;
    in.main_size = 24;
    CaptionMetrics m = measure_caption(in);
    EXPECT_EQ(m.band, 34);
    EXPECT_EQ(m.y_main, 29);

    in.sub_caption = true;
    in.sub_size = 12;
    in.sub_gap = 4;
    m = measure_caption(in);
    EXPECT_EQ(m.band, 50);
    EXPECT_EQ(m.y_main, 29);
    EXPECT_EQ(m.y_sub, 45);

    struct Row {
        int W;
        PunchMargins punch;
        veluma::CaptionAlignment a;
        int want;
    } rows[] = {
        {540, {0, 35}, {true, false, false}, 0},
        {540, {0, 35}, {false, true, false}, 170},
        {540, {0, 35}, {false, false, true}, 305},
        {535, {35, 0}, {true, false, false}, 35},
        {535, {35, 0}, {false, true, false}, 185},
        {535, {35, 0}, {false, false, true}, 335},
        // Of two flags the later one wins; with none the last x stays.
        {540, {0, 0}, {true, false, true}, 340},
        {540, {0, 0}, {false, false, false}, 77},
    };
    for (const Row& r : rows)
        EXPECT_EQ(veluma::captionLineXPoints(r.a, caption_span(r.W, r.punch), 200, 77), r.want)
            << r.W << " " << r.a.left << r.a.center << r.a.right;
}

TEST(LayoutRenderGeometry, FrameShadow) {
    struct Row {
        int size;
        double scale;
        int wantSize, wantOffset;
    } rows[] = {{5, 1, 5, 3}, {4, 1, 4, 2}, {4, 5, 20, 10}, {3, 150 / 72.0, 6, 3}};
    for (const Row& r : rows) {
        const FrameShadow s = frame_shadow(r.size, r.scale);
        EXPECT_EQ(s.size, r.wantSize) << r.size << " " << r.scale;
        EXPECT_EQ(s.offset, r.wantOffset) << r.size << " " << r.scale;
        EXPECT_DOUBLE_EQ(s.grow, r.size * r.scale);
    }
}

TEST(CropMarks, OneFrameOnScreenAndInPrint) {
    const std::vector<CropFrame> frames{{100, 100, 200, 150, 1}};
    CropPage page{1, 1.0, 0, 0, 540, 720};
    const std::vector<CropSegment> screen = crop_mark_segments(frames, page);
    const std::vector<CropSegment> want{
        {false, 100, 0, 100, 720},
        {false, 299, 0, 299, 720},
        {false, 0, 100, 540, 100},
        {false, 0, 249, 540, 249},
        {true, 100, 93, 100, 100},
        {true, 100, 250, 100, 257},
        {true, 299, 93, 299, 100},
        {true, 299, 250, 299, 257},
        {true, 93, 100, 100, 100},
        {true, 300, 100, 307, 100},
        {true, 93, 249, 100, 249},
        {true, 300, 249, 307, 249},
        // The frame's own left and top lines pass their tests; right and bottom do not.
        {true, 100, 93, 100, 100},
        {true, 100, 250, 100, 257},
        {true, 93, 100, 100, 100},
        {true, 300, 100, 307, 100},
    };
    EXPECT_EQ(screen, want);

    page.scale = 5.0;
    page.width = 2700;
    page.height = 3600;
    const std::vector<CropSegment> print = crop_mark_segments(frames, page);
    ASSERT_GE(print.size(), 12u);
    EXPECT_EQ(print[0], (CropSegment{false, 500, 0, 500, 3600}));
    EXPECT_EQ(print[1], (CropSegment{false, 1499, 0, 1499, 3600}));
    EXPECT_EQ(print[3], (CropSegment{false, 0, 1249, 2700, 1249}));
    EXPECT_EQ(print[4], (CropSegment{true, 500, 465, 500, 500}));
    EXPECT_EQ(print[5], (CropSegment{true, 500, 1250, 500, 1285}));
    EXPECT_EQ(print[9], (CropSegment{true, 1500, 500, 1535, 500}));

    // The page offset shifts everything; frames of other pages draw nothing.
    page = {1, 1.0, 36, 18, 612, 792};
    const std::vector<CropSegment> shifted =
        crop_mark_segments({{100, 100, 200, 150, 1}, {0, 0, 50, 50, 2}}, page);
    EXPECT_EQ(shifted.size(), want.size());
    EXPECT_EQ(shifted[0], (CropSegment{false, 136, 0, 136, 792}));
    EXPECT_EQ(shifted[2], (CropSegment{false, 0, 118, 612, 118}));
}

namespace {

// The segments drawn in order: lines black, gaps white.
QImage rasterise(const std::vector<CropSegment>& segments, int width, int height) {
    veluma::Picture p(width, height);
    veluma::Graphics& g = p.graphics();
    for (const CropSegment& s : segments) {
        g.ForeColor = s.gap ? QColor(255, 255, 255) : QColor(0, 0, 0);
        g.DrawLine(s.x1, s.y1, s.x2, s.y2);
    }
    return p.image();
}

bool black(const QImage& img, int x, int y) {
    return qRed(img.pixel(x, y)) == 0;
}

} // namespace

TEST(CropMarks, GapsAroundNeighbouringFrames) {
    CropPage page{1, 1.0, 0, 0, 600, 400};
    // Facing edges 10 points apart on a common top line: nothing left between them.
    QImage img = rasterise(
        crop_mark_segments({{100, 100, 200, 100, 1}, {310, 100, 100, 100, 1}}, page), 600, 400);
    for (int x = 300; x < 310; ++x)
        EXPECT_FALSE(black(img, x, 100)) << x;
    EXPECT_TRUE(black(img, 50, 100));
    EXPECT_TRUE(black(img, 450, 100));

    // A and B 100 points apart: each keeps its own 7-point gaps and the line between.
    img = rasterise(crop_mark_segments({{100, 100, 200, 100, 1}, {400, 100, 100, 100, 1}}, page),
                    600, 400);
    EXPECT_FALSE(black(img, 306, 100));
    EXPECT_TRUE(black(img, 308, 100));
    EXPECT_TRUE(black(img, 392, 100));
    EXPECT_FALSE(black(img, 393, 100));
    EXPECT_FALSE(black(img, 507, 100));
    EXPECT_TRUE(black(img, 508, 100));
    // The line runs on to the picture's edges.
    EXPECT_TRUE(black(img, 0, 100));
    EXPECT_TRUE(black(img, 100, 0));
    EXPECT_TRUE(black(img, 100, 399));
}

TEST(FrameLabels, NameAndWrappedCaption) {
    // Ten points a character.
    const MeasureWidth width = [](const QString& t) { return 10.0 * t.size(); };
    LabelInput in;
    in.x = 50;
    in.y = 100;
    in.w = 100;
    in.h = 80;
    in.name = true;
    in.name_size = 9;
    in.caption_size = 11;
    in.caption = "aaaa bbbb ccccc"; // 150 points, but three lines for its words
    FrameLabels l = frame_labels(in, width);
    EXPECT_EQ(l.name_y, 189);
    ASSERT_EQ(l.caption.size(), 3u);
    EXPECT_EQ(l.caption[0], (LabelLine{"aaaa ", 50, 200}));
    EXPECT_EQ(l.caption[1], (LabelLine{"bbbb ", 50, 213}));
    EXPECT_EQ(l.caption[2], (LabelLine{"ccccc ", 50, 226}));

    // Name off, shadow on: both move by the shadow, the caption starts one size down.
    in.name = false;
    in.shadow = true;
    in.shadow_size = 5;
    in.caption = "aa bb";
    l = frame_labels(in, width);
    EXPECT_EQ(l.name_y, 194);
    ASSERT_EQ(l.caption.size(), 1u);
    EXPECT_EQ(l.caption[0], (LabelLine{"aa bb ", 50, 196}));
}

TEST(FrameLabels, CaptionsAsWideAsTheFrameOrWider) {
    const MeasureWidth width = [](const QString& t) { return 10.0 * t.size(); };
    LabelInput in;
    in.w = 100;
    in.caption_size = 10;
    struct Row {
        const char* caption;
        std::vector<QString> want;
    } rows[] = {
        // Exactly as wide as the frame: one line, shown whole.
        {"abcdefghij", {"abcdefghij "}},
        {"abcd efghi", {"abcd efghi "}},
        // A word wider than the frame is broken where the frame ends.
        {"abcdefghijkl bb", {"abcdefghij ", "kl bb "}},
        // Words as wide as the frame with their blank take a line each.
        {"aaaaaaaaa bbbbbbbbb c", {"aaaaaaaaa ", "bbbbbbbbb ", "c "}},
    };
    for (const Row& r : rows) {
        in.caption = r.caption;
        const FrameLabels l = frame_labels(in, width);
        std::vector<QString> got;
        for (const LabelLine& line : l.caption)
            got.push_back(line.text);
        EXPECT_EQ(got, r.want) << r.caption;
    }
    EXPECT_TRUE(frame_labels({}, width).caption.empty());
}

TEST(FrameLabels, NameWithoutExtension) {
    struct Row {
        const char* file;
        bool extensions;
        const char* want;
    } rows[] = {{"beach.day.2.jpg", false, "beach"},
                {"readme", false, "readme"},
                {".hidden.jpg", false, ""},
                {"beach.day.2.jpg", true, "beach.day.2.jpg"}};
    for (const Row& r : rows)
        EXPECT_EQ(label_name(r.file, r.extensions), r.want) << r.file;
}

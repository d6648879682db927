// The paper shown in a preview box, as the four previews place it: the
// Contact Sheet and Page Layout pages, the background dialog and the Page
// Margins window, each in its own room, for papers of every shape. Every
// pixel of the paper and of the printable area over it is pinned. Then what
// each preview places around its paper: the page canvas's scroll bar and
// readouts, and the margins window's sliders and content area.

#include <gtest/gtest.h>

#include "contactsheet/sheet_canvas_layout.h"
#include "effects/background_preview_layout.h"
#include "mainwindow/page_preview_geometry.h"
#include "pagelayout/margins_rules.h"

// Lets a failed comparison name the rectangles.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << "{" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << "}";
}
QT_END_NAMESPACE

namespace {

const QRect kPreviewBox(20, 14, 227, 300);

struct Paper {
    int pw, ph, w, h, pl, pt; // paper, printable area, the paper's corner from the printable origin
};

struct Row {
    int room; // the left edge of the option groups; it picks the two dialogs' boxes too
    Paper paper;
    // The Contact Sheet and Page Layout pages leave their previews the same room.
    QRect pagePaper, pageCanvas, backgroundPaper, backgroundCanvas, marginsPaper, marginsCanvas;
    int sheetScalePercent;
    double pageScale, marginsScale; // preview pixels per point
};

// clang-format off
const Row kRows[] = {
    {560, {612, 792, 576, 756, -18, -18}, {98, 35, 373, 483}, {108, 45, 351, 460}, {30, 37, 206, 267}, {36, 43, 193, 254}, {26, 33, 331, 428}, {35, 42, 311, 408}, 61, 0.609477, 0.540850},
    {560, {595, 842, 595, 842, 0, 0}, {114, 35, 341, 483}, {114, 35, 341, 482}, {39, 37, 188, 267}, {39, 37, 188, 266}, {33, 23, 316, 448}, {33, 23, 316, 447}, 58, 0.573109, 0.531092},
    {560, {792, 612, 756, 576, -18, -18}, {26, 77, 517, 399}, {37, 88, 493, 376}, {30, 91, 207, 159}, {34, 95, 197, 150}, {26, 119, 331, 255}, {33, 126, 315, 240}, 66, 0.652778, 0.417929},
    {560, {612, 1008, 588, 984, -12, -12}, {138, 35, 293, 483}, {143, 40, 281, 471}, {52, 37, 162, 267}, {55, 40, 155, 260}, {55, 23, 272, 448}, {60, 28, 261, 437}, 48, 0.478758, 0.444444},
    {560, {288, 432, 270, 410, -7, -11}, {123, 35, 322, 483}, {130, 47, 301, 458}, {44, 37, 178, 267}, {48, 43, 166, 253}, {42, 23, 298, 448}, {49, 34, 279, 424}, 112, 1.118056, 1.034722},
    {560, {1224, 396, 1200, 372, -12, -12}, {26, 193, 517, 167}, {31, 198, 506, 157}, {30, 137, 207, 66}, {32, 139, 202, 62}, {26, 193, 331, 107}, {29, 196, 324, 100}, 43, 0.422386, 0.270425},
    {560, {1191, 842, 1159, 812, -16, -15}, {26, 94, 517, 365}, {32, 100, 503, 352}, {30, 97, 207, 146}, {32, 99, 201, 141}, {26, 130, 331, 234}, {30, 134, 322, 225}, 44, 0.434089, 0.277918},
    {560, {200, 1400, 190, 1380, -5, -10}, {250, 35, 69, 483}, {251, 38, 65, 476}, {114, 37, 38, 267}, {114, 38, 36, 262}, {159, 23, 64, 448}, {160, 26, 60, 441}, 35, 0.345000, 0.320000},
    {420, {612, 792, 576, 756, -18, -18}, {28, 35, 373, 483}, {38, 45, 351, 460}, {117, 37, 206, 267}, {123, 43, 193, 254}, {157, 23, 208, 270}, {163, 29, 195, 256}, 61, 0.609477, 0.339869},
    {420, {595, 842, 595, 842, 0, 0}, {44, 35, 341, 483}, {44, 35, 341, 482}, {126, 37, 188, 267}, {126, 37, 188, 266}, {166, 23, 190, 270}, {166, 23, 189, 268}, 58, 0.573109, 0.319328},
    {420, {792, 612, 756, 576, -18, -18}, {26, 131, 377, 291}, {34, 139, 359, 274}, {47, 37, 345, 267}, {54, 44, 329, 250}, {86, 23, 349, 270}, {93, 30, 333, 253}, 48, 0.476010, 0.440657},
    {420, {612, 1008, 588, 984, -12, -12}, {68, 35, 293, 483}, {73, 40, 281, 471}, {139, 37, 162, 267}, {142, 40, 155, 260}, {179, 23, 163, 270}, {182, 26, 156, 262}, 48, 0.478758, 0.266340},
    {420, {288, 432, 270, 410, -7, -11}, {53, 35, 322, 483}, {60, 47, 301, 458}, {131, 37, 178, 267}, {135, 43, 166, 253}, {171, 23, 180, 270}, {175, 29, 168, 256}, 112, 1.118056, 0.625000},
    {420, {1224, 396, 1200, 372, -12, -12}, {26, 216, 377, 121}, {29, 219, 369, 114}, {30, 109, 380, 122}, {33, 112, 372, 115}, {26, 82, 470, 152}, {30, 86, 460, 142}, 31, 0.308007, 0.383987},
    {420, {1191, 842, 1159, 812, -16, -15}, {26, 143, 377, 266}, {31, 147, 366, 257}, {31, 37, 377, 267}, {36, 41, 366, 257}, {70, 23, 381, 270}, {75, 27, 370, 259}, 32, 0.316541, 0.319899},
    {420, {200, 1400, 190, 1380, -5, -10}, {180, 35, 69, 483}, {181, 38, 65, 476}, {201, 37, 38, 267}, {201, 38, 36, 262}, {242, 23, 38, 270}, {242, 24, 36, 262}, 35, 0.345000, 0.190000},
};
// clang-format on

TEST(PaperPreviews, EveryPreviewPlacesThePaperAndItsPrintableArea) {
    for (const Row& r : kRows) {
        const Paper& p = r.paper;
        SCOPED_TRACE(testing::Message() << "room " << r.room << ", paper " << p.pw << " x " << p.ph
                                        << ", printable " << p.w << " x " << p.h);
        // The room of the two pages, with the sizes of their scroll bars and readouts.
        const veluma::LayoutCanvasInput layout{
            {p.pw, p.ph, p.w, p.h, p.pl, p.pt}, r.room, 5, 563, 16, 155, 120};
        const veluma::LayoutCanvasGeometry l = veluma::layoutPageCanvas(layout);
        EXPECT_EQ(l.paper, r.pagePaper);
        EXPECT_EQ(l.canvas, r.pageCanvas);
        EXPECT_NEAR(l.scale, r.pageScale, 1e-6);

        veluma::SheetCanvasInput sheet;
        static_cast<veluma::LayoutCanvasInput&>(sheet) = layout;
        sheet.scaleWidth = 77;
        const veluma::SheetCanvasLayout s = veluma::layoutSheetCanvas(sheet);
        EXPECT_EQ(s.paper, r.pagePaper);
        EXPECT_EQ(s.canvas, r.pageCanvas);
        EXPECT_EQ(s.scalePercent, r.sheetScalePercent);

        const QRect box = r.room == 560 ? kPreviewBox : QRect(20, 14, 400, 300);
        const effects::BackgroundPreviewLayout b =
            effects::background_preview_layout(box, p.pw, p.ph, p.w, p.h, p.pl, p.pt);
        EXPECT_EQ(b.paper, r.backgroundPaper);
        EXPECT_EQ(b.canvas, r.backgroundCanvas);

        const QRect group = r.room == 560 ? QRect(11, 8, 361, 478) : QRect(11, 8, 500, 300);
        const pagelayout::MarginsPreview m =
            pagelayout::marginsPreview(group, p.pw, p.ph, p.w, p.h, p.pl, p.pt);
        EXPECT_EQ(m.paper, r.marginsPaper);
        EXPECT_EQ(m.canvas, r.marginsCanvas);
        EXPECT_NEAR(m.scale, r.marginsScale, 1e-6);
    }
}

TEST(BackgroundPreviewLayout, PaperAndPrintableAreaInThePreviewBox) {
    const auto letter =
        effects::background_preview_layout(kPreviewBox, 612, 792, 576, 756, -18, -18);
    EXPECT_EQ(letter.paper, QRect(30, 37, 206, 267));
    EXPECT_EQ(letter.canvas, QRect(36, 43, 193, 254));
    const auto a4 = effects::background_preview_layout(kPreviewBox, 595, 842, 595, 842, 0, 0);
    EXPECT_EQ(a4.paper, QRect(39, 37, 188, 267));
    EXPECT_EQ(a4.canvas, QRect(39, 37, 188, 266)); // 188 / 595 * 842 = 266.05
    const auto wide = effects::background_preview_layout(kPreviewBox, 792, 612, 792, 612, 0, 0);
    EXPECT_EQ(wide.paper.width(), 207);
    EXPECT_EQ(wide.paper.height(), 159); // 207 * 612 / 792 = 159.95, truncated
    EXPECT_EQ(effects::background_preview_layout(kPreviewBox, 0, 0, 0, 0, 0, 0).canvas, QRect());
}

TEST(PageCanvasSizing, FitsAndCentresThePaper) {
    veluma::LayoutCanvasInput in;
    in.groupLeft = 403;
    in.tabTop = 5;
    in.tabHeight = 563;
    in.pageWidth = 576;
    in.pageHeight = 720;
    in.printWidth = 528;
    in.printHeight = 672;
    in.pageLeft = -24;
    in.pageTop = -24;
    in.scrollBarHeight = 16;
    in.printTextWidth = 155;
    in.positionWidth = 129;
    veluma::LayoutCanvasGeometry g = veluma::layoutPageCanvas(in);
    ASSERT_TRUE(g.valid);
    EXPECT_EQ(g.paper, QRect(26, 51, 360, 450));
    EXPECT_DOUBLE_EQ(g.scale, 0.625);
    EXPECT_EQ(g.canvas, QRect(41, 66, 330, 420));
    EXPECT_EQ(g.scrollBar, QRect(26, 501, 360, 16));
    EXPECT_EQ(g.pageStatus, QPoint(26, 519));
    EXPECT_EQ(g.paperText, QPoint(26, 534));
    EXPECT_EQ(g.printText, QPoint(231, 534));
    EXPECT_EQ(g.position, QPoint(257, 517));

    in.pageWidth = 612;
    in.pageHeight = 1008;
    EXPECT_EQ(veluma::layoutPageCanvas(in).paper, QRect(59, 35, 293, 483));
    in.pageWidth = 792;
    in.pageHeight = 612;
    EXPECT_EQ(veluma::layoutPageCanvas(in).paper, QRect(26, 137, 360, 278));

    in.pageWidth = 576;
    in.pageHeight = 720;
    in.groupLeft = 603;
    in.tabHeight = 763;
    g = veluma::layoutPageCanvas(in);
    EXPECT_EQ(g.paper, QRect(33, 35, 546, 683));
    EXPECT_DOUBLE_EQ(g.scale, 546.0 / 576);

    in.pageWidth = 0; // no paper: nothing moves
    EXPECT_FALSE(veluma::layoutPageCanvas(in).valid);
}

TEST(MarginsRules, PreviewSlidersAndTheSeventyTwoPointRule) {
    const QRect group(11, 8, 361, 478); // a 331 x 448 box inside
    pagelayout::MarginsPreview letter =
        pagelayout::marginsPreview(group, 612, 792, 576, 756, -18, -18);
    EXPECT_EQ(letter.paper.width(), 331);
    EXPECT_EQ(letter.paper.left(), 26);
    EXPECT_EQ(letter.paper.height(), 428); // 331 x 792 / 612 = 428.4
    EXPECT_EQ(letter.paper.top(), 23 + 10);
    EXPECT_DOUBLE_EQ(letter.scale, 331.0 / 612);
    EXPECT_EQ(letter.canvas.left(), int(26 + 18 * letter.scale));
    const pagelayout::MarginsPreview a4 =
        pagelayout::marginsPreview(group, 595, 842, 595, 842, 0, 0);
    EXPECT_EQ(a4.paper.height(), 448); // taller paper fills the height
    EXPECT_EQ(a4.paper.top(), 23);
    EXPECT_EQ(a4.canvas.topLeft(), a4.paper.topLeft());

    // Left and right are exact; top and bottom hold the fraction in single precision.
    EXPECT_EQ(pagelayout::sliderMargin(612, 100, 612, false), 100);
    EXPECT_EQ(pagelayout::sliderMargin(612, 306, 1000, false), 187);
    EXPECT_EQ(pagelayout::sliderMargin(792, 0, 792, true), 0);
    EXPECT_EQ(pagelayout::sliderMargin(792, 100, 0, true), 0); // no range: no margin
    int low = 0;
    for (int p = 1; p < 792; ++p) {
        const int v = pagelayout::sliderMargin(792, p, 792, true);
        EXPECT_TRUE(v == p || v == p - 1) << p;
        if (v < p) ++low;
    }
    EXPECT_GT(low, 0);

    EXPECT_TRUE(pagelayout::marginFits(612, 0, 539));  // 73 points stay
    EXPECT_FALSE(pagelayout::marginFits(612, 0, 540)); // exactly 72 is refused
    EXPECT_FALSE(pagelayout::marginFits(612, 0, 612)); // a slider at its maximum
    EXPECT_FALSE(pagelayout::marginFits(72, 0, 0));    // a paper of 72 points takes no margin

    EXPECT_EQ(pagelayout::contentRect(200, 300, 0, 0, 0, 0, 0.5), QRect(0, 0, 200, 300));
    EXPECT_EQ(pagelayout::contentRect(200, 300, 36, 72, 18, 10, 0.5), QRect(18, 36, 173, 259));
}

} // namespace

// The paper shown in a preview box, as the four previews place it: the
// Contact Sheet and Page Layout pages, the background dialog and the Page
// Margins window, each in its own room, for papers of every shape. Every
// pixel of the paper and of the printable area over it is pinned.

#include <gtest/gtest.h>

#include "contactsheet/sheet_canvas_layout.h"
#include "effects/background_preview_layout.h"
#include "mainwindow/page_preview_geometry.h"
#include "pagelayout/margins_window.h"

// Lets a failed comparison name the rectangles.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << "{" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << "}";
}
QT_END_NAMESPACE

namespace {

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

        const QRect box = r.room == 560 ? QRect(20, 14, 227, 300) : QRect(20, 14, 400, 300);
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

} // namespace

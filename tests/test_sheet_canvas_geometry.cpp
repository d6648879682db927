// The contact sheet preview's placement on the page and the cell geometry of
// a sheet: the sizing table, the insets and bands, and points to cells.

#include <gtest/gtest.h>

#include "contactsheet/contact_sheet_state.h"
#include "contactsheet/sheet_canvas_cells.h"
#include "contactsheet/sheet_canvas_layout.h"

using namespace veluma;

namespace {

// Half a pixel per point both ways.
const PointsPerPixel kHalf(2, 2, 1, 1);

// Builds the input the sizing tests share: the caller varies the options group's left edge, the
// page size and the printable size, while the tab, the scroll bar and the text widths stay fixed.
// pageLeft and pageTop are -18 because the paper starts 18 points before the printable area on
// both axes.
SheetCanvasInput letter(int optionsLeft, int pageW, int pageH, int printW, int printH) {
    SheetCanvasInput in;
    in.groupLeft = optionsLeft;
    in.tabTop = 10;
    in.tabHeight = 560;
    in.pageWidth = pageW;
    in.pageHeight = pageH;
    in.printWidth = printW;
    in.printHeight = printH;
    in.pageLeft = -18;
    in.pageTop = -18;
    in.scrollBarHeight = 16;
    in.printTextWidth = 155;
    in.scaleWidth = 77;
    return in;
}

} // namespace

TEST(SheetCanvasSizing, PortraitPaperIsLimitedByTheHeight) {
    const SheetCanvasLayout l = layoutSheetCanvas(letter(560, 612, 792, 576, 756));
    // Height decides here: 485 pixels for 792 points is about 0.612 pixels per point, so 612
    // points become 374 wide, with the fraction dropped. The spare width is split evenly: from 26
    // to 560 - 17 = 543 there are 517 pixels, and half of 517 - 374 puts the left edge at 97.
    EXPECT_EQ(l.paper, QRect(97, 35, 374, 485));
    // The 18 point offset scales to 11 pixels, so the canvas starts at 97 + 11 and 35 + 11. Its
    // size is the printable area at the same ratio, again cut to whole pixels: 576 gives 352 and
    // 756 gives 462.
    EXPECT_EQ(l.canvas, QRect(108, 46, 352, 462));
    EXPECT_EQ(l.scrollBar, QRect(97, 520, 374, 16));
    EXPECT_EQ(l.pageStatus, QPoint(97, 538));
    EXPECT_EQ(l.paperText, QPoint(97, 553));
    EXPECT_EQ(l.printText, QPoint(97 + 374 - 155, 553)); // right edge meets the scroll bar's
    EXPECT_EQ(l.scaleReadout, QPoint(97 + 374 - 77, 538));
    EXPECT_EQ(l.scalePercent, 62);
}

TEST(SheetCanvasSizing, LandscapePaperIsLimitedByTheWidth) {
    const SheetCanvasLayout l = layoutSheetCanvas(letter(557, 792, 612, 756, 576));
    // The width from 26 to 557 - 17 = 540 is used up, which makes 514, and 612 * 514 / 792 gives
    // 397. The paper is then centred in the 485 pixel height: 35 + (485 - 397) / 2 = 79. The
    // scroll bar follows the paper's real bottom edge, not the bottom of the space it was offered.
    EXPECT_EQ(l.paper, QRect(26, 79, 514, 397));
    EXPECT_EQ(l.scrollBar.top(), 79 + 397);
    // The canvas lies over the printable area inside the paper.
    EXPECT_TRUE(l.paper.contains(l.canvas));
}

TEST(SheetCanvasSizing, ScalePercentIsRoundedUp) {
    const struct {
        int canvas, printable, percent;
    } rows[] = {{378, 756, 50}, {379, 756, 51}, {756, 756, 100}, {462, 756, 62}, {0, 756, 0}};
    // The smallest excess over a whole percent counts: 378 of 756 is exactly 50, while 379 is
    // about 50.13 and gives 51. A canvas of 0 stays at 0.
    for (const auto& r : rows)
        EXPECT_EQ(sheetScalePercent(r.canvas, r.printable), r.percent) << r.canvas;
}

TEST(SheetCanvasSizing, NoPaperLeavesNothingToPlace) {
    const SheetCanvasLayout l = layoutSheetCanvas(letter(560, 0, 792, 576, 756));
    EXPECT_TRUE(l.paper.isEmpty());
}

namespace {

using contactsheet::ContactLayout;
using contactsheet::LayoutInput;

// The worked sheet: 576 x 756 points, 3 rows, 2 columns, gap 8, a page caption of 24, square cells.
LayoutInput workedSheet() {
    LayoutInput in;
    in.printable_width = 576;
    in.printable_height = 756;
    in.row_cnt = 3;
    in.col_cnt = 2;
    in.contact_gap = 8;
    in.punch_location = QStringLiteral("Left");
    in.pathname_size = 7;
    in.page_caption = true;
    in.main_style.size = 24;
    in.square_bounds = true;
    return in;
}

ContactLayout layout(const LayoutInput& in, int sheet = 1) {
    // The sheet number goes into a copy, so one input can be laid out for several sheets without
    // changing between calls. Sheets count from 1 here.
    LayoutInput page = in;
    page.page = sheet;
    return contactsheet::compute_contact_layout(page, {});
}

} // namespace

TEST(SheetGeometry, SquareCellsOfTheWorkedSheet) {
    const ContactLayout l = layout(workedSheet());
    EXPECT_EQ(l.grid_left, 0);
    EXPECT_EQ(l.grid_right, 0);
    // The caption takes its size of 24 plus 20 points. That leaves 756 - 44 - 2 * 8 = 696 for
    // three rows, or 232 each. The width would allow (576 - 8) / 2 = 284, but square cells take
    // the smaller side, and the 52 left over becomes the spare width.
    EXPECT_EQ(l.grid_top, 44);
    EXPECT_EQ(l.grid_bottom, 0);
    EXPECT_DOUBLE_EQ(l.cell_width, 232);
    EXPECT_DOUBLE_EQ(l.cell_height, 232);
    EXPECT_DOUBLE_EQ(l.cell_spare_width, 52);
    EXPECT_DOUBLE_EQ(l.cell_spare_height, 0);
    // Half the spare width goes before each cell, so column 1 starts at 26 points, or 13 pixels,
    // and column 2 at 284 + 8 + 26 = 318 points, or 159. The rows advance by 232 + 8 = 240 points,
    // or 120 pixels, from 22.
    const int xs[] = {13, 159}, ys[] = {22, 142, 262};
    for (int j = 1; j <= 2; ++j)
        for (int i = 1; i <= 3; ++i) {
            const contactsheet::CanvasCell c = contactsheet::canvas_cell(l, i, j, kHalf);
            EXPECT_EQ(c.x, xs[j - 1]);
            EXPECT_EQ(c.y, ys[i - 1]);
            EXPECT_DOUBLE_EQ(c.width(), 116);
            EXPECT_DOUBLE_EQ(c.height(), 116);
        }
}

TEST(SheetGeometry, PointsToCells) {
    const ContactLayout l = layout(workedSheet());
    const struct {
        int x, y, row, column;
    } rows[] = {
        {100, 150, 2, 1},                   // inside row 2, column 1
        {13, 150, 0, 0},                    // on the cell's left edge line
        {129, 150, 0, 0},                   // at x + w
        {14, 23, 1, 1},                     // one pixel inside the top-left corner
        {14, 22, 0, 0},                     // on the top edge line
        {200, 300, 3, 2}, {140, 150, 0, 0}, // the gap between the columns
        {50, 10, 0, 0},                     // the caption band
    };
    for (const auto& r : rows) {
        int steps = 0;
        const contactsheet::CellHit h =
            contactsheet::cell_at(l, 3, 2, kHalf, r.x, r.y, [&] { ++steps; });
        // Both edges of a cell are exclusive: column 1 spans 13 to 13 + 116 = 129, and neither of
        // these pixels hits it. A miss is reported as row 0 and column 0, which no real cell uses
        // because cells count from 1.
        EXPECT_EQ(h.row, r.row) << r.x << "," << r.y;
        EXPECT_EQ(h.column, r.column) << r.x << "," << r.y;
        EXPECT_EQ(steps, 3 * 2 + 3); // every cell and every row, whatever is hit
    }
    const contactsheet::CellHit h = contactsheet::cell_at(l, 3, 2, kHalf, 100, 150);
    EXPECT_EQ(100 - h.cell.x, 87);
    // The last argument counts the sheets before this one: 1 * 6 cells, one full row of 2, and
    // column 1 add up to 9.
    EXPECT_EQ(150 - h.cell.y, 8);
    // Sheet 2 of that grid starts at position 7.
    EXPECT_EQ(contactCellPosition(2, 1, 3, 2, 1), 9);
}

TEST(SheetGeometry, InsetsAndBands) {
    LayoutInput base;
    base.printable_width = 576;
    base.printable_height = 756;
    base.row_cnt = base.col_cnt = 2;
    base.pathname_size = 7;

    // With the "Book" location the 35 point inset changes sides with the sheet: left on sheets 1
    // and 3, right on sheet 2. Setting punch_off to true is what turns the inset on.
    LayoutInput book = base;
    book.punch_off = true;
    book.punch_location = QStringLiteral("Book");
    EXPECT_EQ(layout(book, 1).grid_left, 35);
    EXPECT_EQ(layout(book, 1).grid_right, 0);
    EXPECT_EQ(layout(book, 2).grid_left, 0);
    EXPECT_EQ(layout(book, 2).grid_right, 35);
    EXPECT_EQ(layout(book, 3).grid_left, 35);

    LayoutInput left = base;
    left.punch_off = true;
    left.punch_location = QStringLiteral("Left");
    // The inset and the margin are not added together; the larger one counts. A margin of 50
    // covers the 35, while a margin of 20 is raised to 35.
    left.margin_left = 50;
    EXPECT_EQ(layout(left).grid_left, 50);
    left.margin_left = 20;
    EXPECT_EQ(layout(left).grid_left, 35);

    LayoutInput colour = base;
    colour.page_color = true;
    colour.contact_gap = 12;
    ContactLayout l = layout(colour);
    EXPECT_EQ(l.bkgnd_top, 12);
    EXPECT_EQ(l.bkgnd_left, 12);
    EXPECT_EQ(l.bkgnd_right, 12);
    EXPECT_EQ(l.bkgnd_bottom, 12);
    // A page caption takes the coloured background up to the top edge, so the gap of 12 no longer
    // applies there. Without the page colour the side inset goes as well.
    colour.page_caption = true;
    EXPECT_EQ(layout(colour).bkgnd_top, 0);
    colour.page_color = false;
    EXPECT_EQ(layout(colour).bkgnd_left, 0);

    LayoutInput number = base;
    number.page_number = true;
    // The band at the foot is the text size of 7 plus 2. The page number and the path name share
    // it, so turning on the second leaves it at 9.
    EXPECT_EQ(layout(number).grid_bottom, 9);
    number.path_name = true;
    EXPECT_EQ(layout(number).grid_bottom, 9);

    LayoutInput sub = base;
    sub.page_caption = true;
    sub.main_style.size = 24;
    sub.sub_caption = true;
    sub.sub_style.size = 12;
    sub.sub_caption_gap = 4;
    EXPECT_EQ(layout(sub).grid_top, 24 + 20 + 12 + 4);
}

TEST(SheetGeometry, NoRoomMeansNoCell) {
    LayoutInput in = workedSheet();
    // Two columns with a gap of 8 in 6 points leave (6 - 8) / 2 = -1 for each. The layout may hand
    // out such a width, and cell_at has to report no hit for it.
    in.printable_width = 6; // less than the gap between the columns
    const ContactLayout l = layout(in);
    EXPECT_LE(l.cell_width, 0);
    EXPECT_FALSE(contactsheet::cell_at(l, 3, 2, kHalf, 1, 100).hit());
}

TEST(SheetGeometry, CanvasUnitMapsThePrintableEdgesExactlyBothWays) {
    const struct {
        int printW, printH, canvasW, canvasH;
    } rows[] = {
        {575, 822, 329, 471},                       // portrait letter on the sheet canvas
        {822, 575, 351, 245},                       // landscape
        {792, 612, 360, 278}, {576, 756, 288, 378}, // half size
        {595, 842, 341, 482},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message()
                     << r.printW << " x " << r.printH << " on " << r.canvasW << " x " << r.canvasH);
        const PointsPerPixel s(r.printW, r.printH, r.canvasW, r.canvasH);
        // These edge checks compare doubles exactly, without the small tolerance of
        // EXPECT_DOUBLE_EQ. A last edge a hair off the canvas width could fall on the wrong side
        // of a cell test.
        EXPECT_EQ(s.canvasX(r.printW), r.canvasW);
        EXPECT_EQ(s.canvasY(r.printH), r.canvasH);
        EXPECT_EQ(s.pointsX(r.canvasW), r.printW);
        EXPECT_EQ(s.pointsY(r.canvasH), r.printH);
        EXPECT_EQ(s.pixelsX(r.printW), r.canvasW);
        EXPECT_EQ(s.pixelsY(r.printH), r.canvasH);
        // Both ways are inverses on the whole points of the page.
        for (int p = 0; p <= r.printW; p += 23)
            EXPECT_DOUBLE_EQ(s.pointsX(s.canvasX(p)), p) << p;
    }
    // No printable area or no canvas in a direction maps that direction one
    // to one; the down ratio serves both directions.
    const struct {
        PointsPerPixel s;
        double across, down; // 100 points as canvas pixels
    } sizes[] = {
        {PointsPerPixel(0, 822, 0, 471), 100, 100 * 471 / 822.0},
        {PointsPerPixel(575, 0, 329, 0), 100 * 329 / 575.0, 100},
        {PointsPerPixel(575, 822, 329, 0), 100 * 329 / 575.0, 100},
        {PointsPerPixel(), 100, 100},
        {PointsPerPixel(575, 822, 329, 471).down(), 100 * 471 / 822.0, 100 * 471 / 822.0},
    };
    // Each direction falls back by itself: with a canvas of 329 x 0 the across ratio still applies
    // and only down is one to one. The points functions must undo the fallback too, so 100 comes
    // back in both directions.
    for (const auto& r : sizes) {
        SCOPED_TRACE(testing::Message() << r.across << ", " << r.down);
        EXPECT_EQ(r.s.canvasX(100), r.across);
        EXPECT_EQ(r.s.canvasY(100), r.down);
        EXPECT_DOUBLE_EQ(r.s.pointsX(r.across), 100);
        EXPECT_DOUBLE_EQ(r.s.pointsY(r.down), 100);
    }
}

TEST(SheetGeometry, TheLastColumnEndsOnTheCanvasEdge) {
    LayoutInput in;
    in.printable_width = 575;
    in.printable_height = 822;
    in.row_cnt = 3;
    in.col_cnt = 2;
    in.contact_gap = 1;
    const ContactLayout l = layout(in);
    const PointsPerPixel s(575, 822, 329, 471);
    const contactsheet::CanvasCell c = contactsheet::canvas_cell(l, 1, 2, s);
    // Guards the premise of the checks below: (575 - 1) / 2 = 287 per column, so column 2 starts
    // at 288 and ends at 575, the full printable width. Pixel 328 is then the last one inside and
    // 329 is already outside.
    ASSERT_EQ(cell_origin(l, 1, 2).x + whole(l.cell_width), 575);
    EXPECT_EQ(c.right, 329);
    const int midY = whole((c.top + c.bottom) / 2);
    EXPECT_EQ(contactsheet::cell_at(l, 3, 2, s, 328, midY).column, 2);
    EXPECT_FALSE(contactsheet::cell_at(l, 3, 2, s, 329, midY).hit());
}

// The contact sheet preview's placement on the page and the cell geometry of
// a sheet: the sizing table, the insets and bands, and points to cells.

#include <gtest/gtest.h>

#include "contactsheet/contact_sheet_state.h"
#include "contactsheet/sheet_canvas_layout.h"
#include "contactsheet/sheet_hit_test.h"

using namespace veluma;

namespace {

SheetCanvasInput letter(int optionsLeft, int pageW, int pageH, int printW, int printH) {
    SheetCanvasInput in;
    in.optionsLeft = optionsLeft;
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
    EXPECT_EQ(l.paper, QRect(97, 35, 374, 485));
    EXPECT_EQ(l.canvas, QRect(108, 46, 352, 462));
    EXPECT_EQ(l.scrollBar, QRect(97, 520, 374, 16));
    EXPECT_EQ(l.pageStatus, QPoint(97, 538));
    EXPECT_EQ(l.paperText, QPoint(97, 553));
    EXPECT_EQ(l.printText, QPoint(97 + 374 - 155, 553)); // right edge meets the scroll bar's
    EXPECT_EQ(l.scale, QPoint(97 + 374 - 77, 538));
    EXPECT_EQ(l.scalePercent, 62);
}

TEST(SheetCanvasSizing, LandscapePaperIsLimitedByTheWidth) {
    const SheetCanvasLayout l = layoutSheetCanvas(letter(557, 792, 612, 756, 576));
    EXPECT_EQ(l.paper, QRect(26, 79, 514, 397));
    EXPECT_EQ(l.scrollBar.top(), 79 + 397);
    // The canvas lies over the printable area inside the paper.
    EXPECT_TRUE(l.paper.contains(l.canvas));
}

TEST(SheetCanvasSizing, ScalePercentIsRoundedUp) {
    const struct {
        int canvas, printable, percent;
    } rows[] = {{378, 756, 50}, {379, 756, 51}, {756, 756, 100}, {462, 756, 62}, {0, 756, 0}};
    for (const auto& r : rows) EXPECT_EQ(sheetScalePercent(r.canvas, r.printable), r.percent) << r.canvas;
}

TEST(SheetCanvasSizing, NoPaperLeavesNothingToPlace) {
    const SheetCanvasLayout l = layoutSheetCanvas(letter(560, 0, 792, 576, 756));
    EXPECT_TRUE(l.paper.isEmpty());
}

namespace {

// The worked sheet: 576 x 756 points, 3 rows, 2 columns, gap 8, a page caption of 24, square cells.
ContactLayoutInput workedSheet() {
    ContactLayoutInput in;
    in.printableWidth = 576;
    in.printableHeight = 756;
    in.rows = 3;
    in.cols = 2;
    in.gap = 8;
    in.punchLocation = QStringLiteral("Left");
    in.pathnameSize = 7;
    in.pageCaption = true;
    in.pageCaptionSize = 24;
    in.squareBounds = true;
    return in;
}

} // namespace

TEST(SheetGeometry, SquareCellsOfTheWorkedSheet) {
    const ContactLayout l = computeContactLayout(workedSheet(), 1);
    EXPECT_EQ(l.L, 0);
    EXPECT_EQ(l.R, 0);
    EXPECT_EQ(l.T, 44);
    EXPECT_EQ(l.B, 0);
    EXPECT_DOUBLE_EQ(l.CW, 232);
    EXPECT_DOUBLE_EQ(l.CH, 232);
    EXPECT_DOUBLE_EQ(l.SX, 52);
    EXPECT_DOUBLE_EQ(l.SY, 0);
    const int xs[] = {13, 159}, ys[] = {22, 142, 262};
    for (int j = 1; j <= 2; ++j)
        for (int i = 1; i <= 3; ++i) {
            const CanvasCell c = contactCellRect(l, 8, i, j, 0.5);
            EXPECT_EQ(c.x, xs[j - 1]);
            EXPECT_EQ(c.y, ys[i - 1]);
            EXPECT_DOUBLE_EQ(c.w, 116);
            EXPECT_DOUBLE_EQ(c.h, 116);
        }
}

TEST(SheetGeometry, PointsToCells) {
    const ContactLayout l = computeContactLayout(workedSheet(), 1);
    const struct {
        int x, y, row, column;
    } rows[] = {
        {100, 150, 2, 1}, // inside row 2, column 1
        {13, 150, 0, 0},  // on the cell's left edge line
        {129, 150, 0, 0}, // at x + w
        {14, 23, 1, 1},   // one pixel inside the top-left corner
        {14, 22, 0, 0},   // on the top edge line
        {200, 300, 3, 2},
        {140, 150, 0, 0}, // the gap between the columns
        {50, 10, 0, 0},   // the caption band
    };
    for (const auto& r : rows) {
        int steps = 0;
        const CellHit h = contactCellAt(l, 8, 3, 2, 0.5, r.x, r.y, [&] { ++steps; });
        EXPECT_EQ(h.row, r.row) << r.x << "," << r.y;
        EXPECT_EQ(h.column, r.column) << r.x << "," << r.y;
        EXPECT_EQ(steps, 3 * 2 + 3); // every cell and every row, whatever is hit
    }
    const CellHit h = contactCellAt(l, 8, 3, 2, 0.5, 100, 150);
    EXPECT_EQ(100 - h.cell.x, 87);
    EXPECT_EQ(150 - h.cell.y, 8);
    // Sheet 2 of that grid starts at position 7.
    EXPECT_EQ(contactCellPosition(2, 1, 3, 2, 1), 9);
}

TEST(SheetGeometry, InsetsAndBands) {
    ContactLayoutInput base;
    base.printableWidth = 576;
    base.printableHeight = 756;
    base.rows = base.cols = 2;
    base.pathnameSize = 7;

    ContactLayoutInput book = base;
    book.punchOff = true;
    book.punchLocation = QStringLiteral("Book");
    EXPECT_EQ(computeContactLayout(book, 1).L, 35);
    EXPECT_EQ(computeContactLayout(book, 1).R, 0);
    EXPECT_EQ(computeContactLayout(book, 2).L, 0);
    EXPECT_EQ(computeContactLayout(book, 2).R, 35);
    EXPECT_EQ(computeContactLayout(book, 3).L, 35);

    ContactLayoutInput left = base;
    left.punchOff = true;
    left.punchLocation = QStringLiteral("Left");
    left.marginLeft = 50;
    EXPECT_EQ(computeContactLayout(left, 1).L, 50);
    left.marginLeft = 20;
    EXPECT_EQ(computeContactLayout(left, 1).L, 35);

    ContactLayoutInput colour = base;
    colour.pageColor = true;
    colour.gap = 12;
    ContactLayout l = computeContactLayout(colour, 1);
    EXPECT_EQ(l.bkgndTop, 12);
    EXPECT_EQ(l.bkgndLeft, 12);
    EXPECT_EQ(l.bkgndRight, 12);
    EXPECT_EQ(l.bkgndBottom, 12);
    colour.pageCaption = true;
    EXPECT_EQ(computeContactLayout(colour, 1).bkgndTop, 0);
    colour.pageColor = false;
    EXPECT_EQ(computeContactLayout(colour, 1).bkgndLeft, 0);

    ContactLayoutInput number = base;
    number.pageNumber = true;
    EXPECT_EQ(computeContactLayout(number, 1).B, 9);
    number.pathName = true;
    EXPECT_EQ(computeContactLayout(number, 1).B, 9);

    ContactLayoutInput sub = base;
    sub.pageCaption = true;
    sub.pageCaptionSize = 24;
    sub.subCaption = true;
    sub.subCaptionSize = 12;
    sub.subCaptionGap = 4;
    EXPECT_EQ(computeContactLayout(sub, 1).T, 24 + 20 + 12 + 4);
}

TEST(SheetGeometry, NoRoomMeansNoCell) {
    ContactLayoutInput in = workedSheet();
    in.printableWidth = 6; // less than the gap between the columns
    const ContactLayout l = computeContactLayout(in, 1);
    EXPECT_LE(l.CW, 0);
    EXPECT_FALSE(contactCellAt(l, 8, 3, 2, 0.5, 1, 100).hit());
}

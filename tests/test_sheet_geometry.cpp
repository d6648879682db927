// The contact sheet's page geometry, pagination, names and numbers, cell
// boxes, text reserve and caption wrapping, against worked examples.

#include <gtest/gtest.h>

#include "contactsheet/sheet_geometry.h"
#include "images/page_file_names.h"

using namespace contactsheet;

namespace {

// The shared starting point: a 540 x 720 area with 4 rows and 5 columns. Each test changes just
// the fields it is about and relies on the rest keeping their defaults, for instance side margins
// of 0 where 540 / 2 gives a 270 wide cell.
LayoutInput page540() {
    LayoutInput in;
    in.printable_width = 540;
    in.printable_height = 720;
    in.row_cnt = 4;
    in.col_cnt = 5;
    return in;
}

// Widths of 5 points per character.
double fiveEach(const QString& text, const TextStyle&) {
    // The style is ignored, so a text's width depends on its character count alone and the
    // expected positions don't vary with installed fonts.
    return 5.0 * text.size();
}

} // namespace

// With punching on, the punched side gets at least 35: a margin of 20 is raised to 35, one of 50
// stays. "Book" punches the left on odd pages and the right on even ones; an unrecognised location
// leaves both margins alone.
TEST(SheetGeometry, PunchMarginsBySideAndPage) {
    struct Row {
        bool on;
        const char* location;
        int page, marginLeft, marginRight, left, right;
    } rows[] = {
        {false, "Left", 1, 20, 20, 20, 20}, {true, "Left", 1, 20, 10, 35, 10},
        {true, "Left", 1, 50, 10, 50, 10},  {true, "Left", 1, 35, 0, 35, 0},
        {true, "Right", 1, 10, 20, 10, 35}, {true, "Book", 1, 10, 10, 35, 10},
        {true, "Book", 2, 10, 10, 10, 35},  {true, "Book", 5, 10, 10, 35, 10},
        {true, "Book", 6, 10, 10, 10, 35},  {true, "Other", 1, 10, 10, 10, 10},
    };
    for (const Row& r : rows) {
        LayoutInput in = page540();
        in.punch_off = r.on;
        in.punch_location = QString::fromLatin1(r.location);
        in.page = r.page;
        in.margin_left = r.marginLeft;
        in.margin_right = r.marginRight;
        const ContactLayout l = compute_contact_layout(in, fiveEach);
        EXPECT_EQ(l.punch_margin_left, r.left) << r.location << " page " << r.page;
        EXPECT_EQ(l.punch_margin_right, r.right) << r.location << " page " << r.page;
        EXPECT_EQ(l.grid_left, l.punch_margin_left + l.bkgnd_left);
        EXPECT_EQ(l.grid_right, l.punch_margin_right + l.bkgnd_right);
    }
}

// One input is changed step by step, so each block inherits the fields set before it; moving a
// block changes its expected numbers.
TEST(SheetGeometry, BackgroundInsetsAndBands) {
    LayoutInput in = page540();
    in.contact_gap = 12;
    in.page_color = true;
    in.page_caption = true;
    in.main_style.size = 24;
    ContactLayout l = compute_contact_layout(in, fiveEach);
    // The top inset gives way to the caption band, which here takes 24 + 20 = 44. The caption's
    // baseline lies at 24 + 10 = 34.
    EXPECT_EQ(l.bkgnd_top, 0);
    EXPECT_EQ(l.bkgnd_left, 12);
    EXPECT_EQ(l.bkgnd_right, 12);
    EXPECT_EQ(l.bkgnd_bottom, 12);
    EXPECT_EQ(l.grid_top, 44);
    EXPECT_EQ(l.caption_y, 34);

    in.sub_caption = true;
    in.sub_style.size = 12;
    in.sub_caption_gap = 4;
    l = compute_contact_layout(in, fiveEach);
    // The second caption adds its size and its gap to the band, 44 + 12 + 4 = 60, and its baseline
    // lies that same 16 below the first one, at 50.
    EXPECT_EQ(l.grid_top, 60);
    EXPECT_EQ(l.caption_y, 34);
    EXPECT_EQ(l.sub_caption_y, 50);

    // Background picture alone also insets the grid; neither: no insets.
    in.page_color = false;
    in.background = true;
    in.page_caption = false;
    l = compute_contact_layout(in, fiveEach);
    EXPECT_EQ(l.bkgnd_top, 12);
    // sub_caption is still true here: without a page caption it reserves no band of its own.
    EXPECT_EQ(l.caption_band_height, 0);
    in.background = false;
    l = compute_contact_layout(in, fiveEach);
    EXPECT_EQ(l.bkgnd_top + l.bkgnd_left + l.bkgnd_right + l.bkgnd_bottom, 0);

    // The footer band is reserved for either footer text.
    in.pathname_size = 9;
    in.page_number = true;
    l = compute_contact_layout(in, fiveEach);
    // The band is the text size plus 2, so 9 gives 11, and page_number alone is enough to reserve
    // it.
    EXPECT_EQ(l.footer_band_height, 11);
    EXPECT_EQ(l.grid_bottom, 11);
    EXPECT_EQ(footer_y(l, 9), 720 - 2);
}

TEST(SheetGeometry, CellSizeSquareBoundsAndWalk) {
    LayoutInput in = page540();
    in.col_cnt = 2;
    in.row_cnt = 4;
    in.margin_top = in.margin_bottom = 60; // cells 270 x 150
    ContactLayout l = compute_contact_layout(in, fiveEach);
    EXPECT_DOUBLE_EQ(l.cell_width, 270);
    EXPECT_DOUBLE_EQ(l.cell_height, 150);

    in.square_bounds = true;
    in.contact_gap = 10; // cells (540 - 10) / 2 = 265 by (600 - 30) / 4 = 142.5
    l = compute_contact_layout(in, fiveEach);
    // The square's side is the smaller of 265 and 142.5. The width left over, 265 - 142.5 = 122.5,
    // is reported as spare.
    EXPECT_DOUBLE_EQ(l.cell_width, 142.5);
    EXPECT_DOUBLE_EQ(l.cell_height, 142.5);
    EXPECT_DOUBLE_EQ(l.cell_spare_width, 122.5);
    EXPECT_DOUBLE_EQ(l.cell_spare_height, 0);
    // The pitch comes from the cell before squaring, 265 + 10, so square bounds don't pull the
    // columns together.
    EXPECT_DOUBLE_EQ(l.cell_pitch_x, 275);

    // The column rounds up, the row does not.
    ContactLayout g;
    g.grid_left = g.grid_top = 36;
    g.cell_pitch_x = g.cell_pitch_y = 100.4;
    // Both coordinates are 36 + 100.4 = 136.4 before they become whole numbers.
    EXPECT_EQ(cell_origin(g, 2, 2).x, 137);
    EXPECT_EQ(cell_origin(g, 2, 2).y, 136);
    EXPECT_EQ(cell_origin(g, 1, 1).x, 36);
}

TEST(SheetGeometry, CaptionAlignment) {
    LayoutInput in = page540();
    in.margin_left = in.margin_right = 36;
    in.page_caption = true;
    in.caption_text = QString(20, QLatin1Char('x')); // 100 points
    in.center_alignment = true;
    // 36 + (540 - 72 - 100) / 2 = 220.
    EXPECT_EQ(compute_contact_layout(in, fiveEach).caption_x, 220);

    in.center_alignment = false;
    in.right_alignment = true;
    const MeasureText wide = [](const QString&, const TextStyle&) { return 99.5; };
    // 540 - 36 - 99.5 = 404.5, which must come out as 404, not 405.
    EXPECT_EQ(compute_contact_layout(in, wide).caption_x, 404);

    // Left measures nothing; the last alignment set decides.
    in.right_alignment = false;
    in.left_alignment = true;
    in.caption_text.clear();
    EXPECT_EQ(compute_contact_layout(in, MeasureText()).caption_x, 36);
    // left_alignment stays true, so two flags are on at once and the centred position has to win.
    in.center_alignment = true;
    in.caption_text = QString(20, QLatin1Char('x'));
    EXPECT_EQ(compute_contact_layout(in, fiveEach).caption_x, 220);
}

TEST(SheetGeometry, PagesNamesAndNumbers) {
    // A partly filled last page counts as a page, and no pictures give 0 pages, not 1.
    EXPECT_EQ(total_pages(10, 4), 3);
    EXPECT_EQ(total_pages(9, 9), 1);
    EXPECT_EQ(total_pages(7, 4), 2);
    EXPECT_EQ(total_pages(0, 4), 0);

    // Numbers are padded to two digits and grow beyond that from 100 on. The base is used as it
    // stands, so an extension already in it is kept.
    EXPECT_EQ(veluma::page_file_path("/t/Trip", 1), "/t/Trip_01.jpg");
    EXPECT_EQ(veluma::page_file_path("/t/Trip", 9), "/t/Trip_09.jpg");
    EXPECT_EQ(veluma::page_file_path("/t/Trip", 10), "/t/Trip_10.jpg");
    EXPECT_EQ(veluma::page_file_path("/t/Trip", 100), "/t/Trip_100.jpg");
    EXPECT_EQ(veluma::page_file_path("/t/Trip.jpg", 1), "/t/Trip.jpg_01.jpg");

    EXPECT_EQ(page_number_text(1, "1", 3, true), "Page 1 of 3");
    EXPECT_EQ(page_number_text(3, "1", 3, true), "Page 3 of 3");
    // The start number shifts both figures: page 5 + 1 - 1 = 5 of 5 + 3 - 1 = 7. An empty start
    // counts as 0, giving 0 of 2.
    EXPECT_EQ(page_number_text(1, "5", 3, true), "Page 5 of 7");
    EXPECT_EQ(page_number_text(1, "", 3, true), "Page 0 of 2");
    EXPECT_EQ(page_number_text(2, "1", 3, false), "Page 2");

    // 480 / 734 is about 65.4%, so the readout rounds up.
    EXPECT_EQ(scale_readout(480, 734), "Scale 66%");
    EXPECT_EQ(scale_readout(734, 734), "Scale 100%");

    int tops[3];
    punch_mark_tops(720, tops);
    // The marks lie at 15%, 50% and 85% of the height.
    EXPECT_EQ(tops[0], 108);
    EXPECT_EQ(tops[1], 360);
    EXPECT_EQ(tops[2], 612);
    EXPECT_EQ(punch_mark_x("Book", 1, 540), 9);
    // On the right the mark starts 26 before the page's width: 540 - 26 = 514. A location without
    // a punched side gives -1.
    EXPECT_EQ(punch_mark_x("Book", 2, 540), 514);
    EXPECT_EQ(punch_mark_x("Right", 3, 541), 515);
    EXPECT_EQ(punch_mark_x("Book", 3, 540), 9);
    EXPECT_EQ(punch_mark_x("Top", 1, 540), -1);
}

TEST(SheetGeometry, WorkedCellBoxAndCentring) {
    // Cell 100 x 120, name 9, one caption line of 10, border 4.
    const TextReserve r = cell_text_reserve(true, 9, 1, 10, 120);
    // 9 + 2 for the name and 10 + 2 for the caption line. The caller takes this off the cell's
    // height before asking for the picture box.
    EXPECT_EQ(r.height, 23);
    EXPECT_EQ(r.caption_lines, 1);
    CellDecoration d;
    d.border = true;
    d.border_size = 4;
    const PictureBox box = picture_box({100, 120 - r.height}, d);
    // The border counts on both sides: 100 - 8 = 92 and 120 - 23 - 8 = 89.
    EXPECT_EQ(box.width, 92);
    EXPECT_EQ(box.height, 89);
    const Centring c = centre_in_box(100, 77, box); // 92 x 69 picture with its border
    // The tighter side decides: 92 / 100 against 89 / 77. The height becomes 70.84, and half of
    // the remaining 18.16 gives the offset of 9.
    EXPECT_DOUBLE_EQ(c.fit, 0.92);
    EXPECT_EQ(c.offset_x, 0);
    EXPECT_EQ(c.offset_y, 9);

    // A negative shadow extent takes nothing; no room falls back to the text-reduced box.
    d = CellDecoration();
    d.shadow = true;
    d.shadow_ls = -3;
    d.shadow_rs = 5;
    d.shadow_bs = 5;
    EXPECT_EQ(picture_box({100, 80}, d).width, 95);
    EXPECT_EQ(picture_box({100, 80}, d).height, 75);
    d.border = true;
    d.border_size = 12;
    // The width would be 20 - 24 - 5, below zero. Both sides then fall back together: the height
    // returns to 80 although 80 - 24 - 5 = 51 would have fitted.
    EXPECT_EQ(picture_box({20, 80}, d).width, 20);
    EXPECT_EQ(picture_box({20, 80}, d).height, 80);
}

// Caption lines are dropped until the texts take at most half the box, but the name is kept
// whatever it takes. In a box of 100 with a name, three lines need 11 + 34 = 45 and fit, while a
// fourth would make 57.
TEST(SheetGeometry, CaptionReserve) {
    struct Row {
        bool name;
        int captionLines, box;
        int height, kept;
        bool cut;
    };
    // Name size 9, caption size 10.
    const Row rows[] = {
        {false, 1, 1000, 12, 1, false},         // one line: its size plus 2
        {false, 2, 1000, 22, 2, false},         // n lines: n sizes plus 2 x (n - 1)
        {true, 4, 1000, 11 + 40 + 6, 4, false}, // and the name its size plus 2
        {true, 0, 1000, 11, 0, false},          // no caption: the name alone
        {false, 0, 1000, 0, 0, false},          // nothing
        {false, 2, 44, 22, 2, false},           // the picture keeps exactly half
        {false, 2, 43, 12, 1, true},            // less than half: a line left out
        {true, 10, 100, 11 + 30 + 4, 3, true},  // the lines that leave half the box
        {true, 1, 20, 11, 0, true},             // the name takes more than half
        {false, 1, 0, 0, 0, true},              // a cell without height
    };
    for (const Row& r : rows) {
        const TextReserve t = cell_text_reserve(r.name, 9, r.captionLines, 10, r.box);
        SCOPED_TRACE(testing::Message() << r.captionLines << " lines in " << r.box);
        EXPECT_EQ(t.height, r.height);
        EXPECT_EQ(t.caption_lines, r.kept);
        EXPECT_EQ(t.cut, r.cut);
    }
}

// The page caption and its sub caption where the program draws them: on the
// contact sheet and the page layout, on the screen and in page files, and in
// the caption window's preview. A table of alignments, punch margins, styles
// and sub captions pins where every line's ink lies.

#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QSignalBlocker>

#include <gtest/gtest.h>

#include "mainwindow/window1.h"
#include "platform/canvas.h"
#include "platform/numbers.h"
#include "platform/picture.h"
#include "tests/support/caption_ink.h"
#include "tests/support/test_support.h"
#include "text/caption_window.h"

// Lets a failed comparison name the rectangles.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << "{" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << "}";
}
QT_END_NAMESPACE

namespace {

// The fixture gives each test a main window holding one small picture, with the sheet and layout
// options named in SetUp switched off. Both page painters read their settings from this one
// window, so a test must set what it depends on, then paint, then read the result.
class PageCaptions : public testing_support::ShellTest {
  protected:
    // A failed ASSERT in here ends SetUp and keeps the test body from running, so a test never
    // paints from a folder that did not load as one picture.
    void SetUp() override {
        ShellTest::SetUp();
        w = openMainWindow();
        const QString dir = home->path() + "/pictures";
        QDir().mkpath(dir);
        // Pure red fails the green test of inkLines on every channel it looks at, so the picture's
        // own pixels can't be taken for caption ink.
        testing_support::writeImage(dir + "/a.jpg", 90, 60, Qt::red);
        w->Load_folder(dir);
        ASSERT_EQ(w->I_count, 1);
        // Whatever these boxes add to a page could move the caption or put other marks among its
        // rows, so a test starts with them off and ticks only what it is about.
        for (veluma::CheckBox* box :
             {w->cs_punch_off,     w->cs_image_name, w->cs_path_name,   w->cs_page_number,
              w->cs_page_caption,  w->cs_page_color, w->cs_drop_shadow, w->cs_auto_level,
              w->cs_keyline,       w->cs_watermark,  w->cs_background,  w->cs_border,
              w->cs_square_bounds, w->pl_page_color, w->pl_drop_shadow, w->pl_image_name,
              w->pl_keyline,       w->pl_auto_level, w->pl_punch_off,   w->pl_page_caption,
              w->pl_watermark,     w->pl_background, w->pl_cropmarks})
            tick(box, false);
        w->row_cnt = 2;
        w->col_cnt = 2;
        w->contact_gap = 0;
        // With no margins and no gap, the offsets in the table come from alignment, punch margin
        // and font, not from page settings left over from elsewhere.
        w->margin_top = w->margin_bottom = w->margin_left = w->margin_right = 0;
        w->print_file_page_margins = false;
        w->cs_background_clr = QColor(255, 255, 255);
        w->pl_background_clr = QColor(255, 255, 255);
        w->layout_pointer = 0;
        w->text_pointer = 0;
        w->selected = 0;
        // The frame lies 500 points down the page. At 150 dpi that is about row 1041, far below
        // the 170 rows searched in a page file, and on the screen it is below the 80 searched
        // there.
        const int f = veluma::takeFrameSlot(*w);
        w->box[f]->loader(1, 200, 500, 0, 100, 80, 1, 0, 0, 0, 0, 1, 1, 0, 0, QString());
        w->layout_page_count = 1;
    }
    // Signals are blocked while the value changes, so handlers connected to the box don't run in
    // the middle of the set-up. The blocker lifts when the function returns, and the page is
    // painted later by an explicit call.
    static void tick(veluma::CheckBox* box, bool value) {
        const QSignalBlocker quiet(box);
        box->setValue(value);
    }
    // The rows of green ink, the caption's colour, in the top part of a page
    // picture, gathered into lines: the main line, then the sub line.
    static std::vector<QRect> inkLines(const QImage& page, int height) {
        std::vector<QRect> lines;
        // Starting at -10 makes the first inked row open a new line even when it is row 0. With
        // -1, row 0 would count as a continuation and lines.back() would be called on an empty
        // vector.
        int lastRow = -10;
        // An image that failed to load has height 0, so the loop does not run and the result is
        // empty. As each row of the table expects at least one line, a page file that was not
        // written fails the comparison.
        for (int y = 0; y < std::min(height, page.height()); ++y) {
            // A null rectangle united with another gives the other, so the first green pixel sets
            // the extent and a row without ink stays null.
            QRect row;
            for (int x = 0; x < page.width(); ++x) {
                const QRgb c = page.pixel(x, y);
                // The caption's (0, 160, 0) passes, while white fails on red and blue. A glyph
                // edge blended evenly with white, about (128, 208, 128), fails too, so the
                // rectangles bound the solid part of the ink and not its soft rim.
                if (qGreen(c) > 90 && qRed(c) < 100 && qBlue(c) < 100) row |= QRect(x, y, 1, 1);
            }
            if (row.isNull()) continue;
            // One blank row is enough to part two lines. On the screen a main line on rows 17 to
            // 33 and its underline on row 35 give two rectangles; in a page file at 150 dpi no
            // blank row lies between them, and they come out as one, 39 rows high instead of 36.
            if (y != lastRow + 1) lines.push_back(QRect());
            lines.back() |= row;
            lastRow = y;
        }
        return lines;
    }
    Window1* w = nullptr;
};

struct Settings {
    int align; // 0 none, 1 left, 2 centre, 3 right, 4 left and right
    // Empty means no punch margin; otherwise it is the side, passed on as the punch location.
    const char* punch;
    bool sub, bold, italic, underline; // bold main, italic sub, both underlined
};

using Lines = std::vector<QRect>;

// Expected ink for one setting, in pixels of each picture, from top to bottom. The vectors are
// compared whole, so a missing, extra or split line fails as surely as a shifted one.
struct Row {
    Settings settings;
    Lines sheetScreen, sheetFile, layoutScreen, layoutFile, preview;
};

// The main line in Helvetica 24, the sub line in Geneva 12 with a gap of 4,
// page files at 150 dpi. A right-aligned line whose glyphs come out wider in
// a page file than its width at its own size ends at the printable edge.
const Row kRows[] = {
    {{1, "", 0, 0, 0, 0},
     {{2, 17, 157, 17}},
     {{4, 35, 334, 36}},
     {{2, 12, 157, 17}},
     {{4, 25, 334, 36}},
     {{2, 45, 157, 17}}},
    {{2, "", 0, 0, 0, 0},
     {{209, 17, 157, 17}},
     {{435, 35, 334, 36}},
     {{209, 12, 157, 17}},
     {{435, 25, 334, 36}},
     {{199, 45, 157, 17}}},
    {{3, "", 0, 0, 0, 0},
     {{417, 17, 157, 17}},
     {{861, 35, 334, 36}},
     {{417, 12, 157, 17}},
     {{861, 25, 334, 36}},
     {{397, 45, 157, 17}}},
    {{0, "", 1, 0, 0, 0},
     {{2, 17, 157, 17}, {1, 41, 130, 9}},
     {{4, 35, 334, 36}, {2, 86, 275, 18}},
     {{2, 12, 157, 17}, {1, 36, 130, 9}},
     {{4, 25, 334, 36}, {2, 75, 275, 18}},
     {{2, 37, 157, 17}, {1, 61, 130, 9}}},
    {{2, "", 1, 1, 0, 0},
     {{208, 17, 161, 17}, {222, 41, 130, 9}},
     {{432, 35, 340, 36}, {462, 86, 275, 18}},
     {{208, 12, 161, 17}, {222, 36, 130, 9}},
     {{432, 25, 340, 36}, {462, 75, 275, 18}},
     {{198, 37, 161, 17}, {212, 61, 130, 9}}},
    {{3, "", 1, 0, 1, 1},
     {{417, 17, 157, 17}, {415, 35, 160, 1}, {441, 41, 133, 9}, {441, 51, 134, 1}},
     {{857, 35, 340, 39}, {919, 86, 277, 18}, {918, 105, 278, 1}},
     {{417, 12, 157, 17}, {415, 30, 160, 1}, {441, 36, 133, 9}, {441, 46, 134, 1}},
     {{857, 25, 340, 39}, {919, 75, 277, 18}, {918, 94, 278, 1}},
     {{397, 37, 157, 17}, {395, 55, 160, 1}, {421, 61, 133, 9}, {421, 71, 134, 1}}},
    {{1, "Left", 1, 0, 0, 0},
     {{37, 17, 157, 17}, {36, 41, 130, 9}},
     {{76, 35, 334, 36}, {74, 86, 275, 18}},
     {{37, 12, 157, 17}, {36, 36, 130, 9}},
     {{76, 25, 334, 36}, {74, 75, 275, 18}},
     {{2, 37, 157, 17}, {1, 61, 130, 9}}},
    {{2, "Left", 1, 0, 0, 0},
     {{227, 17, 157, 17}, {240, 41, 130, 9}},
     {{472, 35, 334, 36}, {499, 86, 275, 18}},
     {{227, 12, 157, 17}, {240, 36, 130, 9}},
     {{472, 25, 334, 36}, {499, 75, 275, 18}},
     {{199, 37, 157, 17}, {212, 61, 130, 9}}},
    {{3, "Left", 1, 0, 0, 0},
     {{417, 17, 157, 17}, {444, 41, 130, 9}},
     {{861, 35, 334, 36}, {920, 86, 275, 18}},
     {{417, 12, 157, 17}, {444, 36, 130, 9}},
     {{861, 25, 334, 36}, {920, 75, 275, 18}},
     {{397, 37, 157, 17}, {424, 61, 130, 9}}},
    {{1, "Right", 1, 1, 1, 0},
     {{2, 17, 161, 17}, {0, 41, 133, 9}},
     {{3, 35, 340, 36}, {1, 86, 277, 18}},
     {{2, 12, 161, 17}, {0, 36, 133, 9}},
     {{3, 25, 340, 36}, {1, 75, 277, 18}},
     {{2, 37, 161, 17}, {0, 61, 133, 9}}},
    {{2, "Right", 1, 0, 0, 1},
     {{192, 17, 157, 17}, {190, 35, 160, 1}, {205, 41, 130, 9}, {204, 51, 132, 1}},
     {{395, 35, 340, 39}, {427, 86, 275, 18}, {425, 105, 279, 1}},
     {{209, 12, 157, 17}, {207, 30, 160, 1}, {222, 36, 130, 9}, {221, 46, 132, 1}},
     {{431, 25, 340, 39}, {462, 75, 275, 18}, {460, 94, 279, 1}},
     {{199, 37, 157, 17}, {197, 55, 160, 1}, {212, 61, 130, 9}, {211, 71, 132, 1}}},
    {{3, "Right", 1, 0, 0, 0},
     {{382, 17, 157, 17}, {409, 41, 130, 9}},
     {{795, 35, 334, 36}, {852, 86, 275, 18}},
     {{382, 12, 157, 17}, {409, 36, 130, 9}},
     {{795, 25, 334, 36}, {852, 75, 275, 18}},
     {{397, 37, 157, 17}, {424, 61, 130, 9}}},
    {{4, "Right", 0, 0, 0, 0},
     {{382, 17, 157, 17}},
     {{795, 35, 334, 36}},
     {{382, 12, 157, 17}},
     {{795, 25, 334, 36}},
     {{397, 45, 157, 17}}},
};

} // namespace

// For each row the settings go into the caption window and the main window, then five pictures are
// painted and measured. The sheet and the layout share canvas_buffer, so each screen picture has
// to be read before the next painter runs.
TEST_F(PageCaptions, EveryPainterPlacesBothLinesAsItsAlignmentSays) {
    captionwindow& c = captionwindow::instance();
    c.captiontext->setTextValue("HOLIDAY 2024");
    c.sub_captiontext->setTextValue("SUMMER AT THE LAKE");
    w->pg_caption_font = "Helvetica";
    w->sub_caption_font = "Geneva";
    w->pg_caption_size = 24;
    w->sub_caption_size = 12;
    w->sub_caption_gap = 4;
    w->pg_caption_clr = QColor(0, 160, 0);
    // At 150 dpi the 80 rows searched on the screen correspond to about 167 in a page file, hence
    // the 170 below.
    w->page_dpi = 150;
    int n = 0;
    for (const Row& row : kRows) {
        const Settings& r = row.settings;
        SCOPED_TRACE(testing::Message()
                     << "alignment " << r.align << ", punch \"" << r.punch << "\", sub " << r.sub
                     << ", styles " << r.bold << r.italic << r.underline);
        // Alignment 4 sets both side flags, and 0 sets none of the three. The table pins the
        // outcome: with both set the line lies where right alignment puts it, and with none it
        // lies at the left.
        c.left_alignment = r.align == 1 || r.align == 4;
        c.center_alignment = r.align == 2;
        c.right_alignment = r.align == 3 || r.align == 4;
        c.pg_sub_caption->setValue(r.sub);
        c.cap_main_bold->setValue(r.bold);
        c.cap_sub_italic->setValue(r.italic);
        c.cap_sub_underline->setValue(r.underline);
        c.cap_main_underline->setValue(r.underline);
        // Tests the first character: the terminating zero of "" gives false, the L of "Left" gives
        // true.
        const bool punch = *r.punch;

        w->TabPanel1->setValue(Window1::ContactSheetPage);
        tick(w->cs_page_caption, true);
        tick(w->cs_punch_off, punch);
        w->contact_punch_location = r.punch;
        w->panel_contact_sheet("SCREEN");
        EXPECT_EQ(inkLines(w->canvas_buffer->image(), 80), row.sheetScreen) << "sheet on screen";
        // The painter's file is read back from this path with "_01.jpg" added. A new number for
        // each row keeps a file from an earlier row from standing in for one that was not written;
        // the layout below reuses the number under another stem.
        w->page_folder = home->path() + QStringLiteral("/Sheet%1").arg(++n);
        w->print_first_page = w->print_last_page = 1;
        w->panel_contact_sheet("FILE");
        EXPECT_EQ(inkLines(QImage(w->page_folder + "_01.jpg"), 170), row.sheetFile)
            << "sheet in a page file";

        w->TabPanel1->setValue(Window1::PageLayoutPage);
        tick(w->pl_page_caption, true);
        tick(w->pl_punch_off, punch);
        w->layout_punch_location = r.punch;
        w->window_refresh = true;
        w->panel_page_layout(1, "SCREEN");
        EXPECT_EQ(inkLines(w->canvas_buffer->image(), 80), row.layoutScreen) << "layout on screen";
        w->page_folder = home->path() + QStringLiteral("/Layout%1").arg(n);
        w->window_refresh = true;
        w->panel_page_layout(1, "FILE");
        EXPECT_EQ(inkLines(QImage(w->page_folder + "_01.jpg"), 170), row.layoutFile)
            << "layout in a page file";

        // The expected preview does not depend on the punch margin: a left-aligned main line
        // starts at 2 with or without one. It does depend on the sub caption, the main line
        // starting at row 45 alone and at row 37 with a sub line under it.
        c.draw_caption();
        EXPECT_EQ(inkLines(c.preview->backing().image(), 200), row.preview) << "preview";
    }
}

// A page caption and a sub caption twice as wide as the printable area, in
// each alignment: each is drawn whole, smaller, inside the printable area,
// where its alignment puts it, on the sheet and the layout, on the screen and
// in page files that show the paper's margins.
TEST_F(PageCaptions, ALineWiderThanThePaperIsDrawnWholeInsideIt) {
    const int W = w->pagesetup->Width();
    // Letters set apart by blanks, so that each shows as a letter of its own.
    const auto spaced = [W](const QString& font, int size, bool bold) {
        const QString letters = "WEDDINGOFANNAANDBEN";
        // The text is measured with the font, size and weight set for the caption below. If those
        // are changed in one place only, the lines may no longer be twice the printable width.
        const QFontMetrics metrics(veluma::programFont(font, size, bold));
        QString text;
        // The width is checked before each letter is added, so the text ends at the first letter
        // that reaches twice the width. The letters start over after the nineteenth, and the first
        // gets no blank before it.
        for (int i = 0; metrics.horizontalAdvance(text) < 2 * W; ++i)
            text += (text.isEmpty() ? "" : " ") + letters.mid(i % letters.size(), 1);
        return text;
    };
    captionwindow& c = captionwindow::instance();
    w->pg_caption_font = "Helvetica";
    w->sub_caption_font = "Geneva";
    w->pg_caption_size = 36;
    w->sub_caption_size = 18;
    w->sub_caption_gap = 4;
    w->pg_caption_clr = QColor(0, 160, 0);
    const QString main = spaced("Helvetica", 36, true), sub = spaced("Geneva", 18, false);
    c.captiontext->setTextValue(main);
    c.sub_captiontext->setTextValue(sub);
    c.cap_main_bold->setValue(true);
    c.pg_sub_caption->setValue(true);
    const auto green = [](QRgb p) { return qGreen(p) > 90 && qRed(p) < 100 && qBlue(p) < 100; };
    int n = 0;
    for (int align = 1; align <= 3; ++align) {
        c.left_alignment = align == 1;
        c.center_alignment = align == 2;
        c.right_alignment = align == 3;
        for (const bool sheet : {true, false})
            for (const int dpi : {72, 150, 300}) {
                SCOPED_TRACE(testing::Message()
                             << (sheet ? "sheet" : "layout") << ", alignment " << align << ", "
                             << (dpi == 72 ? "screen" : "page file") << " at " << dpi << " dpi");
                // 72 stands for the screen, where a pixel is a point; the other two resolutions
                // are painted to page files.
                const bool file = dpi != 72;
                w->print_file_page_margins = file;
                w->page_dpi = dpi;
                w->page_folder = home->path() + QStringLiteral("/Wide%1").arg(++n);
                w->print_first_page = w->print_last_page = 1;
                if (sheet) {
                    w->TabPanel1->setValue(Window1::ContactSheetPage);
                    tick(w->cs_page_caption, true);
                    w->panel_contact_sheet(file ? "FILE" : "SCREEN");
                } else {
                    w->TabPanel1->setValue(Window1::PageLayoutPage);
                    tick(w->pl_page_caption, true);
                    w->window_refresh = true;
                    w->panel_page_layout(1, file ? "FILE" : "SCREEN");
                }
                const QImage page =
                    file ? QImage(w->page_folder + "_01.jpg") : w->canvas_buffer->image();
                // Ends the test here, since an unread page file would leave nothing to measure.
                ASSERT_FALSE(page.isNull());
                const double s = dpi / 72.0;
                // The printable area's pixels: the page file shows the margins around it.
                const int left = file ? -w->pagesetup->PageLeft() : 0;
                // PageLeft and PageTop count from the printable corner to the paper's edge, so
                // negated they give the margins. A PageLeft of -18 would put the printable area 75
                // pixels in at 300 dpi.
                const int top = file ? -w->pagesetup->PageTop() : 0;
                // This constructor takes both corners as inside the rectangle, hence the - 1. With
                // a margin of 18 and a width of 576 points at 300 dpi, the columns run from 75 to
                // 2474.
                const QRect printable(
                    QPoint(veluma::whole(left * s), veluma::whole(top * s)),
                    QPoint(veluma::whole((left + W) * s) - 1,
                           veluma::whole((top + w->pagesetup->Height()) * s) - 1));
                // Both lines lie in the top 90 points.
                const testing_support::CaptionInk ink = testing_support::captionInk(
                    page, QRect(0, 0, page.width(), int((top + 90) * s)), green);
                // The ink is gathered over the page's full width, margins included, so a line
                // running out into the margin is caught.
                EXPECT_TRUE(printable.contains(ink.bounds))
                    << ink.bounds.left() << ".." << ink.bounds.right() << " in " << printable.left()
                    << ".." << printable.right();
                // The next checks index both lines, so any other count has to stop the test.
                ASSERT_EQ(ink.letters.size(), 2u);
                // Lying inside the area is not enough: a line cut off at its edge would pass that
                // check, but would lack letters here.
                EXPECT_EQ(ink.letters[0], testing_support::lettersOf(main));
                EXPECT_EQ(ink.letters[1], testing_support::lettersOf(sub));
                // Aligned as asked: filling the width, within a few points of its edges.
                for (const std::vector<QRect>& line : ink.letterBounds) {
                    // Pixels go back to points from the printable edge. At 300 dpi with a margin
                    // of 18, a first letter at column 83 gives 19.92 - 18 = 1.92, within the 4
                    // allowed. The right end adds 1 because right() is the last inked column
                    // itself.
                    const double from = line.front().left() / s - left;
                    const double to = (line.back().right() + 1) / s - left;
                    if (align == 1) {
                        EXPECT_LT(from, 4);
                    } else if (align == 2) {
                        EXPECT_NEAR((from + to) / 2, W / 2.0, 4);
                    } else {
                        EXPECT_GT(to, W - 4);
                    }
                }
            }
    }
}

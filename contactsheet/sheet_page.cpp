// One contact sheet page's geometry as the window's settings give it, its
// ground (page colour, background picture, screen guides) and the cell walk.

#include <QProgressBar>

#include "contactsheet/sheet_run.h"
#include "effects/page_background.h"
#include "mainwindow/window1.h"
#include "platform/printing.h"
#include "text/caption_window.h"
#include "viewer/progress_window.h"

using veluma::Graphics;
using veluma::ticked;
using veluma::whole;

namespace contactsheet {

namespace {

void repaint_hi_res_bar(Window1& w) {
    veluma::repaintUnlessPainting(w.cs_hi_res_pb);
}

} // namespace

// Gathers the settings afresh on each call from the window's boxes and fields, the page setup and,
// if needed, the caption window, so two calls differ when a setting changed in between. The page
// number goes in as well because a "Book" punch side depends on it.
LayoutInput layout_input(Window1& w, int page) {
    LayoutInput in;
    in.page = page;
    in.margin_top = w.margin_top;
    in.margin_bottom = w.margin_bottom;
    in.margin_left = w.margin_left;
    in.margin_right = w.margin_right;
    in.punch_off = ticked(w.cs_punch_off);
    in.punch_location = w.contact_punch_location;
    in.page_color = ticked(w.cs_page_color);
    in.background = ticked(w.cs_background);
    in.contact_gap = w.contact_gap;
    in.page_caption = ticked(w.cs_page_caption);
    // With the page caption off, the caption fields keep LayoutInput's defaults (empty texts, no
    // sub caption, no alignment) and the caption window is not touched.
    if (in.page_caption) {
        // The caption window keeps the caption settings; reading them makes it
        // (hidden) on first use.
        const veluma::PageCaptionSettings c = captionwindow::instance().settings();
        in.sub_caption = c.pg_sub_caption;
        in.caption_text = c.captiontext;
        in.sub_caption_text = c.sub_captiontext;
        in.main_style = {c.pg_caption_font, c.pg_caption_points, c.cap_main_bold, c.cap_main_italic,
                         c.cap_main_underline};
        in.sub_style = {c.sub_caption_font, c.sub_caption_points, c.cap_sub_bold, c.cap_sub_italic,
                        c.cap_sub_underline};
        in.left_alignment = c.left_alignment;
        in.center_alignment = c.center_alignment;
        in.right_alignment = c.right_alignment;
        in.sub_caption_gap = c.sub_gap_points;
    }
    in.path_name = ticked(w.cs_path_name);
    in.page_number = ticked(w.cs_page_number);
    in.pathname_size = w.pathname_size;
    // Without a page setup the printable area is 0 x 0 points, so callers get a layout with no
    // usable room rather than a null access.
    in.printable_width = w.pagesetup ? w.pagesetup->Width() : 0;
    in.printable_height = w.pagesetup ? w.pagesetup->Height() : 0;
    in.row_cnt = w.row_cnt;
    in.col_cnt = w.col_cnt;
    in.square_bounds = ticked(w.cs_square_bounds);
    return in;
}

// Measures with the canvas buffer's own graphics and copies the background insets into the
// window's fields. Code that only needs the numbers calls measure_page, which leaves those fields
// alone.
ContactLayout layout_page(Window1& w, int page) {
    const ContactLayout l = measure_page(w, w.canvas_buffer->graphics(), page);
    w.bkgnd_top = l.bkgnd_top;
    w.bkgnd_left = l.bkgnd_left;
    w.bkgnd_right = l.bkgnd_right;
    w.bkgnd_bottom = l.bkgnd_bottom;
    return l;
}

ContactLayout measure_page(Window1& w, Graphics& g, int page) {
    // The lambda holds g by reference and sets its text state before each StringWidth, since the
    // width depends on font, size and styles.
    const MeasureText measure = [&g](const QString& text, const TextStyle& style) {
        g.TextFont = style.font;
        g.TextSize = style.size;
        g.Bold = style.bold;
        g.Italic = style.italic;
        g.Underline = style.underline;
        return double(g.StringWidth(text));
    };
    const ContactLayout l = compute_contact_layout(layout_input(w, page), measure);
    // Only the three styles are reset. The font and size of the last measured text may remain on
    // g, so later drawing must set its own.
    g.Bold = g.Italic = g.Underline = false;
    return l;
}

// Paints from the bottom up: colour, background picture, then the screen guides, so that each lies
// over the one before. The cells must be drawn after this, or the fill would cover them.
void draw_page_ground(Window1& w, const contact_sheet_run& run, const ContactLayout& l) {
    Graphics& g = w.canvas_buffer->graphics();
    const double s = run.out.pixelsPerPoint();
    const QRect area = margin_area(l, w.margin_top, w.margin_bottom);

    run.out.showStep(QStringLiteral("Coloring Background"));
    // With the page colour off the margin area is still filled, in white.
    g.ForeColor = ticked(w.cs_page_color) ? w.cs_background_clr : QColor(255, 255, 255);
    g.FillRect(run.px(area.x()), run.py(area.y()), whole(area.width() * s),
               whole(area.height() * s));

    run.out.showStep(QStringLiteral("Computing Backgroud Image"));
    // The picture needs both the ticked box and do_window_draw. Its whole source rectangle is
    // scaled to the margin area, and a null or empty picture leaves the plain colour.
    if (ticked(w.cs_background) && w.do_window_draw) {
        const veluma::Picture* bg =
            effects::page_background(w, run.out.mode(), area.width(), area.height(), s);
        if (bg && !bg->isNull())
            g.DrawPicture(*bg, run.px(area.x()), run.py(area.y()), whole(area.width() * s),
                          whole(area.height() * s), 0, 0, bg->Width(), bg->Height());
    }
    repaint_hi_res_bar(w);

    if (!run.screen()) return;
    // Screen guides: the page picture is the printable area at one pixel per point.
    const int W = g.Width(), H = g.Height();
    g.PenWidth = g.PenHeight = 1;
    g.ForeColor = QColor(200, 200, 200);
    if (ticked(w.cs_punch_off)) {
        const int x = punch_mark_x(w.contact_punch_location, run.page, W);
        if (x >= 0) {
            int tops[3];
            punch_mark_tops(H, tops);
            for (int top : tops)
                g.DrawOval(x, top, 16, 16);
        }
    }
    g.DrawRect(0, 0, W, H);
    // The inner frame starts at the left punch margin and loses both sides' margins in width: with
    // W 540 and punch margins of 35 and 10 it is 495 wide.
    g.DrawRect(l.punch_margin_left, w.margin_top, W - (l.punch_margin_left + l.punch_margin_right),
               H - (w.margin_top + w.margin_bottom));
}

// Walks rows outside, columns inside, and counts on from the run's position without resetting it.
// A 3 x 2 page entered at position 6 therefore starts with image position 7.
void walk_cells(Window1& w, contact_sheet_run& run, const ContactLayout& l) {
    for (int row = 1; row <= w.row_cnt; ++row) {
        for (int column = 1; column <= w.col_cnt; ++column) {
            const CellOrigin o = cell_origin(l, row, column);
            // Empty and suppressed cells count too, which keeps the progress and the image order
            // in step with the grid.
            ++run.position;
            if (w.cs_hi_res_pb) {
                if (w.hi_res_preview)
                    veluma::changeUnlessPainting(w.cs_hi_res_pb,
                                                 [&] { w.cs_hi_res_pb->setValue(run.position); });
                veluma::repaintUnlessPainting(w.cs_hi_res_pb);
            }
            if (!run.screen()) {
                rotate& r = rotate::instance();
                r.ProgressBar1->setValue(run.position);
                r.repaintBar();
            }
            // Both limits are tested before thumb_order is indexed; cells past the last image stay
            // empty.
            if (run.position <= w.I_count && run.position <= veluma::kMaxImages) {
                const int image = w.thumb_order[run.position];
                // A suppressed image is left out only off screen, where its cell stays blank and
                // later images do not move up.
                if (!(w.suppress_thumb[image] && !run.screen())) {
                    CellRecord cell;
                    cell.cell_x = o.x;
                    cell.cell_y = o.y;
                    cell.box_width = whole(l.cell_width);
                    cell.box_height = whole(l.cell_height);
                    cell.image = image;
                    cell.position = run.position;
                    if (draw_contact_cell(w, run, l, cell)) run.captions_cut << image;
                }
            }
            run.handBack();
        }
        run.handBack();
    }
}

// Repeats the cell walk without drawing and queues a picture request for each cell that will need
// one. Its numbering and limits must stay in step with walk_cells, or the requests would be for
// the wrong images.
void plan_cell_pictures(Window1& w, const contact_sheet_run& run, veluma::DrawAhead& ahead) {
    // A 1 x 1 picture is enough for measuring text, and it keeps the canvas buffer's text state
    // untouched.
    veluma::Picture scratch(1, 1);
    Graphics& g = scratch.graphics();
    // The range is clamped to pages that exist: a request for 0 to 99 on a 4-page run plans pages
    // 1 to 4.
    for (int page = std::max(1, run.out.first_page);
         page <= std::min(run.out.last_page, run.page_count); ++page) {
        const ContactLayout l = measure_page(w, g, page);
        // Each page's start is computed instead of carried over: page 3 with 6 cells a page starts
        // from 12, so its first cell is 13.
        int position = (page - 1) * run.cells_per_page;
        for (int row = 1; row <= w.row_cnt; ++row) {
            for (int column = 1; column <= w.col_cnt; ++column) {
                ++position;
                if (position > w.I_count || position > veluma::kMaxImages) continue;
                const int image = w.thumb_order[position];
                if (w.suppress_thumb[image]) continue;
                // The cell's origin and position are not filled in, because the request takes only
                // the image and the box size.
                CellRecord cell;
                cell.box_width = whole(l.cell_width);
                cell.box_height = whole(l.cell_height);
                cell.image = image;
                const PictureBox box = cell_picture_box(w, g, l, cell);
                // A cell whose texts take the whole cell draws no picture.
                if (box.width <= 0 || box.height <= 0) continue;
                ahead.add(cell_picture_request(w, image, run.out, box.width, box.height));
            }
        }
    }
}

} // namespace contactsheet

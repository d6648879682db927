// A layout page's decorations: punch margins and the screen's punch guides,
// the page colour, background picture and screen outline, the crop marks, and
// the page caption with its sub caption.

#include <memory>
#include <vector>

#include "effects/page_background.h"
#include "mainwindow/window1.h"
#include "pagelayout/crop_marks.h"
#include "pagelayout/layout_render_run.h"
#include "platform/printing.h"
#include "text/caption_window.h"
#include "text/page_caption_drawing.h"
#include "viewer/progress_window.h"

using veluma::Graphics;
using veluma::Picture;
using veluma::whole;

namespace pagelayout {

// The run's present punch margins go in with the page number and the result takes their place.
// draw_page_ground and measure_page_caption read run.punch, so this has to come before them.
void work_out_punch_margins(Window1& w, page_layout_run& run) {
    run.punch = punch_margins(ticked(w.pl_punch_off), w.layout_punch_location, run.page, run.punch);
}

void draw_punch_guides(Window1& w, const page_layout_run& run) {
    if (!run.screen() || !ticked(w.pl_punch_off)) return;
    Graphics& g = w.canvas_buffer->graphics();
    g.PenHeight = 1;
    g.PenWidth = 1;
    g.ForeColor = QColor(200, 200, 200);
    const PunchGuides guides = punch_guides(w.layout_punch_location, run.page,
                                            w.canvas_buffer->Width(), w.canvas_buffer->Height());
    // A negative x means there are no guides to draw for this page.
    if (guides.x < 0) return;
    for (int top : guides.tops)
        g.DrawOval(guides.x, top, 16, 16);
}

// Paints from the bottom up; colour laid after the picture would cover it. Punch margins narrow
// the ground from the sides only, not in height. At 2 pixels a point with W 576, L 18 and R 0, it
// starts 36 pixels right of the page offset and is 1152 - 36 = 1116 wide.
void draw_page_ground(Window1& w, const page_layout_run& run) {
    Graphics& g = w.canvas_buffer->graphics();
    const double s = run.out.pixelsPerPoint(), L = run.punch.left, R = run.punch.right;
    const int W = w.pagesetup->Width(), H = w.pagesetup->Height();
    const int x = whole(L * s + run.x_offset), y = run.y_offset;

    if (ticked(w.pl_page_color)) {
        g.ForeColor = w.pl_background_clr;
        g.FillRect(x, y, whole(W * s - L * s - R * s), whole(H * s));
    }
    repaint_hi_res_bar(w);

    if (ticked(w.pl_background)) {
        run.out.showStep(QStringLiteral("Computing Background Image"));
        const int areaWidth = W - run.punch.left - run.punch.right;
        const Picture* bg = effects::page_background(w, run.out.mode(), areaWidth, H, s);
        // Without a usable picture the ground stays as it is; otherwise the whole picture is
        // scaled into it, whatever its own pixel size.
        if (bg && !bg->isNull())
            g.DrawPicture(*bg, x, y, whole(areaWidth * s), whole(H * s), 0, 0, bg->Width(),
                          bg->Height());
    }

    if (run.screen()) {
        g.ForeColor = QColor(200, 200, 200);
        g.PenWidth = 1;
        g.PenHeight = 1;
        // The outline follows the canvas edge, so page offsets and punch margins do not move it.
        g.DrawRect(0, 0, w.canvas_buffer->Width(), w.canvas_buffer->Height());
    }
}

void draw_crop_marks(Window1& w, const page_layout_run& run) {
    if (!ticked(w.pl_cropmarks)) return;
    std::vector<CropFrame> frames;
    // Slots count from 1. Frames of all pages go in, each with its page number, and CropPage names
    // the page wanted.
    for (int i = 1; i <= w.layout_pointer; ++i) {
        const auto& f = w.box[i];
        if (f) frames.push_back({f->x_pt(), f->y_pt(), f->x_size_i(), f->y_size_i(), f->page()});
    }
    CropPage page;
    page.page = run.page;
    page.scale = run.out.pixelsPerPoint();
    page.x_offset = run.x_offset;
    page.y_offset = run.y_offset;
    page.width = w.canvas_buffer->Width();
    page.height = w.canvas_buffer->Height();
    const auto overlap = [&w](int a, int b, int c, int d, int e, int f, int g, int h) {
        return w.Rect_overlap(a, b, c, d, e, f, g, h);
    };
    const std::vector<CropSegment> segments =
        crop_mark_segments(frames, page, overlap, run.out.step());

    Graphics& g = w.canvas_buffer->graphics();
    const QColor lineColour = run.screen() ? QColor(220, 220, 220) : QColor(0, 0, 0);
    bool anyLine = false;
    for (const CropSegment& s : segments) {
        if (!s.gap && !anyLine) {
            // Once per frame of the page, as its lines start.
            repaint_hi_res_bar(w);
        }
        // The flag tells only whether the previous segment was a line, so the bar is repainted at
        // the first line after a gap: gap, line, line, gap, line repaints it twice.
        anyLine = !s.gap;
        g.ForeColor = s.gap ? w.pl_background_clr : lineColour;
        g.PenWidth = 1;
        g.DrawLine(s.x1, s.y1, s.x2, s.y2);
    }
}

// Swaps the canvas for a small picture that only lends its graphics for measuring text, even with
// the caption off. What canvas_buffer held before is dropped, so the page picture must be made
// after this call. With the caption off, run.caption keeps its earlier value.
void measure_page_caption(Window1& w, page_layout_run& run) {
    w.canvas_buffer = std::make_shared<Picture>(100, 100);
    if (!ticked(w.pl_page_caption)) return;
    const veluma::PageCaptionSettings c = captionwindow::instance().settings();
    Graphics& g = w.canvas_buffer->graphics();

    CaptionInput in;
    in.sub_caption = c.pg_sub_caption;
    in.main_size = c.pg_caption_points;
    in.sub_size = c.sub_caption_points;
    in.sub_gap = c.sub_gap_points;
    in.alignment = veluma::captionAlignment(c);
    in.printable_width = w.pagesetup->Width();
    in.punch = run.punch;
    if (c.pg_sub_caption) in.sub_width = veluma::pageCaptionLineWidth(g, c, true);
    in.main_width = veluma::pageCaptionLineWidth(g, c, false);
    run.caption = measure_caption(in, run.caption);
}

// Relies on the positions measure_page_caption left in run.caption, which px and py turn into
// canvas pixels.
void draw_page_caption(Window1& w, const page_layout_run& run) {
    Graphics& g = w.canvas_buffer->graphics();
    // Both lines are printed whole within the printable width.
    if (ticked(w.pl_page_caption))
        veluma::drawPageCaptionLines(g, captionwindow::instance().settings(),
                                     run.out.pixelsPerPoint(),
                                     {run.px(run.caption.x_main), run.py(run.caption.y_main)},
                                     {run.px(run.caption.x_sub), run.py(run.caption.y_sub)},
                                     veluma::PixelSpan{run.px(0), run.px(w.pagesetup->Width())});
    // Reached with the caption off too, so text drawn later through these graphics does not
    // inherit the styles.
    g.Bold = g.Italic = g.Underline = false;
}

} // namespace pagelayout

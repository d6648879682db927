// The screen page in the Page Layout canvas: the page picture stretched over
// the whole canvas, the selected frame's marks and position readout, and the
// selected page text's outline. The marks go on the canvas only.

#include "mainwindow/window1.h"
#include "pagelayout/canvas_editing.h"
#include "pagelayout/layout_render_run.h"
#include "platform/printing.h"
#include "text/draw_text_bws.h"
#include "text/page_text_list.h"

using veluma::Graphics;

namespace pagelayout {

void show_blank_page(Window1& w) {
    if (!w.pagesetup) return;
    const int W = w.pagesetup->Width(), H = w.pagesetup->Height();
    w.canvas_buffer = std::make_shared<veluma::Picture>(W, H);
    Graphics& g = w.canvas_buffer->graphics();
    g.ForeColor = QColor(200, 200, 200);
    g.PenHeight = 1;
    g.PenWidth = 1;
    g.DrawRect(0, 0, W - 1, H - 1);
    if (!w.page_layout_cv || w.canvas_buffer->isNull()) return;
    w.page_layout_cv->graphics().DrawPicture(*w.canvas_buffer, 0, 0, w.page_layout_cv->width(),
                                             w.page_layout_cv->height(), 0, 0,
                                             w.canvas_buffer->Width(), w.canvas_buffer->Height());
}

void present_screen_page(Window1& w, int page) {
    veluma::Canvas* cv = w.page_layout_cv;
    // Without a page picture there is nothing to show: the canvas stays as it is.
    if (!cv || !w.canvas_buffer || w.canvas_buffer->isNull() || !w.pagesetup) return;
    Graphics& cg = cv->graphics();
    cg.DrawPicture(*w.canvas_buffer, 0, 0, cv->width(), cv->height(), 0, 0,
                   w.canvas_buffer->Width(), w.canvas_buffer->Height());
    const veluma::PointsPerPixel k = veluma::editing::windowPointsPerPixel(w);

    if (w.selected > 0 && w.selected <= w.layout_pointer && w.box[w.selected] &&
        w.box[w.selected]->page() == page) {
        const p_layout& f = *w.box[w.selected];
        const veluma::editing::PixelRect r =
            veluma::editing::frameCanvasRect(f.x_pt(), f.y_pt(), f.x_size(), f.y_size(), k);
        w.highlight_selection(cg, r.left, r.top, r.width, r.height);
        veluma::editing::writePositionReadout(w, f.x_pt(), f.y_pt());
    }

    if (w.text_selected > 0 && w.text_selected <= w.text_pointer && w.text_box[w.text_selected] &&
        w.text_box[w.text_selected]->page() == page && w.d) {
        const pagetext& t = *w.text_box[w.text_selected];
        draw_textBWS& d = *w.d;
        veluma::loadEngine(d, t);
        d.draw_text(w.canvas_buffer->graphics(), t.loc_x, t.loc_y, false);
        cg.ForeColor = QColor(0, 0, 255);
        cg.PenWidth = 1;
        cg.PenHeight = 1;
        for (int c = 0; c < 4; ++c) {
            const int n = (c + 1) % 4;
            cg.DrawLine(k.pixelsX(d.d_rect[1 + 2 * c]), k.pixelsY(d.d_rect[2 + 2 * c]),
                        k.pixelsX(d.d_rect[1 + 2 * n]), k.pixelsY(d.d_rect[2 + 2 * n]));
        }
    }
}

} // namespace pagelayout

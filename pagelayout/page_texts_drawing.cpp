// The free page texts of a layout page, drawn last over everything else by the
// main window's text engine at the output scale and page offset.

#include "mainwindow/window1.h"
#include "pagelayout/layout_render_run.h"
#include "text/draw_text_bws.h"
#include "text/page_text_list.h"

namespace pagelayout {

void draw_page_texts(Window1& w, const page_layout_run& run) {
    if (w.text_pointer < 1 || !w.d) return;
    draw_textBWS& d = *w.d;
    for (int i = 1; i <= w.text_pointer; ++i) {
        const pagetext* t = w.text_box[i].get();
        if (t && t->page() == run.page) {
            veluma::loadEngine(d, *t, run.out.pixelsPerPoint());
            d.draw_text(w.canvas_buffer->graphics(), run.px(t->x_pt()), run.py(t->y_pt()), true);
        }
        run.handBack();
    }
}

} // namespace pagelayout

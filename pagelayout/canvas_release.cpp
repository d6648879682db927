// The release on the page layout canvas: the one step of a gesture that
// changes stored data. A finished drag moves the page text, or moves,
// resizes or crops the selected frame; every release then redraws the page
// composed anew, so the committed result replaces the last preview.

#include <QScrollBar>

#include "mainwindow/window1.h"
#include "pagelayout/canvas_editing.h"
#include "platform/numbers.h"
#include "platform/ticks.h"

using namespace veluma;
using namespace veluma::editing;

namespace {

// A drag ends away from its press and lasts more than 10 ticks.
bool finishedDrag(const Window1& w, int X, int Y) {
    const bool moved = X != w.old_mouse_x || Y != w.old_mouse_y;
    const int age = static_cast<int>(Ticks()) - w.last_ticks;
    return moved && age > 10;
}

void commitFrame(Window1& w, int X, int Y, PointsPerPixel s) {
    p_layout& f = *w.box[w.selected];
    if (!w.grow_image && !w.crop_image) {
        const QPoint p = moveCommit(X, Y, w.box_x_offset, w.box_y_offset, s, w.snap_delta);
        f.loader(f.page(), p.x(), p.y(), f.rot(), f.x_size(), f.y_size(), f.image(), f.mask(),
                 f.rot_m(), f.cx_pt(), f.cy_pt(), f.cx_size(), f.cy_size(), f.over(), f.rot_o(),
                 f.cap());
    }
    // A resize or crop commits only what this gesture's own drag left, and
    // never a frame with no size.
    const bool pending = w.pending_frame && w.new_width > 0 && w.new_height > 0;
    if (w.grow_image && pending) {
        f.loader(f.page(), whole(w.new_x_point), whole(w.new_y_point), f.rot(), w.new_width,
                 w.new_height, f.image(), f.mask(), f.rot_m(), f.cx_pt(), f.cy_pt(), f.cx_size(),
                 f.cy_size(), f.over(), f.rot_o(), f.cap());
    }
    if (w.crop_image && pending && w.new_cx_size > 0 && w.new_cy_size > 0) {
        f.loader(f.page(), whole(w.new_x_point), whole(w.new_y_point), f.rot(), w.new_width,
                 w.new_height, f.image(), f.mask(), f.rot_m(), w.new_cx_pt, w.new_cy_pt,
                 w.new_cx_size, w.new_cy_size, f.over(), f.rot_o(), f.cap());
    }
    w.maskwindow_set();
}

} // namespace

void Window1::page_layout_cv_MouseUp(int X, int Y) {
    if (!do_return_true) return;
    if (finishedDrag(*this, X, Y)) {
        const PointsPerPixel s = windowPointsPerPixel(*this);
        if (text_selected > 0 && text_selected <= text_pointer && text_box[text_selected]) {
            pagetext& t = *text_box[text_selected];
            const int dx = whole(s.pointsX(X - box_x_offset));
            const int dy = whole(s.pointsY(Y - box_y_offset));
            t.load_x_pt(t.x_pt() + dx);
            t.load_y_pt(t.y_pt() + dy);
        }
        if (selected > 0 && selected <= layout_pointer && box[selected])
            commitFrame(*this, X, Y, s);
    }
    window_refresh = true;
    panel_page_layout(page_layout_sb ? page_layout_sb->value() : 1, veluma::kScreen);
}

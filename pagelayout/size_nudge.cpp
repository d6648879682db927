// The size nudge arrows beside the size readout: each press makes the
// selected frame 2 % smaller or larger, keeping its ratio; while the pointer
// rests on them page redraws leave out the automatic levels and keylines.

#include "mainwindow/window1.h"
#include "pagelayout/canvas_editing.h"

using namespace veluma;

namespace {

void nudge(Window1& w, double factor) {
    if (w.selected < 1 || w.selected > w.layout_pointer || !w.box[w.selected]) return;
    p_layout& f = *w.box[w.selected];
    const editing::Size2 size = editing::nudgedSize(f.x_size(), f.y_size(), factor);
    f.loader(f.page(), f.x_pt(), f.y_pt(), f.rot(), size.width, size.height, f.image(), f.mask(),
             f.rot_m(), f.cx_pt(), f.cy_pt(), f.cx_size(), f.cy_size(), f.over(), f.rot_o(),
             f.cap());
    // The readout shows the new size before the page redraw begins.
    editing::writeSizeReadout(w, f.x_size(), f.y_size(), true);
    w.call_layout(true);
}

} // namespace

void Window1::tweek_Down() {
    nudge(*this, 0.98);
}

void Window1::tweek_Up() {
    nudge(*this, 1.02);
}

void Window1::tweek_MouseEnter() {
    layout_speed_draw = true;
    if (status)
        status->setTextPlain(
            QStringLiteral("For speed operations are disabled while tweeking size, Move cursor "
                           "off arrows to refresh window"));
}

void Window1::tweek_MouseExit() {
    layout_speed_draw = false;
    if (status) status->setTextPlain(QString());
    call_layout(true);
}

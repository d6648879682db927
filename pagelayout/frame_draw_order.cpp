// The frame command of a manual page layout: the selected frame goes to the
// front or the back of the drawing order, or one page on or back. The list
// order is the drawing order, a later frame covering the earlier ones.

#include <QScrollBar>

#include "mainwindow/window1.h"
#include "pagelayout/frame_moves.h"
#include "pagelayout/page_control.h"
#include "platform/event_loop.h"
#include "platform/numbers.h"

namespace pagelayout {

FrameSnapshot takeSnapshot(const p_layout& f) {
    FrameSnapshot s;
    s.page = f.page();
    s.x_pt = f.x_pt();
    s.y_pt = f.y_pt();
    s.rot = f.rot();
    s.x_size = veluma::whole(f.x_size());
    s.y_size = veluma::whole(f.y_size());
    s.image = f.image();
    s.mask = f.mask();
    s.rot_m = f.rot_m();
    s.cx_pt = f.cx_pt();
    s.cy_pt = f.cy_pt();
    s.cx_size = f.cx_size();
    s.cy_size = f.cy_size();
    s.over = f.over();
    s.rot_o = f.rot_o();
    s.cap = f.cap();
    return s;
}

void writeBack(p_layout& t, const FrameSnapshot& s) {
    t.loader(s.page, s.x_pt, s.y_pt, s.rot, float(s.x_size), float(s.y_size), s.image, s.mask,
             s.rot_m, s.cx_pt, s.cy_pt, s.cx_size, s.cy_size, s.over, s.rot_o, s.cap);
}

void copyFrame(p_layout& t, const p_layout& f) {
    t.loader(f.page(), f.x_pt(), f.y_pt(), f.rot(), f.x_size(), f.y_size(), f.image(), f.mask(),
             f.rot_m(), f.cx_pt(), f.cy_pt(), f.cx_size(), f.cy_size(), f.over(), f.rot_o(),
             f.cap());
}

void setFramePage(p_layout& f, int page) {
    f.loader(page, f.x_pt(), f.y_pt(), f.rot(), f.x_size(), f.y_size(), f.image(), f.mask(),
             f.rot_m(), f.cx_pt(), f.cy_pt(), f.cx_size(), f.cy_size(), f.over(), f.rot_o(),
             f.cap());
}

int framesOnPage(const PageLayoutState& s, int page, const Yield& yield) {
    int n = 0;
    for (int i = 1; i <= s.layout_pointer; ++i) {
        if (s.box[i] && s.box[i]->page() == page) ++n;
        if (yield) yield();
    }
    return n;
}

void sendToFront(PageLayoutState& s, const Yield& yield) {
    const FrameSnapshot moved = takeSnapshot(*s.box[s.selected]);
    for (int i = s.selected; i <= s.layout_pointer - 1; ++i) {
        copyFrame(*s.box[i], *s.box[i + 1]);
        if (yield) yield();
    }
    writeBack(*s.box[s.layout_pointer], moved);
    s.selected = s.layout_pointer;
}

void sendToBack(PageLayoutState& s, const Yield& yield) {
    const FrameSnapshot moved = takeSnapshot(*s.box[s.selected]);
    for (int i = s.selected; i >= 2; --i) {
        copyFrame(*s.box[i], *s.box[i - 1]);
        if (yield) yield();
    }
    writeBack(*s.box[1], moved);
    s.selected = 1;
}

} // namespace pagelayout

void Window1::image_order(const QString& command) {
    // Callers run frame commands only with a frame selected, in manual layout.
    if (selected < 1 || selected > layout_pointer || !box[selected]) return;
    const pagelayout::Yield yield = [] { veluma::handBack(); };

    if (command == QLatin1String("Front")) pagelayout::sendToFront(*this, yield);
    if (command == QLatin1String("Back")) pagelayout::sendToBack(*this, yield);
    if (command == QLatin1String("1 Back") || command == QLatin1String("1 Forward")) {
        // The selected frame's own page: after the user turns the page the
        // selection stays, and the page shown need not be the frame's.
        const int page = box[selected]->page();
        const int now = command == QLatin1String("1 Back")
                            ? pagelayout::moveOnePageBack(*this, page, yield)
                            : pagelayout::moveOnePageForward(*this, page, yield);
        pagelayout::refreshPageControl(*this, now);
        selected = 0;
    }
    // The caller redraws.
}

// The position and size readouts of the selected frame, and the mapping and
// measuring that the page canvas's handlers share.

#include "pagelayout/canvas_editing.h"

#include "mainwindow/window1.h"
#include "platform/numbers.h"
#include "text/draw_text_bws.h"
#include "text/page_text_list.h"

namespace veluma::editing {

PointsPerPixel windowPointsPerPixel(const Window1& w) {
    if (!w.pagesetup || !w.page_layout_cv) return {};
    return {w.pagesetup->Width(), w.pagesetup->Height(), w.page_layout_cv->width(),
            w.page_layout_cv->height()};
}

FrameBox frameBox(const p_layout& f) {
    return {f.x_pt(),  f.y_pt(),  f.x_size(),  f.y_size(), f.rot(),
            f.cx_pt(), f.cy_pt(), f.cx_size(), f.cy_size()};
}

void measurePageText(Window1& w, const pagetext& t) {
    if (!w.d) return;
    draw_textBWS& d = *w.d;
    veluma::loadEngine(d, t);
    // The page picture is one pixel per point, so it measures in points; before
    // the first page is composed a scratch picture stands in for it.
    if (w.canvas_buffer && !w.canvas_buffer->isNull()) {
        d.draw_text(w.canvas_buffer->graphics(), t.x_pt(), t.y_pt(), false);
    } else {
        Picture scratch(1, 1);
        d.draw_text(scratch.graphics(), t.x_pt(), t.y_pt(), false);
    }
}

void writePositionReadout(Window1& w, int x, int y) {
    if (!w.l_position) return;
    const int left = w.pagesetup ? w.pagesetup->PageLeft() : 0;
    const int top = w.pagesetup ? w.pagesetup->PageTop() : 0;
    w.l_position->setTextPlain(QStringLiteral("X: ") + w.point_to_length(x - left, 2, true) +
                               QStringLiteral("  Y: ") + w.point_to_length(y - top, 2, true));
}

void writeSizeReadout(Window1& w, double width, double height, bool now) {
    if (!w.image_size) return;
    w.image_size->setTextPlain(sizeReadout(width, height, w.photo_type));
    if (now) w.image_size->repaint();
}

void showSelection(Window1& w) {
    const bool frame = w.selected >= 1 && w.selected <= w.layout_pointer && w.box[w.selected];
    if (frame) {
        const p_layout& f = *w.box[w.selected];
        writePositionReadout(w, f.x_pt(), f.y_pt());
        writeSizeReadout(w, f.x_size(), f.y_size(), false);
    } else {
        if (w.l_position) w.l_position->setTextPlain(QString());
        if (w.image_size) w.image_size->setTextPlain(QString());
    }
    const bool text =
        w.text_selected >= 1 && w.text_selected <= w.text_pointer && w.text_box[w.text_selected];
    const int tool = frame || text ? ToolAvailable : ToolUnavailable;
    if (w.pl_remove_state != tool) {
        w.pl_remove_state = tool;
        if (w.pl_remove) w.pl_remove->repaintNow();
    }
}

} // namespace veluma::editing

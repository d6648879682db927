// The drag on the page layout canvas: each event repaints the page from the
// page picture composed last and draws the dragged object's new place over
// it, the moved outline of a page text, or the moved, resized or cropped
// frame with guide lines, tint and handles. Only the resize and the crop
// leave pending values, for the release to commit.

#include <QScrollBar>

#include "mainwindow/window1.h"
#include "pagelayout/canvas_editing.h"
#include "platform/numbers.h"
#include "text/draw_text_bws.h"

using namespace veluma;
using namespace veluma::editing;

namespace {

int shownPage(const Window1& w) {
    return w.page_layout_sb ? w.page_layout_sb->value() : 1;
}

void repaintFromLastPicture(Window1& w) {
    w.window_refresh = false;
    w.panel_page_layout(shownPage(w), veluma::kScreen);
}

// The feedback every frame drag draws over the repainted page: guide lines
// through the new sides, the tint picture at (picX, picY), the handles.
void drawFrameFeedback(Window1& w, const PixelRect& r, int right, int bottom, const Picture* tint,
                       int picX, int picY) {
    Graphics& g = w.page_layout_cv->graphics();
    const int cw = w.page_layout_cv->width(), ch = w.page_layout_cv->height();
    g.PenHeight = 1;
    g.PenWidth = 1;
    g.ForeColor = QColor(220, 220, 220);
    g.DrawLine(r.left, 0, r.left, ch);
    g.DrawLine(right, 0, right, ch);
    g.DrawLine(0, r.top, cw, r.top);
    g.DrawLine(0, bottom, cw, bottom);
    if (tint) g.DrawPicture(*tint, picX, picY);
    w.highlight_selection(g, r.left, r.top, r.width, r.height);
}

void dragPageText(Window1& w, int X, int Y) {
    if (w.text_selected > w.text_pointer || !w.text_box[w.text_selected] || !w.d) return;
    const PointsPerPixel s = windowPointsPerPixel(w);
    repaintFromLastPicture(w);
    // The text is measured here rather than relying on the renderer's last pass.
    measurePageText(w, *w.text_box[w.text_selected]);
    const std::array<int, 8> c =
        textOutline(w.d->d_rect, s, X - w.box_x_offset, Y - w.box_y_offset);
    Graphics& g = w.page_layout_cv->graphics();
    g.ForeColor = QColor(0, 0, 255);
    g.PenHeight = 1;
    g.PenWidth = 1;
    for (int k = 0; k < 4; ++k) {
        const int n = (k + 1) % 4;
        g.DrawLine(c[2 * k], c[2 * k + 1], c[2 * n], c[2 * n + 1]);
    }
}

void dragMove(Window1& w, int X, int Y, PointsPerPixel s) {
    const MovePreview m = movePreview(X, Y, w.box_x_offset, w.box_y_offset, w.box_width,
                                      w.box_height, s, w.snap_delta);
    const PixelRect r{m.left, m.top, w.box_width, w.box_height};
    drawFrameFeedback(w, r, m.right, m.bottom, w.highlighted_image.get(), m.left, m.top);
    writePositionReadout(w, m.px, m.py);
}

void dragResize(Window1& w, const p_layout& f, int X, int Y, PointsPerPixel s) {
    const Corners c{w.grow_top_left, w.grow_top_right, w.grow_bottom_left, w.grow_bottom_right};
    const ResizeResult r = cornerResize(frameBox(f), c, w.old_mouse_x, w.old_mouse_y, X, Y, s);
    if (r.accepted) {
        const PixelRect rect{whole(r.x), whole(r.y), whole(r.width), whole(r.height)};
        w.highlight_image(rect.width, rect.height, QColor(0, 0, 0), 128, false, 0);
        drawFrameFeedback(w, rect, whole(double(r.x) + r.width), whole(double(r.y) + r.height),
                          w.highlighted_image.get(), rect.left, rect.top);
        w.new_x_point = r.x_pt;
        w.new_y_point = r.y_pt;
        w.new_width = r.width_pt;
        w.new_height = r.height_pt;
        w.pending_frame = true;
        writeSizeReadout(w, w.new_width, w.new_height, true);
        return;
    }
    // Refused: the last accepted rectangle of this drag stays shown, or the
    // frame as stored when none was accepted yet.
    const PointsPerPixel d = s.down();
    PixelRect last = frameCanvasRect(f.x_pt(), f.y_pt(), f.x_size(), f.y_size(), d);
    if (w.pending_frame)
        last = {d.pixelsX(w.new_x_point), d.pixelsY(w.new_y_point), d.pixelsX(w.new_width),
                d.pixelsY(w.new_height)};
    w.highlight_image(last.width, last.height, QColor(0, 0, 0), 128, false, 0);
    Graphics& g = w.page_layout_cv->graphics();
    if (w.highlighted_image) g.DrawPicture(*w.highlighted_image, last.left, last.top);
    w.highlight_selection(g, last.left, last.top, last.width, last.height);
}

void dragCrop(Window1& w, const p_layout& f, int X, int Y) {
    const PointsPerPixel s = windowPointsPerPixel(w);
    const Edges e{w.crop_top, w.crop_bottom, w.crop_left, w.crop_right};
    const CropResult r = edgeCrop(frameBox(f), e, w.old_mouse_x, w.old_mouse_y, X, Y, s);
    w.new_x_point = r.x_pt;
    w.new_y_point = r.y_pt;
    w.new_width = r.width;
    w.new_height = r.height;
    w.new_cx_pt = r.cx_pt;
    w.new_cy_pt = r.cy_pt;
    w.new_cx_size = r.cx_size;
    w.new_cy_size = r.cy_size;
    w.pending_frame = true;

    const PixelRect rect{s.pixelsX(r.x_pt), s.pixelsY(r.y_pt), s.pixelsX(r.width),
                         s.pixelsY(r.height)};
    const int right = whole(s.canvasX(r.x_pt) + s.canvasX(r.width));
    const int bottom = whole(s.canvasY(r.y_pt) + s.canvasY(r.height));
    const int vw = r.veilRight - r.veilLeft, vh = r.veilBottom - r.veilTop;
    const Picture* veil = nullptr;
    if (vw * vh != 0) {
        w.highlight_image(vw, vh, QColor(255, 255, 255), 64, false, 0);
        veil = w.highlighted_image.get();
    }
    drawFrameFeedback(w, rect, right, bottom, veil, r.veilLeft, r.veilTop);
    writeSizeReadout(w, w.new_width, w.new_height, true);
}

} // namespace

void Window1::page_layout_cv_MouseDrag(int X, int Y) {
    if (!do_return_true || !page_layout_cv) return;
    if (text_selected > 0) dragPageText(*this, X, Y);
    if (selected > 0 && selected <= layout_pointer && box[selected]) {
        const PointsPerPixel s = windowPointsPerPixel(*this);
        repaintFromLastPicture(*this);
        const p_layout& f = *box[selected];
        if (!grow_image && !crop_image) dragMove(*this, X, Y, s);
        if (grow_image) dragResize(*this, f, X, Y, s);
        if (crop_image) dragCrop(*this, f, X, Y);
    }
}

// The action strips' releases: Apply writes the window's choice into the
// frame being edited, Remove clears it in the window and the frame, and
// Preview composes once from the full-size files under the wait cursor.

#include <QApplication>
#include <QScrollBar>

#include "mainwindow/window1.h"
#include "masks/adjust_geometry.h"
#include "masks/image_adjust_window.h"

using namespace veluma;
using namespace veluma::masks;

namespace {

// Rewrites frame n through its loader with the one kind's pair replaced and
// every other value passed back unchanged. False when n names no frame.
bool rewriteFrame(Window1& w, int n, bool maskTab, int choice, int rotation) {
    if (n < 1 || n > w.layout_pointer || !w.box[n]) return false;
    p_layout& f = *w.box[n];
    const int mask = maskTab ? choice : f.mask();
    const int rot_m = maskTab ? rotation : f.rot_m();
    const int over = maskTab ? f.over() : choice;
    const int rot_o = maskTab ? f.rot_o() : rotation;
    f.loader(f.page(), f.x_pt(), f.y_pt(), f.rot(), f.x_size(), f.y_size(), f.image(), mask, rot_m,
             f.cx_pt(), f.cy_pt(), f.cx_size(), f.cy_size(), over, rot_o, f.cap());
    return true;
}

// The page that the page-layout canvas shows is composed anew and drawn.
void redrawPage(Window1& w) {
    w.window_refresh = true;
    w.panel_page_layout(w.page_layout_sb ? w.page_layout_sb->value() : 1, veluma::kScreen);
}

} // namespace

void options::actionMouseUp(Canvas* cv, bool maskTab, int x, int y) {
    if (stripReleaseCounts(x, y, cv->width(), cv->height(), kActionButtonWidth, down_button)) {
        Window1& w = Window1::instance();
        int& choice = maskTab ? mask_select : overlay_select;
        int& rotation = maskTab ? mask_rotation : overlay_rotation;
        switch (stripButton(x, kActionButtonWidth)) {
        case 0: // Apply
            if (rewriteFrame(w, w.pointer_for_mask, maskTab, choice, rotation)) redrawPage(w);
            break;
        case 1: // Remove
            choice = 0;
            rotation = 0;
            call_options(9);
            if (rewriteFrame(w, w.pointer_for_mask, maskTab, 0, 0)) redrawPage(w);
            break;
        case 2: // Preview at full resolution
            high_res = true;
            QApplication::setOverrideCursor(Qt::WaitCursor);
            call_options(9);
            QApplication::restoreOverrideCursor();
            high_res = false;
            break;
        default:
            break;
        }
    }
    cv->Refresh();
}

void options::function_canvas_MouseUp(int x, int y) {
    actionMouseUp(function_canvas, true, x, y);
}

void options::function_canvas1_MouseUp(int x, int y) {
    actionMouseUp(function_canvas1, false, x, y);
}

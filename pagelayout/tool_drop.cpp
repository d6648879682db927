// Adding and removing on the Page Layout page: a picture dropped on the page
// canvas and the image tool add a frame for the image last chosen on the
// thumbnail strip, the remove tool takes out the selected frame and page
// text; the image and text tools say what they do in the status line.

#include <QProgressBar>

#include "mainwindow/window1.h"
#include "pagelayout/canvas_editing.h"
#include "pagelayout/edit_geometry.h"
#include "platform/dialogs.h"

using namespace veluma;

namespace {

// Adds a frame for the strip's image with its top-left corner at the point
// that where() gives, in points of the printable area.
template <typename Where> void addFrame(Window1& w, Where where) {
    const int n = w.Thumb_scroll_select;
    if (n <= 0) return;
    // The busy bar shows until the renderer's next page draw hides it.
    if (w.pl_hi_res_pb) {
        w.pl_hi_res_pb->setMaximum(0);
        w.pl_hi_res_pb->setVisible(true);
        w.pl_hi_res_pb->setEnabled(true);
        w.pl_hi_res_pb->repaint();
    }
    if (takeFrameSlot(w) == 0) {
        MsgBox(QString::fromLatin1(kMaxFramesMessage), &w);
        // Nothing is composed after the message: the busy bar goes with it.
        if (w.pl_hi_res_pb) w.pl_hi_res_pb->setVisible(false);
        return;
    }
    const QPoint p = where();
    w.load_layout(n, p.x(), p.y());
}

} // namespace

void Window1::page_layout_cv_DropObject(const DragItem& obj, int) {
    // The drop point arrives in the canvas's own coordinates.
    addFrame(*this, [&] {
        return editing::dropPosition(obj.DropLeft, obj.DropTop,
                                     editing::windowPointsPerPixel(*this), snap_delta);
    });
}

bool Window1::pl_image_MouseDown(int, int) {
    pl_image_state = ToolPressed;
    if (pl_image) pl_image->repaintNow();
    const int modals = modalsOverWindow_;
    addFrame(*this, [] { return QPoint(0, 0); });
    // A message shown by the press took its release: the tool comes up now.
    if (modalsOverWindow_ != modals) pl_image_MouseUp(0, 0);
    return true;
}

void Window1::pl_image_MouseUp(int, int) {
    pl_image_state = ToolAvailable;
    if (pl_image) pl_image->repaintNow();
}

void Window1::pl_image_MouseEnter() {
    if (status) status->setTextPlain(QStringLiteral("Place image on the layout"));
}

void Window1::pl_image_MouseExit() {
    if (status) status->setTextPlain(QString());
}

void Window1::pl_text_MouseEnter() {
    if (status) status->setTextPlain(QStringLiteral("Place text note on the layout"));
}

void Window1::pl_text_MouseExit() {
    if (status) status->setTextPlain(QString());
}

bool Window1::pl_remove_MouseDown(int, int) {
    if (pl_remove_state == ToolAvailable) {
        pl_remove_state = ToolPressed;
        if (pl_remove) pl_remove->repaintNow();
    }
    if (selected > 0) layout_remove_image();
    if (text_selected > 0) layout_remove_text();
    return true;
}

void Window1::pl_remove_MouseUp(int, int) {
    if (pl_remove) pl_remove->repaintNow();
}

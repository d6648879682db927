// The press on the page layout canvas: it grabs a handle of the selected
// frame, a page text or a frame, or nothing; a double click opens the page
// text editor or removes the frame, a contextual click opens the frame menu;
// then the page is repainted with the selection and the readouts are written.

#include <QCursor>
#include <QScrollBar>

#include "mainwindow/window1.h"
#include "pagelayout/canvas_editing.h"
#include "platform/event_loop.h"
#include "platform/ticks.h"
#include "text/draw_text_bws.h"
#include "text/page_text.h"

using namespace veluma;
using namespace veluma::editing;

namespace {

// Frame indexes start at 1, with 0 for no selection; the range is tested before box is read, and a
// slot within it may still be empty.
bool frameInUse(const Window1& w, int i) {
    return i >= 1 && i <= w.layout_pointer && w.box[i];
}

// A corner takes precedence over an edge, so grow_image and crop_image are never both set and a
// drag either resizes or crops.
void setHandleFlags(Window1& w, const Handles& h) {
    w.grow_top_left = h.topLeft;
    w.grow_top_right = h.topRight;
    w.grow_bottom_left = h.bottomLeft;
    w.grow_bottom_right = h.bottomRight;
    w.grow_image = h.corner();
    w.crop_top = h.top;
    w.crop_left = h.left;
    w.crop_bottom = h.bottom;
    w.crop_right = h.right;
    w.crop_image = !w.grow_image && h.edge();
}

void repaintRemoveTool(Window1& w, int state) {
    w.pl_remove_state = state;
    if (w.pl_remove) w.pl_remove->repaintNow();
}

int shownPage(const Window1& w) {
    return w.page_layout_sb ? w.page_layout_sb->value() : 1;
}

} // namespace

// Looks for a target in a fixed order: the selected frame's handles, then page texts, then frames,
// so at most one of text_selected and selected ends up set. Returns true when something was
// grabbed or the frame menu was due, false for a press on nothing.
bool Window1::page_layout_cv_MouseDown(int X, int Y) {
    setFocus();
    old_mouse_x = X;
    old_mouse_y = Y;
    text_selected = 0;
    // A value left from an earlier drag would make dragResize show that drag's rectangle when it
    // refuses a size.
    pending_frame = false;
    repaintRemoveTool(*this, ToolUnavailable);

    const PointsPerPixel s = windowPointsPerPixel(*this);
    // Cleared first, because the handles are tested only when a frame is selected.
    setHandleFlags(*this, Handles{});

    // The selected frame's handles are live whichever page is shown.
    if (selected > 0 && frameInUse(*this, selected)) {
        const p_layout& f = *box[selected];
        setHandleFlags(
            *this, handlesAt(frameCanvasRect(f.x_pt(), f.y_pt(), f.x_size(), f.y_size(), s), X, Y));
    }

    const int page = shownPage(*this);
    // A grabbed handle skips both searches and so keeps the current selection, even where a text
    // or another frame lies under the pointer.
    if (text_pointer >= 1 && !grow_image && !crop_image) {
        selected = 0;
        // Of overlapping texts the last one tested wins.
        for (int i = 1; i <= text_pointer; ++i) {
            if (!text_box[i] || text_box[i]->page() != page) continue;
            measurePageText(*this, *text_box[i]);
            // The press is converted to page points, the unit of the corners that measurePageText
            // has just left in d; each text must therefore be measured right before its own test.
            if (d && d->inside_poly(whole(s.pointsX(X)), whole(s.pointsY(Y)))) text_selected = i;
            handBack();
        }
    }

    if (text_selected == 0 && !grow_image && !crop_image) {
        selected = 0;
        // Of overlapping frames the one drawn last, on top, wins.
        for (int i = 1; i <= layout_pointer; ++i) {
            if (!box[i] || box[i]->page() != page) continue;
            const p_layout& f = *box[i];
            const PixelRect r = frameCanvasRect(f.x_pt(), f.y_pt(), f.x_size(), f.y_size(), s);
            if (insideRect(r, X, Y)) {
                selected = i;
                // Makes the tint at this frame's size, which dragMove draws later without
                // rebuilding it; a later hit replaces it along with selected.
                highlight_image(r.width, r.height, QColor(0, 0, 0), 128, false, 0);
            }
            handBack();
        }
    }

    const bool contextual = contextualPress();
    const int now = static_cast<int>(Ticks());
    // The comparison must come before the last click is overwritten below. A contextual press
    // never counts as the second click, but it is still recorded as the last one.
    if (!contextual && double_click(now, last_ticks, X, last_click_x, Y, last_click_y)) {
        if (text_selected > 0) page_text::showForSelectedText();
        if (selected > 0) {
            layout_remove_image();
            // With the frame removed, the index is dropped so that the code below takes the path
            // for no selection.
            selected = 0;
        }
    }
    last_ticks = now;
    last_click_x = X;
    last_click_y = Y;

    if (text_selected > 0) {
        // For a text the offset is the press point itself, so dragPageText shifts the outline by
        // the pointer's travel: pressed at 50 and dragged to 60, it moves by 10.
        box_x_offset = X;
        box_y_offset = Y;
        repaintRemoveTool(*this, ToolAvailable);
    }

    // A selected page text also comes this way, since selected is 0 then; the frame readouts are
    // emptied and the Image Adjust hand-over is cleared.
    if (selected < 1 || !frameInUse(*this, selected)) {
        selected = 0;
        if (image_size) image_size->setTextPlain(QString());
        if (l_position) l_position->setTextPlain(QString());
        maskwindow_clear();
        window_refresh = false;
        panel_page_layout(shownPage(*this), veluma::kScreen);
    } else {
        const p_layout& f = *box[selected];
        const PixelRect r = frameCanvasRect(f.x_pt(), f.y_pt(), f.x_size(), f.y_size(), s);
        maskwindow_set();
        window_refresh = false;
        panel_page_layout(shownPage(*this), veluma::kScreen);
        repaintRemoveTool(*this, ToolAvailable);
        writePositionReadout(*this, f.x_pt(), f.y_pt());
        box_width = r.width;
        box_height = r.height;
        // For a frame the offset is measured from its corner, so a press at 130 on a frame whose
        // left is 100 stores 30, and the drag can keep the grabbed spot under the pointer.
        box_x_offset = X - r.left;
        box_y_offset = Y - r.top;
        writeSizeReadout(*this, f.x_size(), f.y_size(), false);
    }

    Event_EnableMenuItems();

    if (contextual && selected != 0) {
        ContextualMenu* menu = pl_manual && pl_manual->Value() ? layout_cm2 : layout_cm1;
        if (menu) menu->Popup(QCursor::pos());
        // Keeps page_layout_cv_MouseDrag from moving the frame after the menu, as it returns at
        // once while this is false.
        do_return_true = false;
        return true;
    }
    if (selected > 0 || text_selected > 0) {
        do_return_true = true;
        return true;
    }
    return false;
}

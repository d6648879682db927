// Taking the selected frame out of the page layout, and appending a copy of it.

#include <QScrollBar>

#include "mainwindow/window1.h"
#include "pagelayout/layout_options.h"
#include "platform/dialogs.h"

void Window1::layout_remove_image() {
    if (selected < 1 || selected > layout_pointer || !box[selected]) return;
    // The Image Adjust window must not go on to edit the frame that takes the
    // removed one's place.
    const bool editedGoes = pointer_for_mask == selected;

    if (pl_manual && pl_manual->Value()) {
        // The frames keep their places: the frame is cut out of the list and
        // a page left empty is closed.
        window_refresh = true;
        const int page = image_pack();
        // Nothing stays selected: the frame that moved into the index is not
        // one the user chose, and the next Delete must not take it.
        selected = 0;
        panel_page_layout(page, veluma::kScreen);
    } else {
        // Blanked, the frame sorts behind every other and drops off the end.
        box[selected]->loader(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, QString());
        selected = 0;
        Image_Sort();
        --layout_pointer;
        layout_page_count = Image_layout();
        pagelayout::showPageRange(*this, layout_page_count, 1);
        if (pl_center_layout && pl_center_layout->Value()) center_layout();
        window_refresh = true;
        panel_page_layout(1, veluma::kScreen);
    }
    pl_remove_state = veluma::ToolUnavailable;
    if (pl_remove) pl_remove->repaintNow();
    if (image_size) image_size->setTextPlain(QString());
    if (l_position) l_position->setTextPlain(QString());
    if (editedGoes)
        maskwindow_close();
    else
        maskwindow_clear();
    Event_EnableMenuItems();
}

void Window1::layout_duplicate_image() {
    if (selected < 1 || selected > layout_pointer || !box[selected]) return;
    const std::shared_ptr<p_layout> source = box[selected];
    const int slot = veluma::takeFrameSlot(*this);
    if (slot == 0) {
        veluma::MsgBox(QString::fromLatin1(veluma::kMaxFramesMessage), this);
        return;
    }
    const p_layout& s = *source;
    box[slot]->loader(s.page(), 0, 0, s.rot(), s.x_size(), s.y_size(), s.image(), s.mask(),
                      s.rot_m(), s.cx_pt(), s.cy_pt(), s.cx_size(), s.cy_size(), s.over(),
                      s.rot_o(), s.cap());
}

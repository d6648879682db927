// The main window's keyboard commands.

#include <QScrollBar>

#include "mainwindow/window1.h"

// Acts on a key press by the code of its first character and the page shown: scrolling on View,
// captions on Return, removal and nudging on Page Layout. The tests are separate ifs, so one arrow
// key can move both a selected text and a selected frame. An empty key becomes code 0, which
// matches no command, and the result is false whatever was done.
bool Window1::Event_KeyDown(const QString& key) {
    const int code = key.isEmpty() ? 0 : key.at(0).unicode();
    memo(QStringLiteral("Asc=") + QString::number(code));
    const int page = TabPanel1->Value();
    const bool arrow = code >= 28 && code <= 31;

    if (page == ViewPage && image_ready) {
        // setValue clamps to the bar's range, so a key pressed at either end changes nothing.
        if (code == 28) view_sb_main->setValue(view_sb_main->value() - 1);
        if (code == 29) view_sb_main->setValue(view_sb_main->value() + 1);
    }
    if (page == ContactSheetPage && selected_thumb != 0 && code == 13) setup_canvas_caption();
    if (page == PageLayoutPage && selected != 0) {
        if (code == 13) setup_canvas_caption();
        if (code == 8 || code == 127) {
            layout_remove_image();
            if (text_selected > 0) layout_remove_text();
        }
    }
    if (page == PageLayoutPage && text_selected > 0 && arrow && text_box[text_selected]) {
        pagetext& t = *text_box[text_selected];
        if (code == 28) t.load_x_pt(t.x_pt() - 1);
        if (code == 29) t.load_x_pt(t.x_pt() + 1);
        if (code == 30) t.load_y_pt(t.y_pt() - 1);
        if (code == 31) t.load_y_pt(t.y_pt() + 1);
        window_refresh = true;
        panel_page_layout(page_layout_sb->value(), veluma::kScreen);
    }
    if (page == PageLayoutPage && selected > 0 && arrow && box[selected]) {
        p_layout& f = *box[selected];
        // The frame is put through snap first and then moved by a whole snap_delta, whereas a text
        // moves by 1 without snapping.
        int x = snap(f.x_pt(), snap_delta);
        int y = snap(f.y_pt(), snap_delta);
        if (code == 28) x -= snap_delta;
        if (code == 29) x += snap_delta;
        if (code == 30) y -= snap_delta;
        if (code == 31) y += snap_delta;
        // loader takes the whole frame, so the values that do not change are read back and passed
        // in again.
        f.loader(f.page(), x, y, f.rot(), f.x_size(), f.y_size(), f.image(), f.mask(), f.rot_m(),
                 f.cx_pt(), f.cy_pt(), f.cx_size(), f.cy_size(), f.over(), f.rot_o(), f.cap());
        window_refresh = true;
        panel_page_layout(page_layout_sb->value(), veluma::kScreen);
    }
    return false;
}

// The least behaviour of the main window's operations whose subsystems have
// not landed yet: handlers that do nothing, and plain methods that keep the
// window's state contract in the simplest way. Each subsystem deletes its
// entries here when it defines the real operation in its own folder.

#include <algorithm>
#include <cmath>
#include <vector>

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include "mainwindow/window1.h"
#include "platform/app_folders.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"

using veluma::Graphics;
using veluma::Picture;
using veluma::whole;
using veluma::childPath;
using veluma::applicationFolder;
using veluma::MsgBox;

// --- Control event handlers, in the order of the form -------------------------

void Window1::layout_cm2_Open() {}
void Window1::layout_cm2_Action(const QString&) {}
void Window1::layout_cm1_Action(const QString&) {}
void Window1::layout_cm1_Open() {}
void Window1::page_layout_sb_ValueChanged() {}
void Window1::view_cv_second_MouseExit() {}
void Window1::view_cv_second_MouseEnter() {}
void Window1::view_cv_main_MouseExit() {}
void Window1::view_cv_main_MouseEnter() {}
void Window1::pl_photo_size_Action() {}
void Window1::pl_gap_Change() {}
void Window1::pl_gap_Open() {}
void Window1::pl_scale_menu_Open() {}
void Window1::pl_height_Open() {}
void Window1::pl_height_TextChange() {}
bool Window1::pl_height_KeyDown(const QString&) { return false; }
void Window1::pl_width_Open() {}
void Window1::pl_width_TextChange() {}
bool Window1::pl_width_KeyDown(const QString&) { return false; }
void Window1::tweek_Down() {}
void Window1::tweek_Up() {}
void Window1::tweek_MouseExit() {}
void Window1::tweek_MouseEnter() {}
void Window1::event_layout_cv_MouseExit() {}
void Window1::event_layout_cv_MouseEnter() {}
void Window1::event_layout_cv_Paint(veluma::Graphics&) {}
bool Window1::event_layout_cv_MouseWheel(int, int, int, int) { return false; }
void Window1::event_layout_sb_ValueChanged() {}
void Window1::event_list_Open() {}
void Window1::event_list_Change() {}
void Window1::pl_page_color_Action() {}
void Window1::pl_drop_shadow_Action() {}
void Window1::pl_image_name_Action() {}
void Window1::pl_keyline_Action() {}
void Window1::pl_auto_level_Action() {}
void Window1::pl_imagename_size_Open() {}
void Window1::pl_imagename_size_Action() {}
void Window1::pl_dropshadow_size_Open() {}
void Window1::pl_dropshadow_size_Action() {}
void Window1::pl_dropshadow_clr_Open() {}
void Window1::pl_dropshadow_clr_Action() {}
void Window1::pl_imagename_font_Open() {}
void Window1::pl_imagename_font_Action() {}
void Window1::pl_caption_size_Open() {}
void Window1::pl_caption_size_Action() {}
void Window1::pl_caption_font_Open() {}
void Window1::pl_caption_font_Action() {}
bool Window1::pl_caption_clr_MouseDown(int, int) { return false; }
void Window1::pl_caption_clr_Open() {}
void Window1::pl_caption_clr_Paint(veluma::Graphics&) {}
void Window1::pl_caption_position_Open() {}
void Window1::pl_caption_position_Action() {}
void Window1::pl_punch_off_Action() {}
void Window1::pl_center_layout_Action() {}
void Window1::pl_page_caption_Action() {}
void Window1::pl_watermark_Action() {}
void Window1::pl_snap_option_Open() {}
void Window1::pl_snap_option_Action() {}
void Window1::BevelButton1_Open() {}
void Window1::BevelButton1_Action() {}
void Window1::pl_manual_Action() {}
void Window1::pl_cropmarks_Action() {}
void Window1::paper3_L_Paint(veluma::Graphics&) {}
void Window1::page_layout_cv_MouseExit() {}
void Window1::page_layout_cv_MouseEnter() {}
void Window1::page_layout_cv_MouseUp(int, int) {}
void Window1::page_layout_cv_DropObject(const veluma::DragItem&, int) {}
void Window1::page_layout_cv_MouseDrag(int, int) {}
bool Window1::page_layout_cv_MouseDown(int, int) { return false; }
void Window1::page_layout_cv_Open() {}
void Window1::page_layout_cv_Paint(veluma::Graphics&) {}
bool Window1::page_layout_cv_MouseWheel(int, int, int, int) { return false; }
bool Window1::pl_remove_MouseDown(int, int) { return false; }
void Window1::pl_remove_MouseUp(int, int) {}
bool Window1::pl_image_MouseDown(int, int) { return false; }
void Window1::pl_image_MouseUp(int, int) {}
void Window1::pl_image_MouseEnter() {}
void Window1::pl_image_MouseExit() {}
void Window1::pl_text_MouseEnter() {}
void Window1::pl_text_MouseExit() {}
bool Window1::CCW_MouseDown(int, int) { return false; }
void Window1::CCW_MouseUp(int, int) {}
bool Window1::CW_MouseDown(int, int) { return false; }
void Window1::CW_MouseUp(int, int) {}



// --- Image viewer (subsystem 6) ---------------------------------------------------


// --- Text engine (subsystem 7) ---------------------------------------------------
// (layout_remove_text is defined with the page texts.)

// --- Watermarks (subsystem 9) -------------------------------------------------------


// --- Captions (subsystem 10) ----------------------------------------------------------


// --- Contact sheets (subsystems 11 and 12) ----------------------------------------------


// --- Page layout frames (subsystem 13) ----------------------------------------------------

void Window1::Image_Sort() {
    // Largest diagonal first; the selection moves with its frame.
    std::shared_ptr<p_layout> selectedFrame = selected > 0 ? box[selected] : nullptr;
    std::vector<std::shared_ptr<p_layout>> frames;
    for (int i = 1; i <= layout_pointer; ++i) frames.push_back(box[i]);
    auto diagonal = [](const std::shared_ptr<p_layout>& f) {
        return f ? double(f->x_size()) * f->x_size() + double(f->y_size()) * f->y_size() : 0.0;
    };
    std::stable_sort(frames.begin(), frames.end(),
                     [&](const auto& a, const auto& b) { return diagonal(a) > diagonal(b); });
    for (int i = 1; i <= layout_pointer; ++i) {
        box[i] = frames[i - 1];
        if (selectedFrame && box[i] == selectedFrame) selected = i;
    }
}

int Window1::Image_layout() { return std::max(1, layout_page_count); }

bool Window1::Image_fit(int, int, int, int, int, int) { return true; }

void Window1::load_layout(int, int, int) {
    if (layout_pointer < 1) return;
    selected = layout_pointer;
    call_layout(false);
}

void Window1::call_layout(bool keep) {
    if (layout_pointer == 0) return;
    if (layout_page_count < 1) layout_page_count = 1;
    if (!keep) {
        selected = 0;
        pl_remove_state = veluma::ToolUnavailable;
        maskwindow_clear();
    }
}

void Window1::center_layout() {}

void Window1::layout_remove_image() {
    if (selected < 1 || selected > layout_pointer) return;
    if (pl_manual && pl_manual->Value()) {
        image_pack();
    } else {
        box[selected]->loader(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, QString());
        selected = 0;
        Image_Sort();
        --layout_pointer;
        layout_page_count = Image_layout();
    }
    pl_remove_state = veluma::ToolUnavailable;
    maskwindow_clear();
}

void Window1::layout_duplicate_image() {
    if (selected < 1 || selected > layout_pointer) return;
    const std::shared_ptr<p_layout> source = box[selected];
    const int slot = veluma::takeFrameSlot(*this);
    if (slot == 0) {
        MsgBox(QString::fromLatin1(veluma::kMaxFramesMessage), this);
        return;
    }
    *box[slot] = *source;
}


Picture Window1::compute_layout_image(int, const QString&, int& scale) {
    scale = 1;
    return Picture();
}

bool Window1::Rect_overlap(int top1, int left1, int bottom1, int right1, int top2, int left2, int bottom2,
                           int right2) {
    // Touching edges do not overlap.
    return left1 < right2 && left2 < right1 && top1 < bottom2 && top2 < bottom1;
}

// --- Page layout renderer (subsystem 14) ----------------------------------------------------

void Window1::panel_page_layout(int, const QString&) {}

// --- Page layout canvas editing (subsystem 15) ------------------------------------------------

void Window1::menu_handle_layout(const QString&) {}

int Window1::snap(int value, int grid) {
    if (grid <= 1) return value;
    const double q = double(value) / grid;
    return whole(q < 0 ? q - 0.5 : q + 0.5) * grid;
}

void Window1::highlight_selection(veluma::Graphics&, int, int, int, int) {}

void Window1::highlight_image(int width, int height, const QColor& colour, int opacity, bool rounded,
                              int radius) {
    if (width <= 0 || height <= 0) return;
    auto p = std::make_shared<Picture>(width, height);
    p->image().fill(colour);
    // The mask: 0 opaque, 255 transparent; inside the shape it gives the opacity.
    QImage& mask = p->Mask().image();
    mask.fill(QColor(255, 255, 255));
    QPainter painter(&mask);
    const int grey = 255 - std::clamp(opacity, 0, 255);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(grey, grey, grey));
    if (rounded) painter.drawRoundedRect(QRect(0, 0, width, height), radius, radius);
    else painter.drawRect(QRect(0, 0, width, height));
    painter.end();
    highlighted_image = p;
}

// --- Page layout settings (subsystem 16): setup_pagesize and point_to_length
// are defined with the paper readouts.

void Window1::setup_canvas3() {}

// --- Frame order and removal (subsystem 17) ----------------------------------------------------

int Window1::image_pack() {
    if (selected < 1 || selected > layout_pointer) return 1;
    const int page = box[selected]->page();
    bool alone = true;
    for (int i = 1; i <= layout_pointer; ++i)
        if (i != selected && box[i]->page() == page) alone = false;
    // Each following record is copied one slot down; the last one becomes spare.
    for (int i = selected; i < layout_pointer; ++i) *box[i] = *box[i + 1];
    if (selected == layout_pointer) selected = 0;
    --layout_pointer;
    if (alone) {
        for (int i = 1; i <= layout_pointer; ++i) {
            const auto f = box[i];
            if (f->page() > page)
                f->loader(f->page() - 1, f->x_pt(), f->y_pt(), f->rot(), f->x_size(), f->y_size(), f->image(),
                          f->mask(), f->rot_m(), f->cx_pt(), f->cy_pt(), f->cx_size(), f->cy_size(), f->over(),
                          f->rot_o(), f->cap());
        }
        layout_page_count = std::max(1, layout_page_count - 1);
    }
    return std::clamp(page, 1, std::max(1, layout_page_count));
}

void Window1::image_order(const QString&) {}

// --- Masks and overlays (subsystem 18) -----------------------------------------------------------

void Window1::maskwindow_set() {
    if (selected < 1 || selected > layout_pointer || !box[selected]) return;
    selected_for_mask = box[selected]->image();
    pointer_for_mask = selected;
}

void Window1::maskwindow_clear() {
    selected_for_mask = 0;
    pointer_for_mask = 0;
}

void Window1::mask_load2() {}
void Window1::mask_create_file2(const QString&) {}
bool Window1::mask_compare_file2(const QString&) { return false; }
void Window1::mask_read_file2(const QString&) {}
void Window1::overlay_load2() {}

// --- Event layouts (subsystem 19) ------------------------------------------------------------------

void Window1::setup_canvas5() {}
void Window1::panel_event_layout(int) {}
void Window1::event_layout_change() {}
void Window1::print_event_layout() {}
void Window1::load_event_list() {}

// --- Margins window and print-to-file window (subsystems 16 and 22) -----------

void Window1::showMarginsWindow() { memo(QStringLiteral("Margins")); }
void Window1::showPrintToFileWindow() { memo(QStringLiteral("Print To File")); }

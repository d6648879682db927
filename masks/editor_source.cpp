// The Image Adjust window's source readers (the frame's crop of its picture,
// turned as in the frame), its drawing routines, and the preview composer
// that every refresh of the window goes through.

#include <QFileInfo>

#include "images/mask_overlay.h"
#include "images/open_picture.h"
#include "images/rotation_plug.h"
#include "mainwindow/window1.h"
#include "masks/image_adjust_window.h"
#include "masks/preview_composer.h"

using namespace veluma;
using namespace veluma::masks;

namespace {

// The frame record being edited, or none when t1 names no record.
const p_layout* frameOf(const Window1& w, int t1) {
    if (t1 < 1 || t1 > w.box.Ubound()) return nullptr;
    return w.box[t1].get();
}

bool imageNumberValid(int t2) {
    return t2 >= 1 && t2 <= veluma::kMaxImages;
}

// Library picture k: its file opened at full size for the full-resolution
// preview, else a copy of its thumbnail. None for a number outside the library.
Picture libraryPicture(Window1& w, bool mask, int k, bool fullSize) {
    const int count = mask ? w.mask_count : w.overlay_count;
    if (k < 1 || k > count) return Picture();
    if (fullSize) {
        const QString file = mask ? w.mask_file[k] : w.overlay_file[k];
        return file.isEmpty() ? Picture() : w.OpenPicture(file, kUseOriginalImage);
    }
    const std::shared_ptr<Picture>& thumb = mask ? w.mask_buff[k] : w.overlay_buff[k];
    return thumb ? *thumb : Picture();
}

} // namespace

void options::read_high() {
    Window1& w = Window1::instance();
    const p_layout* f = frameOf(w, t1);
    if (!f || !imageNumberValid(t2)) {
        temp_buff = Picture();
        return;
    }
    const QString file = w.g_file2[t2];
    Picture source = file.isEmpty() ? Picture() : w.OpenPicture(file, kUseCacheImage);
    if (source.isNull())
        source =
            w.Error_picture(QStringLiteral("Error Reading File ") + QFileInfo(file).fileName());
    temp_buff =
        cropTurned(source, f->cx_pt(), f->cy_pt(), f->cx_size(), f->cy_size(), image_rotation);
}

void options::read_low() {
    Window1& w = Window1::instance();
    const p_layout* f = frameOf(w, t1);
    const std::shared_ptr<Picture> preview = imageNumberValid(t2) ? w.Thumb_buff[t2] : nullptr;
    if (!f || !preview) {
        temp_buff = Picture();
        return;
    }
    temp_buff =
        cropTurned(*preview, f->cx_pt(), f->cy_pt(), f->cx_size(), f->cy_size(), image_rotation);
}

void options::buffer_clear(Picture& p) {
    fillGrey(p);
}

void options::buffer_draw(Picture& target, const Picture& source) {
    const Placement p = drawFitted(target, source);
    hort = p.x;
    vert = p.y;
    image_scr_width = p.width;
    image_scr_height = p.height;
}

void options::canvas_draw(Canvas* cv, const Picture& p) {
    if (!cv || p.isNull()) return;
    drawFitted(cv->graphics(), p);
}

void options::mask_draw() {
    canvas_draw(mask_can, options_buff);
}

void options::overlay_draw() {
    canvas_draw(overlay_can, options_buff);
}

void options::call_options(int code) {
    Window1& w = Window1::instance();
    t1 = w.pointer_for_mask;
    t2 = w.selected_for_mask;
    options_buff = Picture(mask_can->width(), mask_can->height());
    buffer_clear(options_buff);
    if (t1 != 0 && t2 != 0) {
        if (high_res)
            read_high();
        else
            read_low();
        if (!temp_buff.isNull()) {
            if (mask_select != 0) {
                const Picture m = libraryPicture(w, true, mask_select, high_res);
                veluma::applyMask(temp_buff, Rotation_Plug::Turned(m, mask_rotation));
            }
            if (TabPanel1->Value() == 1 && overlay_select != 0) {
                const Picture o = libraryPicture(w, false, overlay_select, high_res);
                veluma::applyOverlay(temp_buff, Rotation_Plug::Turned(o, overlay_rotation));
            }
            buffer_draw(options_buff, temp_buff);
        }
    }
    if (code == 1) {
        // Bringing "Overlay" to the front runs the tab change, which composes
        // and draws; a tab already in front is left as it is.
        if (TabPanel1->Value() != 1) TabPanel1->setValue(1);
    } else if (code == 9) {
        if (TabPanel1->Value() == 0) mask_draw();
        if (TabPanel1->Value() == 1) overlay_draw();
    }
}

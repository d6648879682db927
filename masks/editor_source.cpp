// The Image Adjust window's source readers (the frame's crop of its picture,
// turned as in the frame), its drawing routines, and the preview composer
// that every refresh of the window goes through.

#include <QFileInfo>

#include "images/mask_overlay.h"
#include "images/open_picture.h"
#include "images/overlay_cover.h"
#include "mainwindow/window1.h"
#include "masks/image_adjust_window.h"
#include "masks/preview_composer.h"
#include "platform/quarter_turns.h"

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

// Mask k of the library: its file opened at full size for the full-resolution
// preview, else a copy of its thumbnail. None for a number outside the library.
Picture maskPicture(Window1& w, int k, bool fullSize) {
    if (k < 1 || k > w.mask_count) return Picture();
    if (fullSize)
        return w.mask_file[k].isEmpty() ? Picture()
                                        : w.OpenPicture(w.mask_file[k], kUseOriginalImage);
    return w.mask_buff[k] ? *w.mask_buff[k] : Picture();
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
    const std::shared_ptr<const HeldPreview> preview =
        imageNumberValid(t2) ? w.Thumb_buff[t2] : nullptr;
    if (!f || !preview) {
        temp_buff = Picture();
        return;
    }
    temp_buff = cropTurned(preview->picture(), f->cx_pt(), f->cy_pt(), f->cx_size(), f->cy_size(),
                           image_rotation);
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
                const Picture m = maskPicture(w, mask_select, high_res);
                veluma::applyMask(temp_buff, veluma::turned(m, mask_rotation));
            }
            if (TabPanel1->Value() == 1 && overlay_select >= 1 &&
                overlay_select <= w.overlay_count) {
                // The overlay comes from its file, brought to the preview's
                // pixels with its clear parts taken at full size, so its lines
                // are as dark as on paper.
                const Picture o = overlayCover(w.overlay_file[overlay_select], overlay_rotation,
                                               temp_buff.image().size(), temp_buff.Ratio());
                veluma::applyOverlay(temp_buff, o);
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

// The main window's picture services: opening pictures in their three modes,
// format codes, the picture utilities and the display order. Each hands the
// window's state to the image collection's own functions.

#include "app/format_codes.h"
#include "images/display_order.h"
#include "images/open_picture.h"
#include "images/picture_utils.h"
#include "mainwindow/window1.h"

using veluma::Picture;

// The fourth value is 0 where openPreview passes its preview width, and the log writes to memo,
// where openPreview passes an empty one and leaves the lines to be handed over later.
Picture Window1::OpenPicture(const QString& file, const QString& mode) {
    const QString cache = veluma::rawCacheFolder(*this);
    return veluma::openPictureFile(
        {file, mode, cache, 0, {}, [this](const QString& s) { memo(s); }});
}

// Works on the folder in vx_raw_path as it stands, while OpenPicture asks rawCacheFolder for the
// folder at each call.
void Window1::emptyRawCache() {
    veluma::emptyRawCacheFolder(vx_raw_path);
}

int Window1::extension(const QString& name) {
    return veluma::extension(name);
}

QString Window1::file_name(const QString& name) {
    return veluma::file_name(name);
}

double Window1::image_scale(int w1, int h1, int w2, int h2) {
    return veluma::image_scale(w1, h1, w2, h2);
}

Picture Window1::ScaleImage(const QString& mode, const Picture& p, int width, int height, double cx,
                            double cy, double cw, double ch, int dpi, int depth, QSize sourceSize) {
    return veluma::ScaleImage(mode, p, width, height, cx, cy, cw, ch, dpi, depth, sourceSize);
}

Picture Window1::qtScale(const Picture& p, double factor) {
    return veluma::qtScale(p, factor);
}

Picture Window1::qtScale2(const Picture& p, double factor) {
    return veluma::qtScale2(p, factor);
}

Picture Window1::Error_picture(const QString& text) {
    return veluma::Error_picture(text);
}

bool Window1::Save_Picture(const QString& kind, const Picture& p, const QString& file,
                           QString* why) {
    // JPEG files record the page files' resolution; failures reach the debug log.
    return veluma::Save_Picture(
        kind, p, file, page_dpi, [this](const QString& s) { memo(s); }, why);
}

// Positions here and in the two moves below are display positions, not image numbers. The function
// is given only thumb_order and the count, so files, previews and grades stay under their numbers.
void Window1::move_to_front(int position) {
    veluma::display_order::move_to_front(thumb_order, I_count, position);
}

void Window1::move_to_back(int position) {
    veluma::display_order::move_to_back(thumb_order, I_count, position);
}

void Window1::move_thumb_order(int position, int places) {
    veluma::display_order::move_thumb_order(thumb_order, I_count, position, places);
}

// With no image ready, or fewer than two, there is nothing to order and thumb_order stays as it
// is. The sort is also given the suppression flags, which are indexed by image number and not by
// display position.
void Window1::thumb_sort() {
    if (!image_ready || I_count < 2) return;
    veluma::display_order::thumb_sort(thumb_order, I_count, suppress_thumb);
}

#pragma once
// A page layout with one frame and nothing else, drawn on the screen.

#include <QSignalBlocker>

#include "mainwindow/window1.h"

namespace testing_support {

// Turns to the Page Layout page, clears every layout option and shows page 1
// with one frame of the image at (40, 40), 360 x 240 points, its whole
// picture, under the overlay (0 for none).
inline void showOneFramePage(Window1& w, int image, int overlay) {
    w.TabPanel1->setValue(Window1::PageLayoutPage);
    for (veluma::CheckBox* box :
         {w.pl_page_color, w.pl_drop_shadow, w.pl_image_name, w.pl_keyline, w.pl_auto_level,
          w.pl_watermark, w.pl_background, w.pl_cropmarks, w.pl_page_caption}) {
        const QSignalBlocker quiet(box);
        box->setValue(false);
    }
    w.layout_pointer = 0;
    w.text_pointer = 0;
    w.selected = 0;
    const int f = veluma::takeFrameSlot(w);
    w.box[f]->loader(1, 40, 40, 0, 360, 240, image, 0, 0, 0, 0, 1, 1, overlay, 0, QString());
    w.layout_page_count = 1;
    w.window_refresh = true;
    w.panel_page_layout(1, "SCREEN");
}

} // namespace testing_support

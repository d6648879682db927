// The least behaviour of the main window's operations of the page layout frame order and removal,
// kept until the real operations land in this folder: handlers that do nothing,
// and plain methods that keep the window's state contract in the simplest way.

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

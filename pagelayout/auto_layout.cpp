// The one pass through which every change of the frames, or of an option that
// bears on their placement, reaches the page: in manual layout the selected
// frame handed to the Image Adjust window again and a redraw of the page
// shown; otherwise ordering, placement and centring from scratch, the
// page scroll bar and status, the selection and a redraw of the page that
// holds the selected frame. Either way the readouts show the selected frame
// as the pass leaves it.

#include <QScrollBar>

#include "mainwindow/window1.h"
#include "pagelayout/canvas_editing.h"
#include "pagelayout/layout_options.h"
#include "platform/numbers.h"

namespace pagelayout {

void showPageRange(Window1& w, int count, int page) {
    QScrollBar* sb = w.page_layout_sb;
    sb->setEnabled(false);
    sb->setMinimum(1);
    sb->setMaximum(count);
    sb->setValue(page);
    sb->setPageStep(1);
    sb->setSingleStep(1);
    if (count > 1) {
        sb->setEnabled(true);
        w.p_page_status->setTextPlain(QStringLiteral("Page ") + QString::number(sb->value()) +
                                      QStringLiteral(" of ") + QString::number(sb->maximum()));
    } else {
        w.p_page_status->setTextPlain(QStringLiteral("Page 1 of 1"));
    }
}

} // namespace pagelayout

void Window1::call_layout(bool keep) {
    if (layout_pointer < 1) return;

    if (pl_manual && pl_manual->Value()) {
        // The frame commands move, turn and re-size the selected frame in
        // place or to another index: the Image Adjust window takes it again.
        if (selected != 0) maskwindow_set();
        veluma::editing::showSelection(*this);
        window_refresh = true;
        panel_page_layout(page_layout_sb->value(), veluma::kScreen);
        return;
    }

    Image_Sort();
    layout_page_count = Image_layout();
    if (pl_center_layout && pl_center_layout->Value()) center_layout();

    // The page to show is that of the selected frame, taken before the
    // selection may be dropped below.
    const bool held = selected > 0 && selected <= layout_pointer && box[selected];
    const int page = held ? box[selected]->page() : 1;
    pagelayout::showPageRange(*this, layout_page_count, page);

    if (!keep) {
        selected = 0;
        pl_remove_state = veluma::ToolUnavailable;
        if (pl_remove) pl_remove->repaintNow();
        maskwindow_clear();
        Event_EnableMenuItems();
        if (image_size) image_size->setTextPlain(QString());
    }
    if (selected != 0) maskwindow_set();
    veluma::editing::showSelection(*this);

    window_refresh = true;
    panel_page_layout(page, veluma::kScreen);
}

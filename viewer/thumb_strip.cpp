// The thumbnail strip beside every page: its painter, its scroll bar, presses
// by page (show, drag or double click to the page layout, fill the event
// layout), the wheel, the help texts, and the shared double-click test.

#include <QScrollBar>

#include "mainwindow/window1.h"
#include "platform/signal_blocker.h"
#include "platform/ticks.h"
#include "viewer/strip_layout.h"
#include "viewer/strip_picture.h"
#include "viewer/thumb_drag.h"

using namespace veluma;

// Brings the scroll bar's range and steps in line with the canvas height and image count, then
// draws the strip from first. Every redraw passes through here, so a resize or a changed image
// count needs no separate update of the bar.
void Window1::super_thumb_scroll(Canvas* cv, int first) {
    if (!cv) return;
    const int W = cv->width(), H = cv->height();
    const StripLayout layout = stripLayout(large_scroll_size, H);
    {
        // A range change may move the value; its change event would repaint
        // the strip inside this repaint. The strip draws the final value instead.
        SignalBlocker block(thumb_select_sb);
        // Lowering the maximum clamps the value: at 14 with a new maximum of 10 the bar moves to
        // 10, and first must follow or the strip and the bar would disagree.
        const int before = thumb_select_sb->value();
        thumb_select_sb->setMinimum(1);
        thumb_select_sb->setMaximum(stripScrollMaximum(large_scroll_size, H, I_count));
        thumb_select_sb->setSingleStep(layout.lineStep);
        thumb_select_sb->setPageStep(layout.pageStep);
        if (thumb_select_sb->value() != before) first = thumb_select_sb->value();
    }
    thumb_select_sb->setVisible(true);
    thumb_select_sb->setEnabled(true);

    StripRequest req;
    req.width = W;
    req.height = H;
    req.large = large_scroll_size;
    req.first = first;
    // Without a main view bar the current image is 0, which matches no cell, so no frame is drawn.
    req.current = view_sb_main ? view_sb_main->value() : 0;
    req.ratio = cv->devicePixelRatioF();
    cv->graphics().DrawPicture(composeStrip(*this, req), 0, 0);
}

void Window1::thumb_select_cv_Paint(Graphics&) {
    super_thumb_scroll(thumb_select_cv, thumb_select_sb->value());
}

void Window1::thumb_select_sb_ValueChanged() {
    super_thumb_scroll(thumb_select_cv, thumb_select_sb->value());
}

// Redraws, finds the image under the press, acts on it according to the page, then records the
// press for the next double-click test.
bool Window1::thumb_select_cv_MouseDown(int x, int y) {
    super_thumb_scroll(thumb_select_cv, thumb_select_sb->value());
    // The bar's value is read after the redraw, which may have clamped it, so the pick matches the
    // cells on screen. With no images ready the count is 0 and nothing is picked.
    const StripPick pick =
        pickStripCell(large_scroll_size, x, y, thumb_select_sb->value(), image_ready ? I_count : 0);
    const int image = pick.image;

    switch (TabPanel1->Value()) {
    case ViewPage:
        if (image) {
            // The main view's bar is set before the strip is redrawn, because the strip takes the
            // framed image from that bar.
            view_sb_main->setValue(image);
            super_thumb_scroll(thumb_select_cv, thumb_select_sb->value());
        }
        break;
    case PageLayoutPage: {
        if (image) {
            view_sb_main->setValue(image);
            super_thumb_scroll(thumb_select_cv, thumb_select_sb->value());
            // The drop may arrive while the drag runs: the page layout canvas
            // adds the image recorded here, so it is recorded first.
            Thumb_scroll_select = image;
            const StripLayout layout = stripLayout(large_scroll_size, thumb_select_cv->height());
            // The pick's origin is relative to the strip; adding the strip's place within content
            // gives the rectangle in window coordinates.
            const QPoint strip = thumb_select_cv->mapTo(content, QPoint(0, 0));
            ThumbDrag drag;
            drag.image = image;
            drag.rect = QRect(strip.x() + pick.cellOrigin.x(), strip.y() + pick.cellOrigin.y() + 1,
                              layout.cellWidth, layout.cellHeight);
            if (Thumb_buff[image]) drag.preview = Thumb_buff[image]->picture();
            drag.file = g_file2[image];
            runThumbDrag(thumb_select_cv, drag);
        }
        // The time is taken after runThumbDrag has returned, and last_ticks is also set at the end
        // of a press. The interval therefore runs from the end of one press's handling to the end
        // of the next one's drag, not between the two button presses.
        const int t = static_cast<int>(Ticks());
        if (double_click(t, last_ticks, x, last_click_x, y, last_click_y) && image)
            addStripImageAsFrame(image);
        break;
    }
    case EventLayoutPage:
        event_rot = 0;
        // A press that hits no image stores 0 here, and the layout is still updated and redrawn.
        event_cell = image;
        event_layout_change();
        window_refresh = true;
        panel_event_layout(1);
        break;
    default:
        break;
    }

    // Recorded on every page and for presses on empty cells too, so any press can be the first
    // half of a double click.
    last_ticks = static_cast<int>(Ticks());
    last_click_x = x;
    last_click_y = y;
    return false;
}

bool Window1::thumb_select_cv_MouseWheel(int, int, int, int deltaY) {
    // Two per notch in the small layout moves by whole rows and keeps first odd: from 5, a deltaY
    // of 2 leads to 9. The bar clamps results outside its range.
    thumb_select_sb->setValue(thumb_select_sb->value() + (large_scroll_size ? 1 : 2) * deltaY);
    return false;
}

// Pages without a case leave the text empty, which clears the status line.
void Window1::thumb_select_cv_MouseEnter() {
    QString text;
    switch (TabPanel1->Value()) {
    case ViewPage:
        text = QStringLiteral("Single Click to view that image");
        break;
    case PageLayoutPage:
        text = QStringLiteral("Double Click or Click and Drag the image to the page");
        break;
    case EventLayoutPage:
        text = QStringLiteral("Single Click to select image for layout");
        break;
    default:
        break;
    }
    status->setTextPlain(text);
}

void Window1::thumb_select_cv_MouseExit() {
    status->setTextPlain(QString());
}

// Ties the shared test to the system's double-click interval.
bool Window1::double_click(int ticks, int last, int x, int last_x, int y, int last_y) {
    return isDoubleClick(ticks, last, x, last_x, y, last_y, DoubleClickTime());
}

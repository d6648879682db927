// The Event Layout page's paper and canvas, placed from the page setup and
// the window's size, and the paging of the chosen event file by scroll bar
// and wheel.

#include "eventlayout/event_canvas.h"

#include <QGroupBox>
#include <QScrollBar>

#include "mainwindow/page_preview.h"
#include "mainwindow/window1.h"
#include "platform/form.h"

void Window1::setup_canvas5() {
    if (!pagesetup || !content || !paper5 || !event_layout_cv || !event_layout_sb || !GroupBox5 ||
        !TabPanel1 || !e_page_status || !paper_text_size3 || !print_text_size3)
        return;
    // A page setup that reports no paper leaves the preview where it is.
    const eventlayout::EventCanvasLayout l =
        veluma::placePagePreview(*this, GroupBox5,
                                 {paper5, event_layout_cv, event_layout_sb, e_page_status,
                                  paper_text_size3, print_text_size3});
    if (!l.valid) return;
    Scale = l.scale;
}

void Window1::event_layout_cv_Paint(veluma::Graphics&) {
    if (event_layout_sb) panel_event_layout(event_layout_sb->value());
}

bool Window1::event_layout_cv_MouseWheel(int, int, int, int deltaY) {
    // The scroll bar holds its value within its range; a real change pages.
    if (event_layout_sb && event_layout_sb->isEnabled())
        event_layout_sb->setValue(event_layout_sb->value() + deltaY);
    return false;
}

void Window1::event_layout_sb_ValueChanged() {
    window_refresh = true;
    panel_event_layout(event_layout_sb->value());
    if (e_page_status)
        e_page_status->setTextPlain(QStringLiteral("Page %1 of %2")
                                        .arg(event_layout_sb->value())
                                        .arg(event_layout_sb->maximum()));
}

void Window1::event_layout_cv_MouseEnter() {}

void Window1::event_layout_cv_MouseExit() {}

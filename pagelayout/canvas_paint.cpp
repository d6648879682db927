// The view around the page being edited: the page canvas's opening and
// repaint, paging with its scroll bar and the mouse wheel, the canvas's help
// text in the status line, and the paper drawn behind it.

#include <QScrollBar>

#include "mainwindow/window1.h"

using namespace veluma;

void Window1::page_layout_cv_Open() {
    Image_Sort();
    window_refresh = true;
    panel_page_layout(1, veluma::kScreen);
    if (page_layout_sb) {
        page_layout_sb->setEnabled(true);
        page_layout_sb->setMinimum(1);
        page_layout_sb->setMaximum(1);
        page_layout_sb->setValue(1);
        page_layout_sb->setPageStep(1);
        page_layout_sb->setSingleStep(1);
    }
    if (p_page_status) p_page_status->setTextPlain(QStringLiteral("Page 1 of 1"));
    // Pictures dropped on the canvas reach page_layout_cv_DropObject.
    if (page_layout_cv) page_layout_cv->setAcceptFileDrops(true);
}

void Window1::page_layout_cv_Paint(Graphics&) {
    setup_canvas3();
    Graphics& g = page_layout_cv->graphics();
    g.ForeColor = QColor(200, 200, 200);
    g.PenWidth = 1;
    g.PenHeight = 1;
    g.DrawRect(0, 0, page_layout_cv->width(), page_layout_cv->height());
    panel_page_layout(page_layout_sb ? page_layout_sb->value() : 1, veluma::kScreen);
}

bool Window1::page_layout_cv_MouseWheel(int, int, int, int deltaY) {
    // The scroll bar holds its value within its range and draws the new page.
    if (page_layout_sb && page_layout_sb->isEnabled())
        page_layout_sb->setValue(page_layout_sb->value() + deltaY);
    return false;
}

void Window1::page_layout_cv_MouseEnter() {
    if (status)
        status->setTextPlain(
            QStringLiteral("Single Click to select image, Double Click to remove image, Control "
                           "Click over an image for Popup Menu"));
}

void Window1::page_layout_cv_MouseExit() {
    if (status) status->setTextPlain(QString());
}

void Window1::page_layout_sb_ValueChanged() {
    window_refresh = true;
    panel_page_layout(page_layout_sb->value(), veluma::kScreen);
}

void Window1::paper3_L_Paint(Graphics&) {
    veluma::paintPaper(*paper3_L);
}

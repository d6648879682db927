// The least behaviour of the main window's operations of the page layout canvas editing,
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


void Window1::layout_cm2_Open() {}

void Window1::layout_cm2_Action(const QString&) {}

void Window1::layout_cm1_Action(const QString&) {}

void Window1::layout_cm1_Open() {}

// Nothing is drawn when the bar moves. panel_page_layout reads the bar's value itself when it
// redraws the screen at the end of an output run.
void Window1::page_layout_sb_ValueChanged() {}

void Window1::tweek_Down() {}

void Window1::tweek_Up() {}

void Window1::tweek_MouseExit() {}

void Window1::tweek_MouseEnter() {}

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

void Window1::menu_handle_layout(const QString&) {}

// Rounds to the nearest multiple of the grid, with halves going away from zero: on a grid of 4, 6
// gives 1.5, then 2.0, so 8, and -6 gives -8. A grid of 1, 0 or less returns the value unchanged,
// which also keeps the division away from zero.
int Window1::snap(int value, int grid) {
    if (grid <= 1) return value;
    const double q = double(value) / grid;
    return whole(q < 0 ? q - 0.5 : q + 0.5) * grid;
}

void Window1::highlight_selection(veluma::Graphics&, int, int, int, int) {}

// Builds a picture of one flat colour whose mask alone carries the shape and the opacity, then
// puts it in highlighted_image in place of the one before.
void Window1::highlight_image(int width, int height, const QColor& colour, int opacity, bool rounded,
                              int radius) {
    // An empty size leaves the earlier highlighted_image in place; it is not cleared.
    if (width <= 0 || height <= 0) return;
    auto p = std::make_shared<Picture>(width, height);
    p->image().fill(colour);
    // The mask: 0 opaque, 255 transparent; inside the shape it gives the opacity.
    QImage& mask = p->Mask().image();
    // White makes everything transparent first, so the corners outside a rounded shape stay
    // invisible.
    mask.fill(QColor(255, 255, 255));
    QPainter painter(&mask);
    // The mask runs the other way from opacity: 255 becomes 0, 200 becomes 55, and 0 becomes 255,
    // the same as the surroundings. The clamp keeps the grey a valid colour level.
    const int grey = 255 - std::clamp(opacity, 0, 255);
    // Without this the painter's default black pen would draw an outline, which the mask reads as
    // a fully opaque rim.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(grey, grey, grey));
    if (rounded) painter.drawRoundedRect(QRect(0, 0, width, height), radius, radius);
    else painter.drawRect(QRect(0, 0, width, height));
    // Painting is finished before the picture is handed to highlighted_image, so no painter is
    // still at work on its mask.
    painter.end();
    highlighted_image = p;
}

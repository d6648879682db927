// Drawing a picture fitted into a view canvas, making it visible at once, and
// the icon painting of the small dialogs.

#include <QPainter>
#include <QPointer>

#include "mainwindow/window1.h"
#include "viewer/fitted_drawing.h"

using namespace veluma;

namespace {
// The canvas drawn last outside a paint; the flush shows it at once.
QPointer<Canvas> g_lastDrawn;
} // namespace

void Window1::Center_draw_canvas(const Picture& p, Canvas* cv, bool counter, int n, int count) {
    if (p.isNull() || !cv) return;
    // counter true means the plain picture; false lays the "Loading n of count" badge over it.
    // Drawn straight onto the canvas's own picture, over a panel made once
    // for the view's size: no picture of the whole view is made anew.
    cv->graphicsOver();
    drawFitted(cv->backing(), p, cv->width(), cv->height(), counter, n, count);
    g_lastDrawn = cv;
    Flush();
}

void Window1::drawViewFrame(const Picture& frame, Canvas* cv) {
    if (frame.isNull() || !cv) return;
    // A view made whole is shown as it is, not copied onto the backing.
    if (frame.hasMask() || !cv->takeBacking(frame.image())) cv->graphics().DrawPicture(frame, 0, 0);
    g_lastDrawn = cv;
    Flush();
}

void Window1::Flush() {
    // Inside a paint the canvas shows its picture when the paint ends; a
    // repaint there would paint inside the paint.
    if (insidePaint() || !g_lastDrawn) return;
    // Shows what was drawn without running the canvas's paint handler again.
    g_lastDrawn->repaint();
}

void Window1::button_paint(Canvas* cv, const Picture& p, int shift) {
    if (!cv) return;
    Graphics& g = cv->graphics();
    Picture composed = cv->screenPicture(g.Width(), g.Height());
    composed.Transparent = true;
    if (!p.isNull()) composed.graphics().DrawPicture(p, 0, 0);
    {
        QPainter clear(&cv->backing().image());
        clear.fillRect(cv->backing().image().rect(), cv->palette().color(cv->backgroundRole()));
    }
    g.DrawPicture(composed, shift, shift);
}

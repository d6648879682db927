/*
 * Reads the page setup and the free room from live widgets, lets layoutPageCanvas do the
 * arithmetic, and moves the controls only if the result is valid.
 */
#include "mainwindow/page_preview.h"

#include <QScrollBar>

#include "mainwindow/window1.h"
#include "platform/form.h"

namespace veluma {

LayoutCanvasInput previewInput(Window1& w, const QWidget* groupOnRight, const QWidget* scrollBar,
                               const QWidget* printText) {
    LayoutCanvasInput in;
    // Only the PaperPoints base is overwritten; the fields LayoutCanvasInput adds keep their
    // defaults until the lines below set them.
    static_cast<PaperPoints&>(in) = paperPoints(*w.pagesetup);
    in.groupLeft = windowPos(w.content, groupOnRight).x();
    in.tabTop = windowPos(w.content, w.TabPanel1).y();
    in.tabHeight = w.TabPanel1->height();
    in.scrollBarHeight = scrollBar->height();
    in.printTextWidth = printText->width();
    return in;
}

// The geometry's position point is not applied here; placePagePreview's caller finds it in the
// returned geometry.
void placePreview(QWidget* content, const LayoutCanvasGeometry& g, const PreviewControls& c) {
    placeInWindow(content, c.paper, g.paper);
    placeInWindow(content, c.canvas, g.canvas);
    placeInWindow(content, c.scrollBar, g.scrollBar);
    moveInWindow(content, c.pageStatus, g.pageStatus);
    moveInWindow(content, c.paperText, g.paperText);
    moveInWindow(content, c.printText, g.printText);
}

LayoutCanvasGeometry placePagePreview(Window1& w, const QWidget* groupOnRight,
                                      const PreviewControls& c, int positionWidth) {
    LayoutCanvasInput in = previewInput(w, groupOnRight, c.scrollBar, c.printText);
    // previewInput leaves this at 0, so it must be set before the layout runs.
    in.positionWidth = positionWidth;
    const LayoutCanvasGeometry g = layoutPageCanvas(in);
    if (g.valid) placePreview(w.content, g, c);
    return g;
}

} // namespace veluma

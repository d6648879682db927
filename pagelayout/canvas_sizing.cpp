// Fitting the Page Layout page's preview to the paper of the page setup and
// to the room the window leaves for it.

#include "pagelayout/canvas_sizing.h"

#include <QGroupBox>
#include <QScrollBar>

#include "mainwindow/window1.h"
#include "pagelayout/paper_preview.h"
#include "platform/form.h"

using veluma::moveInWindow;
using veluma::placeInWindow;
using veluma::windowPos;

namespace pagelayout {

LayoutCanvasGeometry layoutPageCanvas(const LayoutCanvasInput& in) {
    LayoutCanvasGeometry out;
    // The room runs from 26 pixels in to 17 left of the option groups, and
    // from 35 down to the 50-pixel band above the tab panel's bottom edge.
    const QRect room(26, 35, in.groupLeft - 43, in.tabTop + in.tabHeight - 85);
    const veluma::PaperPreviewPixels fit = veluma::paperPreviewPixels(room, in);
    if (!fit.valid) return out;
    out.paper = fit.paper;
    out.scale = fit.pixelsPerPoint;
    out.canvas = fit.printable;
    const int w = out.paper.width();

    out.scrollBar =
        QRect(out.paper.left(), out.paper.top() + out.paper.height(), w, in.scrollBarHeight);
    const int statusTop = out.scrollBar.top() + in.scrollBarHeight + 2;
    out.pageStatus = QPoint(out.scrollBar.left(), statusTop);
    out.paperText = QPoint(out.scrollBar.left(), statusTop + 15);
    out.printText = QPoint(out.scrollBar.left() + w - in.printTextWidth, statusTop + 15);
    out.position = QPoint(out.scrollBar.left() + w - in.positionWidth,
                          out.scrollBar.top() + in.scrollBarHeight);
    out.valid = true;
    return out;
}

LayoutCanvasInput previewInput(Window1& w, const QWidget* groupOnRight, const QWidget* scrollBar,
                               const QWidget* printText) {
    LayoutCanvasInput in;
    static_cast<veluma::PaperPoints&>(in) = veluma::paperPoints(*w.pagesetup);
    in.groupLeft = windowPos(w.content, groupOnRight).x();
    in.tabTop = windowPos(w.content, w.TabPanel1).y();
    in.tabHeight = w.TabPanel1->height();
    in.scrollBarHeight = scrollBar->height();
    in.printTextWidth = printText->width();
    return in;
}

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
    in.positionWidth = positionWidth;
    const LayoutCanvasGeometry g = layoutPageCanvas(in);
    if (g.valid) placePreview(w.content, g, c);
    return g;
}

} // namespace pagelayout

void Window1::setup_canvas3() {
    if (!pagesetup || !content || !paper3_L || !page_layout_cv || !page_layout_sb || !GroupBox3 ||
        !TabPanel1 || !p_page_status || !paper_text_size2 || !print_text_size2 || !l_position)
        return;
    // A page setup without a paper size keeps the previous geometry.
    const pagelayout::LayoutCanvasGeometry g =
        pagelayout::placePagePreview(*this, GroupBox3,
                                     {paper3_L, page_layout_cv, page_layout_sb, p_page_status,
                                      paper_text_size2, print_text_size2},
                                     l_position->width());
    if (!g.valid) return;
    Scale = g.scale;
    moveInWindow(content, l_position, g.position);
}

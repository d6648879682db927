// Fitting the Page Layout page's preview to the paper of the page setup and
// to the room the window leaves for it.

#include "pagelayout/canvas_sizing.h"

#include <QGroupBox>
#include <QScrollBar>

#include "mainwindow/window1.h"
#include "pagelayout/paper_preview.h"
#include "platform/form.h"

namespace pagelayout {

LayoutCanvasGeometry layoutPageCanvas(const LayoutCanvasInput& in) {
    LayoutCanvasGeometry out;
    // The room runs from 26 pixels in to 17 left of the option groups, and
    // from 35 down to the 50-pixel band above the tab panel's bottom edge.
    const QRect room(26, 35, in.groupLeft - 43, in.tabTop + in.tabHeight - 85);
    const veluma::PaperPreviewPixels fit =
        veluma::paperPreviewPixels(room, {in.pageWidth, in.pageHeight, in.printWidth,
                                          in.printHeight, in.pageLeft, in.pageTop});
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

} // namespace pagelayout

using veluma::moveInWindow;
using veluma::placeInWindow;

void Window1::setup_canvas3() {
    if (!pagesetup || !content || !paper3_L || !page_layout_cv || !page_layout_sb || !GroupBox3 ||
        !TabPanel1 || !p_page_status || !paper_text_size2 || !print_text_size2 || !l_position)
        return;
    pagelayout::LayoutCanvasInput in;
    in.groupLeft = GroupBox3->mapTo(content, QPoint(0, 0)).x();
    in.tabTop = TabPanel1->mapTo(content, QPoint(0, 0)).y();
    in.tabHeight = TabPanel1->height();
    in.pageWidth = pagesetup->PageWidth();
    in.pageHeight = pagesetup->PageHeight();
    in.printWidth = pagesetup->Width();
    in.printHeight = pagesetup->Height();
    in.pageLeft = pagesetup->PageLeft();
    in.pageTop = pagesetup->PageTop();
    in.scrollBarHeight = page_layout_sb->height();
    in.printTextWidth = print_text_size2->width();
    in.positionWidth = l_position->width();
    // A page setup without a paper size keeps the previous geometry.
    const pagelayout::LayoutCanvasGeometry g = pagelayout::layoutPageCanvas(in);
    if (!g.valid) return;

    placeInWindow(content, paper3_L, g.paper);
    Scale = g.scale;
    placeInWindow(content, page_layout_cv, g.canvas);
    placeInWindow(content, page_layout_sb, g.scrollBar);
    moveInWindow(content, p_page_status, g.pageStatus);
    moveInWindow(content, paper_text_size2, g.paperText);
    moveInWindow(content, print_text_size2, g.printText);
    moveInWindow(content, l_position, g.position);
}

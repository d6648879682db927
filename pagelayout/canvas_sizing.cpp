// Fitting the Page Layout page's preview to the paper of the page setup and
// to the room the window leaves for it.

#include <QGroupBox>
#include <QScrollBar>

#include "mainwindow/page_preview.h"
#include "mainwindow/window1.h"
#include "platform/form.h"

using veluma::moveInWindow;

void Window1::setup_canvas3() {
    if (!pagesetup || !content || !paper3_L || !page_layout_cv || !page_layout_sb || !GroupBox3 ||
        !TabPanel1 || !p_page_status || !paper_text_size2 || !print_text_size2 || !l_position)
        return;
    // A page setup without a paper size keeps the previous geometry.
    const veluma::LayoutCanvasGeometry g =
        veluma::placePagePreview(*this, GroupBox3,
                                 {paper3_L, page_layout_cv, page_layout_sb, p_page_status,
                                  paper_text_size2, print_text_size2},
                                 l_position->width());
    if (!g.valid) return;
    Scale = g.scale;
    moveInWindow(content, l_position, g.position);
}

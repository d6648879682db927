// The Event Layout page's rotate buttons as they are drawn.

#include "app/embedded_pictures.h"
#include "mainwindow/window1.h"
#include "pagelayout/tool_button.h"

using namespace veluma;


void Window1::CCW_Paint(Graphics& g) {
    drawToolButton(g, CCW, el_rccw_state == 2 ? pictures::P_RCCW_D() : pictures::P_RCCW(),
                   pictures::M_Rotate());
}

void Window1::CW_Paint(Graphics& g) {
    drawToolButton(g, CW, el_rcw_state == 2 ? pictures::P_RCW_D() : pictures::P_RCW(),
                   pictures::M_Rotate());
}

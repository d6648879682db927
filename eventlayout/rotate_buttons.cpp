// The Event Layout page's rotate buttons: a press turns the event image a
// quarter turn (counter-clockwise or clockwise) and draws the page shown
// again; the button shows its held-down picture until the release.

#include <QScrollBar>

#include "app/embedded_pictures.h"
#include "mainwindow/window1.h"
#include "pagelayout/tool_button.h"

using namespace veluma;

namespace {

// The face of a button state: 1 up, 2 held down, any other state none.
Picture* faceOf(int state, Picture* up, Picture* down) {
    if (state == 1) return up;
    if (state == 2) return down;
    return nullptr;
}

} // namespace

void Window1::CCW_Paint(Graphics& g) {
    drawToolButton(g, CCW, faceOf(el_rccw_state, pictures::P_RCCW(), pictures::P_RCCW_D()),
                   pictures::M_Rotate());
}

void Window1::CW_Paint(Graphics& g) {
    drawToolButton(g, CW, faceOf(el_rcw_state, pictures::P_RCW(), pictures::P_RCW_D()),
                   pictures::M_Rotate());
}

bool Window1::CCW_MouseDown(int, int) {
    el_rccw_state = 2;
    CCW->repaintNow();
    event_rot -= 1;
    window_refresh = true;
    panel_event_layout(event_layout_sb->value());
    return true;
}

void Window1::CCW_MouseUp(int, int) {
    el_rccw_state = 1;
    CCW->repaintNow();
}

bool Window1::CW_MouseDown(int, int) {
    el_rcw_state = 2;
    CW->repaintNow();
    event_rot += 1;
    window_refresh = true;
    panel_event_layout(event_layout_sb->value());
    return true;
}

void Window1::CW_MouseUp(int, int) {
    el_rcw_state = 1;
    CW->repaintNow();
}

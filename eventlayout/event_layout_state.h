#pragma once
// The event layout being previewed, as held by the main window: its file,
// the image that fills its frames, that image's extra turn and the states of
// the two rotate buttons.

#include <QString>

struct EventLayoutState {
    QString event_file;    // the chosen file in "Image Layouts"; empty for none
    int event_cell = 0;    // image number, 0 none
    int event_rot = 0;     // quarter turns, unbounded, applied modulo 4
    int el_rccw_state = 1; // tool state of CCW: 1 available, 2 pressed
    int el_rcw_state = 1;  // tool state of CW
};

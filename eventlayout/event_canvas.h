#pragma once
// Where the Event Layout page's preview goes: the paper at the page setup's
// proportions in the room left of the "Event Layouts" group, the canvas over
// its printable area, the page scroll bar under it and the status and size
// readouts below, in whole window pixels. Plain values, no widgets.

#include <QPoint>
#include <QRect>

namespace eventlayout {

struct EventCanvasInput {
    int groupLeft = 0;                   // left edge of GroupBox5
    int tabTop = 0, tabHeight = 0;       // TabPanel1
    int pageWidth = 0, pageHeight = 0;   // paper, points
    int printWidth = 0, printHeight = 0; // printable area, points
    int pageLeft = 0, pageTop = 0;       // zero or negative, points
    int scrollBarHeight = 0;
    int printTextWidth = 0; // width of print_text_size3
};

struct EventCanvasLayout {
    QRect paper;                             // paper5
    QRect canvas;                            // event_layout_cv, window coordinates
    QRect scrollBar;                         // event_layout_sb (its height kept)
    QPoint pageStatus, paperText, printText; // top-left corners
    double scale = 0;                        // paper pixels per point
};

EventCanvasLayout layoutEventCanvas(const EventCanvasInput& in);

} // namespace eventlayout

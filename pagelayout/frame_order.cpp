// Ordering the frames largest first before every automatic placement.

#include "mainwindow/window1.h"
#include "pagelayout/placement.h"
#include "platform/event_loop.h"

void Window1::Image_Sort() {
    pagelayout::sortFramesBySize(*this, [] { veluma::handBack(); });
}

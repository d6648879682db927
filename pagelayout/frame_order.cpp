// Ordering the frames largest first before every automatic placement.

#include "mainwindow/window1.h"
#include "pagelayout/layout_options.h"
#include "pagelayout/placement.h"

void Window1::Image_Sort() {
    pagelayout::sortFramesBySize(*this, pagelayout::layoutYield());
}

// Ordering the frames largest first before every automatic placement.

#include "mainwindow/window1.h"
#include "pagelayout/placement.h"
#include "pagelayout/layout_options.h"

void Window1::Image_Sort() {
    pagelayout::sortFramesBySize(*this, pagelayout::layoutYield());
}

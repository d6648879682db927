// Paper and printable-area readouts.

#include "mainwindow/window1.h"

void Window1::setup_pagesize() {}

// The snap grid that moved, dropped and stepped frame positions keep to.

#include "mainwindow/window1.h"
#include "pagelayout/edit_geometry.h"

int Window1::snap(int value, int grid) {
    return veluma::editing::snapToGrid(value, grid);
}

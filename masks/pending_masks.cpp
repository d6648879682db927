// The least behaviour of the main window's operations of the masks and overlays,
// kept until the real operations land in this folder: handlers that do nothing,
// and plain methods that keep the window's state contract in the simplest way.

#include <algorithm>
#include <cmath>
#include <vector>

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include "mainwindow/window1.h"
#include "platform/app_folders.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"

using veluma::Graphics;
using veluma::Picture;
using veluma::whole;
using veluma::childPath;
using veluma::applicationFolder;
using veluma::MsgBox;


void Window1::maskwindow_set() {
    if (selected < 1 || selected > layout_pointer || !box[selected]) return;
    selected_for_mask = box[selected]->image();
    pointer_for_mask = selected;
}

void Window1::maskwindow_clear() {
    selected_for_mask = 0;
    pointer_for_mask = 0;
}

void Window1::mask_load2() {}

void Window1::mask_create_file2(const QString&) {}

bool Window1::mask_compare_file2(const QString&) { return false; }

void Window1::mask_read_file2(const QString&) {}

void Window1::overlay_load2() {}

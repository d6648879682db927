// The least behaviour of the main window's operations of the event layouts,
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


void Window1::event_layout_cv_MouseExit() {}

void Window1::event_layout_cv_MouseEnter() {}

void Window1::event_layout_cv_Paint(veluma::Graphics&) {}

bool Window1::event_layout_cv_MouseWheel(int, int, int, int) { return false; }

void Window1::event_layout_sb_ValueChanged() {}

void Window1::event_list_Open() {}

void Window1::event_list_Change() {}

bool Window1::CCW_MouseDown(int, int) { return false; }

void Window1::CCW_MouseUp(int, int) {}

bool Window1::CW_MouseDown(int, int) { return false; }

void Window1::CW_MouseUp(int, int) {}

void Window1::setup_canvas5() {}

void Window1::panel_event_layout(int) {}

void Window1::event_layout_change() {}

void Window1::print_event_layout() {}

void Window1::load_event_list() {}

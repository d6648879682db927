// The least behaviour of the main window's operations of the viewer canvases' enter and exit
// events, kept until the real operations land in this folder: handlers that do nothing, and plain
// methods that keep the window's state contract in the simplest way.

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

using veluma::applicationFolder;
using veluma::childPath;
using veluma::Graphics;
using veluma::MsgBox;
using veluma::Picture;
using veluma::whole;

void Window1::view_cv_second_MouseExit() {}

void Window1::view_cv_second_MouseEnter() {}

void Window1::view_cv_main_MouseExit() {}

void Window1::view_cv_main_MouseEnter() {}

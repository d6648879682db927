// The main window's one text engine, made when the window opens and shared
// by every page that draws text.

#include "mainwindow/window1.h"
#include "text/draw_text_bws.h"

void Window1::startTextEngine() {
    d = std::make_shared<draw_textBWS>();
    d->draw_text_init();
}

// Opening the image caption editor over the selected cell or frame.

#include "mainwindow/window1.h"
#include "text/caption_editor.h"

void Window1::setup_canvas_caption() {
    imagecaption::openForSelection();
}

// The least behaviour of the main window's operations of the page layout settings, page size and margins,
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


void Window1::pl_photo_size_Action() {}

void Window1::pl_gap_Change() {}

void Window1::pl_gap_Open() {}

void Window1::pl_scale_menu_Open() {}

void Window1::pl_height_Open() {}

void Window1::pl_height_TextChange() {}

// Gives the same answer for every key, an empty one included, without looking at the field.
bool Window1::pl_height_KeyDown(const QString&) { return false; }

void Window1::pl_width_Open() {}

void Window1::pl_width_TextChange() {}

bool Window1::pl_width_KeyDown(const QString&) { return false; }

// Does not set window_refresh. panel_page_layout composes a screen page only when that flag is set
// or no page picture exists, so the picture on show stays as it is.
void Window1::pl_page_color_Action() {}

void Window1::pl_drop_shadow_Action() {}

void Window1::pl_image_name_Action() {}

void Window1::pl_keyline_Action() {}

void Window1::pl_auto_level_Action() {}

void Window1::pl_imagename_size_Open() {}

void Window1::pl_imagename_size_Action() {}

void Window1::pl_dropshadow_size_Open() {}

void Window1::pl_dropshadow_size_Action() {}

void Window1::pl_dropshadow_clr_Open() {}

void Window1::pl_dropshadow_clr_Action() {}

void Window1::pl_imagename_font_Open() {}

void Window1::pl_imagename_font_Action() {}

void Window1::pl_caption_size_Open() {}

void Window1::pl_caption_size_Action() {}

void Window1::pl_caption_font_Open() {}

void Window1::pl_caption_font_Action() {}

// Gives the same answer for a press at any point and changes no caption setting.
bool Window1::pl_caption_clr_MouseDown(int, int) { return false; }

void Window1::pl_caption_clr_Open() {}

void Window1::pl_caption_clr_Paint(veluma::Graphics&) {}

void Window1::pl_caption_position_Open() {}

void Window1::pl_caption_position_Action() {}

void Window1::pl_punch_off_Action() {}

// Moves no frame, and center_layout, which the name points to, has an empty body too.
void Window1::pl_center_layout_Action() {}

void Window1::pl_page_caption_Action() {}

void Window1::pl_watermark_Action() {}

void Window1::pl_snap_option_Open() {}

void Window1::pl_snap_option_Action() {}

void Window1::BevelButton1_Open() {}

void Window1::BevelButton1_Action() {}

// Nothing needs to happen at the click: layout_remove_image reads pl_manual at the moment a frame
// is removed and chooses there between packing and sorting.
void Window1::pl_manual_Action() {}

void Window1::pl_cropmarks_Action() {}

// Sets no state, so a caller cannot count on the canvas being prepared after this call.
void Window1::setup_canvas3() {}

// Only passes the word to memo; no window is opened and no margin is changed.
void Window1::showMarginsWindow() { memo(QStringLiteral("Margins")); }

#pragma once
// The main window's shared working state that no one feature owns: the
// printer page setup and resolution, the Image menu's length, the text engine,
// the preference mirrors, the debug log, the redraw flags and the scratch
// values handlers pass each other. Plain data, no widgets.

#include <memory>

#include <QFile>
#include <QString>
#include <QTextStream>

#include "platform/picture.h"
#include "platform/printing.h"

class draw_textBWS;

struct SharedState {
    // Printer, page setup and menus.
    std::unique_ptr<veluma::PrinterSetup> pagesetup; // made when the window opens
    QString settings;                                // setup string of pagesetup as last taken
    int page_width = 0;                              // paper, points
    int page_height = 0;
    int print_dpi = 0; // 72, 144 .. 720
    int print_page_count = 0;
    int menu_length = 0;             // page-specific items after the Image menu's first
    std::shared_ptr<draw_textBWS> d; // the one text engine, made when the window opens

    // Preference mirrors ("Photo_size", "Thumb_Big", "Page_Num", "Disk_Place").
    bool photo_type = false;        // inches and the inch photo sizes
    bool large_scroll_size = false; // one column of 154 x 100 strip cells
    bool page_number_style = false; // "Page n of m"
    bool hires_disk_place = false;  // remake the preview at the frame's size on placement

    // Debug log.
    bool debug_enable = false;
    std::unique_ptr<QFile> debug_file;
    std::unique_ptr<QTextStream> debug_filestream;

    // Redraw flags and shared scratch.
    std::shared_ptr<veluma::Picture> canvas_buffer; // what the current page shows
    bool window_refresh = false;
    bool hi_res_preview = false;
    bool bkgnd_image_needs_refresh = false;
    double Scale = 0; // assigned by each user before it reads it
    bool do_return_true = false;
    int box_width = 0; // canvas pixels
    int box_height = 0;
    int box_x_offset = 0;
    int box_y_offset = 0;
};

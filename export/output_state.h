#pragma once
// The print-to-file request held by the main window, which the renderers read
// in "FILE" mode.

#include <QString>

struct OutputState {
    int page_dpi = 0;    // resolution of the page files, dots per inch
    QString page_folder; // file chosen in the save dialog; page files are named from it
    int print_first_page = 0;
    int print_last_page = 0;
    bool print_file_page_margins = false; // each file covers the whole paper
    QString print_file_type;              // "JPEG" once a run has stored its request
};

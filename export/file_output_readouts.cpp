// The print-to-file window's resolution pop-up and its three readouts: the
// page size in the program's length unit, the pixel size of one page file and
// its uncompressed data size.

#include "export/file_output.h"

#include <algorithm>

#include <QScrollBar>

#include "contactsheet/sheet_geometry.h"
#include "export/page_file_sizes.h"
#include "mainwindow/window1.h"
#include "platform/numbers.h"

using namespace veluma;

void file_output::PopupMenu1_Open() {
    // Every opening starts at 216 dpi, whatever was chosen before.
    PopupMenu1->setListIndex(2);
}

void file_output::PopupMenu1_Change() {
    const QString field = PopupMenu1->Text().section(QLatin1Char(' '), 0, 0);
    Window1::instance().page_dpi = CLong(field);
    update_image_size();
}

void file_output::Event_Open() {
    update_size();
}

QSize file_output::pagePoints() const {
    const Window1& w = Window1::instance();
    if (!w.pagesetup) return {};
    if (with_margins->Value()) return {w.pagesetup->PageWidth(), w.pagesetup->PageHeight()};
    return {w.pagesetup->Width(), w.pagesetup->Height()};
}

void file_output::update_size() {
    Window1& w = Window1::instance();
    const QSize page = pagePoints();
    print_size->setTextPlain(w.point_to_length(page.width(), 1, false) + QStringLiteral(" x ") +
                             w.point_to_length(page.height(), 2, true));
}

void file_output::update_image_size() {
    const int dpi = Window1::instance().page_dpi;
    const QSize page = pagePoints();
    const int width = exporting::pagePixels(page.width(), dpi);
    const int height = exporting::pagePixels(page.height(), dpi);
    Image_size->setTextPlain(exporting::pixelSizeText(width, height));
    file_size->setTextPlain(exporting::dataSizeText(width, height));
}

int Window1::printToFilePageCount() const {
    switch (TabPanel1 ? TabPanel1->Value() : -1) {
    case ContactSheetPage:
        // The sheets the set fills at the rows and columns in force, as the
        // page's own readout counts them: the sheet scroll bar, disabled for
        // a single sheet, keeps the range of an earlier set.
        return std::max(1, contactsheet::total_pages(I_count, row_cnt * col_cnt));
    case PageLayoutPage:
        return page_layout_sb ? page_layout_sb->maximum() : print_page_count;
    default:
        return print_page_count;
    }
}

void Window1::refreshPrintToFileReadouts() {
    if (!file_output::exists()) return;
    file_output& f = file_output::instance();
    f.update_size();
    f.update_image_size();
    // A project opened while the window stands open brings pages of its own:
    // the window offers those, never the pages of the work it replaced.
    const int pages = printToFilePageCount();
    if (pages == print_page_count) return;
    print_page_count = pages;
    f.update_range();
}

#pragma once
// One call of the contact sheet renderer: its run state, and the stages that
// draw one page of it into the main window's page picture (ground and cell
// walk, one cell, the cell texts, the page texts).

#include <functional>

#include <QList>
#include <QString>

#include "contactsheet/sheet_geometry.h"
#include "effects/page_output_run.h"
#include "images/drawn_pictures.h"
#include "images/render_mode.h"
#include "platform/numbers.h"

class Window1;

namespace contactsheet {

using veluma::kFile;
using veluma::kPrinter;
using veluma::kScreen;

struct contact_sheet_run {
    explicit contact_sheet_run(effects::PageOutputRun& run) : out(run) {}
    // The mode, the resolution, the page range and where the pages go.
    effects::PageOutputRun& out;
    int cells_per_page = 0;
    int total_pages = 0; // sheets of the whole image set
    int page_count = 0;  // sheets the page loop runs over
    int unsuppressed_count = 0;
    int page = 0;
    int position = 0; // display position of the cell being walked
    QString file_suffix;
    int paper_offset_x = 0, paper_offset_y = 0; // points
    QList<int> captions_cut; // images whose captions were cut to fit their cells, in drawing order

    bool screen() const { return out.screen(); }
    void handBack() const { out.handBack(); }
    // A point position as a page-picture pixel.
    int px(double x) const { return out.pagePixel(x, paper_offset_x, 0); }
    int py(double y) const { return out.pagePixel(y, paper_offset_y, 0); }
};

// The cell handed from the cell walk to the cell drawing.
struct CellRecord {
    int cell_x = 0, cell_y = 0; // points
    int box_width = 0, box_height = 0;
    int image = 0;
    int position = 0;
};

// The page geometry's inputs as the window holds them, for one page.
LayoutInput layout_input(Window1& w, int page);
// Lays the page out, measuring with the page picture's graphics, and stores
// the background insets in the window.
ContactLayout layout_page(Window1& w, int page);
// The same layout measured with the given graphics, storing nothing.
ContactLayout measure_page(Window1& w, veluma::Graphics& g, int page);

// The page colour, background picture and (on the screen) the punch marks
// and guide frames.
void draw_page_ground(Window1& w, const contact_sheet_run& run, const ContactLayout& l);
// Every cell of the page, row by row, advancing run.position.
void walk_cells(Window1& w, contact_sheet_run& run, const ContactLayout& l);
// One cell: its picture, border, keyline, shadow, texts and screen marks.
// Answers whether the cell's caption was cut to fit it.
bool draw_contact_cell(Window1& w, const contact_sheet_run& run, const ContactLayout& l,
                       const CellRecord& cell);

// What the cell picture of image n, fitted to a box of width x height points,
// asks of its file in the run's mode and at its resolution: the drawn size
// for any full size of the file.
veluma::DrawnRequest cell_picture_request(Window1& w, int n, const effects::PageOutputRun& run,
                                          int width, int height);

// The cell texts' room off the picture's height (the cell's height on the
// way in), measured with g; returns the caption's lines kept.
TextReserve contact_cell_text_reserve(Window1& w, veluma::Graphics& g, int image, double cellWidth,
                                      int& pictureBoxHeight);
// The box a cell's picture must fit: the cell less its texts (measured with
// g), its border and the shadow's positive extents.
PictureBox cell_picture_box(Window1& w, veluma::Graphics& g, const ContactLayout& l,
                            const CellRecord& cell, TextReserve* texts = nullptr);
// Queues the pictures of every cell of a printer or file run's page range,
// in the order the cell walk draws them.
void plan_cell_pictures(Window1& w, const contact_sheet_run& run, veluma::DrawAhead& ahead);
// The caption and the file name of a drawn cell.
struct DrawnPicture {
    int pw = 0, ph = 0;                    // pixels
    double centring_x = 0, centring_y = 0; // points
};
void draw_contact_cell_texts(Window1& w, const contact_sheet_run& run, const ContactLayout& l,
                             const CellRecord& cell, const DrawnPicture& picture,
                             const TextReserve& texts);
// Tells the images whose captions the run cut, in one message: a printer or
// file run once, the screen those not told since they were last met.
void tell_captions_cut(Window1& w, const contact_sheet_run& run);
// The end of the cell walk and the page caption, path name and page number.
void draw_page_texts(Window1& w, const contact_sheet_run& run, const ContactLayout& l);

} // namespace contactsheet

#pragma once
// The contact sheet page in points, free of widgets: pagination of the image
// set, the page geometry (punch margins, background insets, caption and
// footer bands, cells and pitch, caption anchors), the cell walk's positions,
// the screen guides and the names and numbers a page carries.

#include <functional>

#include <QRect>
#include <QString>
#include <QStringList>

namespace contactsheet {

// A text's look for measuring; size in points.
struct TextStyle {
    QString font;
    int size = 0;
    bool bold = false, italic = false, underline = false;
};

// The width of a text in points under a style.
using MeasureText = std::function<double(const QString& text, const TextStyle& style)>;

// Everything the page geometry reads, in points.
struct LayoutInput {
    int page = 1; // sheet number within the whole sheet, from 1
    int margin_top = 0, margin_bottom = 0, margin_left = 0, margin_right = 0;
    bool punch_off = false;
    QString punch_location; // "Left", "Right" or "Book"
    bool page_color = false;
    bool background = false;
    int contact_gap = 0;
    bool page_caption = false;
    bool sub_caption = false; // the caption window's "Enable Sub Caption"
    TextStyle main_style;     // page caption font, size and styles
    TextStyle sub_style;      // sub caption font, size and styles
    int sub_caption_gap = 0;
    QString caption_text, sub_caption_text;
    bool left_alignment = false, center_alignment = false, right_alignment = false;
    bool path_name = false, page_number = false;
    int pathname_size = 0;
    int printable_width = 0, printable_height = 0;
    int row_cnt = 1, col_cnt = 1;
    bool square_bounds = false;
};

// The geometry of one page, in points from the printable area's origin.
struct ContactLayout {
    int printable_width = 0, printable_height = 0;
    int punch_margin_left = 0, punch_margin_right = 0;
    int bkgnd_top = 0, bkgnd_left = 0, bkgnd_right = 0, bkgnd_bottom = 0;
    int caption_band_height = 0, footer_band_height = 0;
    int grid_top = 0, grid_left = 0, grid_right = 0, grid_bottom = 0;
    double cell_width = 0, cell_height = 0;
    double cell_spare_width = 0, cell_spare_height = 0;
    double cell_pitch_x = 0, cell_pitch_y = 0;
    int caption_x = 0, caption_y = 0, sub_caption_x = 0, sub_caption_y = 0;
};

// Lays out one page. The caption texts are measured (only for centre and
// right alignment) through measure.
ContactLayout compute_contact_layout(const LayoutInput& in, const MeasureText& measure);

// The margin area: the printable area less the page margins and punch margins.
QRect margin_area(const ContactLayout& layout, int margin_top, int margin_bottom);

// Top-left corner of the cell in row and column (both from 1); the column is
// rounded up, the row is not.
struct CellOrigin {
    int x = 0, y = 0;
};
CellOrigin cell_origin(const ContactLayout& layout, int row, int column);

// Sheets that count images fill, cellsPerPage to a sheet (0 for no cells).
int total_pages(int count, int cellsPerPage);

// "Page n of m" (or "Page n" without the total) from the start number's text.
QString page_number_text(int page, const QString& startNumberText, int totalPages, bool withTotal);

// "Scale n%": the canvas height over the printable height, rounded up.
QString scale_readout(int canvasHeight, int printableHeight);

// Left edge of the hole-punch marks on a page picture W wide; -1 for none.
int punch_mark_x(const QString& location, int page, int pictureWidth);
// Top edges of the three marks on a page picture H high, top to bottom.
void punch_mark_tops(int pictureHeight, int tops[3]);

// Baseline of the path name and page number line.
int footer_y(const ContactLayout& layout, int pathnameSize);

// The room a cell's picture must fit, in points.
struct PictureBox {
    int width = 0, height = 0;
};
struct CellDecoration {
    bool border = false;
    int border_size = 0;
    bool shadow = false;
    int shadow_ls = 0, shadow_ts = 0, shadow_rs = 0, shadow_bs = 0;
};
// The text-reduced box less the border and the positive shadow extents; the
// text-reduced box itself when that leaves no room.
PictureBox picture_box(PictureBox textReduced, const CellDecoration& d);

// Where the finished picture (pw x ph pixels) sits in its box: the fit factor
// and the offsets of its top-left corner, rounded down to whole points.
struct Centring {
    double fit = 0;
    double offset_x = 0, offset_y = 0;
};
Centring centre_in_box(int pw, int ph, PictureBox box);

// The room the file name and a caption of captionLines lines (0 for none)
// take off the picture's height: the name its size plus 2, one caption line
// its size plus 2, n lines n sizes plus 2 x (n - 1). The caption never takes
// the picture's last half of boxHeight, the cell's own height: it keeps as
// many of its lines as leave the picture that much, none when the name
// already takes more, and then is cut.
struct TextReserve {
    int height = 0;
    int caption_lines = 0; // the lines kept
    bool cut = false;      // lines were left out
};
TextReserve cell_text_reserve(bool nameOn, int nameSize, int captionLines, int captionSize,
                              int boxHeight);

} // namespace contactsheet

/*
 * Works out where things go on a contact sheet page, as arithmetic on the settings, without
 * drawing. compute_contact_layout comes first: it fills the ContactLayout that cell_origin,
 * margin_area and footer_y read. Text widths come in through a callback, so a caller that needs
 * only the cells can pass none. Inside a cell, picture_box expects a box already reduced by the
 * texts, and centre_in_box places a picture in the box it is given.
 */
#include "contactsheet/sheet_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/numbers.h"
#include "text/caption_settings.h"

using veluma::Str;
using veluma::whole;

namespace contactsheet {

namespace {

// The punched side's margin is kept at 35 points or more.
constexpr int kPunchMargin = 35;

enum class PunchSide { None, Left, Right };

// The layout and the punch marks both ask here, so the widened margin and the marks fall on the
// same side. Book puts odd pages' holes left and even pages' right; any other unknown text means
// no punching.
PunchSide punched_side(const QString& location, int page) {
    if (location == QLatin1String("Left")) return PunchSide::Left;
    if (location == QLatin1String("Right")) return PunchSide::Right;
    if (location == QLatin1String("Book"))
        return page % 2 == 1 ? PunchSide::Left : PunchSide::Right;
    return PunchSide::None;
}

// Both caption lines are aligned in the grid's width; only a centred or a
// right-aligned line is measured.
int aligned_x(const LayoutInput& in, const ContactLayout& l, const QString& text,
              const TextStyle& style, const MeasureText& measure) {
    // Reads the grid's side insets, so it may run only after compute_contact_layout has set them.
    // Without a measuring callback the text counts as 0 wide.
    const veluma::CaptionSpanPoints span{l.grid_left,
                                         double(l.printable_width - l.grid_left - l.grid_right),
                                         l.printable_width - l.grid_right};
    const bool measured = (in.center_alignment || in.right_alignment) && measure;
    return veluma::captionLineXPoints({in.left_alignment, in.center_alignment, in.right_alignment},
                                      span, measured ? measure(text, style) : 0.0, l.grid_left);
}

} // namespace

ContactLayout compute_contact_layout(const LayoutInput& in, const MeasureText& measure) {
    ContactLayout l;
    l.printable_width = in.printable_width;
    l.printable_height = in.printable_height;

    // Punch margins.
    l.punch_margin_left = in.margin_left;
    l.punch_margin_right = in.margin_right;
    if (in.punch_off) {
        switch (punched_side(in.punch_location, in.page)) {
        case PunchSide::Left:
            // The larger value wins: a margin of 18 becomes 35, one of 50 stays.
            l.punch_margin_left = std::max(in.margin_left, kPunchMargin);
            break;
        case PunchSide::Right:
            l.punch_margin_right = std::max(in.margin_right, kPunchMargin);
            break;
        case PunchSide::None:
            break;
        }
    }

    // Background insets: the grid keeps a gap's distance from a coloured or
    // pictured margin area; the caption band replaces the top one.
    if (in.page_color || in.background) {
        l.bkgnd_left = l.bkgnd_right = l.bkgnd_bottom = in.contact_gap;
        l.bkgnd_top = in.page_caption ? 0 : in.contact_gap;
    }

    // Bands above and below the grid.
    if (in.page_caption) {
        // With sizes 24 and 12 and a gap of 6, the band is 44, or 62 with the sub caption.
        l.caption_band_height = in.main_style.size + 20;
        if (in.sub_caption) l.caption_band_height += in.sub_style.size + in.sub_caption_gap;
    }
    l.grid_top = in.margin_top + l.bkgnd_top + l.caption_band_height;
    l.grid_left = l.punch_margin_left + l.bkgnd_left;
    l.grid_right = l.punch_margin_right + l.bkgnd_right;
    if (in.path_name || in.page_number) l.footer_band_height = in.pathname_size + 2;
    l.grid_bottom = in.margin_bottom + l.bkgnd_bottom + l.footer_band_height;

    // Cells.
    const int cols = std::max(1, in.col_cnt), rows = std::max(1, in.row_cnt);
    // Gaps lie only between cells, hence cols - 1 of them. A width of 540 with 3 columns, gaps of
    // 12 and insets of 18 leaves 480, so each cell is 160 wide.
    const int freeWidth =
        in.printable_width - (cols - 1) * in.contact_gap - l.grid_left - l.grid_right;
    const int freeHeight =
        in.printable_height - (rows - 1) * in.contact_gap - l.grid_top - l.grid_bottom;
    l.cell_width = double(freeWidth) / cols;
    l.cell_height = double(freeHeight) / rows;
    // The longer side is cut to the shorter and the difference kept as spare: 160 by 153 becomes
    // 153 square with a spare width of 7.
    if (in.square_bounds) {
        if (l.cell_width < l.cell_height) {
            l.cell_spare_height = l.cell_height - l.cell_width;
            l.cell_height = l.cell_width;
        } else {
            l.cell_spare_width = l.cell_width - l.cell_height;
            l.cell_width = l.cell_height;
        }
    }
    // Adding the spare back keeps the pitch of the uncut cells, 153 + 7 + 12 = 172, so the grid
    // still fills the page.
    l.cell_pitch_x = l.cell_width + l.cell_spare_width + in.contact_gap;
    l.cell_pitch_y = l.cell_height + l.cell_spare_height + in.contact_gap;

    // Caption anchors.
    if (in.page_caption) {
        // With a top margin of 36 and the sizes above, the caption is at 70, the sub caption at 88
        // and the grid starts at 98. The grid begins 10 points below the last line with or without
        // a sub caption.
        l.caption_y = in.margin_top + in.main_style.size + 10;
        if (in.sub_caption) {
            l.sub_caption_y = l.caption_y + in.sub_caption_gap + in.sub_style.size;
            l.sub_caption_x = aligned_x(in, l, in.sub_caption_text, in.sub_style, measure);
        }
        l.caption_x = aligned_x(in, l, in.caption_text, in.main_style, measure);
    }
    return l;
}

// Takes the punch-adjusted side margins but leaves out the caption and footer bands, so the area
// spans those as well as the grid.
QRect margin_area(const ContactLayout& l, int margin_top, int margin_bottom) {
    return QRect(l.punch_margin_left, margin_top,
                 l.printable_width - l.punch_margin_left - l.punch_margin_right,
                 l.printable_height - margin_top - margin_bottom);
}

CellOrigin cell_origin(const ContactLayout& l, int row, int column) {
    CellOrigin o;
    // Half the spare centres a squared cell in its slot. In the example above, column 2 starts at
    // 3.5 + 18 + 172 = 193.5 before whole. Drawing and hit testing share this origin, so a change
    // moves both.
    o.x = whole(l.cell_spare_width / 2 + std::ceil(l.grid_left + l.cell_pitch_x * (column - 1)));
    o.y = whole(l.cell_spare_height / 2 + l.grid_top + l.cell_pitch_y * (row - 1));
    return o;
}

int total_pages(int count, int cellsPerPage) {
    if (cellsPerPage <= 0 || count <= 0) return 0;
    // The division is done in double so that a part-filled last page counts: 25 images at 12 a
    // page need 3.
    return whole(std::ceil(double(count) / cellsPerPage));
}

QString page_number_text(int page, const QString& startNumberText, int totalPages, bool withTotal) {
    const double start = veluma::Val(startNumberText);
    // The start number belongs to page 1, hence the - 1: starting at 5 with 3 pages, the first
    // page is 5 of 7.
    const int n = whole(page + start - 1);
    QString text = QStringLiteral("Page ") + Str(static_cast<long long>(n));
    if (withTotal) {
        const int m = whole(start + totalPages - 1);
        text += QStringLiteral(" of ") + Str(static_cast<long long>(m));
    }
    return text;
}

QString scale_readout(int canvasHeight, int printableHeight) {
    const int n =
        printableHeight > 0 ? whole(std::ceil(double(canvasHeight) / printableHeight * 100)) : 0;
    return QStringLiteral("Scale ") + Str(static_cast<long long>(n)) + QStringLiteral("%");
}

int punch_mark_x(const QString& location, int page, int pictureWidth) {
    switch (punched_side(location, page)) {
    case PunchSide::Left:
        return 9;
    case PunchSide::Right:
        return whole(pictureWidth - 17.5 - 8);
    case PunchSide::None:
        break;
    }
    // A negative position tells the caller that no side is punched.
    return -1;
}

void punch_mark_tops(int h, int tops[3]) {
    tops[0] = whole(h * 0.15);
    tops[1] = whole(h / 2.0);
    tops[2] = whole(h * 0.85);
}

int footer_y(const ContactLayout& l, int pathnameSize) {
    // Adding bkgnd_bottom back cancels it out of grid_bottom. With a footer band the result is 2
    // points above the bottom margin: height 792 and margin 36 give 754.
    return l.printable_height - l.grid_bottom + l.bkgnd_bottom + pathnameSize;
}

PictureBox picture_box(PictureBox textReduced, const CellDecoration& d) {
    PictureBox b = textReduced;
    if (d.border) {
        b.width -= 2 * d.border_size;
        b.height -= 2 * d.border_size;
    }
    if (d.shadow) {
        // Only positive shadow sizes take room; a negative one must not enlarge the box.
        if (d.shadow_ls > 0) b.width -= d.shadow_ls;
        if (d.shadow_rs > 0) b.width -= d.shadow_rs;
        if (d.shadow_ts > 0) b.height -= d.shadow_ts;
        if (d.shadow_bs > 0) b.height -= d.shadow_bs;
    }
    // If either side is used up, both go back to the text-reduced size: a border of 30 turns 100
    // by 60 into 40 by 0, so 100 by 60 is returned.
    if (b.width <= 0 || b.height <= 0) b = textReduced;
    return b;
}

Centring centre_in_box(int pw, int ph, PictureBox box) {
    Centring c;
    if (pw <= 0 || ph <= 0) return c;
    const double sx = double(box.width) / pw, sy = double(box.height) / ph;
    // The smaller ratio fits both sides. A 300 by 200 picture in a 150 square box gets 0.5,
    // offset_x 0 and offset_y 25.
    c.fit = sx < sy ? sx : sy;
    c.offset_x = std::floor((box.width - pw * c.fit) / 2);
    c.offset_y = std::floor((box.height - ph * c.fit) / 2);
    return c;
}

// The name's room is always reserved when it is on; only caption lines are dropped to leave the
// picture space. With a box of 100, both sizes 10 and 4 lines, the name takes 12 and 4 lines would
// take 46, leaving 42. Three lines take 34 and leave 54, so 3 are kept, the height is 46 and cut
// is set.
TextReserve cell_text_reserve(bool nameOn, int nameSize, int captionLines, int captionSize,
                              int boxHeight) {
    TextReserve r;
    if (nameOn) r.height += nameSize + 2;
    const auto captionRoom = [captionSize](int lines) {
        // Several lines have 2 points between them; a single line gets 2 points of its own.
        return lines == 1 ? captionSize + 2 : captionSize * lines + 2 * (lines - 1);
    };
    // Twice what the picture keeps is at least the whole box.
    int kept = captionLines;
    while (kept > 0 && 2 * (boxHeight - r.height - captionRoom(kept)) < boxHeight)
        --kept;
    r.caption_lines = kept;
    r.cut = kept < captionLines;
    if (kept > 0) r.height += captionRoom(kept);
    return r;
}

} // namespace contactsheet

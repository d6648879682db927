// The picture of one contact sheet cell (turned, levelled, fitted to its box
// at the output resolution, watermarked) and the drawing of the cell: border,
// keyline, drop shadow, centring, texts and the screen marks.

#include <QFileInfo>

#include "contactsheet/auto_level.h"
#include "contactsheet/sheet_run.h"
#include "effects/picture_effects.h"
#include "images/open_picture.h"
#include "images/rotation_plug.h"
#include "mainwindow/window1.h"
#include "viewer/progress_window.h"

using veluma::Graphics;
using veluma::Picture;
using veluma::whole;

Picture Window1::compute_contact_image(int n, const QString& mode, int width, int height) {
    const bool screen = mode == contactsheet::kScreen;
    const QString name = QFileInfo(g_file[n]).fileName();

    // Source picture and resolution: the preview on the screen, the file itself
    // for the printer and page files.
    int dpi = 72;
    Picture p;
    if (screen) {
        if (hi_res_preview)
            p = OpenPicture(g_file[n], veluma::kUseCacheImage);
        else if (Thumb_buff[n])
            p = *Thumb_buff[n];
    } else {
        rotate_status(mode, QStringLiteral("Loading Image:  ") + name);
        dpi = mode == contactsheet::kPrinter ? print_dpi : page_dpi;
        p = OpenPicture(g_file[n], veluma::kUseOriginalImage);
    }
    if (p.isNull()) p = Error_picture(QStringLiteral("Error Loading File") + name);

    rotate_status(mode, QStringLiteral("Rotating The Image"));
    p = Rotation_Plug::Turned(p, veluma::quarterTurns(image_rotation[n]));
    p.removeMask();

    if (cs_auto_level && cs_auto_level->Value()) {
        rotate_status(mode, QStringLiteral("Auto Leveling Color"));
        p = contactsheet::auto_level_copy(p);
    }

    rotate_status(mode, QStringLiteral("Scaling The Image"));
    const double s = image_scale(p.Width(), p.Height(), width, height);
    p = ScaleImage(mode, p, whole(p.Width() * s), whole(p.Height() * s), 0, 0, 1, 1, dpi, 32);

    if (cs_watermark && cs_watermark->Value()) {
        const double k = dpi / 72.0;
        p = add_text_watermark(p, k, water_mark_color, water_mark_text_trans, water_mark_text,
                               water_mark_size, water_mark_text_offset, water_mark_location);
        p = add_image_watermark(p, k, water_mark_image_scale / 100.0, water_mark_image_offset,
                                water_mark_image_trans, water_mark_image_location);
    }
    return p;
}

namespace contactsheet {

namespace {

bool ticked(const veluma::CheckBox* box) {
    return box && box->Value();
}

// A rounded tint over the whole cell, on the screen preview.
void tint_cell(Window1& w, Graphics& g, const ContactLayout& l, const CellRecord& cell,
               const QColor& colour) {
    w.highlight_image(whole(l.cell_width), whole(l.cell_height), colour, 192, true, 30);
    if (w.highlighted_image) g.DrawPicture(*w.highlighted_image, cell.cell_x, cell.cell_y);
}

} // namespace

void draw_contact_cell(Window1& w, const contact_sheet_run& run, const ContactLayout& l,
                       const CellRecord& cell) {
    const double s = run.render_scale;
    Graphics& g = w.canvas_buffer->graphics();

    // The box the picture must fit: the cell less its texts, its border and
    // the shadow's positive extents.
    PictureBox textReduced{cell.box_width, cell.box_height};
    const int captionLines =
        contact_cell_text_reserve(w, cell.image, l.cell_width, textReduced.height);
    CellDecoration d;
    d.border = ticked(w.cs_border);
    d.border_size = w.cs_border_size;
    d.shadow = ticked(w.cs_drop_shadow);
    d.shadow_ls = w.cs_shadow_ls;
    d.shadow_ts = w.cs_shadow_ts;
    d.shadow_rs = w.cs_shadow_rs;
    d.shadow_bs = w.cs_shadow_bs;
    const PictureBox box = picture_box(textReduced, d);

    Picture p = w.compute_contact_image(cell.image, run.mode, box.width, box.height);
    if (d.border) p = w.image_boarder(p, whole(w.cs_border_size * s), w.cs_border_color);
    if (ticked(w.cs_keyline)) effects::draw_keyline(p, w.cs_keyline_color);
    if (d.shadow)
        p = w.image_shadow(p, whole(w.cs_shadow_ls * s), whole(w.cs_shadow_ts * s),
                           whole(w.cs_shadow_rs * s), whole(w.cs_shadow_bs * s),
                           whole(w.cs_shadow_sr * s), w.cs_shadow_lsb);

    const int pw = p.Width(), ph = p.Height();
    const Centring c = centre_in_box(pw, ph, box);

    if (!run.screen()) {
        rotate& r = rotate::instance();
        r.status->setTextPlain(QStringLiteral(" "));
        r.status->setTextPlain(QStringLiteral("Spooling Image"));
        r.repaintStatus();
    }
    g.DrawPicture(p, whole((cell.cell_x + c.offset_x) * s + run.paper_offset_x * s),
                  whole((cell.cell_y + c.offset_y) * s + run.paper_offset_y * s));

    draw_contact_cell_texts(w, run, l, cell, DrawnPicture{pw, ph, c.offset_x, c.offset_y},
                            captionLines);

    if (!run.screen()) return;
    if (w.suppress_thumb[cell.image]) {
        tint_cell(w, g, l, cell, QColor(255, 0, 0));
        g.ForeColor = QColor(255, 255, 255);
        g.TextFont = QStringLiteral("System");
        g.TextSize = 20;
        g.Bold = g.Italic = g.Underline = false;
        const QString image = QStringLiteral("Image"), suppressed = QStringLiteral("Suppressed");
        if (g.StringWidth(suppressed) < l.cell_width) {
            g.DrawString(image, whole(cell.cell_x + l.cell_width / 2 - g.StringWidth(image) / 2.0),
                         whole(cell.cell_y + l.cell_height / 2 - 10));
            g.DrawString(suppressed,
                         whole(cell.cell_x + l.cell_width / 2 - g.StringWidth(suppressed) / 2.0),
                         whole(cell.cell_y + l.cell_height / 2 + 10));
        }
    }
    if (w.selected_thumb == cell.position) tint_cell(w, g, l, cell, QColor(0, 0, 0));
}

} // namespace contactsheet

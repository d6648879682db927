// The picture of one contact sheet cell (turned, levelled, fitted to its box
// at the output resolution, watermarked) and the drawing of the cell: border,
// keyline, drop shadow, centring, texts and the screen marks.

#include <algorithm>

#include <QFileInfo>

#include "contactsheet/sheet_run.h"
#include "effects/picture_effects.h"
#include "images/auto_level.h"
#include "images/drawn_pictures.h"
#include "images/open_picture.h"
#include "images/picture_utils.h"
#include "mainwindow/window1.h"
#include "platform/quarter_turns.h"
#include "viewer/progress_window.h"

using veluma::Graphics;
using veluma::Picture;
using veluma::ticked;
using veluma::whole;

Picture Window1::compute_contact_image(int n, const effects::PageOutputRun& run, int width,
                                       int height) {
    // A box without room (the cell's texts take the whole cell) holds no
    // picture: nothing is opened and no picture comes back.
    if (width <= 0 || height <= 0) return {};
    const bool screen = run.screen();
    const qreal ratio = screen && canvas_buffer ? canvas_buffer->Ratio() : 1;
    if (ratio != 1) {
        width = std::max(1, whole(width * ratio));
        height = std::max(1, whole(height * ratio));
    }
    const QString name = QFileInfo(g_file[n]).fileName();
    const auto log = [this](const QString& line) { memo(line); };

    // Source picture and resolution: the preview on the screen, the file itself
    // for the printer and page files. A file is decoded no larger than the cell
    // needs; the cell's geometry is worked out from the picture's full size.
    Picture p;
    QSize full;
    if (screen) {
        if (hi_res_preview) {
            veluma::OpenedPicture o = veluma::openDrawn(
                *this, contactsheet::cell_picture_request(*this, n, run, width, height), log);
            p = std::move(o.picture);
            full = o.fullSize;
        } else if (Thumb_buff[n]) {
            p = Thumb_buff[n]->picture();
        }
    } else {
        run.showStep(QStringLiteral("Loading Image:  ") + name, true);
        veluma::OpenedPicture o = veluma::openDrawn(
            *this, contactsheet::cell_picture_request(*this, n, run, width, height), log);
        p = std::move(o.picture);
        full = o.fullSize;
    }
    if (p.isNull()) p = Error_picture(QStringLiteral("Error Loading File") + name);
    if (!full.isValid() || p.isNull()) full = p.image().size();

    run.showStep(QStringLiteral("Rotating The Image"), true);
    const int turns = veluma::clockwiseTurns(image_rotation[n]);
    p = veluma::turned(p, turns);
    p.removeMask();
    full = veluma::turnedSize(full, turns);

    if (cs_auto_level && cs_auto_level->Value()) {
        run.showStep(QStringLiteral("Auto Leveling Color"), true);
        p = veluma::autoLevelCopy(p);
    }

    run.showStep(QStringLiteral("Scaling The Image"), true);
    const double s = image_scale(full.width(), full.height(), width, height);
    const int fittedWidth = whole(full.width() * s), fittedHeight = whole(full.height() * s);
    // A picture so flat or so tall that it fits the box as less than a point
    // is left out, like a box without room.
    if (fittedWidth < 1 || fittedHeight < 1) return {};
    p = ScaleImage(run.mode(), p, fittedWidth, fittedHeight, 0, 0, 1, 1, run.dpi(), 32, full);

    if (cs_watermark && cs_watermark->Value()) {
        const double k = run.pixelsPerPoint() * ratio;
        p = add_text_watermark(p, k, water_mark_color, water_mark_text_trans, water_mark_text,
                               water_mark_size, water_mark_text_offset, water_mark_location);
        p = add_image_watermark(p, k, water_mark_image_scale / 100.0, water_mark_image_offset,
                                water_mark_image_trans, water_mark_image_location);
    }
    return p;
}

namespace contactsheet {

veluma::DrawnRequest cell_picture_request(Window1& w, int n, const effects::PageOutputRun& run,
                                          int width, int height) {
    const QString mode = run.mode();
    const int dpi = run.dpi();
    const int turns = veluma::clockwiseTurns(w.image_rotation[n]);
    const QString values = QStringLiteral("%1 %2 %3x%4").arg(turns).arg(dpi).arg(width).arg(height);
    auto drawnSize = [mode, dpi, turns, width, height](QSize full) {
        const QSize turned = veluma::turnedSize(full, turns);
        const double s = veluma::image_scale(turned.width(), turned.height(), width, height);
        const QSize out = veluma::scaledImageSize(mode, turned, whole(turned.width() * s),
                                                  whole(turned.height() * s), 0, 0, 1, 1, dpi);
        return veluma::turnedSize(out, turns);
    };
    return veluma::drawnRequest(QStringLiteral("cell"), mode, w.g_file[n], values, drawnSize);
}

namespace {

// A rounded tint over the whole cell, on the screen preview.
void tint_cell(Window1& w, Graphics& g, const ContactLayout& l, const CellRecord& cell,
               const QColor& colour) {
    w.highlight_image(whole(l.cell_width), whole(l.cell_height), colour, 192, true, 30);
    if (w.highlighted_image) g.DrawPicture(*w.highlighted_image, cell.cell_x, cell.cell_y);
}

// The screen preview's marks: the red tint and words of a suppressed image
// and the dark tint of the selected cell.
void draw_screen_marks(Window1& w, const contact_sheet_run& run, const ContactLayout& l,
                       const CellRecord& cell) {
    if (!run.screen()) return;
    Graphics& g = w.canvas_buffer->graphics();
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

// The border and shadow settings that take room from the picture's box.
CellDecoration cell_decoration(const Window1& w) {
    CellDecoration d;
    d.border = ticked(w.cs_border);
    d.border_size = w.cs_border_size;
    d.shadow = ticked(w.cs_drop_shadow);
    d.shadow_ls = w.cs_shadow_ls;
    d.shadow_ts = w.cs_shadow_ts;
    d.shadow_rs = w.cs_shadow_rs;
    d.shadow_bs = w.cs_shadow_bs;
    return d;
}

} // namespace

PictureBox cell_picture_box(Window1& w, Graphics& g, const ContactLayout& l, const CellRecord& cell,
                            TextReserve* texts) {
    PictureBox textReduced{cell.box_width, cell.box_height};
    const TextReserve r =
        contact_cell_text_reserve(w, g, cell.image, l.cell_width, textReduced.height);
    if (texts) *texts = r;
    return picture_box(textReduced, cell_decoration(w));
}

bool draw_contact_cell(Window1& w, const contact_sheet_run& run, const ContactLayout& l,
                       const CellRecord& cell) {
    const double s = run.out.pixelsPerPoint();
    Graphics& g = w.canvas_buffer->graphics();

    TextReserve texts;
    const PictureBox box = cell_picture_box(w, g, l, cell, &texts);
    const CellDecoration d = cell_decoration(w);

    Picture p = w.compute_contact_image(cell.image, run.out, box.width, box.height);
    // Without a picture the cell holds only its texts, and everything the
    // cell draws stays inside the cell, so no neighbour is touched.
    const bool empty = p.isNull();
    if (empty) {
        g.setClip(QRect(whole(cell.cell_x * s + run.paper_offset_x * s),
                        whole(cell.cell_y * s + run.paper_offset_y * s), whole(l.cell_width * s),
                        whole(l.cell_height * s)));
    } else {
        // The picture is in the page picture's pixels, so are its border and
        // shadow; on the screen it then takes the page's pixels per point.
        const qreal ratio = w.canvas_buffer->Ratio();
        const double k = s * ratio;
        if (d.border) p = w.image_boarder(p, whole(w.cs_border_size * k), w.cs_border_color);
        if (ticked(w.cs_keyline)) effects::draw_keyline(p, w.cs_keyline_color);
        if (d.shadow)
            p = w.image_shadow(p, whole(w.cs_shadow_ls * k), whole(w.cs_shadow_ts * k),
                               whole(w.cs_shadow_rs * k), whole(w.cs_shadow_bs * k),
                               whole(w.cs_shadow_sr * k), w.cs_shadow_lsb);
        if (ratio != 1) p = veluma::withRatio(std::move(p), ratio);
    }

    const int pw = p.Width(), ph = p.Height();
    const Centring c = empty ? Centring{} : centre_in_box(pw, ph, box);

    run.out.showStep(QStringLiteral("Spooling Image"));
    g.DrawPicture(p, whole((cell.cell_x + c.offset_x) * s + run.paper_offset_x * s),
                  whole((cell.cell_y + c.offset_y) * s + run.paper_offset_y * s));

    draw_contact_cell_texts(w, run, l, cell, DrawnPicture{pw, ph, c.offset_x, c.offset_y}, texts);
    draw_screen_marks(w, run, l, cell);
    g.setClip(QRect());
    return texts.cut;
}

} // namespace contactsheet

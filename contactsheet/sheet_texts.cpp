// The texts of a contact sheet page: each cell's caption and file name, and
// the page caption, sub caption, path name and page number.

#include <algorithm>

#include <QFileInfo>
#include <QFontMetrics>
#include <QProgressBar>
#include <QTimer>

#include "app/my_app.h"
#include "contactsheet/sheet_run.h"
#include "mainwindow/window1.h"
#include "platform/dialogs.h"
#include "prefs/pref_container.h"
#include "text/caption_window.h"
#include "text/caption_wrap.h"
#include "text/page_caption_drawing.h"

using veluma::Graphics;
using veluma::Str;
using veluma::ticked;
using veluma::whole;

namespace contactsheet {

namespace {

void set_text(Graphics& g, const QColor& colour, const QString& font, int size) {
    g.ForeColor = colour;
    g.TextFont = font;
    g.TextSize = size;
}

bool print_extensions() {
    return AppExists() && App().mPrefs &&
           App().mPrefs->GetBoolean(QStringLiteral("Print_Extensions"));
}

} // namespace

// A caption is wrapped at its own size, here and where it is drawn, so every
// output shows the screen's words on the screen's lines.
TextReserve contact_cell_text_reserve(Window1& w, Graphics& g, int image, double cellWidth,
                                      int& pictureBoxHeight) {
    const QString& caption = w.thumb_caption[image];
    int lines = 0;
    if (!caption.isEmpty()) {
        set_text(g, w.cs_image_caption_clr, w.cs_image_caption_font, w.cs_image_caption_size);
        g.Bold = g.Italic = g.Underline = false;
        lines = int(veluma::wrapCaptionLines(caption, cellWidth, [&g](const QString& t) {
                        return double(g.StringWidth(t));
                    }).size());
    }
    const TextReserve r = cell_text_reserve(ticked(w.cs_image_name), w.contact_caption_size, lines,
                                            w.cs_image_caption_size, pictureBoxHeight);
    pictureBoxHeight -= r.height;
    return r;
}

void draw_contact_cell_texts(Window1& w, const contact_sheet_run& run, const ContactLayout& l,
                             const CellRecord& cell, const DrawnPicture& pic,
                             const TextReserve& texts) {
    const double s = run.out.pixelsPerPoint();
    const double ox = run.paper_offset_x * s, oy = run.paper_offset_y * s;
    Graphics& g = w.canvas_buffer->graphics();
    g.Bold = g.Italic = g.Underline = false;

    const QString& caption = w.thumb_caption[cell.image];
    if (!caption.isEmpty() && texts.caption_lines > 0) {
        const int size = w.cs_image_caption_size;
        set_text(g, w.cs_image_caption_clr, w.cs_image_caption_font, whole(size * s));
        const bool centred = w.cs_image_caption_position != 0;
        const double room = l.cell_width * s;
        // Each line at its size times the scale, smaller where the output's
        // glyphs come out wider than that and would leave the cell; a centred
        // line is centred with its trailing blank.
        auto fit = [&](const QString& line) {
            veluma::fitCaptionLine(g, centred ? line : veluma::shownPart(line), whole(size * s),
                                   room);
            return centred ? whole((room - g.StringWidth(line)) / 2) : 0;
        };
        if (texts.caption_lines == 1 && !texts.cut) {
            const int x_offset = fit(caption);
            g.DrawString(caption, whole(cell.cell_x * s + x_offset + ox),
                         whole((cell.cell_y + l.cell_height - pic.centring_y) * s + oy));
        } else {
            // The lines the reserve kept, wrapped at the caption's own size. A
            // cut caption's last one ends in "…": it keeps the letters that fit
            // beside it at the size it is drawn, so it is drawn at the
            // caption's size like the lines above it.
            const int n = texts.caption_lines;
            const QFontMetrics own(veluma::programFont(w.cs_image_caption_font, size));
            const veluma::CaptionWidth width = [&own](const QString& t) {
                return double(own.horizontalAdvance(t));
            };
            const int drawn = whole(size * s);
            const veluma::CaptionWidth drawnWidth = [&g, drawn](const QString& t) {
                g.TextSize = drawn;
                return double(g.StringWidth(t));
            };
            const QStringList lines = veluma::keepCaptionLines(
                veluma::wrapCaptionLines(caption, l.cell_width, width, run.out.step()), n, room,
                drawnWidth);
            for (int k = 1; k <= n && k <= lines.size(); ++k) {
                const QString& line = lines[k - 1];
                int x_offset = 0;
                if (texts.cut && k == n) {
                    g.TextSize = drawn;
                    if (centred) x_offset = std::max(0, whole((room - g.StringWidth(line)) / 2));
                } else {
                    x_offset = fit(line);
                }
                w.memo(QStringLiteral("cap len=") + Str(double(g.StringWidth(line))));
                w.memo(QStringLiteral("B_width=") + Str(l.cell_width));
                const double y = cell.cell_y * s + l.cell_height * s - (n - k) * (size * s) -
                                 2 * (n - k) - pic.centring_y * s + oy;
                g.DrawString(line, whole(cell.cell_x * s + x_offset + ox), whole(y));
                run.handBack();
            }
        }
    }

    if (ticked(w.cs_image_name)) {
        QString name = QFileInfo(w.g_file[cell.image]).fileName();
        if (!print_extensions()) name = w.file_name(name);
        set_text(g, w.cs_image_caption_clr, w.contact_caption_font,
                 whole(w.contact_caption_size * s));
        const double left = (cell.cell_x + pic.centring_x) * s;
        double x = left;
        if (w.imagename_location == QLatin1String("Center"))
            x = left + (pic.pw - g.StringWidth(name)) / 2.0;
        else if (w.imagename_location == QLatin1String("Right"))
            x = left + pic.pw - g.StringWidth(name);
        g.DrawString(
            name, whole(whole(x) + ox),
            whole((cell.cell_y + pic.centring_y + run.paper_offset_y + w.contact_caption_size) * s +
                  pic.ph));
    }
}

namespace {

QString captions_cut_message(const QStringList& names) {
    if (names.size() == 1)
        return QStringLiteral("The Caption Of This Image Was Cut To Fit Its Cell:\n") + names[0] +
               QStringLiteral("\nShorten It Or Make Its Text Smaller To Show It Whole.");
    constexpr int kListed = 10;
    QString text = QStringLiteral("The Captions Of These Images Were Cut To Fit Their Cells:\n") +
                   names.mid(0, kListed).join(QLatin1Char('\n'));
    if (names.size() > kListed)
        text += QStringLiteral("\nAnd %1 More.").arg(names.size() - kListed);
    return text + QStringLiteral("\nShorten Them Or Make Their Text Smaller To Show Them Whole.");
}

} // namespace

void tell_captions_cut(Window1& w, const contact_sheet_run& run) {
    // A cut is known by its file and its caption: a new caption cut again is news.
    QStringList cuts, untold;
    for (const int image : run.captions_cut) {
        const QString cut = w.g_file[image] + QLatin1Char('\n') + w.thumb_caption[image];
        if (cuts.contains(cut)) continue;
        cuts << cut;
        if (!run.screen() || !w.cs_captions_cut_told.contains(cut))
            untold << QFileInfo(w.g_file[image]).fileName();
    }
    if (!run.screen()) {
        // The screen drawn after the run does not tell them again.
        for (const QString& cut : cuts)
            if (!w.cs_captions_cut_told.contains(cut)) w.cs_captions_cut_told << cut;
        if (!untold.isEmpty()) veluma::MsgBox(captions_cut_message(untold), &w);
        return;
    }
    // A cut no longer shown (mended, another sheet shown) is told again when it comes back.
    w.cs_captions_cut_told = cuts;
    if (untold.isEmpty()) return;
    // The sheet is often drawn inside a paint: the message waits for it to end.
    QTimer::singleShot(0, &w,
                       [&w, text = captions_cut_message(untold)] { veluma::MsgBox(text, &w); });
}

void draw_page_texts(Window1& w, const contact_sheet_run& run, const ContactLayout& l) {
    if (w.cs_hi_res_pb) {
        w.cs_hi_res_pb->setVisible(false);
        veluma::repaintUnlessPainting(w.cs_hi_res_pb);
    }
    const double s = run.out.pixelsPerPoint();
    Graphics& g = w.canvas_buffer->graphics();

    // Both lines are printed whole within the printable width.
    if (ticked(w.cs_page_caption))
        veluma::drawPageCaptionLines(g, captionwindow::instance().settings(), s,
                                     {run.px(l.caption_x), run.py(l.caption_y)},
                                     {run.px(l.sub_caption_x), run.py(l.sub_caption_y)},
                                     veluma::PixelSpan{run.px(0), run.px(l.printable_width)});
    g.Bold = g.Italic = g.Underline = false;

    const int baseline = run.py(footer_y(l, w.pathname_size));
    if (ticked(w.cs_path_name)) {
        set_text(g, w.cs_image_caption_clr, w.contact_caption_font, whole(w.pathname_size * s));
        g.DrawString(w.g_file[1], run.px(l.grid_left), baseline);
    }
    if (ticked(w.cs_page_number)) {
        const QString text =
            page_number_text(run.page, w.cs_start_number ? w.cs_start_number->Text() : QString(),
                             run.total_pages, w.page_number_style);
        set_text(g, w.cs_image_caption_clr, w.contact_caption_font, whole(w.pathname_size * s));
        const int width = g.StringWidth(text);
        g.DrawString(text,
                     whole(l.printable_width * s - width - 3 * s - l.grid_right * s +
                           run.paper_offset_x * s),
                     baseline);
    }
}

} // namespace contactsheet

// The labels under a drawn frame: its image's file name and its caption,
// wrapped at blanks to the frame's width, at the output scale and page offset.

#include <algorithm>

#include <QFileInfo>

#include "app/my_app.h"
#include "mainwindow/window1.h"
#include "pagelayout/frame_labels.h"
#include "pagelayout/layout_render_run.h"
#include "prefs/pref_container.h"
#include "text/caption_wrap.h"

using veluma::Graphics;
using veluma::whole;

namespace pagelayout {

namespace {

bool print_extensions() {
    return AppExists() && App().mPrefs &&
           App().mPrefs->GetBoolean(QStringLiteral("Print_Extensions"));
}

QString image_file_name(const Window1& w, int image) {
    if (image < 1 || image > w.I_count || image > veluma::kMaxImages) return QString();
    return QFileInfo(w.g_file2[image]).fileName();
}

} // namespace

void draw_frame_labels(Window1& w, const page_layout_run& run, int frame) {
    const p_layout& f = *w.box[frame];
    Graphics& g = w.canvas_buffer->graphics();
    const double s = run.out.pixelsPerPoint();

    LabelInput in;
    in.x = f.x_pt();
    in.y = f.y_pt();
    in.w = f.x_size_i();
    in.h = f.y_size_i();
    in.name = ticked(w.pl_image_name);
    in.shadow = ticked(w.pl_drop_shadow);
    in.shadow_size = w.layout_shadow_size;
    in.name_size = w.layout_caption_size;
    in.caption = f.cap();
    in.caption_size = w.pl_image_caption_size;

    const MeasureWidth measure = [&g, &w](const QString& text) {
        g.TextFont = w.pl_image_caption_font;
        g.TextSize = w.pl_image_caption_size;
        return double(g.StringWidth(text));
    };
    const FrameLabels labels = frame_labels(in, measure, run.out.step());
    const bool centred = w.pl_image_caption_position != 0;

    if (in.name) {
        g.ForeColor = QColor(0, 0, 0);
        g.TextFont = w.layout_caption_font;
        g.TextSize = whole(w.layout_caption_size * s);
        g.DrawString(label_name(image_file_name(w, f.image()), print_extensions()),
                     run.px(labels.name_x), run.py(labels.name_y));
    }
    if (!labels.caption.empty()) {
        g.ForeColor = w.pl_image_caption_clr;
        g.TextFont = w.pl_image_caption_font;
        // Each line at its size times the scale, smaller where the output's
        // glyphs come out wider than that and would run past the frame. A
        // centred line is centred at the size and in the font it is drawn
        // with, its trailing blank counted, so it sits on the frame's centre
        // at every resolution; it never starts left of the frame.
        const int left = run.px(in.x), right = run.px(in.x + in.w);
        const int size = whole(w.pl_image_caption_size * s);
        for (const LabelLine& line : labels.caption) {
            const QString shown = veluma::shownPart(line.text);
            int start = run.px(line.x);
            if (centred) {
                veluma::fitCaptionLine(g, shown, size, right - left);
                start = left + std::max(0, whole((right - left - g.StringWidth(line.text)) / 2.0));
            } else {
                veluma::fitCaptionLine(g, shown, size, right - start);
            }
            g.DrawString(line.text, start, run.py(line.y));
        }
    }
}

} // namespace pagelayout

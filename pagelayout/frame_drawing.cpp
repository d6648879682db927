// The frame loop of a layout page: each frame of the page in list order, its
// composed picture with keyline and drop shadow drawn at the output scale and
// page offset, then its labels; the progress bars count the frames.

#include <algorithm>

#include <QFileInfo>
#include <QProgressBar>
#include <QTimer>

#include "effects/picture_effects.h"
#include "mainwindow/window1.h"
#include "pagelayout/layout_render_run.h"
#include "platform/dialogs.h"
#include "viewer/progress_window.h"

using veluma::Graphics;
using veluma::Picture;
using veluma::whole;

namespace pagelayout {

void plan_frame_pictures(Window1& w, const page_layout_run& run, int pageCount,
                         veluma::DrawAhead& ahead) {
    for (int page = std::max(1, run.out.first_page); page <= std::min(run.out.last_page, pageCount);
         ++page)
        for (int i = 1; i <= w.layout_pointer; ++i) {
            const p_layout* f = w.box[i].get();
            if (f && f->page() == page) ahead.add(frame_picture_request(w, i, run.out));
        }
}

void draw_frames(Window1& w, page_layout_run& run) {
    const double s = run.out.pixelsPerPoint();
    for (int i = 1; i <= w.layout_pointer; ++i) {
        repaint_hi_res_bar(w);
        const p_layout* f = w.box[i].get();
        if (f && f->page() == run.page) {
            if (run.output()) {
                ++run.frame_progress;
                rotate& r = rotate::instance();
                r.ProgressBar1->setValue(run.frame_progress);
                r.repaintBar();
            }
            if (w.hi_res_preview) {
                ++run.frame_progress;
                veluma::changeUnlessPainting(w.pl_hi_res_pb,
                                             [&] { w.pl_hi_res_pb->setValue(run.frame_progress); });
                repaint_hi_res_bar(w);
            }
            const int xs = f->x_size_i(), ys = f->y_size_i();
            int pictureScale = 0;
            QString failure, leftOut;
            Picture p = w.compute_layout_image(i, run.out, pictureScale, &failure, &leftOut);
            if (!failure.isEmpty()) {
                end_run(w, run, failure);
                return;
            }
            if (!leftOut.isEmpty())
                run.left_out.append(
                    {QFileInfo(w.g_file2[f->image()]).fileName(), run.page, leftOut});
            // The composer always delivers a picture; an empty one has nothing to draw.
            if (!p.isNull()) {
                const bool plain = f->mask() == 0;
                if (ticked(w.pl_keyline) && !w.layout_speed_draw && plain)
                    effects::draw_keyline(p, QColor(0, 0, 0));
                Graphics& g = w.canvas_buffer->graphics();
                const int x = run.px(f->x_pt()), y = run.py(f->y_pt());
                if (ticked(w.pl_drop_shadow) && plain) {
                    const FrameShadow sh = frame_shadow(w.layout_shadow_size, s);
                    // A frame of the screen page's pixels per point gets its
                    // shadow in those pixels, and keeps them.
                    const qreal ratio = p.Ratio();
                    const FrameShadow px = frame_shadow(w.layout_shadow_size, s * ratio);
                    p = veluma::withRatio(w.shadow_image(veluma::withRatio(std::move(p), 1),
                                                         px.size, px.offset,
                                                         w.layout_shadow_brightness),
                                          ratio);
                    g.DrawPicture(p, x, y, whole(xs * s + sh.grow), whole(ys * s + sh.grow), 0, 0,
                                  p.Width(), p.Height());
                } else {
                    g.DrawPicture(p, x, y, whole(xs * s), whole(ys * s), 0, 0, p.Width(),
                                  p.Height());
                }
            }
            draw_frame_labels(w, run, i);
        }
        run.handBack();
    }
}

QString frames_left_out_message(const QList<FrameLeftOut>& frames) {
    const QChar cr(13);
    // Named as the user sees it: by its picture and its page, not by its
    // place in the frame list.
    const auto which = [](const FrameLeftOut& f) {
        return QStringLiteral("The Frame Of \"%1\" On Page %2").arg(f.image).arg(f.page);
    };
    if (frames.size() == 1)
        return which(frames[0]) + QStringLiteral(" Was Left Out:") + cr + frames[0].reason;
    QString text = QStringLiteral("%1 Frames Were Left Out:").arg(frames.size());
    constexpr int kListed = 10;
    for (int i = 0; i < frames.size() && i < kListed; ++i)
        text += cr + which(frames[i]) + QStringLiteral(": ") + frames[i].reason;
    if (frames.size() > kListed)
        text += cr + QStringLiteral("And %1 More.").arg(frames.size() - kListed);
    return text;
}

void tell_frames_left_out(Window1& w, const page_layout_run& run) {
    QStringList reasons;
    for (const FrameLeftOut& f : run.left_out)
        if (!reasons.contains(f.reason)) reasons << f.reason;
    if (run.output()) {
        if (!run.left_out.isEmpty()) veluma::MsgBox(frames_left_out_message(run.left_out), &w);
        for (const QString& r : reasons)
            if (!w.layout_left_out_told.contains(r)) w.layout_left_out_told << r;
        return;
    }
    QList<FrameLeftOut> untold;
    for (const FrameLeftOut& f : run.left_out)
        if (!w.layout_left_out_told.contains(f.reason)) untold << f;
    // A reason no longer met (the file mended, another page shown) is told
    // again when it comes back.
    w.layout_left_out_told = reasons;
    if (untold.isEmpty()) return;
    // The screen page is often drawn inside a paint: the message waits for it to end.
    QTimer::singleShot(0, &w,
                       [&w, text = frames_left_out_message(untold)] { veluma::MsgBox(text, &w); });
}

} // namespace pagelayout

// The finished picture of one frame of the page layout: the frame's crop of its
// image at the frame's size and the output resolution, levelled, turned,
// watermarked, masked and overlaid. The screen works from the previews and the
// library thumbnails; the printer and page files from the files themselves.

#include <cmath>

#include <QFileInfo>
#include <QProgressBar>

#include "effects/page_output_run.h"
#include "images/auto_level.h"
#include "images/drawn_pictures.h"
#include "images/mask_overlay.h"
#include "images/open_picture.h"
#include "images/overlay_cover.h"
#include "images/picture_reader.h"
#include "images/picture_utils.h"
#include "images/render_mode.h"
#include "mainwindow/window1.h"
#include "pagelayout/layout_render_run.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "platform/picture_budget.h"
#include "platform/quarter_turns.h"
#include "viewer/progress_window.h"

using veluma::Picture;
using veluma::whole;

namespace {

QString memoryMessage(const QString& step) {
    const QChar cr(13);
    return QStringLiteral("Not Enough 'memory!!") + cr +
           QStringLiteral("To Complete Operation Increase Rareder 'memory Size.") + cr +
           QStringLiteral(" You May Also Want To Increase Virtual 'memory & Try Agian") + cr + step;
}

// The status text of a quarter-turn count; empty for a count that turns nothing.
QString turnText(int turns, const QString& what) {
    switch (veluma::clockwiseTurns(turns)) {
    case 1:
        return QStringLiteral("Rotate ") + what + QStringLiteral(" 90 Deg. CW");
    case 2:
        return QStringLiteral("Rotate ") + what + QStringLiteral(" 180 Deg.");
    case 3:
        return QStringLiteral("Rotate ") + what + QStringLiteral(" 90 Deg. CCW");
    default:
        return {};
    }
}

// A copy of a library thumbnail, so that the library's own picture is never changed.
Picture copyOf(const std::shared_ptr<Picture>& thumb) {
    if (!thumb || thumb->isNull()) return {};
    Picture m(thumb->Width(), thumb->Height());
    m.graphics().DrawPicture(*thumb, 0, 0);
    return m;
}

} // namespace

namespace pagelayout {

QSize frame_picture_size(QSize full, int unturnedWidth, int scale, const p_layout& f) {
    const int cw = whole(full.width() * double(f.cx_size()));
    const int ch = whole(full.height() * double(f.cy_size()));
    if (cw <= 0 || ch <= 0) return {};
    const double factor = double(unturnedWidth) * scale / cw;
    return {whole(cw * factor), whole(ch * factor)};
}

int frame_scale(const effects::PageOutputRun& run) {
    return whole(run.pixelsPerPoint());
}

veluma::DrawnRequest frame_picture_request(Window1& w, int frame,
                                           const effects::PageOutputRun& run) {
    const p_layout& f = *w.box[frame];
    const bool screen = run.screen();
    const bool across = veluma::turnsAcross(f.rot());
    const int W = across ? f.y_size_i() : f.x_size_i();
    const int H = across ? f.x_size_i() : f.y_size_i();
    const int s = frame_scale(run);
    const QString values = QStringLiteral("%1 %2x%3 %4 %5 %6 %7")
                               .arg(s)
                               .arg(W)
                               .arg(H)
                               .arg(double(f.cx_pt()))
                               .arg(double(f.cy_pt()))
                               .arg(double(f.cx_size()))
                               .arg(double(f.cy_size()));
    const p_layout crop = f;
    auto drawnSize = [screen, W, H, s, crop](QSize full) {
        const int cw = whole(full.width() * double(crop.cx_size()));
        const int ch = whole(full.height() * double(crop.cy_size()));
        if (cw <= 0 || ch <= 0) return full;
        // The whole picture at the scale where its crop covers the frame's pixels.
        const QSize out = screen ? QSize(W, H) : frame_picture_size(full, W, s, crop);
        return QSize(int(std::ceil(double(out.width()) * full.width() / cw)),
                     int(std::ceil(double(out.height()) * full.height() / ch)));
    };
    return veluma::drawnRequest(QStringLiteral("frame"), run.mode(), w.g_file2[f.image()], values,
                                drawnSize);
}

} // namespace pagelayout

Picture Window1::compute_layout_image(int frame, const effects::PageOutputRun& run, int& out_scale,
                                      QString* failure, QString* leftOut) {
    const p_layout& f = *box[frame];
    const bool screen = run.screen();
    const bool across = veluma::turnsAcross(f.rot());
    const int W = across ? f.y_size_i() : f.x_size_i();
    const int H = across ? f.x_size_i() : f.y_size_i();
    const int image = f.image();
    const QString file = g_file2[image];

    // A picture that cannot be made ends the composition with its message; the
    // renderer ends its run with it, and the program and its layout go on.
    auto cannotMake = [this, failure](const QString& message) {
        if (failure)
            *failure = message;
        else
            veluma::MsgBox(message, this);
        return Picture();
    };
    // A mask or overlay that cannot be read leaves the whole frame out, on the
    // screen as on paper, rather than showing it without its mask or overlay.
    auto cannotRead = [this, leftOut](const QString& what, const QString& path) {
        const QString reason = QStringLiteral("The ") + what + QStringLiteral(" \"") +
                               QFileInfo(path).fileName() + QStringLiteral("\" Cannot Be Read: ") +
                               veluma::pictureReadProblem(path);
        if (leftOut)
            *leftOut = reason;
        else
            veluma::MsgBox(reason, this);
        return Picture();
    };

    Picture p;
    int s = 1;
    const auto log = [this](const QString& line) { memo(line); };
    if (!screen) {
        run.showStep(QStringLiteral("Loading Image:  ") + QFileInfo(file).fileName());
        // The file is decoded no larger than the frame needs; the crop and the
        // scale are worked out from the picture's full size.
        veluma::OpenedPicture opened =
            veluma::openDrawn(*this, pagelayout::frame_picture_request(*this, frame, run), log);
        Picture source = std::move(opened.picture);
        QSize full = opened.fullSize;
        if (source.isNull()) {
            source =
                Error_picture(QStringLiteral("Error Loading File") + QFileInfo(file).fileName());
            full = source.image().size();
        }
        const int pw = full.width(), ph = full.height();
        const int cw = whole(pw * double(f.cx_size())), ch = whole(ph * double(f.cy_size()));
        const QRect region(whole(pw * double(f.cx_pt())), whole(ph * double(f.cy_pt())), cw, ch);
        s = pagelayout::frame_scale(run);
        out_scale = s;
        // The frame at the output resolution must stay within the picture budget.
        if (cw > 0 && ch > 0) {
            const double factor = double(W) * s / cw;
            if (!veluma::withinPictureBudget(cw * factor, ch * factor))
                return cannotMake(
                    veluma::tooLargeAtResolution(QStringLiteral("Frame ") + QString::number(frame),
                                                 run.dpi(), cw * factor, ch * factor));
        }
        if (source.image().size() == full) {
            Picture crop;
            if (veluma::withinPictureBudget(cw, ch)) crop = Picture(cw, ch);
            if (crop.isNull())
                return cannotMake(memoryMessage(QStringLiteral("Creating Layout Temp Image")));
            run.showStep(QStringLiteral("Cropping Image"));
            crop.graphics().DrawPicture(source, 0, 0, cw, ch, region.x(), region.y(), cw, ch);
            run.showStep(QStringLiteral("Scaling Image"));
            p = qtScale(crop, double(W) * s / crop.Width());
        } else {
            // A reduced decode: its crop goes straight to the size the full
            // crop would have been scaled to.
            run.showStep(QStringLiteral("Cropping Image"));
            run.showStep(QStringLiteral("Scaling Image"));
            const QSize out = pagelayout::frame_picture_size(full, W, s, f);
            p = out.isEmpty() ? Picture() : veluma::scaledRegion(source, full, region, out);
            if (p.isNull()) p = Error_picture(QStringLiteral("New Image Error"));
        }
    } else {
        Picture source;
        if (hi_res_preview)
            source =
                veluma::openDrawn(*this, pagelayout::frame_picture_request(*this, frame, run), log)
                    .picture;
        if (source.isNull() && Thumb_buff[image]) source = Thumb_buff[image]->picture();
        // A frame beyond the picture budget (grown without bound by the size
        // arrows) is left off the screen page rather than allocated.
        if (!veluma::withinPictureBudget(W, H)) return {};
        // The frame has the screen page's pixels per point.
        p = Picture(W, H, canvas_buffer ? canvas_buffer->Ratio() : 1);
        if (!source.isNull()) {
            const int pw = source.Width(), ph = source.Height();
            p.graphics().DrawPicture(source, 0, 0, W, H, whole(pw * double(f.cx_pt())),
                                     whole(ph * double(f.cy_pt())), whole(pw * double(f.cx_size())),
                                     whole(ph * double(f.cy_size())));
        }
    }
    out_scale = s;

    veluma::repaintUnlessPainting(pl_hi_res_pb);

    if (pl_auto_level && pl_auto_level->Value() && !layout_speed_draw) {
        run.showStep(QStringLiteral("Auto Leveling Image Color"), true);
        p = veluma::autoLevelCopy(p);
    }

    const QString imageTurn = turnText(f.rot(), QStringLiteral("Image"));
    if (!imageTurn.isEmpty()) {
        run.showStep(imageTurn, true);
        p = veluma::turned(p, f.rot());
    }

    if (pl_watermark && pl_watermark->Value()) {
        // The watermarks are laid in the picture's own pixels: a frame of the
        // screen page's pixels per point takes them at that many pixels a point.
        const qreal ratio = p.Ratio();
        p = veluma::withRatio(std::move(p), 1);
        p = add_text_watermark(p, s * ratio, water_mark_color, water_mark_text_trans,
                               water_mark_text, water_mark_size, water_mark_text_offset,
                               water_mark_location);
        p = add_image_watermark(p, s * ratio, water_mark_image_scale / 100.0,
                                water_mark_image_offset, water_mark_image_trans,
                                water_mark_image_location);
        p = veluma::withRatio(std::move(p), ratio);
    }

    const int maskNo = f.mask();
    if (maskNo != 0) {
        const QString& file = mask_file[maskNo];
        Picture m;
        if (!screen) {
            run.showStep(QStringLiteral("Loading Mask"), true);
            m = OpenPicture(file, veluma::kUseOriginalImage);
            if (m.isNull()) return cannotRead(QStringLiteral("Mask"), file);
        } else if (hi_res_preview) {
            m = OpenPicture(file, veluma::kUseOriginalImage);
            if (m.isNull()) return cannotRead(QStringLiteral("Mask"), file);
        } else {
            // The screen masks from the thumbnail, and leaves out the frame
            // the print leaves out.
            if (!veluma::pictureFileReadable(file)) return cannotRead(QStringLiteral("Mask"), file);
            m = copyOf(mask_buff[maskNo]);
        }
        if (!m.isNull()) {
            const QString maskTurn = turnText(f.rot_m(), QStringLiteral("Mask"));
            if (!maskTurn.isEmpty()) {
                run.showStep(maskTurn, true);
                m = veluma::turned(m, f.rot_m());
            }
            run.showStep(QStringLiteral("Masking Image"), true);
            veluma::applyMask(p, m);
        }
    }

    const int overNo = f.over();
    if (overNo != 0) {
        const QString& file = overlay_file[overNo];
        Picture o;
        if (!screen) {
            run.showStep(QStringLiteral("Loading Overlaying"), true);
            o = OpenPicture(file, veluma::kUseOriginalImage);
            if (o.isNull()) return cannotRead(QStringLiteral("Overlay"), file);
            run.showStep(QStringLiteral("Rotating Overlay"), true);
            o = veluma::turned(o, f.rot_o());
        } else {
            // The screen's frame takes the overlay from its file, brought to
            // the frame's pixels with its clear parts taken at full size, so
            // its lines are as dark as on paper.
            o = veluma::overlayCover(file, f.rot_o(), p.image().size(), p.Ratio());
            if (o.isNull()) return cannotRead(QStringLiteral("Overlay"), file);
        }
        run.showStep(QStringLiteral("Overlaying Image"), true);
        veluma::applyOverlay(p, o);
    }

    run.showStep(QStringLiteral("Rotating Image"), true);
    return p;
}

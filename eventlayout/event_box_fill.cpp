// Filling one box of an event page: the pure steps, and the main window's
// box filler that runs them for the preview (from the image's preview, with
// the masks and overlays from their files at the box picture's pixels, into
// the page picture) or for the printer (from the full-resolution files, onto
// the printer page in points).

#include "eventlayout/event_box_fill.h"

#include <algorithm>
#include <cmath>

#include <QFileInfo>
#include <QRectF>

#include "effects/page_output_run.h"
#include "images/drawn_pictures.h"
#include "images/mask_overlay.h"
#include "images/open_picture.h"
#include "images/overlay_cover.h"
#include "images/picture_reader.h"
#include "images/picture_utils.h"
#include "mainwindow/window1.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/numbers.h"
#include "platform/picture_budget.h"
#include "platform/points_per_pixel.h"
#include "platform/print_job.h"
#include "platform/quarter_turns.h"
#include "platform/resolution.h"

using veluma::Picture;
using veluma::whole;

namespace eventlayout {

int turnOfBoxRot(int rot) {
    return rot >= 1 && rot <= 3 ? rot : 0;
}

BoxRect cropRect(int W, int H, float cx, float cy, float cw, float ch) {
    // A file can hold any number here: the cut is kept within the picture, and
    // a fraction that is no number at all gives no cut.
    for (const float f : {cx, cy, cw, ch})
        if (!std::isfinite(f)) return {};
    const auto along = [](int size, float from, float length, int& start, int& extent) {
        start = std::clamp(whole(size * static_cast<double>(from)), 0, std::max(size, 0));
        extent =
            std::clamp(whole(size * static_cast<double>(length)), 0, std::max(size, 0) - start);
    };
    BoxRect r;
    along(W, cx, cw, r.x, r.w);
    along(H, cy, ch, r.y, r.h);
    return r;
}

Picture cropPicture(const Picture& picture, const BoxRect& crop) {
    Picture out(crop.w, crop.h);
    if (out.isNull()) return out;
    out.graphics().DrawPicture(picture, 0, 0, crop.w, crop.h, crop.x, crop.y, crop.w, crop.h);
    return out;
}

PrintSize printSize(int boxWidthPoints, int dpi, int pictureWidth, int pictureHeight) {
    PrintSize s;
    s.width = veluma::dotsAcross(boxWidthPoints, dpi);
    const double proportion =
        static_cast<double>(pictureWidth) / static_cast<double>(pictureHeight);
    s.height = whole(s.width / proportion);
    s.reduce = s.width < pictureWidth;
    return s;
}

QSize printedCropSize(const BoxRect& crop, int boxTurn, int boxWidthPoints, int dpi) {
    const bool across = veluma::turnsAcross(boxTurn);
    const int w = across ? crop.h : crop.w, h = across ? crop.w : crop.h;
    if (w < 1 || h < 1) return {};
    const PrintSize size = printSize(boxWidthPoints, dpi, w, h);
    if (!size.reduce || size.width < 1 || size.height < 1) return {};
    return across ? QSize(size.height, size.width) : QSize(size.width, size.height);
}

Picture reducedCopy(const Picture& picture, int width, int height) {
    Picture out(width, height);
    if (out.isNull() || picture.isNull()) return Picture();
    const QImage colour =
        picture.image().scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (colour.isNull()) return Picture();
    out.image() = colour.convertToFormat(QImage::Format_RGB32);
    if (const Picture* mask = picture.maskOrNull())
        out.Mask().image() =
            mask->image()
                .scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_RGB32);
    out.Transparent = picture.Transparent;
    return out;
}

BoxRect previewRect(const BoxRect& points, int printableWidth, int printableHeight, int canvasWidth,
                    int canvasHeight) {
    const veluma::PointsPerPixel s(printableWidth, printableHeight, canvasWidth, canvasHeight);
    // Edges, not a corner and sizes, are converted: a size converted on its
    // own would move the far edge, and the centring that follows, by another
    // pixel.
    const int left = s.nearestPixelX(points.x), top = s.nearestPixelY(points.y);
    return {left, top, s.nearestPixelX(points.x + points.w) - left,
            s.nearestPixelY(points.y + points.h) - top};
}

BoxFit fitInBox(int pictureWidth, int pictureHeight, const BoxRect& box) {
    BoxFit f;
    f.scale = veluma::image_scale(pictureWidth, pictureHeight, box.w, box.h);
    // Along the side that decides the scale the picture meets the box, which
    // the products may miss by a hair either way: a hair is not a pixel, so
    // such a side is the box's and its offset 0, whatever the picture's size.
    constexpr double kHair = 1e-7;
    const double w = pictureWidth * f.scale + kHair;
    const double h = pictureHeight * f.scale + kHair;
    f.rect = {box.x + static_cast<int>(std::floor((box.w - w) / 2 + kHair)),
              box.y + static_cast<int>(std::floor((box.h - h) / 2 + kHair)), whole(w), whole(h)};
    return f;
}

QString leftOutMessage(const QString& layoutName, const QList<LeftOutBox>& boxes) {
    const QChar cr(13);
    const QString layout = QStringLiteral("\"") + layoutName + QStringLiteral("\"");
    if (boxes.size() == 1)
        return QStringLiteral("Box %1 Of The Event Layout ").arg(boxes[0].number) + layout +
               QStringLiteral(" Was Left Out:") + cr + boxes[0].cause;
    QString text = QStringLiteral("%1 Boxes Of The Event Layout ").arg(boxes.size()) + layout +
                   QStringLiteral(" Were Left Out:");
    constexpr int kListed = 10;
    for (int i = 0; i < boxes.size() && i < kListed; ++i)
        text += cr + QStringLiteral("Box %1: ").arg(boxes[i].number) + boxes[i].cause;
    if (boxes.size() > kListed)
        text += cr + QStringLiteral("And %1 More.").arg(boxes.size() - kListed);
    return text;
}

QString paperName(const QPageLayout& page) {
    // A size of its own has no short key; its name gives its measures.
    const QPageSize size = page.pageSize();
    const QString name = size.id() == QPageSize::Custom ? size.name() : size.key();
    return name + (page.orientation() == QPageLayout::Landscape ? QStringLiteral(" Landscape")
                                                                : QStringLiteral(" Portrait"));
}

QString offPaperMessage(const QString& layoutName, const QString& paper, const QList<int>& boxes) {
    QString text = QStringLiteral("The Event Layout \"") + layoutName +
                   QStringLiteral("\" Does Not Fit On The Paper \"") + paper +
                   QStringLiteral("\": ");
    if (boxes.size() == 1)
        return text +
               QStringLiteral("Box %1 Lies Outside Its Printable Area And Is Cut Off In Print.")
                   .arg(boxes[0]);
    constexpr int kListed = 10;
    QStringList numbers;
    for (int i = 0; i < boxes.size() && i < kListed; ++i)
        numbers << QString::number(boxes[i]);
    QString listed;
    if (boxes.size() > kListed)
        listed = numbers.join(QStringLiteral(", ")) +
                 QStringLiteral(" And %1 More").arg(boxes.size() - kListed);
    else
        listed = numbers.mid(0, numbers.size() - 1).join(QStringLiteral(", ")) +
                 QStringLiteral(" And ") + numbers.last();
    return text + QStringLiteral("Boxes ") + listed +
           QStringLiteral(" Lie Outside Its Printable Area And Are Cut Off In Print.");
}

} // namespace eventlayout

namespace {

QString fileNameOf(const QString& path) {
    return QFileInfo(path).fileName();
}

QString pictureTooLarge(int w, int h) {
    return QStringLiteral("Its Picture Of %1 x %2 Pixels Is More Than The Program Makes.")
        .arg(w)
        .arg(h);
}

QString noMemoryFor(int w, int h) {
    return QStringLiteral("There Is Not Enough Memory For Its Picture Of %1 x %2 Pixels.")
        .arg(w)
        .arg(h);
}

} // namespace

namespace eventlayout {

veluma::DrawnRequest box_picture_request(Window1& w, const EventBox& box, int dpi) {
    const int eventTurn = veluma::clockwiseTurns(w.event_rot);
    const int boxTurn = turnOfBoxRot(box.rot);
    const QString values = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                               .arg(eventTurn)
                               .arg(boxTurn)
                               .arg(dpi)
                               .arg(box.w)
                               .arg(double(box.cx))
                               .arg(double(box.cy))
                               .arg(double(box.cw))
                               .arg(double(box.ch));
    auto drawnSize = [eventTurn, boxTurn, dpi, box](QSize fullSize) {
        const QSize turnedFull = veluma::turnedSize(fullSize, eventTurn);
        const BoxRect crop =
            cropRect(turnedFull.width(), turnedFull.height(), box.cx, box.cy, box.cw, box.ch);
        const QSize out = printedCropSize(crop, boxTurn, box.w, dpi);
        // Drawn at or above its size: the whole picture.
        if (out.isEmpty()) return fullSize;
        const QSize need(int(std::ceil(double(out.width()) * turnedFull.width() / crop.w)),
                         int(std::ceil(double(out.height()) * turnedFull.height() / crop.h)));
        return veluma::turnedSize(need, eventTurn);
    };
    // Boxes are drawn only for the printer.
    return veluma::drawnRequest(QStringLiteral("box"), veluma::kPrinter, w.g_file2[w.event_cell],
                                values, drawnSize);
}

} // namespace eventlayout

QString Window1::fill_event_box(const eventlayout::EventBox& box,
                                const effects::PageOutputRun* print,
                                veluma::PrintSheet* printerPage) {
    using namespace eventlayout;
    auto status = [&](const QString& text) {
        if (print) print->showStep(text, true);
    };
    // The print's resolution; the preview draws in the canvas's pixels.
    const int dpi = print ? print->dpi() : 0;
    // A number left from an earlier image set names no image: nothing to fill.
    const int cell = event_cell;
    if (cell < 1 || cell > I_count || cell > veluma::kMaxImages) return {};
    if (print && !printerPage) return {};
    if (!print && (!canvas_buffer || canvas_buffer->isNull() || !event_layout_cv || !pagesetup))
        return {};

    // 1. The source picture. For the printer the file is decoded no larger
    // than the box needs; the crop is worked out from its full size.
    Picture work;
    QSize full;
    if (print) {
        const QString file = g_file2[cell];
        status(QStringLiteral("Loading Image:  ") + fileNameOf(file));
        veluma::OpenedPicture opened =
            veluma::openDrawn(*this, eventlayout::box_picture_request(*this, box, dpi),
                              [this](const QString& line) { memo(line); });
        work = std::move(opened.picture);
        full = opened.fullSize;
        if (work.isNull()) {
            work =
                Error_picture(QStringLiteral("Error Opening Event Sheet Image") + fileNameOf(file));
            full = work.image().size();
        }
    } else {
        const std::shared_ptr<const veluma::HeldPreview>& thumb = Thumb_buff[cell];
        if (!thumb || thumb->isNull()) return {};
        // The preview works from a 16-bit copy of the image's preview.
        Picture copy(thumb->Width(), thumb->Height());
        copy.graphics().DrawPicture(thumb->picture(), 0, 0);
        work = Picture(copy.image()
                           .convertToFormat(QImage::Format_RGB555)
                           .convertToFormat(QImage::Format_RGB32));
        full = work.image().size();
    }

    // 2. The event image's turn.
    const int eventTurn = veluma::clockwiseTurns(event_rot);
    work = veluma::turned(work, eventTurn);
    full = veluma::turnedSize(full, eventTurn);

    // 3. The crop.
    status(QStringLiteral("Scaling Image"));
    const BoxRect crop = cropRect(full.width(), full.height(), box.cx, box.cy, box.cw, box.ch);
    // An empty crop leaves nothing to draw; it is no shortage of memory.
    if (crop.w < 1 || crop.h < 1) return {};
    if (!veluma::withinPictureBudget(crop.w, crop.h)) return pictureTooLarge(crop.w, crop.h);
    Picture boxPicture;
    if (work.image().size() == full) {
        boxPicture = cropPicture(work, crop);
    } else {
        // A reduced decode: the crop comes out at once at the size the print
        // reduction of step 7 gives the full crop.
        const QSize out = printedCropSize(crop, turnOfBoxRot(box.rot), box.w, dpi);
        if (!out.isEmpty())
            boxPicture =
                veluma::scaledRegion(work, full, QRect(crop.x, crop.y, crop.w, crop.h), out);
    }
    if (boxPicture.isNull()) return noMemoryFor(crop.w, crop.h);
    work = Picture();

    // 4. and 5. The mask and the overlay, looked up by file name in their libraries.
    struct Library {
        const QString& name;
        bool& loaded;
        void (Window1::*load)();
        const int& count;
        const veluma::FixedArray<QString, 2048>& files;
        int turns;
        const char* loading;
        const char* rotating;
        const char* applying;
        const char* what;
        bool overlay;
    };
    const Library libraries[] = {{box.mask_name, mask_loaded, &Window1::mask_load2, mask_count,
                                  mask_file, box.rotation_m, "Loading Mask", "Rotating Mask",
                                  "Masking Image", "Mask", false},
                                 {box.overlay_name, overlay_loaded, &Window1::overlay_load2,
                                  overlay_count, overlay_file, box.rotation_o, "Loading Overlay",
                                  "Rotating Overlay", "Overlaying Image", "Overlay", true}};
    for (const Library& lib : libraries) {
        if (lib.name == QLatin1String(kNone)) continue;
        if (!lib.loaded) (this->*lib.load)();
        for (int j = 1; j <= std::min(lib.count, veluma::kMaxLibraryPictures); ++j) {
            if (fileNameOf(lib.files[j]) == lib.name) {
                const auto unreadable = [&] {
                    return QStringLiteral("The ") + QString::fromLatin1(lib.what) +
                           QStringLiteral(" \"") + lib.name +
                           QStringLiteral("\" Cannot Be Read: ") +
                           veluma::pictureReadProblem(lib.files[j]);
                };
                Picture picture;
                if (print) {
                    status(QString::fromLatin1(lib.loading));
                    picture = OpenPicture(lib.files[j], QStringLiteral("USE_ORGINAL_IMAGE"));
                    // The box is left out rather than printed without its mask or overlay.
                    if (picture.isNull()) return unreadable();
                    status(QString::fromLatin1(lib.rotating));
                    picture = veluma::turned(picture, lib.turns);
                } else {
                    // The preview takes the mask and the overlay from their
                    // files as the print does, turned first and only then
                    // brought to the box picture's pixels, so they cut and
                    // cover it as on paper at the screen's resolution: the
                    // overlay's lines as dark, a turned mask's edges as sharp
                    // along the box's width as along its height. The box the
                    // print leaves out is left out here too.
                    const auto cover = lib.overlay ? &veluma::overlayCover : &veluma::maskCover;
                    picture = cover(lib.files[j], lib.turns, boxPicture.image().size(),
                                    boxPicture.Ratio(), nullptr);
                    if (picture.isNull()) return unreadable();
                }
                status(QString::fromLatin1(lib.applying));
                if (lib.overlay)
                    veluma::applyOverlay(boxPicture, picture);
                else
                    veluma::applyMask(boxPicture, picture);
            }
            veluma::handBack();
        }
    }

    // 6. The box's own turn.
    status(QStringLiteral("Rotating Image"));
    boxPicture = veluma::turned(boxPicture, turnOfBoxRot(box.rot));

    // 7. At the print resolution, never enlarged.
    if (print) {
        const PrintSize size = printSize(box.w, dpi, boxPicture.Width(), boxPicture.Height());
        status(QStringLiteral("Spooling Image To Printer"));
        if (size.reduce) {
            // A box too small for one printer dot shows nothing.
            if (size.width < 1 || size.height < 1) return {};
            Picture reduced = reducedCopy(boxPicture, size.width, size.height);
            if (reduced.isNull()) return noMemoryFor(size.width, size.height);
            boxPicture = std::move(reduced);
        }
    }

    // 8. Fitted and centred in the box. The page picture may have been let go
    // while the event loop ran during the library look-ups.
    if (!print && (!canvas_buffer || canvas_buffer->isNull())) return {};
    // The picture is fitted and centred in the box's points for the preview
    // as for the printer, and only then brought to the canvas's pixels, so
    // the preview shows it where the print puts it.
    const BoxFit fit =
        fitInBox(boxPicture.Width(), boxPicture.Height(), BoxRect{box.x, box.y, box.w, box.h});
    if (print) {
        Scale = fit.scale;
        const BoxRect& r = fit.rect;
        printerPage->place(boxPicture.composed(), QRectF(r.x, r.y, r.w, r.h));
    } else {
        const BoxRect r = previewRect(fit.rect, pagesetup->Width(), pagesetup->Height(),
                                      event_layout_cv->width(), event_layout_cv->height());
        Scale = static_cast<double>(r.w) / boxPicture.Width();
        canvas_buffer->graphics().DrawPicture(boxPicture, r.x, r.y, r.w, r.h, 0, 0,
                                              boxPicture.Width(), boxPicture.Height());
    }
    return {};
}

// Filling one box of an event page: the pure steps, and the main window's
// box filler that runs them for the preview (from the image's preview and the
// library thumbnails, into the page picture) or for the printer (from the
// full-resolution files, onto the printer page in points).

#include "eventlayout/event_box_fill.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>

#include "app/my_app.h"
#include "images/picture_utils.h"
#include "images/rotation_plug.h"
#include "mainwindow/window1.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/numbers.h"

using veluma::Picture;
using veluma::whole;

namespace eventlayout {

int turnOfCount(int count) {
    const int r = count % 4; // the sign of the count
    return r < 0 ? r + 4 : r;
}

int turnOfBoxRot(int rot) {
    return rot >= 1 && rot <= 3 ? rot : 0;
}

Picture turned(const Picture& picture, int operation) {
    switch (operation) {
    case 1:
        return Rotation_Plug::Rotate90CW(picture);
    case 2:
        return Rotation_Plug::Rotate180(picture);
    case 3:
        return Rotation_Plug::Rotate90CCW(picture);
    default:
        return picture;
    }
}

BoxRect cropRect(int W, int H, float cx, float cy, float cw, float ch) {
    return {whole(W * static_cast<double>(cx)), whole(H * static_cast<double>(cy)),
            whole(W * static_cast<double>(cw)), whole(H * static_cast<double>(ch))};
}

Picture cropPicture(const Picture& picture, const BoxRect& crop) {
    Picture out(crop.w, crop.h);
    if (out.isNull()) return out;
    out.graphics().DrawPicture(picture, 0, 0, crop.w, crop.h, crop.x, crop.y, crop.w, crop.h);
    return out;
}

void maskBoxPicture(Picture& boxPicture, const Picture& maskPicture) {
    if (boxPicture.isNull() || maskPicture.isNull()) return;
    // Only the mask picture's colour plane counts: its greys are the transparency.
    const Picture greys(maskPicture.image());
    boxPicture.Mask().graphics().DrawPicture(greys, 0, 0, boxPicture.Width(), boxPicture.Height(),
                                             0, 0, greys.Width(), greys.Height());
}

void overlayBoxPicture(Picture& boxPicture, const Picture& overlayPicture) {
    if (boxPicture.isNull() || overlayPicture.isNull()) return;
    Picture overlay(overlayPicture);
    overlay.Transparent = true;
    boxPicture.graphics().DrawPicture(overlay, 0, 0, boxPicture.Width(), boxPicture.Height(), 0, 0,
                                      overlay.Width(), overlay.Height());
}

PrintSize printSize(int boxWidthPoints, int dpi, int pictureWidth, int pictureHeight) {
    PrintSize s;
    s.width = whole(boxWidthPoints / 72.0 * dpi);
    const double proportion =
        static_cast<double>(pictureWidth) / static_cast<double>(pictureHeight);
    s.height = whole(s.width / proportion);
    s.reduce = s.width < pictureWidth;
    return s;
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

BoxRect previewBoxRect(const EventBox& box, int printableWidth, int printableHeight,
                       int canvasWidth, int canvasHeight) {
    const double sx = static_cast<double>(printableWidth) / canvasWidth;
    const double sy = static_cast<double>(printableHeight) / canvasHeight;
    return {whole(box.x / sx), whole(box.y / sy), whole(box.w / sx), whole(box.h / sy)};
}

BoxFit fitInBox(int pictureWidth, int pictureHeight, const BoxRect& box) {
    BoxFit f;
    f.scale = veluma::image_scale(pictureWidth, pictureHeight, box.w, box.h);
    const double w = pictureWidth * f.scale;
    const double h = pictureHeight * f.scale;
    f.rect = {box.x + static_cast<int>(std::floor((box.w - w) / 2)),
              box.y + static_cast<int>(std::floor((box.h - h) / 2)), whole(w), whole(h)};
    return f;
}

QString memoryMessage(const QString& step) {
    const QChar cr(13);
    return QStringLiteral("Not Enough 'memory!!") + cr +
           QStringLiteral("To Complete Operation Increase Rareder 'memory Size.") + cr +
           QStringLiteral(" You May Also Want To Increase Virtual 'memory & Try Agian") + cr + step;
}

} // namespace eventlayout

namespace {

QString fileNameOf(const QString& path) {
    return QFileInfo(path).fileName();
}

// Shows the memory message and ends the program; the print run stops here.
bool outOfMemory(const QString& step) {
    veluma::MsgBox(eventlayout::memoryMessage(step));
    if (AppExists())
        App().Quit();
    else
        QCoreApplication::quit();
    return false;
}

} // namespace

bool Window1::fill_event_box(const eventlayout::EventBox& box, bool print, QPainter* printerPage) {
    using namespace eventlayout;
    auto status = [&](const QString& text) {
        if (print) rotate_status(QStringLiteral("PRINTER"), text);
    };
    // A number left from an earlier image set names no image: nothing to fill.
    const int cell = event_cell;
    if (cell < 1 || cell > I_count || cell > veluma::kMaxImages) return true;
    if (print && !printerPage) return true;
    if (!print && (!canvas_buffer || canvas_buffer->isNull() || !event_layout_cv || !pagesetup))
        return true;

    // 1. The source picture.
    Picture work;
    if (print) {
        const QString file = g_file2[cell];
        status(QStringLiteral("Loading Image:  ") + fileNameOf(file));
        work = OpenPicture(file, QStringLiteral("USE_ORGINAL_IMAGE"));
        if (work.isNull())
            work =
                Error_picture(QStringLiteral("Error Opening Event Sheet Image") + fileNameOf(file));
    } else {
        const std::shared_ptr<Picture>& thumb = Thumb_buff[cell];
        if (!thumb || thumb->isNull()) return true;
        // The preview works from a 16-bit copy of the image's preview.
        Picture copy(thumb->Width(), thumb->Height());
        copy.graphics().DrawPicture(*thumb, 0, 0);
        work = Picture(copy.image()
                           .convertToFormat(QImage::Format_RGB555)
                           .convertToFormat(QImage::Format_RGB32));
    }

    // 2. The event image's turn.
    work = turned(work, turnOfCount(event_rot));

    // 3. The crop.
    status(QStringLiteral("Scaling Image"));
    const BoxRect crop = cropRect(work.Width(), work.Height(), box.cx, box.cy, box.cw, box.ch);
    // An empty crop leaves nothing to draw; it is no shortage of memory.
    if (crop.w < 1 || crop.h < 1) return true;
    Picture boxPicture = cropPicture(work, crop);
    if (boxPicture.isNull()) {
        if (print) return outOfMemory(QStringLiteral("Creating Event Temp Image"));
        return true;
    }
    work = Picture();

    // 4. and 5. The mask and the overlay, looked up by file name in their libraries.
    struct Library {
        const QString& name;
        bool& loaded;
        void (Window1::*load)();
        const int& count;
        const veluma::FixedArray<QString, 2048>& files;
        const veluma::FixedArray<std::shared_ptr<Picture>, 2048>& thumbs;
        int turns;
        const char* loading;
        const char* rotating;
        const char* applying;
        const char* failure;
        bool overlay;
    };
    const Library libraries[] = {
        {box.mask_name, mask_loaded, &Window1::mask_load2, mask_count, mask_file, mask_buff,
         box.rotation_m, "Loading Mask", "Rotating Mask", "Masking Image",
         "Opening Event Mask Image", false},
        {box.overlay_name, overlay_loaded, &Window1::overlay_load2, overlay_count, overlay_file,
         overlay_buff, box.rotation_o, "Loading Overlay", "Rotating Overlay", "Overlaying Image",
         "Opening Event Overlay Image", true}};
    for (const Library& lib : libraries) {
        if (lib.name == QLatin1String(kNone)) continue;
        if (!lib.loaded) (this->*lib.load)();
        for (int j = 1; j <= std::min(lib.count, veluma::kMaxLibraryPictures); ++j) {
            if (fileNameOf(lib.files[j]) == lib.name) {
                Picture picture;
                if (print) {
                    status(QString::fromLatin1(lib.loading));
                    picture = OpenPicture(lib.files[j], QStringLiteral("USE_ORGINAL_IMAGE"));
                    if (picture.isNull()) return outOfMemory(QString::fromLatin1(lib.failure));
                } else if (lib.thumbs[j] && !lib.thumbs[j]->isNull()) {
                    picture = Picture(lib.thumbs[j]->Width(), lib.thumbs[j]->Height());
                    picture.graphics().DrawPicture(*lib.thumbs[j], 0, 0);
                }
                status(QString::fromLatin1(lib.rotating));
                picture = turned(picture, turnOfCount(lib.turns));
                status(QString::fromLatin1(lib.applying));
                if (lib.overlay)
                    overlayBoxPicture(boxPicture, picture);
                else
                    maskBoxPicture(boxPicture, picture);
            }
            veluma::handBack();
        }
    }

    // 6. The box's own turn.
    status(QStringLiteral("Rotating Image"));
    boxPicture = turned(boxPicture, turnOfBoxRot(box.rot));

    // 7. At the print resolution, never enlarged.
    if (print) {
        const PrintSize size = printSize(box.w, print_dpi, boxPicture.Width(), boxPicture.Height());
        status(QStringLiteral("Spooling Image To Printer"));
        if (size.reduce) {
            // A box too small for one printer dot shows nothing.
            if (size.width < 1 || size.height < 1) return true;
            Picture reduced = reducedCopy(boxPicture, size.width, size.height);
            if (reduced.isNull()) return outOfMemory(QStringLiteral("Scaling Event Sheet Image"));
            boxPicture = std::move(reduced);
        }
    }

    // 8. Fitted and centred in the box. The page picture may have been let go
    // while the event loop ran during the library look-ups.
    if (!print && (!canvas_buffer || canvas_buffer->isNull())) return true;
    const BoxRect area = print
                             ? BoxRect{box.x, box.y, box.w, box.h}
                             : previewBoxRect(box, pagesetup->Width(), pagesetup->Height(),
                                              event_layout_cv->width(), event_layout_cv->height());
    const BoxFit fit = fitInBox(boxPicture.Width(), boxPicture.Height(), area);
    Scale = fit.scale;
    const BoxRect& r = fit.rect;
    if (print) {
        printerPage->save();
        printerPage->setRenderHint(QPainter::SmoothPixmapTransform, true);
        printerPage->drawImage(QRect(r.x, r.y, r.w, r.h), boxPicture.composed());
        printerPage->restore();
    } else {
        canvas_buffer->graphics().DrawPicture(boxPicture, r.x, r.y, r.w, r.h, 0, 0,
                                              boxPicture.Width(), boxPicture.Height());
    }
    return true;
}

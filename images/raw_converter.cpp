#include "images/raw_converter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

#include <libraw/libraw.h>

#include "images/picture_reader.h"
#include "platform/decode_budget.h"
#include "platform/file_replace.h"
#include "platform/picture_budget.h"
#include "platform/quarter_turns.h"

namespace veluma {

namespace {

// LibRaw keeps the file's raw data and, while it develops, a working picture
// of four 16-bit channels a pixel. Both are held to the bytes of the picture
// budget (a 32-bit picture of kPictureBudgetPixels) and the raw picture to its
// pixels, all judged on the sizes the file declares before anything is unpacked.
constexpr double kRawBudgetBytes = 4.0 * kPictureBudgetPixels;
constexpr unsigned kRawBudgetMB = static_cast<unsigned>(kRawBudgetBytes / (1024 * 1024));
constexpr double kWorkingBytesPerPixel = 8;
// No raw coding spends less than two bits on a block of 64 pixels, so a file
// that declares more than 256 pixels for every byte it holds cannot hold that
// picture: its decode would cost the memory and time of a real one of that
// size and give nothing.
constexpr double kMostPixelsPerFileByte = 256;

bool rawWithinBudget(const LibRaw& raw, qint64 fileSize) {
    const auto& s = raw.imgdata.sizes;
    const double pixels = double(s.raw_width) * s.raw_height;
    return pixels >= 1 && pixels <= double(kPictureBudgetPixels) &&
           pixels <= double(fileSize) * kMostPixelsPerFileByte;
}

// The working picture LibRaw develops in: the visible size (each side halved
// for a half-size decode of a mosaic), then stretched to square pixels or
// turned from a 45-degree sensor. Its size as handed out and its largest
// stage, in pixels; both 0 when the file's pixel aspect makes no sense.
struct Working {
    double visible = 0; // the picture LibRaw hands out
    double most = 0;    // the largest stage
};
Working workingPicture(LibRaw& raw) {
    const auto& s = raw.imgdata.sizes;
    const bool half = raw.imgdata.params.half_size && raw.imgdata.idata.filters;
    const double w = half ? std::ceil(s.width / 2.0) : s.width;
    const double h = half ? std::ceil(s.height / 2.0) : s.height;
    const double aspect = s.pixel_aspect;
    if (!std::isfinite(aspect) || aspect <= 0) return {};
    double stretched = w * h;
    if (aspect < 1) stretched = w * (h / aspect);
    if (aspect > 1) stretched = (w * aspect) * h;
    double turned = 0;
    if (const int fuji = raw.is_fuji_rotated()) {
        const double side = half ? std::ceil(fuji / 2.0) : fuji;
        turned = 2 * side * std::max(0.0, h - side);
    }
    return {std::max(w * h, stretched), std::max({w * h, stretched, turned})};
}

// Each stage of the working picture must fit the budget.
bool developWithinBudget(LibRaw& raw) {
    const Working working = workingPicture(raw);
    return working.most > 0 && working.most * kWorkingBytesPerPixel <= kRawBudgetBytes;
}

// The most a development takes at once: the raw data (two bytes a pixel for a
// mosaic, four 16-bit channels otherwise), the working picture, and the
// picture handed out three times over (LibRaw's 8-bit one, ours, and the copy
// that scales or turns it).
qint64 developCost(LibRaw& raw) {
    const auto& s = raw.imgdata.sizes;
    const double rawBytes =
        double(s.raw_width) * s.raw_height * (raw.imgdata.idata.filters ? 2 : 8);
    const Working working = workingPicture(raw);
    return qint64(rawBytes + working.most * kWorkingBytesPerPixel + working.visible * (3 + 4 + 4));
}

QImage fromProcessed(const libraw_processed_image_t* img) {
    if (!img || img->type != LIBRAW_IMAGE_BITMAP || img->bits != 8 || img->width == 0 ||
        img->height == 0)
        return {};
    QImage out(img->width, img->height, QImage::Format_RGB32);
    if (out.isNull()) return {};
    const int colors = img->colors;
    for (int y = 0; y < img->height; ++y) {
        const unsigned char* s = img->data + static_cast<size_t>(y) * img->width * colors;
        QRgb* d = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < img->width; ++x, s += colors)
            d[x] = colors >= 3 ? qRgb(s[0], s[1], s[2]) : qRgb(s[0], s[0], s[0]);
    }
    return out;
}

// A JPEG preview decoded at the smallest of the decoder's reduced scales that
// still covers a picture of `size` pixels on its longer side: a camera that
// embeds a full-size preview needs only a fraction of it read.
QImage jpegCovering(const libraw_processed_image_t* img, int size) {
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(img->data),
                                               static_cast<int>(img->data_size));
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return {};
    applyPictureAllocationLimit();
    QImageReader reader(&buffer, "jpeg");
    const QSize full = reader.size();
    if (full.isValid() && std::max(full.width(), full.height()) >= size)
        reader.setScaledSize(coveringJpegSize(full, full.scaled(size, size, Qt::KeepAspectRatio)));
    return reader.read();
}

struct ProcessedDeleter {
    void operator()(libraw_processed_image_t* p) const { LibRaw::dcraw_clear_mem(p); }
};
using Processed = std::unique_ptr<libraw_processed_image_t, ProcessedDeleter>;

// The most reading the embedded preview for a picture of `size` takes: its
// data twice (LibRaw's and the copy handed out) and its picture at the
// reduced scale that covers the size, three times over (decoded, scaled and
// turned); a preview whose sides the file does not give is counted at twice
// the size on each side, the most a covering scale reads of any preview up to
// sixteen times the size.
qint64 previewCost(const LibRaw& raw, int size) {
    const auto& t = raw.imgdata.thumbnail;
    const QSize sides(t.twidth, t.theight);
    const QSize read = sides.isEmpty()
                           ? QSize(2 * size, 2 * size)
                           : coveringJpegSize(sides, sides.scaled(size, size, Qt::KeepAspectRatio));
    return 2 * qint64(t.tlength) + 3 * 4 * qint64(read.width()) * read.height();
}

// The embedded preview when it is at least `size` pixels on its longer side.
QImage embeddedPreview(LibRaw& raw, int size) {
    const auto& t = raw.imgdata.thumbnail;
    // A preview whose sides the file does not give is decoded to find out.
    if (t.twidth > 0 && t.theight > 0 && std::max<int>(t.twidth, t.theight) < size) return {};
    const DecodeHold hold(previewCost(raw, size));
    if (!hold.granted()) return {};
    if (raw.unpack_thumb() != LIBRAW_SUCCESS) return {};
    int err = 0;
    Processed thumb(raw.dcraw_make_mem_thumb(&err));
    if (!thumb || err != LIBRAW_SUCCESS) return {};
    QImage image = thumb->type == LIBRAW_IMAGE_JPEG ? jpegCovering(thumb.get(), size)
                                                    : fromProcessed(thumb.get());
    if (image.isNull() || std::max(image.width(), image.height()) < size) return {};
    return image.convertToFormat(QImage::Format_RGB32);
}

// Develops the raw data; `hold` receives the budget the development takes,
// which the caller keeps while it works on the picture.
QImage developed(LibRaw& raw, std::optional<DecodeHold>& hold) {
    if (!developWithinBudget(raw)) return {};
    hold.emplace(developCost(raw));
    if (!hold->granted()) return {};
    if (raw.unpack() != LIBRAW_SUCCESS) return {};
    if (raw.dcraw_process() != LIBRAW_SUCCESS) return {};
    int err = 0;
    Processed img(raw.dcraw_make_mem_image(&err));
    if (!img || err != LIBRAW_SUCCESS) return {};
    return fromProcessed(img.get());
}

// decodeRaw, with the budget its development holds handed to the caller.
QImage decodeRawHeld(const QString& source, int size, int rotation,
                     std::optional<DecodeHold>& hold) {
    const QFileInfo info(source);
    if (!info.isFile() || !info.isReadable()) return {};
    auto raw = std::make_unique<LibRaw>();
    // Opens the file with the program's settings; false for a file LibRaw
    // cannot read or one whose declared raw picture is beyond the budget.
    const auto open = [&raw, &info](bool halfSize) {
        if (raw->open_file(QFile::encodeName(info.absoluteFilePath()).constData()) !=
            LIBRAW_SUCCESS)
            return false;
        auto& params = raw->imgdata.params;
        params.output_bps = 8;
        params.use_camera_wb = 1;
        params.user_flip = 0; // the rotation argument alone decides the turn
        params.half_size = halfSize ? 1 : 0;
        params.max_raw_memory_mb = kRawBudgetMB;
        return rawWithinBudget(*raw, info.size());
    };
    if (!open(false)) return {};
    QImage image;
    if (size > 0) {
        const int rawLong = std::max<int>(raw->imgdata.sizes.width, raw->imgdata.sizes.height);
        image = embeddedPreview(*raw, size);
        if (image.isNull() && rawLong / 2 >= size) {
            // Half size needs the file decoded afresh with the option set.
            raw->recycle();
            if (!open(true)) return {};
        }
    }
    if (image.isNull()) image = developed(*raw, hold);
    if (image.isNull()) return {};
    if (size > 0 && std::max(image.width(), image.height()) > size)
        image = image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (rotation == 90 || rotation == 180 || rotation == 270)
        image = turnedImage(image, rotation / 90);
    return image;
}

} // namespace

QImage decodeRaw(const QString& source, int size, int rotation) {
    std::optional<DecodeHold> hold;
    return decodeRawHeld(source, size, rotation, hold);
}

bool convertRawToTiff(const QString& source, const QString& target, int size, int rotation,
                      QString* writeFailure) {
    // The developed picture stays within the budget until it is written.
    std::optional<DecodeHold> hold;
    const QImage image = decodeRawHeld(source, size, rotation, hold);
    if (image.isNull()) return false;
    ReplacingFile out(target);
    const auto failed = [&](const QString& otherwise) {
        if (writeFailure)
            *writeFailure = out.failureReason().isEmpty() ? otherwise : out.failureReason();
        return false;
    };
    if (!out.open()) return failed(QStringLiteral("The file cannot be made."));
    QImageWriter writer(&out, "tiff");
    if (!writer.write(image)) {
        out.cancelWriting();
        return failed(writer.errorString());
    }
    if (!out.commit()) return failed(QStringLiteral("The file cannot be written."));
    return true;
}

QString OpenRawVX(const QVariantList& parameters) {
    if (parameters.size() < 4) return {};
    convertRawToTiff(parameters.at(0).toString(), parameters.at(1).toString(),
                     parameters.at(2).toInt(), parameters.at(3).toInt());
    return {};
}

} // namespace veluma

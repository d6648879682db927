/*
 * Fits pictures into a cropped box at a given dpi and saves them as JPEG or TIFF. Predicting a
 * size and making the scaled picture share one box calculation. Most scaling failures come back as
 * a drawn error picture, while scaledRegion gives a null one for its caller to turn into a
 * message. Saves encode into a ReplacingFile, which takes the target's place at commit. JpegSave
 * splits that into write, sync and replace, called in that order, so each step can run on another
 * thread.
 */
#include "images/picture_utils.h"

#include <algorithm>

#include <QImageWriter>

#include "images/render_mode.h"
#include "platform/file_replace.h"
#include "platform/numbers.h"
#include "platform/resolution.h"

namespace veluma {

namespace {

// The image a picture is saved as: its mask, when it has one, is not part of
// the file, so the picture's own pixels are written.
QImage savedImage(const Picture& picture) {
    return picture.image().convertToFormat(QImage::Format_RGB32);
}

// Each side goes through whole() on its own, and a side that comes to 0 or less gives the error
// picture. The result is RGB32, so no alpha survives.
Picture smoothScaled(const Picture& picture, double factor) {
    const int w = whole(factor * picture.Width());
    const int h = whole(factor * picture.Height());
    if (w <= 0 || h <= 0) return Error_picture(QStringLiteral("New Image Error"));
    QImage scaled = picture.image().scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (scaled.isNull()) return Error_picture(QStringLiteral("New Image Error"));
    return Picture(scaled.convertToFormat(QImage::Format_RGB32));
}

// An inch is 0.0254 m, so 300 dpi is stored as 11811 dots per metre. A dpi of 0 or less leaves the
// image's own resolution alone.
void setResolution(QImage& image, int dpi) {
    if (dpi <= 0) return;
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
}

// The image of a JPEG save: dpi, when above 0, is stored in the file.
QImage jpegImage(const Picture& picture, int dpi) {
    QImage image = savedImage(picture);
    setResolution(image, dpi);
    return image;
}

// NotCreated means nothing was encoded; NotWritten means the encode or the final commit failed.
// The TIFF save picks its log line by this.
enum class WriteOutcome { Written, NotCreated, NotWritten };

// Makes the copy beside the file and encodes the image into it.
WriteOutcome writeBeside(ReplacingFile& out, const QImage& image, const char* format, int quality,
                         QString& reason) {
    // Tested before the open, so an empty picture never starts a copy beside the target.
    if (image.isNull()) {
        reason = QStringLiteral("There is no picture to write.");
        return WriteOutcome::NotCreated;
    }
    if (!out.open()) {
        reason = out.failureReason();
        return WriteOutcome::NotCreated;
    }
    QImageWriter writer(&out, format);
    // A negative quality keeps the writer's default: TIFF passes -1, JPEG passes 100.
    if (quality >= 0) writer.setQuality(quality);
    if (!writer.write(image)) {
        // A device error (a full disk) says more than the writer's own text.
        reason = out.failureReason().isEmpty() ? writer.errorString() : out.failureReason();
        // Called after the reason is taken, and before returning, so a partly encoded copy is
        // given up.
        out.cancelWriting();
        return WriteOutcome::NotWritten;
    }
    return WriteOutcome::Written;
}

WriteOutcome writeThroughSaveFile(const QImage& image, const QString& file, const char* format,
                                  int quality, QString& reason) {
    ReplacingFile out(file);
    const WriteOutcome outcome = writeBeside(out, image, format, quality, reason);
    if (outcome != WriteOutcome::Written) return outcome;
    if (!out.commit()) {
        reason = out.failureReason();
        return WriteOutcome::NotWritten;
    }
    return WriteOutcome::Written;
}

} // namespace

// The smaller ratio wins so that both sides fit: 4000 x 3000 into 800 x 800 gives 0.2 and 0.267,
// hence 0.2 and a picture of 800 x 600.
double image_scale(int w1, int h1, int w2, int h2) {
    const double a = static_cast<double>(w2) / w1;
    const double b = static_cast<double>(h2) / h1;
    return a < b ? a : b;
}

namespace {

// The output box of ScaleImage in pixels, and the factor that fits a picture
// of the source size into it.
struct ScaleBox {
    int B = 0, G = 0;
    double factorFor(QSize source) const {
        return std::min(static_cast<double>(B) / source.width(),
                        static_cast<double>(G) / source.height());
    }
};

// Crops are fractions measured from the left and top, so cropRight 0.9 takes a tenth off the
// right. With 1000 dots across, 0.1 and 0.9 leave 1000 - 100 - 100 = 800. Crops that meet or cross
// give a side of 0 or less, which callers must test.
ScaleBox scaleBox(int width, int height, double cropLeft, double cropTop, double cropRight,
                  double cropBottom, int dpi) {
    const int v = dotsAcross(width, dpi);
    const int u = dotsAcross(height, dpi);
    return {whole(v - cropLeft * v - v * (1 - cropRight)),
            whole(u - cropTop * u - u * (1 - cropBottom))};
}

} // namespace

// Screen mode returns the box itself, even when a side is not positive. Other modes keep the
// source's proportions and return an invalid size for an empty box or source.
QSize scaledImageSize(const QString& mode, QSize source, int width, int height, double cropLeft,
                      double cropTop, double cropRight, double cropBottom, int dpi) {
    const ScaleBox box = scaleBox(width, height, cropLeft, cropTop, cropRight, cropBottom, dpi);
    if (mode == veluma::kScreen) return {box.B, box.G};
    if (box.B <= 0 || box.G <= 0 || source.isEmpty()) return {};
    const double factor = box.factorFor(source);
    return {whole(factor * source.width()), whole(factor * source.height())};
}

// Outside screen mode the crops only shrink the box; the whole picture is fitted into it.
// sourceSize is the full size of a picture that may have been decoded smaller.
Picture ScaleImage(const QString& mode, const Picture& picture, int width, int height,
                   double cropLeft, double cropTop, double cropRight, double cropBottom, int dpi,
                   int depth, QSize sourceSize) {
    if (picture.isNull()) return Error_picture(QStringLiteral("Load Image Error"));
    const int W = picture.Width();
    const int H = picture.Height();
    const ScaleBox box = scaleBox(width, height, cropLeft, cropTop, cropRight, cropBottom, dpi);
    const int B = box.B, G = box.G;
    if (mode == veluma::kScreen) {
        Picture out(B, G);
        if (B <= 0 || G <= 0 || out.isNull())
            return Error_picture(QStringLiteral("New Image Error"));
        (void)depth; // every picture made here is 32 bits deep
        // The crop fractions are applied to the picture's own sides, so they also hold for a
        // reduced decode.
        out.graphics().DrawPicture(picture, 0, 0, out.Width(), out.Height(), whole(cropLeft * W),
                                   whole(cropTop * H), whole(cropRight * W), whole(cropBottom * H));
        return out;
    }
    if (B <= 0 || G <= 0) return Error_picture(QStringLiteral("New Image Error"));
    // Reduced sides are rounded up: a width of 4001 at a quarter is 1001. A factor taken from them
    // could differ slightly, so the output size is worked out from sourceSize.
    if (sourceSize.isValid() && sourceSize != picture.image().size()) {
        // A reduced decode comes out at the size the whole picture would give.
        const QSize out = scaledImageSize(mode, sourceSize, width, height, cropLeft, cropTop,
                                          cropRight, cropBottom, dpi);
        Picture p = scaledRegion(picture, sourceSize, QRect(QPoint(0, 0), sourceSize), out);
        return p.isNull() ? Error_picture(QStringLiteral("New Image Error")) : p;
    }
    return qtScale2(picture, box.factorFor(picture.image().size()));
}

// region is in pixels of fullSize and is mapped onto the pixels held. With 4000 x 3000 held as
// 1000 x 750, a region at (400, 300) of 2000 x 1500 becomes (100, 75) of 500 x 375.
Picture scaledRegion(const Picture& picture, QSize fullSize, const QRect& region, QSize out) {
    if (picture.isNull() || fullSize.isEmpty() || out.isEmpty()) return {};
    const double kx = static_cast<double>(picture.Width()) / fullSize.width();
    const double ky = static_cast<double>(picture.Height()) / fullSize.height();
    const QRectF at(region.x() * kx, region.y() * ky, region.width() * kx, region.height() * ky);
    // A region one pixel wide at a quarter scale would round to 0, so each side is kept at 1 or
    // more.
    QRect r(qRound(at.x()), qRound(at.y()), std::max(1, qRound(at.width())),
            std::max(1, qRound(at.height())));
    // Position and length round separately and can overshoot: 10.5 and 89.5 in a width of 100
    // become 11 and 90, ending at 101. A region wholly outside ends up empty.
    r = r.intersected(picture.image().rect());
    if (r.isEmpty()) return {};
    const QImage part = r == picture.image().rect() ? picture.image() : picture.image().copy(r);
    QImage scaled = part.size() == out
                        ? part
                        : part.scaled(out, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (scaled.isNull()) return {};
    return Picture(scaled.convertToFormat(QImage::Format_RGB32));
}

Picture qtScale(const Picture& picture, double factor) {
    if (picture.isNull()) return Picture();
    return smoothScaled(picture, factor);
}

// Unlike qtScale, a null picture gives the error picture here, not another null one.
Picture qtScale2(const Picture& picture, double factor) {
    if (picture.isNull()) return Error_picture(QStringLiteral("New Image Error"));
    return smoothScaled(picture, factor);
}

// The result is an ordinary 500 x 200 picture, so a caller testing isNull() does not learn of the
// failure from it.
Picture Error_picture(const QString& text) {
    Picture pic(500, 200);
    Graphics& g = pic.graphics();
    g.ForeColor = QColor(255, 0, 0);
    g.FillRect(0, 0, 500, 200);
    g.ForeColor = QColor(0, 0, 0);
    g.TextFont = QStringLiteral("System");
    g.TextSize = 20;
    const int w = g.StringWidth(text);
    g.DrawString(text, whole((500 - w) / 2.0), 100);
    return pic;
}

void setPictureResolution(Picture& picture, int dpi) {
    setResolution(picture.image(), dpi);
}

// kind must match exactly, and dpi is recorded for JPEG only. The JPEG steps stop at the first
// that fails, leaving its reason in why.
bool Save_Picture(const QString& kind, const Picture& picture, const QString& file, int dpi,
                  const SaveLog& log, QString* why) {
    if (kind == QLatin1String("JPEG")) {
        JpegSave save(file, log);
        return save.write(picture, dpi, why) && save.sync(why) && save.replace(why);
    }
    const auto say = [&log](const QString& line) {
        if (log) log(line);
    };
    QString reason;
    // The log gets the general line, while why gets the detailed reason.
    const auto fail = [&](const QString& line) {
        say(line);
        if (why) *why = reason;
        return false;
    };
    if (kind == QLatin1String("TIFF")) {
        say(QStringLiteral("Starting TIFF Save"));
        const WriteOutcome outcome =
            writeThroughSaveFile(savedImage(picture), file, "tiff", -1, reason);
        if (outcome == WriteOutcome::NotCreated)
            return fail(QStringLiteral("Error creating TIFF file."));
        if (outcome == WriteOutcome::NotWritten) return fail(QStringLiteral("Error Saving TIFF"));
        say(QStringLiteral("Good TIFF Save"));
        return true;
    }
    reason = QStringLiteral("Pictures are written as JPEG or TIFF only.");
    if (why) *why = reason;
    return false;
}

JpegSave::JpegSave(const QString& file, SaveLog log) : file_(file), log_(std::move(log)) {}

// Out of line, where ReplacingFile is whole; a copy not yet in place is removed.
JpegSave::~JpegSave() = default;

// Only the first failure is logged; later steps repeat its reason quietly. Nothing clears failed_,
// so an object that failed cannot be used for another save.
bool JpegSave::failed(const QString& reason, QString* why) {
    if (!failed_ && log_) log_(QStringLiteral("Error Saving JPEG ") + file_);
    failed_ = true;
    reason_ = reason;
    if (why) *why = reason_;
    out_.reset();
    return false;
}

// Why a step after a failed or missing write fails.
QString JpegSave::notWritten() const {
    return failed_ ? reason_ : QStringLiteral("The picture was not written.");
}

// The copy stays in out_ for sync and replace; the target is not replaced yet.
bool JpegSave::write(const Picture& picture, int dpi, QString* why) {
    out_ = std::make_unique<ReplacingFile>(file_);
    QString reason;
    if (writeBeside(*out_, jpegImage(picture, dpi), "jpeg", 100, reason) != WriteOutcome::Written)
        return failed(reason, why);
    return true;
}

bool JpegSave::sync(QString* why) {
    if (failed_ || !out_) return failed(notWritten(), why);
    if (!out_->syncCopy()) return failed(out_->failureReason(), why);
    return true;
}

// Logs nothing and sets no failure, but a later sync or replace then fails for want of a copy.
void JpegSave::discard() {
    out_.reset();
}

bool JpegSave::replace(QString* why) {
    if (failed_ || !out_) return failed(notWritten(), why);
    if (!out_->commit()) return failed(out_->failureReason(), why);
    // Once in place the copy is let go, so a second replace without a new write fails.
    out_.reset();
    return true;
}

} // namespace veluma

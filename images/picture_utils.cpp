#include "images/picture_utils.h"

#include <algorithm>

#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

#include "platform/numbers.h"

namespace veluma {

namespace {

// The image a picture is saved as: its mask, when it has one, is not part of
// the file, so the picture's own pixels are written.
QImage savedImage(const Picture& picture) {
    return picture.image().convertToFormat(QImage::Format_RGB32);
}

Picture smoothScaled(const Picture& picture, double factor) {
    const int w = whole(factor * picture.Width());
    const int h = whole(factor * picture.Height());
    if (w <= 0 || h <= 0) return Error_picture(QStringLiteral("New Image Error"));
    QImage scaled = picture.image().scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (scaled.isNull()) return Error_picture(QStringLiteral("New Image Error"));
    return Picture(scaled.convertToFormat(QImage::Format_RGB32));
}

enum class WriteOutcome { Written, NotCreated, NotWritten };

WriteOutcome writeThroughSaveFile(const QImage& image, const QString& file, const char* format,
                                  int quality) {
    if (image.isNull() || QFileInfo(file).isDir()) return WriteOutcome::NotCreated;
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return WriteOutcome::NotCreated;
    QImageWriter writer(&out, format);
    if (quality >= 0) writer.setQuality(quality);
    if (!writer.write(image)) {
        out.cancelWriting();
        return WriteOutcome::NotWritten;
    }
    return out.commit() ? WriteOutcome::Written : WriteOutcome::NotWritten;
}

} // namespace

double image_scale(int w1, int h1, int w2, int h2) {
    const double a = static_cast<double>(w2) / w1;
    const double b = static_cast<double>(h2) / h1;
    return a < b ? a : b;
}

Picture ScaleImage(const QString& mode, const Picture& picture, int width, int height,
                   double cropLeft, double cropTop, double cropRight, double cropBottom, int dpi,
                   int depth) {
    if (picture.isNull()) return Error_picture(QStringLiteral("Load Image Error"));
    const int W = picture.Width();
    const int H = picture.Height();
    const int v = whole(dpi * (width / 72.0));
    const int u = whole(dpi * (height / 72.0));
    const int B = whole(v - cropLeft * v - v * (1 - cropRight));
    const int G = whole(u - cropTop * u - u * (1 - cropBottom));
    if (mode == QLatin1String("SCREEN")) {
        Picture out(B, G);
        if (B <= 0 || G <= 0 || out.isNull())
            return Error_picture(QStringLiteral("New Image Error"));
        (void)depth; // every picture made here is 32 bits deep
        out.graphics().DrawPicture(picture, 0, 0, out.Width(), out.Height(), whole(cropLeft * W),
                                   whole(cropTop * H), whole(cropRight * W), whole(cropBottom * H));
        return out;
    }
    if (B <= 0 || G <= 0) return Error_picture(QStringLiteral("New Image Error"));
    const double factor = std::min(static_cast<double>(B) / W, static_cast<double>(G) / H);
    return qtScale2(picture, factor);
}

Picture qtScale(const Picture& picture, double factor) {
    if (picture.isNull()) return Picture();
    return smoothScaled(picture, factor);
}

Picture qtScale2(const Picture& picture, double factor) {
    if (picture.isNull()) return Error_picture(QStringLiteral("New Image Error"));
    return smoothScaled(picture, factor);
}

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

bool Save_Picture(const QString& kind, const Picture& picture, const QString& file, int dpi,
                  const SaveLog& log) {
    const auto say = [&log](const QString& line) {
        if (log) log(line);
    };
    if (kind == QLatin1String("JPEG")) {
        QImage image = savedImage(picture);
        if (dpi > 0) {
            const int dotsPerMeter = qRound(dpi / 0.0254);
            image.setDotsPerMeterX(dotsPerMeter);
            image.setDotsPerMeterY(dotsPerMeter);
        }
        if (writeThroughSaveFile(image, file, "jpeg", 100) != WriteOutcome::Written) {
            say(QStringLiteral("Error Saving JPEG ") + file);
            return false;
        }
        return true;
    }
    if (kind == QLatin1String("TIFF")) {
        say(QStringLiteral("Starting TIFF Save"));
        const WriteOutcome outcome = writeThroughSaveFile(savedImage(picture), file, "tiff", -1);
        if (outcome == WriteOutcome::NotCreated) {
            say(QStringLiteral("Error creating TIFF file."));
            return false;
        }
        if (outcome == WriteOutcome::NotWritten) {
            say(QStringLiteral("Error Saving TIFF"));
            return false;
        }
        say(QStringLiteral("Good TIFF Save"));
        return true;
    }
    return false;
}

} // namespace veluma

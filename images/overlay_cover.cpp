#include "images/overlay_cover.h"

#include <algorithm>
#include <list>
#include <mutex>

#include <QDateTime>
#include <QFileInfo>

#include "images/picture_reader.h"
#include "platform/quarter_turns.h"

namespace veluma {

namespace {

// The file as it stands: another size or time of change is another picture.
struct FileState {
    QString path;
    qint64 size = -1;
    QDateTime changed;
    bool operator==(const FileState&) const = default;
};

FileState stateOf(const QString& path) {
    const QFileInfo info(path);
    return {path, info.isFile() ? info.size() : -1, info.lastModified()};
}

// The overlay at its own pixels with its white made clear, premultiplied, so
// a reduction averages what covers the picture and nothing of the clear white.
QImage coverage(const QImage& decoded) {
    QImage img = decoded.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((row[x] & 0xFFFFFF) == 0xFFFFFF) row[x] = 0;
    }
    return img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// What a cover is made of: an overlay's coverage, or a mask's greys.
enum class Kind { Overlay, Mask };

struct Decoded {
    FileState file;
    Kind kind;
    QImage kept; // empty when the file gives no picture
    QString why;
};

struct Cover {
    FileState file;
    Kind kind;
    int turns = 0;
    QSize pixels;
    qreal ratio = 1;
    Picture picture;
};

// Overlays and masks in use are few: the last ones decoded, and the covers
// made of them at the sizes frames and boxes have on the screen. A decoded
// file is kept at no more than kKeptSide pixels on its longer side, more than
// any screen shows it at; reducing an overlay's coverage keeps every line's
// darkness, and a mask's greys keep its cut.
constexpr size_t kDecodedKept = 3;
constexpr size_t kCoversKept = 48;
constexpr int kKeptSide = 3000;

std::mutex g_guard;
std::list<Decoded> g_decoded;
std::list<Cover> g_covers;

const Decoded& decodedOf(const FileState& file, Kind kind) {
    for (auto it = g_decoded.begin(); it != g_decoded.end(); ++it)
        if (it->file == file && it->kind == kind) {
            g_decoded.splice(g_decoded.begin(), g_decoded, it);
            return g_decoded.front();
        }
    Decoded d{file, kind, {}, {}};
    const QImage img = readPictureFile(file.path);
    if (img.isNull())
        d.why = pictureReadProblem(file.path);
    else if (kind == Kind::Overlay)
        d.kept = coverage(img);
    else
        // The colour plane of the picture the print opens: a mask's own
        // transparency plays no part in its cut.
        d.kept = Picture(img).image();
    if (std::max(d.kept.width(), d.kept.height()) > kKeptSide)
        d.kept = d.kept.scaled(kKeptSide, kKeptSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    g_decoded.push_front(std::move(d));
    if (g_decoded.size() > kDecodedKept) g_decoded.pop_back();
    return g_decoded.front();
}

// The file turned first and then brought to the picture's pixels, averaging
// all that each pixel covers, as the print turns it before stretching it
// over its picture.
Picture coverOf(Kind kind, const QString& file, int quarterTurns, QSize pixels, qreal ratio,
                QString* why) {
    if (pixels.isEmpty()) return {};
    const FileState state = stateOf(file);
    const int turns = clockwiseTurns(quarterTurns);
    const std::lock_guard<std::mutex> lock(g_guard);
    for (auto it = g_covers.begin(); it != g_covers.end(); ++it)
        if (it->file == state && it->kind == kind && it->turns == turns && it->pixels == pixels &&
            it->ratio == ratio) {
            g_covers.splice(g_covers.begin(), g_covers, it);
            return g_covers.front().picture;
        }

    const Decoded& decoded = decodedOf(state, kind);
    if (decoded.kept.isNull()) {
        if (why) *why = decoded.why;
        return {};
    }
    const QImage reduced =
        turnedImage(decoded.kept, turns)
            .scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(kind == Kind::Overlay ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (reduced.isNull()) {
        if (why) *why = QStringLiteral("There Is Not Enough Memory For It.");
        return {};
    }
    // An overlay's coverage becomes the picture's mask, its colours the
    // overlay's own; a mask's greys are the picture.
    const Picture cover = withRatio(Picture(reduced), ratio);
    g_covers.push_front({state, kind, turns, pixels, ratio, cover});
    if (g_covers.size() > kCoversKept) g_covers.pop_back();
    return cover;
}

} // namespace

Picture overlayCover(const QString& file, int quarterTurns, QSize pixels, qreal ratio,
                     QString* why) {
    return coverOf(Kind::Overlay, file, quarterTurns, pixels, ratio, why);
}

Picture maskCover(const QString& file, int quarterTurns, QSize pixels, qreal ratio, QString* why) {
    return coverOf(Kind::Mask, file, quarterTurns, pixels, ratio, why);
}

} // namespace veluma

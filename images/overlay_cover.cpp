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

struct Decoded {
    FileState file;
    QImage clear; // empty when the file gives no picture
    QString why;
};

struct Cover {
    FileState file;
    int turns = 0;
    QSize pixels;
    qreal ratio = 1;
    Picture picture;
};

// Overlays in use are few: the last ones decoded, and the covers made of
// them at the sizes frames and boxes have on the screen. A decoded overlay
// is kept at no more than kKeptSide pixels on its longer side, more than any
// screen shows it at; reducing its coverage keeps every line's darkness.
constexpr size_t kDecodedKept = 3;
constexpr size_t kCoversKept = 48;
constexpr int kKeptSide = 3000;

std::mutex g_guard;
std::list<Decoded> g_decoded;
std::list<Cover> g_covers;

const Decoded& decodedOf(const FileState& file) {
    for (auto it = g_decoded.begin(); it != g_decoded.end(); ++it)
        if (it->file == file) {
            g_decoded.splice(g_decoded.begin(), g_decoded, it);
            return g_decoded.front();
        }
    Decoded d{file, {}, {}};
    const QImage img = readPictureFile(file.path);
    if (img.isNull())
        d.why = pictureReadProblem(file.path);
    else
        d.clear = coverage(img);
    if (std::max(d.clear.width(), d.clear.height()) > kKeptSide)
        d.clear =
            d.clear.scaled(kKeptSide, kKeptSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    g_decoded.push_front(std::move(d));
    if (g_decoded.size() > kDecodedKept) g_decoded.pop_back();
    return g_decoded.front();
}

} // namespace

Picture overlayCover(const QString& file, int quarterTurns, QSize pixels, qreal ratio,
                     QString* why) {
    if (pixels.isEmpty()) return {};
    const FileState state = stateOf(file);
    const int turns = clockwiseTurns(quarterTurns);
    const std::lock_guard<std::mutex> lock(g_guard);
    for (auto it = g_covers.begin(); it != g_covers.end(); ++it)
        if (it->file == state && it->turns == turns && it->pixels == pixels && it->ratio == ratio) {
            g_covers.splice(g_covers.begin(), g_covers, it);
            return g_covers.front().picture;
        }

    const Decoded& decoded = decodedOf(state);
    if (decoded.clear.isNull()) {
        if (why) *why = decoded.why;
        return {};
    }
    const QImage reduced = turnedImage(decoded.clear, turns)
                               .scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               .convertToFormat(QImage::Format_ARGB32);
    if (reduced.isNull()) {
        if (why) *why = QStringLiteral("There Is Not Enough Memory For It.");
        return {};
    }
    // The coverage becomes the picture's mask, its colours the overlay's own.
    const Picture cover = withRatio(Picture(reduced), ratio);
    g_covers.push_front({state, turns, pixels, ratio, cover});
    if (g_covers.size() > kCoversKept) g_covers.pop_back();
    return cover;
}

} // namespace veluma

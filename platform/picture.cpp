/*
 * Draws shapes, text and pictures into QImages, taking coordinates in units that the image's
 * device pixel ratio turns into pixels. Each drawing call opens its own painter, sets the clip on
 * it, paints, and then reports the change. A Picture owns its pixels, an optional mask that is
 * itself a Picture, and a Graphics made on demand that points at those pixels. Drawing one picture
 * into another first merges mask and white-transparency into alpha where they exist, then takes
 * one of three ways by scale: an exact copy, an averaging reduction, or the painter's smooth
 * scaling.
 */
#include "platform/picture.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

namespace veluma {

namespace {

// The old renderer drew without antialiasing; every painter here does the same.
void plain(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

// A reduction averages all the source pixels that each destination pixel
// covers, so a line or detail thinner than the reduction keeps its share of
// darkness; the painter's smooth drawing samples only a few source pixels per
// destination pixel, and a line between the samples vanishes. The source
// rectangle is kept within the picture, with the destination cut to match,
// as the painter itself would draw it. Returns false when the drawing is no
// reduction (or would make a picture larger than both ends), for the painter.
bool drawReduced(QPainter& p, const QImage& src, const QRect& from, const QRect& to,
                 const QImage& target) {
    const qreal dpr = target.devicePixelRatio();
    const double kx = double(to.width()) / from.width(), ky = double(to.height()) / from.height();
    // One shrinking axis is enough to make a reduction, counted in device pixels: 100 source
    // pixels drawn into 60 units at ratio 2 is a factor of 1.2, so that axis does not shrink.
    if (kx * dpr >= 1 && ky * dpr >= 1) return false;
    const QRect inside = from.intersected(src.rect());
    // No source pixel lies in the picture, so the drawing is complete with nothing drawn, and the
    // painter need not be asked.
    if (inside.isEmpty()) return true;
    // The part of the destination the kept source covers, in device pixels.
    const QRect device(qRound((to.x() + (inside.x() - from.x()) * kx) * dpr),
                       qRound((to.y() + (inside.y() - from.y()) * ky) * dpr),
                       std::max(1, qRound(inside.width() * kx * dpr)),
                       std::max(1, qRound(inside.height() * ky * dpr)));
    // One axis can shrink while the other grows: at ratio 1, 10 x 1000 drawn as 5000 x 500 makes
    // 2,500,000 pixels out of 10,000. The painter takes over only if that also exceeds the
    // target's own pixel count. The products are 64-bit because two int sides can overflow an int.
    const qint64 made = qint64(device.width()) * device.height();
    if (made > qint64(inside.width()) * inside.height() &&
        made > qint64(target.width()) * target.height())
        return false;
    QImage reduced = (inside == src.rect() ? src : src.copy(inside))
                         .scaled(device.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The reduced image is already in device pixels. Giving it the target's ratio makes the
    // painter place it pixel for pixel instead of scaling it a second time, and the position is
    // divided by the ratio because the painter takes units.
    reduced.setDevicePixelRatio(dpr);
    p.drawImage(QPointF(device.x() / dpr, device.y() / dpr), reduced);
    return true;
}

// A one-unit pen: the cosmetic pen covers one pixel, which is one unit only
// at ratio 1; on a denser picture the pen is one unit wide.
QPen thinPen(const QColor& color, const QImage& target) {
    return QPen(color, target.devicePixelRatio() == 1 ? 0 : 1);
}

// Rounds to the nearest unit because a picture's pixel size may have been rounded up: 152 pixels
// at ratio 1.5 are 101.33, read as 101 units.
int units(int pixels, qreal ratio) {
    return ratio == 1 ? pixels : qRound(pixels / ratio);
}

QPolygon polygonOf(const std::vector<int>& xy) {
    QPolygon poly;
    // Stops before a last x that has no y, so an odd trailing value is ignored.
    for (size_t i = 0; i + 1 < xy.size(); i += 2)
        poly << QPoint(xy[i], xy[i + 1]);
    return poly;
}

} // namespace

// Names are compared without regard to case, and a name outside the known ones goes to Qt as it
// was given.
QFont programFont(const QString& name, double pixelSize, bool bold, bool italic, bool underline) {
    QString family = name;
    const QString lower = name.toLower();
    if (lower.isEmpty() || lower == QLatin1String("system") || lower == QLatin1String("geneva") ||
        lower == QLatin1String("smallsystem"))
        family = QStringLiteral("DejaVu Sans");
    else if (lower == QLatin1String("helvetica") || lower == QLatin1String("arial"))
        family = QStringLiteral("Liberation Sans");
    QFont f(family);
    // Rounds to the nearest pixel by adding a half before the cast, so 9.5 gives 10. A size of 0
    // or less means 12, and the lower bound of 1 catches sizes such as 0.3, since Qt refuses a
    // pixel size of 0.
    f.setPixelSize(std::max(1, static_cast<int>(pixelSize <= 0 ? 12 : pixelSize + 0.5)));
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

Graphics::Graphics(QImage* target) : target_(target) {}

int Graphics::Width() const {
    return target_ ? units(target_->width(), target_->devicePixelRatio()) : 0;
}
int Graphics::Height() const {
    return target_ ? units(target_->height(), target_->devicePixelRatio()) : 0;
}

// Built from the public fields at each call. Drawing and measuring share it, so a change to a
// field affects both from the next call on.
QFont Graphics::font() const {
    return programFont(TextFont, TextSize, Bold, Italic, Underline);
}

// The clip must be set again for every drawing call, since each one starts with a new painter that
// has none.
void Graphics::applyClip(QPainter& p) const {
    if (!clip_.isNull()) p.setClipRect(clip_);
}

// The drawing methods call this while their painter is still open on the target, so the hook must
// not start another painter on the same image.
void Graphics::touched() {
    if (changed_) changed_();
}

void Graphics::FillRect(int x, int y, int w, int h) {
    if (!target_ || w <= 0 || h <= 0) return;
    QPainter p(target_);
    applyClip(p);
    p.fillRect(QRect(x, y, w, h), ForeColor);
    touched();
}

void Graphics::DrawRect(int x, int y, int w, int h) {
    if (!target_ || w <= 0 || h <= 0) return;
    const int pw = std::max(1, PenWidth), ph = std::max(1, PenHeight);
    QPainter p(target_);
    applyClip(p);
    // When opposite sides would meet or overlap, the outline is a filled rectangle. Otherwise the
    // side bars leave out the rows that the top and bottom bars cover: 10 x 6 with a pen of 2
    // fills rows 0-1 and 4-5 whole, and rows 2-3 only in columns 0-1 and 8-9.
    if (2 * pw >= w || 2 * ph >= h) {
        p.fillRect(QRect(x, y, w, h), ForeColor);
    } else {
        p.fillRect(QRect(x, y, w, ph), ForeColor);
        p.fillRect(QRect(x, y + h - ph, w, ph), ForeColor);
        p.fillRect(QRect(x, y + ph, pw, h - 2 * ph), ForeColor);
        p.fillRect(QRect(x + w - pw, y + ph, pw, h - 2 * ph), ForeColor);
    }
    touched();
}

void Graphics::DrawOval(int x, int y, int w, int h) {
    if (!target_ || w <= 0 || h <= 0) return;
    QPainter p(target_);
    applyClip(p);
    plain(p);
    QPen pen(ForeColor);
    pen.setWidth(std::max(1, PenWidth));
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // At ratio 1 a one-pixel outline covers one pixel more than its rectangle in each direction,
    // so the rectangle is made one smaller to stay within w x h. A thicker pen is centred on that
    // line and reaches outside it.
    p.drawEllipse(QRect(x, y, w - 1, h - 1));
    touched();
}

void Graphics::FillOval(int x, int y, int w, int h) {
    if (!target_ || w <= 0 || h <= 0) return;
    QPainter p(target_);
    applyClip(p);
    plain(p);
    p.setPen(Qt::NoPen);
    p.setBrush(ForeColor);
    p.drawEllipse(QRect(x, y, w, h));
    touched();
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2) {
    if (!target_) return;
    QPainter p(target_);
    applyClip(p);
    plain(p);
    const int pw = std::max(1, std::max(PenWidth, PenHeight));
    if (pw == 1 && target_->devicePixelRatio() == 1) {
        p.setPen(QPen(ForeColor, 0)); // cosmetic: both end points included
        p.drawLine(x1, y1, x2, y2);
    } else {
        QPen pen(ForeColor, pw, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        p.setPen(pen);
        // The painter centres a wide pen on its line, so both ends move by half the width to make
        // the given points the pen's top left corner. With a pen of 4, a horizontal line from (10,
        // 10) to (30, 10) covers x from 10 to 34 and y from 10 to 14, square caps included.
        p.drawLine(QPointF(x1 + pw / 2.0, y1 + pw / 2.0), QPointF(x2 + pw / 2.0, y2 + pw / 2.0));
    }
    touched();
}

void Graphics::DrawPolygon(const std::vector<int>& xy) {
    // Two points are enough for an outline; FillPolygon asks for six values, since an area needs
    // three points.
    if (!target_ || xy.size() < 4) return;
    QPainter p(target_);
    applyClip(p);
    plain(p);
    p.setPen(thinPen(ForeColor, *target_));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(polygonOf(xy));
    touched();
}

void Graphics::FillPolygon(const std::vector<int>& xy) {
    if (!target_ || xy.size() < 6) return;
    QPainter p(target_);
    applyClip(p);
    plain(p);
    // The edge is stroked with the pen DrawPolygon uses, so a filled polygon also covers the
    // pixels of its outline.
    p.setPen(thinPen(ForeColor, *target_));
    p.setBrush(ForeColor);
    p.drawPolygon(polygonOf(xy));
    touched();
}

void Graphics::DrawString(const QString& text, int x, int y) {
    if (!target_ || text.isEmpty()) return;
    QPainter p(target_);
    applyClip(p);
    plain(p);
    p.setFont(font());
    p.setPen(ForeColor);
    p.drawText(QPoint(x, y), text);
    touched();
}

int Graphics::StringWidth(const QString& text) const {
    return QFontMetrics(font()).horizontalAdvance(text);
}

int Graphics::TextHeight() const {
    return QFontMetrics(font()).height();
}

QColor Graphics::Pixel(int x, int y) const {
    if (!target_) return QColor(0, 0, 0);
    const qreal ratio = target_->devicePixelRatio();
    // Floor keeps points left of or above the picture outside it: x = -1 at ratio 0.5 is -0.5,
    // which a plain cast would turn into the valid column 0. Points outside read as black.
    const int px = static_cast<int>(std::floor(x * ratio)),
              py = static_cast<int>(std::floor(y * ratio));
    if (!target_->valid(px, py)) return QColor(0, 0, 0);
    return QColor::fromRgb(target_->pixel(px, py));
}

void Graphics::DrawPicture(const Picture& pic, int x, int y) {
    if (pic.isNull()) return;
    DrawPicture(pic, x, y, pic.Width(), pic.Height(), 0, 0, pic.Width(), pic.Height());
}

void Graphics::DrawPicture(const Picture& pic, int x, int y, int w, int h, int sx, int sy, int sw,
                           int sh) {
    if (!target_ || pic.isNull() || w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return;
    QPainter p(target_);
    applyClip(p);
    plain(p);
    const bool plainCopy = !pic.hasMask() && !pic.Transparent;
    const QImage src = plainCopy ? pic.image() : pic.composed();
    // The source rectangle is in the picture's units; the painter takes its pixels.
    const qreal ratio = pic.Ratio();
    const QRect from = ratio == 1 ? QRect(sx, sy, sw, sh)
                                  : QRect(qRound(sx * ratio), qRound(sy * ratio),
                                          qRound(sw * ratio), qRound(sh * ratio));
    // Equal size and equal ratio mean one source pixel for each target pixel, so nothing is
    // resampled. Source mode overwrites the target and fits only the plain copy; a composed
    // picture carries alpha that has to be blended.
    if (w == sw && h == sh && ratio == target_->devicePixelRatio()) {
        if (plainCopy) p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QPoint(x, y), src, from);
    } else if (!drawReduced(p, src, from, QRect(x, y, w, h), *target_)) {
        // Enlarged drawing is smooth, as the image kit's scaled drawing was.
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(QRect(x, y, w, h), src, from);
    }
    touched();
}

Picture::Picture(int width, int height)
    : image_(std::max(0, width), std::max(0, height), QImage::Format_RGB32) {
    if (!image_.isNull()) image_.fill(Qt::white);
}

Picture::Picture(int width, int height, qreal ratio) {
    if (ratio <= 0) ratio = 1;
    const int w = std::max(0, width), h = std::max(0, height);
    // Rounded up so the last unit is fully backed by pixels: 101 units at ratio 1.5 need 151.5 and
    // get 152.
    image_ = QImage(static_cast<int>(std::ceil(w * ratio)), static_cast<int>(std::ceil(h * ratio)),
                    QImage::Format_RGB32);
    // A zero side or a failed allocation leaves the picture null, which callers can test with
    // isNull().
    if (image_.isNull()) return;
    image_.setDevicePixelRatio(ratio);
    image_.fill(Qt::white);
}

int Picture::Width() const {
    return units(image_.width(), image_.devicePixelRatio());
}
int Picture::Height() const {
    return units(image_.height(), image_.devicePixelRatio());
}

Picture::Picture(QImage image) {
    if (image.isNull()) return;
    if (image.hasAlphaChannel()) {
        // Transparency becomes the mask: 255 - alpha, over a white picture.
        QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        image_ = QImage(argb.size(), QImage::Format_RGB32);
        image_.setDevicePixelRatio(image.devicePixelRatio());
        image_.fill(Qt::white);
        mask_ = std::make_unique<Picture>(argb.width(), argb.height());
        mask_->image_.setDevicePixelRatio(image.devicePixelRatio());
        for (int yy = 0; yy < argb.height(); ++yy) {
            const QRgb* s = reinterpret_cast<const QRgb*>(argb.constScanLine(yy));
            QRgb* d = reinterpret_cast<QRgb*>(image_.scanLine(yy));
            QRgb* m = reinterpret_cast<QRgb*>(mask_->image_.scanLine(yy));
            for (int xx = 0; xx < argb.width(); ++xx) {
                // ARGB32 is not premultiplied, so the colour is stored at full strength and the
                // alpha lives only in the mask: alpha 64 becomes grey 191, and composed() turns
                // that back into 64.
                const int a = qAlpha(s[xx]);
                d[xx] = qRgb(qRed(s[xx]), qGreen(s[xx]), qBlue(s[xx]));
                const int g = 255 - a;
                m[xx] = qRgb(g, g, g);
            }
        }
    } else {
        image_ = image.convertToFormat(QImage::Format_RGB32);
    }
}

// The mask is duplicated, so the two pictures never share one. The Graphics is left out because it
// points at the other picture's image; the copy gets a new one with default pen, font and colour
// when first asked.
Picture::Picture(const Picture& other)
    : Transparent(other.Transparent), image_(other.image_),
      mask_(other.mask_ ? std::make_unique<Picture>(*other.mask_) : nullptr) {}

// This picture keeps its own Graphics, with its settings and changed hook, and so references to it
// stay valid; only pixels, mask and the Transparent flag are taken over.
Picture& Picture::operator=(const Picture& other) {
    if (this == &other) return *this;
    image_ = other.image_;
    mask_ = other.mask_ ? std::make_unique<Picture>(*other.mask_) : nullptr;
    Transparent = other.Transparent;
    if (graphics_) graphics_->setTarget(&image_);
    return *this;
}

Graphics& Picture::graphics() {
    if (!graphics_) graphics_ = std::make_unique<Graphics>(&image_);
    // Needed on every call: a move carries the Graphics along while it still points at the image
    // of the picture it came from. After a move, fetch the Graphics here again before drawing.
    graphics_->setTarget(&image_);
    return *graphics_;
}

Picture& Picture::Mask() {
    if (!mask_) {
        // Sized in pixels, not units, so each image pixel has its own mask pixel; the ratio is set
        // afterwards so that drawing on the mask takes the same units as drawing on the picture.
        mask_ = std::make_unique<Picture>(image_.width(), image_.height());
        mask_->image_.setDevicePixelRatio(image_.devicePixelRatio());
        mask_->image_.fill(Qt::black);
    }
    return *mask_;
}

// Works on its own copy, so the caller's picture keeps its ratio unless it was moved in. A null
// picture or a ratio of 0 or less comes back unchanged.
Picture withRatio(Picture picture, qreal ratio) {
    if (picture.isNull() || ratio <= 0) return picture;
    picture.image().setDevicePixelRatio(ratio);
    // Asking hasMask() first matters, because Mask() would create a mask where there was none.
    if (picture.hasMask()) picture.Mask().image().setDevicePixelRatio(ratio);
    return picture;
}

QImage Picture::composed() const {
    QImage out = image_.convertToFormat(QImage::Format_ARGB32);
    const QImage* mask = mask_ ? &mask_->image_ : nullptr;
    for (int yy = 0; yy < out.height(); ++yy) {
        QRgb* d = reinterpret_cast<QRgb*>(out.scanLine(yy));
        const QRgb* m = mask && yy < mask->height()
                            ? reinterpret_cast<const QRgb*>(mask->constScanLine(yy))
                            : nullptr;
        for (int xx = 0; xx < out.width(); ++xx) {
            int a = 255;
            // Dark mask pixels are opaque: grey 55 gives alpha 200. Pixels beyond the edge of a
            // smaller mask stay at 255.
            if (m && xx < mask->width()) a = 255 - qGray(m[xx]);
            // Comes after the mask so that a white pixel vanishes whatever the mask says; the top
            // byte is left out of the comparison because it holds alpha, not colour.
            if (Transparent && (d[xx] & 0xFFFFFF) == 0xFFFFFF) a = 0;
            d[xx] = qRgba(qRed(d[xx]), qGreen(d[xx]), qBlue(d[xx]), a);
        }
    }
    return out;
}

} // namespace veluma

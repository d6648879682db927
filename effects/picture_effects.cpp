/*
 * Builds enlarged copies of a picture with a soft black shadow or a solid border, and draws a
 * keyline into a picture in place. Both shadows work alike: the area around the picture is black,
 * and a greyscale mask decides how much of it shows, 0 being opaque and 255 transparent. core_grey
 * sets the darkest mask value and ramp_grey fades it to 255 over the softness. The pixels are
 * written through Rows, whose clipping lets the ramp loops run past the edges.
 */
#include "effects/picture_effects.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <QImage>

#include "platform/numbers.h"

using veluma::Picture;
using veluma::whole;

namespace effects {

namespace {

// Direct access to the rows of a 32-bit picture; writes outside it are skipped,
// as the effects' bounds tests require.
class Rows {
  public:
    // Keeps a raw pointer into the image's pixels, so the image must outlive this object and must
    // not be resized or replaced meanwhile.
    explicit Rows(QImage& image)
        : bits_(image.bits()), stride_(image.bytesPerLine()), w_(image.width()),
          h_(image.height()) {}

    int width() const { return w_; }
    int height() const { return h_; }
    bool inside(int x, int y) const { return x >= 0 && x < w_ && y >= 0 && y < h_; }
    QRgb* row(int y) const {
        return reinterpret_cast<QRgb*>(bits_ + static_cast<qsizetype>(y) * stride_);
    }

    void put(int x, int y, QRgb value) const {
        if (inside(x, y)) row(y)[x] = value;
    }
    // Fills the rectangle clipped to the picture.
    void fill(int x, int y, int w, int h, QRgb value) const {
        const int x0 = std::max(0, x), y0 = std::max(0, y);
        const int x1 = std::min(w_, x + w), y1 = std::min(h_, y + h);
        // max(x0, x1) empties the range for a rectangle left of the picture: x = -10 with w = 5
        // gives x0 = 0 and x1 = -5.
        for (int yy = y0; yy < y1; ++yy)
            std::fill(row(yy) + x0, row(yy) + std::max(x0, x1), value);
    }
    // A one-pixel line of one value between two points on one row or one column,
    // drawn only when both end points lie inside; the points may come in either order.
    void line(int x1, int y1, int x2, int y2, QRgb value) const {
        if (!inside(x1, y1) || !inside(x2, y2)) return;
        if (y1 == y2) {
            fill(std::min(x1, x2), y1, std::abs(x2 - x1) + 1, 1, value);
        } else {
            for (int yy = std::min(y1, y2); yy <= std::max(y1, y2); ++yy)
                row(yy)[x1] = value;
        }
    }

  private:
    uchar* bits_;
    qsizetype stride_;
    int w_, h_;
};

QRgb grey(int g) {
    return qRgb(g, g, g);
}

void requirePicture(const Picture& picture) {
    if (picture.isNull()) throw std::invalid_argument("the effect was given no picture");
}

void stepOnce(const Step& step) {
    if (step) step();
}

} // namespace

// A brightness of 0.5 gives 135 and 0 gives 60; the lower the value, the more opaque the mask and
// the darker the shadow.
int core_grey(double brightness) {
    return whole(brightness * 150 + 60);
}

// With q = 135 and s = 4 the grey is 135 at d = 0, 195 at d = 2 and 255 from d = 4 on.
int ramp_grey(int q, double d, int s) {
    const double sd = s;
    return whole(std::min(d, sd) / sd * (255 - q) + q);
}

Picture shadow_image(const Picture& picture, int size, int offset, double brightness,
                     const Step& step) {
    requirePicture(picture);
    const int W = picture.Width(), H = picture.Height();
    Picture result(W + size, H + size);
    result.graphics().DrawPicture(picture, 0, 0);

    const Rows colour(result.image());
    const QRgb black = qRgb(0, 0, 0);
    colour.fill(W, offset, W + size, H + size - offset, black);
    colour.fill(offset, H, W + size - offset, H + size, black);

    // The mask starts opaque; everything outside the picture becomes transparent first.
    const Rows mask(result.Mask().image());
    const QRgb white = grey(255);
    mask.fill(W, 0, size, H, white);
    mask.fill(0, H, W + size, size, white);
    if (size <= 0) return result; // every ramp position lies outside the result

    const int q = core_grey(brightness);
    // Three rounded corners at once, graded by the distance from a centre: top right around (W,
    // size + offset), bottom left around (size + offset, H) and bottom right around (W, H).
    for (int i = 0; i <= size; ++i) {
        for (int j = 0; j <= size; ++j) {
            const QRgb v = grey(ramp_grey(q, std::sqrt(double(j) * j + double(i) * i), size));
            mask.put(W + j, size + offset - i, v);
            mask.put(size + offset - j, H + i, v);
            mask.put(W + j, H + i, v);
        }
        stepOnce(step);
    }
    // Straight bands: the ramp runs across the band, the same on every row (column).
    for (int i = 0; i <= H - size - offset; ++i) {
        for (int j = 0; j <= size; ++j)
            mask.put(W + j, size + offset + i, grey(ramp_grey(q, j, size)));
        stepOnce(step);
    }
    for (int i = 0; i <= size; ++i) {
        const QRgb v = grey(ramp_grey(q, i, size));
        const int y = H + i;
        if (y >= 0 && y < mask.height())
            for (int j = 0; j <= W - size - offset; ++j)
                mask.put(size + offset + j, y, v);
        stepOnce(step);
    }
    return result;
}

Picture image_shadow(const Picture& picture, int left, int top, int right, int bottom, int softness,
                     double brightness, const Step& step) {
    requirePicture(picture);
    const int W = picture.Width(), H = picture.Height();
    // Only positive extents enlarge the result: W = 100, left = -2 and right = 4 give a width of
    // 104 with the picture at column 0.
    const int NW = W + std::max(left, 0) + std::max(right, 0);
    const int NH = H + std::max(top, 0) + std::max(bottom, 0);
    const int px = std::max(left, 0), py = std::max(top, 0);

    Picture result(NW, NH);
    result.image().fill(Qt::black);
    result.graphics().DrawPicture(picture, px, py);

    QImage& maskImage = result.Mask().image();
    maskImage.fill(Qt::white);
    const Rows mask(maskImage);

    // Nothing fills the area inside the ramps' start, so a softness below the largest extent would
    // leave a transparent gap beside the picture.
    const int s = softness;
    if (s > 0) {
        // A negative extent becomes an inset that moves its side's ramp inward, behind the
        // picture.
        const int nl = left < 0 ? -left : 0, nt = top < 0 ? -top : 0;
        const int nr = right < 0 ? -right : 0, nb = bottom < 0 ? -bottom : 0;
        const int q = core_grey(brightness);
        for (int i = 0; i <= s; ++i) {
            for (int j = 0; j <= s; ++j) {
                const QRgb v = grey(ramp_grey(q, std::sqrt(double(j) * j + double(i) * i), s));
                mask.put(NW - s + j - nr, s - i + nt, v);
                mask.put(s - j + nl, NH - s + i - nb, v);
                mask.put(NW - s + j - nr, NH - s + i - nb, v);
                mask.put(s - j + nl, s - i + nt, v);
            }
            stepOnce(step);
        }
        // The distances between the corner centres, which the straight bands span: NW = 104, s =
        // 4, nl = 2 and nr = 0 give EW = 94, a band from column 6 to 100. A negative distance
        // still works, as line takes its ends in either order.
        const int EW = NW - 2 * s - nl - nr, EH = NH - 2 * s - nt - nb;
        for (int j = 0; j <= s; ++j) {
            const QRgb v = grey(ramp_grey(q, j, s));
            const int xr = NW - s + j - nr, xl = s - j + nl;
            mask.line(xr, s + nt, xr, s + EH + nt, v);
            mask.line(xl, s + nt, xl, s + EH + nt, v);
            stepOnce(step);
        }
        for (int i = 0; i <= s; ++i) {
            const QRgb v = grey(ramp_grey(q, i, s));
            const int yb = NH - s + i - nb, yt = s - i + nt;
            mask.line(s + nl, yb, s + EW + nl, yb, v);
            mask.line(s + nl, yt, s + EW + nl, yt, v);
            stepOnce(step);
        }
    }
    // Must come last: the ramps reach under the picture, and this makes its whole area opaque
    // again.
    mask.fill(px, py, W, H, grey(0));
    return result;
}

Picture image_boarder(const Picture& picture, int width, const QColor& colour) {
    requirePicture(picture);
    width = std::max(0, width);
    Picture result(picture.Width() + 2 * width, picture.Height() + 2 * width);
    result.image().fill(colour.rgb());
    result.graphics().DrawPicture(picture, width, width);
    return result;
}

void draw_keyline(Picture& picture, const QColor& colour) {
    requirePicture(picture);
    const Rows rows(picture.image());
    const int W = rows.width(), H = rows.height();
    const QRgb c = colour.rgb();
    rows.fill(0, 0, W, 1, c);
    rows.fill(0, H - 1, W, 1, c);
    rows.fill(0, 0, 1, H, c);
    rows.fill(W - 1, 0, 1, H, c);
}

} // namespace effects

/*
 * Lays text over a picture in two passes: the letters go in grey onto a black matte, then the
 * matte decides pixel by pixel how much of the watermark colour replaces the picture. Where the
 * texts of two positions overlap, the same grey is drawn over itself, so the colour does not grow
 * stronger there. Nothing is kept between calls; each one measures, draws and blends afresh.
 */
#include "effects/water_mark_text.h"

#include <algorithm>

#include <QFontMetricsF>

#include "effects/water_mark_positions.h"
#include "mainwindow/window1.h"
#include "platform/numbers.h"

using veluma::Picture;
using veluma::WatermarkLocations;
using veluma::whole;

namespace watermark {

// The y value is a baseline and the letters rise from it, so the top row adds ts and the centred
// rows add half of it. With H = 800, ts = 40 and e = 10 the rows are 50, 420 and 790, and the
// quarter rows 220 and 620.
QPoint text_position(int index, int W, int H, int ts, double e, double sw) {
    PositionGrid g;
    g.left = e;
    g.centre = W / 2.0 - sw / 2.0;
    g.right = (W - sw) - e;
    g.top = ts + e;
    g.middle = H / 2.0 + ts / 2.0;
    g.bottom = H - e;
    g.threeQuarters = 3 * (H / 4.0) + ts / 2.0;
    g.oneQuarter = H / 4.0 + ts / 2.0;
    return grid_position(index, g);
}

Picture blend_through_matte(const QImage& picture, const QImage& matte, const QColor& colour) {
    const QImage src = picture.convertToFormat(QImage::Format_RGB32);
    Picture result(src.width(), src.height());
    QImage& out = result.image();
    const int cr = colour.red(), cg = colour.green(), cb = colour.blue();
    for (int y = 0; y < src.height(); ++y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        // The matte is read without conversion, so it must have 32-bit pixels.
        const QRgb* m = reinterpret_cast<const QRgb*>(matte.constScanLine(y));
        QRgb* d = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const int a = qRed(m[x]);
            if (a == 0) {
                d[x] = s[x] | 0xFF000000u;
                continue;
            }
            // The two weights add up to 255, and the 127 rounds to the nearest value: 200 under
            // black at a = 128 gives (200 x 127 + 127) / 255 = 100.
            const int k = 255 - a;
            d[x] =
                qRgb((qRed(s[x]) * k + cr * a + 127) / 255, (qGreen(s[x]) * k + cg * a + 127) / 255,
                     (qBlue(s[x]) * k + cb * a + 127) / 255);
        }
    }
    return result;
}

Picture text_watermark(const Picture& picture, double scale, const QColor& colour, int opacity,
                       const QString& text, int size, int offset,
                       const WatermarkLocations& locations, const QString& font) {
    const int W = picture.Width(), H = picture.Height();
    const int ts = whole(size * scale);
    const double e = offset * scale;
    opacity = std::clamp(opacity, 0, 255);

    // The matte starts opaque (0) everywhere and takes the grey of the opacity
    // inside the letters. It is a picture of its own, so the caller's picture,
    // often a shared one, is never changed.
    Picture matte(W, H);
    veluma::Graphics& g = matte.graphics();
    g.ForeColor = QColor(0, 0, 0);
    g.FillRect(0, 0, W, H);
    // A size below one pixel would fall back to the default text size: draw nothing then.
    if (ts > 0 && !text.isEmpty() && opacity > 0) {
        g.ForeColor = QColor(opacity, opacity, opacity);
        g.TextFont = font;
        g.TextSize = ts;
        // Font and size must be set before this line, as the centre and right columns depend on
        // the width measured with them.
        const double sw = QFontMetricsF(g.font()).horizontalAdvance(text);
        for (int i = 0; i < veluma::kWatermarkLocations; ++i) {
            if (!locations[i]) continue;
            const QPoint at = text_position(i, W, H, ts, e, sw);
            g.DrawString(text, at.x(), at.y());
        }
    }
    return blend_through_matte(picture.image(), matte.image(), colour);
}

} // namespace watermark

Picture Window1::add_text_watermark(const Picture& p, double scale, const QColor& colour,
                                    int opacity, const QString& text, int size, int offset,
                                    const WatermarkLocations& locations) {
    return watermark::text_watermark(p, scale, colour, opacity, text, size, offset, locations,
                                     water_mark_font);
}

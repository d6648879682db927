/*
 * Stretches red, green and blue separately towards the full 0 to 255 range, so the colour balance
 * can shift: one pass finds the extremes, a second maps the pixels through tables built from them.
 */
#include "images/auto_level.h"

#include <algorithm>
#include <array>

namespace veluma {

Picture autoLevelCopy(const Picture& picture) {
    Picture out(picture);
    if (out.isNull()) return out;
    QImage& img = out.image();
    // Both passes read a row as 32-bit QRgb values, so other formats are converted first, which
    // drops any transparency they had.
    if (img.format() != QImage::Format_RGB32 && img.format() != QImage::Format_ARGB32)
        img = img.convertToFormat(QImage::Format_RGB32);

    // The range of each channel over the whole picture.
    int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int c[3] = {qRed(row[x]), qGreen(row[x]), qBlue(row[x])};
            for (int i = 0; i < 3; ++i) {
                lo[i] = std::min(lo[i], c[i]);
                hi[i] = std::max(hi[i], c[i]);
            }
        }
    }

    // One table per channel; a channel of a single value is left as it is.
    std::array<std::array<uchar, 256>, 3> table{};
    for (int i = 0; i < 3; ++i)
        for (int v = 0; v < 256; ++v) {
            const int span = hi[i] - lo[i];
            // With lo 50 and hi 200, 125 becomes 75 * 255 / 150 = 127; 20, which no pixel has,
            // gives -51 and is clamped to 0.
            table[i][v] = span > 0 ? uchar(std::clamp((v - lo[i]) * 255 / span, 0, 255)) : uchar(v);
        }

    // Alpha is carried over unchanged.
    for (int y = 0; y < img.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            row[x] = qRgba(table[0][qRed(row[x])], table[1][qGreen(row[x])],
                           table[2][qBlue(row[x])], qAlpha(row[x]));
    }
    return out;
}

} // namespace veluma

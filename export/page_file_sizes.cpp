#include "export/page_file_sizes.h"

#include <cmath>

#include "platform/numbers.h"
#include "platform/resolution.h"

namespace exporting {

int pagePixels(int points, int dpi) {
    // As the renderers make their page pictures: the length times the scale
    // of the resolution over 72, cut to a whole pixel. So the readout names
    // the size of the files written (595 points at 300 dpi: 2479 pixels).
    return veluma::pixelsAt(points, dpi);
}

QString pixelSizeText(int width, int height) {
    return veluma::Str(static_cast<long long>(width)) + QStringLiteral(" X ") +
           veluma::Str(static_cast<long long>(height));
}

QString dataSizeText(int width, int height) {
    const long long bytes = static_cast<long long>(width) * height * 3;
    const double megabytes = std::round(double(bytes) / 100000.0) / 10.0;
    return veluma::Str(megabytes) + QStringLiteral(" MB");
}

} // namespace exporting

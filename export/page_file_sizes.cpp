#include "export/page_file_sizes.h"

#include <cmath>

#include "platform/numbers.h"

namespace exporting {

int pagePixels(int points, int dpi) {
    // Division first, as the readout has always computed it: an inexact
    // quotient can round a whole product up by one pixel.
    return veluma::whole(std::ceil(double(points) / 72.0 * double(dpi)));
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

#pragma once
// The readouts of the print-to-file window, free of widgets: the pixel size
// of a page file at a resolution and the estimate of its uncompressed size.

#include <QString>

namespace exporting {

// The resolutions of the window's pop-up, in its order ("216 dpi" third).
inline const int kResolutions[] = {72, 144, 216, 288, 360, 150, 300, 450};

// Pixels of a length in points at dpi in a page file: points times dpi / 72,
// cut to a whole number, as the page pictures are made.
int pagePixels(int points, int dpi);

// "<width> X <height>".
QString pixelSizeText(int width, int height);

// Bytes of width x height pixels of RGB, in millions to the nearest tenth,
// with " MB"; counted in 64 bits, so large pages cannot overflow.
QString dataSizeText(int width, int height);

} // namespace exporting

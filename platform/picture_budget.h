#pragma once
// The picture budget: how large a picture the program is willing to allocate.
// A file, a project or a layout can ask for any size; these bounds keep one
// odd request from taking the machine's memory or ending the program.

#include <QSize>
#include <QString>

namespace veluma {

// The largest picture the program allocates: 256 megapixels (1 GB at 32 bits).
inline constexpr long long kPictureBudgetPixels = 256LL * 1024 * 1024;

// A preview is at most this many times as tall as the width it is made at,
// so a set of 2048 previews of any shapes stays within a bound.
inline constexpr int kPreviewMaxAspect = 2;

// True when a width x height picture is within the budget: both sides at least
// one pixel and the area at most kPictureBudgetPixels. Takes reals so that a
// size computed from outside numbers (NaN, infinities, huge values) is judged
// before it is turned into an integer.
bool withinPictureBudget(double width, double height);

// The size of the preview of a picture of the given size made at the given
// width: the width and the height in the picture's proportion, truncated. A
// picture taller than kPreviewMaxAspect times the width is fitted into
// width x (kPreviewMaxAspect * width) keeping its aspect; neither side is ever
// below one pixel, so a very flat or very tall picture still has a preview.
// A preview is never larger than its picture: a picture that this would
// enlarge is its own preview size. Empty when the picture size or the width
// is not positive.
QSize previewSize(QSize picture, int width);

// The message that ends an output run whose picture (what: "Page", "Frame 3")
// would be width x height pixels at dpi, beyond the budget: the resolution is
// too high for that size.
QString tooLargeAtResolution(const QString& what, int dpi, double width, double height);

} // namespace veluma

#include "platform/picture_budget.h"

#include <algorithm>
#include <cmath>

#include "platform/numbers.h"

namespace veluma {

bool withinPictureBudget(double width, double height) {
    if (!std::isfinite(width) || !std::isfinite(height)) return false;
    if (width < 1 || height < 1) return false;
    return width * height <= static_cast<double>(kPictureBudgetPixels);
}

QSize previewSize(QSize picture, int width) {
    if (width <= 0 || picture.width() <= 0 || picture.height() <= 0) return {};
    const double W = picture.width();
    const double H = picture.height();
    const double tallest = static_cast<double>(width) * kPreviewMaxAspect;
    const double h = width * H / W;
    if (h <= tallest) return {width, std::max(1, whole(h))};
    return {std::max(1, whole(tallest * W / H)), whole(tallest)};
}

} // namespace veluma

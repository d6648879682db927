/*
 * Keeps picture and preview sizes within their bounds and words the message for an output that
 * exceeds them. Sizes are worked out as reals, where a large product cannot overflow as an integer
 * would, and are turned into whole pixels only after a bound has been checked.
 */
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

QString tooLargeAtResolution(const QString& what, int dpi, double width, double height) {
    const auto pixels = [](double v) {
        // Huge or non-finite values are put in words, since casting a real that long long cannot
        // hold is undefined.
        return std::isfinite(v) && v < 1e15 ? QString::number(static_cast<long long>(v))
                                            : QStringLiteral("too many");
    };
    return QStringLiteral("The Resolution Is Too High For The Page Size: ") + what +
           QStringLiteral(" At ") + QString::number(dpi) + QStringLiteral(" dpi Would Be ") +
           pixels(width) + QStringLiteral(" x ") + pixels(height) + QStringLiteral(" Pixels.") +
           QChar(13) + QStringLiteral("Choose A Lower Resolution Or A Smaller Paper Size...");
}

QSize previewSize(QSize picture, int width) {
    if (width <= 0 || picture.width() <= 0 || picture.height() <= 0) return {};
    const double W = picture.width();
    const double H = picture.height();
    const double tallest = static_cast<double>(width) * kPreviewMaxAspect;
    const double h = width * H / W;
    // A 1000 x 4000 picture at width 200 would be 800 tall, over the limit of 400, so it becomes
    // 100 x 400. A 1000 x 1 picture gives a height of 0.2, raised to 1.
    const QSize fitted = h <= tallest ? QSize(width, std::max(1, whole(h)))
                                      : QSize(std::max(1, whole(tallest * W / H)), whole(tallest));
    // An enlarged preview would only hold the picture's own pixels many times
    // over: the canvases enlarge a preview as they draw it.
    if (fitted.width() > picture.width() || fitted.height() > picture.height()) return picture;
    return fitted;
}

} // namespace veluma

#include "effects/background_preview_layout.h"

#include <cmath>

#include "platform/numbers.h"

namespace effects {

BackgroundPreviewLayout background_preview_layout(const QRect& box, int pageWidth, int pageHeight,
                                                  int width, int height, int pageLeft,
                                                  int pageTop) {
    using veluma::whole;
    BackgroundPreviewLayout out;
    if (pageWidth <= 0 || pageHeight <= 0) return out; // no page reported: nothing to show
    const int AW = box.width() - 20, AH = box.height() - 33;
    const double R = static_cast<double>(pageHeight) / pageWidth;
    int W = 0, H = 0;
    if (R * AW < AH) {
        W = AW;
        H = whole(R * AW);
    } else {
        H = AH;
        W = static_cast<int>(std::floor(AH / R));
    }
    const int XO = static_cast<int>(std::floor((box.width() - W - 20) / 2.0));
    const int YO = static_cast<int>(std::floor((box.height() - H - 33) / 2.0));
    out.paper = QRect(box.left() + XO + 10, box.top() + YO + 23, W, H);
    const double S = static_cast<double>(W) / pageWidth;
    out.canvas = QRect(whole(out.paper.left() - S * pageLeft), whole(out.paper.top() - S * pageTop),
                       whole(S * width), whole(S * height));
    return out;
}

} // namespace effects

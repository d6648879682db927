/*
 * Turns the source, cuts its centre to the page's aspect, scales it and lays a uniform mask over
 * it. compute_background_image drives the steps in that order, because a quarter turn swaps the
 * sides that resolution_factor and centred_cut compare. Both of these pick the limiting side by
 * the same test, and nothing is kept between calls.
 */
#include "effects/background_picture.h"

#include <cmath>

#include <QImage>

#include "platform/numbers.h"
#include "platform/quarter_turns.h"

using veluma::Picture;
using veluma::whole;

namespace effects {

int density_grey(int density) {
    const float f = static_cast<float>(density / 100.0);
    return whole(static_cast<double>(f) * 255.0);
}

Picture quarter_turned(const Picture& picture, int rotation) {
    // The background's turn is one of its four choices; no other value turns.
    if (rotation < 1 || rotation > 3 || picture.isNull()) return picture;
    return veluma::turned(picture, rotation);
}

// A 3000 x 2000 source on 600 x 800 points is limited by its height: 2000 / (800 / 72) is 180, and
// 180 / 72 is 2.5, so the factor is 3.
int resolution_factor(int pw, int ph, int width, int height) {
    const double W = width, H = height, Pw = pw, Ph = ph;
    if (H / Ph < W / Pw) return static_cast<int>(std::ceil((Pw / (W / 72)) / 72));
    return static_cast<int>(std::ceil((Ph / (H / 72)) / 72));
}

// For the same sizes left is 0.25 and wf is 0.5, which gives the cut 750, 0, 1500 x 2000: the full
// height and the middle half of the width.
QRect centred_cut(int pw, int ph, int width, int height) {
    const double W = width, H = height, Pw = pw, Ph = ph;
    const double a = Pw / Ph;
    // The fractions are single-precision values, each rounded before the next is formed.
    float left = 0, top = 0, wf = 1, hf = 1;
    if (H / Ph < W / Pw) {
        top = static_cast<float>((1 - (H * a) / W) / 2);
        hf = static_cast<float>(1 - 2 * static_cast<double>(top));
    } else {
        left = static_cast<float>((1 - W / (H * a)) / 2);
        wf = static_cast<float>(1 - 2 * static_cast<double>(left));
    }
    return QRect(whole(static_cast<double>(left) * Pw), whole(static_cast<double>(top) * Ph),
                 whole(static_cast<double>(wf) * Pw), whole(static_cast<double>(hf) * Ph));
}

Picture crop_to_lift(const Picture& picture, int width, int height) {
    Picture result(width, height);
    if (picture.isNull() || width <= 0 || height <= 0) return result;
    const QRect cut = centred_cut(picture.Width(), picture.Height(), width, height);
    result.graphics().DrawPicture(picture, 0, 0, width, height, cut.x(), cut.y(), cut.width(),
                                  cut.height());
    return result;
}

Picture compute_background_image(const Picture* picture, int density, int rotation, int width,
                                 int height, int& maximumScale) {
    if (!picture || picture->isNull()) return Picture(width, height);
    const Picture turned = quarter_turned(*picture, rotation);
    const int k = resolution_factor(turned.Width(), turned.Height(), width, height);
    // The cap is only ever lowered: with a factor of 3, a cap of 4 becomes 3 and a cap of 2 stays.
    if (k < maximumScale) maximumScale = k;
    Picture result = crop_to_lift(turned, width * maximumScale, height * maximumScale);
    const int g = density_grey(density);
    result.Mask().image().fill(qRgb(g, g, g));
    return result;
}

} // namespace effects

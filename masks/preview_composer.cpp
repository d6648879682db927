/*
 * Crops, turns and fits pictures in whole pixels. cropTurned measures on the unturned source and
 * turns last; both drawFitted forms share one placement, which they return to the caller.
 */
#include "masks/preview_composer.h"

#include <algorithm>

#include "platform/numbers.h"
#include "platform/quarter_turns.h"

namespace veluma::masks {

namespace {

// The picture's own colours without any mask, so the crop copies its pixels
// as they are, whatever the picture's mask hides.
Picture coloursOnly(const Picture& p) {
    return Picture(p.image().convertToFormat(QImage::Format_RGB32));
}

} // namespace

void fillGrey(Picture& picture) {
    if (picture.isNull()) return;
    picture.image().fill(kEmptyGrey);
}

Picture cropTurned(const Picture& source, double left, double top, double width, double height,
                   int quarterTurns) {
    const int W = source.Width(), H = source.Height();
    // An empty source must leave here, since std::clamp below needs an upper bound no smaller than
    // its lower one.
    if (W <= 0 || H <= 0) return Picture();
    const int x = std::clamp(whole(W * left), 0, W - 1);
    const int y = std::clamp(whole(H * top), 0, H - 1);
    // x is at most W - 1, so a pixel always remains: with W 100, left 0.98 and width 0.1, x is 98
    // and w is cut from 10 to 2.
    const int w = std::clamp(whole(W * width), 1, W - x);
    const int h = std::clamp(whole(H * height), 1, H - y);
    Picture crop(w, h);
    crop.graphics().DrawPicture(coloursOnly(source), 0, 0, w, h, x, y, w, h);
    return veluma::turned(crop, quarterTurns);
}

Placement drawFitted(Graphics& target, const Picture& source) {
    const Placement p =
        fitCentred(target.Width(), target.Height(), source.Width(), source.Height());
    target.DrawPicture(source, p.x, p.y, p.width, p.height, 0, 0, source.Width(), source.Height());
    return p;
}

Placement drawFitted(Picture& target, const Picture& source) {
    return drawFitted(target.graphics(), source);
}

} // namespace veluma::masks

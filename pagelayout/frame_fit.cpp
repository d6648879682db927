/*
 * Works out the geometry of a new frame in points, 72 to the inch. A size comes from the preset
 * tables or from typed text, where a side out of range is replaced and reported through flags for
 * the caller to act on. fitFrame then stands that size up if needed and matches it to the image's
 * proportions, giving either a smaller frame or a crop in fractions of the image. turnFrameByImage
 * comes last, on a frame already loaded with that result, since it changes the frame itself.
 */
#include "pagelayout/frame_fit.h"

#include <utility>

#include "pagelayout/edit_geometry.h"
#include "platform/numbers.h"
#include "platform/quarter_turns.h"

using veluma::Val;
using veluma::whole;

namespace pagelayout {

// The metric sides are centimetres in points with the fraction dropped: 10 cm is 10 / 2.54 * 72 =
// 283.46, stored as 283. An index outside 0..4 gives a 0 x 0 size.
FrameSize photoSize(int index, bool inchSet) {
    static const FrameSize inch[5] = {{216, 144}, {360, 252}, {432, 288}, {504, 360}, {720, 576}};
    static const FrameSize metric[5] = {{212, 141}, {283, 212}, {425, 283}, {566, 425}, {850, 566}};
    if (index < 0 || index > 4) return {};
    return inchSet ? inch[index] : metric[index];
}

// Each side is judged by itself: 30 by 4 inches gives 2160 by 288 points, so the width becomes
// 216, the height stays 288 and only widthReset joins outOfRange.
CustomSize customSize(const QString& widthText, const QString& heightText, bool inchSet) {
    CustomSize c;
    const double w = Val(widthText), h = Val(heightText);
    if (inchSet) {
        c.size.width = whole(w * 72);
        c.size.height = whole(h * 72);
    } else {
        c.size.width = whole(w / 2.54 * 72);
        c.size.height = whole(h / 2.54 * 72);
    }
    // The limits themselves are allowed: 18 and 1800 pass, 17 and 1801 do not. The test is made on
    // whole points, after conversion.
    auto outside = [](int v) { return v < kMinFrameSide || v > kMaxFrameSide; };
    c.widthReset = outside(c.size.width);
    c.heightReset = outside(c.size.height);
    c.outOfRange = c.widthReset || c.heightReset;
    c.resetText = inchSet ? QStringLiteral("3") : QStringLiteral("8");
    // The metric reset is 3 inches too; only the field reads "8".
    if (c.widthReset) c.size.width = kResetFrameSide;
    if (c.heightReset) c.size.height = kResetFrameSide;
    return c;
}

QString sizeWarningUpper(bool inchSet) {
    const QChar quote(34);
    if (inchSet)
        return QStringLiteral("Image size is limited between 0.25") + quote +
               QStringLiteral(" and 25") + quote + QStringLiteral(" inches.");
    return QStringLiteral("Image size is limited between 0.6cm and 65cm.");
}

QString sizeWarningLower(bool inchSet) {
    const QChar quote(34), cr(13);
    if (inchSet)
        return QStringLiteral("The image size has been reset to 3") + quote +
               QStringLiteral(" inches to ensure safe operation.") + cr +
               QStringLiteral(" Please adjust as needed.");
    return QStringLiteral("The image size has been reset to 8cm to ensure safe operation.") + cr +
           QStringLiteral(" Please adjust as needed.");
}

// sx and sy are the points per pixel at which the image fills the width or the height; the smaller
// one fits it inside, the larger one covers the frame. They are taken after the swap, so they
// belong to the upright size. Scaling 4000 x 3000 pixels into 432 x 288 gives 0.108 and 0.096, so
// the height stays and the width becomes 384.
FrameFit fitFrame(FrameSize size, int pw, int ph, bool cropToFit) {
    FrameFit f;
    int W = size.width, H = size.height;
    const double r = double(pw) / ph;
    if (!(r > 1)) std::swap(W, H);
    const double sx = double(W) / pw, sy = double(H) / ph;
    if (!cropToFit) {
        if (sy >= sx)
            H = whole(W / r);
        else
            W = whole(H * r);
    } else if (sy >= sx) {
        // At full height the image would be H * r wide, and only W of that shows. For 3000 x 1000
        // pixels in 432 x 288 that is 432 of 864, so a quarter is cut from each side and cropWidth
        // is 0.5.
        const double left = (1 - W / (H * r)) / 2;
        f.cropLeft = float(left);
        f.cropWidth = float(1 - 2 * left);
    } else {
        // Here the width is filled and the height overflows: 4000 x 3000 pixels in 432 x 288 lose
        // about 0.056 at top and bottom, leaving a cropHeight of about 0.889.
        const double top = (1 - H * r / W) / 2;
        f.cropTop = float(top);
        f.cropHeight = float(1 - 2 * top);
    }
    f.width = W;
    f.height = H;
    return f;
}

void turnFrameByImage(p_layout& f, int imageRotation) {
    // The frame takes the image's turn as its nearest one: a quarter turn
    // counter-clockwise is -1, not 3.
    const int t = veluma::clockwiseTurns(imageRotation);
    if (t == 0) return;
    // The mask turn is asked for explicitly here, while the menu's turns leave that argument to
    // its default.
    veluma::editing::turnFrame(f, t == 3 ? -1 : t, veluma::editing::MaskTurn::Always);
}

} // namespace pagelayout

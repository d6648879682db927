/*
 * Turns images and pictures by quarter turns, the count first brought to 0..3 (-1 becomes 3, so
 * 270 degrees); a picture's mask takes the same turn as its image, so the two stay aligned.
 */
#include "platform/quarter_turns.h"

#include <QTransform>

namespace veluma {

QImage turnedImage(const QImage& image, int quarterTurns) {
    switch (clockwiseTurns(quarterTurns)) {
    case 1:
        return image.transformed(QTransform().rotate(90));
    case 2:
        // Mirroring both ways equals a half turn.
        return image.mirrored(true, true);
    case 3:
        return image.transformed(QTransform().rotate(270));
    default:
        return image;
    }
}

Picture turned(const Picture& picture, int quarterTurns) {
    if (clockwiseTurns(quarterTurns) == 0) return picture;
    Picture out(turnedImage(picture.image(), quarterTurns));
    if (const Picture* mask = picture.maskOrNull())
        out.Mask() = Picture(turnedImage(mask->image(), quarterTurns));
    out.Transparent = picture.Transparent;
    return out;
}

} // namespace veluma

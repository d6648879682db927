/*
 * Turns a picture and its mask by the same angle through one shared helper; a count that comes to
 * no turn skips it and hands back the picture as given.
 */
#include "images/rotation_plug.h"

#include <QTransform>

#include "images/image_set_state.h"

using veluma::Picture;

namespace Rotation_Plug {

namespace {

QImage turnImage(const QImage& image, int degrees) {
    // Flipping both axes moves pixel (x, y) to (w-1-x, h-1-y), a half turn that keeps the size.
    if (degrees == 180) return image.mirrored(true, true);
    return image.transformed(QTransform().rotate(degrees));
}

Picture turn(const Picture& picture, int degrees) {
    Picture out(turnImage(picture.image(), degrees));
    // The new picture starts from the pixels alone, so the mask and the flag are carried over
    // here.
    if (const Picture* mask = picture.maskOrNull())
        out.Mask() = Picture(turnImage(mask->image(), degrees));
    out.Transparent = picture.Transparent;
    return out;
}

} // namespace

Picture Rotate90CW(const Picture& picture) {
    return turn(picture, 90);
}
Picture Rotate90CCW(const Picture& picture) {
    return turn(picture, 270);
}
Picture Rotate180(const Picture& picture) {
    return turn(picture, 180);
}

Picture Turned(const Picture& picture, int quarterTurns) {
    switch (veluma::clockwiseTurns(quarterTurns)) {
    case 1:
        return Rotate90CW(picture);
    case 2:
        return Rotate180(picture);
    case 3:
        return Rotate90CCW(picture);
    default:
        return picture;
    }
}

} // namespace Rotation_Plug

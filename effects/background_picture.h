#pragma once
// The page background picture: a source turned by quarter turns, cut at its
// centre to the page's aspect at a whole number of pixels per point, and faded
// by a uniform mask grey taken from the density.

#include <QRect>

#include "platform/picture.h"

namespace effects {

// Mask grey of a density 0..100: whole(f * 255.0) with f = density / 100 held
// in single precision (0 -> 0, 10 -> 25, 50 -> 127, 100 -> 255).
int density_grey(int density);

// The picture turned: 1 a quarter turn clockwise, 2 a half turn, 3 a quarter
// turn counter-clockwise; any other value gives an unturned copy.
veluma::Picture quarter_turned(const veluma::Picture& picture, int rotation);

// Pixels per point at which a centred cut of a pw x ph source to a
// width x height (points) target keeps every source pixel along the limiting
// side, evaluated in the fixed order whose rounding the stored results carry.
int resolution_factor(int pw, int ph, int width, int height);

// The source rectangle of the centred cut of a pw x ph picture to the aspect width : height.
QRect centred_cut(int pw, int ph, int width, int height);

// A new width x height picture (pixels, no mask) showing the centred cut of
// the picture stretched into it; blank when the picture is null.
veluma::Picture crop_to_lift(const veluma::Picture& picture, int width, int height);

// The background for a width x height (points) area. maximumScale brings the
// largest factor allowed and receives the factor used. A null picture gives a
// blank white width x height picture and leaves maximumScale alone.
veluma::Picture compute_background_image(const veluma::Picture* picture, int density, int rotation,
                                         int width, int height, int& maximumScale);

} // namespace effects

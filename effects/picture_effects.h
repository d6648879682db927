#pragma once
// Picture effects of the renderers: the soft drop shadows (mask ramps written
// row by row into the mask), the solid border and the one-pixel keyline. Every
// effect but the keyline leaves its picture alone and returns a new, larger one.

#include <functional>

#include <QColor>

#include "platform/picture.h"

namespace effects {

// Called once per row of a long effect; an output run hands the event loop a
// turn through it (see effect_run.h). An empty step does nothing.
using Step = std::function<void()>;

// Mask grey at the strongest point of a shadow: whole(150 * brightness + 60).
int core_grey(double brightness);

// Mask grey at distance d in a soft band of width s starting at grey q:
// whole(q + (255 - q) * (min(d, s) / s)). s must be above 0.
int ramp_grey(int q, double d, int s);

// A soft black shadow to the right of and below the picture: the result is
// (W + size) x (H + size) with the picture at (0, 0) and a mask.
veluma::Picture shadow_image(const veluma::Picture& picture, int size, int offset,
                             double brightness, const Step& step = {});

// A soft black shadow with four side extents (negative pulls that edge in
// behind the picture), a softness and a brightness, around the picture.
veluma::Picture image_shadow(const veluma::Picture& picture, int left, int top, int right,
                             int bottom, int softness, double brightness, const Step& step = {});

// The picture framed by width pixels of one colour; no mask.
veluma::Picture image_boarder(const veluma::Picture& picture, int width, const QColor& colour);

// Draws the keyline: the picture's outermost pixels in one colour, one pixel
// wide at every resolution. Changes the picture itself, as the renderers draw it.
void draw_keyline(veluma::Picture& picture, const QColor& colour);

} // namespace effects

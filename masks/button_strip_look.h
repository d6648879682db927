#pragma once
// The looks of a button strip: its picture on a canvas-sized picture, and the
// pressed look that darkens one button (about 27 % on rows 2 to 11, a third
// on rows 12 to 20 of a 23-pixel strip). No widgets.

#include "platform/picture.h"

namespace veluma::masks {

// strip may be null (its picture could not be loaded): the look is then white.
Picture stripNormalLook(const Picture* strip, int width, int height);
Picture stripPressedLook(const Picture* strip, int width, int height, int buttonWidth, int button);

} // namespace veluma::masks

#pragma once
// The rules behind the "Image Size" group of the Page Layout page: re-sizing
// the selected frame to a photo size, the keys the custom-size fields take,
// and the spacing each item of the gap menu stands for.

#include "pagelayout/frame_fit.h"

namespace pagelayout {

// A frame's new width and height for the photo size `size` (long side first),
// given its crop of cropWidth x cropHeight preview pixels and its quarter
// turns: the sides stand up for a portrait or square crop, the crop is fitted
// inside them keeping its proportions, and an odd turn exchanges them.
FrameSize resizeToPhotoSize(FrameSize size, double cropWidth, double cropHeight, int rot);

// True when the character code may be typed into a custom-size field: the
// digits, the full stop, backspace, escape, delete, tab and the left and right
// arrows.
bool sizeFieldTakesKey(int code);

// The spacing in points for an item of the gap menu; 1 when no item is chosen.
int gapForMenuIndex(int index);

} // namespace pagelayout

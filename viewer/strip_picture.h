#pragma once
// The thumbnail strip's whole picture: background and panel, then for each
// visible cell the turned preview with its shadow, the current image's frame
// and the grade dot. Built offscreen in one picture so no partial strip shows.

#include "images/image_set_state.h"
#include "platform/picture.h"

namespace veluma {

struct StripRequest {
    int width = 154, height = 549;
    bool large = false; // one column of large cells
    int first = 1;      // image in the first cell
    int current = 0;    // image of the View page's main view, framed
    qreal ratio = 1;    // pixels per unit, the strip canvas's own
};

Picture composeStrip(const ImageSetState& images, const StripRequest& request);

} // namespace veluma

/*
 * Stretches a whole mask or overlay over a target picture in place; a null picture changes
 * nothing.
 */
#include "images/mask_overlay.h"

namespace veluma {

void applyMask(Picture& target, const Picture& mask) {
    if (target.isNull() || mask.isNull()) return;
    // Takes the colours alone, so the mask's own transparency cannot hide any greys.
    const Picture greys(mask.image());
    target.Mask().graphics().DrawPicture(greys, 0, 0, target.Width(), target.Height(), 0, 0,
                                         greys.Width(), greys.Height());
}

void applyOverlay(Picture& target, const Picture& overlay) {
    if (target.isNull() || overlay.isNull()) return;
    // Transparent is set on a copy, leaving the caller's overlay unchanged.
    Picture o(overlay);
    o.Transparent = true;
    target.graphics().DrawPicture(o, 0, 0, target.Width(), target.Height(), 0, 0, o.Width(),
                                  o.Height());
}

} // namespace veluma

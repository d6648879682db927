#pragma once
// Masks and overlays on a composed picture, the one way every renderer applies
// them, so the screen, the printer, page files, event boxes and the Image
// Adjust preview show a frame alike.

#include "platform/picture.h"

namespace veluma {

// The grey of the whole mask picture (its colours; a mask of its own plays no
// part), stretched over the whole of target, becomes target's mask (created on
// demand): black keeps the picture opaque, white makes it transparent.
void applyMask(Picture& target, const Picture& mask);

// The whole overlay stretched over target's colours with its white
// transparent: white leaves the picture as it was, every other colour
// replaces it, and where the overlay picture is itself transparent the
// picture shows through. Target's mask is not changed, so the overlay is
// hidden wherever the picture is.
void applyOverlay(Picture& target, const Picture& overlay);

} // namespace veluma

#pragma once
// The "Display Grades" boxes as a command on the suppression flags: a box's
// change marks or unmarks every image of its grade at once.

#include "images/image_set_state.h"

namespace veluma {

// Clears (ticked) or sets (not ticked) suppress_thumb of every image of grade g.
void applyGradeBox(ImageSetState& s, int grade, bool ticked);

} // namespace veluma

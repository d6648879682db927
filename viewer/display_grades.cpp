/*
 * Sets or clears suppress_thumb for images 1 to I_count of one grade.
 */
#include "viewer/display_grades.h"

namespace veluma {

void applyGradeBox(ImageSetState& s, int grade, bool ticked) {
    for (int i = 1; i <= s.I_count; ++i)
        if (s.thumb_grade[i] == grade) s.suppress_thumb[i] = !ticked;
}

} // namespace veluma

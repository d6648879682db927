#pragma once
// The rules of the View page's button bars: which button lies under a
// position, when a release counts, what grading and the navigation buttons
// do to the image set, and the pressed look laid over a bar.

#include <array>

#include "images/image_set_state.h"
#include "platform/picture.h"

namespace veluma {

inline constexpr int kBarButtonWidth = 30;

// The button under x within a bar: x \ 30, from 0.
inline int barButton(int x) {
    return x / kBarButtonWidth;
}

// A release counts when it lies strictly inside the W x H bar (x = 0 and
// y = 0 are outside) on the button that was pressed.
bool releaseCounts(int x, int y, int barWidth, int barHeight, int downButton);

// The grade each grade-bar button gives (A, B, C, none); -1 beyond the last
// button, where a release does nothing.
int gradeOfButton(int k);
inline constexpr int kGradeButtons = 4;

// The "Display Grades" boxes by grade value: ticked[0] no grade, [1] A, [2] B, [3] C.
using GradeBoxes = std::array<bool, 4>;

// Stores grade button k's grade for image v and leaves the image off contact
// sheets exactly when the box of its new grade is not ticked. False (nothing
// changed) for a position without a grade or an image outside the set.
bool gradeImage(ImageSetState& s, int v, int k, const GradeBoxes& ticked);

// Buttons of the navigation bar.
enum NavButton : int { NavFirst = 0, NavPrevious, NavRotateCW, NavRotateCCW, NavNext, NavLast };

struct ScrollRange {
    int minimum = 1;
    int maximum = 1;
    int clamp(int value) const {
        return value < minimum ? minimum : value > maximum ? maximum : value;
    }
};

// Carries out navigation button k for the main view's image v and returns the
// value the main scroll bar is to take (v itself when it stays). A rotation
// turns image v and, with skip ahead, steps on to the next image.
int navigate(ImageSetState& s, int k, int v, const ScrollRange& range, bool skipAhead);

// The value a view's scroll bar takes after a grade: the next image with skip
// ahead (kept within the range), else v.
int afterGrade(int v, const ScrollRange& range, bool skipAhead);

// The bar's strip (or an empty bar without one) with the pressed look of
// button k laid over it; lookWidth is 30, or 33 on the skip toggle.
Picture pressedBar(const Picture* strip, int barWidth, int barHeight, int k, int lookWidth);

// The bar's strip drawn on a bar-sized picture (an empty bar without one).
Picture plainBar(const Picture* strip, int barWidth, int barHeight);

} // namespace veluma

/*
 * Applies clicks on the button bars to the image set and draws the bars. A release is first
 * checked against the pressed button; then gradeImage or navigate changes the per-image arrays,
 * which are indexed from 1, and the scroll value to move to is returned for the caller to set.
 */
#include "viewer/grade_bars.h"

namespace veluma {

bool releaseCounts(int x, int y, int barWidth, int barHeight, int downButton) {
    // Division truncates toward zero, so x = -5 would also give button 0; the x > 0 test keeps it
    // out.
    return x > 0 && x < barWidth && y > 0 && y < barHeight && barButton(x) == downButton;
}

int gradeOfButton(int k) {
    static constexpr int grades[kGradeButtons] = {GradeA, GradeB, GradeC, GradeNone};
    return k >= 0 && k < kGradeButtons ? grades[k] : -1;
}

bool gradeImage(ImageSetState& s, int v, int k, const GradeBoxes& ticked) {
    const int grade = gradeOfButton(k);
    if (grade < 0 || v < 1 || v > s.I_count) return false;
    s.suppress_thumb[v] = true;
    s.thumb_grade[v] = grade;
    // ticked is indexed by grade value, not by button number k.
    if (ticked[grade]) s.suppress_thumb[v] = false;
    return true;
}

int afterGrade(int v, const ScrollRange& range, bool skipAhead) {
    return skipAhead ? range.clamp(v + 1) : v;
}

int navigate(ImageSetState& s, int k, int v, const ScrollRange& range, bool skipAhead) {
    switch (k) {
    case NavFirst:
        return range.minimum;
    case NavPrevious:
        return v > 1 ? v - 1 : v;
    case NavRotateCW:
    case NavRotateCCW:
        // The count is not wrapped at four quarter turns, so it can grow past 3 or go negative.
        if (v >= 1 && v <= s.I_count) s.image_rotation[v] += k == NavRotateCW ? 1 : -1;
        return skipAhead ? range.clamp(v + 1) : v;
    case NavNext:
        return v < s.I_count ? v + 1 : v;
    case NavLast:
        return range.maximum;
    default:
        return v;
    }
}

Picture plainBar(const Picture* strip, int barWidth, int barHeight) {
    Picture bar(barWidth, barHeight);
    if (strip && !strip->isNull()) bar.graphics().DrawPicture(*strip, 0, 0);
    return bar;
}

Picture pressedBar(const Picture* strip, int barWidth, int barHeight, int k, int lookWidth) {
    const int left = kBarButtonWidth * k;
    Picture overlay(barWidth, barHeight);
    overlay.graphics().ForeColor = QColor(0, 0, 0);
    overlay.graphics().FillRect(left + 1, 0, lookWidth, barHeight);
    Graphics& m = overlay.Mask().graphics();
    m.ForeColor = QColor(255, 255, 255);
    // White keeps the overlay's black off the bar; the greys let some through, more in the darker
    // band. Button 2 has left = 60, so its shading starts at x = 62.
    m.FillRect(0, 0, barWidth, barHeight);
    m.ForeColor = QColor(185, 185, 185);
    m.FillRect(left + 2, 2, lookWidth, barHeight - 4);
    m.ForeColor = QColor(170, 170, 170);
    m.FillRect(left + 2, 12, lookWidth, 9);

    Picture bar = plainBar(strip, barWidth, barHeight);
    bar.graphics().DrawPicture(overlay, 0, 0);
    return bar;
}

} // namespace veluma

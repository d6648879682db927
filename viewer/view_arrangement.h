#pragma once
// Where the View page's views, scroll bars and bars go for each View mode,
// computed from the EXIF list's current bounds and the second view's fixed
// top-left corner. Geometry only; the window applies the result to its controls.

#include <QRect>

namespace veluma {

// View modes, the list indexes of mode_select.
enum ViewMode : int {
    ModeExifEnabled = 0,
    ModeExifDisabled = 1,
    ModeComparePortrait = 2,
    ModeCompareLandscape = 3
};

struct ViewArrangementInput {
    int mode = ModeExifEnabled;
    bool viewPageShowing = true; // the mode's changes apply only then
    QRect list;                  // lb's bounds now (it follows the window by its anchors)
    QPoint origin{25, 39};       // the second view's left and top, never moved
    QRect mainPlay;              // main_play's bounds now (anchored, never moved)
    QPoint secondGrade;          // second_grade's left and top now
    int scrollBarHeight = 16;
};

struct ViewArrangement {
    QRect secondView, secondBar, mainView, mainBar;
    bool secondViewVisible = true;
    bool secondBarVisible = true;
    bool listVisible = true;
    bool mainPlayShown = true; // visible and enabled
    bool secondGradeShown = false;
    QPoint secondGrade; // left and top of second_grade
};

ViewArrangement arrangeViewPage(const ViewArrangementInput& in);

} // namespace veluma

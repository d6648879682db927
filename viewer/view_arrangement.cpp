/*
 * Computes the View page's geometry in two stages. It first lays both views side by side above the
 * EXIF list, then adjusts that base for the chosen mode, unless another page is showing. Nothing
 * is kept between calls, so the result depends on the input alone.
 */
#include "viewer/view_arrangement.h"

namespace veluma {

namespace {
// Half of a length as a whole number; odd lengths drop the half pixel.
int half(int length) {
    return length / 2;
}
} // namespace

ViewArrangement arrangeViewPage(const ViewArrangementInput& in) {
    const int X0 = in.origin.x(), Y0 = in.origin.y();
    const int L = in.list.left(), T = in.list.top(), W = in.list.width();
    const int sbH = in.scrollBarHeight;
    ViewArrangement a;

    // The side-by-side skeleton, whatever page is showing.
    const int H = T - Y0 - 22;
    // With the list's top at 500 and Y0 at 39, H is 439. The bar then starts at 478 and, 16 high,
    // ends 6 pixels above the list.
    a.secondView = QRect(X0, Y0, half(W), H);
    a.secondBar = QRect(X0, Y0 + H, half(W), sbH);
    a.mainView = QRect(X0 + a.secondView.width(), Y0, half(W), H);
    a.mainBar = QRect(a.mainView.left(), a.secondBar.top(), a.mainView.width(), sbH);
    a.secondGrade = in.secondGrade;

    if (!in.viewPageShowing) return a;

    switch (in.mode) {
    case ModeExifEnabled:
    case ModeExifDisabled:
        a.mainView = QRect(L, a.mainView.top(), W, a.mainView.height());
        a.mainBar = QRect(L, a.mainBar.top(), W, sbH);
        a.secondViewVisible = a.secondBarVisible = false;
        // The hidden list frees room below: the view grows by 75 and its bar moves down by the
        // same amount, so the two stay joined.
        if (in.mode == ModeExifDisabled) {
            a.mainView.setHeight(a.mainView.height() + 75);
            a.mainBar.moveTop(a.mainBar.top() + 75);
            a.listVisible = false;
        }
        break;
    case ModeComparePortrait:
        a.mainPlayShown = false;
        a.secondGradeShown = true;
        // The second grade takes the place of the play control, which this mode hides.
        a.secondGrade = in.mainPlay.topLeft();
        a.mainView.setHeight(a.mainView.height() + 75);
        a.mainBar.moveTop(a.mainBar.top() + 75);
        a.secondView.setHeight(a.secondView.height() + 75);
        a.secondBar.moveTop(a.secondBar.top() + 75);
        a.listVisible = false;
        break;
    case ModeCompareLandscape: {
        a.mainPlayShown = false;
        a.secondGradeShown = true;
        // The stacked views share the height that remains after the 50 pixels between them (22 +
        // 16 + 6 + 6). With H = 439 each gets 232: the second view starts at 39, the main one at
        // 321, and the main bar at 553, the same place as in the other modes without the list.
        const int H2 = half(H + 75 - 22 - 16 - 6 - 6);
        a.secondView = QRect(X0, Y0, W, H2);
        a.secondBar = QRect(X0, Y0 + H2, W, sbH);
        a.mainView = QRect(X0, Y0 + H2 + 50, W, H2);
        a.mainBar = QRect(X0, a.mainView.top() + H2, W, sbH);
        a.secondGrade = QPoint(in.mainPlay.left(), Y0 + H2 + 19);
        a.listVisible = false;
        break;
    }
    default:
        break;
    }
    return a;
}

} // namespace veluma

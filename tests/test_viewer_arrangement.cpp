// The View page's arrangement for its four modes, and the fitted drawing of a
// picture into a view.

#include <gtest/gtest.h>

#include "viewer/fitted_drawing.h"
#include "viewer/view_arrangement.h"

using namespace veluma;

namespace {
// The list and the navigation bar where the form's anchors put them in a window of w x h.
ViewArrangementInput inputFor(int mode, int w, int h, bool showing = true) {
    // Only the list and the navigation bar follow the window size. At 800 x 590 the list is at
    // (25, 462), 568 wide, and the bar at (24, 534).
    ViewArrangementInput in;
    in.mode = mode;
    in.viewPageShowing = showing;
    in.list = QRect(25, h - 128, w - 232, 65);
    in.mainPlay = QRect(24, h - 56, 183, 23);
    // The same starting point for every window size. Modes 2 and 3 must replace it, as their rows
    // expect.
    in.secondGrade = QPoint(24, 415);
    return in;
}
} // namespace

TEST(ViewArrangement, BoundsForEachModeAndWindowSize) {
    struct Row {
        int w, h, mode;
        QRect second, secondBar, main, mainBar;
        bool secondShown, listShown, playShown, secondGradeShown;
        QPoint secondGrade;
    };
    // The views are as wide as the list, 568 at 800 x 590. In mode 0 the scroll bar ends 6 above
    // the list (440 + 16 = 456, list at 462); in mode 1 it ends 3 above the navigation bar (531,
    // bar at 534). Mode 2 halves the width: 284 each, the main view starting at 25 + 284 = 309.
    // Mode 3 halves the height after taking off 50 between the views: (476 - 50) / 2 = 213, the
    // main view starting at 39 + 213 + 50 = 302.
    const Row rows[] = {
        {800, 590, 0, {}, {}, {25, 39, 568, 401}, {25, 440, 568, 16}, false, true, true, false, {}},
        {800,
         590,
         1,
         {},
         {},
         {25, 39, 568, 476},
         {25, 515, 568, 16},
         false,
         false,
         true,
         false,
         {}},
        {800,
         590,
         2,
         {25, 39, 284, 476},
         {25, 515, 284, 16},
         {309, 39, 284, 476},
         {309, 515, 284, 16},
         true,
         false,
         false,
         true,
         {24, 534}},
        {800,
         590,
         3,
         {25, 39, 568, 213},
         {25, 252, 568, 16},
         {25, 302, 568, 213},
         {25, 515, 568, 16},
         true,
         false,
         false,
         true,
         {24, 271}},
        {1000,
         700,
         0,
         {},
         {},
         {25, 39, 768, 511},
         {25, 550, 768, 16},
         false,
         true,
         true,
         false,
         {}},
        {1000,
         700,
         1,
         {},
         {},
         {25, 39, 768, 586},
         {25, 625, 768, 16},
         false,
         false,
         true,
         false,
         {}},
        {1000,
         700,
         2,
         {25, 39, 384, 586},
         {25, 625, 384, 16},
         {409, 39, 384, 586},
         {409, 625, 384, 16},
         true,
         false,
         false,
         true,
         {24, 644}},
        {1000,
         700,
         3,
         {25, 39, 768, 268},
         {25, 307, 768, 16},
         {25, 357, 768, 268},
         {25, 625, 768, 16},
         true,
         false,
         false,
         true,
         {24, 326}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.w << "x" << r.h << " mode " << r.mode);
        const ViewArrangement a = arrangeViewPage(inputFor(r.mode, r.w, r.h));
        EXPECT_EQ(a.mainView, r.main);
        EXPECT_EQ(a.mainBar, r.mainBar);
        EXPECT_EQ(a.secondViewVisible, r.secondShown);
        EXPECT_EQ(a.secondBarVisible, r.secondShown);
        // Rows with one view leave the second view's bounds empty, so these are compared only
        // where it is shown.
        if (r.secondShown) {
            EXPECT_EQ(a.secondView, r.second);
            EXPECT_EQ(a.secondBar, r.secondBar);
            EXPECT_EQ(a.secondGrade, r.secondGrade);
        }
        EXPECT_EQ(a.listVisible, r.listShown);
        EXPECT_EQ(a.mainPlayShown, r.playShown);
        EXPECT_EQ(a.secondGradeShown, r.secondGradeShown);
    }
}

TEST(ViewArrangement, OtherPageGetsOnlyTheSkeleton) {
    // The last argument says that another page is showing. The views then stand side by side at
    // half of 568, but with mode 0's height of 401, since the list stays visible.
    const ViewArrangement a = arrangeViewPage(inputFor(ModeExifEnabled, 800, 590, false));
    EXPECT_EQ(a.secondView, QRect(25, 39, 284, 401));
    EXPECT_EQ(a.secondBar, QRect(25, 440, 284, 16));
    EXPECT_EQ(a.mainView, QRect(309, 39, 284, 401));
    EXPECT_EQ(a.mainBar, QRect(309, 440, 284, 16));
    EXPECT_TRUE(a.secondViewVisible);
    EXPECT_TRUE(a.listVisible);
    EXPECT_TRUE(a.mainPlayShown);
    EXPECT_FALSE(a.secondGradeShown);
    // The same input gives the same bounds: nothing accumulates between calls.
    EXPECT_EQ(arrangeViewPage(inputFor(ModeExifDisabled, 800, 590)).mainView,
              arrangeViewPage(inputFor(ModeExifDisabled, 800, 590)).mainView);
}

TEST(FittedDrawing, WorkedExamples) {
    struct Row {
        int pw, ph;
        FitPlacement expected;
    };
    // A margin of 8 on each side leaves 552 x 385 of the 568 x 401 view, and the smaller ratio
    // sets the scale. For 450 x 300 that is 552 / 450 = 1.227 against 385 / 300 = 1.283, so the
    // height becomes 368 and y is 8 + 17 / 2, cut to 16. The portrait is centred by its uncut
    // width: 8 + (552 - 256.67) / 2 = 155.67 gives 155, where the cut 256 would give 156.
    const Row rows[] = {
        {450, 300, {8, 16, 552, 368, 0}},  // width limits
        {200, 385, {184, 8, 200, 385, 0}}, // height limits, unscaled
        {138, 96, {8, 8, 552, 384, 0}},    // enlarged four times
        {552, 385, {8, 8, 552, 385, 0}},   // equal ratios take the height branch
        {300, 450, {155, 8, 256, 385, 0}}, // portrait: 256.67 wide, centred across
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.pw << "x" << r.ph);
        const FitPlacement f = fitPicture(r.pw, r.ph, 568, 401);
        // Compares the four bounds only; the fifth member of FitPlacement is not checked.
        EXPECT_EQ(QRect(f.x, f.y, f.w, f.h),
                  QRect(r.expected.x, r.expected.y, r.expected.w, r.expected.h));
    }
    EXPECT_EQ(badgePlace(568, 401), QPoint(199, 67));
    EXPECT_EQ(badgeText(0, 0), "Loading 0 of 0");
    EXPECT_EQ(badgeText(3, 12), "Loading 3 of 12");
}

TEST(FittedDrawing, ComposedPanelPictureAndBadge) {
    Picture red(450, 300);
    red.graphics().ForeColor = QColor(255, 0, 0);
    red.graphics().FillRect(0, 0, 450, 300);
    // The true leaves the badge out, so the counts 5 and 9 have no effect here.
    const Picture plain = composeFitted(red, 568, 401, true, 5, 9);
    ASSERT_EQ(plain.Width(), 568);
    ASSERT_EQ(plain.Height(), 401);
    const auto px = [&](const Picture& p, int x, int y) { return QColor(p.image().pixel(x, y)); };
    EXPECT_EQ(px(plain, 0, 0), QColor(225, 225, 225)); // the ground shows in a top corner
    EXPECT_EQ(px(plain, 0, 400), QColor(46, 46, 46));  // bottom corners are square
    EXPECT_EQ(px(plain, 567, 400), QColor(46, 46, 46));
    EXPECT_EQ(px(plain, 10, 10), QColor(46, 46, 46));  // margin above the picture
    // The 450 x 300 picture is placed at (8, 16) with size 552 x 368, so it covers x 8 to 559 and
    // y 16 to 383. The checks below take its last pixel, then one step right and one step down,
    // where the panel must show.
    EXPECT_EQ(px(plain, 8, 16), QColor(255, 0, 0));    // picture's first pixel
    EXPECT_EQ(px(plain, 559, 383), QColor(255, 0, 0)); // and its last
    EXPECT_EQ(px(plain, 560, 383), QColor(46, 46, 46));
    EXPECT_EQ(px(plain, 559, 384), QColor(46, 46, 46));

    const Picture badged = composeFitted(red, 568, 401, false, 5, 9);
    // Inside the badge the dark face lies over the picture, nearly opaque.
    const QColor inBadge = px(badged, 199 + 4, 67 + 22);
    // The bare picture has a red of 255 here, so a value under 100 can come only from the dark
    // face over it.
    EXPECT_LT(inBadge.red(), 100);
    // x = 100 is left of the badge, which starts at 199, so the picture must be unchanged there.
    EXPECT_EQ(px(badged, 100, 200), QColor(255, 0, 0));
    // The counts change the picture only with the badge.
    EXPECT_EQ(composeFitted(red, 568, 401, true, 1, 2).image(), plain.image());
}

// Grading and navigation through the View page's bars, skip ahead, the
// rotation commands, and the Display Grades boxes.

#include <gtest/gtest.h>

#include "images/display_order.h"
#include "images/image_set_state.h"
#include "viewer/display_grades.h"
#include "viewer/grade_bars.h"
#include "viewer/rotation_commands.h"

using namespace veluma;

namespace {
ImageSetState setOf(std::initializer_list<int> grades) {
    ImageSetState s;
    int n = 0;
    for (int g : grades)
        s.thumb_grade[++n] = g;
    s.I_count = n;
    s.image_ready = n > 0;
    resetDisplayOrder(s);
    return s;
}
const GradeBoxes kAllTicked{true, true, true, true};
} // namespace

TEST(GradeBars, ButtonsAndReleases) {
    struct Row {
        int x, y, down;
        bool counts;
    };
    const Row rows[] = {
        {15, 10, 0, true},  {0, 10, 0, false},   {15, 0, 0, false}, // x = 0 and y = 0 are outside
        {45, 10, 1, true},  {65, 10, 1, false},                     // released on another button
        {122, 22, 4, true}, {123, 10, 4, false}, {15, 23, 0, false}, {-3, 10, 0, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(releaseCounts(r.x, r.y, 123, 23, r.down), r.counts) << r.x << "," << r.y;
    EXPECT_EQ(gradeOfButton(0), GradeA);
    EXPECT_EQ(gradeOfButton(3), GradeNone);
    EXPECT_EQ(gradeOfButton(4), -1); // the gap after the last button grades nothing
}

TEST(GradeBars, GradeFollowsItsDisplayBox) {
    ImageSetState s = setOf({0, 0, 0});
    GradeBoxes boxes = kAllTicked;
    boxes[GradeC] = false;
    ASSERT_TRUE(gradeImage(s, 2, 2, boxes)); // C while its box is clear: off the sheets
    EXPECT_EQ(s.thumb_grade[2], GradeC);
    EXPECT_TRUE(s.suppress_thumb[2]);
    ASSERT_TRUE(gradeImage(s, 2, 0, boxes)); // A afterwards puts it back
    EXPECT_EQ(s.thumb_grade[2], GradeA);
    EXPECT_FALSE(s.suppress_thumb[2]);
    boxes[GradeNone] = false;
    ASSERT_TRUE(gradeImage(s, 1, 3, boxes)); // no grade takes cs_no_grade
    EXPECT_EQ(s.thumb_grade[1], GradeNone);
    EXPECT_TRUE(s.suppress_thumb[1]);

    // The gap after the fourth button changes nothing at all.
    EXPECT_FALSE(gradeImage(s, 3, 4, boxes));
    EXPECT_FALSE(s.suppress_thumb[3]);
    EXPECT_EQ(s.thumb_grade[3], GradeNone);
    EXPECT_FALSE(gradeImage(s, 0, 0, boxes)); // no image
}

TEST(GradeBars, NavigationRotationAndSkipAhead) {
    ImageSetState s = setOf({0, 0, 0, 0});
    const ScrollRange range{1, 4};
    EXPECT_EQ(navigate(s, NavFirst, 3, range, false), 1);
    EXPECT_EQ(navigate(s, NavPrevious, 1, range, false), 1);
    EXPECT_EQ(navigate(s, NavPrevious, 3, range, true), 2); // never skips ahead
    EXPECT_EQ(navigate(s, NavNext, 4, range, true), 4);
    EXPECT_EQ(navigate(s, NavNext, 2, range, false), 3);
    EXPECT_EQ(navigate(s, NavLast, 2, range, false), 4);
    EXPECT_EQ(navigate(s, 6, 2, range, true), 2); // past the last button: nothing

    // Five clockwise turns store 5 (a quarter turn), one back stores 4 (unturned).
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(navigate(s, NavRotateCW, 2, range, false), 2);
    EXPECT_EQ(s.image_rotation[2], 5);
    EXPECT_EQ(clockwiseTurns(s.image_rotation[2]), 1);
    EXPECT_EQ(navigate(s, NavRotateCCW, 2, range, false), 2);
    EXPECT_EQ(s.image_rotation[2], 4);
    EXPECT_EQ(clockwiseTurns(s.image_rotation[2]), 0);

    // With skip ahead a rotation turns v, then shows v + 1; at the last image it stays.
    EXPECT_EQ(navigate(s, NavRotateCCW, 3, range, true), 4);
    EXPECT_EQ(s.image_rotation[3], -1);
    EXPECT_EQ(navigate(s, NavRotateCW, 4, range, true), 4);
    EXPECT_EQ(s.image_rotation[4], 1);

    EXPECT_EQ(afterGrade(2, range, true), 3);
    EXPECT_EQ(afterGrade(4, range, true), 4);
    EXPECT_EQ(afterGrade(2, range, false), 2);
}

TEST(GradeBars, PressedLookDarkensTheButton) {
    Picture strip(123, 23);
    strip.graphics().ForeColor = QColor(200, 200, 200);
    strip.graphics().FillRect(0, 0, 123, 23);
    const Picture bar = pressedBar(&strip, 123, 23, 1, 30);
    const auto grey = [&](int x, int y) { return QColor(bar.image().pixel(x, y)).red(); };
    EXPECT_EQ(grey(31, 10), 200);                  // the column x = 30k + 1 stays unchanged
    EXPECT_EQ(grey(45, 1), 200);                   // above the darkened rows
    EXPECT_NEAR(grey(45, 5), 200 * 185 / 255, 2);  // black at 70/255
    EXPECT_NEAR(grey(45, 15), 200 * 170 / 255, 2); // and 85/255 lower down
    EXPECT_GT(grey(61, 5), 200);                   // the light line right of it
    EXPECT_EQ(grey(20, 10), 200);                  // other buttons untouched
    // Without a strip picture the bar is still drawn.
    EXPECT_EQ(pressedBar(nullptr, 35, 23, 1, 33).Width(), 35);
}

TEST(RotationCommands, TextsAndModulo) {
    EXPECT_EQ(singleTurnSteps("Rotate 180"), 2);
    EXPECT_EQ(singleTurnSteps("Rotate 90 CW"), 1);
    EXPECT_EQ(singleTurnSteps("Rotate 90 CCW"), -1);
    EXPECT_TRUE(isRotationCommand("Rotate 90 CW"));
    EXPECT_TRUE(isRotationCommand("Batch Rotate..."));
    EXPECT_TRUE(isRotationCommand("Reset All Rotations..."));
    EXPECT_FALSE(isRotationCommand("Export And Scale Images..."));
    // A stored count of either sign turns by its remainder.
    const int rows[][2] = {{4, 0}, {-4, 0}, {5, 1}, {-5, 3}, {-1, 3}, {6, 2}, {-6, 2}, {3, 3}};
    for (const auto& r : rows)
        EXPECT_EQ(clockwiseTurns(r[0]), r[1]) << r[0];
    EXPECT_EQ(batchStep(true, false, false), 1);
    EXPECT_EQ(batchStep(false, true, false), -1);
    EXPECT_EQ(batchStep(false, false, true), 2);
}

TEST(RotationCommands, BatchByGradeAndReset) {
    ImageSetState s = setOf({0, 1, 2, 3, 1, 0});
    std::vector<int> shown;
    int turns = 0;
    BatchChoice onlyA;
    onlyA.all = false;
    onlyA.gradeA = true;
    onlyA.step = -1;
    const int last = batchRotate(
        s, onlyA, [&](int i) { shown.push_back(i); }, [&] { ++turns; });
    EXPECT_EQ(last, 5);
    EXPECT_EQ(shown, (std::vector<int>{2, 5}));
    EXPECT_EQ(turns, 6); // one hand-back per image, taken or not
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(s.image_rotation[i], (i == 2 || i == 5) ? -1 : 0);

    BatchChoice none;
    none.all = false; // "Rotate Select Images" with no box ticked
    EXPECT_EQ(batchRotate(s, none, {}, {}), 0);

    BatchChoice all; // the first use: every image a quarter turn clockwise
    all.gradeA = true;
    batchRotate(s, all, {}, {});
    EXPECT_EQ(s.image_rotation[1], 1);
    EXPECT_EQ(s.image_rotation[2], 0);

    shown.clear();
    resetRotations(s, [&](int i) { shown.push_back(i); }, {});
    EXPECT_EQ(shown.back(), 6);
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(s.image_rotation[i], 0);
}

TEST(DisplayGrades, BoxChangesOnlyItsGrade) {
    ImageSetState s = setOf({0, 1, 2, 2, 3});
    s.suppress_thumb[5] = true; // kept off by hand
    applyGradeBox(s, GradeB, false);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(s.suppress_thumb[i], i == 3 || i == 4 || i == 5) << i;
    applyGradeBox(s, GradeC, true); // ticking clears hand-set flags of its grade too
    EXPECT_FALSE(s.suppress_thumb[5]);
    ImageSetState empty;
    applyGradeBox(empty, GradeNone, false);
    EXPECT_FALSE(empty.suppress_thumb[0]);
}

TEST(DisplayGrades, HiddenGradeSortsToTheEnd) {
    // Five images graded 0, 1, 2, 2, 3 in display order; clearing "B" moves the
    // two B images to the end, keeping their order, and the others keep theirs.
    ImageSetState s = setOf({0, 1, 2, 2, 3});
    applyGradeBox(s, GradeB, false);
    display_order::thumb_sort(s.thumb_order, s.I_count, s.suppress_thumb);
    const int expected[] = {1, 2, 5, 3, 4};
    for (int p = 1; p <= 5; ++p)
        EXPECT_EQ(s.thumb_order[p], expected[p - 1]) << p;
    // Ticking it again clears the flags but leaves the order as it is.
    applyGradeBox(s, GradeB, true);
    display_order::thumb_sort(s.thumb_order, s.I_count, s.suppress_thumb);
    for (int p = 1; p <= 5; ++p)
        EXPECT_EQ(s.thumb_order[p], expected[p - 1]) << p;
}

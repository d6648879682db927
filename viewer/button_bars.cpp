// The View page's button bars: the navigation bar, the two grade bars and the
// skip toggle. A press shows the pressed look at once; a release on the same
// button inside the bar acts.

#include <QScrollBar>

#include "app/embedded_pictures.h"
#include "mainwindow/window1.h"
#include "viewer/grade_bars.h"

using namespace veluma;

namespace {

void paintBar(Canvas* bar, const Picture* strip) {
    // The picture is requested at the bar's current width and height on each call, so a resized
    // bar is painted at its new size.
    bar->graphics().DrawPicture(plainBar(strip, bar->width(), bar->height()), 0, 0);
}

// Draws the pressed look onto the bar and shows it without waiting for a repaint.
void showPressed(Canvas* bar, const Picture* strip, int k, int lookWidth) {
    bar->graphics().DrawPicture(pressedBar(strip, bar->width(), bar->height(), k, lookWidth), 0, 0);
    // Qt's repaint() paints at once instead of waiting for the event loop, and must not be called
    // recursively from within a paint, hence the test.
    if (!insidePaint()) bar->repaint();
}

ScrollRange rangeOf(const QScrollBar* sb) {
    return {sb->minimum(), sb->maximum()};
}

const Picture* skipFace(bool on) {
    return on ? pictures::Skip_Yellow() : pictures::Skip();
}

} // namespace

// --- Grade bars -------------------------------------------------------------

namespace {
// Collects the four box states, indexed by grade, for gradeImage. A box whose pointer is null
// counts as unticked.
GradeBoxes gradeBoxes(const Window1& w) {
    GradeBoxes boxes{};
    boxes[GradeNone] = w.cs_no_grade && w.cs_no_grade->Value();
    boxes[GradeA] = w.cs_grade_a && w.cs_grade_a->Value();
    boxes[GradeB] = w.cs_grade_b && w.cs_grade_b->Value();
    boxes[GradeC] = w.cs_grade_c && w.cs_grade_c->Value();
    return boxes;
}
} // namespace

void Window1::main_grade_Paint(Graphics&) {
    paintBar(main_grade, pictures::GradeBar());
}

// Remembers the pressed button for main_grade_MouseUp, which hands it to releaseCounts. The four
// bars share down_button, so it holds only the latest press.
bool Window1::main_grade_MouseDown(int x, int) {
    down_button = barButton(x);
    showPressed(main_grade, pictures::GradeBar(), down_button, kBarButtonWidth);
    return true;
}

void Window1::main_grade_MouseUp(int x, int y) {
    if (image_ready &&
        releaseCounts(x, y, main_grade->width(), main_grade->height(), down_button)) {
        // Read before grading, so that the grade and the later advance both start from the same
        // position.
        const int v = view_sb_main->value();
        if (gradeImage(*this, v, barButton(x), gradeBoxes(*this))) {
            super_thumb_scroll(thumb_select_cv, thumb_select_sb->value());
            // With grade_advance off, the view stays on the image just graded; with it on,
            // afterGrade picks the next position from v and the scroll bar's range.
            if (grade_advance) view_sb_main->setValue(afterGrade(v, rangeOf(view_sb_main), true));
        }
    }
    // Done even when the release does not count, because the pressed look drawn on mouse down has
    // to be replaced by the plain bar.
    main_grade->Refresh();
}

void Window1::main_grade_MouseEnter() {
    status->setTextPlain(QStringLiteral("Set image grades to be used in contact sheet"));
}

void Window1::second_grade_Paint(Graphics&) {
    paintBar(second_grade, pictures::GradeBar());
}

bool Window1::second_grade_MouseDown(int x, int) {
    down_button = barButton(x);
    showPressed(second_grade, pictures::GradeBar(), down_button, kBarButtonWidth);
    return true;
}

// Follows main_grade_MouseUp, but reads and advances view_sb_second, the second view's own
// position.
void Window1::second_grade_MouseUp(int x, int y) {
    if (image_ready &&
        releaseCounts(x, y, second_grade->width(), second_grade->height(), down_button)) {
        const int v = view_sb_second->value();
        if (gradeImage(*this, v, barButton(x), gradeBoxes(*this)) && grade_advance)
            view_sb_second->setValue(afterGrade(v, rangeOf(view_sb_second), true));
    }
    second_grade->Refresh();
}

// --- Navigation bar ---------------------------------------------------------

void Window1::main_play_Paint(Graphics&) {
    paintBar(main_play, pictures::MainBar());
}

bool Window1::main_play_MouseDown(int x, int) {
    // A press with no image ready, or with a list index of 2 or more, is accepted but neither
    // drawn nor recorded. down_button then keeps an older value, so main_play_MouseUp has to
    // repeat both tests.
    if (!image_ready || mode_select->ListIndex() >= 2) return true;
    down_button = barButton(x);
    showPressed(main_play, pictures::MainBar(), down_button, kBarButtonWidth);
    return true;
}

void Window1::main_play_MouseUp(int x, int y) {
    if (image_ready && mode_select->ListIndex() < 2 &&
        releaseCounts(x, y, main_play->width(), main_play->height(), down_button)) {
        const int v = view_sb_main->value();
        const int next = navigate(*this, barButton(x), v, rangeOf(view_sb_main), grade_advance);
        // When navigate returns v itself, the scroll bar is left alone.
        if (next != v) view_sb_main->setValue(next);
    }
    // Refreshes the whole window, not just main_play.
    Refresh();
}

void Window1::main_play_MouseEnter() {
    status->setTextPlain(QStringLiteral("Tools To Index and Rotate images"));
}

void Window1::main_play_MouseExit() {
    status->setTextPlain(QString());
}

// --- Skip toggle ------------------------------------------------------------

void Window1::skip_button_Paint(Graphics&) {
    paintBar(skip_button, skipFace(grade_advance));
}

bool Window1::skip_button_MouseDown(int x, int) {
    down_button = barButton(x);
    // The face shown is still that of the current state, as grade_advance flips only on release.
    showPressed(skip_button, skipFace(grade_advance), down_button, 33);
    return true;
}

void Window1::skip_button_MouseUp(int x, int y) {
    if (image_ready &&
        releaseCounts(x, y, skip_button->width(), skip_button->height(), down_button))
        grade_advance = !grade_advance;
    // Comes after the flip, so the repaint picks the face for the new state: Skip_Yellow when on,
    // Skip when off.
    skip_button->Refresh();
}

void Window1::skip_button_MouseEnter() {
    status->setTextPlain(QStringLiteral("Set skip ahead while Grading and Rotating"));
}

void Window1::skip_button_MouseExit() {
    status->setTextPlain(QString());
}

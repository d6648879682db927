// The Contact Sheet page's "Display Grades" boxes: ticked when the window
// opens, and on each change they mark or unmark every image of their grade,
// sort the marked ones to the end of the display order and redraw the sheet.

#include "mainwindow/window1.h"
#include "viewer/display_grades.h"

using namespace veluma;

namespace {
void applyBox(Window1& w, const CheckBox* box, int grade) {
    applyGradeBox(w, grade, box->Value());
    w.thumb_sort();
    w.panel_contact_sheet(veluma::kScreen);
}
} // namespace

void Window1::cs_grade_a_Open() {
    cs_grade_a->setValue(true);
}
void Window1::cs_grade_b_Open() {
    cs_grade_b->setValue(true);
}
void Window1::cs_grade_c_Open() {
    cs_grade_c->setValue(true);
}
void Window1::cs_no_grade_Open() {
    cs_no_grade->setValue(true);
}

void Window1::cs_grade_a_Action() {
    applyBox(*this, cs_grade_a, GradeA);
}
void Window1::cs_grade_b_Action() {
    applyBox(*this, cs_grade_b, GradeB);
}
void Window1::cs_grade_c_Action() {
    applyBox(*this, cs_grade_c, GradeC);
}
void Window1::cs_no_grade_Action() {
    applyBox(*this, cs_no_grade, GradeNone);
}

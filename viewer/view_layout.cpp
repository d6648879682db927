// Applying the View page's arrangement for the current View mode to its controls.

#include <QScrollBar>

#include "mainwindow/window1.h"
#include "viewer/view_arrangement.h"

using namespace veluma;

// Gathers the controls' present bounds, has the arrangement computed from them, and applies it.
void Window1::setup_canvas_view() {
    ViewArrangementInput in;
    in.mode = mode_select->ListIndex();
    in.viewPageShowing = TabPanel1->Value() == ViewPage;
    in.list = lb->geometry();
    // This corner is read back on each call and every mode returns it unchanged, so repeated calls
    // do not make the views drift.
    in.origin = view_cv_second->geometry().topLeft();
    in.mainPlay = main_play->geometry();
    in.secondGrade = second_grade->geometry().topLeft();
    in.scrollBarHeight = view_sb_main->height();
    const ViewArrangement a = arrangeViewPage(in);

    // Bounds are set before visibility, so a control that reappears is already in its new place.
    view_cv_second->setGeometry(a.secondView);
    view_sb_second->setGeometry(a.secondBar);
    view_cv_main->setGeometry(a.mainView);
    view_sb_main->setGeometry(a.mainBar);
    second_grade->move(a.secondGrade);

    view_cv_second->setVisible(a.secondViewVisible);
    view_sb_second->setVisible(a.secondBarVisible);
    view_cv_main->setVisible(true);
    view_sb_main->setVisible(true);
    main_grade->setEnabled(true);
    main_grade->setVisible(true);
    main_play->setVisible(a.mainPlayShown);
    main_play->setEnabled(a.mainPlayShown);
    second_grade->setEnabled(a.secondGradeShown);
    second_grade->setVisible(a.secondGradeShown);
    lb->setVisible(a.listVisible);

    // Makes the next draw_slide load again even for the same image, since the view's size may have
    // changed.
    window_refresh = true;
}

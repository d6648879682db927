// The View page: the main and second view canvases with their scroll bars,
// the EXIF list, the grade, navigation and skip buttons and the view mode menu.

#include <QScrollBar>

#include "mainwindow/form_build.h"

using namespace formbuild;

// Registers one builder per control of the View page in builders_, keyed by the control's name; no
// control exists until its builder is run. A builder creates the widget on the page, stores the
// pointer in the window's member of the same name and routes the widget's events to handler
// methods of the window. The page lookup is copied into each builder and evaluated when that
// builder runs, so TabPanel1 must exist by then. The builders stand alone except the one for
// mode_select, which uses three controls built by others and must run after them.
void Window1::addViewPageBuilders() {
    auto page = [this] { return TabPanel1->page(ViewPage); };

    // The two canvases share top and height and sit side by side: this one spans x 25 to 310 (25 +
    // 285) and view_cv_main starts at 316, which leaves a gap of 6.
    builders_["view_cv_second"] = [this, page] {
        auto* cv = view_cv_second =
            canvas(*this, page(), "view_cv_second", 25, 39, 285, 360, L | T | R | B);
        cv->MouseExit = fromControl(cv, [this] { view_cv_second_MouseExit(); });
        cv->MouseEnter = fromControl(cv, [this] { view_cv_second_MouseEnter(); });
        cv->Paint = fromControl(cv, [this](Graphics& g) { view_cv_second_Paint(g); });
        cv->MouseWheel = fromControl(cv, [this](int x, int y, int dx, int dy) {
            return view_cv_second_MouseWheel(x, y, dx, dy);
        });
    };
    builders_["view_cv_main"] = [this, page] {
        auto* cv = view_cv_main =
            canvas(*this, page(), "view_cv_main", 316, 39, 269, 360, L | T | R | B);
        cv->MouseExit = fromControl(cv, [this] { view_cv_main_MouseExit(); });
        cv->MouseEnter = fromControl(cv, [this] { view_cv_main_MouseEnter(); });
        cv->MouseDown =
            fromControl(cv, [this](int x, int y) { return view_cv_main_MouseDown(x, y); });
        cv->Paint = fromControl(cv, [this](Graphics& g) { view_cv_main_Paint(g); });
        cv->MouseWheel = fromControl(cv, [this](int x, int y, int dx, int dy) {
            return view_cv_main_MouseWheel(x, y, dx, dy);
        });
    };
    builders_["lb"] = [this, page] {
        auto* list = lb = placed(*this, new Listbox(4, page()), "lb", 25, 462, 568, 65, L | R | B);
        list->setFont(programFont(QStringLiteral("System"), 10));
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // A disabled widget gets no mouse or key input in Qt, so the list only displays; its cells
        // are still painted through the hook below.
        list->setEnabled(false);
        list->CellBackgroundPaint = fromControl(list, [this](Graphics& g, int row, int column) {
            return lb_CellBackgroundPaint(g, row, column);
        });
    };
    builders_["view_sb_main"] = [this, page] {
        auto* sb = view_sb_main =
            scrollBar(*this, page(), "view_sb_main", 316, 398, 269, 16, L | R | B);
        sb->setEnabled(false);
        // valueChanged fires for changes made in code as well as by the user, so the arrow keys,
        // which call setValue in Event_KeyDown, reach the same handler. Setting the value the bar
        // already has emits nothing.
        connect(sb, &QScrollBar::valueChanged, this,
                fromControl(sb, [this](int) { view_sb_main_ValueChanged(); }));
    };
    builders_["view_sb_second"] = [this, page] {
        auto* sb = view_sb_second =
            scrollBar(*this, page(), "view_sb_second", 24, 398, 286, 16, L | B);
        sb->setEnabled(false);
        connect(sb, &QScrollBar::valueChanged, this,
                fromControl(sb, [this](int) { view_sb_second_ValueChanged(); }));
    };
    builders_["main_grade"] = [this, page] {
        auto* cv = main_grade = canvas(*this, page(), "main_grade", 424, 534, 123, 23, R | B);
        cv->Paint = fromControl(cv, [this](Graphics& g) { main_grade_Paint(g); });
        cv->MouseDown =
            fromControl(cv, [this](int x, int y) { return main_grade_MouseDown(x, y); });
        cv->MouseUp = fromControl(cv, [this](int x, int y) { main_grade_MouseUp(x, y); });
        cv->MouseEnter = fromControl(cv, [this] { main_grade_MouseEnter(); });
    };
    builders_["main_play"] = [this, page] {
        auto* cv = main_play = canvas(*this, page(), "main_play", 24, 534, 183, 23, L | B);
        cv->Paint = fromControl(cv, [this](Graphics& g) { main_play_Paint(g); });
        cv->MouseDown = fromControl(cv, [this](int x, int y) { return main_play_MouseDown(x, y); });
        cv->MouseUp = fromControl(cv, [this](int x, int y) { main_play_MouseUp(x, y); });
        cv->MouseEnter = fromControl(cv, [this] { main_play_MouseEnter(); });
        cv->MouseExit = fromControl(cv, [this] { main_play_MouseExit(); });
    };
    builders_["second_grade"] = [this, page] {
        auto* cv = second_grade = canvas(*this, page(), "second_grade", 24, 415, 123, 23, R | B);
        // Starts hidden and disabled, so it neither paints nor takes clicks until other code turns
        // both on.
        cv->setVisible(false);
        cv->setEnabled(false);
        cv->Paint = fromControl(cv, [this](Graphics& g) { second_grade_Paint(g); });
        cv->MouseDown =
            fromControl(cv, [this](int x, int y) { return second_grade_MouseDown(x, y); });
        cv->MouseUp = fromControl(cv, [this](int x, int y) { second_grade_MouseUp(x, y); });
    };
    builders_["skip_button"] = [this, page] {
        auto* cv = skip_button = canvas(*this, page(), "skip_button", 559, 534, 35, 23, R | B);
        cv->Paint = fromControl(cv, [this](Graphics& g) { skip_button_Paint(g); });
        cv->MouseDown =
            fromControl(cv, [this](int x, int y) { return skip_button_MouseDown(x, y); });
        cv->MouseUp = fromControl(cv, [this](int x, int y) { skip_button_MouseUp(x, y); });
        cv->MouseEnter = fromControl(cv, [this] { skip_button_MouseEnter(); });
        cv->MouseExit = fromControl(cv, [this] { skip_button_MouseExit(); });
    };
    builders_["mode_select"] = [this, page] {
        // The order of the entries is a contract: ListIndex feeds viewMode in imageMenuState, and
        // imageMenuList treats 2 and above as the compare modes. An entry put in front of Image
        // Compare Portrait would shift that boundary.
        auto* m = mode_select = popupMenu(
            *this, page(), "mode_select",
            {QStringLiteral("EXIF Enabled"), QStringLiteral("EXIF Disabled"),
             QStringLiteral("Image Compare Portrait"), QStringLiteral("Image Compare Landscape")},
            212, 538, 170, 19, L | B);
        connect(m, &PopupMenu::Change, this, fromControl(m, [this] { mode_select_Change(); }));
        // Tab order of the page: lb, view_sb_main, view_sb_second, mode_select.
        setTabOrder(lb, view_sb_main);
        // Each call places its second widget right after its first, so the calls must run in chain
        // order, and lb and both scroll bars must already be built.
        setTabOrder(view_sb_main, view_sb_second);
        setTabOrder(view_sb_second, mode_select);
    };
}

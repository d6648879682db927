// The main window as built: its single instance and construction values, the
// form's controls by name, a table of key controls taken from the design, the
// anchoring on resize, and the change events of programmatic sets.

#include <gtest/gtest.h>

#include <set>

#include <QApplication>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include "mainwindow/window1.h"
#include "support/test_support.h"

using namespace veluma;

namespace {

// Gives the cases access to the window and looks up its controls by name, with places measured in
// window coordinates.
class WindowForm : public testing_support::ShellTest {
  protected:
    Window1& window() { return Window1::instance(); }
    // A control's own geometry is relative to its parent, which may be a group box or a paper
    // frame. Mapping to the content widget makes nested controls comparable with the design table;
    // the control must therefore lie below content.
    QRect windowRect(QWidget* c) {
        Window1& w = window();
        return QRect(c->mapTo(w.content, QPoint(0, 0)), c->size());
    }
    // Index -1 means a control that is not part of a control array. The result is null when no
    // control has that name and index.
    QWidget* control(const char* name, int index = -1) {
        return findControl(window().content, QString::fromLatin1(name), index);
    }
};

// Reads the caption according to the kind of control, since each kind keeps it elsewhere; for a
// popup menu it is the text of the chosen row. qobject_cast gives null for the wrong kind, and a
// control of no listed kind yields an empty string.
QString captionOf(QWidget* c) {
    if (auto* s = qobject_cast<StaticText*>(c)) return s->text();
    if (auto* b = qobject_cast<QAbstractButton*>(c)) return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(c)) return g->title();
    if (auto* p = qobject_cast<PopupMenu*>(c)) return p->Text();
    return QString();
}

} // namespace

TEST_F(WindowForm, TheAccessorMakesOneWindowAndLaterCallsChangeNothing) {
    Window1& w = window();
    // A value differing from the initial 0 would be lost if the second call built or reset the
    // window. The control count catches controls being created twice.
    w.I_count = 5;
    const int controls = w.content->findChildren<QWidget*>().size();
    Window1& again = Window1::instance();
    EXPECT_EQ(&w, &again);
    EXPECT_EQ(again.I_count, 5);
    EXPECT_EQ(again.content->findChildren<QWidget*>().size(), controls);
}

TEST_F(WindowForm, ConstructionValuesAndArrayBounds) {
    Window1& w = window();
    EXPECT_EQ(w.I_count, 0);
    EXPECT_FALSE(w.image_ready);
    EXPECT_EQ(w.water_mark_image_name, QStringLiteral("n/a"));
    EXPECT_EQ(w.pl_image_state, 1);
    EXPECT_EQ(w.pl_text_state, 1);
    EXPECT_EQ(w.el_rccw_state, 1);
    EXPECT_EQ(w.el_rcw_state, 1);
    EXPECT_EQ(w.pl_remove_state, 0);
    EXPECT_TRUE(w.watermark_compute);
    EXPECT_TRUE(w.First_Open_Picture);
    EXPECT_FALSE(w.watermark_load);
    // Index 2048 is valid in every array over image numbers and in the libraries.
    for (auto* a : {&w.g_file, &w.g_file2, &w.thumb_caption, &w.mask_file, &w.overlay_file}) {
        // Valid indexes are 0 to 2048, which makes 2049 slots. Access is checked, so the next
        // index throws instead of reading past the end.
        EXPECT_TRUE((*a)[2048].isEmpty());
        EXPECT_THROW((*a)[2049], std::out_of_range);
    }
    EXPECT_EQ(w.Thumb_buff[2048], nullptr);
    EXPECT_EQ(w.mask_buff[2048], nullptr);
    EXPECT_EQ(w.overlay_buff[2048], nullptr);
    EXPECT_FALSE(w.suppress_thumb[2048]);
    EXPECT_EQ(w.image_rotation[2048], 0);
    EXPECT_EQ(w.thumb_grade[2048], 0);
    // Frames and texts each have slots 0 to 100, all empty at the start; index 101 throws.
    for (int i = 0; i <= 100; ++i) {
        EXPECT_EQ(w.box[i], nullptr);
        EXPECT_EQ(w.text_box[i], nullptr);
    }
    EXPECT_THROW(w.box[101], std::out_of_range);
    EXPECT_THROW(w.text_box[101], std::out_of_range);
    // The watermark location arrays end at index 11, so 12 is the first index that throws.
    EXPECT_FALSE(w.water_mark_location[11]);
    EXPECT_THROW(w.water_mark_image_location[12], std::out_of_range);
}

TEST_F(WindowForm, WindowAttributesAndTheFivePages) {
    Window1& w = window();
    EXPECT_EQ(w.windowTitle(), QStringLiteral(" Veluma"));
    // The initial size is also the minimum, so the anchored controls are never squeezed below
    // their design places.
    EXPECT_EQ(w.content->size(), QSize(800, 590));
    EXPECT_EQ(w.content->minimumSize(), QSize(800, 590));
    // The window has minimize and maximize buttons but no close button.
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    ASSERT_EQ(w.TabPanel1->PanelCount(), 5);
    const QStringList titles = {"View", "Contact Sheet", "Page Layout", "Event Layout", "Info"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(w.TabPanel1->tabBar()->tabText(i), titles[i]);
    EXPECT_EQ(w.TabPanel1->Value(), 0);
}

// Looks up each name and index pair of the creation order below the content widget.
TEST_F(WindowForm, EveryControlOfTheCreationOrderIsFoundByName) {
    Window1& w = window();
    std::set<QWidget*> seen;
    for (const Window1::ControlName& c : Window1::creationOrder()) {
        QWidget* found = findControl(w.content, c.name, c.index);
        ASSERT_NE(found, nullptr) << c.name.toStdString() << " " << c.index;
        // insert() reports false for a widget seen before, so two entries that lead to the same
        // control fail here.
        EXPECT_TRUE(seen.insert(found).second) << c.name.toStdString();
    }
    EXPECT_EQ(seen.size(), Window1::creationOrder().size());
    // The photo sizes form a control array with indexes 0 to 5. The lookup must give the same
    // objects as the window's own array.
    for (int i = 0; i <= 5; ++i) {
        auto* r = findControlAs<RadioButton>(w.content, "pl_photo_size", i);
        ASSERT_NE(r, nullptr) << i;
        EXPECT_EQ(r, w.pl_photo_size[i]);
        EXPECT_EQ(r->parentWidget(), w.GroupBox3);
    }
    // A member of a control array is not found by its bare name, and an index past the last member
    // gives null rather than a neighbour.
    EXPECT_EQ(findControl(w.content, "pl_photo_size"), nullptr);
    EXPECT_EQ(findControl(w.content, "pl_photo_size", 6), nullptr);

    // The Contact Sheet page holds 54 controls, the Page Layout page 51 control objects.
    auto countOn = [&](int page) {
        int n = 0;
        for (const Window1::ControlName& c : Window1::creationOrder()) {
            // Climbs from the control to the ancestor that is a direct child of content. For a
            // control on a page that is the page itself, however deeply groups nest it; a control
            // placed directly on the window ends at itself and counts for no page.
            QWidget* p = findControl(w.content, c.name, c.index);
            while (p && p->parentWidget() && p->parentWidget() != w.content)
                p = p->parentWidget();
            if (p == w.TabPanel1->page(page)) ++n;
        }
        return n;
    };
    EXPECT_EQ(countOn(Window1::ContactSheetPage), 54);
    EXPECT_EQ(countOn(Window1::PageLayoutPage), 51);
}

TEST_F(WindowForm, KeyControlsHaveTheirDesignedKindPlaceAndCaption) {
    // One control of the design. A null caption means the caption is not checked, while "" demands
    // an empty one. An empty rect means the control has no place to check, as with timers and
    // contextual menus.
    struct Row {
        const char* name;
        int index;
        const char* kind;
        QRect rect;
        const char* caption;
    };
    const Row rows[] = {
        {"thumb_select_cv", -1, "veluma::Canvas", {619, 19, 154, 549}, nullptr},
        {"TabPanel1", -1, "veluma::TabPanel", {12, 5, 592, 563}, nullptr},
        {"thumb_select_sb", -1, "QScrollBar", {773, 18, 16, 549}, nullptr},
        {"status", -1, "veluma::StaticText", {12, 573, 547, 12}, ""},
        {"view_cv_second", -1, "veluma::Canvas", {25, 39, 285, 360}, nullptr},
        {"lb", -1, "veluma::Listbox", {25, 462, 568, 65}, nullptr},
        {"view_sb_second", -1, "QScrollBar", {24, 398, 286, 16}, nullptr},
        {"second_grade", -1, "veluma::Canvas", {24, 415, 123, 23}, nullptr},
        {"mode_select", -1, "veluma::PopupMenu", {212, 538, 170, 19}, "EXIF Enabled"},
        {"cs_options_group", -1, "QGroupBox", {403, 34, 184, 336}, "Layout Options"},
        {"cs_punch_off", -1, "veluma::CheckBox", {414, 98, 137, 20}, "Hole Punch Offset"},
        {"cs_imagename_size", -1, "veluma::BevelButton", {529, 120, 25, 18}, " Size"},
        {"cs_watermark", -1, "veluma::CheckBox", {414, 198, 140, 20}, "Watermark Images "},
        {"BevelButton2", -1, "veluma::BevelButton", {528, 219, 55, 18}, "Options"},
        {"cs_start_number", -1, "veluma::EditField", {558, 160, 25, 18}, nullptr},
        {"cs_rotation_default", -1, "veluma::RadioButton", {419, 392, 74, 22}, "Default "},
        {"cs_rotation_tall", -1, "veluma::RadioButton", {419, 412, 66, 25}, "All Tall"},
        {"cs_grade_a", -1, "veluma::CheckBox", {415, 462, 80, 20}, "Grade\"A\""},
        {"cs_no_grade", -1, "veluma::CheckBox", {501, 482, 80, 20}, "No Grade"},
        {"contact_sheet_cv", -1, "veluma::Canvas", {39, 50, 255, 398}, nullptr},
        {"cs_hi_res_pb", -1, "QProgressBar", {403, 513, 182, 12}, nullptr},
        {"GroupBox3", -1, "QGroupBox", {403, 34, 184, 140}, nullptr},
        {"pl_photo_size", 5, "veluma::RadioButton", {416, 117, 18, 20}, ""},
        {"pl_photo_size", 2, "veluma::RadioButton", {510, 76, 70, 21}, nullptr},
        {"pl_scale_menu", -1, "veluma::PopupMenu", {409, 55, 87, 15}, "Scale To Fit"},
        {"tweek", -1, "veluma::UpDownArrows", {566, 138, 13, 23}, nullptr},
        {"pl_punch_off", -1, "veluma::CheckBox", {415, 199, 132, 20}, "Hole Punch Offest"},
        {"pl_snap_option", -1, "veluma::BevelButton", {527, 419, 25, 18}, nullptr},
        {"page_layout_cv", -1, "veluma::Canvas", {39, 50, 255, 393}, nullptr},
        {"pl_hi_res_pb", -1, "QProgressBar", {403, 530, 181, 12}, nullptr},
        {"paper5", -1, "QFrame", {27, 34, 280, 416}, nullptr},
        {"event_layout_cv", -1, "veluma::Canvas", {39, 44, 255, 393}, nullptr},
        {"event_list", -1, "veluma::Listbox", {420, 56, 151, 146}, nullptr},
        {"comment_field", -1, "QPlainTextEdit", {420, 214, 152, 52}, nullptr},
        {"GroupBox5", -1, "QGroupBox", {403, 34, 184, 244}, "Event Layouts"},
        {"Separator1", -1, "QFrame", {25, 192, 567, 4}, nullptr},
        {"StaticText24", -1, "veluma::StaticText", {181, 129, 116, 13}, "Contact The Auther:"},
        {"Canvas12", -1, "veluma::Canvas", {38, 75, 120, 93}, nullptr},
        {"Timer2", -1, "veluma::Timer", {}, nullptr},
        {"layout_cm1", -1, "veluma::ContextualMenu", {}, nullptr},
    };
    for (const Row& r : rows) {
        // Adds name and index to every failure in this round, as the checks themselves do not
        // mention them.
        SCOPED_TRACE(std::string(r.name) + " " + std::to_string(r.index));
        QWidget* c = control(r.name, r.index);
        ASSERT_NE(c, nullptr);
        // The kind is compared by class name including the namespace, and a class derived from it
        // passes too.
        EXPECT_TRUE(c->inherits(r.kind)) << c->metaObject()->className();
        // The page layouts place these at every opening (the View page's second view
        // and its scroll bar, the paper and canvas of the contact sheet, the page
        // layout and the event layout); their design place is what the form keeps for them.
        static const QStringList laidOutNames = {
            "view_cv_second", "view_sb_second", "contact_sheet_cv", "paper1_L",
            "page_layout_cv", "paper3_L",       "paper5",           "event_layout_cv"};
        const bool laidOut = laidOutNames.contains(QString(r.name));
        // A rect written as {} has no width and no height, so isNull() is true and the check is
        // skipped.
        if (!r.rect.isNull()) {
            EXPECT_EQ(laidOut ? window().form->designRect(c) : windowRect(c), r.rect);
        }
        if (r.caption) {
            // Captions must match character for character, so the trailing blank in "Default "
            // counts.
            EXPECT_EQ(captionOf(c), QString::fromUtf8(r.caption));
        }
    }
    Window1& w = window();
    // Enclosing controls.
    EXPECT_EQ(w.contact_sheet_cv->parentWidget(), w.paper1_L);
    EXPECT_EQ(w.page_layout_cv->parentWidget(), w.paper3_L);
    EXPECT_EQ(w.event_layout_cv->parentWidget(), w.paper5);
    EXPECT_EQ(w.event_list->parentWidget(), w.GroupBox5);
    EXPECT_EQ(w.cs_grade_b->parentWidget(), w.cs_grade_group);
    EXPECT_EQ(w.pl_cropmarks->parentWidget(), w.pl_options_group);
    // Design states.
    EXPECT_FALSE(w.second_grade->isVisibleTo(w.content));
    EXPECT_FALSE(w.second_grade->isEnabled());
    EXPECT_FALSE(w.lb->isEnabled());
    EXPECT_FALSE(w.view_sb_main->isEnabled());
    EXPECT_EQ(w.view_sb_main->maximum(), 1);
    EXPECT_EQ(w.view_sb_main->pageStep(), 10);
    EXPECT_TRUE(w.comment_field->isReadOnly());
    EXPECT_TRUE(w.MAIL->font().underline());
    EXPECT_TRUE(w.StaticText24->font().bold());
    EXPECT_EQ(w.cs_gap->ListCount(), 9);
    EXPECT_EQ(w.cs_rows->List(13), QStringLiteral("30"));
    EXPECT_EQ(w.mode_select->List(3), QStringLiteral("Image Compare Landscape"));
    EXPECT_EQ(w.cs_hi_res_pb->maximum(), 100);
    EXPECT_FALSE(w.cs_hi_res_pb->isVisibleTo(w.content));
    EXPECT_EQ(w.Timer2->Period(), 1000);
    EXPECT_EQ(w.Timer4->Period(), 1000);
    // A control of a page shows only while its page is selected.
    w.Show();
    QApplication::processEvents();
    EXPECT_TRUE(w.view_cv_main->isVisible());
    EXPECT_FALSE(w.event_list->isVisible());
    // The thumbnail strip belongs to the window and not to a page, so it stays visible when the
    // page changes; the version text does too.
    EXPECT_TRUE(w.thumb_select_cv->isVisible());
    w.TabPanel1->setValue(Window1::EventLayoutPage);
    EXPECT_TRUE(w.event_list->isVisible());
    EXPECT_FALSE(w.view_cv_main->isVisible());
    EXPECT_TRUE(w.VersionText->isVisible());
    EXPECT_FALSE(w.Timer2->isVisible());

    // The window's own controls lie over the shown page and take its presses.
    for (int page : {Window1::ViewPage, Window1::EventLayoutPage}) {
        w.TabPanel1->setValue(page);
        // childAt returns the topmost visible child at a point, so the middle of the strip shows
        // which control would receive a press there.
        const QPoint strip = windowRect(w.thumb_select_cv).center();
        EXPECT_EQ(w.content->childAt(strip), w.thumb_select_cv) << page;
        const QPoint list = windowRect(w.event_list).center();
        if (page == Window1::EventLayoutPage) {
            QWidget* found = w.content->childAt(list);
            // The hit may be a widget inside the list box, such as its viewport, so a descendant
            // counts as the list itself.
            EXPECT_TRUE(found == w.event_list || w.event_list->isAncestorOf(found));
        }
    }
}

TEST_F(WindowForm, ResizingMovesAndGrowsControlsAsTheirAnchorsSay) {
    Window1& w = window();
    w.Show();
    QApplication::processEvents();
    // The extra size is added to the window as it stands after showing, so the content grows by
    // the same 100 x 60, from 800 x 590 to 900 x 650.
    const QSize before = w.size();
    w.resize(before + QSize(100, 60));
    QApplication::processEvents();
    // The expected places hold only for this content size, so another size ends the test here.
    ASSERT_EQ(w.content->size(), QSize(900, 650));
    // A control anchored on both opposite sides grows, one anchored only right or bottom moves.
    // TabPanel1 has all four, so 592 x 563 becomes 692 x 623. The strip is tied to top, right and
    // bottom, so x goes from 619 to 719 and its height from 549 to 609. The status line is tied to
    // left and bottom, so only y changes, from 573 to 633.
    struct Row {
        const char* name;
        int index;
        QRect rect; // the design place moved by dw = 100, dh = 60 as the anchors say
    };
    // (The views of the View page are placed by that page's own layout, not by anchors.)
    const Row rows[] = {
        {"TabPanel1", -1, {12, 5, 692, 623}},          // L T R B
        {"thumb_select_cv", -1, {719, 19, 154, 609}},  // T R B
        {"thumb_select_sb", -1, {873, 18, 16, 609}},   // T R B
        {"status", -1, {12, 633, 547, 12}},            // L B
        {"VersionText", -1, {719, 632, 154, 16}},      // R B
        {"lb", -1, {25, 522, 668, 65}},                // L R B
        {"main_grade", -1, {524, 594, 123, 23}},       // R B
        {"paper1_L", -1, {28, 40, 280, 416}},          // none
        {"cs_options_group", -1, {503, 34, 184, 336}}, // T R
        {"cs_rows", -1, {549, 54, 45, 22}},            // T R, inside its group
        {"cs_grade_a", -1, {515, 462, 80, 20}},
        {"cs_hi_res_pb", -1, {503, 513, 182, 12}},
        {"paper_text_size1", -1, {127, 550, 125, 16}}, // R B
        {"pl_photo_size", 3, {610, 96, 70, 20}},
        {"tweek", -1, {666, 138, 13, 23}},
        {"pl_text", -1, {601, 502, 80, 16}},
        {"paper_text_size2", -1, {27, 548, 125, 16}},  // L B
        {"paper5", -1, {27, 34, 280, 416}},            // L T
        {"GroupBox5", -1, {503, 34, 184, 244}},        // T R
        {"print_text_size3", -1, {248, 541, 158, 16}}, // R B
        {"Separator1", -1, {25, 192, 667, 4}},         // L T R
        {"MAIL", -1, {181, 139, 143, 15}},             // L T
    };
    // Places are compared in window coordinates, so a control inside a group shows the group's
    // movement as well: cs_rows moves along with its options group.
    for (const Row& r : rows) {
        QWidget* c = control(r.name, r.index);
        ASSERT_NE(c, nullptr) << r.name;
        EXPECT_EQ(windowRect(c), r.rect) << r.name << " " << r.index;
    }
}

TEST_F(WindowForm, ProgrammaticSetsRaiseTheChangeEvents) {
    Window1& w = window();
    // The spies are attached before the first set, since a spy counts only what is raised after it
    // was made.
    QSignalSpy rows(w.cs_rows, &PopupMenu::Change);
    w.cs_rows->setListIndex(2);
    w.cs_rows->setListIndex(2); // the same value again still raises Change
    EXPECT_EQ(rows.count(), 2);

    QSignalSpy box(w.pl_manual, &CheckBox::Action);
    w.pl_manual->setValue(true);
    w.pl_manual->setValue(true);
    EXPECT_EQ(box.count(), 2);

    // The rotation choice and the photo sizes are each one choice within their group.
    w.cs_rotation_tall->setValue(true);
    // Choosing one rotation must clear the other, without the test touching the first button
    // again.
    w.cs_rotation_wide->setValue(true);
    EXPECT_FALSE(w.cs_rotation_tall->Value());
    EXPECT_TRUE(w.cs_rotation_wide->Value());
    // Only button 5 is watched. Setting button 0 first must not raise its event, so the count is 1
    // after both sets.
    QSignalSpy size(w.pl_photo_size[5], &RadioButton::Action);
    w.pl_photo_size[0]->setValue(true);
    w.pl_photo_size[5]->setValue(true);
    EXPECT_EQ(size.count(), 1);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(w.pl_photo_size[i]->Value()) << i;

    QSignalSpy page(w.TabPanel1, &TabPanel::Change);
    w.TabPanel1->setValue(Window1::PageLayoutPage);
    EXPECT_EQ(page.count(), 1);
    EXPECT_EQ(w.TabPanel1->Value(), 2);

    // The scroll bar uses Qt's own signal, which is raised only when the value really changes,
    // unlike the popup menu and check box above.
    QSignalSpy scroll(w.contact_sheet_sb, &QScrollBar::valueChanged);
    w.contact_sheet_sb->setValue(1);
    EXPECT_EQ(scroll.count(), 1);

    // Setting a whole text raises a single change event.
    QSignalSpy typed(w.pl_width, &EditField::TextChange);
    w.pl_width->setTextValue(QStringLiteral("4"));
    EXPECT_EQ(typed.count(), 1);
}

TEST_F(WindowForm, CanvasEventsAreBoundAsTheFormLists) {
    Window1& w = window();
    // Spells out the handlers set on a canvas, one letter each in a fixed order: paint, down,
    // drag, up, wheel, enter, exit, drop. The strings are compared whole, so an extra handler
    // fails just like a missing one.
    auto bound = [](Canvas* c) {
        QString s;
        if (c->Paint) s += "P";
        if (c->MouseDown) s += "D";
        if (c->MouseDrag) s += "G";
        if (c->MouseUp) s += "U";
        if (c->MouseWheel) s += "W";
        if (c->MouseEnter) s += "E";
        if (c->MouseExit) s += "X";
        if (c->DropObject) s += "O";
        return s;
    };
    EXPECT_EQ(bound(w.thumb_select_cv), "PDWEX");
    EXPECT_EQ(bound(w.view_cv_second), "PWEX");
    EXPECT_EQ(bound(w.contact_sheet_cv), "PDGUWEX");
    // Of the canvases checked here, only the page layout canvas has a drop handler of its own.
    EXPECT_EQ(bound(w.page_layout_cv), "PDGUWEXO");
    EXPECT_EQ(bound(w.paper1_L), "P");
    EXPECT_EQ(bound(w.pl_remove), "PDU");
    EXPECT_EQ(bound(w.pl_image), "PDUEX");
    EXPECT_EQ(bound(w.main_grade), "PDUE");
    EXPECT_EQ(bound(w.CW), "PDU");
    EXPECT_EQ(bound(w.Canvas12), "PD");
    EXPECT_EQ(bound(w.cs_caption_clr), "PD");
    EXPECT_TRUE(w.lb->CellBackgroundPaint != nullptr);
    EXPECT_TRUE(w.cs_start_number->KeyDown != nullptr);
    EXPECT_TRUE(w.tweek->MouseEnter != nullptr);
}

TEST_F(WindowForm, TheBorderSizeMenuGetsItsRowsWhenItOpens) {
    Window1& w = window();
    // The rows are read by index below, so the count has to be right before going on.
    ASSERT_EQ(w.cs_border_size_menu->MenuCount(), 3);
    EXPECT_EQ(w.cs_border_size_menu->List(0), QStringLiteral("4 pt"));
    EXPECT_EQ(w.cs_border_size_menu->List(2), QStringLiteral("12 pt"));
}

// The texts are rebuilt by setup_pagesize(), so it has to be called again after each change of
// margin or unit.
TEST_F(WindowForm, PaperReadoutsFollowThePageSetupAndTheUnit) {
    Window1& w = window();
    ASSERT_TRUE(w.pagesetup);
    w.photo_type = true;
    // Two margins of 36 points take 72 points, one inch, off the width.
    w.margin_left = w.margin_right = 36;
    w.setup_pagesize();
    const PrinterSetup& p = *w.pagesetup;
    // Formats a length the way the window does, so the expected texts follow the chosen unit. The
    // flag adds the unit name, which is wanted only after the second length of a pair.
    auto L = [&](int points, bool unit) { return w.point_to_length(points, 2, unit); };
    const QString paper = "Paper: " + L(p.PageWidth(), false) + " x " + L(p.PageHeight(), true);
    EXPECT_EQ(w.paper_text_size1->text(), paper);
    EXPECT_EQ(w.paper_text_size2->text(), paper);
    EXPECT_EQ(w.paper_text_size3->text(), paper);
    // Only the contact sheet's readout subtracts the margins. The page layout and event layout
    // readouts give the full printable width.
    EXPECT_EQ(w.print_text_size1->text(),
              "Printable Area: " + L(p.Width() - 72, false) + " x " + L(p.Height(), true));
    EXPECT_EQ(w.print_text_size2->text(),
              "Printable Area: " + L(p.Width(), false) + " x " + L(p.Height(), true));
    EXPECT_EQ(w.print_text_size3->text(), w.print_text_size2->text());
    EXPECT_TRUE(w.paper_text_size1->text().endsWith(" in"));
    // The flag chooses the unit: true gives inches, false centimetres.
    w.photo_type = false;
    w.setup_pagesize();
    EXPECT_TRUE(w.paper_text_size2->text().endsWith(" cm"));
}

// Needs no window. The waits run the event loop, and without it the timer could not fire.
TEST(FormControls, TimerModesFireOnceRepeatOrStayOff) {
    Timer t;
    int fired = 0;
    QObject::connect(&t, &Timer::Action, [&] { ++fired; });
    t.setPeriod(5);
    t.setMode(Timer::ModeSingle);
    // Waits for the first firing before looking at the mode, because the timer stays in single
    // mode until then.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fired > 0; }, 30000));
    EXPECT_EQ(t.Mode(), Timer::ModeOff); // a one-shot timer turns itself off
    EXPECT_FALSE(t.isRunning());
    // 60 ms are twelve periods of 5 ms, enough for an unwanted second firing to show.
    QTest::qWait(60); // many periods more: a one-shot fires no second time
    EXPECT_EQ(fired, 1);
    t.setMode(Timer::ModeMultiple);
    // The counter stands at 1, so reaching 4 takes three more firings, which a one-shot timer
    // could not give.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired >= 4; }, 30000)); // it goes on firing
    EXPECT_EQ(t.Mode(), Timer::ModeMultiple);
    t.setMode(Timer::ModeOff);
    // The count is taken after the timer is switched off, so any later firing would make the two
    // numbers differ.
    const int stopped = fired;
    QTest::qWait(30);
    EXPECT_EQ(fired, stopped);
}

// Clearing the selection with -1 raises Change just as choosing a row does, so the two calls give
// a count of 2.
TEST(FormControls, ListboxRaisesChangeOnProgrammaticSelection) {
    Listbox list(1);
    list.AddRow(QStringLiteral("Wedding"));
    list.AddRow(QStringLiteral("Portrait"));
    QSignalSpy change(&list, &Listbox::Change);
    list.setListIndex(1);
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(list.Cell(1, 0), QStringLiteral("Portrait"));
    list.setListIndex(-1);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(change.count(), 2);
}

TEST(FormControls, EditFieldKeyDownMayTakeAKey) {
    EditField e;
    // A handler that returns true takes the key and the field never gets it. Typing "axb"
    // therefore leaves "ab".
    e.KeyDown = [](const QString& key) { return key == QLatin1String("x"); };
    QTest::keyClicks(&e, QStringLiteral("axb"));
    EXPECT_EQ(e.Text(), QStringLiteral("ab"));
}

// The digit filters of the start number and the custom size fields see the
// keys that type no character too: what they swallow does not move the cursor.
TEST_F(WindowForm, NumberFieldFiltersDecideAboutKeysThatTypeNothing) {
    Window1& w = window();
    // Keyboard focus is given only in an active window, and the rows below depend on it.
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    struct Row {
        EditField* field;
        Qt::Key key;
        int cursor; // where the cursor stands before the key
        const char* after;
    };
    // Each row starts from "12", sends the key and then types 3, whose place shows whether the
    // cursor moved. With the cursor at 2, a swallowed Left gives "123", while a Left that gets
    // through moves it to 1 and gives "132". Backspace at 2 leaves "1", then "13". A swallowed End
    // at 0 leaves the 3 in front, "312".
    const Row rows[] = {
        // The start number takes digits, Tab, Return and Backspace only.
        {w.cs_start_number, Qt::Key_Left, 2, "123"},
        {w.cs_start_number, Qt::Key_Home, 2, "123"},
        {w.cs_start_number, Qt::Key_End, 0, "312"},
        {w.cs_start_number, Qt::Key_Backspace, 2, "13"},
        // The custom sizes also take the left and right arrows, but not Home and End.
        {w.pl_width, Qt::Key_Left, 2, "132"},
        {w.pl_width, Qt::Key_Home, 2, "123"},
        {w.pl_height, Qt::Key_End, 0, "312"},
        {w.pl_height, Qt::Key_Right, 0, "132"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.field->objectName().toStdString() << " key " << r.key);
        // A disabled control takes no focus, so the field is enabled first, whatever state the
        // form gave it.
        r.field->setEnabled(true);
        r.field->setTextValue(QStringLiteral("12"));
        r.field->setFocus();
        // The cursor is placed after the text and the focus are set, since either could move it.
        r.field->setCursorPosition(r.cursor);
        // Both keys go to the focus widget, so the row means something only if that is this field.
        ASSERT_EQ(QApplication::focusWidget(), r.field);
        QTest::keyClick(QApplication::focusWidget(), r.key);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_3, Qt::NoModifier);
        EXPECT_EQ(r.field->Text(), QString::fromLatin1(r.after));
    }
}

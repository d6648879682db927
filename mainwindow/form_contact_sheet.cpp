// The Contact Sheet page: the sheet preview on its paper with the sheet scroll
// bar and readouts, and the settings column of "Layout Options", "Image
// Rotation" and "Display Grades" with the progress bar below them.

#include <QScrollBar>

#include "mainwindow/form_build.h"

using namespace formbuild;

namespace {
// The popups for rows and for columns share this list. Up to "10" the text is the position plus
// one, then it jumps: position 9 reads "10" and position 10 reads "15". A count can't be worked
// out from the position alone.
const QStringList kRowCounts = {"1", "2", "3",  "4",  "5",  "6",  "7",
                                "8", "9", "10", "15", "20", "25", "30"};
// Entry 0 is a word and the others carry their unit, so an entry is not a bare number: position 4
// reads "8 pt". The gap popup of the Page Layout page spells out the same nine entries, and both
// lists must be edited together to stay alike.
const QStringList kGaps = {"None",  "1 pt",  "2 pt",  "4 pt", "8 pt",
                           "12 pt", "16 pt", "20 pt", "36 pt"};
const QString kGeneva = QStringLiteral("Geneva");
const QString kSystem = QStringLiteral("System");
} // namespace

// Fills builders_ with one closure per control and creates nothing itself. A control comes into
// being when its closure runs, so the running order decides what exists: TabPanel1 before anything
// that calls page(), a group box before its members, paper1_L before contact_sheet_cv. Opening
// code isn't run here either; it is queued in openHandlers_ in the order the controls are made.
void Window1::addContactSheetBuilders() {
    // Looks the page up when a builder runs, not now, since TabPanel1 is itself made by a builder
    // and may not be set yet.
    auto page = [this] { return TabPanel1->page(ContactSheetPage); };

    // A check box of the page whose Open and Action go to its two handlers.
    auto box = [this](QWidget* parent, CheckBox*& member, const char* name, const char* caption,
                      int left, int top, int width, int height, void (Window1::*open)(),
                      void (Window1::*action)(), double size = 12) {
        // member refers to the window's own pointer, so this assignment is what lets the handlers
        // reach the control later; c is a local copy for the wiring below.
        CheckBox* c = member = checkBox(*this, parent, name, QString::fromUtf8(caption), left, top,
                                        width, height, T | R, size);
        // A null open queues nothing. The method pointer is captured by value because the
        // parameter is gone when the handler runs. The queue follows creation order, so moving a
        // builder in the running order moves its opening code too.
        if (open) openHandlers_.push_back(fromControl(c, [this, open] { (this->*open)(); }));
        // There is no null test for action, so the caller has to pass a real method. With this as
        // the context object, Qt drops the connection when the window is destroyed.
        connect(c, &CheckBox::Action, this, fromControl(c, [this, action] { (this->*action)(); }));
    };
    // Fixes the parent and the height of 18 for the small buttons of "Layout Options".
    // cs_options_group is read when a builder calls the helper, so the group must have been built
    // by then.
    auto bevel = [this](BevelButton*& member, const char* name, const char* caption, int left,
                        int top, int width, void (Window1::*open)(), void (Window1::*action)()) {
        BevelButton* b = member = bevelButton(
            *this, cs_options_group, name, QString::fromUtf8(caption), left, top, width, 18, T | R);
        if (open) openHandlers_.push_back(fromControl(b, [this, open] { (this->*open)(); }));
        connect(b, &BevelButton::Action, this,
                fromControl(b, [this, action] { (this->*action)(); }));
    };
    auto radio = [this](RadioButton*& member, const char* name, const char* caption, int left,
                        int top, int width, int height, void (Window1::*open)(),
                        void (Window1::*action)()) {
        RadioButton* r = member =
            radioButton(*this, cs_rotation_group, name, QString::fromUtf8(caption), left, top,
                        width, height, T | R);
        // Queued without the null test that the two helpers above have, so a radio button needs an
        // open handler: calling a null method pointer is undefined.
        openHandlers_.push_back(fromControl(r, [this, open] { (this->*open)(); }));
        connect(r, &RadioButton::Action, this,
                fromControl(r, [this, action] { (this->*action)(); }));
    };
    // Returns the new canvas because the swatches differ in their handlers: cs_caption_clr has
    // opening code, border_canvas and keyline_canvas have none. The calling builder attaches them
    // itself.
    auto swatch = [this](Canvas*& member, const char* name, int left, int top) {
        return member = canvas(*this, cs_options_group, name, left, top, 25, 18, T | R);
    };

    // Table 1 and Table 3: the group boxes with the rotation choice.
    builders_["cs_rotation_group"] = [this, page] {
        // Members are given in the same coordinates as their group, not from the group's corner.
        // This box spans 403 to 587 across and 375 to 440 down; "All Wide" at 498, 412 with 74 by
        // 25 ends at 572, 437, inside it.
        cs_rotation_group = groupBox(*this, page(), "cs_rotation_group",
                                     QStringLiteral("Image Rotation"), 403, 375, 184, 65, T | R);
    };
    // [=, this] copies the radio helper into the builder. The helper is a local of this method and
    // gone by the time the builder runs, so a capture by reference would dangle.
    builders_["cs_rotation_tall"] = [=, this] {
        radio(cs_rotation_tall, "cs_rotation_tall", "All Tall", 419, 412, 66, 25,
              &Window1::cs_rotation_tall_Open, &Window1::cs_rotation_tall_Action);
    };
    builders_["cs_rotation_wide"] = [=, this] {
        radio(cs_rotation_wide, "cs_rotation_wide", "All Wide", 498, 412, 74, 25,
              &Window1::cs_rotation_wide_Open, &Window1::cs_rotation_wide_Action);
    };
    builders_["cs_rotation_default"] = [=, this] {
        radio(cs_rotation_default, "cs_rotation_default", "Default ", 419, 392, 74, 22,
              &Window1::cs_rotation_default_Open, &Window1::cs_rotation_default_Action);
    };
    builders_["cs_rotation_custom"] = [=, this] {
        radio(cs_rotation_custom, "cs_rotation_custom", "Custom", 498, 392, 74, 22,
              &Window1::cs_rotation_custom_Open, &Window1::cs_rotation_custom_Action);
    };
    // Must run before the builders that name cs_options_group. They pass the pointer's value of
    // that moment as the parent, and a later assignment would not move them.
    builders_["cs_options_group"] = [this, page] {
        cs_options_group = groupBox(*this, page(), "cs_options_group",
                                    QStringLiteral("Layout Options"), 403, 34, 184, 336, T | R);
    };

    // Table 2: the members of "Layout Options".
    builders_["cs_punch_off"] = [=, this] {
        box(cs_options_group, cs_punch_off, "cs_punch_off", "Hole Punch Offset", 414, 98, 137, 20,
            &Window1::cs_punch_off_Open, &Window1::cs_punch_off_Action);
    };
    builders_["cs_image_name"] = [=, this] {
        box(cs_options_group, cs_image_name, "cs_image_name", "File Name", 414, 118, 81, 20,
            &Window1::cs_image_name_Open, &Window1::cs_image_name_Action);
    };
    builders_["cs_path_name"] = [=, this] {
        box(cs_options_group, cs_path_name, "cs_path_name", "Path Name", 414, 138, 91, 20,
            &Window1::cs_path_name_Open, &Window1::cs_path_name_Action);
    };
    builders_["cs_page_number"] = [=, this] {
        box(cs_options_group, cs_page_number, "cs_page_number", "Page Number", 414, 158, 104, 20,
            &Window1::cs_page_number_Open, &Window1::cs_page_number_Action);
    };
    // Right aligned, so the text ends at 405 + 39 = 444, five pixels before the popup at 449.
    // "Rows" has the same left edge and width and lines up with it.
    builders_["StaticText5"] = [this] {
        StaticText5 = staticText(*this, cs_options_group, "StaticText5", QStringLiteral("Gap"), 405,
                                 80, 39, 14, T | R, kGeneva, 12, AlignRight);
    };
    builders_["cs_gap"] = [this] {
        auto* m = cs_gap =
            popupMenu(*this, cs_options_group, "cs_gap", kGaps, 449, 79, 58, 22, T | R);
        connect(m, &PopupMenu::Change, this, fromControl(m, [this] { cs_gap_Change(); }));
    };
    builders_["cs_page_caption"] = [=, this] {
        box(cs_options_group, cs_page_caption, "cs_page_caption", "Page Caption", 414, 178, 107, 20,
            &Window1::cs_page_caption_Open, &Window1::cs_page_caption_Action);
    };
    builders_["cs_page_color"] = [=, this] {
        box(cs_options_group, cs_page_color, "cs_page_color", "Page Color", 414, 278, 91, 20,
            &Window1::cs_page_color_Open, &Window1::cs_page_color_Action);
    };
    builders_["cs_drop_shadow"] = [=, this] {
        box(cs_options_group, cs_drop_shadow, "cs_drop_shadow", "Drop Shadow", 414, 218, 107, 20,
            &Window1::cs_drop_shadow_Open, &Window1::cs_drop_shadow_Action);
    };
    builders_["cs_rows"] = [this] {
        auto* m = cs_rows =
            popupMenu(*this, cs_options_group, "cs_rows", kRowCounts, 449, 54, 45, 22, T | R);
        openHandlers_.push_back(fromControl(m, [this] { cs_rows_Open(); }));
        connect(m, &PopupMenu::Change, this, fromControl(m, [this] { cs_rows_Change(); }));
    };
    // Takes kRowCounts as well, so rows and columns offer the same choices. Opening code is queued
    // for cs_rows but not for this popup.
    builders_["cs_cols"] = [this] {
        auto* m = cs_cols =
            popupMenu(*this, cs_options_group, "cs_cols", kRowCounts, 533, 54, 45, 22, T | R);
        connect(m, &PopupMenu::Change, this, fromControl(m, [this] { cs_cols_Change(); }));
    };
    builders_["StaticText1"] = [this] {
        StaticText1 = staticText(*this, cs_options_group, "StaticText1", QStringLiteral("Rows"),
                                 405, 58, 39, 14, T | R, kGeneva, 12, AlignRight);
    };
    builders_["StaticText2"] = [this] {
        StaticText2 = staticText(*this, cs_options_group, "StaticText2", QStringLiteral("Cols"),
                                 493, 58, 36, 14, T | R, kGeneva, 12, AlignRight);
    };
    builders_["cs_auto_level"] = [=, this] {
        box(cs_options_group, cs_auto_level, "cs_auto_level", "Auto Level Color", 414, 318, 131, 20,
            &Window1::cs_auto_level_Open, &Window1::cs_auto_level_Action);
    };
    builders_["cs_keyline"] = [=, this] {
        box(cs_options_group, cs_keyline, "cs_keyline", "Key Line", 414, 238, 75, 20,
            &Window1::cs_keyline_Open, &Window1::cs_keyline_Action);
    };
    // The buttons of the file name row are 25 wide on a step of 29: 500, 529 and 558, with 4
    // pixels between them. A new width or position has to keep to that step.
    builders_["cs_imagename_size"] = [=, this] {
        bevel(cs_imagename_size, "cs_imagename_size", " Size", 529, 120, 25,
              &Window1::cs_imagename_size_Open, &Window1::cs_imagename_size_Action);
    };
    builders_["cs_imagename_font"] = [=, this] {
        bevel(cs_imagename_font, "cs_imagename_font", "Font", 558, 120, 25,
              &Window1::cs_imagename_font_Open, &Window1::cs_imagename_font_Action);
    };
    builders_["cs_caption_size"] = [=, this] {
        bevel(cs_caption_size, "cs_caption_size", " Size", 526, 343, 25,
              &Window1::cs_caption_size_Open, &Window1::cs_caption_size_Action);
    };
    builders_["cs_caption_font"] = [=, this] {
        bevel(cs_caption_font, "cs_caption_font", "Font", 556, 343, 25,
              &Window1::cs_caption_font_Open, &Window1::cs_caption_font_Action);
    };
    builders_["cs_caption"] = [this] {
        cs_caption = staticText(*this, cs_options_group, "cs_caption", QStringLiteral("Captions"),
                                407, 343, 55, 19, T | R, kGeneva, 12, AlignRight);
    };
    builders_["cs_caption_clr"] = [=, this] {
        Canvas* cv = swatch(cs_caption_clr, "cs_caption_clr", 466, 343);
        // MouseDown and Paint are callables stored in the canvas, not signals, so a second
        // assignment would replace the first handler. MouseDown also hands the method's result
        // back to the canvas.
        cv->MouseDown =
            fromControl(cv, [this](int x, int y) { return cs_caption_clr_MouseDown(x, y); });
        openHandlers_.push_back(fromControl(cv, [this] { cs_caption_clr_Open(); }));
        cv->Paint = fromControl(cv, [this](Graphics& g) { cs_caption_clr_Paint(g); });
    };
    builders_["cs_caption_position"] = [=, this] {
        bevel(cs_caption_position, "cs_caption_position", "Left", 496, 343, 25,
              &Window1::cs_caption_position_Open, &Window1::cs_caption_position_Action);
    };
    builders_["cs_watermark"] = [=, this] {
        box(cs_options_group, cs_watermark, "cs_watermark", "Watermark Images ", 414, 198, 140, 20,
            &Window1::cs_watermark_Open, &Window1::cs_watermark_Action);
    };
    builders_["cs_punch_location"] = [=, this] {
        bevel(cs_punch_location, "cs_punch_location", "Left", 558, 100, 25,
              &Window1::cs_punch_location_Open, &Window1::cs_punch_location_Action);
    };
    builders_["cs_start_number"] = [this] {
        auto* e = cs_start_number =
            editField(*this, cs_options_group, "cs_start_number", 558, 160, 25, 18, T | R, 10);
        // Connected before the opening code is even queued, so a text change made by
        // cs_start_number_Open finds the handler in place.
        connect(e, &EditField::TextChange, this,
                fromControl(e, [this] { cs_start_number_TextChange(); }));
        openHandlers_.push_back(fromControl(e, [this] { cs_start_number_Open(); }));
        e->KeyDown =
            fromControl(e, [this](const QString& key) { return cs_start_number_KeyDown(key); });
    };
    builders_["StaticText3"] = [this] {
        // Two lines, "Start" and "With".
        StaticText3 =
            staticText(*this, cs_options_group, "StaticText3", QStringLiteral("Start\nWith"), 525,
                       157, 29, 28, T | R, kSystem, 9, AlignCentre, false, true);
    };
    builders_["cs_background"] = [=, this] {
        box(cs_options_group, cs_background, "cs_background", "Background Image", 414, 298, 137, 20,
            &Window1::cs_background_Open, &Window1::cs_background_Action);
    };
    builders_["BevelButton2"] = [this] {
        // The width of 55 takes this button from 528 to 583, the right edge that the 25 wide
        // buttons at 558 reach too. It queues no opening code.
        auto* b = BevelButton2 = bevelButton(*this, cs_options_group, "BevelButton2",
                                             QStringLiteral("Options"), 528, 219, 55, 18, T | R);
        connect(b, &BevelButton::Action, this, fromControl(b, [this] { BevelButton2_Action(); }));
    };
    builders_["cs_border"] = [=, this] {
        box(cs_options_group, cs_border, "cs_border", "Image Border", 414, 258, 107, 20,
            &Window1::cs_border_Open, &Window1::cs_border_Action);
    };
    builders_["border_canvas"] = [=, this] {
        Canvas* cv = swatch(border_canvas, "border_canvas", 558, 259);
        cv->MouseDown =
            fromControl(cv, [this](int x, int y) { return border_canvas_MouseDown(x, y); });
        cv->Paint = fromControl(cv, [this](Graphics& g) { border_canvas_Paint(g); });
    };
    builders_["keyline_canvas"] = [=, this] {
        Canvas* cv = swatch(keyline_canvas, "keyline_canvas", 558, 239);
        cv->MouseDown =
            fromControl(cv, [this](int x, int y) { return keyline_canvas_MouseDown(x, y); });
        cv->Paint = fromControl(cv, [this](Graphics& g) { keyline_canvas_Paint(g); });
    };
    builders_["cs_border_size_menu"] = [=, this] {
        bevel(cs_border_size_menu, "cs_border_size_menu", " Size", 528, 259, 25,
              &Window1::cs_border_size_menu_Open, &Window1::cs_border_size_menu_Action);
    };
    builders_["cs_square_bounds"] = [=, this] {
        // The one call that overrides the default size of 12: the caption holds a line break, and
        // both of its lines share a box 60 wide and 20 high.
        box(cs_options_group, cs_square_bounds, "cs_square_bounds", " Square\n Bounds", 518, 75, 60,
            20, &Window1::cs_square_bounds_Open, &Window1::cs_square_bounds_Action, 9);
    };
    builders_["cs_imagename_location"] = [=, this] {
        bevel(cs_imagename_location, "cs_imagename_location", " Left", 500, 120, 25,
              &Window1::cs_imagename_location_Open, &Window1::cs_imagename_location_Action);
    };
    // Has to be the last member of "Layout Options" to be built. The loop below sees just the
    // children that exist at this moment, so a focusable control added to the group later would
    // stay out of the chain set here.
    builders_["cs_pathname_size"] = [=, this] {
        bevel(cs_pathname_size, "cs_pathname_size", " Size", 558, 140, 25,
              &Window1::cs_pathname_size_Open, &Window1::cs_pathname_size_Action);
        // Tab order inside "Layout Options": the order of its members' creation.
        QWidget* previous = nullptr;
        // Qt lists children in the order they joined the parent, as long as none is raised or
        // lowered. The direct-only option keeps inner widgets of a composite control from being
        // taken as members.
        for (QWidget* c : cs_options_group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Controls that refuse the focus are skipped without touching previous, so the chain
            // runs across them: for A, a control without focus, and B, the call is setTabOrder(A,
            // B).
            if (c->focusPolicy() == Qt::NoFocus) continue;
            if (previous) setTabOrder(previous, c);
            previous = c;
        }
    };

    // Table 1 (second creation group): sheet scroll bar, grades, readouts.
    builders_["contact_sheet_sb"] = [this, page] {
        auto* sb = contact_sheet_sb =
            scrollBar(*this, page(), "contact_sheet_sb", 27, 455, 280, 16, L | T);
        // valueChanged also fires when code sets a new value, not just when the user drags, so
        // contact_sheet_sb_ValueChanged has to cope with both. The int is dropped because the
        // method takes no argument.
        connect(sb, &QScrollBar::valueChanged, this,
                fromControl(sb, [this](int) { contact_sheet_sb_ValueChanged(); }));
    };
    builders_["cs_grade_group"] = [this, page] {
        cs_grade_group = groupBox(*this, page(), "cs_grade_group", QStringLiteral("Display Grades"),
                                  403, 444, 184, 61, T | R);
    };
    // The grade boxes form two columns, at 415 and 501, and two rows, at 462 and 482. With a width
    // of 80 the left column ends at 495, six pixels before the right one.
    builders_["cs_grade_a"] = [=, this] {
        box(cs_grade_group, cs_grade_a, "cs_grade_a", "Grade\"A\"", 415, 462, 80, 20,
            &Window1::cs_grade_a_Open, &Window1::cs_grade_a_Action);
    };
    builders_["cs_grade_c"] = [=, this] {
        box(cs_grade_group, cs_grade_c, "cs_grade_c", "Grade\"C\"", 415, 482, 80, 20,
            &Window1::cs_grade_c_Open, &Window1::cs_grade_c_Action);
    };
    builders_["cs_grade_b"] = [=, this] {
        box(cs_grade_group, cs_grade_b, "cs_grade_b", "Grade\"B\"", 501, 462, 80, 20,
            &Window1::cs_grade_b_Open, &Window1::cs_grade_b_Action);
    };
    builders_["cs_no_grade"] = [=, this] {
        box(cs_grade_group, cs_no_grade, "cs_no_grade", "No Grade", 501, 482, 80, 20,
            &Window1::cs_no_grade_Open, &Window1::cs_no_grade_Action);
    };
    builders_["paper_text_size1"] = [this, page] {
        paper_text_size1 =
            staticText(*this, page(), "paper_text_size1", QStringLiteral("Paper: 8.50 x 10.00 in."),
                       27, 490, 125, 16, R | B, kGeneva, 9, AlignLeft);
    };
    // Right aligned to end at 150 + 158 = 308, the right edge of paper1_L, so a longer text grows
    // to the left.
    builders_["print_text_size1"] = [this, page] {
        print_text_size1 = staticText(*this, page(), "print_text_size1",
                                      QStringLiteral("Printable Area: 8.50 x 10.00 in."), 150, 490,
                                      158, 16, None, kGeneva, 9, AlignRight);
    };
    builders_["c_page_status"] = [this, page] {
        c_page_status = staticText(*this, page(), "c_page_status", QStringLiteral("Page 1 of 1"),
                                   28, 476, 77, 12, None, kGeneva, 9, AlignLeft);
    };
    builders_["c_scale"] = [this, page] {
        c_scale = staticText(*this, page(), "c_scale", QStringLiteral("Scale 85%"), 229, 476, 77,
                             12, None, kGeneva, 9, AlignRight);
    };

    // Table 1 (third creation group): progress bar, paper and sheet canvas.
    builders_["cs_hi_res_pb"] = [this, page] {
        cs_hi_res_pb = progressBar(*this, page(), "cs_hi_res_pb", 403, 513, 182, 12, T | R, false);
    };
    builders_["paper1_L"] = [this, page] {
        auto* cv = paper1_L = canvas(*this, page(), "paper1_L", 28, 40, 280, 416, None);
        cv->Paint = fromControl(cv, [this](Graphics& g) { paper1_L_Paint(g); });
    };
    // The parent is paper1_L, not the page, so the paper has to be built first and the sheet moves
    // with it. The paper spans 28 to 308 across and 40 to 456 down; the sheet leaves margins of
    // 11, 10, 14 and 8 at the left, top, right and bottom.
    builders_["contact_sheet_cv"] = [this] {
        auto* cv = contact_sheet_cv =
            canvas(*this, paper1_L, "contact_sheet_cv", 39, 50, 255, 398, L | T);
        cv->MouseExit = fromControl(cv, [this] { contact_sheet_cv_MouseExit(); });
        cv->MouseUp = fromControl(cv, [this](int x, int y) { contact_sheet_cv_MouseUp(x, y); });
        cv->MouseDrag = fromControl(cv, [this](int x, int y) { contact_sheet_cv_MouseDrag(x, y); });
        cv->MouseEnter = fromControl(cv, [this] { contact_sheet_cv_MouseEnter(); });
        cv->MouseDown =
            fromControl(cv, [this](int x, int y) { return contact_sheet_cv_MouseDown(x, y); });
        cv->Paint = fromControl(cv, [this](Graphics& g) { contact_sheet_cv_Paint(g); });
        cv->MouseWheel = fromControl(cv, [this](int x, int y, int dx, int dy) {
            return contact_sheet_cv_MouseWheel(x, y, dx, dy);
        });
    };
}

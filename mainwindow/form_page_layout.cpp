// The Page Layout page: the page preview on its paper with the page scroll bar
// and readouts, the "Image Size" group (photo sizes, custom size, fit and gap
// menus, size readout and nudge arrows), the "Layout Options" group, the three
// tool buttons and the progress bar.

#include <QScrollBar>

#include "mainwindow/form_build.h"

using namespace formbuild;

namespace {
const QString kGeneva = QStringLiteral("Geneva");
const QString kSystem = QStringLiteral("System");
} // namespace

// Registers the page's builders; the controls appear when these run. TabPanel1 has to exist before
// the page's direct children, GroupBox3 and pl_options_group before their members, and paper3_L
// before page_layout_cv. tweek and pl_cropmarks must be the last members built in their groups,
// since their builders also chain the tab order.
void Window1::addPageLayoutBuilders() {
    // Evaluated inside a builder, since TabPanel1 need not be set yet while this method runs.
    auto page = [this] { return TabPanel1->page(PageLayoutPage); };

    // Takes no open handler, unlike the helper of the same name for the Contact Sheet page: the
    // check boxes of this group queue no opening code.
    auto box = [this](CheckBox*& member, const char* name, const char* caption, int left, int top,
                      int width, int height, void (Window1::*action)()) {
        CheckBox* c = member = checkBox(*this, pl_options_group, name, QString::fromUtf8(caption),
                                        left, top, width, height, T | R);
        connect(c, &CheckBox::Action, this, fromControl(c, [this, action] { (this->*action)(); }));
    };
    // The size is fixed at 25 by 18, and both method pointers are used without a null test, so a
    // button without opening code can't be made with this helper.
    auto bevel = [this](BevelButton*& member, const char* name, const char* caption, int left,
                        int top, void (Window1::*open)(), void (Window1::*action)()) {
        BevelButton* b = member = bevelButton(*this, pl_options_group, name,
                                              QString::fromUtf8(caption), left, top, 25, 18, T | R);
        openHandlers_.push_back(fromControl(b, [this, open] { (this->*open)(); }));
        connect(b, &BevelButton::Action, this,
                fromControl(b, [this, action] { (this->*action)(); }));
    };
    // A member of the photo-size array; all six share pl_photo_size_Action.
    auto photoSize = [this](int index, const char* caption, int left, int top, int width,
                            int height) {
        // The six buttons carry the same name and differ by index, which goes to radioButton as
        // the last argument. It isn't checked here and must stay within 0 to 5 to fit the array
        // below.
        RadioButton* r = radioButton(*this, GroupBox3, "pl_photo_size", QString::fromUtf8(caption),
                                     left, top, width, height, T | R, index);
        pl_photo_size[index] = r;
        // The shared method gets no index, so it has to find out by other means which size was
        // chosen.
        connect(r, &RadioButton::Action, this, fromControl(r, [this] { pl_photo_size_Action(); }));
    };
    // member is taken by reference, so the window's pointer is set when the helper returns. parent
    // is taken by value, so the group or page must exist at the call.
    auto staticAt = [this](QWidget* parent, StaticText*& member, const char* name, const char* text,
                           int left, int top, int width, int height, unsigned anchors,
                           const QString& font, double size, int align) {
        member = staticText(*this, parent, name, QString::fromUtf8(text), left, top, width, height,
                            anchors, font, size, align);
    };

    // Table 1, second creation group.
    builders_["page_layout_sb"] = [this, page] {
        auto* sb = page_layout_sb =
            scrollBar(*this, page(), "page_layout_sb", 27, 455, 280, 16, L | T);
        // Fires for values set by code as well as by the user, but only when the value really
        // changes; setting the same value again is silent.
        connect(sb, &QScrollBar::valueChanged, this,
                fromControl(sb, [this](int) { page_layout_sb_ValueChanged(); }));
    };
    builders_["GroupBox3"] = [this, page] {
        GroupBox3 = groupBox(*this, page(), "GroupBox3", QStringLiteral("Image Size"), 403, 34, 184,
                             140, T | R);
    };

    // Table 3: the members of "Image Size".
    builders_["pl_photo_size#2"] = [=] { photoSize(2, "3.5 x 5", 510, 76, 70, 21); };
    // The key has a number added because one control name stands for six buttons, and equal keys
    // would overwrite one another. [=] is enough here, as the copied photoSize already holds this.
    builders_["pl_photo_size#0"] = [=] { photoSize(0, "2  x 3", 416, 76, 71, 20); };
    builders_["pl_photo_size#1"] = [=] { photoSize(1, "4 x 6", 416, 96, 71, 20); };
    builders_["pl_photo_size#3"] = [=] { photoSize(3, "5 x 7", 510, 96, 70, 20); };
    builders_["pl_photo_size#4"] = [=] { photoSize(4, "8 x 10", 510, 116, 70, 20); };
    builders_["image_size"] = [=, this] {
        staticAt(GroupBox3, image_size, "image_size", "", 472, 141, 88, 16, T | R, kSystem, 10,
                 AlignLeft);
    };
    // The label ends at 406 + 63 = 469, three pixels before image_size at 472, which starts out
    // empty.
    builders_["StaticText6"] = [=, this] {
        staticAt(GroupBox3, StaticText6, "StaticText6", "Image Size:", 406, 141, 63, 16, T | R,
                 kSystem, 10, AlignRight);
    };
    builders_["pl_gap"] = [this] {
        auto* m = pl_gap =
            popupMenu(*this, GroupBox3, "pl_gap",
                      {"None", "1 pt", "2 pt", "4 pt", "8 pt", "12 pt", "16 pt", "20 pt", "36 pt"},
                      524, 55, 58, 15, T | R);
        connect(m, &PopupMenu::Change, this, fromControl(m, [this] { pl_gap_Change(); }));
        openHandlers_.push_back(fromControl(m, [this] { pl_gap_Open(); }));
    };
    builders_["pl_scale_menu"] = [this] {
        auto* m = pl_scale_menu =
            popupMenu(*this, GroupBox3, "pl_scale_menu",
                      {QStringLiteral("Scale To Fit"), QStringLiteral("Crop To Fit")}, 409, 55, 87,
                      15, T | R);
        // Opening code is the only wiring of this menu. No Change handler is connected, so a pick
        // calls no window method by itself.
        openHandlers_.push_back(fromControl(m, [this] { pl_scale_menu_Open(); }));
    };
    builders_["GapText"] = [=, this] {
        staticAt(GroupBox3, GapText, "GapText", "Gap", 501, 54, 20, 18, T | R, kGeneva, 10,
                 AlignRight);
    };
    // The button without a caption goes with the typed size. It covers 416 to 434, followed by the
    // height at 437, the "x" at 467 and the width at 476, so the first field is the height.
    builders_["pl_photo_size#5"] = [=] { photoSize(5, "", 416, 117, 18, 20); };
    builders_["pl_height"] = [this] {
        auto* e = pl_height = editField(*this, GroupBox3, "pl_height", 437, 118, 27, 18, T | R, 9);
        openHandlers_.push_back(fromControl(e, [this] { pl_height_Open(); }));
        // The opening code is queued but can't have run yet, so this connection is in time for any
        // text that pl_height_Open sets.
        connect(e, &EditField::TextChange, this,
                fromControl(e, [this] { pl_height_TextChange(); }));
        // Hands the method's answer for the key back to the field. pl_width is wired in the same
        // way.
        e->KeyDown = fromControl(e, [this](const QString& key) { return pl_height_KeyDown(key); });
    };
    builders_["pl_width"] = [this] {
        auto* e = pl_width = editField(*this, GroupBox3, "pl_width", 476, 118, 27, 18, T | R, 9);
        openHandlers_.push_back(fromControl(e, [this] { pl_width_Open(); }));
        connect(e, &EditField::TextChange, this, fromControl(e, [this] { pl_width_TextChange(); }));
        e->KeyDown = fromControl(e, [this](const QString& key) { return pl_width_KeyDown(key); });
    };
    builders_["StaticText8"] = [=, this] {
        staticAt(GroupBox3, StaticText8, "StaticText8", "x", 467, 117, 7, 20, T | R, kSystem, 10,
                 AlignCentre);
    };
    // The design ties the arrows to no edge; they follow their group to the
    // right, as every other member of "Image Size" does.
    builders_["tweek"] = [this] {
        // new gives the arrows their parent, so GroupBox3 must be set; placed then does the naming
        // and positioning and returns the same control for the wiring.
        auto* a = tweek =
            placed(*this, new UpDownArrows(GroupBox3), "tweek", 566, 138, 13, 23, T | R);
        // Down and Up are signals, while MouseExit and MouseEnter below are single callables that
        // a later assignment would replace.
        connect(a, &UpDownArrows::Down, this, fromControl(a, [this] { tweek_Down(); }));
        connect(a, &UpDownArrows::Up, this, fromControl(a, [this] { tweek_Up(); }));
        a->MouseExit = fromControl(a, [this] { tweek_MouseExit(); });
        a->MouseEnter = fromControl(a, [this] { tweek_MouseEnter(); });
        // Tab order inside "Image Size": the radio buttons, then image_size .. tweek.
        QWidget* previous = nullptr;
        // Goes through the children in creation order and links each focusable one to the one
        // before it. The arrows were created just above, so they are in the list and come last. A
        // member built after them would not be linked here.
        for (QWidget* c : GroupBox3->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Leaves previous alone, so a label between two fields doesn't break the chain.
            if (c->focusPolicy() == Qt::NoFocus) continue;
            if (previous) setTabOrder(previous, c);
            previous = c;
        }
    };

    // Readouts and the options group, second creation group.
    builders_["l_position"] = [=, this] {
        staticAt(page(), l_position, "l_position", "", 172, 437, 129, 14, None, kGeneva, 9,
                 AlignRight);
    };
    builders_["paper_text_size2"] = [=, this] {
        staticAt(page(), paper_text_size2, "paper_text_size2", "Paper: 8.5 x 10.0 in.", 27, 488,
                 125, 16, L | B, kGeneva, 9, AlignLeft);
    };
    builders_["print_text_size2"] = [=, this] {
        staticAt(page(), print_text_size2, "print_text_size2", "Printable Area: 8.5 x 10.0 in.",
                 149, 488, 158, 16, L | B, kGeneva, 9, AlignRight);
    };
    builders_["p_page_status"] = [=, this] {
        staticAt(page(), p_page_status, "p_page_status", "Page 1 of 1", 28, 476, 77, 12, None,
                 kGeneva, 9, AlignLeft);
    };
    // Begins at 178, four pixels below GroupBox3, which ends at 34 + 140 = 174.
    builders_["pl_options_group"] = [this, page] {
        pl_options_group = groupBox(*this, page(), "pl_options_group",
                                    QStringLiteral("Layout Options"), 403, 178, 184, 295, T | R);
    };

    // Table 4: the members of "Layout Options".
    builders_["pl_page_color"] = [=, this] {
        box(pl_page_color, "pl_page_color", "Page Color", 415, 339, 104, 18,
            &Window1::pl_page_color_Action);
    };
    builders_["pl_drop_shadow"] = [=, this] {
        box(pl_drop_shadow, "pl_drop_shadow", "Drop Shadow", 415, 279, 107, 18,
            &Window1::pl_drop_shadow_Action);
    };
    // The check boxes stand on rows 20 apart, from 199 to 419, in a different order from their
    // builders: this one is registered third but sits on the second row, at 219. Heights of 18 to
    // 20 fit that step without overlap.
    builders_["pl_image_name"] = [=, this] {
        box(pl_image_name, "pl_image_name", "File Name", 415, 219, 108, 18,
            &Window1::pl_image_name_Action);
    };
    builders_["pl_keyline"] = [=, this] {
        box(pl_keyline, "pl_keyline", "Key Line", 415, 299, 96, 19, &Window1::pl_keyline_Action);
    };
    builders_["pl_auto_level"] = [=, this] {
        box(pl_auto_level, "pl_auto_level", "Auto Level Color", 415, 399, 123, 18,
            &Window1::pl_auto_level_Action);
    };
    // The two right-hand button columns start at 527 and 557. At 25 pixels wide they end at 552
    // and 582, inside the group's right edge of 587.
    builders_["pl_imagename_size"] = [=, this] {
        bevel(pl_imagename_size, "pl_imagename_size", " Size", 527, 220,
              &Window1::pl_imagename_size_Open, &Window1::pl_imagename_size_Action);
    };
    builders_["pl_dropshadow_size"] = [=, this] {
        bevel(pl_dropshadow_size, "pl_dropshadow_size", " Size", 527, 280,
              &Window1::pl_dropshadow_size_Open, &Window1::pl_dropshadow_size_Action);
    };
    builders_["pl_dropshadow_clr"] = [=, this] {
        bevel(pl_dropshadow_clr, "pl_dropshadow_clr", "Clr", 557, 280,
              &Window1::pl_dropshadow_clr_Open, &Window1::pl_dropshadow_clr_Action);
    };
    builders_["pl_imagename_font"] = [=, this] {
        bevel(pl_imagename_font, "pl_imagename_font", "Font", 557, 220,
              &Window1::pl_imagename_font_Open, &Window1::pl_imagename_font_Action);
    };
    builders_["pl_caption_size"] = [=, this] {
        bevel(pl_caption_size, "pl_caption_size", " Size", 527, 446, &Window1::pl_caption_size_Open,
              &Window1::pl_caption_size_Action);
    };
    builders_["pl_caption_font"] = [=, this] {
        bevel(pl_caption_font, "pl_caption_font", "Font", 557, 446, &Window1::pl_caption_font_Open,
              &Window1::pl_caption_font_Action);
    };
    // The captions row keeps five pixels between its parts: the label ends at 462, this swatch
    // covers 467 to 492, and the buttons start at 497, 527 and 557.
    builders_["pl_caption_clr"] = [this] {
        auto* cv = pl_caption_clr =
            canvas(*this, pl_options_group, "pl_caption_clr", 467, 446, 25, 18, T | R);
        cv->MouseDown =
            fromControl(cv, [this](int x, int y) { return pl_caption_clr_MouseDown(x, y); });
        openHandlers_.push_back(fromControl(cv, [this] { pl_caption_clr_Open(); }));
        cv->Paint = fromControl(cv, [this](Graphics& g) { pl_caption_clr_Paint(g); });
    };
    builders_["pl_caption_position"] = [=, this] {
        bevel(pl_caption_position, "pl_caption_position", "Left", 497, 446,
              &Window1::pl_caption_position_Open, &Window1::pl_caption_position_Action);
    };
    builders_["pl_punch_off"] = [=, this] {
        box(pl_punch_off, "pl_punch_off", "Hole Punch Offest", 415, 199, 132, 20,
            &Window1::pl_punch_off_Action);
    };
    builders_["pl_center_layout"] = [=, this] {
        box(pl_center_layout, "pl_center_layout", "Center Layout", 415, 359, 165, 18,
            &Window1::pl_center_layout_Action);
    };
    builders_["pl_page_caption"] = [=, this] {
        box(pl_page_caption, "pl_page_caption", "Page Caption", 415, 239, 150, 18,
            &Window1::pl_page_caption_Action);
    };
    builders_["pl_watermark"] = [=, this] {
        box(pl_watermark, "pl_watermark", "Watermark Images", 415, 259, 145, 18,
            &Window1::pl_watermark_Action);
    };
    // Shares the row of pl_manual, whose box ends at 415 + 110 = 525, two pixels before this
    // button.
    builders_["pl_snap_option"] = [=, this] {
        bevel(pl_snap_option, "pl_snap_option", "pt", 527, 419, &Window1::pl_snap_option_Open,
              &Window1::pl_snap_option_Action);
    };
    builders_["pl_background"] = [=, this] {
        box(pl_background, "pl_background", "Background Image", 415, 379, 165, 18,
            &Window1::pl_background_Action);
    };
    builders_["BevelButton1"] = [=, this] {
        bevel(BevelButton1, "BevelButton1", "Left", 557, 199, &Window1::BevelButton1_Open,
              &Window1::BevelButton1_Action);
    };
    builders_["pl_manual"] = [=, this] {
        box(pl_manual, "pl_manual", "Manual Layout", 415, 419, 110, 18, &Window1::pl_manual_Action);
    };
    builders_["pl_caption"] = [=, this] {
        staticAt(pl_options_group, pl_caption, "pl_caption", "Captions", 407, 446, 55, 19, T | R,
                 kGeneva, 12, AlignRight);
    };
    builders_["pl_cropmarks"] = [=, this] {
        box(pl_cropmarks, "pl_cropmarks", "Crop Marks", 415, 319, 96, 19,
            &Window1::pl_cropmarks_Action);
        QWidget* previous = nullptr;
        // Runs when the group is complete: pl_cropmarks was made just above and becomes the last
        // link. Moving its builder forward in the running order would leave the members built
        // after it out of the chain.
        for (QWidget* c : pl_options_group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (c->focusPolicy() == Qt::NoFocus) continue;
            if (previous) setTabOrder(previous, c);
            previous = c;
        }
    };

    // Table 1 and Table 2, third creation group.
    builders_["pl_hi_res_pb"] = [this, page] {
        pl_hi_res_pb = progressBar(*this, page(), "pl_hi_res_pb", 403, 530, 181, 12, T | R, true);
    };
    builders_["paper3_L"] = [this, page] {
        // The paper is tied to no edge and has just a paint handler; mouse and drop events are
        // wired on the canvas that lies on it.
        auto* cv = paper3_L = canvas(*this, page(), "paper3_L", 27, 40, 280, 416, None);
        cv->Paint = fromControl(cv, [this](Graphics& g) { paper3_L_Paint(g); });
    };
    builders_["page_layout_cv"] = [this] {
        // Set into paper3_L, which must exist by now: 39 - 27 = 12 pixels from its left and 50 -
        // 40 = 10 from its top, with 13 free on the right and at the bottom.
        auto* cv = page_layout_cv =
            canvas(*this, paper3_L, "page_layout_cv", 39, 50, 255, 393, L | T);
        // Qt widgets refuse drops by default, so the canvas has to be told to take them before the
        // DropObject handler below can be of use.
        cv->setAcceptFileDrops(true);
        cv->MouseExit = fromControl(cv, [this] { page_layout_cv_MouseExit(); });
        cv->MouseEnter = fromControl(cv, [this] { page_layout_cv_MouseEnter(); });
        cv->MouseUp = fromControl(cv, [this](int x, int y) { page_layout_cv_MouseUp(x, y); });
        // Packs the dropped paths and the point into one DragItem, the form
        // page_layout_cv_DropObject takes. The second argument is 0 for every drop, so the method
        // learns nothing from it.
        cv->DropObject = fromControl(cv, [this](const QStringList& paths, int x, int y) {
            page_layout_cv_DropObject(DragItem{paths, x, y}, 0);
        });
        cv->MouseDrag = fromControl(cv, [this](int x, int y) { page_layout_cv_MouseDrag(x, y); });
        cv->MouseDown =
            fromControl(cv, [this](int x, int y) { return page_layout_cv_MouseDown(x, y); });
        openHandlers_.push_back(fromControl(cv, [this] { page_layout_cv_Open(); }));
        cv->Paint = fromControl(cv, [this](Graphics& g) { page_layout_cv_Paint(g); });
        cv->MouseWheel = fromControl(cv, [this](int x, int y, int dx, int dy) {
            return page_layout_cv_MouseWheel(x, y, dx, dy);
        });
    };
    // The tool buttons are canvases, so their look comes from their Paint methods. This one stands
    // at 491, midway between pl_image at 480 and pl_text at 502.
    builders_["pl_remove"] = [this, page] {
        auto* cv = pl_remove = canvas(*this, page(), "pl_remove", 409, 491, 80, 16, T | R);
        cv->Paint = fromControl(cv, [this](Graphics& g) { pl_remove_Paint(g); });
        cv->MouseDown = fromControl(cv, [this](int x, int y) { return pl_remove_MouseDown(x, y); });
        cv->MouseUp = fromControl(cv, [this](int x, int y) { pl_remove_MouseUp(x, y); });
    };
    builders_["pl_image"] = [this, page] {
        auto* cv = pl_image = canvas(*this, page(), "pl_image", 501, 480, 80, 16, T | R);
        cv->Paint = fromControl(cv, [this](Graphics& g) { pl_image_Paint(g); });
        cv->MouseDown = fromControl(cv, [this](int x, int y) { return pl_image_MouseDown(x, y); });
        cv->MouseUp = fromControl(cv, [this](int x, int y) { pl_image_MouseUp(x, y); });
        // Enter and exit are wired here and for pl_text but not for pl_remove, so the window is
        // told of the pointer coming and going for these two alone.
        cv->MouseEnter = fromControl(cv, [this] { pl_image_MouseEnter(); });
        cv->MouseExit = fromControl(cv, [this] { pl_image_MouseExit(); });
    };
    // Six pixels below pl_image, which ends at 480 + 16 = 496. This button ends at 518, twelve
    // pixels above the progress bar at 530.
    builders_["pl_text"] = [this, page] {
        auto* cv = pl_text = canvas(*this, page(), "pl_text", 501, 502, 80, 16, T | R);
        cv->Paint = fromControl(cv, [this](Graphics& g) { pl_text_Paint(g); });
        cv->MouseDown = fromControl(cv, [this](int x, int y) { return pl_text_MouseDown(x, y); });
        cv->MouseUp = fromControl(cv, [this](int x, int y) { pl_text_MouseUp(x, y); });
        cv->MouseEnter = fromControl(cv, [this] { pl_text_MouseEnter(); });
        cv->MouseExit = fromControl(cv, [this] { pl_text_MouseExit(); });
    };
}

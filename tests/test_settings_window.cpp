// The Page Layout settings in the main window: the photo size buttons and the
// custom-size fields, the option buttons' opening state and choices, the page
// colour, manual layout with its confirmation, the page canvas sizing, the
// margins window, and the frame commands of a manual layout.

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QPageLayout>
#include <QPageSize>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>

#include <gtest/gtest.h>

#include "app/menu.h"
#include "app/my_app.h"
#include "effects/backgnd_dialog.h"
#include "effects/water_mark_dialog.h"
#include "mainwindow/page_preview_geometry.h"
#include "mainwindow/window1.h"
#include "pagelayout/manual_dialog.h"
#include "pagelayout/margins_window.h"
#include "pagelayout/size_warning.h"
#include "platform/printing.h"
#include "prefs/pref_container.h"
#include "tests/support/test_support.h"
#include "text/caption_window.h"

using namespace veluma;

namespace {

// Fixture that gives a test its own MyApp with preferences, the main window on 612 x 792 point
// paper, and no manual or centred layout. The tests drive the real controls and queue answers in
// dialogs before the action that asks for them, since a modal question is answered while that
// action is still running.
class SettingsWindow : public testing_support::ShellTest {
  protected:
    // The order matters: the base fixture is set up first, then the application and its
    // preferences, and the main window is fetched after both. The 18-point margin leaves 576 x 756
    // printable points, which is 8 x 10.5 inches.
    void SetUp() override {
        ShellTest::SetUp();
        app = std::make_unique<MyApp>();
        app->mPrefs = app->MakePreferences();
        w = &Window1::instance();
        // paper() goes through this pointer without a check, so the setup must exist before the
        // call below.
        if (!w->pagesetup) w->pagesetup = std::make_unique<PrinterSetup>();
        paper(612, 792, 18);
        w->photo_type = true;
        // Cleared through setBox, because unticking pl_manual in the ordinary way brings up the
        // confirmation dialog.
        setBox(w->pl_manual, false);
        setBox(w->pl_center_layout, false);
    }
    // The dialogs go first, then the base fixture, and the application last, so it still exists
    // while the others are taken down. Asking exists() limits the work to dialogs that the test
    // brought up.
    void TearDown() override {
        if (size_warning::exists()) size_warning::destroyInstance();
        if (manual_dialog::exists()) manual_dialog::destroyInstance();
        if (margins::exists()) margins::destroyInstance();
        if (captionwindow::exists()) captionwindow::destroyInstance();
        if (WaterMark::exists()) WaterMark::destroyInstance();
        if (backgnd_dialog::exists()) backgnd_dialog::destroyInstance();
        ShellTest::TearDown();
        app.reset();
    }

    // Sets the paper in points with the same margin on all four sides. The window holds the paper
    // size in fields of its own, so both must be written together or the two would disagree. For
    // example, 576 x 720 with a margin of 24 leaves 528 x 672 to print on.
    void paper(int width, int height, int margin) {
        w->pagesetup->setPageLayout(
            QPageLayout(QPageSize(QSizeF(width, height), QPageSize::Point), QPageLayout::Portrait,
                        QMarginsF(margin, margin, margin, margin), QPageLayout::Point));
        w->page_width = width;
        w->page_height = height;
    }
    // Changes a box without running its handlers, because the blocker holds the signals back until
    // the function returns. Tests that want the handlers to run call setValue instead.
    static void setBox(CheckBox* b, bool on) {
        QSignalBlocker block(b);
        b->setChecked(on);
    }
    // Picks a menu row as a user would, by triggering its action, so the button's own handling
    // runs. Rows count from 0, and the row must exist, as at() does no range handling.
    static void choose(BevelButton* b, int row) { b->rowMenu()->actions().at(row)->trigger(); }

    // Frames with previews of 450 x 300 pixels, written directly.
    int frame(int page, int x, int y, float width, float height, int rot = 0) {
        // Read before the slot is taken, so image numbers match frame numbers: the first frame
        // shows image 1, the second image 2.
        const int image = w->layout_pointer + 1;
        w->Thumb_buff[image] = veluma::HeldPreview::hold(veluma::Picture(450, 300));
        // Raised but not lowered, so the count covers the new image even when it already stood
        // higher.
        w->I_count = std::max(w->I_count, image);
        const int i = takeFrameSlot(*w);
        // The crop starts at 0, 0 with size 1 x 1, the whole preview, so the crop has the
        // preview's 3:2 shape. The mask and overlay numbers are 0, and the caption "c" lets a test
        // see that it survives a change.
        w->box[i]->loader(page, x, y, rot, width, height, image, 0, 0, 0, 0, 1, 1, 0, 0,
                          QStringLiteral("c"));
        return i;
    }

    std::unique_ptr<MyApp> app;
    // Not owned: it points to the window's single instance and is set in SetUp.
    Window1* w = nullptr;
};

// Button 5 is the custom size and button 2 a fixed one, so the two fields open for the first and
// close for the second. The empty fields are not checked until there is a selected frame to
// re-size.
TEST_F(SettingsWindow, PhotoSizeWithoutSelectionOnlySetsTheCustomFields) {
    w->pl_photo_size[2]->setValue(true);
    EXPECT_FALSE(w->pl_width->isEnabled());
    EXPECT_FALSE(w->pl_height->isEnabled());
    w->pl_photo_size[5]->setValue(true); // empty fields, but no frame: no notice
    EXPECT_TRUE(w->pl_width->isEnabled());
    EXPECT_TRUE(w->pl_height->isEnabled());
    EXPECT_TRUE(dialogs->asked().empty());
}

// Follows one selected frame through a fixed size, a custom size with a missing side, and a custom
// size with both sides out of range. The steps build on each other: asked() keeps counting, so the
// second notice brings it to 2.
TEST_F(SettingsWindow, PhotoSizeResizesTheSelectedFrameInManualLayout) {
    setBox(w->pl_manual, true);
    frame(1, 30, 40, 100, 80);
    frame(1, 300, 40, 100, 80);
    w->selected = 2;
    w->pl_photo_size[3]->setValue(true); // "5 x 7": 504 x 360 on a 3:2 crop
    // 360/300 = 1.2 is not below 504/450 = 1.12, so the width stays 504 and the height becomes 504
    // x 300/450 = 336.
    EXPECT_EQ(w->box[2]->x_size(), 504);
    EXPECT_EQ(w->box[2]->y_size(), 336);
    EXPECT_EQ(w->box[2]->x_pt(), 300);
    EXPECT_EQ(w->box[2]->cap(), "c");
    EXPECT_EQ(w->box[1]->x_size(), 100); // only the selected frame
    EXPECT_EQ(w->selected, 2);
    EXPECT_FALSE(w->pl_width->isEnabled());

    // The custom size: an empty width is noticed once and reset to 3 inches.
    w->pl_width->setText("");
    w->pl_height->setText("2");
    // Queued before the button is set, because the notice opens and must be answered inside
    // setValue.
    dialogs->answerModal([](QDialog&) { return 1; });
    w->pl_photo_size[5]->setValue(true);
    ASSERT_EQ(dialogs->asked().size(), 1u);
    EXPECT_EQ(size_warning::instance().StaticText1->Text(),
              QStringLiteral(
                  "The image size has been reset to 3\" inches to ensure safe operation.\r Please "
                  "adjust as needed."));
    EXPECT_EQ(w->pl_width->Text(), "3");
    // 3 inches is 216 points and 2 inches is 144. Both sides give the same factor of 0.48 against
    // 450 x 300, so neither is cut down.
    EXPECT_EQ(w->box[2]->x_size(), 216); // 216 x 144 on the 3:2 crop
    EXPECT_EQ(w->box[2]->y_size(), 144);
    EXPECT_FALSE(w->pl_width->isEnabled()); // stays disabled after a re-size with button 5

    // Both sides out of range in the metric set: one notice, both reset to "8".
    w->photo_type = false;
    // 0.6 lies below the lower limit of 0.635 cm and 65 above the upper limit of 64.5 cm, so each
    // field fails at a different end of the range.
    w->pl_width->setText("0.6");
    w->pl_height->setText("65");
    dialogs->answerModal([](QDialog&) { return 1; });
    w->pl_photo_size[5]->setValue(true);
    EXPECT_EQ(dialogs->asked().size(), 2u);
    EXPECT_EQ(w->pl_width->Text(), "8");
    EXPECT_EQ(w->pl_height->Text(), "8");
}

// The fields are tied to the preferences both ways: opening one reads the stored text, and
// changing the text stores it at once. KeyDown answers the reverse of the key filter, false for a
// key the field takes and true for one it refuses. The comma is refused, so decimals are typed
// with a point.
TEST_F(SettingsWindow, CustomFieldsKeepTheirTextInThePreferencesAndFilterKeys) {
    app->mPrefs->PutString("pl_width", "4.5");
    w->pl_width_Open();
    EXPECT_EQ(w->pl_width->Text(), "4.5");
    w->pl_height->setText("2.5");
    EXPECT_EQ(app->mPrefs->GetString("pl_height"), "2.5");
    EXPECT_FALSE(w->pl_height_KeyDown("7"));
    EXPECT_FALSE(w->pl_height_KeyDown("."));
    EXPECT_FALSE(w->pl_width_KeyDown(QString(QChar(8))));
    EXPECT_TRUE(w->pl_width_KeyDown("-"));
    EXPECT_TRUE(w->pl_width_KeyDown(","));
    EXPECT_TRUE(w->pl_height_KeyDown(QString(QChar(13))));
}

// Checks captions and stored values side by side, since a button could show one choice while the
// window holds another. The captions of chosen rows begin with a space.
TEST_F(SettingsWindow, OptionButtonsOpenOnTheirStartingRows) {
    EXPECT_EQ(w->layout_gap, 2);
    // Row 2 of the gap menu happens to stand for a gap of 2; further down the two part, as row 3
    // gives 4.
    EXPECT_EQ(w->pl_gap->ListIndex(), 2);
    EXPECT_EQ(w->pl_scale_menu->ListIndex(), 0);
    EXPECT_EQ(w->pl_dropshadow_size->Caption(), " 6");
    EXPECT_EQ(w->pl_dropshadow_clr->Caption(), " M");
    EXPECT_EQ(w->pl_imagename_size->Caption(), " 9");
    EXPECT_EQ(w->pl_caption_size->Caption(), " 9");
    EXPECT_EQ(w->pl_image_caption_size, 9);
    EXPECT_EQ(w->pl_caption_position->Caption(), " Center");
    EXPECT_EQ(w->pl_image_caption_position, 1);
    EXPECT_EQ(w->pl_image_caption_clr, QColor(0, 0, 0));
    EXPECT_EQ(w->pl_imagename_font->Caption(), "Font");
    // The caption stays "Font", so the chosen font is found through the menu's current row.
    EXPECT_EQ(w->layout_caption_font,
              w->pl_imagename_font->List(w->pl_imagename_font->MenuValue()));
    EXPECT_EQ(w->pl_snap_option->Caption(), " 6");
    EXPECT_EQ(w->snap_delta, 6);
    EXPECT_EQ(w->BevelButton1->Caption(), " Left");
    EXPECT_EQ(w->layout_punch_location, "Left");
}

TEST_F(SettingsWindow, ChoosingRowsSetsTheValuesAndCaptions) {
    struct Snap {
        int row, grid;
        const char* caption;
    };
    // Row 0 comes last because 6 is the starting value; taken first, it would pass even if
    // choosing did nothing.
    for (const Snap s :
         {Snap{1, 12, " 12"}, Snap{2, 24, " 24"}, Snap{3, 1, " No"}, Snap{0, 6, " 6"}}) {
        choose(w->pl_snap_option, s.row);
        EXPECT_EQ(w->snap_delta, s.grid);
        EXPECT_EQ(w->pl_snap_option->Caption(), s.caption);
    }
    choose(w->pl_dropshadow_clr, 2);
    // The row is not the value: row 2 sets the brightness to 0, row 0 to 0.5.
    EXPECT_EQ(w->layout_shadow_brightness, 0);
    EXPECT_EQ(w->pl_dropshadow_clr->Caption(), " D");
    choose(w->pl_dropshadow_clr, 0);
    EXPECT_EQ(w->layout_shadow_brightness, 0.5);
    choose(w->pl_dropshadow_size, 6);
    EXPECT_EQ(w->layout_shadow_size, 8);
    EXPECT_EQ(w->pl_dropshadow_size->Caption(), " 8");
    choose(w->pl_caption_size, 6);
    EXPECT_EQ(w->pl_image_caption_size, 21);
    EXPECT_EQ(w->pl_caption_size->Caption(), " 21");
    choose(w->pl_caption_position, 0);
    EXPECT_EQ(w->pl_image_caption_position, 0);
    EXPECT_EQ(w->pl_caption_position->Caption(), " Left");
    choose(w->BevelButton1, 2);
    EXPECT_EQ(w->layout_punch_location, "Book");
    EXPECT_EQ(w->BevelButton1->Caption(), " Book");
    // Row 8 is the last in the gap table. With no row chosen, -1, the gap falls back to 1 and not
    // to the starting value of 2.
    w->pl_gap->setListIndex(8);
    EXPECT_EQ(w->layout_gap, 36);
    w->pl_gap->setListIndex(-1);
    EXPECT_EQ(w->layout_gap, 1);
}

// Ticking the page colour box asks for a colour and unticking it returns to white. A cancelled
// picker leaves both the tick and the earlier colour in place.
TEST_F(SettingsWindow, PageColourAndCaptionColourTakeWhatThePickerLeaves) {
    dialogs->answerColour(QColor(255, 0, 0));
    w->pl_page_color->setValue(true);
    EXPECT_EQ(w->pl_background_clr, QColor(255, 0, 0));
    dialogs->answerColour(std::nullopt); // cancelled: the starting colour stays
    w->pl_page_color->setValue(true);
    EXPECT_EQ(w->pl_background_clr, QColor(255, 0, 0));
    EXPECT_TRUE(w->pl_page_color->Value());
    w->pl_page_color->setValue(false);
    EXPECT_EQ(w->pl_background_clr, QColor(255, 255, 255));

    // While a project is read nothing opens.
    w->loading = true;
    // The count is taken just before the boxes are ticked, so earlier pickers do not disturb the
    // comparison. The box was unticked above, which makes setting it a real change.
    const size_t asked = dialogs->asked().size();
    w->pl_page_color->setValue(true);
    w->pl_page_caption->setValue(true);
    EXPECT_EQ(dialogs->asked().size(), asked);
    // exists() is asked first, so the check does not bring up the window whose absence it tests.
    EXPECT_FALSE(captionwindow::exists() && captionwindow::instance().isVisible());
    w->loading = false;

    dialogs->answerColour(QColor(0, 0, 255));
    EXPECT_FALSE(w->pl_caption_clr_MouseDown(1, 1));
    EXPECT_EQ(w->pl_image_caption_clr, QColor(0, 0, 255));
}

// Ticking manual layout takes effect at once, but unticking waits for an answer. Until then the
// automatic layout's options stay disabled and the frames keep their pages. The same dialog is
// answered first with Cancel and then with OK.
TEST_F(SettingsWindow, ManualLayoutConfirmationOkAndCancel) {
    frame(2, 50, 60, 200, 100);
    frame(3, 70, 80, 200, 100);
    w->layout_page_count = 3;
    w->pl_manual->setValue(true);
    EXPECT_FALSE(w->pl_gap->isEnabled());
    EXPECT_FALSE(w->pl_punch_off->isEnabled());
    EXPECT_FALSE(w->pl_center_layout->isEnabled());
    EXPECT_EQ(w->box[1]->page(), 2); // nothing moves
    EXPECT_FALSE(manual_dialog::exists());

    w->pl_manual->setValue(false);
    manual_dialog& d = manual_dialog::instance();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.windowTitle(), "Swithing Out Of Manual");
    EXPECT_TRUE(d.PushButton2->isDefault());
    EXPECT_FALSE(w->pl_gap->isEnabled());

    // Cancel has to tick the box again, because the user's click has already cleared it.
    d.PushButton2->click(); // Cancel: back in manual layout
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(w->pl_manual->Value());
    EXPECT_FALSE(w->pl_gap->isEnabled());
    EXPECT_EQ(w->box[2]->page(), 3);

    w->pl_manual->setValue(false);
    d.PushButton1->click(); // OK: placed again from page 1
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(w->pl_manual->Value());
    EXPECT_TRUE(w->pl_gap->isEnabled());
    EXPECT_TRUE(w->pl_punch_off->isEnabled());
    EXPECT_TRUE(w->pl_center_layout->isEnabled());
    // The frames came from pages 2 and 3; the new placing starts over and puts both on page 1.
    EXPECT_EQ(w->box[1]->page(), 1);
    EXPECT_EQ(w->box[2]->page(), 1);
    EXPECT_EQ(w->selected, 0);
}

// With two frames OK places them again, but with a single frame its page, its position and the
// page count all stay.
TEST_F(SettingsWindow, ManualLayoutOkWithOneFrameLeavesItWhereItIs) {
    frame(2, 50, 60, 200, 100);
    w->layout_page_count = 2;
    w->pl_manual->setValue(true);
    w->pl_manual->setValue(false);
    manual_dialog::instance().PushButton1->click();
    EXPECT_EQ(w->box[1]->page(), 2);
    EXPECT_EQ(w->box[1]->x_pt(), 50);
    EXPECT_EQ(w->layout_page_count, 2);

    // A project read moves only the box.
    w->loading = true;
    // The gap menu was enabled by the OK above. It stays so here because the handler that would
    // disable it does nothing while loading is set.
    w->pl_manual->setValue(true);
    w->loading = false;
    EXPECT_TRUE(w->pl_gap->isEnabled());
    EXPECT_FALSE(manual_dialog::instance().isVisible());
}

// The expected places come from layoutPageCanvas, fed with the live widgets' measures, so this
// tests what setup_canvas3 passes in and how it applies the result, not the arithmetic itself. The
// paper must be set before the canvas is laid out.
TEST_F(SettingsWindow, PageCanvasLiesOverThePrintableAreaOfThePaper) {
    paper(576, 720, 24);
    w->setup_canvas3();
    veluma::LayoutCanvasInput in;
    in.groupLeft = w->GroupBox3->mapTo(w->content, QPoint(0, 0)).x();
    in.tabTop = w->TabPanel1->mapTo(w->content, QPoint(0, 0)).y();
    in.tabHeight = w->TabPanel1->height();
    in.pageWidth = 576;
    in.pageHeight = 720;
    // 576 - 2 x 24 = 528 and 720 - 2 x 24 = 672. The page offsets are negative because they run
    // from the corner of the printable area back to the corner of the paper.
    in.printWidth = 528;
    in.printHeight = 672;
    in.pageLeft = in.pageTop = -24;
    in.scrollBarHeight = w->page_layout_sb->height();
    in.printTextWidth = w->print_text_size2->width();
    in.positionWidth = w->l_position->width();
    const veluma::LayoutCanvasGeometry g = veluma::layoutPageCanvas(in);
    // The widgets' places are mapped to the window's content, so they compare in the same
    // coordinates whatever their parents are.
    auto inWindow = [this](QWidget* c) {
        return QRect(c->mapTo(w->content, QPoint(0, 0)), c->size());
    };
    EXPECT_EQ(inWindow(w->paper3_L), g.paper);
    EXPECT_EQ(inWindow(w->page_layout_cv), g.canvas);
    EXPECT_EQ(inWindow(w->page_layout_sb), g.scrollBar);
    // The geometry gives just a point for the two labels, so their sizes are left out.
    EXPECT_EQ(inWindow(w->print_text_size2).topLeft(), g.printText);
    EXPECT_EQ(inWindow(w->l_position).topLeft(), g.position);
    EXPECT_DOUBLE_EQ(w->Scale, g.scale);
}

// The window works on its own margins and writes them to the main window on OK. Lengths shown for
// a side add the paper's fixed margin of 18 points, 0.25 inch, to the chosen one.
TEST_F(SettingsWindow, MarginsWindowEditsItsOwnCopyUntilOk) {
    w->margin_left = 0;
    w->showMarginsWindow();
    margins& m = margins::instance();
    ASSERT_TRUE(m.isVisible());
    EXPECT_EQ(m.fixed_left->Text(), "0.25 in");
    EXPECT_EQ(m.left_text->Text(), "0.25 in");
    EXPECT_EQ(m.paper_size->Text(), "8.5 x 11 in");
    EXPECT_EQ(m.print_size->Text(), "8 x 10.5 in");
    EXPECT_EQ(m.Slider1_left->maximum(), 612);
    EXPECT_EQ(m.Slider1_top->maximum(), 792);

    m.Slider1_left->setValue(72);
    EXPECT_EQ(m.tleft, 72);
    // 18 + 72 = 90 points, or 1.25 inches; the printable width falls from 576 to 504 points, or 7
    // inches.
    EXPECT_EQ(m.left_text->Text(), "1.25 in");
    EXPECT_EQ(m.print_size->Text(), "7 x 10.5 in");
    m.Slider1_right->setValue(468); // 612 - 72 - 468 = 72: refused
    // The limit counts from the full paper width and 72 points left over is too little. The margin
    // keeps its old value while the slider stands at 468, which is why one step less gives 467.
    EXPECT_EQ(m.right, 0);
    m.BevelButton2_Action(); // one step less: 73 stay
    EXPECT_EQ(m.right, 467);
    EXPECT_EQ(w->margin_left, 0); // nothing stored yet

    m.PushButton2->click(); // Cancel takes the main window's margins back
    EXPECT_FALSE(m.isVisible());
    EXPECT_EQ(m.tleft, 0);
    EXPECT_EQ(m.right, 0);

    // Shown again, the sliders stand at the margins in force.
    w->margin_left = 72;
    w->showMarginsWindow();
    EXPECT_EQ(m.Slider1_left->value(), 72);
    EXPECT_EQ(m.Slider1_right->value(), 0);
    m.BevelButton4_Action(); // 73
    m.Slider1_top->setValue(36);
    EXPECT_TRUE(m.ttop == 36 || m.ttop == 35);
    m.PushButton1->click();
    EXPECT_FALSE(m.isVisible());
    EXPECT_EQ(w->margin_left, 73);
    EXPECT_EQ(w->margin_top, m.ttop);
}

// File > Margins after the margins in force were changed behind the window's
// back, by a project opened or by Page Setup: the window shows them, and OK
// without a touch keeps them.
TEST_F(SettingsWindow, MarginsWindowOpensOnTheMarginsInForce) {
    // The project file holds a name on one line and its value on the next. The four values differ,
    // so a mix-up of sides would show.
    const QString project = home->path() + "/margins.plx";
    testing_support::writeText(project,
                               "// Veluma State File\ncs_margin_top\n11\ncs_margin_bottom\n"
                               "12\ncs_margin_left\n13\ncs_margin_right\n14\nend\n");
    // Runs a menu command by its name. The item is enabled first, since triggering a disabled
    // action does nothing.
    const auto command = [](const char* item) {
        QAction* a = Menu::instance().item(item);
        a->setEnabled(true);
        a->trigger();
    };
    struct Row {
        const char* name;
        std::function<void()> change;
        int top, bottom, left, right;
    };
    // A row changes the margins from outside the margins window and gives what must then be in
    // force. The answer is queued before the command that opens the dialog.
    const Row rows[] = {
        {"a project opened",
         [&] {
             dialogs->answerPath(project);
             command("FileOpenLayout");
         },
         11, 12, 13, 14},
        {"Page Setup confirmed",
         [&] {
             dialogs->answerPrint(true);
             command("FilePageSetup");
         },
         0, 0, 0, 0},
    };
    margins& m = margins::instance();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The window last stored other margins.
        command("FileMargins");
        ASSERT_TRUE(m.isVisible());
        // 30 and 40 match no row's values, so sliders left over from this visit cannot pass for
        // the new margins.
        m.Slider1_top->setValue(30);
        m.Slider1_left->setValue(40);
        m.PushButton1->click();
        ASSERT_EQ(w->margin_left, 40);

        r.change();
        ASSERT_EQ(w->margin_left, r.left);
        command("FileMargins");
        ASSERT_TRUE(m.isVisible());
        // The margin column is the paper's non-printable margin plus the margin.
        const auto length = [this](int points, int decimals, bool unit) {
            return w->point_to_length(points, decimals, unit).toStdString();
        };
        const PrinterSetup& p = *w->pagesetup;
        // PageTop() is negative or zero, hence the minus sign. With a fixed margin of 18 points
        // and a top margin of 11, the text stands for 29 points.
        EXPECT_EQ(m.top_text->Text().toStdString(), length(-p.PageTop() + r.top, 3, true));
        EXPECT_EQ(m.left_text->Text().toStdString(), length(-p.PageLeft() + r.left, 3, true));
        EXPECT_EQ(m.print_size->Text().toStdString(),
                  length(p.Width() - r.left - r.right, 2, false) + " x " +
                      length(p.Height() - r.top - r.bottom, 2, true));
        EXPECT_EQ(m.Slider1_left->value(), r.left);
        m.PushButton1->click();
        EXPECT_EQ(w->margin_top, r.top);
        EXPECT_EQ(w->margin_bottom, r.bottom);
        EXPECT_EQ(w->margin_left, r.left);
        EXPECT_EQ(w->margin_right, r.right);
    }
}

// Starts with images 1, 2, 3 on pages 1, 1, 2 and carries one list through all the commands, so
// the order of the steps matters. A page move clears the selection, which is why it is set again
// before the next command.
TEST_F(SettingsWindow, FrameCommandsMoveTheSelectedFrameAndSetThePageControl) {
    setBox(w->pl_manual, true);
    frame(1, 0, 0, 100.5f, 50.5f);
    frame(1, 10, 10, 100, 50);
    frame(2, 20, 20, 100, 50);
    w->layout_page_count = 2;
    w->selected = 1;
    w->image_order("Front");
    EXPECT_EQ(w->selected, 3);
    // Bringing image 1 to the front shifts the others down one slot: the list reads 2, 3, 1 on
    // pages 1, 2, 1. The moved frame's width of 100.5 is cut to whole points.
    EXPECT_EQ(w->box[3]->image(), 1);
    EXPECT_EQ(w->box[3]->x_size(), 100);
    EXPECT_EQ(w->box[2]->image(), 3);

    w->image_order("1 Back"); // shares page 1: goes to page 2
    EXPECT_EQ(w->selected, 0);
    EXPECT_EQ(w->box[3]->page(), 2);
    EXPECT_EQ(w->layout_page_count, 2);
    EXPECT_EQ(w->page_layout_sb->value(), 2);
    EXPECT_TRUE(w->page_layout_sb->isEnabled());
    EXPECT_EQ(w->p_page_status->Text(), "Page 2 of 2");

    w->selected = 1;             // alone on page 1 now
    w->image_order("1 Forward"); // nothing before page 1
    EXPECT_EQ(w->box[1]->page(), 1);
    EXPECT_EQ(w->selected, 0);
    EXPECT_EQ(w->p_page_status->Text(), "Page 1 of 2");

    w->selected = 1;
    w->image_order("Sideways"); // an unknown command changes nothing
    EXPECT_EQ(w->selected, 1);

    // Removing the frame alone on page 1 closes it.
    const int shown = w->image_pack();
    EXPECT_EQ(shown, 1);
    // The two frames left were both on page 2. With page 1 closed they move up to page 1, and with
    // one page left the page control has nothing to turn to, so it is disabled.
    EXPECT_EQ(w->layout_pointer, 2);
    EXPECT_EQ(w->layout_page_count, 1);
    EXPECT_EQ(w->box[1]->page(), 1);
    EXPECT_EQ(w->box[2]->page(), 1);
    EXPECT_FALSE(w->page_layout_sb->isEnabled());
    EXPECT_EQ(w->p_page_status->Text(), "Page 1 of 1");
}

} // namespace

namespace {

TEST_F(SettingsWindow, SizeNoticeFormAndItsWaysOut) {
    size_warning& n = size_warning::instance();
    EXPECT_EQ(n.windowTitle(), "Untitled");
    EXPECT_EQ(n.PushButton1->text(), "Continue");
    EXPECT_TRUE(n.PushButton1->isDefault()); // Return presses it
    EXPECT_EQ(n.StaticText2->Text(),
              "Image size is limited between 0.25\"/0.635cm and 25\"/64.5cm!");
    // The close box goes on exactly as "Continue" does.
    n.show();
    n.close();
    EXPECT_FALSE(n.isVisible());
    // A plain QDialog reports Rejected from its close box; this one must report Accepted, so both
    // ways out look the same to the caller.
    EXPECT_EQ(n.result(), QDialog::Accepted);
}

} // namespace

namespace {

// The loading flag keeps dialogs shut while a project sets the boxes. Without it, the watermark
// and caption windows are shown and the code goes on, while the background box waits for a modal
// dialog.
TEST_F(SettingsWindow, TickingAnOptionWithADialogShowsItUnlessAProjectIsRead) {
    w->loading = true;
    w->pl_watermark->setValue(true);
    w->pl_page_caption->setValue(true);
    EXPECT_FALSE(WaterMark::exists() && WaterMark::instance().isVisible());
    EXPECT_FALSE(captionwindow::exists() && captionwindow::instance().isVisible());
    w->loading = false;

    w->pl_watermark->setValue(true);
    EXPECT_TRUE(WaterMark::instance().isVisible());
    w->pl_page_caption->setValue(true);
    EXPECT_TRUE(captionwindow::instance().isVisible());

    // Cleared before each of the two steps, so the flag found set afterwards comes from that step.
    // The background box raises it even when the dialog returns 0.
    w->bkgnd_image_needs_refresh = false;
    dialogs->answerModal([](QDialog&) { return 0; });
    w->pl_background->setValue(true);
    ASSERT_FALSE(dialogs->asked().empty());
    EXPECT_EQ(dialogs->asked().back().kind, "modal");
    EXPECT_TRUE(w->bkgnd_image_needs_refresh);

    w->bkgnd_image_needs_refresh = false;
    w->pl_punch_off->setValue(true);
    EXPECT_TRUE(w->bkgnd_image_needs_refresh);
}

} // namespace

// The page caption window: its settings as loaded from the preferences, the
// controls' effects on the main window and the preview, OK and Cancel.

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QPushButton>

#include <gtest/gtest.h>

#include "app/my_app.h"
#include "mainwindow/window1.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/form_controls.h"
#include "platform/numbers.h"
#include "prefs/pref_container.h"
#include "tests/support/real_input.h"
#include "tests/support/test_support.h"
#include "text/caption_window.h"

namespace {

// Each test gets its own MyApp with newly made preferences and a main window, but no caption
// window. The tests call captionwindow::instance() themselves, because that is when the controls
// load the preferences: whatever a test stores beforehand shows up in the window, whatever it
// stores later does not.
class CaptionWindow : public testing_support::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        app = std::make_unique<MyApp>();
        app->mPrefs = app->MakePreferences();
        Window1::instance();
    }
    void TearDown() override {
        // The caption window goes first, while app and its preferences still exist; app is
        // released last, after the base class has cleaned up.
        captionwindow::destroyInstance();
        ShellTest::TearDown();
        app.reset();
    }
    // Looks through app on each call, so it also gives the right container after a test has
    // replaced mPrefs. A reference kept from before such a replacement must not be used any more.
    PrefContainer& prefs() { return *app->mPrefs; }
    // Reads the file on disk, not the container in memory, so a test can tell a value that was
    // written from one that was only put. A file that can't be opened gives an empty string, which
    // makes the contains() checks fail.
    QString prefFileText() {
        QFile f(prefs().filePath());
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll());
    }
    std::unique_ptr<MyApp> app;
};

TEST_F(CaptionWindow, FreshPreferencesGiveTheStartingSettingsAndTheWindowStaysHidden) {
    Window1& w = Window1::instance();
    // Must come before the first instance() call below, since making the caption window fills this
    // field of the main window.
    EXPECT_TRUE(w.pg_caption_font.isEmpty()); // nothing before the window is made
    captionwindow& c = captionwindow::instance();
    EXPECT_FALSE(c.isVisible());
    EXPECT_EQ(c.windowTitle(), "Page Caption");
    EXPECT_EQ(c.size(), QSize(602, 358));

    const veluma::PageCaptionSettings s = c.settings();
    // Sizes are chosen by row, counted from 0 in 9, 10, 12, 14, 18, 24, 36, 48, 72: row 6 is 36
    // points and row 2 is 12.
    EXPECT_EQ(s.pg_caption_points, 36);
    EXPECT_EQ(s.pg_size_row, 6);
    EXPECT_EQ(s.sub_caption_points, 12);
    EXPECT_EQ(s.sub_gap_points, 4);
    EXPECT_EQ(s.pg_caption_clr, QColor(0, 0, 0));
    EXPECT_TRUE(s.center_alignment);
    EXPECT_FALSE(s.left_alignment || s.right_alignment);
    EXPECT_TRUE(s.captiontext.isEmpty() && s.sub_captiontext.isEmpty());
    EXPECT_FALSE(s.cap_main_bold || s.cap_main_italic || s.cap_main_underline || s.cap_sub_bold ||
                 s.cap_sub_italic || s.cap_sub_underline);
    EXPECT_FALSE(s.pg_sub_caption);
    EXPECT_FALSE(c.sub_captiontext->isEnabled());
    EXPECT_FALSE(c.StaticText5->isEnabled());
    // The chosen alignment's icon name ends in an extra "b": "icenterb" against "icenter". The two
    // others keep the plain name.
    EXPECT_EQ(captionwindow::iconName(c.center_bb), "icenterb");
    EXPECT_EQ(captionwindow::iconName(c.left_bb), "ileft");
    EXPECT_EQ(captionwindow::iconName(c.right_bb), "iright");

    // The main window holds what the controls show.
    EXPECT_EQ(w.pg_caption_size, 36);
    EXPECT_EQ(w.sub_caption_gap, 4);
    EXPECT_EQ(w.pg_caption_font, c.pg_font_menu->Text());
    EXPECT_EQ(w.sub_caption_font, c.sub_font_menu->Text());
    // The platform's first font is never offered.
    const QStringList families = QFontDatabase::families();
    EXPECT_EQ(c.pg_font_menu->ListCount(), families.size() - 1);
    EXPECT_EQ(c.sub_font_menu->ListCount(), families.size() - 1);
    // "Geneva" is not installed: its stand-in, else the second row, is taken and stored.
    EXPECT_FALSE(w.pg_caption_font.isEmpty());
    // Making the window has already stored the font it settled on, without OK being pressed.
    EXPECT_EQ(prefs().GetString("pg_caption_font"), w.pg_caption_font);

    // One window for the run.
    EXPECT_EQ(&captionwindow::instance(), &c);
}

TEST_F(CaptionWindow, StoredSettingsAreLoadedIntoTheControls) {
    // store fills the preferences before the window exists; check receives the settings of the
    // window made from them and may ask captionwindow::instance() for the icons or controls of
    // that same window.
    struct Row {
        const char* name;
        std::function<void(PrefContainer&)> store;
        std::function<void(const veluma::PageCaptionSettings&)> check;
    };
    const std::vector<Row> rows = {
        {"largest rows",
         [](PrefContainer& p) {
             // Row numbers, not points: row 8 is the last size, 72, row 0 the first, 9, and gap
             // row 10 gives 10 * 2 = 20 points.
             p.PutInteger("pg_caption_size", 8);
             p.PutInteger("sub_caption_size", 0);
             p.PutInteger("sub_gap", 10);
         },
         [](const veluma::PageCaptionSettings& s) {
             EXPECT_EQ(s.pg_caption_points, 72);
             EXPECT_EQ(s.sub_caption_points, 9);
             EXPECT_EQ(s.sub_gap_points, 20);
         }},
        {"indexes outside the rows",
         [](PrefContainer& p) {
             // An index outside the menu is pulled to the nearest row: 99 becomes row 8 (72
             // points) and -4 becomes row 0 (9 points). A gap that is not a number counts as row
             // 0, so 0 points and not the starting 4.
             p.PutInteger("pg_caption_size", 99);
             p.PutInteger("sub_caption_size", -4);
             p.PutString("sub_gap", "x");
         },
         [](const veluma::PageCaptionSettings& s) {
             EXPECT_EQ(s.pg_caption_points, 72);
             EXPECT_EQ(s.pg_size_row, 8);
             EXPECT_EQ(s.sub_caption_points, 9);
             EXPECT_EQ(s.sub_gap_points, 0);
         }},
        {"last true alignment decides",
         [](PrefContainer& p) {
             // Left and right are both stored as true. Right is the later of the two and wins, and
             // the left property ends up false, so settings() never reports both here.
             p.PutBoolean("leftbutton", true);
             p.PutBoolean("centerbutton", false);
             p.PutBoolean("rightbutton", true);
         },
         [](const veluma::PageCaptionSettings& s) {
             EXPECT_TRUE(s.right_alignment);
             EXPECT_FALSE(s.left_alignment || s.center_alignment);
             EXPECT_EQ(captionwindow::iconName(captionwindow::instance().right_bb), "irightb");
             EXPECT_EQ(captionwindow::iconName(captionwindow::instance().left_bb), "ileft");
         }},
        {"no alignment", [](PrefContainer& p) { p.PutBoolean("centerbutton", false); },
         [](const veluma::PageCaptionSettings& s) {
             EXPECT_FALSE(s.left_alignment || s.center_alignment || s.right_alignment);
             EXPECT_EQ(captionwindow::iconName(captionwindow::instance().center_bb), "icenter");
         }},
        {"texts, styles, colour, sub caption on",
         [](PrefContainer& p) {
             // The blanks around the text belong to the caption and must survive loading
             // untrimmed.
             p.PutString("captiontext", "  Summer Fair ");
             p.PutString("sub_captiontext", "Day 2");
             p.PutBoolean("pg_cap_main_italic", true);
             p.PutBoolean("pg_cap_sub_bold", true);
             p.PutBoolean("pg_cap_sub_underline", true);
             p.PutInteger("pg_caption_color_red", 255);
             p.PutInteger("pg_caption_color_green", 128);
             // A colour part above 255 is cut to 255, so 255, 128, 300 loads as QColor(255, 128,
             // 255).
             p.PutInteger("pg_caption_color_blue", 300); // out of range
             p.PutBoolean("pg_sub_caption", true);
         },
         [](const veluma::PageCaptionSettings& s) {
             EXPECT_EQ(s.captiontext, "  Summer Fair ");
             EXPECT_EQ(s.sub_captiontext, "Day 2");
             EXPECT_TRUE(s.cap_main_italic && s.cap_sub_bold && s.cap_sub_underline);
             EXPECT_FALSE(s.cap_main_bold || s.cap_sub_italic);
             EXPECT_EQ(s.pg_caption_clr, QColor(255, 128, 255));
             EXPECT_TRUE(s.pg_sub_caption);
             EXPECT_TRUE(captionwindow::instance().sub_captiontext->isEnabled());
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The order matters: new preferences, then the row's values, then the old window's end,
        // and only then instance(). With the old window still alive, instance() would return it
        // with the settings of the row before. In the first row there is no window yet, so
        // destroyInstance() has to accept that too.
        app->mPrefs = app->MakePreferences();
        row.store(*app->mPrefs);
        captionwindow::destroyInstance();
        row.check(captionwindow::instance().settings());
    }
}

TEST_F(CaptionWindow, ControlsUpdateTheMainWindowAtOnce) {
    Window1& w = Window1::instance();
    captionwindow& c = captionwindow::instance();
    // Rows 7 and 5 of the sizes are 48 and 24 points; gap row 3 is 3 * 2 = 6. No OK is needed for
    // the main window to follow.
    c.pg_sizemenu->setListIndex(7);
    c.sub_sizemenu->setListIndex(5);
    c.sub_gap->setListIndex(3);
    EXPECT_EQ(w.pg_caption_size, 48);
    EXPECT_EQ(w.sub_caption_size, 24);
    EXPECT_EQ(w.sub_caption_gap, 6);
    // Sizes reach the preferences only through OK; a font change is stored at once.
    EXPECT_EQ(prefs().GetInteger("pg_caption_size"), 6);
    // The name is read before the row is selected, so the expected font comes from the menu's list
    // and not from the field under test.
    const QString other = c.sub_font_menu->List(0);
    c.sub_font_menu->setListIndex(0);
    EXPECT_EQ(w.sub_caption_font, other);
    EXPECT_EQ(prefs().GetString("sub_caption_font"), other);
    EXPECT_TRUE(prefFileText().contains("sub_caption_font"));

    // Alignment buttons set exactly one property.
    emit c.left_bb->pressed();
    EXPECT_TRUE(c.left_alignment);
    EXPECT_FALSE(c.center_alignment || c.right_alignment);
    EXPECT_EQ(captionwindow::iconName(c.left_bb), "ileftb");
    EXPECT_EQ(captionwindow::iconName(c.center_bb), "icenter");
    emit c.right_bb->pressed();
    EXPECT_TRUE(c.right_alignment);
    EXPECT_FALSE(c.left_alignment);

    // The sub caption switch enables its ten controls and keeps their values.
    c.sub_captiontext->setTextValue("kept");
    c.pg_sub_caption->setValue(true);
    EXPECT_TRUE(c.sub_gap->isEnabled());
    EXPECT_TRUE(c.cap_sub_italic->isEnabled());
    c.pg_sub_caption->setValue(false);
    EXPECT_FALSE(c.sub_gap->isEnabled());
    EXPECT_FALSE(c.sub_captiontext->isEnabled());
    EXPECT_EQ(c.sub_captiontext->Text(), "kept");
}

// Walks the three menus with real key presses and compares the main window's points after each
// one, so the row tables and the keyboard handling are checked together.
TEST_F(CaptionWindow, EveryRowOfTheSizeAndGapMenusGivesItsPoints) {
    Window1& w = Window1::instance();
    captionwindow& c = captionwindow::instance();
    // The sub size and gap menus are disabled while the sub caption is off, and a disabled control
    // takes no keyboard focus.
    c.pg_sub_caption->setValue(true);
    ASSERT_TRUE(testing_support::showActive(c));
    struct Menu {
        const char* name;
        veluma::PopupMenu* menu;
        // Points into the main window's own field, so each comparison sees the value as it is
        // after the latest key.
        const int* points;
        std::vector<int> rows;
    };
    const Menu menus[] = {
        {"main size", c.pg_sizemenu, &w.pg_caption_size, {9, 10, 12, 14, 18, 24, 36, 48, 72}},
        {"sub size", c.sub_sizemenu, &w.sub_caption_size, {9, 10, 12, 14, 18, 24, 36, 48, 72}},
        {"gap", c.sub_gap, &w.sub_caption_gap, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20}},
    };
    for (const Menu& m : menus) {
        SCOPED_TRACE(m.name);
        m.menu->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), m.menu);
        // Home, then down through every row, and one past the last.
        testing_support::typeKey(Qt::Key_Home);
        EXPECT_EQ(*m.points, m.rows.front());
        for (size_t row = 1; row < m.rows.size(); ++row) {
            testing_support::typeKey(Qt::Key_Down);
            EXPECT_EQ(*m.points, m.rows[row]) << "row " << row;
        }
        testing_support::typeKey(Qt::Key_Down);
        EXPECT_EQ(*m.points, m.rows.back());
        // Shows that the extra Down left the menu on its last row: one Up gives the row before it,
        // 48 for the sizes and 18 for the gap.
        testing_support::typeKey(Qt::Key_Up);
        EXPECT_EQ(*m.points, m.rows[m.rows.size() - 2]);
    }
}

TEST_F(CaptionWindow, ColourSwatchTakesTheChosenColourAndKeepsItOnCancel) {
    Window1& w = Window1::instance();
    captionwindow& c = captionwindow::instance();
    // The answer is set before the click, because the colour dialog is asked from within the mouse
    // handler. std::nullopt below plays a cancelled dialog.
    dialogs->answerColour(QColor(10, 20, 30));
    c.pg_caption_color_MouseDown(1, 1);
    EXPECT_EQ(w.pg_caption_clr, QColor(10, 20, 30));
    dialogs->answerColour(std::nullopt);
    c.pg_caption_color_MouseDown(1, 1);
    EXPECT_EQ(w.pg_caption_clr, QColor(10, 20, 30));
    ASSERT_FALSE(dialogs->asked().empty());
    EXPECT_EQ(dialogs->asked().back().text, "Select a Color");
}

// Changes controls of both lines, presses OK, and then looks at the result three ways: in the
// container, in the file on disk, and in a second window loaded from them.
TEST_F(CaptionWindow, OkStoresTheTwentyKeysAndWritesThePreferenceFile) {
    Window1& w = Window1::instance();
    captionwindow& c = captionwindow::instance();
    c.show();
    c.captiontext->setTextValue("Main");
    c.sub_captiontext->setTextValue("Sub");
    // Rows 6 and 2 are also the starting rows; the gap moves from row 2 to row 10, so that one
    // shows a changed row being stored.
    c.pg_sizemenu->setListIndex(6);  // "36"
    c.sub_sizemenu->setListIndex(2); // "12"
    c.sub_gap->setListIndex(10);     // "20"
    c.cap_main_bold->setValue(true);
    c.cap_sub_underline->setValue(true);
    // The colour has no control value of its own to set: OK takes it from the main window's field
    // and splits it into three integers.
    w.pg_caption_clr = QColor(255, 128, 0);
    emit c.left_bb->pressed();
    // The sub caption stays off: its values are stored all the same.
    c.PushButton1_Action();

    EXPECT_FALSE(c.isVisible());
    PrefContainer& p = prefs();
    EXPECT_EQ(p.GetString("captiontext"), "Main");
    EXPECT_TRUE(p.GetBoolean("leftbutton"));
    EXPECT_FALSE(p.GetBoolean("centerbutton"));
    EXPECT_FALSE(p.GetBoolean("rightbutton"));
    EXPECT_EQ(p.GetString("pg_caption_font"), w.pg_caption_font);
    // The row is stored, not the points: 6 stands for 36 points here, and 10 below for a gap of
    // 20. Storing points instead would load as an index beyond the rows.
    EXPECT_EQ(p.GetInteger("pg_caption_size"), 6);
    EXPECT_TRUE(p.GetBoolean("pg_cap_main_bold"));
    EXPECT_FALSE(p.GetBoolean("pg_cap_main_italic"));
    EXPECT_EQ(p.GetInteger("pg_caption_color_red"), 255);
    EXPECT_EQ(p.GetInteger("pg_caption_color_green"), 128);
    EXPECT_EQ(p.GetInteger("pg_caption_color_blue"), 0);
    EXPECT_FALSE(p.GetBoolean("pg_sub_caption"));
    EXPECT_EQ(p.GetString("sub_captiontext"), "Sub");
    EXPECT_EQ(p.GetString("sub_caption_font"), w.sub_caption_font);
    EXPECT_EQ(p.GetInteger("sub_caption_size"), 2);
    EXPECT_EQ(p.GetInteger("sub_gap"), 10);
    EXPECT_TRUE(p.GetBoolean("pg_cap_sub_underline"));
    EXPECT_FALSE(p.GetBoolean("pg_cap_sub_bold"));
    const QString file = prefFileText();
    EXPECT_TRUE(file.contains("pg_cap_sub_underline"));
    EXPECT_TRUE(file.contains("Main"));

    // A new window of a later run starts with them.
    captionwindow::destroyInstance();
    const veluma::PageCaptionSettings s = captionwindow::instance().settings();
    EXPECT_EQ(s.captiontext, "Main");
    EXPECT_TRUE(s.left_alignment);
    EXPECT_EQ(s.sub_gap_points, 20);
    EXPECT_EQ(s.pg_caption_clr, QColor(255, 128, 0));
}

TEST_F(CaptionWindow, CancelKeepsTheEditsAndSwitchesOffTheCaptionOfThePageThatShowedIt) {
    Window1& w = Window1::instance();
    // Stored before the window is made, so the window starts with "old" and the last check can
    // tell whether Cancel wrote the edit.
    prefs().PutString("captiontext", "old");
    captionwindow& c = captionwindow::instance();

    // The page is chosen before the window is shown, because Cancel acts on the page that was
    // current at that moment. Both boxes are ticked, so that unticking the wrong one, or both,
    // would be noticed.
    w.TabPanel1->setValue(Window1::ContactSheetPage);
    w.cs_page_caption->setValue(true);
    w.pl_page_caption->setValue(true);
    c.show();
    c.captiontext->setTextValue("edited");
    c.PushButton2_Action();
    EXPECT_FALSE(c.isVisible());
    EXPECT_FALSE(w.cs_page_caption->Value());
    EXPECT_TRUE(w.pl_page_caption->Value());
    // Cancel does not roll back: the edit stays in the control and counts in settings(), while the
    // preferences keep the old text.
    EXPECT_EQ(c.settings().captiontext, "edited");
    EXPECT_EQ(prefs().GetString("captiontext"), "old");

    // Shown from the Page Layout page, Cancel unticks that page's box only.
    w.cs_page_caption->setValue(true); // ticking the box shows the window from its page
    // Hidden without Cancel, which leaves both boxes ticked, so the next show() is a new one that
    // starts from the Page Layout page.
    c.hide();
    w.TabPanel1->setValue(Window1::PageLayoutPage);
    c.show();
    w.TabPanel1->setValue(Window1::ContactSheetPage); // the page may change while it is up
    c.PushButton2_Action();
    EXPECT_FALSE(w.pl_page_caption->Value());
    EXPECT_TRUE(w.cs_page_caption->Value());

    // The close box is Cancel too, and the window lives on.
    c.show();
    // Closing must hide the window and not destroy it: c is used again right after, and instance()
    // has to return the same object.
    c.close();
    EXPECT_FALSE(c.isVisible());
    EXPECT_TRUE(captionwindow::exists());
    EXPECT_EQ(&captionwindow::instance(), &c);
}

TEST_F(CaptionWindow, PreviewDrawsTheLinesOnThePageColour) {
    Window1& w = Window1::instance();
    w.cs_background_clr = QColor(0, 0, 255);
    captionwindow& c = captionwindow::instance();
    w.pg_caption_clr =
        QColor(255, 0, 0); // after the window's making, which loads the stored colour
    const veluma::Picture& pic = c.preview->backing();
    // Finds the leftmost and rightmost column with a pure red pixel in rows y0 up to but not
    // including y1, or -1 and -1 if there is none. Blended pixels at the letters' edges don't
    // count, which is one reason the checks below allow a few columns.
    auto redColumns = [&](int y0, int y1) {
        int first = -1, last = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < pic.Width(); ++x)
                if (pic.image().pixelColor(x, y) == QColor(255, 0, 0)) {
                    if (first < 0 || x < first) first = x;
                    last = std::max(last, x);
                }
        return std::pair<int, int>(first, last);
    };

    // The colours were written straight into the main window's fields, which raises no signal, so
    // the preview has to be redrawn by hand.
    c.draw_caption();
    ASSERT_EQ(pic.Width(), 555);
    ASSERT_EQ(pic.Height(), 100);
    EXPECT_EQ(pic.image().pixelColor(5, 5), QColor(0, 0, 255));
    EXPECT_EQ(redColumns(0, 100).first, -1); // both texts empty: only the page colour

    c.captiontext->setTextValue("WWWW");
    emit c.left_bb->pressed();
    const auto left = redColumns(0, 100);
    ASSERT_GE(left.first, 0);
    EXPECT_LT(left.first, 6);
    emit c.right_bb->pressed();
    const auto right = redColumns(0, 100);
    // The columns run from 0 to 554, so the right end of the text lies within the last six.
    EXPECT_GT(right.second, 548);
    emit c.center_bb->pressed();
    const auto centre = redColumns(0, 100);
    // The middle of 555 columns is 277.5; the tolerance covers the blank space at the sides of the
    // letters.
    EXPECT_NEAR((centre.first + centre.second) / 2.0, 277.5, 4);

    // With the sub caption on, the main line moves up and the sub line is drawn below it.
    c.sub_captiontext->setTextValue("WWWW");
    c.pg_sub_caption->setValue(true);
    const veluma::CaptionPreviewLines lines = veluma::captionPreviewLines(c.settings(), 100);
    // 36 + 48 / 2 = 60, against 68 when the main line stands alone.
    EXPECT_EQ(lines.mainBaseline, 36 + (100 - 36 - 4 - 12) / 2);
    // The letters W don't reach below their baseline, so red from row 61 down can only be the sub
    // line, whose baseline is at 60 + 4 + 12 = 76.
    EXPECT_NE(redColumns(lines.mainBaseline + 1, 100).first, -1);
    EXPECT_NE(redColumns(0, lines.mainBaseline).first, -1);
}

} // namespace

// The shadow options dialog: presets, custom sides, the preview, OK and Cancel.

#include <memory>

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

#include "app/embedded_pictures.h"
#include "app/my_app.h"
#include "effects/picture_effects.h"
#include "effects/shadow_settings.h"
#include "effects/shadow_window.h"
#include "mainwindow/window1.h"
#include "prefs/pref_container.h"
#include "support/test_support.h"

using namespace effects;
using veluma::BevelButton;
using veluma::Picture;

namespace {

// The item is a position counted from 0, not a size: in the preset menus position 3 is 4 pt, in
// the side menus position 14 is 4 pt.
void choose(BevelButton* button, int item) {
    button->rowMenu()->actions().at(item)->trigger();
}

// The dialog edits a working copy, its new_ values, and the main window's cs_shadow_ values hold
// what is stored. The tests compare the two to see when a choice crosses over.
class ShadowDialog : public testing_support::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        app = std::make_unique<MyApp>();
        app->mPrefs = std::make_unique<PrefContainer>(QStringLiteral("Veluma Preferences"));
        Window1& w = Window1::instance();
        // The stored defaults.
        w.cs_shadow_ls = -2;
        w.cs_shadow_ts = -2;
        w.cs_shadow_rs = 4;
        w.cs_shadow_bs = 4;
        w.cs_shadow_sr = 4;
        w.cs_shadow_lsb = 0.5;
        // Kept as sizes in points, so the menu position is one less.
        w.cs_shadow_menu_bottom = 4;
        w.cs_shadow_menu_four = 4;
        w.cs_shadow_bottom = true;
        w.cs_shadow_four = w.cs_shadow_custom = w.cs_shadow_border = false;
    }
    // The dialog is destroyed before the preferences it may use, and so that no working copy
    // reaches the next test.
    void TearDown() override {
        shadow_window::destroyInstance();
        ShellTest::TearDown();
        app.reset();
    }
    // Opening again loads the stored settings into the same dialog, so a reference from an earlier
    // call stays usable.
    shadow_window& open() {
        shadow_window::open_for_contact_sheet();
        return shadow_window::instance();
    }
    // The order is left, top, right, bottom and softness, as in the extents that the preset
    // functions return.
    static ShadowExtents working(const shadow_window& d) {
        return {d.new_ls_butt_value, d.new_ts_butt_value, d.new_rs_butt_value, d.new_bs_butt_value,
                d.new_sr_butt_value};
    }
    // Positions in the side menus: a side of s points sits at s + 10, so -2 is 8 and 4 is 14.
    static std::vector<int> sideItems(const shadow_window& d) {
        return {d.ls_butt->MenuValue(), d.ts_butt->MenuValue(), d.rs_butt->MenuValue(),
                d.bs_butt->MenuValue()};
    }
    std::unique_ptr<MyApp> app;
};

// Both are brought to one format first, so a difference in storage format or alpha alone does not
// fail the comparison.
bool samePixels(const Picture& a, const Picture& b) {
    return a.image().convertToFormat(QImage::Format_RGB32) ==
           b.image().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Halves are whole-number divisions: size 1 gives 0 on the near sides of the bottom right preset,
// and size 10 gives 10 / 2 + 1 = 6 on those of the four-sided one.
TEST(ShadowPresets, ExtentsOfEveryPresetSize) {
    for (int v = 1; v <= 10; ++v) {
        EXPECT_EQ(bottom_right_extents(v), (ShadowExtents{-(v / 2), -(v / 2), v, v, v})) << v;
        EXPECT_EQ(four_sided_extents(v), (ShadowExtents{v / 2 + 1, v / 2 + 1, v, v, v})) << v;
    }
    EXPECT_EQ(bottom_right_extents(1), (ShadowExtents{0, 0, 1, 1, 1}));
    EXPECT_EQ(four_sided_extents(10), (ShadowExtents{6, 6, 10, 10, 10}));
    // Custom softness is the largest of the four sides, which can be negative: -2, -3, -4 and -5
    // give -2.
    EXPECT_EQ(custom_softness(-5, -5, 3, 8), 8);
    EXPECT_EQ(custom_softness(-2, -3, -4, -5), -2);
}

TEST(ShadowPresets, SizeMenusAndTheirValues) {
    ASSERT_EQ(preset_size_items().size(), 10);
    ASSERT_EQ(side_size_items().size(), 21);
    EXPECT_EQ(side_size_items().at(0), "-10 pt");
    EXPECT_EQ(side_size_items().at(9), "-1 pt");
    EXPECT_EQ(side_size_items().at(20), "10 pt");
    // The position is checked against the parsed text, so the menu must run without a gap from -10
    // through 0 to 10.
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(size_item_value(side_size_items().at(i)), i - 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(size_item_value(preset_size_items().at(i)), i + 1);
    // The caption drops the unit and starts with a space.
    EXPECT_EQ(size_caption("-3 pt"), " -3");
}

// Stored lengths of -2 and 4 are drawn as -1 and 5. The picture of 20 x 30 grows to 25 x 35 and is
// centred with whole-number halves: (194 - 25) / 2 = 84 and (272 - 35) / 2 = 118.
TEST(ShadowPresets, PreviewAddsOneToEveryLength) {
    Picture sample(20, 30);
    const Picture p = shadow_preview(&sample, false, {-2, -2, 4, 4, 4}, 0.5, 194, 272);
    const Picture shadowed = image_shadow(sample, -1, -1, 5, 5, 5, 0.5);
    Picture expected(194, 272);
    expected.graphics().DrawPicture(shadowed, (194 - 25) / 2, (272 - 35) / 2);
    EXPECT_TRUE(samePixels(p, expected));
    const Picture framed = shadow_preview(&sample, true, {0, 0, 1, 1, 1}, 0, 194, 272);
    Picture expectedFramed(194, 272);
    // The white border goes on before the shadow, so the shadow falls from the border's outer
    // side.
    const Picture f = image_shadow(image_boarder(sample, 10, Qt::white), 1, 1, 2, 2, 2, 0);
    expectedFramed.graphics().DrawPicture(f, (194 - f.Width()) / 2, (272 - f.Height()) / 2);
    EXPECT_TRUE(samePixels(framed, expectedFramed));
    EXPECT_EQ(shadow_preview(nullptr, false, {}, 0.5, 10, 10).Width(), 10);
}

TEST_F(ShadowDialog, OpensOnTheStoredDefaults) {
    // Without this picture the preview is blank, and the comparison at the end would match blank
    // with blank.
    ASSERT_NE(pictures::shadow(), nullptr);
    shadow_window& d = open();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.windowTitle(), "Shadow Options");
    EXPECT_TRUE(d.bottom->Value());
    EXPECT_EQ(d.bottom_butt->MenuValue(), 3);
    EXPECT_EQ(d.bottom_butt->Caption(), " 4");
    EXPECT_EQ(sideItems(d), (std::vector<int>{8, 8, 14, 14}));
    EXPECT_EQ(d.ls_butt->Caption(), " -2");
    // List positions 0, 1 and 2 stand for brightness 0.5, 0.25 and 0.
    EXPECT_EQ(d.density->ListIndex(), 0);
    EXPECT_FALSE(d.border->Value());
    EXPECT_TRUE(d.bottom_butt->isEnabled());
    // Only the menu of the chosen mode may be used; the other five stay disabled.
    for (BevelButton* b : {d.four_butt, d.ls_butt, d.ts_butt, d.rs_butt, d.bs_butt})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(working(d), (ShadowExtents{-2, -2, 4, 4, 4}));
    const Picture expected = shadow_preview(pictures::shadow(), false, {-2, -2, 4, 4, 4}, 0.5,
                                            d.Canvas1->width(), d.Canvas1->height());
    EXPECT_TRUE(samePixels(d.Canvas1->backing(), expected));
}

TEST_F(ShadowDialog, PresetsAndCustomSidesChangeOnlyTheWorkingCopy) {
    shadow_window& d = open();
    d.four->click();
    choose(d.four_butt, 9);
    EXPECT_EQ(working(d), (ShadowExtents{6, 6, 10, 10, 10}));
    EXPECT_EQ(d.new_four_butt_value, 10);
    EXPECT_TRUE(d.four_butt->isEnabled());
    EXPECT_FALSE(d.bottom_butt->isEnabled());

    choose(d.four_butt, 5); // 6 pt
    const Picture before = d.Canvas1->backing();
    // Custom starts from the sides of the preset in use. Four-sided 6 pt means 4, 4, 6 and 6, at
    // positions 14, 14, 16 and 16, so the preview does not change.
    d.custom->click();
    EXPECT_EQ(sideItems(d), (std::vector<int>{14, 14, 16, 16}));
    EXPECT_TRUE(samePixels(d.Canvas1->backing(), before));
    for (BevelButton* b : {d.ls_butt, d.ts_butt, d.rs_butt, d.bs_butt})
        EXPECT_TRUE(b->isEnabled());

    choose(d.ls_butt, 5);  // -5
    choose(d.ts_butt, 5);  // -5
    choose(d.rs_butt, 13); // 3
    choose(d.bs_butt, 18); // 8
    // Softness is worked out again from the sides: the largest of -5, -5, 3 and 8 is 8.
    EXPECT_EQ(working(d), (ShadowExtents{-5, -5, 3, 8, 8}));
    choose(d.ls_butt, 8);
    choose(d.ts_butt, 7);
    choose(d.rs_butt, 6);
    choose(d.bs_butt, 5);
    // All sides are negative now, and softness follows them down to -2.
    EXPECT_EQ(working(d), (ShadowExtents{-2, -3, -4, -5, -2}));
    EXPECT_EQ(d.bs_butt->Caption(), " -5");

    d.density->setListIndex(2);
    EXPECT_EQ(d.new_lsb_value, 0.0f);
    EXPECT_EQ(Window1::instance().cs_shadow_rs, 4); // nothing stored before OK
}

TEST_F(ShadowDialog, OkStoresAndWritesCancelStoresNothing) {
    shadow_window& d = open();
    // The file is removed so that its absence after Cancel shows that nothing was written.
    QFile::remove(app->mPrefs->filePath()); // the window's own first start stores its page options
    d.custom->click();
    choose(d.ls_butt, 9); // -1
    d.density->setListIndex(1);
    d.border->setValue(true);
    // PushButton1 is Cancel and PushButton3 is OK in this dialog.
    d.PushButton1->click(); // Cancel
    EXPECT_FALSE(d.isVisible());
    Window1& w = Window1::instance();
    EXPECT_EQ(w.cs_shadow_ls, -2);
    EXPECT_TRUE(w.cs_shadow_bottom);
    EXPECT_FALSE(QFileInfo::exists(app->mPrefs->filePath()));

    open(); // reopening shows the stored settings again
    EXPECT_TRUE(d.bottom->Value());
    EXPECT_EQ(d.ls_butt->MenuValue(), 8);
    EXPECT_FALSE(d.border->Value());
    EXPECT_EQ(d.density->ListIndex(), 0);

    d.custom->click();
    choose(d.ls_butt, 9);
    d.density->setListIndex(1);
    d.border->setValue(true);
    d.PushButton3->click(); // OK
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(w.cs_shadow_ls, -1);
    // Only the left side changed, so the largest side and with it the softness is still 4.
    EXPECT_EQ(w.cs_shadow_sr, 4);
    // 0.25 is exact in float as well as double, so the equality holds after passing through the
    // float working copy.
    EXPECT_EQ(w.cs_shadow_lsb, 0.25);
    EXPECT_TRUE(w.cs_shadow_custom);
    EXPECT_FALSE(w.cs_shadow_bottom);
    EXPECT_TRUE(w.cs_shadow_border);
    EXPECT_EQ(w.cs_shadow_menu_bottom, 4);
    ASSERT_TRUE(QFileInfo::exists(app->mPrefs->filePath()));
    // A second container reads the file from disk, so values held only in memory would not pass.
    PrefContainer reread(QStringLiteral("Veluma Preferences"));
    reread.Read();
    EXPECT_EQ(reread.GetInteger("cs_shadow_ls"), -1);
    EXPECT_EQ(reread.GetDouble("cs_shadow_lsb"), 0.25);
    EXPECT_TRUE(reread.GetBoolean("cs_shadow_custom"));
    EXPECT_TRUE(reread.GetBoolean("cs_shadow_border"));

    open();
    EXPECT_TRUE(d.custom->Value());
    EXPECT_EQ(d.ls_butt->MenuValue(), 9);
    EXPECT_TRUE(d.ls_butt->isEnabled());
    EXPECT_EQ(d.density->ListIndex(), 1);
}

// A brightness outside the list shows position 0, yet the stored number stays in the working copy.
// Taking it from the list on OK would turn 0.3 into 0.5.
TEST_F(ShadowDialog, UnlistedBrightnessIsKeptAndOtherCallersStoreNothing) {
    Window1& w = Window1::instance();
    w.cs_shadow_lsb = 0.3;
    shadow_window& d = open();
    EXPECT_EQ(d.density->ListIndex(), 0);
    EXPECT_EQ(d.new_lsb_value, 0.3f);
    d.PushButton3->click();
    // The working copy is a float, so 0.3 comes back as the nearest float widened to double and no
    // longer equals 0.3.
    EXPECT_EQ(w.cs_shadow_lsb, static_cast<double>(0.3f));

    open();
    // The caller's mark decides whether OK stores. With this one the dialog closes, and the 1 pt
    // chosen next does not replace the stored 4.
    d.new_shadow_call = "PAGE";
    choose(d.bottom_butt, 0);
    d.PushButton3->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(w.cs_shadow_rs, 4);
}

/*
 * Follows preferences from the file into the running program and back. MakePreferences() creates a
 * store filled from a default table, Read() lays the values of the file over it, and
 * restoreSettings() carries the result into the main window and the preferences dialog, using a
 * default where a value is out of range. Write() puts out the whole store, one entry to a line.
 * The steps must run in that order, and because the main window is a single shared instance, tests
 * that restore repeatedly destroy it between rounds.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGroupBox>

#include "app/my_app.h"
#include "mainwindow/window1.h"
#include "prefs/online_check.h"
#include "prefs/pref_container.h"
#include "prefs/preferences_dialog.h"
#include "tests/support/test_support.h"

using testing_support::ShellTest;
using testing_support::writeText;

namespace {

// The names of the default table, in the order every preference file lists them.
const char* const kDefaultNames[] = {"Application",
                                     "Backgnd_image",
                                     "Backgnd_density",
                                     "Dpi_value",
                                     "Fast_thumb",
                                     "Photo_size",
                                     "Print_Extensions",
                                     "water_mark",
                                     "water_mark_index",
                                     "water_mark_size",
                                     "water_mark_trans",
                                     "water_mark_font",
                                     "water_mark_color",
                                     "Thumb_Big",
                                     "Page_Num",
                                     "Colordisplay",
                                     "Colorprinter",
                                     "Disk_Place",
                                     "Version_Check",
                                     "Version_Menu",
                                     "Launch_Count",
                                     "Launch_Limit",
                                     "cs_shadow_ls",
                                     "Cs_shadow_ts",
                                     "cs_shadow_rs",
                                     "cs_shadow_bs",
                                     "cs_shadow_sr",
                                     "cs_shadow_lsb",
                                     "cs_shadow_bottom",
                                     "cs_shadow_four",
                                     "cs_shadow_custom",
                                     "cs_shadow_border",
                                     "cs_shadow_menu_bottom",
                                     "cs_shadow_menu_four",
                                     "cs_border_color",
                                     "cs_keyline_color",
                                     "cs_border_size",
                                     "cs_background_clr",
                                     "cs_rows",
                                     "cs_cols",
                                     "cs_gap",
                                     "cs_square_bounds",
                                     "cs_punch_off",
                                     "cs_punch_location",
                                     "cs_image_name",
                                     "cs_imagename_location",
                                     "cs_imagename_size",
                                     "cs_imagename_font",
                                     "cs_path_name",
                                     "cs_pathname_size",
                                     "cs_page_number",
                                     "cs_start_number",
                                     "cs_page_caption",
                                     "centerbutton",
                                     "pg_caption_font",
                                     "pg_caption_size",
                                     "pg_caption_color_red",
                                     "pg_caption_color_green",
                                     "pg_caption_color_blue",
                                     "sub_caption_font",
                                     "sub_caption_size",
                                     "sub_gap",
                                     "water_mark_text_offset",
                                     "water_mark_image_offset",
                                     "water_mark_image_trans",
                                     "water_mark_text_trans",
                                     "water_mark_image_scale",
                                     "water_mark_image_name",
                                     "water_mark_white_transparent",
                                     "water_mark_warning_bypass",
                                     "cs_caption_color",
                                     "cs_caption_position",
                                     "cs_caption_font",
                                     "cs_caption_size",
                                     "pl_height",
                                     "pl_width",
                                     "pl_keyline_color",
                                     "page_text_font"};

// The application is created by restore() and not during set-up, so a test can prepare the file
// first, run several rounds, or work with applications of its own.
class Restore : public ShellTest {
  protected:
    // The defaults, then the file (when given) over them, then the restore.
    Window1& restore(const QByteArray& file = {}) {
        // An empty argument writes nothing, so a file the test wrote beforehand is used; with no
        // file at all the defaults stand alone.
        if (!file.isEmpty()) writeText(prefsFile(), file);
        // The new application is constructed before the assignment destroys the one from an
        // earlier call, so for a moment both exist.
        app = std::make_unique<MyApp>();
        app->mPrefs = app->MakePreferences();
        app->mPrefs->Read();
        // The reference returned from here is good only until Window1::destroyInstance() is
        // called.
        Window1& w = Window1::instance();
        w.restoreSettings();
        return w;
    }
    QString prefsFile() const { return home->configFolder() + "/Veluma Preferences"; }
    QList<QByteArray> fileLines() const {
        QFile f(prefsFile());
        if (!f.open(QIODevice::ReadOnly)) return {};
        // Text that ends in a line break splits into one piece too many: "a\nb\n" gives "a", "b"
        // and an empty piece. Dropping the last one makes the size equal the number of entries.
        QList<QByteArray> lines = f.readAll().split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        return lines;
    }
    QStringList photoCaptions(const Window1& w) const {
        QStringList c;
        for (auto* rb : w.pl_photo_size)
            c << rb->text();
        return c;
    }
    std::unique_ptr<MyApp> app;
};

} // namespace

TEST_F(Restore, FreshStoreWritesTheDefaultsInTableOrder) {
    // Neither a window nor a read is involved here, so the file written shows the default table
    // and nothing else.
    MyApp a;
    auto prefs = a.MakePreferences();
    ASSERT_TRUE(prefs);
    ASSERT_EQ(prefs->NumPrefs(), 78);
    ASSERT_TRUE(prefs->Write());
    const QList<QByteArray> lines = fileLines();
    // Must stop the test on a wrong size, because the loop below indexes the list up to 77.
    ASSERT_EQ(lines.size(), 78);
    // The " = " is part of the comparison because some names begin with another one: "water_mark"
    // alone would also match the line of "water_mark_index".
    for (int i = 0; i < 78; ++i)
        EXPECT_TRUE(lines[i].startsWith(QByteArray(kDefaultNames[i]) + " = ")) << lines[i].data();
    // Samples of the written forms: a space becomes %20, a colour is three decimal numbers, a yes
    // or no is 1 or 0, and an empty value still keeps its name and the separator with the space
    // after it.
    const QByteArray expected[] = {
        "Application = " + home->appFolder().toUtf8(),
        "Backgnd_image = n/a",
        "Dpi_value = 4",
        "water_mark = Do%20Not%20Copy",
        "water_mark_color = 255,255,0",
        "Colordisplay = Generic%20RGB",
        "Cs_shadow_ts = -2",
        "cs_shadow_lsb = 0.5",
        "cs_shadow_bottom = 1",
        "cs_shadow_four = 0",
        "cs_border_color = 255,255,255",
        "cs_start_number = 1",
        "pl_height = ",
        "pl_width = ",
        "page_text_font = Geneva",
    };
    for (const QByteArray& line : expected)
        EXPECT_TRUE(lines.contains(line)) << line.data();
}

TEST_F(Restore, FileValuesReplaceDefaultsInPlaceAndKeepUnknownNames) {
    // The first name differs from the table's "Cs_shadow_ts" only in its capital letter and must
    // reach the same entry. The last two names are not in the table at all.
    writeText(prefsFile(), "cs_shadow_ts = 7\nFast_thumb = 0\nExtra_name = z\nwm_cb3 = 1\n");
    Window1& w = restore();
    EXPECT_EQ(w.cs_shadow_ts, 7);
    // The entry wm_cb3 ticks position 3 of the text watermark and no other; the positions of the
    // image watermark are a separate set and stay clear.
    for (int i = 0; i <= 11; ++i) {
        EXPECT_EQ(w.water_mark_location[i], i == 3) << i;
        EXPECT_FALSE(w.water_mark_image_location[i]) << i;
    }
    ASSERT_TRUE(app->mPrefs->Write());
    const QList<QByteArray> lines = fileLines();
    // The two names from the table overwrite their entries, and the two unknown ones are added
    // after them: 78 + 2 = 80.
    ASSERT_EQ(lines.size(), 80);
    // Position and spelling both come from the table, even though the file wrote the name with a
    // small c and put it first.
    EXPECT_EQ(lines[23], "Cs_shadow_ts = 7");
    EXPECT_EQ(lines[4], "Fast_thumb = 0");
    EXPECT_EQ(lines[78], "Extra_name = z");
    EXPECT_EQ(lines[79], "wm_cb3 = 1");
}

TEST_F(Restore, FirstRunGivesTheDefaults) {
    // There is no preference file here, so what follows is the default table as the window and the
    // dialog take it over.
    Window1& w = restore();
    EXPECT_TRUE(w.photo_type);
    EXPECT_EQ(w.GroupBox3->title(), "Image Size (English)");
    EXPECT_EQ(photoCaptions(w), (QStringList{"2 x 3", "3.5 x 5", "4 x 6", "5 x 7", "8 x 10", ""}));
    EXPECT_TRUE(w.pl_photo_size[1]->isChecked());
    EXPECT_TRUE(w.paper_text_size1->text().endsWith(" in"))
        << w.paper_text_size1->text().toStdString();
    EXPECT_EQ(Preferences::instance()->DPI_popupmenu->Text(), "360 dpi");
    EXPECT_FALSE(Preferences::instance()->isVisible());
    EXPECT_EQ(w.print_dpi, 360);
    // The caption carries a leading space, while the field next to it holds the plain number.
    EXPECT_EQ(w.cs_border_size_menu->Caption(), " 8");
    EXPECT_EQ(w.cs_border_size, 8);
    EXPECT_EQ(w.cs_shadow_ls, -2);
    EXPECT_EQ(w.cs_shadow_ts, -2);
    EXPECT_EQ(w.cs_shadow_rs, 4);
    EXPECT_EQ(w.cs_shadow_bs, 4);
    EXPECT_EQ(w.cs_shadow_sr, 4);
    // Exact comparison works here because 0.5 has an exact binary form, as has the 0.75 further
    // down.
    EXPECT_EQ(w.cs_shadow_lsb, 0.5);
    EXPECT_EQ(w.cs_shadow_menu_bottom, 4);
    EXPECT_EQ(w.cs_shadow_menu_four, 4);
    EXPECT_TRUE(w.cs_shadow_bottom);
    EXPECT_FALSE(w.cs_shadow_four || w.cs_shadow_custom || w.cs_shadow_border);
    EXPECT_EQ(w.water_mark_text, "Do Not Copy");
    EXPECT_EQ(w.water_mark_font, "Geneva");
    EXPECT_EQ(w.water_mark_size, 14);
    EXPECT_EQ(w.water_mark_color, QColor(255, 255, 0));
    EXPECT_EQ(w.water_mark_text_trans, 100);
    EXPECT_EQ(w.water_mark_image_trans, 255);
    EXPECT_EQ(w.water_mark_image_scale, 100);
    EXPECT_EQ(w.water_mark_text_offset, 5);
    EXPECT_EQ(w.water_mark_image_offset, 5);
    EXPECT_EQ(w.water_mark_image_name, "n/a");
    // The default table contains no wm_cb entries, so no watermark position may be ticked on a
    // first run.
    EXPECT_EQ(std::count(w.water_mark_location.begin(), w.water_mark_location.end(), true), 0);
    EXPECT_EQ(
        std::count(w.water_mark_image_location.begin(), w.water_mark_image_location.end(), true),
        0);
    EXPECT_EQ(w.bkgnd_image_density, 50);
    EXPECT_EQ(w.bkgnd_image_file, QString()); // "n/a" names no file
    EXPECT_EQ(w.cs_background_clr, QColor(255, 255, 255));
    EXPECT_EQ(w.cs_border_color, QColor(255, 255, 255));
    EXPECT_EQ(w.cs_keyline_color, QColor(0, 0, 0));
    EXPECT_EQ(w.thumb_res, 450);
    EXPECT_FALSE(w.large_scroll_size);
    EXPECT_TRUE(w.page_number_style);
    EXPECT_TRUE(w.hires_disk_place);
    // The fields checked from here on have no entry under their own names in the default table,
    // yet they too must hold definite values once the restore is done.
    EXPECT_EQ(w.pl_background_clr, QColor(255, 255, 255));
    EXPECT_EQ(w.text_caption_clr, QColor(0, 0, 0));
    EXPECT_TRUE(w.bkgnd_image_needs_refresh);
    EXPECT_FALSE(w.caption_edit);
    EXPECT_EQ(w.layout_shadow_size, 6);
    EXPECT_EQ(w.layout_caption_size, 9);
    EXPECT_EQ(w.layout_shadow_brightness, 0.75);
    EXPECT_FALSE(w.layout_speed_draw);
    EXPECT_EQ(w.layout_page_count, 1);
    EXPECT_FALSE(w.contact_mouse_down || w.loading || w.file_saved);
}

TEST_F(Restore, MetricUnitsAndABackgroundPicture) {
    // A zero selects metric units. The picture path contains a "./" step that must be gone after
    // the restore.
    Window1& w = restore("Photo_size = 0\nBackgnd_image = /pictures/./bg.jpg\n");
    EXPECT_FALSE(w.photo_type);
    EXPECT_EQ(w.GroupBox3->title(), "Image Size (Metric)");
    EXPECT_EQ(photoCaptions(w),
              (QStringList{"5 x 7.5", "7.5 x 10", "10 x 15", "15 x 20", "20 x 30", ""}));
    // The unit changes the captions but not the selection: the second size stays chosen, as it is
    // with English units.
    EXPECT_TRUE(w.pl_photo_size[1]->isChecked());
    EXPECT_TRUE(w.paper_text_size1->text().endsWith(" cm"))
        << w.paper_text_size1->text().toStdString();
    EXPECT_EQ(w.bkgnd_image_file, "/pictures/bg.jpg");
}

TEST_F(Restore, PrintResolutionAndFrameWidthFromTheirMenuIndexes) {
    struct Row {
        const char* file;
        int dpi;
        const char* caption;
        int width;
    };
    // Both numbers are menu positions, not the values themselves. The resolution is (index + 1) *
    // 72, so 9 gives 720; the frame width is (index + 1) * 4, so 2 gives 12. Text that is no
    // number behaves as index 0, which is why "x" gives a width of 4 and not the default 8.
    const Row rows[] = {
        {"Dpi_value = 0\ncs_border_size = 0\n", 72, " 4", 4},
        {"Dpi_value = 9\ncs_border_size = 2\n", 720, " 12", 12},
        {"Dpi_value = 1\ncs_border_size = 1\n", 144, " 8", 8},
        // Indexes beyond their menus (hand-edited files) fall back to the defaults.
        {"Dpi_value = 10\ncs_border_size = 3\n", 360, " 8", 8},
        {"Dpi_value = -1\ncs_border_size = -1\n", 360, " 8", 8},
        {"Dpi_value = 99999999999\ncs_border_size = x\n", 360, " 4", 4},
    };
    for (const Row& r : rows) {
        Window1& w = restore(r.file);
        EXPECT_EQ(w.print_dpi, r.dpi) << r.file;
        // Works back from the resolution to the menu position, 360 / 72 - 1 = 4, so a refused
        // index must also be replaced in the dialog and not only in the window.
        EXPECT_EQ(Preferences::instance()->dpi_menu, (r.dpi / 72) - 1) << r.file;
        EXPECT_EQ(w.cs_border_size_menu->Caption(), r.caption) << r.file;
        EXPECT_EQ(w.cs_border_size, r.width) << r.file;
        // Gives the next row a fresh window, so that a value left over from this one cannot pass
        // for a restored one.
        Window1::destroyInstance();
    }
}

TEST_F(Restore, OutOfRangeSizesAndOpacitiesFallBackToTheirDefaults) {
    // The damaged line and the lone "=" stand before the last entry on purpose: reading has to go
    // on past them for cs_shadow_ls to arrive.
    Window1& w = restore("Backgnd_density = -5\nwater_mark_size = -3\nwater_mark_text_trans = 999\n"
                         "water_mark_image_trans = -1\nwater_mark_image_scale = 0\n"
                         "cs_shadow_sr = -4\nVersion_Menu = 99\nwater_mark_color = 300,-2,7\n"
                         "this line is damaged\n=\ncs_shadow_ls = -9\n");
    EXPECT_EQ(w.bkgnd_image_density, 50);
    EXPECT_EQ(w.water_mark_size, 14);
    EXPECT_EQ(w.water_mark_text_trans, 100);
    EXPECT_EQ(w.water_mark_image_trans, 255);
    EXPECT_EQ(w.water_mark_image_scale, 100);
    EXPECT_EQ(w.cs_shadow_sr, 4);
    EXPECT_EQ(w.cs_shadow_ls, -9); // a shadow offset may be negative
    // A colour does not fall back as a whole. Each part is brought into 0 to 255 separately, so
    // 300 becomes 255, -2 becomes 0 and 7 stays.
    EXPECT_EQ(w.water_mark_color, QColor(255, 0, 7));
    // Position 99 does not exist in the menu, so the default position 2 is used, and the launch
    // limit of 3 follows from it.
    EXPECT_EQ(Preferences::instance()->vMenu->ListIndex(), 2);
    EXPECT_EQ(Preferences::instance()->l_limit, 3);
    // The store itself keeps what the file said until something writes it.
    EXPECT_EQ(app->mPrefs->GetInteger("water_mark_size"), -3);
}

TEST_F(Restore, ShadowWatermarkAndDensityValuesOutsideTheirRangesFallBack) {
    // Each row sets exactly one of the two member pointers and leaves the other null, which lets a
    // single table cover both double and int fields.
    struct Row {
        const char* line;
        double Window1::*real;
        int Window1::*integer;
        double expected;
    };
    // A value out of range is replaced by the default and not moved to the nearest limit: a
    // cs_shadow_ls of 11 gives -2, not 10. The rows with -10, 10, 0, 72 and 100 hold values that
    // must still be accepted.
    const Row rows[] = {
        {"cs_shadow_ls = 11", nullptr, &Window1::cs_shadow_ls, -2},
        {"cs_shadow_ls = -10", nullptr, &Window1::cs_shadow_ls, -10},
        {"Cs_shadow_ts = -2000000000", nullptr, &Window1::cs_shadow_ts, -2},
        {"cs_shadow_rs = 500", nullptr, &Window1::cs_shadow_rs, 4},
        {"cs_shadow_bs = 10", nullptr, &Window1::cs_shadow_bs, 10},
        {"cs_shadow_sr = 4000", nullptr, &Window1::cs_shadow_sr, 4},
        {"cs_shadow_lsb = 7", &Window1::cs_shadow_lsb, nullptr, 0.5},
        {"cs_shadow_lsb = -1", &Window1::cs_shadow_lsb, nullptr, 0.5},
        {"cs_shadow_lsb = 0.25", &Window1::cs_shadow_lsb, nullptr, 0.25},
        {"cs_shadow_lsb = 0", &Window1::cs_shadow_lsb, nullptr, 0},
        {"water_mark_text_offset = 100000", nullptr, &Window1::water_mark_text_offset, 5},
        {"water_mark_text_offset = 72", nullptr, &Window1::water_mark_text_offset, 72},
        {"water_mark_image_offset = 1", nullptr, &Window1::water_mark_image_offset, 5},
        {"water_mark_image_offset = -40", nullptr, &Window1::water_mark_image_offset, 5},
        {"Backgnd_density = 101", nullptr, &Window1::bkgnd_image_density, 50},
        {"Backgnd_density = 100", nullptr, &Window1::bkgnd_image_density, 100},
    };
    for (const Row& r : rows) {
        Window1& w = restore(QByteArray(r.line) + "\n");
        // The null test picks the field to read. An int result is converted to double here, which
        // is exact for the small numbers in the table.
        const double got = r.real ? w.*r.real : w.*r.integer;
        EXPECT_EQ(got, r.expected) << r.line;
        // Drops the application as well as the window, so the next row starts with a new store and
        // not with values from this one.
        app.reset();
        Window1::destroyInstance();
    }
}

TEST_F(Restore, QuitWritesThePreferencesAndTheNextLaunchReadsThemBack) {
    // No version check, so the launch does not go to the network.
    writeText(prefsFile(), "Version_Check = 0\nDpi_value = 2\nPhoto_size = 0\n");
    home->makeCommandsFolder();
    {
        // The block makes the first application end before the second is created, as with two
        // separate launches.
        MyApp a;
        a.Event_Open();
        ASSERT_FALSE(a.quitRequested());
        // Index 2 stands for (2 + 1) * 72 = 216 dpi.
        EXPECT_EQ(Window1::instance().print_dpi, 216);
        // Changes the store only; nothing is written at this point, so the new value can reach the
        // file only through Event_Close().
        a.mPrefs->PutInteger("cs_rows", 5);
        a.Event_Close();
    }
    // The window is not owned by the application and would outlive it. Left in place, it would
    // still hold 216 dpi and hide a second launch that failed to read the file.
    Window1::destroyInstance();
    // The three names in the prepared file all belong to the table, so the count stays at the 78
    // defaults.
    EXPECT_EQ(fileLines().size(), 78);
    EXPECT_TRUE(fileLines().contains("cs_rows = 5"));
    MyApp b;
    b.Event_Open();
    EXPECT_EQ(b.mPrefs->GetInteger("cs_rows"), 5);
    EXPECT_EQ(Window1::instance().print_dpi, 216);
    EXPECT_FALSE(Window1::instance().photo_type);
}

// The program's store tells a preference file it cannot write, with the file
// and the reason, once for a run of failures and again after a good write.
TEST_F(Restore, AFailedPreferenceWriteIsToldOnceUntilAWriteSucceeds) {
    MyApp a;
    auto prefs = a.MakePreferences();
    ASSERT_TRUE(prefs);
    // A file where the preferences folder should be: no write can succeed.
    QDir(home->configFolder()).removeRecursively();
    ASSERT_TRUE(writeText(home->configFolder(), "x"));
    // Two failures in a row must produce one message between them, while both calls still return
    // false.
    EXPECT_FALSE(prefs->Write());
    EXPECT_FALSE(prefs->Write());
    // The message starts with a fixed line and the path. The reason comes after that, and its
    // wording is left open: the size check only makes sure that something follows.
    const QString head = "The File Could Not Be Written:\n" + prefsFile() + "\n";
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_TRUE(dialogs->messages()[0].startsWith(head)) << dialogs->messages()[0].toStdString();
    EXPECT_GT(dialogs->messages()[0].size(), head.size());

    // Once the blocking file is gone there is no folder either, so the successful Write() has to
    // create it again.
    QFile::remove(home->configFolder());
    EXPECT_TRUE(prefs->Write());
    // The successful write ended the first run of failures. Blocking the folder once more starts a
    // new run, which has to be reported again.
    QDir(home->configFolder()).removeRecursively();
    ASSERT_TRUE(writeText(home->configFolder(), "x"));
    EXPECT_FALSE(prefs->Write());
    // Three failed writes in all, but only two runs of them, so there are two messages.
    EXPECT_EQ(dialogs->messages().size(), 2);
    QFile::remove(home->configFolder());
}

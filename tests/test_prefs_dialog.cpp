/*
 * Operates the preferences dialog through its widgets and follows each choice to the places it can
 * reach: the store in memory, the preference file and the fields of the main window. The fixture
 * creates the application and its default store; start() then reads the file, lets the main window
 * restore itself and returns the dialog, in that order, because the controls show what the restore
 * found. A new print resolution reaches the main window at once, while the stored values change
 * only with OK. Cancel and the online check both hide the dialog without storing anything.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>

#include "app/my_app.h"
#include "images/folder_window.h"
#include "mainwindow/window1.h"
#include "prefs/online_check.h"
#include "prefs/pref_container.h"
#include "prefs/preferences_dialog.h"
#include "tests/support/test_support.h"

using testing_support::ShellTest;
using testing_support::writeText;

namespace {

// The store is created during set-up but read only in start(), which leaves a test room to change
// an entry or write a file in between.
class PreferencesDialog : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        app = std::make_unique<MyApp>();
        app->mPrefs = app->MakePreferences();
    }
    // The window and the dialog as the start-up restore leaves them.
    Preferences* start(const QByteArray& file = {}) {
        // Without an argument nothing is written, and the defaults apply unless a file is already
        // there.
        if (!file.isEmpty()) writeText(prefsFile(), file);
        app->mPrefs->Read();
        Window1::instance().restoreSettings();
        return Preferences::instance();
    }
    QString prefsFile() const { return home->configFolder() + "/Veluma Preferences"; }
    // A file that cannot be opened gives an empty array, so the text checks fail in the normal
    // way.
    QByteArray fileText() const {
        QFile f(prefsFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    PrefContainer& prefs() { return *app->mPrefs; }
    std::unique_ptr<MyApp> app;
};

} // namespace

TEST_F(PreferencesDialog, ControlsShowTheStoredSettings) {
    Preferences* d = start();
    EXPECT_EQ(d->windowTitle(), "Preferences");
    EXPECT_EQ(d->size(), QSize(645, 249));
    // The stored index is 4 and the menu rises in steps of 72 dpi: (4 + 1) * 72 = 360.
    EXPECT_EQ(d->DPI_popupmenu->Text(), "360 dpi");
    EXPECT_TRUE(d->RadioButton2[0]->isChecked());
    EXPECT_TRUE(d->thumb_small[0]->isChecked());
    EXPECT_TRUE(d->page_number[1]->isChecked());
    EXPECT_TRUE(d->ph_extensions[0]->isChecked());
    EXPECT_TRUE(d->disk_place_check->isChecked());
    EXPECT_TRUE(d->vCheckBox->isChecked());
    EXPECT_EQ(d->vMenu->Text(), "3 rd");
    // The menu counts from zero, so index 2 is the third entry and stands for a limit of 3
    // launches.
    EXPECT_EQ(d->version_menu, 2);
    EXPECT_EQ(d->l_limit, 3);
    EXPECT_TRUE(d->vMenu->isEnabled());
    Window1::destroyInstance(); // the dialog goes with it

    // These values are the reverse of the defaults, so a control that ignored the store would be
    // noticed. Index 10 is the last interval and means 20 launches, not 11.
    Preferences* other = start("Thumb_Big = 1\nPhoto_size = 0\nPage_Num = 0\nPrint_Extensions = 0\n"
                               "Disk_Place = 0\nVersion_Check = 0\nVersion_Menu = 10\n");
    EXPECT_TRUE(other->thumb_small[1]->isChecked() && !other->thumb_small[0]->isChecked());
    EXPECT_TRUE(other->RadioButton2[1]->isChecked() && !other->RadioButton2[0]->isChecked());
    EXPECT_TRUE(other->page_number[0]->isChecked() && !other->page_number[1]->isChecked());
    EXPECT_TRUE(other->ph_extensions[1]->isChecked() && !other->ph_extensions[0]->isChecked());
    EXPECT_FALSE(other->disk_place_check->isChecked());
    EXPECT_FALSE(other->vCheckBox->isChecked());
    // The results are joined with "or", so a single control left enabled fails the check.
    EXPECT_FALSE(other->vMenu->isEnabled() || other->vText1->isEnabled() ||
                 other->vText2->isEnabled());
    EXPECT_TRUE(other->PushButton1->isEnabled());
    EXPECT_EQ(other->l_limit, 20);
}

TEST_F(PreferencesDialog, ResolutionTakesEffectAtOnceAndCancelStoresNothing) {
    Preferences* d = start();
    Window1& w = Window1::instance();
    QFile::remove(prefsFile()); // the window's own first start stores its page options
    // The action returns false even though it opens the dialog, and it shows the existing instance
    // instead of making another.
    ASSERT_FALSE(w._EditPreferences_Action());
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(Preferences::instance(), d);

    d->DPI_popupmenu->setListIndex(1);
    EXPECT_EQ(w.print_dpi, 144);
    d->RadioButton2[1]->click();
    d->cancel->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(w.print_dpi, 144);
    // After Cancel the window prints at 144 dpi while the store still holds index 4; the two
    // differ until OK is clicked.
    EXPECT_EQ(prefs().GetInteger("Dpi_value"), 4);
    EXPECT_TRUE(prefs().GetBoolean("Photo_size"));
    EXPECT_TRUE(w.photo_type);
    // The file was removed before the dialog opened, so its absence shows that neither the menu
    // nor Cancel wrote one.
    EXPECT_FALSE(QFile::exists(prefsFile()));

    w._EditPreferences_Action(); // shown again: the choices are still there
    EXPECT_EQ(d->DPI_popupmenu->Text(), "144 dpi");
    EXPECT_TRUE(d->RadioButton2[1]->isChecked());
    d->ok->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(prefs().GetInteger("Dpi_value"), 1);
    // The line break on both sides ties the match to a complete line, so "Dpi_value = 10" would
    // not pass.
    EXPECT_TRUE(fileText().contains("\nDpi_value = 1\n"));
}

TEST_F(PreferencesDialog, OkStoresWritesAndUpdatesTheMainWindow) {
    Preferences* d = start();
    Window1& w = Window1::instance();
    // A change of unit rewrites the first five captions; this puts text in the sixth to show that
    // it is left alone.
    w.pl_photo_size[5]->setText("custom");
    // Cleared first, so that the true found after OK must have been set by OK.
    w.window_refresh = false;
    d->Show();
    d->RadioButton2[1]->click();  // Metric
    d->thumb_small[1]->click();   // Large 1 up
    d->page_number[0]->click();   // Page X
    d->ph_extensions[1]->click(); // Hide Extensions
    d->disk_place_check->click();
    d->ok->click();

    EXPECT_FALSE(w.photo_type);
    EXPECT_TRUE(w.large_scroll_size);
    EXPECT_FALSE(w.page_number_style);
    EXPECT_FALSE(w.hires_disk_place);
    EXPECT_TRUE(w.window_refresh);
    EXPECT_EQ(w.GroupBox3->title(), "Image Size (Metric)");
    EXPECT_EQ(w.pl_photo_size[0]->text(), "5 x 7.5");
    EXPECT_EQ(w.pl_photo_size[4]->text(), "20 x 30");
    EXPECT_EQ(w.pl_photo_size[5]->text(), "custom");
    EXPECT_TRUE(w.paper_text_size1->text().endsWith(" cm"))
        << w.paper_text_size1->text().toStdString();

    // "Photo_Size" reaches the entry "Photo_size"; the file keeps one line under its first name.
    const QByteArray text = fileText();
    EXPECT_TRUE(text.contains("\nPhoto_size = 0\n"));
    EXPECT_FALSE(text.contains("Photo_Size"));
    // One line break for each of the 78 default entries: a second entry for the other spelling
    // would make it 79.
    EXPECT_EQ(text.count('\n'), 78);
    for (const char* line : {"\nThumb_Big = 1\n", "\nPage_Num = 0\n", "\nPrint_Extensions = 0\n",
                             "\nDisk_Place = 0\n", "\nVersion_Check = 1\n", "\nVersion_Menu = 2\n",
                             "\nLaunch_Limit = 3\n", "\nDpi_value = 4\n"})
        EXPECT_TRUE(text.contains(line)) << line;

    d->Show();
    // Switches back to English units, since the captions must follow the choice in both
    // directions.
    d->RadioButton2[0]->click();
    d->ok->click();
    EXPECT_TRUE(w.photo_type);
    EXPECT_EQ(w.GroupBox3->title(), "Image Size (English)");
    EXPECT_EQ(w.pl_photo_size[1]->text(), "3.5 x 5");
}

TEST_F(PreferencesDialog, LaunchIntervalFromTheMenu) {
    Preferences* d = start();
    struct Row {
        int index;
        int limit;
    };
    // Up to index 9 the limit is the index plus one; the last entry breaks the pattern, with index
    // 10 giving 20.
    for (const Row& r : {Row{0, 1}, Row{4, 5}, Row{9, 10}, Row{10, 20}}) {
        d->vMenu->setListIndex(r.index);
        // The dialog is never shown in this test; click() needs only an enabled button, not a
        // visible one.
        d->ok->click();
        EXPECT_EQ(prefs().GetInteger("Version_Menu"), r.index);
        EXPECT_EQ(prefs().GetInteger("Launch_Limit"), r.limit);
    }
}

TEST_F(PreferencesDialog, UntickedVersionCheckDisablesTheIntervalButStillStoresIt) {
    Preferences* d = start();
    d->Show();
    d->vMenu->setListIndex(5);
    d->vCheckBox->click();
    EXPECT_FALSE(d->vMenu->isEnabled() || d->vText1->isEnabled() || d->vText2->isEnabled());
    EXPECT_TRUE(d->PushButton1->isEnabled());
    d->ok->click();
    EXPECT_FALSE(prefs().GetBoolean("Version_Check"));
    // The disabled menu keeps its choice, and OK stores index 5 and the matching limit of 6 all
    // the same.
    EXPECT_EQ(prefs().GetInteger("Version_Menu"), 5);
    EXPECT_EQ(prefs().GetInteger("Launch_Limit"), 6);
    d->Show();
    d->vCheckBox->click();
    EXPECT_TRUE(d->vMenu->isEnabled());
}

TEST_F(PreferencesDialog, CheckHidesTheDialogRunsTheCheckAndStoresNothing) {
    // A server that refuses at once: the failed outcome, then the folder selection.
    QTcpServer probe;
    // Port 0 makes the system choose a free port. Closing the listener straight away leaves a
    // number nobody listens on, so the connection is refused without leaving the machine.
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    prefs().PutString("Version_Server", QStringLiteral("http://127.0.0.1:%1").arg(port));
    // The pause belongs to the whole process, so the last line of the test sets it to 3000 again.
    online_check::setPauseMs(0);

    Preferences* d = start();
    QFile::remove(prefsFile()); // the window's own first start stores its page options
    d->Show();
    d->DPI_popupmenu->setListIndex(0);
    // By the time click() returns the check has run to its end, which is why its window is already
    // gone and the folder window is up.
    d->PushButton1->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(online_check::exists());
    ASSERT_TRUE(folder_window::exists());
    EXPECT_TRUE(folder_window::instance()->isVisible());
    EXPECT_EQ(prefs().GetInteger("Dpi_value"), 4);
    EXPECT_FALSE(QFile::exists(prefsFile()));
    d->Show();
    // The choice of 72 dpi lives on in the control alone; the store still has index 4.
    EXPECT_EQ(d->DPI_popupmenu->Text(), "72 dpi");
    online_check::setPauseMs(3000);
}

// The background options dialog: sources, density, rotation, OK and Cancel.

#include <memory>

#include <QPageLayout>
#include <QPageSize>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>

#include <gtest/gtest.h>

#include "app/my_app.h"
#include "effects/backgnd_dialog.h"
#include "mainwindow/window1.h"
#include "platform/printing.h"
#include "prefs/pref_container.h"
#include "support/test_support.h"

using veluma::Picture;

namespace {

// Compared as the whole text in a list of one, so a second message fails the test as well as a
// changed wording.
const char* const kNotValid = "Selected File Not Valid, Please Select Another File";

// Reads the palette, so a text colour set in some other way would not be seen here.
QColor labelColour(const QWidget* w) {
    return w->palette().color(QPalette::WindowText);
}

// The mask drops the alpha byte, which leaves plain RGB values to compare.
QRgb centre(const backgnd_dialog& d) {
    const Picture p = d.composed_preview();
    return p.image().pixel(p.Width() / 2, p.Height() / 2) & 0xFFFFFF;
}

// Drives the real dialog and main window, both reached through instance(). State in them outlives
// a single step, so SetUp writes the background values the tests rely on and TearDown destroys the
// dialog.
class BackgroundDialog : public testing_support::ShellTest {
  protected:
    // The base comes first because home is needed for the paths below.
    void SetUp() override {
        ShellTest::SetUp();
        app = std::make_unique<MyApp>();
        app->mPrefs = std::make_unique<PrefContainer>(QStringLiteral("Veluma Preferences"));
        // "n/a" is the stored value for no chosen file.
        app->mPrefs->PutString("Backgnd_image", "n/a");
        Window1& w = Window1::instance();
        w.bkgnd_image_density = 0;
        w.bkgnd_image_number = 0;
        w.bkgnd_image_rotation = 0;
        // Images are counted from 1. The count becomes the scroll bar's maximum, so it has to
        // match the entries filled in below.
        w.I_count = 3;
        for (int n = 1; n <= 3; ++n) {
            w.g_file[n] = home->path() + QStringLiteral("/img%1.jpg").arg(n);
            Picture preview(60, 40);
            // Only image 2 is red, so the colour at the centre tells which image the preview
            // shows.
            preview.image().fill(n == 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
            w.Thumb_buff[n] = veluma::HeldPreview::hold(preview);
        }
        file = home->path() + "/background.png";
        ASSERT_TRUE(testing_support::writeImage(file, 300, 200, Qt::green));
        // Letter is 612 x 792 points, and margins of 18 leave 576 x 756. Fitted to a height of 254
        // that is 193.5 wide, which gives the 193 x 254 canvas checked below.
        setup.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                        QMarginsF(18, 18, 18, 18), QPageLayout::Point));
    }
    // The dialog goes first, while the preferences still exist, and app goes last. Without
    // destroyInstance the next test would find this test's choices in the dialog.
    void TearDown() override {
        backgnd_dialog::destroyInstance();
        ShellTest::TearDown();
        app.reset();
    }
    // The preview is laid out before the dialog is shown. Calling this again after a hide returns
    // the same dialog and loads the main window's values anew.
    backgnd_dialog& shown() {
        backgnd_dialog& d = backgnd_dialog::instance();
        d.layout_preview(setup);
        d.show();
        return d;
    }
    // Ticks both boxes so that a test can see which one the dialog clears and which one it leaves.
    void onPage(int page) {
        Window1& w = Window1::instance();
        w.TabPanel1->setValue(page);
        w.cs_background->setChecked(true);
        w.pl_background->setChecked(true);
    }
    std::unique_ptr<MyApp> app;
    veluma::PrinterSetup setup;
    QString file;
};

} // namespace

TEST_F(BackgroundDialog, ActivationLoadsTheMainWindowsValues) {
    Window1& w = Window1::instance();
    w.bkgnd_image_density = 30;
    backgnd_dialog& d = shown();
    EXPECT_EQ(d.windowTitle(), "Background Options");
    EXPECT_EQ(d.Canvas1->geometry(), QRect(36, 43, 193, 254));
    EXPECT_EQ(d.ScrollBar1->maximum(), 3);
    // The stored number 0 is outside the bar's images, so the first one is shown, and its file is
    // already handed to the main window.
    EXPECT_EQ(d.ScrollBar1->value(), 1); // no image confirmed yet
    EXPECT_EQ(d.Slider2->value(), 30);
    // The slider counts transparency and the label opacity: 100 - 30 = 70.
    EXPECT_EQ(d.StaticText4->Text(), "70%");
    // The opening value is kept apart because Cancel has to put it back.
    EXPECT_EQ(d.old_bkgnd_image_density, 30.0);
    EXPECT_EQ(w.bkgnd_image_file, w.g_file[1]);
    for (auto [value, text] : {std::pair{50, "50%"}, {0, "100%"}, {100, "0%"}}) {
        d.Slider2->setValue(value);
        EXPECT_EQ(d.StaticText4->Text(), text);
    }
}

TEST_F(BackgroundDialog, LoadedImagesPreviewDensityAndRemovedImages) {
    Window1& w = Window1::instance();
    backgnd_dialog& d = shown();
    // Slider 0 is full opacity, so the image's own colour arrives unmixed.
    d.Slider2->setValue(0);
    d.ScrollBar1->setValue(2);
    EXPECT_EQ(w.bkgnd_image_file, w.g_file[2]);
    EXPECT_EQ(centre(d), 0xFF0000u);
    d.Slider2->setValue(100); // invisible: the blank page shows
    EXPECT_EQ(centre(d), 0xFFFFFFu);
    d.Slider2->setValue(50);
    // Half red over a white page: red stays 255 in both layers, while green falls from 255 to 127.
    EXPECT_EQ(qRed(centre(d)), 255);
    EXPECT_EQ(qGreen(centre(d)), 127);

    // An image taken out of the set leaves a blank preview, not a failure.
    w.Thumb_buff[3].reset();
    d.Slider2->setValue(0);
    d.ScrollBar1->setValue(3);
    EXPECT_EQ(centre(d), 0xFFFFFFu);
    // Checks the painted canvas too, since centre() composes its own picture and would not show a
    // canvas left with the old image.
    EXPECT_EQ(d.Canvas1->backing().image().pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(BackgroundDialog, OkStoresTheChoiceAndRedrawsTheShownPage) {
    onPage(Window1::ContactSheetPage);
    Window1& w = Window1::instance();
    // Cleared first, so that the later check proves that OK itself asked for the redraw.
    w.do_window_draw = false;
    backgnd_dialog& d = shown();
    d.ScrollBar1->setValue(2);
    d.Slider2->setValue(40);
    d.PushButton1->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(w.bkgnd_image_number, 2);
    EXPECT_EQ(w.bkgnd_image_density, 40);
    EXPECT_TRUE(w.bkgnd_image_needs_refresh);
    EXPECT_TRUE(w.do_window_draw);
    EXPECT_TRUE(w.cs_background->Value());
    EXPECT_TRUE(dialogs->messages().isEmpty()); // loaded-image mode never warns
    EXPECT_EQ(app->mPrefs->GetInteger("Backgnd_density"), 40);
    // Checked apart from the value, because a false result alone would not show that the key was
    // written.
    EXPECT_TRUE(app->mPrefs->Exists("Backgnd_from_file"));
    EXPECT_FALSE(app->mPrefs->GetBoolean("Backgnd_from_file"));

    shown(); // the next opening starts from the confirmed image
    EXPECT_EQ(d.ScrollBar1->value(), 2);
}

TEST_F(BackgroundDialog, OkInFileModeWithoutAFileClearsOnlyTheShownPagesBox) {
    for (int page : {Window1::ContactSheetPage, Window1::PageLayoutPage}) {
        // Also ticks again the box that the previous round cleared.
        onPage(page);
        backgnd_dialog& d = shown();
        d.from_file->click();
        EXPECT_TRUE(d.PushButton3->isEnabled());
        EXPECT_FALSE(d.ScrollBar1->isEnabled());
        EXPECT_EQ(d.backgnd_name->Text(), "No File Selected");
        EXPECT_EQ(labelColour(d.backgnd_name), QColor(255, 0, 0));
        // Drops earlier messages, so the single one counted below comes from OK.
        dialogs->clear();
        d.PushButton1->click();
        ASSERT_EQ(dialogs->messages().size(), 1);
        EXPECT_TRUE(
            dialogs->messages().at(0).startsWith("The Backgorund Image Option Has Been Disabled"));
        Window1& w = Window1::instance();
        // The box of the shown page must be off and the other one still on; the two conditions are
        // therefore opposite.
        EXPECT_EQ(w.cs_background->Value(), page != Window1::ContactSheetPage);
        EXPECT_EQ(w.pl_background->Value(), page == Window1::ContactSheetPage);
        // The source mode is stored even though no file was chosen.
        EXPECT_TRUE(app->mPrefs->GetBoolean("Backgnd_from_file"));
    }
}

TEST_F(BackgroundDialog, CancelRestoresTheOpeningValues) {
    onPage(Window1::PageLayoutPage);
    Window1& w = Window1::instance();
    w.bkgnd_image_number = 1;
    w.bkgnd_image_density = 20;
    backgnd_dialog& d = shown();
    d.Rotation_cw->click();
    // Rotation reaches the main window at once, before OK. Cancel therefore has to write the old
    // value back and not merely close.
    EXPECT_EQ(w.bkgnd_image_rotation, 1);
    d.ScrollBar1->setValue(3);
    d.Slider2->setValue(90);
    d.PushButton2->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(w.bkgnd_image_rotation, 0);
    EXPECT_EQ(w.bkgnd_image_number, 1);
    EXPECT_EQ(w.bkgnd_image_density, 20);
    // The background may have been built from the trial values, so it has to be rebuilt after
    // Cancel too.
    EXPECT_TRUE(w.bkgnd_image_needs_refresh);
    EXPECT_FALSE(w.pl_background->Value());
    EXPECT_TRUE(w.cs_background->Value());
    EXPECT_TRUE(d.Rotation_cw->Value()); // the button stays chosen for the next opening

    // The same on the other page: Cancel clears only the box of the page being shown.
    onPage(Window1::ContactSheetPage);
    shown();
    d.PushButton2->click();
    EXPECT_FALSE(w.cs_background->Value());
    EXPECT_TRUE(w.pl_background->Value());
}

TEST_F(BackgroundDialog, ChosenFileIsOpenedOncePerChoice) {
    Window1& w = Window1::instance();
    backgnd_dialog& d = shown();
    d.from_file->click();
    // The answer has to be set before the click, which asks for the path.
    dialogs->answerPath(file);
    d.PushButton3->click();
    EXPECT_EQ(app->mPrefs->GetString("Backgnd_image"), file);
    EXPECT_EQ(w.bkgnd_image_file, file);
    EXPECT_EQ(d.backgnd_name->Text(), "Image: background.png");
    EXPECT_EQ(labelColour(d.backgnd_name), QColor(0, 0, 0));
    d.Slider2->setValue(0);
    EXPECT_EQ(centre(d), 0x00FF00u);
    EXPECT_EQ(d.fileOpenCount(), 1);

    // Paints, density and rotation changes, hiding and showing again reuse it.
    for (int i = 0; i < 3; ++i)
        d.Canvas1->repaintNow();
    d.Rotation_180->click();
    d.hide();
    shown();
    // Switching to the loaded images and back must not discard the opened file.
    d.from_images->click();
    d.from_file->click();
    EXPECT_EQ(d.fileOpenCount(), 1);
    EXPECT_TRUE(dialogs->messages().isEmpty());

    // Cancel keeps the file: it was stored when chosen.
    d.PushButton2->click();
    EXPECT_EQ(app->mPrefs->GetString("Backgnd_image"), file);
    EXPECT_EQ(w.bkgnd_image_file, file);
}

TEST_F(BackgroundDialog, InvalidChoicesResetTheStoredFile) {
    Window1& w = Window1::instance();
    backgnd_dialog& d = shown();
    d.from_file->click();
    dialogs->answerPath(file);
    d.PushButton3->click();

    const QString broken = home->path() + "/broken.jpg";
    ASSERT_TRUE(testing_support::writeText(broken, "not a picture"));
    // The three ways to fail: no path, a path that does not exist, and a file that exists but is
    // not a picture.
    for (const QString& answer : {QString(), home->path() + "/missing.jpg", broken}) {
        dialogs->clear();
        dialogs->answerPath(answer);
        // Puts a valid path back each round; otherwise the "n/a" of the round before would hide a
        // missing reset.
        app->mPrefs->PutString("Backgnd_image", file);
        d.PushButton3->click();
        EXPECT_EQ(dialogs->messages(), QStringList{kNotValid}) << answer.toStdString();
        EXPECT_EQ(app->mPrefs->GetString("Backgnd_image"), "n/a");
        EXPECT_EQ(d.backgnd_name->Text(), "No File Selected");
        // The preference and the main window part ways here: the stored path is reset while the
        // window keeps the last file that worked.
        EXPECT_EQ(w.bkgnd_image_file, file); // the last valid file stays
    }

    // A stored file that has gone since is reported once, then forgotten.
    const QString gone = home->path() + "/gone.png";
    ASSERT_TRUE(testing_support::writeImage(gone, 20, 20));
    app->mPrefs->PutString("Backgnd_image", gone);
    QFile::remove(gone);
    dialogs->clear();
    // The stored path is checked when the dialog is shown, so it must be hidden and shown again.
    d.hide();
    shown();
    EXPECT_EQ(dialogs->messages(), QStringList{kNotValid});
    EXPECT_EQ(app->mPrefs->GetString("Backgnd_image"), "n/a");
    // A repaint must not check the file again, or each paint would bring up the message.
    d.Canvas1->repaintNow();
    EXPECT_EQ(dialogs->messages().size(), 1);
}

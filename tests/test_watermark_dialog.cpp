// The watermark dialog: loading from the preferences, the "Text" and "Image"
// pages, the preview, OK and Cancel, and the white-as-transparent notice.

#include <functional>
#include <memory>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include "app/embedded_pictures.h"
#include "app/my_app.h"
#include "effects/water_mark_dialog.h"
#include "effects/water_mark_warning.h"
#include "mainwindow/window1.h"
#include "prefs/pref_container.h"
#include "support/test_support.h"

using veluma::CheckBox;
using veluma::Picture;

namespace {

// Each test gets a fresh app, its preferences and a Watermarks folder, then creates the one shared
// dialog by its first call of WaterMark::instance(). That call loads the settings, so whatever a
// test wants loaded has to be in the preferences or in Window1 beforehand. The tests then work the
// controls directly and compare three places: the control itself, the Window1 fields that hold the
// live settings, and the preferences, which mostly change on OK.
class WaterMarkDialog : public testing_support::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        app = std::make_unique<MyApp>();
        // prefs() dereferences this pointer, so it has to be filled before a test body runs.
        app->mPrefs = app->MakePreferences();
        folder = home->appFolder() + "/Watermarks";
        QDir().mkpath(folder);
        QImage png(40, 20, QImage::Format_ARGB32);
        png.fill(qRgba(255, 0, 0, 255));
        // b_logo is written before a_sign, while the tests expect a_sign first, so a list kept in
        // order of creation would fail them.
        png.save(folder + "/b_logo.png");
        png.save(folder + "/a_sign.png");
        // The tutorial lies in the same folder as the pictures, and the expected count of two
        // shows that the list has to leave it out.
        testing_support::writeText(folder + "/Watermark Tutorial.html", "<p>tutorial</p>");
        Window1& w = Window1::instance();
        w.water_mark_color = QColor(255, 255, 0);
    }
    void TearDown() override {
        // The dialog is a single shared instance and would carry its state into the next test. It
        // goes first, while the base fixture and the app still exist; the app goes last.
        WaterMark::destroyInstance();
        ShellTest::TearDown();
        app.reset();
    }
    PrefContainer& prefs() { return *app->mPrefs; }
    // The count runs on through a test, so later checks compare against the total so far, not
    // against one action. Each comparison adds 1 or 0.
    int modalsAsked() const {
        int n = 0;
        for (const auto& a : dialogs->asked())
            n += a.kind == "modal";
        return n;
    }
    std::unique_ptr<MyApp> app;
    QString folder;
};

TEST(WaterMarkReadout, TransparencyIsTheComplementOfTheOpacityInWholePercent) {
    // The percentage is cut off, not rounded: 100 leaves 155 of 255, which is 60.78 and reads 60%,
    // and 253 leaves 2 of 255, which is 0.78 and reads 0%.
    const std::pair<int, const char*> rows[] = {{0, "100%"},  {1, "99%"},   {100, "60%"},
                                                {125, "50%"}, {128, "49%"}, {253, "0%"},
                                                {254, "0%"},  {255, "0%"}};
    for (const auto& [v, text] : rows)
        EXPECT_EQ(watermark::transparency_text(v), text) << v;
}

TEST_F(WaterMarkDialog, FreshPreferencesOpenWithTheDefaults) {
    WaterMark& d = WaterMark::instance();
    Window1& w = Window1::instance();
    // Creating the dialog loads it without showing it, and the same load fills the Window1 fields
    // checked below.
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.windowTitle(), "Text Water Mark");
    EXPECT_EQ(d.water_text->Text(), "Do Not Copy");
    EXPECT_EQ(w.water_mark_text, "Do Not Copy");
    EXPECT_EQ(d.pg_sizemenu->Text(), "14");
    EXPECT_EQ(w.water_mark_size, 14);
    EXPECT_EQ(d.water_mark_text_trans_slider->value(), 100);
    EXPECT_EQ(d.text_read->Text(), "60%");
    EXPECT_EQ(d.text_offset->Text(), "5 pt");
    EXPECT_EQ(w.water_mark_font, d.pg_font_menu->Text());
    for (int i = 0; i < veluma::kWatermarkLocations; ++i) {
        EXPECT_FALSE(d.water_cb[i]->Value());
        EXPECT_FALSE(d.image_cb[i]->Value());
        EXPECT_FALSE(w.water_mark_location[i]);
    }
    // The tutorial button goes with the image page, and the dialog opens on the text page. The
    // readouts already hold their text but start out hidden.
    EXPECT_TRUE(d.watermark_tutorial->isHidden());
    EXPECT_TRUE(d.text_read->isHidden());
    EXPECT_TRUE(d.trans_read->isHidden());
    EXPECT_TRUE(d.scale_read->isHidden());

    // Image page: the two pictures in the folder's order, the first chosen.
    ASSERT_EQ(d.water_mark_files->ListCount(), 2);
    EXPECT_EQ(d.water_mark_files->List(0), "a_sign.png");
    EXPECT_EQ(d.water_mark_files->List(1), "b_logo.png");
    EXPECT_EQ(w.water_mark_image_name, "a_sign.png");
    EXPECT_EQ(d.water_mark_image_trans_slider->value(), 255);
    EXPECT_EQ(d.watermark_scale_slider->value(), 100);
    EXPECT_EQ(d.Image_offset->Text(), "5 pt");
    EXPECT_FALSE(d.white_transparent->Value());

    // Same instance every time; the close box ends it and the next opening loads anew.
    EXPECT_EQ(&WaterMark::instance(), &d);
    d.show();
    d.close();
    // The closed dialog is deleted through a posted event, and no event loop runs here, so that
    // event is delivered by hand. The reference d is dangling from here on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(WaterMark::exists());
}

TEST_F(WaterMarkDialog, FormPlacesBoxesByPositionAndBoundsSliders) {
    WaterMark& d = WaterMark::instance();
    // The index does not follow reading order: 9 and 10 share the column at 393, yet 9 sits lower,
    // at 438 against 400. Both pages use the same place for the same index, so the numbers also
    // tie the stored ticks to positions.
    const std::pair<int, QPoint> boxes[] = {
        {2, {431, 381}}, {9, {393, 438}}, {10, {393, 400}}, {6, {356, 457}}};
    for (const auto& [i, at] : boxes) {
        EXPECT_EQ(d.water_cb[i]->geometry().topLeft(), at) << i;
        EXPECT_EQ(d.image_cb[i]->geometry().topLeft(), at) << i;
        // Looking the box up by name and index has to give the very object that the member array
        // holds.
        EXPECT_EQ(veluma::findControl(&d, "water_cb", i), d.water_cb[i]);
    }
    // A Qt slider clamps what it is given to its range, so stored scales such as 250 load
    // unchanged only because the range reaches 300.
    EXPECT_EQ(d.watermark_scale_slider->minimum(), 5);
    EXPECT_EQ(d.watermark_scale_slider->maximum(), 300);
    EXPECT_EQ(d.water_mark_image_trans_slider->maximum(), 255);
    EXPECT_EQ(d.water_mark_text_trans_slider->pageStep(), 20);
    EXPECT_EQ(d.preview->size(), QSize(435, 288));

    d.TabPanel1->setValue(1);
    // The dialog is not shown in this test, so isVisible() would be false on both pages.
    // isHidden() tells the button's own state apart from its parent's.
    EXPECT_FALSE(d.watermark_tutorial->isHidden());
    d.TabPanel1->setValue(0);
    EXPECT_TRUE(d.watermark_tutorial->isHidden());
}

TEST_F(WaterMarkDialog, StoredSettingsLoadIntoControlsAndMainWindow) {
    prefs().PutString("water_mark", "Proof");
    // The stored value is a position in the size menu, not a size: 6 stands for 36 points here, as
    // 5 does for 24 and 8 for 72 in other tests.
    prefs().PutInteger("water_mark_index", 6);
    prefs().PutInteger("water_mark_text_trans", 200);
    prefs().PutInteger("water_mark_image_trans", 40);
    prefs().PutInteger("water_mark_image_scale", 250);
    // Text and image positions have separate keys, wm_cb and wmi_cb. Different indexes are used so
    // that a mix-up of the two sets shows: 4 must be on for the image and off for the text.
    prefs().PutBoolean("wm_cb9", true);
    prefs().PutBoolean("wmi_cb4", true);
    Window1& w = Window1::instance();
    // The picture's name and the white choice are taken from Window1, unlike the settings above,
    // so they are set there before the dialog exists.
    w.water_mark_image_name = "b_logo.png";
    w.water_mark_white_transparent = true;
    WaterMark& d = WaterMark::instance();
    EXPECT_EQ(w.water_mark_text, "Proof");
    EXPECT_EQ(w.water_mark_size, 36);
    EXPECT_EQ(d.water_mark_text_trans_slider->value(), 200);
    EXPECT_EQ(d.water_mark_image_trans_slider->value(), 40);
    EXPECT_EQ(d.watermark_scale_slider->value(), 250);
    EXPECT_TRUE(w.water_mark_location[9]);
    EXPECT_FALSE(w.water_mark_location[4]);
    EXPECT_TRUE(w.water_mark_image_location[4]);
    EXPECT_EQ(d.water_mark_files->Text(), "b_logo.png");
    // The stored white-as-transparent choice survives the opening, silently.
    EXPECT_TRUE(d.white_transparent->Value());
    EXPECT_TRUE(w.water_mark_white_transparent);
    // Opacity cannot be changed while white is treated as transparent. The slider is only disabled
    // and keeps its loaded value of 40.
    EXPECT_FALSE(d.water_mark_image_trans_slider->isEnabled());
    EXPECT_EQ(modalsAsked(), 0);
}

TEST_F(WaterMarkDialog, BadStoredSizeIndexSelectsTheDefaultSize) {
    prefs().PutInteger("water_mark_index", 42);
    // Creating the dialog is enough: an index beyond the menu has to be settled during loading,
    // before any control is touched.
    WaterMark::instance();
    EXPECT_EQ(Window1::instance().water_mark_size, 14);
}

TEST_F(WaterMarkDialog, OffsetArrowsStepWithinTwoToSeventyTwoAndStoreEachStep) {
    WaterMark& d = WaterMark::instance();
    Window1& w = Window1::instance();
    // The limit is checked only in the direction of the step, and a value already outside is not
    // pulled back in. So 100 stays at 100 going up but becomes 99 going down, and 0 becomes 1
    // going up, not 2.
    struct Row {
        int start;
        bool up;
        int end;
    } rows[] = {{72, true, 72}, {2, false, 2}, {100, true, 100}, {100, false, 99},
                {0, false, 0},  {0, true, 1},  {5, true, 6}};
    for (const Row& r : rows) {
        // No row can end at -7, so finding it afterwards proves that a step which changed nothing
        // also stored nothing.
        prefs().PutInteger("water_mark_text_offset", -7);
        prefs().PutInteger("water_mark_image_offset", -7);
        // The start goes straight into Window1, because the arrows count from there and not from
        // the caption.
        w.water_mark_text_offset = w.water_mark_image_offset = r.start;
        r.up ? d.UpDownArrows2_Up() : d.UpDownArrows2_Down();
        r.up ? d.UpDownArrows1_Up() : d.UpDownArrows1_Down();
        EXPECT_EQ(w.water_mark_text_offset, r.end) << r.start;
        EXPECT_EQ(w.water_mark_image_offset, r.end) << r.start;
        const int stored = r.end == r.start ? -7 : r.end;
        EXPECT_EQ(prefs().GetInteger("water_mark_text_offset"), stored) << r.start;
        EXPECT_EQ(prefs().GetInteger("water_mark_image_offset"), stored) << r.start;
        // Setting the start value does not touch the captions, so after a step that changed
        // nothing they may still show an earlier row's number.
        if (stored != -7) {
            EXPECT_EQ(d.text_offset->Text(), QString::number(r.end) + " pt");
            EXPECT_EQ(d.Image_offset->Text(), QString::number(r.end) + " pt");
        }
    }
}

TEST_F(WaterMarkDialog, TextPageEditsGoToTheMainWindowButOpacityWaitsForOk) {
    WaterMark& d = WaterMark::instance();
    Window1& w = Window1::instance();
    // A known starting value, so that the check after moving the slider to 0 shows the main window
    // was left alone.
    w.water_mark_text_trans = 100;
    d.water_text->setTextValue("Sample");
    EXPECT_EQ(w.water_mark_text, "Sample");
    d.pg_sizemenu->setListIndex(8);
    EXPECT_EQ(w.water_mark_size, 72);
    d.water_cb[3]->setValue(true);
    EXPECT_TRUE(w.water_mark_location[3]);
    EXPECT_FALSE(w.water_mark_location[4]);
    // A tick reaches Window1 at once, but the preferences still lack it because OK has not been
    // pressed.
    EXPECT_FALSE(prefs().GetBoolean("wm_cb3"));
    d.water_mark_text_trans_slider->setValue(0);
    EXPECT_EQ(d.text_read->Text(), "100%");
    EXPECT_EQ(w.water_mark_text_trans, 100);
    // The handlers are called directly, so the result does not depend on where the pointer is.
    d.water_mark_text_trans_slider_MouseEnter();
    EXPECT_FALSE(d.text_read->isHidden());
    d.water_mark_text_trans_slider_MouseExit();
    EXPECT_TRUE(d.text_read->isHidden());

    // Colour: the picker's choice, or the old colour when cancelled.
    dialogs->answerColour(QColor(0, 128, 255));
    EXPECT_FALSE(d.BevelButton2_MouseDown(1, 1));
    EXPECT_EQ(w.water_mark_color, QColor(0, 128, 255));
    // An empty answer stands for Cancel in the colour picker, and the colour chosen before has to
    // survive it.
    dialogs->answerColour(std::nullopt);
    d.BevelButton2_MouseDown(1, 1);
    EXPECT_EQ(w.water_mark_color, QColor(0, 128, 255));
    EXPECT_EQ(d.BevelButton2->iconSize(), QSize(49, 12));
}

TEST_F(WaterMarkDialog, PreviewShowsTheWatermarksAndLeavesTheSampleAlone) {
    WaterMark& d = WaterMark::instance();
    const Picture* sample = pictures::vandry();
    ASSERT_NE(sample, nullptr);
    // QImage shares its pixels until one side writes, so this copy keeps the photograph as it was
    // even if the sample were drawn on later.
    const QImage before = sample->image();
    EXPECT_EQ(d.preview_picture().image(), before); // nothing ticked: the plain photograph
    d.water_cb[4]->setValue(true);
    // Full opacity makes the text mark differ clearly from the photograph.
    d.water_mark_text_trans_slider->setValue(255);
    const Picture marked = d.preview_picture();
    EXPECT_NE(marked.image(), before);
    EXPECT_EQ(sample->image(), before);
    EXPECT_FALSE(sample->hasMask());
    d.image_cb[0]->setValue(true);
    const QImage both = d.preview_picture().image();
    // The picture is solid red at full opacity and 100% scale. With its corner at 5, 5 the pixel
    // at 8, 8 lies three pixels inside it, and the mask drops the alpha byte before comparing.
    EXPECT_EQ(both.pixel(5 + 3, 5 + 3) & 0xFFFFFF, 0xFF0000u); // the PNG at the 5-point offset
}

TEST_F(WaterMarkDialog, ChoosingAnotherPictureResetsTheImageSettings) {
    WaterMark& d = WaterMark::instance();
    Window1& w = Window1::instance();
    // With the notice bypassed, ticking the white box below raises no modal dialog.
    w.water_mark_warning_bypass = true;
    d.white_transparent->setValue(true);
    d.water_mark_image_trans_slider->setValue(40);
    d.watermark_scale_slider->setValue(250);
    d.image_cb[2]->setValue(true);
    w.water_mark_image_offset = 9;
    w.watermark_load = true;
    // The first picture, index 0, is chosen on opening, so index 1 is a real change and triggers
    // the reset.
    d.water_mark_files->setListIndex(1);
    EXPECT_EQ(w.water_mark_image_name, "b_logo.png");
    EXPECT_TRUE(w.watermark_file.endsWith("/b_logo.png")); // read afresh for the preview
    EXPECT_FALSE(d.white_transparent->Value());
    EXPECT_FALSE(w.water_mark_white_transparent);
    EXPECT_TRUE(d.water_mark_image_trans_slider->isEnabled());
    EXPECT_EQ(d.water_mark_image_trans_slider->value(), 255);
    EXPECT_EQ(d.watermark_scale_slider->value(), 100);
    // The reset covers the white choice, opacity and scale. Position and offset belong to the page
    // rather than to the picture, so both stay.
    EXPECT_TRUE(w.water_mark_image_location[2]);
    EXPECT_EQ(w.water_mark_image_offset, 9);
    EXPECT_EQ(d.trans_read->Text(), "0%");
    EXPECT_EQ(d.scale_read->Text(), "100%");
}

TEST_F(WaterMarkDialog, NoPictureInTheFolderGivesOneItem) {
    QFile::remove(folder + "/a_sign.png");
    QFile::remove(folder + "/b_logo.png");
    WaterMark& d = WaterMark::instance();
    ASSERT_EQ(d.water_mark_files->ListCount(), 1);
    EXPECT_EQ(d.water_mark_files->Text(), "No Water Marks");
    d.PushButton3_Action();
    // OK stores the placeholder text as it stands, so code that reads this name has to cope with
    // one that is not a file.
    EXPECT_EQ(prefs().GetString("water_mark_image_name"), "No Water Marks");

    // The folder is listed when the dialog is created, so a new instance is needed to see the
    // folder gone. A missing folder has to give the same single item as an empty one. The
    // reference d is no longer valid after this.
    WaterMark::destroyInstance();
    QDir(folder).removeRecursively();
    EXPECT_EQ(WaterMark::instance().water_mark_files->Text(), "No Water Marks");
}

TEST_F(WaterMarkDialog, WhiteAsTransparentShowsTheNoticeUntilSwitchedOff) {
    WaterMark& d = WaterMark::instance();
    Window1& w = Window1::instance();
    d.white_transparent->setValue(true);
    EXPECT_EQ(modalsAsked(), 1);
    EXPECT_FALSE(d.water_mark_image_trans_slider->isEnabled());
    EXPECT_TRUE(w.water_mark_white_transparent);
    ASSERT_NE(w.watermark_p, nullptr);
    EXPECT_TRUE(w.watermark_p->Transparent); // the kept copy was rebuilt for the preview
    // A click on the caption beside the box unticks it as the box itself does.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(d.white_caption, &release);
    EXPECT_FALSE(d.white_transparent->Value()); // unticking shows nothing
    EXPECT_EQ(modalsAsked(), 1);
    EXPECT_TRUE(d.water_mark_image_trans_slider->isEnabled());

    // The notice: "Always Show Dialog" unticked, then "Continue".
    dialogs->answerModal([](QDialog& notice) {
        // The box means "show the notice", so it is the opposite of the bypass flag: ticked at
        // first, and unticking it sets the flag to true.
        auto* box = veluma::findControlAs<CheckBox>(&notice, "rotation_bypass");
        EXPECT_TRUE(box->Value());
        box->setValue(false);
        veluma::findControlAs<QPushButton>(&notice, "PushButton1")->click();
        return 1;
    });
    d.white_transparent->setValue(true);
    EXPECT_EQ(modalsAsked(), 2);
    EXPECT_TRUE(w.water_mark_warning_bypass);
    // A second container reads the file by its name, which proves the choice was written to disk
    // and not merely kept in memory.
    PrefContainer reread(prefs().GetPrefFileName());
    reread.Read();
    EXPECT_TRUE(reread.GetBoolean("water_mark_warning_bypass"));
    // The box is still ticked from the step above, so it is cleared first to make the next tick a
    // real change. The total of modals stays at 2.
    d.white_transparent->setValue(false);
    d.white_transparent->setValue(true);
    EXPECT_EQ(modalsAsked(), 2);
    EXPECT_TRUE(d.white_transparent->Value());
}

TEST_F(WaterMarkDialog, NoticeCanBeSwitchedBackOnBeforeItCloses) {
    Window1& w = Window1::instance();
    water_mark_warning notice;
    // The default button is the one Return presses; the tutorial test below relies on this.
    EXPECT_TRUE(notice.PushButton2->isDefault());
    notice.rotation_bypass->setValue(false);
    // Each change of the box takes effect immediately, without waiting for a button, so ticking it
    // again undoes the bypass.
    EXPECT_TRUE(w.water_mark_warning_bypass);
    notice.rotation_bypass->setValue(true);
    EXPECT_FALSE(w.water_mark_warning_bypass);
    EXPECT_FALSE(prefs().GetBoolean("water_mark_warning_bypass"));
}

// Both tutorial buttons, clicked as the user clicks them: the document opens
// in the browser, or a message says why it did not.
TEST_F(WaterMarkDialog, TutorialButtonsOpenTheDocumentOrSayWhyNot) {
    const QString tutorial = folder + "/Watermark Tutorial.html";
    struct Row {
        const char* what;
        bool present;
        // This matters only when the document is present, since a missing one is reported before
        // any browser is tried.
        bool browserStarts;
        QString message;
    };
    const Row rows[] = {
        {"present", true, true, QString()},
        {"missing", false, true, "The Watermark Tutorial Was Not Found:\n" + tutorial},
        {"no browser", true, false, "The Watermark Tutorial Could Not Be Opened:\n" + tutorial},
    };
    // The dialog's button on its "Image" page, and Return in the notice,
    // which presses the notice's default button.
    const auto clickInDialog = [] {
        WaterMark& d = WaterMark::instance();
        d.show();
        d.TabPanel1->setValue(1);
        // A failed ASSERT leaves only this lambda, not the test, so the checks after click() still
        // run for that row.
        ASSERT_TRUE(d.watermark_tutorial->isVisible());
        QTest::mouseClick(d.watermark_tutorial, Qt::LeftButton);
    };
    // The answer has to be queued before the notice is shown, because it is what runs in place of
    // the modal loop.
    const auto returnInNotice = [this] {
        dialogs->answerModal([](QDialog& notice) {
            notice.show();
            notice.activateWindow();
            // The key goes to the focused widget, and there is one only once the window is active.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&notice));
            QWidget* focus = QApplication::focusWidget();
            EXPECT_NE(focus, nullptr);
            QTest::keyClick(focus ? focus : &notice, Qt::Key_Return);
            EXPECT_FALSE(notice.isVisible()); // the button closed the notice
            return notice.result();
        });
        water_mark_warning::show_notice(nullptr);
    };
    const std::pair<const char*, std::function<void()>> clickers[] = {
        {" (dialog)", clickInDialog}, {" (notice)", returnInNotice}};
    for (const auto& [where, click] : clickers) {
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(r.what) + where);
            QFile::remove(tutorial);
            if (r.present) testing_support::writeText(tutorial, "<p>tutorial</p>");
            // Without this the lists of opened documents and messages would still hold the
            // previous row's entries.
            dialogs->clear();
            if (r.present) dialogs->answerDocument(r.browserStarts);
            click();
            EXPECT_EQ(dialogs->documentsOpened(),
                      r.present ? QStringList{tutorial} : QStringList());
            EXPECT_EQ(dialogs->messages(),
                      r.message.isEmpty() ? QStringList() : QStringList{r.message});
        }
    }
}

TEST_F(WaterMarkDialog, OkCommitsAndStoresEverySettingInOrder) {
    WaterMark& d = WaterMark::instance();
    Window1& w = Window1::instance();
    d.show();
    // New keys are appended, so this count is also the index of the first one that OK adds.
    const int before = prefs().NumPrefs();
    d.water_text->setTextValue("Mine");
    d.water_mark_text_trans_slider->setValue(30);
    d.water_mark_image_trans_slider->setValue(60);
    d.watermark_scale_slider->setValue(150);
    d.pg_sizemenu->setListIndex(5);
    d.water_cb[1]->setValue(true);
    d.image_cb[10]->setValue(true);
    d.PushButton3_Action();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(w.water_mark_text_trans, 30);
    EXPECT_EQ(w.water_mark_image_trans, 60);
    EXPECT_EQ(w.water_mark_image_scale, 150);
    EXPECT_TRUE(w.window_refresh);
    // The 22 new entries are 11 text ticks followed by 11 image ticks. The other settings add
    // none, so their keys must exist already and are overwritten in place.
    ASSERT_EQ(prefs().NumPrefs(), before + 22);
    for (int i = 0; i < veluma::kWatermarkLocations; ++i) {
        EXPECT_EQ(prefs().GetNthName(before + i), "wm_cb" + QString::number(i));
        // With 11 positions for each set, wm_cb10 sits at before + 10 and wmi_cb0 directly after
        // it at before + 11.
        EXPECT_EQ(prefs().GetNthName(before + 11 + i), "wmi_cb" + QString::number(i));
    }
    // Already on disk, before any quit.
    PrefContainer reread(prefs().GetPrefFileName());
    reread.Read();
    EXPECT_EQ(reread.GetString("water_mark"), "Mine");
    EXPECT_EQ(reread.GetInteger("water_mark_index"), 5);
    // The size is stored beside its menu index, and the two have to agree: index 5 is 24 points.
    EXPECT_EQ(reread.GetInteger("water_mark_size"), 24);
    EXPECT_EQ(reread.GetInteger("water_mark_text_trans"), 30);
    EXPECT_EQ(reread.GetInteger("water_mark_image_scale"), 150);
    EXPECT_TRUE(reread.GetBoolean("wm_cb1"));
    EXPECT_TRUE(reread.GetBoolean("wmi_cb10"));
    EXPECT_EQ(reread.GetString("water_mark_image_name"), "a_sign.png");
    EXPECT_EQ(reread.GetColor("water_mark_color"), QColor(255, 255, 0));
    // OK hides the dialog but does not destroy it, so d can still be used. A second OK has to
    // overwrite the entries and not append them again.
    d.PushButton3_Action();
    EXPECT_EQ(prefs().NumPrefs(), before + 22);
}

TEST_F(WaterMarkDialog, CancelRestoresTextAndSizeAndOnTheContactSheetUnticksIt) {
    WaterMark& d = WaterMark::instance();
    Window1& w = Window1::instance();
    // Page 1 is the contact sheet, where Cancel also has to take the tick off the sheet's
    // watermark box.
    w.TabPanel1->setValue(1);
    w.loading = true; // keep the box's own handler quiet while it is set up
    w.cs_watermark->setValue(true);
    w.loading = false;
    w.water_mark_image_trans = 255;
    d.show();
    d.water_text->setTextValue("Edited");
    d.pg_sizemenu->setListIndex(6);
    d.water_cb[5]->setValue(true);
    d.water_mark_image_trans_slider->setValue(10);
    // Cleared so that finding it true afterwards can only be the work of Cancel.
    w.watermark_compute = false;
    d.PushButton4_Action();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(w.water_mark_text, "Do Not Copy");
    // Only Window1 gets the old text back; the field keeps what was typed. The size menu, in
    // contrast, is put back along with the main window's size.
    EXPECT_EQ(d.water_text->Text(), "Edited");
    EXPECT_EQ(d.pg_sizemenu->Text(), "14");
    EXPECT_EQ(w.water_mark_size, 14);
    EXPECT_TRUE(w.water_mark_location[5]); // positions stay in force
    // The slider's 10 never reached the main window, because opacity is committed by OK alone.
    EXPECT_EQ(w.water_mark_image_trans, 255);
    EXPECT_TRUE(w.watermark_compute);
    EXPECT_FALSE(w.cs_watermark->Value());

    // On another page Cancel only asks for a fresh page layout.
    w.TabPanel1->setValue(2);
    // The flag is cleared first so that the second Cancel has to set it, even though the dialog is
    // already hidden.
    w.window_refresh = false;
    d.PushButton4_Action();
    EXPECT_TRUE(w.window_refresh);
}

} // namespace

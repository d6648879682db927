// The View page in the main window: the reload rule of the full draw, the
// bars, the strip's presses, the rotation commands with their dialogs, the
// Display Grades boxes and the progress window's status line.

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "images/delete_image.h"
#include "mainwindow/window1.h"
#include "support/test_support.h"
#include "test_images_fixtures.h"
#include "viewer/progress_window.h"
#include "viewer/reset_rotation_dialog.h"
#include "viewer/rotate_all_dialog.h"
#include "viewer/thumb_drag.h"

using namespace veluma;
using testing_support::ShellTest;
using testing_support::writeText;

namespace {

class ViewerWindow : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        w = &Window1::instance();
    }
    void TearDown() override {
        rotate::closeInstance();
        rotate_all_dialog::destroyInstance();
        ShellTest::TearDown();
    }

    // n images, each a small PNG of its own size, previews in memory.
    void load(int n) {
        for (int i = 1; i <= n; ++i) {
            const QString file =
                home->path() + QStringLiteral("/img%1.png").arg(i, 2, 10, QChar('0'));
            ASSERT_TRUE(testing_support::writeImage(file, 40 + i, 60, Qt::green));
            storeImageFile(*w, i, file);
            w->Thumb_buff[i] = veluma::HeldPreview::hold(Picture(450, 300));
        }
        w->I_count = n;
        w->image_ready = n > 0;
        resetDisplayOrder(*w);
        while (w->lb->ListCount() < 5)
            w->lb->AddRow(QString());
        w->view_sb_main->setRange(1, n);
        w->view_sb_main->setEnabled(true);
        w->view_sb_second->setRange(1, n);
        // The bars' first values armed the views' redraw timers; the tests
        // draw for themselves.
        w->Timer2->setMode(veluma::Timer::ModeOff);
        w->Timer4->setMode(veluma::Timer::ModeOff);
    }

    // The full draw of the view code, with the picture's arrival waited for
    // (up to `wait` ms); true when a picture reached the view.
    bool fullDraw(int code, veluma::Canvas* cv, int wait = 5000) {
        QSignalSpy drawn(w, &Window1::slideDrawn);
        w->draw_slide(code, cv);
        return QTest::qWaitFor(
            [&] { return !drawn.isEmpty() && drawn.last().at(0).toInt() == code; }, wait);
    }

    Window1* w = nullptr;
};

} // namespace

TEST_F(ViewerWindow, FullDrawReloadsOnlyWhenAsked) {
    load(3);
    EXPECT_TRUE(fullDraw(2, w->view_cv_main));
    const auto first = w->canvas_buffer;
    ASSERT_TRUE(first);
    EXPECT_EQ(w->slide_old, 2);
    EXPECT_FALSE(w->window_refresh);
    EXPECT_EQ(w->view_image_width, 42);
    EXPECT_EQ(w->lb->Cell(0, 1), "img02.png");

    EXPECT_FALSE(fullDraw(2, w->view_cv_main, 300)); // same image, no refresh: no load
    EXPECT_EQ(w->canvas_buffer, first);

    // The second view always loads, even right after the main view loaded the image.
    EXPECT_TRUE(fullDraw(2 + 3000, w->view_cv_second));
    EXPECT_NE(w->canvas_buffer, first);
    EXPECT_EQ(w->slide_old, 3002);
    const auto second = w->canvas_buffer;
    EXPECT_TRUE(fullDraw(2 + 3000, w->view_cv_second));
    EXPECT_NE(w->canvas_buffer, second);

    w->image_rotation[3] = -3; // a quarter turn clockwise swaps the sides
    EXPECT_TRUE(fullDraw(3, w->view_cv_main));
    EXPECT_EQ(w->view_image_width, 60);
    EXPECT_EQ(w->view_image_height, 43);

    // Another page showing: nothing changes.
    w->TabPanel1->setValue(Window1::InfoPage);
    w->window_refresh = true;
    w->draw_slide(1, w->view_cv_main);
    EXPECT_EQ(w->slide_old, 3);
    EXPECT_TRUE(w->window_refresh);
}

TEST_F(ViewerWindow, UnreadableFileShowsTheErrorPicture) {
    load(1);
    storeImageFile(*w, 1, home->path() + "/missing.jpg");
    EXPECT_TRUE(fullDraw(1, w->view_cv_main));
    ASSERT_TRUE(w->canvas_buffer);
    EXPECT_FALSE(w->canvas_buffer->isNull());
    EXPECT_EQ(w->slide_old, 1);
    EXPECT_EQ(w->lb->Cell(0, 1), "missing.jpg");
}

// Beside an image that cannot be read the EXIF list shows "n/a" for every
// value, never what it showed for the image before, whichever way it is reached.
TEST_F(ViewerWindow, AnUnreadableImageShowsNoValuesOfTheImageBefore) {
    load(3);
    const QString shot = home->path() + "/shot.jpg";
    ASSERT_TRUE(testing_support::writeImage(shot, 64, 48));
    ASSERT_TRUE(images_fixtures::exiftoolWrite(
        shot, {"-Model=Camera One", "-DateTimeOriginal=2024:05:06 07:08:09", "-ExposureTime=1/250",
               "-FNumber=8", "-FocalLength=50", "-MeteringMode=Spot", "-Flash=Fired"}));
    storeImageFile(*w, 1, shot);
    writeText(home->path() + "/damaged.jpg", "\xFF\xD8\xFF not a picture");
    storeImageFile(*w, 2, home->path() + "/damaged.jpg");
    storeImageFile(*w, 3, home->path() + "/missing.jpg");
    const auto values = [&] {
        QStringList v;
        for (int row = 0; row < 5; ++row)
            for (int column : {1, 3})
                if (row != 0 || column != 1) v << w->lb->Cell(row, column);
        return v;
    };
    const QStringList none(9, "n/a");
    struct Step {
        int image;
        bool known;
    };
    {
        QSignalSpy drawn(w, &Window1::slideDrawn);
        w->view_sb_main->setValue(3); // each step below moves the bar
        ASSERT_TRUE(drawn.wait(5000));
    }
    for (const Step& step : {Step{1, true}, Step{2, false}, Step{1, true}, Step{3, false}}) {
        SCOPED_TRACE(step.image);
        QSignalSpy drawn(w, &Window1::slideDrawn);
        w->view_sb_main->setValue(step.image);
        // The quick draw arms the timer that draws the full picture and the
        // list; the picture and the EXIF values arrive from other threads.
        // While they are read the values are empty, never the image before's.
        EXPECT_TRUE(drawn.wait(5000));
        for (const QString& v : values())
            EXPECT_TRUE(v.isEmpty() || v == "n/a" || step.known) << v.toStdString();
        EXPECT_EQ(w->lb->Cell(0, 1), QFileInfo(w->g_file[step.image]).fileName());
        if (step.known) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return w->lb->Cell(3, 1) == "Camera One"; }, 10000));
            EXPECT_EQ(w->lb->Cell(2, 1), "64x48");
        } else {
            QTest::qWait(300); // the tool's answer for the unreadable file changes nothing
            EXPECT_EQ(values(), none);
        }
    }
}

// Without the EXIF tool the list shows n/a, and the program says why once a
// run, not at every image.
TEST_F(ViewerWindow, WithoutTheExifToolTheListSaysWhyOnce) {
    load(2);
    const QString shot = home->path() + "/shot.jpg";
    ASSERT_TRUE(testing_support::writeImage(shot, 64, 48));
    ASSERT_TRUE(images_fixtures::exiftoolWrite(shot, {"-Model=Camera One"}));
    storeImageFile(*w, 1, shot);
    // Shows the image and waits for its EXIF values, which are read on another thread.
    const auto show = [&](int image) {
        w->view_sb_main->setValue(image);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return w->Timer2->Mode() == veluma::Timer::ModeOff &&
                       w->lb->Cell(0, 1) == QFileInfo(w->g_file[image]).fileName() &&
                       !w->lb->Cell(3, 1).isEmpty();
            },
            10000));
    };
    const QString said = "Veluma could not find the EXIF tool \"exiftool\", so the EXIF list "
                         "shows no camera values (n/a). Install exiftool (Debian package "
                         "libimage-exiftool-perl) to see them.";

    // A search path without the tool, and none in the "Commands" folder.
    const QByteArray path = qgetenv("PATH");
    QDir().mkpath(home->path() + "/no-tools");
    qputenv("PATH", (home->path() + "/no-tools").toLocal8Bit());
    for (int image : {2, 1, 2, 1}) {
        SCOPED_TRACE(image);
        show(image);
        EXPECT_EQ(w->lb->Cell(3, 1), "n/a");
    }
    qputenv("PATH", path);
    EXPECT_EQ(dialogs->messages(), QStringList{said});

    // With the tool back the values show, and nothing more is said.
    show(2);
    show(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->lb->Cell(3, 1) == "Camera One"; }, 10000));
    EXPECT_EQ(dialogs->messages(), QStringList{said});
}

TEST_F(ViewerWindow, GradeBarGradesAndSkipsAhead) {
    load(3);
    w->view_sb_main->setValue(1);
    w->main_grade->MouseDown(45, 10); // B
    w->main_grade->MouseUp(45, 10);
    EXPECT_EQ(w->thumb_grade[1], 2);
    EXPECT_FALSE(w->suppress_thumb[1]);

    // Pressed on B, released on C, or outside, or on the left column: nothing.
    w->main_grade->MouseDown(45, 10);
    w->main_grade->MouseUp(65, 10);
    w->main_grade->MouseDown(15, 10);
    w->main_grade->MouseUp(0, 10);
    EXPECT_EQ(w->thumb_grade[1], 2);

    // The gap after the fourth button does nothing at all.
    w->grade_advance = true;
    w->main_grade->MouseDown(121, 10);
    w->main_grade->MouseUp(121, 10);
    EXPECT_EQ(w->thumb_grade[1], 2);
    EXPECT_FALSE(w->suppress_thumb[1]);
    EXPECT_EQ(w->view_sb_main->value(), 1);

    // C while the C box is clear: graded, kept off the sheets, and the view moves on.
    w->cs_grade_c->setValue(false);
    w->main_grade->MouseDown(65, 10);
    w->main_grade->MouseUp(65, 10);
    EXPECT_EQ(w->thumb_grade[1], 3);
    EXPECT_TRUE(w->suppress_thumb[1]);
    EXPECT_EQ(w->view_sb_main->value(), 2);

    // At the last image the view stays.
    w->view_sb_main->setValue(3);
    w->main_grade->MouseDown(15, 10);
    w->main_grade->MouseUp(15, 10);
    EXPECT_EQ(w->thumb_grade[3], 1);
    EXPECT_EQ(w->view_sb_main->value(), 3);

    // The skip toggle toggles only when pressed and released on one button.
    w->skip_button->MouseDown(25, 10);
    w->skip_button->MouseUp(32, 10);
    EXPECT_TRUE(w->grade_advance);
    w->skip_button->MouseDown(31, 10);
    w->skip_button->MouseUp(33, 10);
    EXPECT_FALSE(w->grade_advance);
}

TEST_F(ViewerWindow, NavigationBarStepsAndRotates) {
    load(4);
    w->view_sb_main->setValue(2);
    const auto click = [&](int x) {
        w->main_play->MouseDown(x, 10);
        w->main_play->MouseUp(x, 10);
    };
    click(65); // rotate clockwise
    EXPECT_EQ(w->image_rotation[2], 1);
    click(135); // next
    EXPECT_EQ(w->view_sb_main->value(), 3);
    click(165); // last
    EXPECT_EQ(w->view_sb_main->value(), 4);
    click(15); // first
    EXPECT_EQ(w->view_sb_main->value(), 1);
    w->grade_advance = true;
    click(95); // counter-clockwise, then the next image
    EXPECT_EQ(w->image_rotation[1], -1);
    EXPECT_EQ(w->view_sb_main->value(), 2);
    // In a compare mode the navigation bar does nothing.
    w->mode_select->setListIndex(2);
    click(135);
    EXPECT_EQ(w->view_sb_main->value(), 2);
}

TEST_F(ViewerWindow, StripPressShowsTheImageAndRangeFollowsTheSet) {
    load(41);
    w->large_scroll_size = false;
    w->thumb_select_sb->setMaximum(23);
    w->thumb_select_sb->setValue(21);
    w->thumb_select_cv->MouseDown(100, 60); // first 21, second row right: image 24
    EXPECT_EQ(w->view_sb_main->value(), 24);

    // The set shrinks: the next paint bounds the value and draws the final value's cells.
    w->I_count = 3;
    w->thumb_select_cv->paintIntoBacking();
    EXPECT_EQ(w->thumb_select_sb->maximum(), 1);
    EXPECT_EQ(w->thumb_select_sb->value(), 1);

    // The Page Layout page records the image before its drag starts.
    std::vector<int> dragged;
    int recordedDuringDrag = -1;
    setThumbDragRunner([&](const ThumbDrag& d) {
        dragged.push_back(d.image);
        recordedDuringDrag = w->Thumb_scroll_select;
    });
    w->TabPanel1->setValue(Window1::PageLayoutPage);
    w->thumb_select_cv->MouseDown(100, 10); // image 2
    setThumbDragRunner({});
    EXPECT_EQ(dragged, std::vector<int>{2});
    EXPECT_EQ(recordedDuringDrag, 2);
    EXPECT_EQ(w->Thumb_scroll_select, 2);
}

TEST_F(ViewerWindow, SingleTurnsAndResetDialog) {
    load(3);
    w->view_sb_main->setValue(2);
    w->menu_handle_slide("Rotate 90 CCW");
    EXPECT_EQ(w->image_rotation[2], -1);
    w->menu_handle_slide("Rotate 180");
    EXPECT_EQ(w->image_rotation[2], 1);

    // The close box answers Cancel: no count changes.
    dialogs->answerModal([](QDialog& d) {
        d.close();
        return d.result();
    });
    w->menu_handle_slide("Reset All Rotations...");
    EXPECT_FALSE(w->dialog_ok);
    EXPECT_EQ(w->image_rotation[2], 1);

    dialogs->answerModal([](QDialog& d) {
        auto& r = dynamic_cast<reset_rotation_dialog&>(d);
        EXPECT_EQ(r.windowTitle(), "Clear Page Layout");
        r.continue_button->click();
        return d.result();
    });
    w->menu_handle_slide("Reset All Rotations...");
    EXPECT_TRUE(w->dialog_ok);
    EXPECT_EQ(w->image_rotation[2], 0);
    EXPECT_EQ(w->view_sb_main->value(), 3); // the loop leaves the view on the last image
    EXPECT_TRUE(w->canvas_buffer);          // and the main view was drawn again
}

TEST_F(ViewerWindow, BatchRotateByGrade) {
    load(6);
    w->thumb_grade[2] = w->thumb_grade[5] = 1;
    w->view_sb_main->setValue(1);
    dialogs->answerModal([](QDialog& d) {
        auto& b = dynamic_cast<rotate_all_dialog&>(d);
        EXPECT_TRUE(b.Rotation_cw->Value()); // the first use
        EXPECT_TRUE(b.Radio_all->Value());
        EXPECT_FALSE(b.GA->isEnabled());
        b.Radio_select->click();
        EXPECT_TRUE(b.GA->isEnabled());
        b.GA->click();
        b.Rotation_180->click();
        b.PushButton1->click();
        return d.result();
    });
    w->menu_handle_slide("Batch Rotate...");
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(w->image_rotation[i], (i == 2 || i == 5) ? 2 : 0) << i;
    EXPECT_EQ(w->view_sb_main->value(), 5);

    // Cancel changes nothing, and the dialog keeps its choices for the next use.
    dialogs->answerModal([](QDialog& d) {
        auto& b = dynamic_cast<rotate_all_dialog&>(d);
        EXPECT_TRUE(b.Radio_select->Value());
        EXPECT_TRUE(b.GA->Value());
        b.PushButton2->click();
        return d.result();
    });
    w->menu_handle_slide("Batch Rotate...");
    EXPECT_FALSE(w->dialog_ok);
    EXPECT_EQ(w->image_rotation[2], 2);
}

TEST_F(ViewerWindow, OtherCommandsOnlyOpenTheirWindow) {
    load(2);
    w->thumb_grade[1] = 3;
    w->image_rotation[1] = 1;
    w->menu_handle_slide("Remove 'C' Grade Images...");
    ASSERT_TRUE(delete_image::exists());
    EXPECT_TRUE(delete_image::instance()->isVisible());
    EXPECT_EQ(w->I_count, 2); // nothing removed until its button is pressed
    EXPECT_EQ(w->image_rotation[1], 1);
    EXPECT_TRUE(w->dialog_ok);
    delete delete_image::instance();
}

TEST_F(ViewerWindow, DisplayGradesBoxes) {
    load(5);
    const int grades[] = {0, 1, 2, 2, 3};
    for (int i = 1; i <= 5; ++i)
        w->thumb_grade[i] = grades[i - 1];
    EXPECT_TRUE(w->cs_grade_b->Value()); // ticked when the window opens
    w->cs_grade_b->setValue(false);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(w->suppress_thumb[i], i == 3 || i == 4) << i;
    const int order[] = {1, 2, 5, 3, 4};
    for (int p = 1; p <= 5; ++p)
        EXPECT_EQ(w->thumb_order[p], order[p - 1]) << p;
}

TEST_F(ViewerWindow, ProgressStatusLine) {
    w->rotate_status("SCREEN", "Rotating Image");
    EXPECT_FALSE(rotate::exists());
    w->rotate_status("PRINTER", "Rotating Image");
    ASSERT_TRUE(rotate::exists());
    EXPECT_EQ(rotate::instance().status->Text(), "Rotating Image");
    EXPECT_EQ(rotate::instance().windowTitle(), "Print Progress ");
    rotate::instance().ProgressBar1->setMaximum(3);
    rotate::instance().ProgressBar1->setValue(4); // the value is kept above the maximum
    EXPECT_EQ(rotate::instance().ProgressBar1->value(), 4);
    rotate::closeInstance();
    EXPECT_FALSE(rotate::exists());
}

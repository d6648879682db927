// The Image Adjust window in the main window: opening for the selected frame,
// following the selection, the previews, the library browsers, the strips
// and the Apply, Remove and Preview actions.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTest>

#include <gtest/gtest.h>

#include "mainwindow/window1.h"
#include "masks/image_adjust_window.h"
#include "masks/preview_composer.h"
#include "pagelayout/canvas_editing.h"
#include "pagelayout/edit_geometry.h"
#include "tests/support/test_support.h"

using veluma::Picture;
using veluma::masks::kEmptyGrey;

namespace {

QColor at(const Picture& p, int x, int y) {
    return QColor(p.image().pixel(x, y));
}

std::shared_ptr<Picture> solid(int w, int h, QColor c) {
    auto p = std::make_shared<Picture>(w, h);
    p->image().fill(c);
    return p;
}

class AdjustWindow : public testing_support::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        home->makeCommandsFolder();
        w = &Window1::instance();
        w->TabPanel1->setValue(Window1::PageLayoutPage);
        // One frame of a red 450 x 300 preview on page 1, uncropped.
        w->Thumb_buff[1] = veluma::HeldPreview::hold(*solid(450, 300, Qt::red));
        w->box[1] = std::make_shared<p_layout>();
        w->box[1]->loader(1, 30, 40, 0, 200, 150, 1, 0, 0, 0, 0, 1, 1, 0, 0, "cap");
        w->layout_pointer = 1;
        w->selected = 1;
        // Masks without files hide their left half.
        w->mask_loaded = w->overlay_loaded = true;
        w->mask_count = 9;
        for (int k = 1; k <= 9; ++k) {
            auto m = solid(100, 75, Qt::black);
            for (int y = 0; y < 75; ++y)
                for (int x = 0; x < 50; ++x)
                    m->image().setPixel(x, y, qRgb(255, 255, 255));
            w->mask_buff[k] = m;
        }
        // The overlay, from its file: its bottom half green.
        w->overlay_count = 1;
        auto o = solid(100, 100, Qt::white);
        for (int y = 50; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                o->image().setPixel(x, y, qRgb(0, 255, 0));
        w->overlay_buff[1] = o;
        w->overlay_file[1] = home->path() + "/green.tif";
        o->image().save(w->overlay_file[1], "tiff");
    }
    void TearDown() override {
        if (options::exists()) options::destroyInstance();
        ShellTest::TearDown();
    }
    // The page layout's "Mask Image" (code 9) or "Overlay Image" (code 1) command.
    options& open(int code) {
        w->selected_for_mask = w->box[w->selected]->image();
        w->pointer_for_mask = w->selected;
        w->options_window = true;
        options& o = options::instance();
        o.takeFrame(*w->box[w->selected]);
        o.call_options(code);
        o.Show();
        return o;
    }
    // A press and release at (x, y) on a strip.
    static void click(veluma::Canvas* cv, int x, int y, int upX = -1) {
        ASSERT_TRUE(cv->MouseDown(x, y));
        cv->MouseUp(upX < 0 ? x : upX, y);
    }
    Window1* w = nullptr;
};

TEST_F(AdjustWindow, OpensForTheSelectedFrameAndShowsItsPictureOnGrey) {
    options& o = open(9);
    EXPECT_EQ(o.windowTitle(), "Image Adjust");
    EXPECT_EQ(o.size(), QSize(520, 320));
    EXPECT_TRUE(o.isVisible());
    EXPECT_EQ(o.TabPanel1->Value(), 0);
    EXPECT_EQ(o.t1, 1);
    EXPECT_EQ(o.t2, 1);
    ASSERT_EQ(o.options_buff.Width(), 277);
    ASSERT_EQ(o.options_buff.Height(), 195);
    // 450 x 300 fitted by width: 277 x 184 at (0, 5).
    EXPECT_EQ(o.hort, 0);
    EXPECT_EQ(o.vert, 5);
    EXPECT_EQ(o.image_scr_width, 277);
    EXPECT_EQ(o.image_scr_height, 184);
    EXPECT_EQ(at(o.options_buff, 138, 2), kEmptyGrey);
    EXPECT_EQ(at(o.options_buff, 138, 100), QColor(Qt::red));
    EXPECT_EQ(at(o.mask_can->backing(), 138, 100), QColor(Qt::red))
        << "drawn into the Mask preview";
}

TEST_F(AdjustWindow, FollowsTheSelectedFrameWhileShownAndOnlyRecordsItWhileHidden) {
    w->box[1]->loader(1, 30, 40, 0, 200, 150, 1, 2, 5, 0, 0, 1, 1, 1, -1, "cap");
    options& o = open(9);
    EXPECT_EQ(o.mask_select, 2) << "the command takes the frame's values";
    o.mask_select = 0;
    w->maskwindow_set();
    EXPECT_EQ(o.mask_select, 2);
    EXPECT_EQ(o.mask_rotation, 5);
    EXPECT_EQ(o.overlay_select, 1);
    EXPECT_EQ(o.overlay_rotation, -1);
    // Mask turned 5 (one quarter clockwise): its white half lies on top.
    EXPECT_EQ(at(o.options_buff, 138, 20), kEmptyGrey);
    EXPECT_EQ(at(o.options_buff, 138, 170), QColor(Qt::red)) << "no overlay on the Mask tab";

    w->maskwindow_clear();
    EXPECT_EQ(w->pointer_for_mask, 0);
    EXPECT_EQ(at(o.options_buff, 138, 170), kEmptyGrey) << "no frame: plain grey";
    EXPECT_EQ(o.mask_select, 2) << "the choice stays";

    // A page switch of the main window hides the window and keeps it.
    w->TabPanel1->setValue(Window1::ViewPage);
    EXPECT_FALSE(o.isVisible());
    EXPECT_FALSE(w->options_window);
    o.mask_select = 7;
    w->maskwindow_set();
    EXPECT_EQ(w->pointer_for_mask, 1);
    EXPECT_EQ(o.mask_select, 7) << "a hidden window only records the frame";
    ASSERT_TRUE(options::exists());
}

TEST_F(AdjustWindow, OverlayTabShowsTheOverlayUnderTheMask) {
    options& o = open(1);
    EXPECT_EQ(o.TabPanel1->Value(), 1);
    o.overlay_select = 1;
    o.call_options(9);
    EXPECT_EQ(at(o.options_buff, 138, 40), QColor(Qt::red));
    EXPECT_EQ(at(o.options_buff, 138, 160), QColor(0, 255, 0));
    EXPECT_EQ(at(o.overlay_can->backing(), 138, 160), QColor(0, 255, 0));

    o.mask_select = 1;      // hides the left half
    o.overlay_rotation = 2; // the green half now on top
    o.call_options(9);
    EXPECT_EQ(at(o.options_buff, 60, 40), kEmptyGrey);
    EXPECT_EQ(at(o.options_buff, 60, 160), kEmptyGrey);
    EXPECT_EQ(at(o.options_buff, 220, 40), QColor(0, 255, 0));
    EXPECT_EQ(at(o.options_buff, 220, 160), QColor(Qt::red));
}

TEST_F(AdjustWindow, CloseEndsTheWindowAndTheNextOpeningIsFresh) {
    options& o = open(1);
    o.resize(600, 400);
    o.mask_select = 3;
    o.close();
    EXPECT_FALSE(w->options_window);
    EXPECT_FALSE(options::exists());
    options& again = open(9);
    EXPECT_EQ(again.size(), QSize(520, 320));
    EXPECT_EQ(again.TabPanel1->Value(), 0);
    EXPECT_EQ(again.mask_select, 0);
}

TEST_F(AdjustWindow, ResizeGrowsPreviewsAndBrowsersAndKeepsStripsBottomRight) {
    options& o = open(9);
    o.resize(620, 420);
    o.Event_Resized();
    EXPECT_EQ(o.mask_can->size(), QSize(377, 295));
    EXPECT_EQ(o.mask_scroll->size(), QSize(134, 322));
    EXPECT_EQ(o.function_canvas->pos(), QPoint(336, 378));
    EXPECT_EQ(o.options_buff.Width(), 377);
}

TEST_F(AdjustWindow, BrowserScrollsChoosesAndClearsTheChoice) {
    options& o = open(9);
    EXPECT_EQ(o.mask_bar->minimum(), 1);
    EXPECT_EQ(o.mask_bar->pageStep(), 10);
    EXPECT_EQ(o.mask_bar->singleStep(), 2);
    o.scroll("MASK");
    EXPECT_EQ(o.mask_bar->maximum(), 3);
    // The light half of a mask thumbnail lets the grey through; the dark half is black.
    const Picture& grid = o.mask_scroll->backing();
    EXPECT_EQ(at(grid, 10, 25), kEmptyGrey);
    EXPECT_EQ(at(grid, 50, 25), QColor(Qt::black));
    EXPECT_EQ(at(grid, 120, 25), QColor(Qt::black)) << "cell 2";

    o.mask_rotation = 4;
    EXPECT_FALSE(o.mask_scroll->MouseDown(80, 60));
    EXPECT_EQ(o.mask_select, 4);
    EXPECT_EQ(o.mask_rotation, 0);
    EXPECT_EQ(at(o.mask_scroll->backing(), 69, 75), QColor(225, 232, 87)) << "the mark";

    o.mask_bar->setValue(3);
    EXPECT_EQ(at(o.mask_scroll->backing(), 69, 75), kEmptyGrey) << "scrolling removes the mark";
    o.mask_rotation = 2;
    o.mask_scroll->MouseDown(80, 160); // index 3 + 6 + 1 = 10, past the end
    EXPECT_EQ(o.mask_select, 0);
    EXPECT_EQ(o.mask_rotation, 2);

    o.mask_scroll->MouseWheel(10, 10, 0, -1);
    EXPECT_EQ(o.mask_bar->value(), 2);
    EXPECT_EQ(o.overlay_select, 0) << "the other kind is not touched";
}

TEST_F(AdjustWindow, FirstScrollOfAnUnloadedLibraryLoadsIt) {
    w->overlay_loaded = false;
    w->overlay_count = 0;
    options& o = open(1);
    o.overlay_bar->setMaximum(5);
    o.overlay_bar->setValue(2);
    EXPECT_TRUE(w->overlay_loaded);
    EXPECT_EQ(w->overlay_count, 1) << "the sample overlay of a first run";
}

TEST_F(AdjustWindow, RotationStripTurnsOnlyOnAReleaseOverThePressedButton) {
    options& o = open(9);
    for (int i = 0; i < 5; ++i)
        click(o.rot_canvas, 10, 10);
    EXPECT_EQ(o.mask_rotation, 5);
    click(o.rot_canvas, 40, 10);
    EXPECT_EQ(o.mask_rotation, 4);
    click(o.rot_canvas, 10, 10, 40); // pressed on 0, released on 1
    click(o.rot_canvas, 61, 10);     // button 2: nothing
    click(o.rot_canvas, 10, 10, 0);  // released on column 0
    EXPECT_EQ(o.mask_rotation, 4);
    EXPECT_EQ(o.down_button, 0);
    click(o.rot_canvas1, 40, 10);
    EXPECT_EQ(o.overlay_rotation, -1);
    EXPECT_EQ(o.mask_rotation, 4);
}

TEST_F(AdjustWindow, ApplyAndRemoveRewriteOnlyTheirKindOfTheFrame) {
    w->box[1]->loader(1, 30, 40, 1, 200, 150, 1, 0, 0, 0.1f, 0.2f, 0.5f, 0.6f, 1, 3, "cap");
    options& o = open(9);
    o.mask_select = 2;
    o.mask_rotation = -3;
    o.overlay_select = 0;
    click(o.function_canvas, 10, 10); // Apply on the Mask tab
    const p_layout& f = *w->box[1];
    EXPECT_EQ(f.mask(), 2);
    EXPECT_EQ(f.rot_m(), -3);
    EXPECT_EQ(f.over(), 1) << "the overlay stays";
    EXPECT_EQ(f.rot_o(), 3);
    EXPECT_EQ(f.x_pt(), 30);
    EXPECT_EQ(f.y_pt(), 40);
    EXPECT_EQ(f.rot(), 1);
    EXPECT_FLOAT_EQ(f.cy_size(), 0.6f);
    EXPECT_EQ(f.cap(), "cap");

    click(o.function_canvas, 10, 10, 70); // released over Remove: nothing
    EXPECT_EQ(f.mask(), 2);

    click(o.function_canvas1, 70, 10); // Remove on the Overlay tab
    EXPECT_EQ(f.over(), 0);
    EXPECT_EQ(f.rot_o(), 0);
    EXPECT_EQ(f.mask(), 2);
    EXPECT_EQ(f.rot_m(), -3);
    EXPECT_EQ(o.overlay_select, 0);

    click(o.function_canvas, 178, 10); // button 3: nothing
    EXPECT_EQ(f.mask(), 2);

    // With no frame being edited the actions leave every frame alone.
    w->maskwindow_clear();
    click(o.function_canvas, 70, 10);
    EXPECT_EQ(o.mask_select, 0);
    EXPECT_EQ(f.mask(), 2);
}

TEST_F(AdjustWindow, PreviewComposesOnceFromTheFilesAndChangesNothing) {
    const QString file = home->path() + "/blue.png";
    testing_support::writeImage(file, 90, 60, Qt::blue);
    w->g_file2[1] = file;
    options& o = open(9);
    click(o.function_canvas, 130, 10);
    EXPECT_FALSE(o.high_res);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(at(o.options_buff, 138, 100), QColor(Qt::blue)) << "the full-size file";
    EXPECT_EQ(w->box[1]->mask(), 0);

    w->g_file2[1] = home->path() + "/missing.png";
    o.high_res = true;
    o.call_options(9);
    o.high_res = false;
    EXPECT_EQ(o.temp_buff.Width(), 500) << "the error picture stands in";
    EXPECT_EQ(o.temp_buff.Height(), 200);

    o.call_options(9);
    EXPECT_EQ(at(o.options_buff, 138, 100), QColor(Qt::red)) << "back to the preview";
}

// Every field of a frame, to see that a frame is left as it was.
QString fieldsOf(const p_layout& f) {
    return QString("%1 %2 %3 %4 %5 %6 %7 | %8 %9 | %10 %11 %12 %13 | %14 %15 | %16")
        .arg(f.page())
        .arg(f.x_pt())
        .arg(f.y_pt())
        .arg(f.rot())
        .arg(f.x_size())
        .arg(f.y_size())
        .arg(f.image())
        .arg(f.mask())
        .arg(f.rot_m())
        .arg(f.cx_pt())
        .arg(f.cy_pt())
        .arg(f.cx_size())
        .arg(f.cy_size())
        .arg(f.over())
        .arg(f.rot_o())
        .arg(f.cap());
}

// Manual layout: the window, shown on one frame, is hidden by a switch of the
// main window's page (or closed), then opened from the Image menu for another
// frame: it holds that frame's mask, overlay and turns, previews the frame
// with them, and Apply untouched leaves both frames as they were.
TEST_F(AdjustWindow, OpensOnTheFramesOwnChoicesAndApplyUntouchedChangesNothing) {
    w->show();
    w->activateWindow();
    {
        const QSignalBlocker quiet(w->pl_manual);
        w->pl_manual->setChecked(true);
    }
    // Frame 1 an oval (mask 1, upright), frame 2 a rounded rectangle (mask 2,
    // a quarter turn) with an overlay; both on page 1.
    w->box[1]->loader(1, 30, 40, 0, 200, 150, 1, 1, 0, 0, 0, 1, 1, 0, 0, "oval");
    w->Thumb_buff[2] = veluma::HeldPreview::hold(*solid(450, 300, Qt::blue));
    w->box[2] = std::make_shared<p_layout>();
    w->box[2]->loader(1, 300, 300, 1, 200, 150, 2, 2, 1, 0, 0, 1, 1, 1, 3, "rounded");
    w->layout_pointer = 2;
    w->layout_page_count = 1;
    w->I_count = 2;
    w->image_ready = true;
    w->selected = 0;
    w->page_layout_sb->setRange(1, 1);
    w->window_refresh = true;
    w->panel_page_layout(1, QStringLiteral("SCREEN"));

    const auto clickFrame = [this](int i) {
        const p_layout& f = *w->box[i];
        const veluma::editing::PixelRect r = veluma::editing::frameCanvasRect(
            f.x_pt(), f.y_pt(), f.x_size(), f.y_size(), veluma::editing::windowPointsPerPixel(*w));
        w->last_ticks = -1000000; // never the second half of a double click
        QTest::mouseClick(w->page_layout_cv, Qt::LeftButton, Qt::NoModifier,
                          QPoint(r.left + r.width / 2, r.top + r.height / 2));
        ASSERT_EQ(w->selected, i);
    };
    const auto imageMenu = [](const char* item) {
        QAction* action = testing_support::enabledImageMenuItem(QLatin1String(item));
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
    };

    struct Row {
        const char* command;
        bool closeInstead; // the close box instead of the page switch
    };
    const Row rows[] = {{"Mask Image", false}, {"Overlay Image", false}, {"Mask Image", true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.command << (r.closeInstead ? " after a close" : ""));
        clickFrame(2);
        imageMenu("Mask Image");
        ASSERT_TRUE(options::exists());
        EXPECT_EQ(options::instance().mask_select, 2);
        if (r.closeInstead) {
            options::instance().close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            w->TabPanel1->setValue(Window1::ViewPage);
            w->TabPanel1->setValue(Window1::PageLayoutPage);
            ASSERT_FALSE(options::instance().isVisible());
        }

        const QString oval = fieldsOf(*w->box[1]), rounded = fieldsOf(*w->box[2]);
        clickFrame(1);
        imageMenu(r.command);
        options& o = options::instance();
        ASSERT_TRUE(o.isVisible());
        EXPECT_EQ(o.t1, 1);
        EXPECT_EQ(o.mask_select, 1);
        EXPECT_EQ(o.mask_rotation, 0);
        EXPECT_EQ(o.overlay_select, 0);
        EXPECT_EQ(o.overlay_rotation, 0);
        EXPECT_EQ(o.image_rotation, 0);
        if (o.TabPanel1->Value() == 0) {
            // Frame 1's own mask, upright, hides the left half; frame 2's would
            // have hidden the top.
            EXPECT_EQ(at(o.options_buff, 60, 150), kEmptyGrey);
            EXPECT_EQ(at(o.options_buff, 220, 30), QColor(Qt::red));
        }

        click(o.TabPanel1->Value() == 0 ? o.function_canvas : o.function_canvas1, 10, 10);
        EXPECT_EQ(fieldsOf(*w->box[1]).toStdString(), oval.toStdString());
        EXPECT_EQ(fieldsOf(*w->box[2]).toStdString(), rounded.toStdString());
    }
}

// With the window shown on frame 2 of three, each frame
// command moves, turns, re-sizes, re-pages or removes frames; the window
// follows its frame (it closes once its frame is gone): it previews that
// frame, Apply untouched leaves every frame as it was, and a mask chosen
// and applied goes to that frame alone.
TEST_F(AdjustWindow, FollowsItsFrameThroughEveryFrameCommand) {
    w->show();
    w->activateWindow();
    // Frame 2's picture: blue on its left half, yellow on its right.
    auto halves = solid(450, 300, Qt::blue);
    for (int y = 0; y < 300; ++y)
        for (int x = 225; x < 450; ++x)
            halves->image().setPixel(x, y, qRgb(255, 255, 0));
    w->Thumb_buff[2] = veluma::HeldPreview::hold(*halves);
    w->Thumb_buff[3] = veluma::HeldPreview::hold(*solid(450, 300, Qt::green));
    w->I_count = 3;
    w->image_ready = true;

    const auto clickAt = [this](QWidget* on, QPoint p) {
        w->last_ticks = -1000000; // never the second half of a double click
        QTest::mouseClick(on, Qt::LeftButton, Qt::NoModifier, p);
    };
    const auto clickFrame = [&](int i) {
        const p_layout& f = *w->box[i];
        const veluma::editing::PixelRect r = veluma::editing::frameCanvasRect(
            f.x_pt(), f.y_pt(), f.x_size(), f.y_size(), veluma::editing::windowPointsPerPixel(*w));
        clickAt(w->page_layout_cv, QPoint(r.left + r.width / 2, r.top + r.height / 2));
        ASSERT_EQ(w->selected, i);
    };
    const auto imageMenu = [](const QString& item) {
        QAction* action = testing_support::enabledImageMenuItem(item);
        ASSERT_NE(action, nullptr) << item.toStdString();
        action->trigger();
    };
    // The frame that shows image n, 0 for none.
    const auto frameOf = [this](int n) {
        for (int i = 1; i <= w->layout_pointer; ++i)
            if (w->box[i]->image() == n) return i;
        return 0;
    };
    const auto allFields = [&] {
        QStringList out;
        for (int n = 1; n <= 3; ++n)
            out << (frameOf(n) ? fieldsOf(*w->box[frameOf(n)]) : QString("gone"));
        return out.join("\n").toStdString();
    };

    struct Row {
        const char* command;    // an Image menu item, or "photo size" for the 2 x 3 button
        bool gone;              // the command removes the window's frame
        bool turned;            // the command turns it a quarter clockwise
        bool automatic = false; // automatic layout, which places and sorts the frames anew
    };
    const Row rows[] = {
        {"Send To Front", false, false},     {"Send To Back", false, false},
        {"Rotate 90 CW", false, true},       {"photo size", false, false},
        {"Move 1 Page Back", false, false},  {"Remove Image", true, false},
        {"Rotate 90 CW", false, true, true}, {"Remove Image", true, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.command << (r.automatic ? ", automatic" : ""));
        if (options::exists()) options::destroyInstance();
        {
            const QSignalBlocker quiet(w->pl_manual);
            w->pl_manual->setChecked(!r.automatic);
        }
        // Frames 1 and 3 each with a mask of their own; frame 2 with none.
        for (int i = 1; i <= 3; ++i)
            if (!w->box[i]) w->box[i] = std::make_shared<p_layout>();
        w->box[1]->loader(1, 30, 40, 0, 200, 150, 1, 1, 0, 0, 0, 1, 1, 0, 0, "first");
        w->box[2]->loader(1, 250, 40, 0, 210.5f, 140.3f, 2, 0, 0, 0, 0, 1, 1, 0, 0, "second");
        w->box[3]->loader(1, 30, 300, 0, 200, 150, 3, 2, 1, 0, 0, 1, 1, 1, 3, "third");
        w->layout_pointer = 3;
        w->layout_page_count = 1;
        w->selected = 0;
        w->page_layout_sb->setRange(1, 1);
        w->page_layout_sb->setValue(1);
        w->window_refresh = true;
        w->panel_page_layout(1, QStringLiteral("SCREEN"));

        clickFrame(2);
        imageMenu("Mask Image");
        ASSERT_TRUE(options::exists());
        if (QLatin1String(r.command) == QLatin1String("photo size"))
            QTest::mouseClick(w->pl_photo_size[0], Qt::LeftButton);
        else
            imageMenu(r.command);

        if (r.gone) {
            EXPECT_FALSE(options::exists() && options::instance().isVisible())
                << "the window stays on a frame that is gone";
            EXPECT_FALSE(w->options_window);
            EXPECT_EQ(frameOf(2), 0);
            continue;
        }
        ASSERT_TRUE(options::exists());
        options& o = options::instance();
        ASSERT_TRUE(o.isVisible());
        EXPECT_EQ(o.t1, frameOf(2)) << "the window edits another frame";
        EXPECT_EQ(o.t2, 2);
        // The preview is frame 2's picture, turned as the frame is.
        if (r.turned) {
            EXPECT_GT(o.image_scr_height, o.image_scr_width);
            EXPECT_EQ(at(o.options_buff, 138, 30), QColor(Qt::blue));
            EXPECT_EQ(at(o.options_buff, 138, 165), QColor(Qt::yellow));
        } else {
            EXPECT_LT(o.image_scr_height, o.image_scr_width);
            EXPECT_EQ(at(o.options_buff, 60, 100), QColor(Qt::blue));
            EXPECT_EQ(at(o.options_buff, 220, 100), QColor(Qt::yellow));
        }

        const std::string before = allFields();
        const QPoint apply(10, 10);
        QTest::mouseClick(o.function_canvas, Qt::LeftButton, Qt::NoModifier, apply);
        EXPECT_EQ(allFields(), before) << "Apply untouched changed a frame";

        // A mask picked in the browser and applied goes to frame 2 alone.
        QTest::mouseClick(o.mask_scroll, Qt::LeftButton, Qt::NoModifier, QPoint(80, 60));
        ASSERT_EQ(o.mask_select, 4);
        QTest::mouseClick(o.function_canvas, Qt::LeftButton, Qt::NoModifier, apply);
        EXPECT_EQ(w->box[frameOf(2)]->mask(), 4);
        EXPECT_EQ(w->box[frameOf(1)]->mask(), 1);
        EXPECT_EQ(w->box[frameOf(3)]->mask(), 2);
        EXPECT_EQ(w->box[frameOf(3)]->rot_m(), 1);
    }
}

} // namespace

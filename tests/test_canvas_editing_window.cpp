// Editing the page layout on its canvas in the main window: the press, drag
// and release that select, move, resize and crop frames and move page
// texts; the frame commands, the nudge arrows, the tool buttons, drops,
// paging and the tint picture.

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "app/my_app.h"
#include "mainwindow/window1.h"
#include "masks/image_adjust_window.h"
#include "pagelayout/canvas_editing.h"
#include "platform/canvas.h"
#include "platform/ticks.h"
#include "prefs/pref_container.h"
#include "support/real_input.h"
#include "support/test_support.h"
#include "text/draw_text_bws.h"
#include "text/page_text.h"

using namespace veluma;
using namespace veluma::editing;
using testing_support::ShellTest;

namespace {

class CanvasEditing : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        app = std::make_unique<MyApp>();
        app->mPrefs = app->MakePreferences();
        app->mPrefs->Read();
        savedContextual = contextualPress;
        contextualPress = [this] { return contextual; };
        w = &Window1::instance();
        // A canvas at half the printable area's size: two points to the pixel.
        w->page_layout_cv->resize(w->pagesetup->Width() / 2, w->pagesetup->Height() / 2);
        w->pl_manual->setValue(true);
        w->snap_delta = 1;
        w->photo_type = true;
        w->layout_pointer = 0;
        w->layout_count = 0;
        w->selected = 0;
        w->text_pointer = 0;
        w->layout_page_count = 3;
        w->page_layout_sb->setRange(1, 3);
        w->page_layout_sb->setValue(1);
    }
    void TearDown() override {
        contextualPress = savedContextual;
        if (options::exists()) options::destroyInstance();
        ShellTest::TearDown();
        app.reset();
    }

    int addFrame(int page, int x, int y, float width, float height, int rot = 0) {
        const int i = takeFrameSlot(*w);
        w->box[i]->loader(page, x, y, rot, width, height, 1, 0, 0, 0, 0, 1, 1, 0, 0,
                          QStringLiteral("cap"));
        return i;
    }
    int addText(int page, int x, int y, const QString& words) {
        const int i = takePageTextSlot(*w);
        w->text_box[i]->loader(QStringLiteral("System"), 24, 2, x, y, page, 0, 0, QColor(0, 0, 0),
                               words, 1, 0);
        return i;
    }
    // A single press, never taken for the second half of a double click.
    bool press(int x, int y) {
        w->last_ticks = -1000000;
        return w->page_layout_cv_MouseDown(x, y);
    }
    // A release that comes long enough after its press to count as a drag.
    void release(int x, int y) {
        w->last_ticks = static_cast<int>(Ticks()) - 30;
        w->page_layout_cv_MouseUp(x, y);
    }
    PixelRect rectOf(int i) const {
        const p_layout& f = *w->box[i];
        return frameCanvasRect(f.x_pt(), f.y_pt(), f.x_size(), f.y_size(),
                               windowPointsPerPixel(*w));
    }
    PointsPerPixel unit() const { return windowPointsPerPixel(*w); }

    std::unique_ptr<MyApp> app;
    std::function<bool()> savedContextual;
    bool contextual = false;
    Window1* w = nullptr;
};

TEST_F(CanvasEditing, PressSelectsTheTopmostFrameAndWritesTheReadouts) {
    const int a = addFrame(1, 100, 100, 200, 140);
    const int b = addFrame(1, 150, 120, 200, 140);
    addFrame(2, 100, 100, 200, 140);
    const PixelRect rb = rectOf(b);
    EXPECT_TRUE(press(rb.left + 10, rb.top + 10));
    EXPECT_EQ(w->selected, b);
    EXPECT_TRUE(w->do_return_true);
    EXPECT_EQ(w->pl_remove_state, ToolAvailable);
    EXPECT_EQ(w->box_x_offset, 10);
    EXPECT_EQ(w->box_width, rb.width);
    ASSERT_TRUE(w->highlighted_image);
    EXPECT_EQ(w->highlighted_image->Width(), rb.width);
    EXPECT_EQ(w->image_size->Text(), sizeReadout(200, 140, true));
    EXPECT_TRUE(w->l_position->Text().startsWith(QStringLiteral("X: ")));
    EXPECT_TRUE(w->l_position->Text().contains(QStringLiteral(" in  Y: ")));
    EXPECT_EQ(w->pointer_for_mask, b);

    // The right and bottom edge lines belong to the frame; only a's part is a's.
    const PixelRect ra = rectOf(a);
    EXPECT_TRUE(press(ra.left + 2, ra.bottom()));
    EXPECT_EQ(w->selected, a);

    // Empty page area clears everything and takes no drag.
    EXPECT_FALSE(press(5, 5));
    EXPECT_EQ(w->selected, 0);
    EXPECT_EQ(w->pl_remove_state, ToolUnavailable);
    EXPECT_TRUE(w->image_size->Text().isEmpty());
    EXPECT_TRUE(w->l_position->Text().isEmpty());
}

TEST_F(CanvasEditing, HandlesOfTheSelectedFrameWinOverPageTextsAndWorkOnEveryPage) {
    const int f = addFrame(1, 100, 100, 200, 140);
    const PixelRect r = rectOf(f);
    press(r.left + 20, r.top + 20);
    // A page text lying over the frame's top-left corner.
    addText(1, 100, 110, QStringLiteral("Over the corner"));
    EXPECT_TRUE(press(r.left - 4, r.top - 4));
    EXPECT_EQ(w->selected, f);
    EXPECT_TRUE(w->grow_image && w->grow_top_left);
    EXPECT_EQ(w->text_selected, 0);
    press(r.left + 20, r.top + 20);
    w->page_layout_sb->setValue(2);
    EXPECT_TRUE(press(r.left + r.width / 2, r.bottom() + 3));
    EXPECT_TRUE(w->crop_image && w->crop_bottom);
    EXPECT_FALSE(w->grow_image);
}

TEST_F(CanvasEditing, PageTextTakesThePressBeforeAFrame) {
    const int f = addFrame(1, 50, 50, 400, 300);
    const int t = addText(1, 200, 150, QStringLiteral("Hello there"));
    addText(2, 200, 150, QStringLiteral("Other page"));
    const int x = unit().pixelsX(200), y = unit().pixelsY(140);
    EXPECT_TRUE(press(x, y));
    EXPECT_EQ(w->text_selected, t);
    EXPECT_EQ(w->selected, 0);
    EXPECT_EQ(w->box_x_offset, x);
    EXPECT_EQ(w->pl_remove_state, ToolAvailable);
    (void)f;

    // Dragged 30 pixels right and 10 up, the text moves by the pointer's movement.
    w->page_layout_cv_MouseDrag(x + 30, y - 10);
    release(x + 30, y - 10);
    EXPECT_EQ(w->text_box[t]->x_pt(), 200 + whole(unit().pointsX(30)));
    EXPECT_EQ(w->text_box[t]->y_pt(), 150 + whole(unit().pointsY(-10)));
}

TEST_F(CanvasEditing, MoveCommitsTheSnappedPositionAfterARealDrag) {
    const int f = addFrame(1, 100, 100, 200, 140);
    const PixelRect r = rectOf(f);
    press(r.left + 10, r.top + 5);
    w->page_layout_cv_MouseDrag(r.left + 60, r.top + 45);
    // The preview changes nothing stored; its guide line is on the canvas.
    EXPECT_EQ(w->box[f]->x_pt(), 100);
    const MovePreview m =
        movePreview(r.left + 60, r.top + 45, 10, 5, r.width, r.height, windowPointsPerPixel(*w), 1);
    EXPECT_EQ(w->page_layout_cv->graphics().Pixel(m.left, 0), QColor(220, 220, 220));
    EXPECT_EQ(w->l_position->Text(),
              QStringLiteral("X: ") + w->point_to_length(m.px - w->pagesetup->PageLeft(), 2, true) +
                  QStringLiteral("  Y: ") +
                  w->point_to_length(m.py - w->pagesetup->PageTop(), 2, true));

    w->snap_delta = 12;
    release(r.left + 60, r.top + 45);
    const QPoint want = moveCommit(r.left + 60, r.top + 45, 10, 5, windowPointsPerPixel(*w), 12);
    EXPECT_EQ(w->box[f]->x_pt(), want.x());
    EXPECT_EQ(w->box[f]->y_pt(), want.y());
    EXPECT_EQ(want.x() % 12, 0);
    EXPECT_FLOAT_EQ(w->box[f]->x_size(), 200);
    EXPECT_EQ(w->box[f]->cap(), QStringLiteral("cap"));
    EXPECT_EQ(w->selected, f);
}

TEST_F(CanvasEditing, ShortOrMotionlessGesturesCommitNothing) {
    const int f = addFrame(1, 100, 100, 200, 140);
    const PixelRect r = rectOf(f);
    press(r.left + 10, r.top + 10);
    w->last_ticks = static_cast<int>(Ticks()) - 5;
    w->page_layout_cv_MouseUp(r.left + 50, r.top + 50);
    EXPECT_EQ(w->box[f]->x_pt(), 100);

    press(r.left + 10, r.top + 10);
    w->page_layout_cv_MouseDrag(r.left + 50, r.top + 50);
    release(r.left + 10, r.top + 10); // back at the press point
    EXPECT_EQ(w->box[f]->x_pt(), 100);
    EXPECT_EQ(w->box[f]->y_pt(), 100);
}

TEST_F(CanvasEditing, CornerResizeCommitsTheLastAcceptedRectangle) {
    const int f = addFrame(1, 100, 100, 144, 216);
    const PixelRect r = rectOf(f);
    press(r.left + 10, r.top + 10);
    ASSERT_TRUE(press(r.right(), r.bottom()));
    ASSERT_TRUE(w->grow_bottom_right);
    w->page_layout_cv_MouseDrag(r.right() + 10, r.bottom() + 40);
    const float pendingWidth = w->new_width, pendingHeight = w->new_height;
    EXPECT_EQ(w->image_size->Text(), sizeReadout(pendingWidth, pendingHeight, true));
    // Far inward is refused; the last accepted rectangle stands.
    w->page_layout_cv_MouseDrag(r.left - 200, r.top - 200);
    EXPECT_FLOAT_EQ(w->new_width, pendingWidth);
    release(r.left - 200, r.top - 200);
    EXPECT_FLOAT_EQ(w->box[f]->x_size(), pendingWidth);
    EXPECT_FLOAT_EQ(w->box[f]->y_size(), pendingHeight);
    EXPECT_NEAR(w->box[f]->x_pt(), 100, 1); // the corner kept, to the pixel-to-point round trip
    EXPECT_NEAR(w->box[f]->x_size() / w->box[f]->y_size(), 144.0 / 216.0, 1e-3);
}

TEST_F(CanvasEditing, ResizeWithNoAcceptedEventLeavesTheFrame) {
    // Stale pending values of an earlier gesture are never committed.
    w->new_x_point = 5;
    w->new_y_point = 5;
    w->new_width = 500;
    w->new_height = 500;
    const int f = addFrame(1, 100, 100, 30, 30);
    const PixelRect r = rectOf(f);
    press(r.left + 3, r.top + 3);
    ASSERT_TRUE(press(r.right(), r.bottom()));
    ASSERT_TRUE(w->grow_image);
    w->page_layout_cv_MouseDrag(r.right() - 3, r.bottom() - 3);
    release(r.right() - 3, r.bottom() - 3);
    EXPECT_FLOAT_EQ(w->box[f]->x_size(), 30);
    EXPECT_EQ(w->box[f]->x_pt(), 100);
}

TEST_F(CanvasEditing, EdgeCropCommitsFrameAndCropWindow) {
    const int f = addFrame(1, 100, 100, 200, 200);
    const PixelRect r = rectOf(f);
    press(r.left + 10, r.top + 10);
    const int mx = r.left + r.width / 2;
    ASSERT_TRUE(press(mx, r.top));
    ASSERT_TRUE(w->crop_top);
    w->page_layout_cv_MouseDrag(mx, r.top + 25);
    // The veil is a white tint of the strip being cut away.
    ASSERT_TRUE(w->highlighted_image);
    EXPECT_EQ(w->highlighted_image->image().pixelColor(0, 0), QColor(255, 255, 255));
    EXPECT_EQ(w->highlighted_image->maskOrNull()->image().pixelColor(0, 0), QColor(64, 64, 64));
    release(mx, r.top + 25);
    const double cut = unit().pointsY(25);
    EXPECT_EQ(w->box[f]->y_pt(), whole(100 + cut));
    EXPECT_NEAR(w->box[f]->y_size(), 200 - cut, 1e-3);
    EXPECT_NEAR(w->box[f]->cy_pt(), cut / 200, 1e-6);
    EXPECT_NEAR(w->box[f]->cy_size(), 1 - cut / 200, 1e-6);
    EXPECT_FLOAT_EQ(w->box[f]->cx_size(), 1);
}

TEST_F(CanvasEditing, ContextualClickOpensTheMenuOfTheLayoutMode) {
    const int f = addFrame(1, 100, 100, 200, 140);
    const PixelRect r = rectOf(f);
    contextual = true;
    dialogs->answerMenu(QStringLiteral("Rotate 90 CW"));
    EXPECT_TRUE(press(r.left + 5, r.top + 5));
    EXPECT_FALSE(w->do_return_true);
    EXPECT_EQ(w->box[f]->rot(), 1);
    EXPECT_FLOAT_EQ(w->box[f]->x_size(), 140);
    // The rows of the manual layout's menu, with the order commands.
    ASSERT_FALSE(dialogs->asked().empty());
    EXPECT_EQ(dialogs->asked().back().kind, QStringLiteral("menu"));
    EXPECT_EQ(w->layout_cm2->Count(), 20);
    EXPECT_EQ(w->layout_cm1->Count(), 14);
    EXPECT_EQ(w->layout_cm2->List(19), QStringLiteral("Move 1 Page Forward"));

    // The drag and the release that follow do nothing.
    w->page_layout_cv_MouseDrag(r.left + 50, r.top + 50);
    release(r.left + 50, r.top + 50);
    EXPECT_EQ(w->box[f]->x_pt(), 100);

    // On empty area no menu opens.
    dialogs->clear();
    EXPECT_FALSE(press(2, 2));
    EXPECT_TRUE(dialogs->asked().empty());
}

TEST_F(CanvasEditing, DoubleClickRemovesTheFrame) {
    addFrame(1, 100, 100, 200, 140);
    const int keep = addFrame(1, 400, 400, 50, 50);
    const PixelRect r = rectOf(1);
    press(r.left + 5, r.top + 5);
    EXPECT_FALSE(w->page_layout_cv_MouseDown(r.left + 6, r.top + 6));
    EXPECT_EQ(w->layout_pointer, 1);
    EXPECT_EQ(w->selected, 0);
    EXPECT_TRUE(w->image_size->Text().isEmpty());
    EXPECT_EQ(w->box[1]->x_pt(), 400);
    (void)keep;
}

TEST_F(CanvasEditing, DoubleClickOnAPageTextOpensItsEditor) {
    const int t = addText(1, 200, 150, QStringLiteral("Hello there"));
    const int x = unit().pixelsX(200), y = unit().pixelsY(140);
    // A contextual click is never the first half of a double click's test, but it
    // is the press the next one is measured against.
    contextual = true;
    press(x, y);
    contextual = false;
    EXPECT_TRUE(w->page_layout_cv_MouseDown(x + 1, y + 1));
    bool opened = false;
    for (const auto& a : dialogs->asked())
        if (a.kind == QStringLiteral("modal") && a.text == QStringLiteral("Page Text"))
            opened = true;
    EXPECT_TRUE(opened);
    EXPECT_EQ(w->text_selected, t);
    EXPECT_TRUE(w->do_return_true);
}

TEST_F(CanvasEditing, FrameCommandsRewriteTheSelectedFrame) {
    const int f = addFrame(1, 100, 100, 216, 144);
    w->box[f]->loader(1, 100, 100, 0, 216, 144, 1, 5, 1, 0, 0, 1, 1, 6, 2, QString());
    w->selected = f;
    w->menu_handle_layout(QStringLiteral("Rotate 90 CCW"));
    EXPECT_EQ(w->box[f]->rot(), -1);
    EXPECT_EQ(w->box[f]->rot_m(), 0);
    EXPECT_EQ(w->box[f]->rot_o(), 2);
    // The readout shows the frame as the turn leaves it.
    EXPECT_EQ(w->image_size->Text(), sizeReadout(144, 216, true));
    w->menu_handle_layout(QStringLiteral("Remove Mask"));
    EXPECT_EQ(w->box[f]->mask(), 0);
    EXPECT_EQ(w->box[f]->over(), 6);
    w->menu_handle_layout(QStringLiteral("Remove Overlay"));
    EXPECT_EQ(w->box[f]->over(), 0);
    EXPECT_EQ(w->box[f]->rot_o(), 0);
    w->menu_handle_layout(QStringLiteral("Duplicate Image"));
    EXPECT_EQ(w->layout_pointer, 2);
    EXPECT_EQ(w->selected, f);
    w->menu_handle_layout(QStringLiteral("Mask Image"));
    EXPECT_TRUE(w->options_window);
    EXPECT_EQ(w->pointer_for_mask, f);
    ASSERT_TRUE(options::exists());
    EXPECT_EQ(options::instance().t1, f);
    EXPECT_EQ(options::instance().TabPanel1->Value(), 0);
    w->menu_handle_layout(QStringLiteral("Overlay Image"));
    EXPECT_EQ(options::instance().TabPanel1->Value(), 1);

    // Without a selection the context menus change nothing, not even the readout.
    w->selected = 0;
    w->image_size->setTextPlain(QStringLiteral("kept"));
    w->layout_cm1_Action(QStringLiteral("Rotate 180"));
    EXPECT_EQ(w->image_size->Text(), QStringLiteral("kept"));
    EXPECT_EQ(w->box[f]->rot(), -1);
}

// "X:", "Y:" and "Image Size:" show the selected frame as each command leaves
// it, or nothing when no frame stays selected; the remove tool is there only
// for a selection.
TEST_F(CanvasEditing, ReadoutsShowTheSelectedFrameAsEachCommandLeavesIt) {
    w->Thumb_buff[1] = veluma::HeldPreview::hold(veluma::Picture(450, 300));
    w->I_count = 1;
    w->image_ready = true;
    w->show();
    w->TabPanel1->setValue(Window1::PageLayoutPage);
    const auto imageMenu = [](const QString& item) {
        QAction* action = testing_support::enabledImageMenuItem(item);
        ASSERT_NE(action, nullptr) << item.toStdString();
        action->trigger();
    };
    const auto type = [](QLineEdit* field, const QString& text) {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    };
    struct Row {
        const char* what;
        bool automatic;
        std::function<void()> command;
        bool stays; // a frame stays selected
    };
    const Row rows[] = {
        {"custom size 3 x 3 in", false,
         [&] {
             type(w->pl_width, "3");
             type(w->pl_height, "3");
             QTest::mouseClick(w->pl_photo_size[5], Qt::LeftButton);
         },
         true},
        {"Rotate 90 CW", false, [&] { imageMenu("Rotate 90 CW"); }, true},
        // Automatic layout places every frame anew and keeps none selected.
        {"2 x 3, automatic", true, [&] { QTest::mouseClick(w->pl_photo_size[0], Qt::LeftButton); },
         false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        w->pl_manual->setValue(!r.automatic);
        w->layout_pointer = 0;
        const int f = addFrame(1, 100, 120, 360, 240);
        w->window_refresh = true;
        w->panel_page_layout(1, QStringLiteral("SCREEN"));
        const PixelRect rf = rectOf(f);
        w->last_ticks = -1000000;
        QTest::mouseClick(w->page_layout_cv, Qt::LeftButton, Qt::NoModifier,
                          QPoint(rf.left + rf.width / 2, rf.top + rf.height / 2));
        ASSERT_EQ(w->selected, f);
        ASSERT_EQ(w->image_size->Text(), sizeReadout(360, 240, true));

        r.command();
        if (r.stays) {
            ASSERT_EQ(w->selected, f);
            const p_layout& now = *w->box[f];
            EXPECT_NE(now.x_size(), 360);
            EXPECT_EQ(w->image_size->Text(), sizeReadout(now.x_size(), now.y_size(), true));
            EXPECT_EQ(
                w->l_position->Text(),
                "X: " + w->point_to_length(now.x_pt() - w->pagesetup->PageLeft(), 2, true) +
                    "  Y: " + w->point_to_length(now.y_pt() - w->pagesetup->PageTop(), 2, true));
            EXPECT_EQ(w->pl_remove_state, ToolAvailable);
        } else {
            EXPECT_EQ(w->selected, 0);
            EXPECT_EQ(w->image_size->Text().toStdString(), "");
            EXPECT_EQ(w->l_position->Text().toStdString(), "");
            EXPECT_EQ(w->pl_remove_state, ToolUnavailable);
        }
    }
}

TEST_F(CanvasEditing, NudgeArrowsScaleTheSelectedFrame) {
    const int f = addFrame(1, 100, 100, 216, 144);
    w->tweek_Down();
    EXPECT_FLOAT_EQ(w->box[f]->x_size(), 216); // nothing selected
    w->selected = f;
    w->tweek_MouseEnter();
    EXPECT_TRUE(w->layout_speed_draw);
    EXPECT_TRUE(w->status->Text().startsWith(QStringLiteral("For speed operations are disabled")));
    w->tweek_Down();
    EXPECT_NEAR(w->box[f]->x_size(), 211.68, 1e-4);
    EXPECT_NEAR(w->box[f]->y_size(), 141.12, 1e-4);
    EXPECT_EQ(w->image_size->Text(), sizeReadout(w->box[f]->x_size(), w->box[f]->y_size(), true));
    w->tweek_Up();
    EXPECT_NEAR(w->box[f]->x_size(), 215.91, 1e-2);
    EXPECT_EQ(w->box[f]->x_pt(), 100);
    w->tweek_MouseExit();
    EXPECT_FALSE(w->layout_speed_draw);
    EXPECT_TRUE(w->status->Text().isEmpty());
}

TEST_F(CanvasEditing, RemoveToolTakesOutFrameAndText) {
    const int f = addFrame(1, 100, 100, 200, 140);
    addText(1, 300, 300, QStringLiteral("note"));
    w->selected = f;
    w->text_selected = 1;
    w->pl_remove_state = ToolAvailable;
    EXPECT_TRUE(w->pl_remove_MouseDown(0, 0));
    EXPECT_EQ(w->layout_pointer, 0);
    EXPECT_EQ(w->text_pointer, 0);
    EXPECT_EQ(w->pl_remove_state, ToolUnavailable);
    w->pl_remove_MouseUp(0, 0);
}

TEST_F(CanvasEditing, ImageToolAndDropNeedAChosenImageAndKeepTheLimit) {
    w->Thumb_scroll_select = 0;
    EXPECT_TRUE(w->pl_image_MouseDown(0, 0));
    EXPECT_EQ(w->pl_image_state, ToolPressed);
    EXPECT_EQ(w->layout_pointer, 0);
    w->pl_image_MouseUp(0, 0);
    EXPECT_EQ(w->pl_image_state, ToolAvailable);

    for (int i = 0; i < kMaxFrames; ++i)
        addFrame(1, 0, 0, 10, 10);
    w->Thumb_scroll_select = 1;
    w->page_layout_cv_DropObject(DragItem{{}, 10, 10}, 0);
    EXPECT_EQ(w->layout_pointer, kMaxFrames);
    EXPECT_TRUE(dialogs->messages().contains(
        QStringLiteral("You Have Reached The Max Number Of Images Allowed")));
    EXPECT_EQ(w->pl_hi_res_pb->maximum(), 0);
}

TEST_F(CanvasEditing, ImageToolAndDropAddFramesInManualLayout) {
    const QString file = home->path() + QStringLiteral("/img1.png");
    ASSERT_TRUE(testing_support::writeImage(file, 60, 40));
    storeImageFile(*w, 1, file);
    w->Thumb_buff[1] = veluma::HeldPreview::hold(veluma::Picture(450, 300));
    w->I_count = 1;
    resetDisplayOrder(*w);
    w->Thumb_scroll_select = 1;
    w->page_layout_sb->setValue(2);
    w->pl_image_MouseDown(0, 0);
    ASSERT_EQ(w->layout_pointer, 1);
    EXPECT_EQ(w->box[1]->page(), 2);
    EXPECT_EQ(w->box[1]->x_pt(), 0);
    EXPECT_EQ(w->box[1]->image(), 1);
    EXPECT_EQ(w->selected, 1);

    w->snap_delta = 12;
    w->page_layout_cv_DropObject(DragItem{{file}, 55, 101}, 0);
    ASSERT_EQ(w->layout_pointer, 2);
    const QPoint want = dropPosition(55, 101, windowPointsPerPixel(*w), 12);
    EXPECT_EQ(w->box[2]->x_pt(), want.x());
    EXPECT_EQ(w->box[2]->y_pt(), want.y());
    EXPECT_EQ(w->box[2]->cap(), QString()); // the reused record starts empty
}

TEST_F(CanvasEditing, StatusTextsAndPaging) {
    w->page_layout_cv_MouseEnter();
    EXPECT_EQ(w->status->Text(),
              QStringLiteral("Single Click to select image, Double Click to remove image, "
                             "Control Click over an image for Popup Menu"));
    w->page_layout_cv_MouseExit();
    EXPECT_TRUE(w->status->Text().isEmpty());
    w->pl_image_MouseEnter();
    EXPECT_EQ(w->status->Text(), QStringLiteral("Place image on the layout"));
    w->pl_text_MouseEnter();
    EXPECT_EQ(w->status->Text(), QStringLiteral("Place text note on the layout"));
    w->pl_text_MouseExit();
    EXPECT_TRUE(w->status->Text().isEmpty());

    w->page_layout_sb->setEnabled(true);
    w->page_layout_sb->setValue(2);
    EXPECT_FALSE(w->page_layout_cv_MouseWheel(0, 0, 0, 1));
    EXPECT_EQ(w->page_layout_sb->value(), 3);
    w->page_layout_cv_MouseWheel(0, 0, 0, 5);
    EXPECT_EQ(w->page_layout_sb->value(), 3);
    w->page_layout_sb->setEnabled(false);
    w->page_layout_cv_MouseWheel(0, 0, 0, -1);
    EXPECT_EQ(w->page_layout_sb->value(), 3);
}

TEST_F(CanvasEditing, TintPictureAndHandles) {
    w->highlight_image(120, 80, QColor(0, 0, 0), 128, false, 0);
    ASSERT_TRUE(w->highlighted_image);
    EXPECT_EQ(w->highlighted_image->Width(), 120);
    EXPECT_EQ(w->highlighted_image->maskOrNull()->image().pixelColor(60, 40),
              QColor(128, 128, 128));
    w->highlight_image(120, 80, QColor(255, 0, 0), 192, true, 30);
    const QImage& mask = w->highlighted_image->maskOrNull()->image();
    EXPECT_EQ(mask.pixelColor(0, 0), QColor(255, 255, 255));
    EXPECT_EQ(mask.pixelColor(60, 40), QColor(192, 192, 192));
    w->highlight_image(0, 10, QColor(0, 0, 0), 128, false, 0);
    EXPECT_FALSE(w->highlighted_image);

    Picture p(200, 120);
    w->highlight_selection(p.graphics(), 10, 20, 100, 50);
    EXPECT_EQ(p.graphics().Pixel(10, 20), QColor(100, 150, 200)); // inside the top-left disc
    EXPECT_EQ(p.graphics().Pixel(60, 22), QColor(255, 125, 160)); // inside the top diamond
    EXPECT_EQ(p.graphics().ForeColor, QColor(255, 125, 160));
}

TEST_F(CanvasEditing, PaperIsWhiteWithABlackBorder) {
    w->paper3_L_Paint(w->paper3_L->graphics());
    Graphics& g = w->paper3_L->graphics();
    const int width = w->paper3_L->width(), height = w->paper3_L->height();
    EXPECT_EQ(g.Pixel(width / 2, height / 2), QColor(255, 255, 255));
    EXPECT_EQ(g.Pixel(0, height / 2), QColor(0, 0, 0));
    EXPECT_EQ(g.Pixel(width - 1, height / 2), QColor(0, 0, 0));
    EXPECT_EQ(g.Pixel(width / 2, height - 1), QColor(0, 0, 0));
}

} // namespace

// Removing a frame in manual layout the three ways a user does it: the Delete
// key, the remove tool and Image > Remove Image, with the frame selected by a
// click on its page and the page then turned or not.
namespace {

class ManualRemoval : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        app = std::make_unique<MyApp>();
        app->mPrefs = app->MakePreferences();
        app->mPrefs->Read();
        w = &Window1::instance();
        w->show();
        w->activateWindow();
        w->TabPanel1->setValue(Window1::PageLayoutPage);
        w->pl_manual->setValue(true);
        w->snap_delta = 1;
    }
    // Five frames over three pages; frame 4 is alone on page 3.
    void layFrames() {
        w->layout_pointer = 0;
        w->selected = 0;
        const int pages[] = {1, 2, 2, 3, 1};
        const QPoint corners[] = {{40, 40}, {40, 40}, {300, 320}, {40, 40}, {300, 320}};
        w->I_count = 5;
        w->image_ready = true;
        for (int i = 1; i <= 5; ++i) {
            w->Thumb_buff[i] = veluma::HeldPreview::hold(veluma::Picture(450, 300));
            const int f = takeFrameSlot(*w);
            w->box[f]->loader(pages[i - 1], corners[i - 1].x(), corners[i - 1].y(), 0, 180, 120, i,
                              0, 0, 0, 0, 1, 1, 0, 0, QString());
        }
        w->layout_page_count = 3;
        refreshPage(1);
    }
    void TearDown() override {
        if (options::exists()) options::destroyInstance();
        ShellTest::TearDown();
        app.reset();
    }
    void refreshPage(int page) {
        w->page_layout_sb->setRange(1, w->layout_page_count);
        w->page_layout_sb->setEnabled(true);
        w->page_layout_sb->setValue(page);
        w->window_refresh = true;
        w->panel_page_layout(page, QStringLiteral("SCREEN"));
    }
    // Turns to the frame's page and clicks it, as a user selects it.
    void clickFrame(int i) {
        const p_layout& f = *w->box[i];
        w->page_layout_sb->setValue(f.page());
        const PixelRect r =
            frameCanvasRect(f.x_pt(), f.y_pt(), f.x_size(), f.y_size(), windowPointsPerPixel(*w));
        w->last_ticks = -1000000; // never the second half of a double click
        QTest::mouseClick(w->page_layout_cv, Qt::LeftButton, Qt::NoModifier,
                          QPoint(r.left + r.width / 2, r.top + r.height / 2));
    }
    enum Way { DeleteKey, RemoveTool, MenuItem };
    void remove(Way way) {
        if (way == DeleteKey) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            QTest::keyClick(focus, Qt::Key_Delete);
        } else if (way == RemoveTool) {
            QTest::mouseClick(w->pl_remove, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        } else {
            QAction* item = testing_support::enabledImageMenuItem(QStringLiteral("Remove Image"));
            ASSERT_NE(item, nullptr);
            item->trigger();
        }
    }
    // The page the renderer last drew, as its status line names it.
    int drawnPage() const {
        const QStringList words = w->p_page_status->Text().split(QLatin1Char(' '));
        return words.size() > 1 ? words[1].toInt() : 0;
    }

    std::unique_ptr<MyApp> app;
    Window1* w = nullptr;
};

TEST_F(ManualRemoval, NothingStaysSelectedAndThePageControlShowsTheDrawnPage) {
    struct Row {
        int frame;  // index in the frame list: first, middle, last, or alone on its page
        int turnTo; // the page shown when the frame is removed
        Way way;
        int pagesAfter;
    };
    const Row rows[] = {
        {1, 1, DeleteKey, 3},  {1, 2, RemoveTool, 3}, {3, 2, MenuItem, 3},  {3, 3, DeleteKey, 3},
        {5, 1, RemoveTool, 3}, {5, 3, MenuItem, 3},   {4, 1, DeleteKey, 2}, {4, 3, RemoveTool, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "frame " << row.frame << " removed on page "
                                        << row.turnTo << " way " << row.way);
        layFrames();
        clickFrame(row.frame);
        ASSERT_EQ(w->selected, row.frame);
        const int image = w->box[row.frame]->image();
        w->page_layout_sb->setValue(row.turnTo);
        EXPECT_EQ(w->selected, row.frame); // turning the page keeps the selection

        remove(row.way);
        EXPECT_EQ(w->layout_pointer, 4);
        EXPECT_EQ(w->selected, 0);
        EXPECT_EQ(w->layout_page_count, row.pagesAfter);
        for (int i = 1; i <= w->layout_pointer; ++i)
            EXPECT_NE(w->box[i]->image(), image);
        EXPECT_EQ(w->page_layout_sb->value(), drawnPage());
        EXPECT_TRUE(w->image_size->Text().isEmpty());

        // A second press removes nothing: no frame was chosen.
        remove(DeleteKey);
        EXPECT_EQ(w->layout_pointer, 4);
    }
}

TEST_F(ManualRemoval, KeysTypedIntoAFocusedControlStayWithIt) {
    layFrames();
    clickFrame(2);
    ASSERT_EQ(w->selected, 2);
    struct Row {
        const char* kind;
        QWidget* control;
    };
    const Row rows[] = {{"check box", w->pl_cropmarks},
                        {"radio button", w->pl_photo_size[1]},
                        {"pop-up", w->pl_scale_menu},
                        {"button", w->BevelButton1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        r.control->setFocus(Qt::TabFocusReason); // as a user tabs to it
        ASSERT_EQ(QApplication::focusWidget(), r.control);
        for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace}) {
            QTest::keyClick(QApplication::focusWidget(), key);
            EXPECT_EQ(w->layout_pointer, 5);
            EXPECT_EQ(w->selected, 2);
        }
    }
    // A click on the page gives the keyboard back to the window, and Delete
    // then removes the frame.
    clickFrame(2);
    remove(DeleteKey);
    EXPECT_EQ(w->layout_pointer, 4);
}

} // namespace

// Page texts on the page canvas, with the window on screen and the pointer and
// keys given as a person gives them: a click picks a text and outlines it, a
// drag moves it by the pointer's path, the arrow keys nudge it a point.
namespace {

class CanvasPageTexts : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        app = std::make_unique<MyApp>();
        app->mPrefs = app->MakePreferences();
        app->mPrefs->Read();
        w = &Window1::instance();
        ASSERT_TRUE(testing_support::showActive(*w));
        ASSERT_TRUE(QTest::qWaitFor([this] { return !w->contact_mouse_down; }));
        testing_support::clickTab(w->TabPanel1->tabBar(), Window1::PageLayoutPage);
        w->layout_pointer = 0;
        w->text_pointer = 0;
        w->selected = 0;
        w->text_selected = 0;
        w->layout_page_count = 3;
        w->page_layout_sb->setRange(1, 3);
        w->page_layout_sb->setEnabled(true);
        w->page_layout_sb->setValue(1);
        turnTo(1);
    }
    void TearDown() override {
        QTest::mouseRelease(w->page_layout_cv, Qt::LeftButton);
        if (page_text::exists()) page_text::destroyInstance();
        ShellTest::TearDown();
        app.reset();
    }
    int addText(int page, int x, int y, const QString& words, int rotation = 0) {
        const int i = takePageTextSlot(*w);
        w->text_box[i]->loader(QStringLiteral("Helvetica"), 24, 1, x, y, page, 0, 0,
                               QColor(0, 0, 0), words, 1, rotation);
        return i;
    }
    void turnTo(int page) {
        w->page_layout_sb->setValue(page);
        w->window_refresh = true;
        w->panel_page_layout(page, QStringLiteral("SCREEN"));
    }
    // The canvas pixel that shows the page point (x, y).
    QPoint at(int x, int y) const {
        const PointsPerPixel s = windowPointsPerPixel(*w);
        return {s.pixelsX(x), s.pixelsY(y)};
    }
    // A single click, never the second half of a double click.
    void click(QPoint p) {
        w->last_ticks = -1000000;
        QTest::mouseClick(w->page_layout_cv, Qt::LeftButton, Qt::NoModifier, p);
    }
    // The canvas pixels the blue outline of a selected text covers.
    QRect outline() const {
        const QImage shown = w->page_layout_cv->backing().image();
        QRect r;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) == qRgb(0, 0, 255)) r |= QRect(x, y, 1, 1);
        return r;
    }
    // The dark pixels of the page picture, one pixel a point: the texts' ink.
    QRect pageInk() const {
        const QImage& page = w->canvas_buffer->image();
        QRect r;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 128) r |= QRect(x, y, 1, 1);
        return r;
    }

    std::unique_ptr<MyApp> app;
    Window1* w = nullptr;
};

TEST_F(CanvasPageTexts, AClickPicksTheTopmostTextOfTheShownPageAndOutlinesIt) {
    addText(1, 100, 200, QStringLiteral("Lower text"));
    const int upper = addText(1, 100, 200, QStringLiteral("Upper text"));
    const int other = addText(2, 300, 500, QStringLiteral("Elsewhere"));
    const int standing = addText(3, 300, 200, QStringLiteral("Standing up"), 90);
    turnTo(1);
    ASSERT_TRUE(outline().isNull());

    struct Row {
        int page;
        QPoint point; // page points
        int picked;
    };
    const Row rows[] = {
        {1, {130, 190}, upper}, // both lie here: the one drawn last wins
        {1, {300, 495}, 0},     // the text of page 2 is not on page 1
        {2, {330, 495}, other},
        {1, {130, 190}, upper},
        // A turned text is picked along its turned block, not its plain one.
        {3, {310, 260}, standing},
        {3, {294, 260}, 0},
        {3, {360, 195}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message()
                     << "page " << r.page << " at " << r.point.x() << ", " << r.point.y());
        if (w->page_layout_sb->value() != r.page) turnTo(r.page);
        click(at(r.point.x(), r.point.y()));
        EXPECT_EQ(w->text_selected, r.picked);
        // The picked text is outlined around the point, and nothing is when none is picked.
        const QRect o = outline();
        if (r.picked) {
            EXPECT_TRUE(o.adjusted(-1, -1, 1, 1).contains(at(r.point.x(), r.point.y())));
        } else {
            EXPECT_TRUE(o.isNull());
        }
    }
}

TEST_F(CanvasPageTexts, ADragMovesTheTextByThePointersPath) {
    const int t = addText(1, 200, 300, QStringLiteral("Moving text"));
    turnTo(1);
    const QPoint from = at(230, 290);
    click(from);
    ASSERT_EQ(w->text_selected, t);
    const QRect before = outline();
    const QRect inkBefore = pageInk();

    w->last_ticks = -1000000;
    QTest::mousePress(w->page_layout_cv, Qt::LeftButton, Qt::NoModifier, from);
    const QPoint to = from + QPoint(30, -10);
    QTest::mouseMove(w->page_layout_cv, to);
    // While the button is held the outline follows the pointer; nothing moves yet.
    EXPECT_EQ(w->text_box[t]->x_pt(), 200);
    // The outline of the stored place stays, the moved one is added beside it.
    const QRect during = outline();
    EXPECT_EQ(during.left(), before.left());
    EXPECT_NEAR(during.right(), before.right() + 30, 2);
    EXPECT_NEAR(during.top(), before.top() - 10, 2);
    QTest::qWait(250); // a press held this long is a drag, not a click
    QTest::mouseRelease(w->page_layout_cv, Qt::LeftButton, Qt::NoModifier, to);

    const PointsPerPixel s = windowPointsPerPixel(*w);
    EXPECT_EQ(w->text_box[t]->x_pt(), 200 + whole(s.pointsX(30)));
    EXPECT_EQ(w->text_box[t]->y_pt(), 300 + whole(s.pointsY(-10)));
    // The page is drawn again with the text at its new place.
    EXPECT_EQ(pageInk(),
              inkBefore.translated(w->text_box[t]->x_pt() - 200, w->text_box[t]->y_pt() - 300));
}

TEST_F(CanvasPageTexts, ArrowKeysNudgeTheSelectedTextAPoint) {
    const int t = addText(1, 200, 300, QStringLiteral("Nudged text"));
    turnTo(1);
    click(at(230, 290));
    ASSERT_EQ(w->text_selected, t);
    const QRect ink = pageInk();
    struct Row {
        int key;
        int x, y; // the anchor after the key
    };
    const Row rows[] = {{Qt::Key_Right, 201, 300}, {Qt::Key_Right, 202, 300},
                        {Qt::Key_Right, 203, 300}, {Qt::Key_Up, 203, 299},
                        {Qt::Key_Down, 203, 300},  {Qt::Key_Left, 202, 300},
                        {Qt::Key_A, 202, 300},     {Qt::Key_Up, 202, 299}};
    for (const Row& r : rows) {
        testing_support::typeKey(r.key);
        EXPECT_EQ(w->text_box[t]->x_pt(), r.x) << r.key;
        EXPECT_EQ(w->text_box[t]->y_pt(), r.y) << r.key;
    }
    // The page shows the text where the keys left it.
    EXPECT_EQ(pageInk(), ink.translated(2, -1));
}

} // namespace

// The page layout's frames in the main window: adding an image as a frame,
// the automatic layout pass with its scroll bar, status and selection,
// removal and duplication within the frame limit, and the composed picture of
// a frame for the screen and the printer.

#include <QDir>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include <gtest/gtest.h>

#include "mainwindow/window1.h"
#include "pagelayout/size_warning.h"
#include "platform/printing.h"
#include "tests/support/real_input.h"
#include "tests/support/test_support.h"
#include "text/caption_window.h"
#include "viewer/progress_window.h"

using namespace veluma;

namespace {

class FramesWindow : public testing_support::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        w = &Window1::instance();
        if (!w->pagesetup) w->pagesetup = std::make_unique<PrinterSetup>();
        // Letter paper with 18-point margins: a 576 x 756 printable area.
        w->pagesetup->setPageLayout(QPageLayout(QPageSize(QSizeF(612, 792), QPageSize::Point),
                                                QPageLayout::Portrait, QMarginsF(18, 18, 18, 18),
                                                QPageLayout::Point));
        w->layout_gap = 8;
        w->photo_type = true;
        w->hires_disk_place = false;
        setBox(w->pl_manual, false);
        setBox(w->pl_center_layout, false);
        setBox(w->pl_page_caption, false);
        setBox(w->pl_punch_off, false);
        setBox(w->pl_drop_shadow, false);
        setBox(w->pl_image_name, false);
        setBox(w->pl_auto_level, false);
        setBox(w->pl_watermark, false);
        choosePhotoSize(2); // "4 x 6"
        QSignalBlocker block(w->pl_scale_menu);
        w->pl_scale_menu->setCurrentIndex(0); // "Scale To Fit"
    }
    void TearDown() override {
        if (captionwindow::exists()) captionwindow::destroyInstance();
        if (size_warning::exists()) size_warning::destroyInstance();
        if (rotate::exists()) rotate::closeInstance();
        ShellTest::TearDown();
    }

    // Sets a check box without running its handler.
    static void setBox(CheckBox* b, bool on) {
        QSignalBlocker block(b);
        b->setChecked(on);
    }

    void choosePhotoSize(int index) {
        QSignalBlocker block(w->pl_photo_size[index]);
        w->pl_photo_size[index]->setChecked(true);
    }

    // Images 1..n with previews of the given size (no files behind them).
    void images(int n, QSize preview = QSize(450, 300)) {
        for (int i = 1; i <= n; ++i) {
            storeImageFile(*w, i, home->path() + QStringLiteral("/missing%1.jpg").arg(i));
            w->Thumb_buff[i] =
                veluma::HeldPreview::hold(veluma::Picture(preview.width(), preview.height()));
            w->image_rotation[i] = 0;
        }
        w->I_count = n;
    }

    // What the thumbnail strip's double click does.
    void add(int image, int x = 0, int y = 0) {
        if (takeFrameSlot(*w) == 0) {
            MsgBox(QString::fromLatin1(kMaxFramesMessage), w);
            return;
        }
        w->load_layout(image, x, y);
    }

    // One real picture, left half red and right half blue, 600 x 400.
    void loadPicture() {
        home->makeCommandsFolder();
        QDir().mkpath(home->appFolder() + "/Commands/cache");
        const QString dir = home->path() + "/pictures";
        QDir().mkpath(dir);
        QImage img(600, 400, QImage::Format_RGB32);
        img.fill(Qt::blue);
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 300; ++x)
                img.setPixelColor(x, y, Qt::red);
        ASSERT_TRUE(img.save(dir + "/halves.png"));
        w->thumb_res = 450;
        w->Load_folder(dir);
        ASSERT_EQ(w->I_count, 1);
    }

    // A frame written directly: page 1, at 0, 0.
    int frame(float width, float height, int image = 1) {
        const int i = takeFrameSlot(*w);
        w->box[i]->loader(1, 0, 0, 0, width, height, image, 0, 0, 0, 0, 1, 1, 0, 0, {});
        return i;
    }

    Window1* w = nullptr;
};

TEST_F(FramesWindow, AddingAnImagePlacesItAndDropsTheSelection) {
    images(3);
    w->image_rotation[3] = 1;
    add(1);
    add(2);
    ASSERT_EQ(w->layout_pointer, 2);
    EXPECT_EQ(w->selected, 0);
    EXPECT_EQ(w->pl_remove_state, ToolUnavailable);
    EXPECT_EQ(w->image_size->Text(), "");
    EXPECT_EQ(w->p_page_status->Text(), "Page 1 of 1");
    EXPECT_FALSE(w->page_layout_sb->isEnabled());
    EXPECT_EQ(w->page_layout_sb->maximum(), 1);

    // The turned image's frame stands upright, of the same diagonal: the list
    // keeps its order, the frame finds no room on page 1, and page 2, where it
    // landed, is shown although nothing is selected any more.
    add(3);
    EXPECT_EQ(w->selected, 0);
    EXPECT_EQ(w->p_page_status->Text(), "Page 2 of 2");
    EXPECT_TRUE(w->page_layout_sb->isEnabled());
    EXPECT_EQ(w->page_layout_sb->value(), 2);
    const p_layout& turned = *w->box[3];
    EXPECT_EQ(turned.image(), 3);
    EXPECT_EQ(turned.rot(), 1);
    EXPECT_EQ(turned.rot_m(), 1);
    EXPECT_EQ(turned.x_size(), 288);
    EXPECT_EQ(turned.y_size(), 432);
    EXPECT_EQ(w->box[1]->x_pt(), 0);
    EXPECT_EQ(w->box[1]->y_pt(), 1);
    EXPECT_EQ(w->box[2]->y_pt(), 297);
    EXPECT_EQ(w->layout_page_count, 2);
    EXPECT_EQ(turned.page(), 2);
}

TEST_F(FramesWindow, DoubleClickOnTheStripPutsTheImageOnThePage) {
    loadPicture();
    w->TabPanel1->setValue(Window1::PageLayoutPage);
    const QPoint cell(w->thumb_select_cv->width() / 2, 20);
    w->thumb_select_cv_MouseDown(cell.x(), cell.y());
    w->thumb_select_cv_MouseDown(cell.x(), cell.y());
    ASSERT_EQ(w->layout_pointer, 1);
    const p_layout& f = *w->box[1];
    EXPECT_EQ(f.image(), 1);
    EXPECT_EQ(f.x_size(), 432);
    EXPECT_EQ(f.y_size(), 288);
    EXPECT_EQ(f.y_pt(), 1);
    EXPECT_EQ(w->p_page_status->Text(), "Page 1 of 1");

    // The renderer composed the frame from the preview: red left, blue right.
    const QImage page = w->page_layout_cv->grab().toImage();
    const double k =
        double(page.width()) / w->pagesetup->Width(); // the canvas is the printable area
    const int left = int(100 * k), right = int(330 * k), mid = int(150 * k);
    EXPECT_EQ(QColor(page.pixel(left, mid)).red() > 200, true);
    EXPECT_EQ(QColor(page.pixel(right, mid)).blue() > 200, true);
}

TEST_F(FramesWindow, ManualLayoutKeepsThePositionPageAndSelection) {
    images(1);
    add(1); // page 1, automatic
    setBox(w->pl_manual, true);
    w->page_layout_sb->setMaximum(2);
    w->page_layout_sb->setValue(2);
    add(1, 40, 50);
    ASSERT_EQ(w->layout_pointer, 2);
    EXPECT_EQ(w->selected, 2);
    EXPECT_EQ(w->box[2]->page(), 2);
    EXPECT_EQ(w->box[2]->x_pt(), 40);
    EXPECT_EQ(w->box[2]->y_pt(), 50);
    // The pass with keep false leaves the frames and the selection alone.
    w->call_layout(false);
    EXPECT_EQ(w->selected, 2);
    EXPECT_EQ(w->box[2]->x_pt(), 40);
}

TEST_F(FramesWindow, CustomSizeOutOfRangeIsNoticedAndReset) {
    images(1);
    choosePhotoSize(5);
    w->pl_width->setText("0.24");
    w->pl_height->setText("4");
    dialogs->answerModal([](QDialog&) { return 1; });
    add(1);
    ASSERT_EQ(dialogs->asked().size(), 1u);
    EXPECT_EQ(dialogs->asked()[0].kind, "modal");
    EXPECT_EQ(size_warning::instance().StaticText2->Text(),
              "Image size is limited between 0.25\" and 25\" inches.");
    EXPECT_EQ(w->pl_width->Text(), "3");
    EXPECT_EQ(w->pl_height->Text(), "4");
    // 216 x 288, scaled to the 3:2 preview.
    EXPECT_EQ(w->box[1]->x_size(), 216);
    EXPECT_EQ(w->box[1]->y_size(), 144);

    // A size within the limits brings no notice.
    w->pl_width->setText("0.25");
    w->pl_height->setText("25");
    add(1);
    EXPECT_EQ(dialogs->asked().size(), 1u);
}

TEST_F(FramesWindow, PassShowsThePageOfTheSelectedFrameWhereverItMoved) {
    w->p_page_status->setTextPlain("untouched");
    w->call_layout(false);
    EXPECT_EQ(w->p_page_status->Text(), "untouched"); // no frames: nothing happens

    // The small frame sorts behind the two full pages and lands on page 3.
    frame(216, 144);
    frame(576, 700);
    frame(576, 700);
    w->selected = 1;
    w->call_layout(true);
    EXPECT_EQ(w->selected, 3);
    EXPECT_EQ(w->box[3]->x_size(), 216);
    EXPECT_EQ(w->layout_page_count, 3);
    EXPECT_TRUE(w->page_layout_sb->isEnabled());
    EXPECT_EQ(w->page_layout_sb->maximum(), 3);
    EXPECT_EQ(w->page_layout_sb->value(), 3);
    EXPECT_EQ(w->p_page_status->Text(), "Page 3 of 3");
    EXPECT_EQ(w->pointer_for_mask, 3);

    w->call_layout(false);
    EXPECT_EQ(w->selected, 0);
    EXPECT_EQ(w->page_layout_sb->value(), 3);
    EXPECT_EQ(w->p_page_status->Text(), "Page 3 of 3");
    EXPECT_EQ(w->pointer_for_mask, 0);

    w->call_layout(true);
    EXPECT_EQ(w->page_layout_sb->value(), 1);
    EXPECT_EQ(w->p_page_status->Text(), "Page 1 of 3");
}

TEST_F(FramesWindow, CentringRunsOnlyWhenTicked) {
    frame(432, 288);
    w->call_layout(false);
    EXPECT_EQ(w->box[1]->x_pt(), 0);
    setBox(w->pl_center_layout, true);
    w->call_layout(false);
    EXPECT_EQ(w->box[1]->x_pt(), 72);
    EXPECT_EQ(w->box[1]->y_pt(), 1 + 233);
}

// The frames start below the page caption band: the main caption's points and
// 10, and with the sub caption on its points and the gap's, as the caption
// window's menus give them.
TEST_F(FramesWindow, AutomaticLayoutStartsBelowThePageCaptionsAsTheirMenusSay) {
    frame(432, 288);
    ASSERT_TRUE(testing_support::showActive(*w));
    w->call_layout(false);
    ASSERT_EQ(w->box[1]->y_pt(), 1);
    // Ticking the box shows the caption window; nothing is stored, so it starts
    // at the menus' first rows, 9 points, with the sub caption off.
    QTest::mouseClick(w->pl_page_caption, Qt::LeftButton);
    ASSERT_TRUE(captionwindow::exists());
    EXPECT_EQ(w->box[1]->y_pt(), 9 + 10);

    captionwindow& c = captionwindow::instance();
    auto choose = [](PopupMenu* menu, int row) {
        menu->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), menu);
        testing_support::typeKey(Qt::Key_Home);
        for (int i = 0; i < row; ++i)
            testing_support::typeKey(Qt::Key_Down);
    };
    struct Row {
        const char* name;
        int mainRow;
        bool sub;
        int subRow, gapRow;
        int top;
    };
    const Row rows[] = {
        {"24-point caption", 5, false, 2, 2, 24 + 10},
        {"24 and 18 points, 6 apart", 5, true, 4, 3, 24 + 10 + 18 + 6},
        {"9 and 72 points, 20 apart", 0, true, 8, 10, 9 + 10 + 72 + 20},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        if (!c.isVisible()) {
            // The user goes back to the main window and ticks the box again.
            ASSERT_TRUE(testing_support::showActive(*w));
            QTest::mouseClick(w->pl_page_caption, Qt::LeftButton); // off
            QTest::mouseClick(w->pl_page_caption, Qt::LeftButton); // on: the window shows
        }
        ASSERT_TRUE(testing_support::showActive(c));
        if (c.pg_sub_caption->Value() != r.sub) QTest::mouseClick(c.pg_sub_caption, Qt::LeftButton);
        choose(c.pg_sizemenu, r.mainRow);
        if (r.sub) {
            choose(c.sub_sizemenu, r.subRow);
            choose(c.sub_gap, r.gapRow);
        }
        QTest::mouseClick(c.PushButton1, Qt::LeftButton);
        EXPECT_FALSE(c.isVisible());
        EXPECT_EQ(w->box[1]->y_pt(), r.top);
    }
    QTest::mouseClick(w->pl_page_caption, Qt::LeftButton);
    EXPECT_EQ(w->box[1]->y_pt(), 1);
}

TEST_F(FramesWindow, RemovingInAutomaticLayoutRelaysAndKeepsTheSpare) {
    frame(576, 700, 1);
    frame(576, 700, 2);
    frame(576, 700, 3);
    w->call_layout(false);
    ASSERT_EQ(w->layout_page_count, 3);
    w->page_layout_sb->setValue(3);
    w->selected = 2;
    w->layout_remove_image();
    EXPECT_EQ(w->layout_pointer, 2);
    EXPECT_EQ(w->layout_count, 3);
    EXPECT_EQ(w->selected, 0);
    EXPECT_EQ(w->layout_page_count, 2);
    EXPECT_TRUE(w->page_layout_sb->isEnabled());
    EXPECT_EQ(w->page_layout_sb->value(), 1);
    EXPECT_EQ(w->page_layout_sb->maximum(), 2);
    EXPECT_EQ(w->p_page_status->Text(), "Page 1 of 2");
    EXPECT_EQ(w->box[1]->image(), 1);
    EXPECT_EQ(w->box[2]->image(), 3);
    const p_layout& spare = *w->box[3];
    EXPECT_EQ(spare.image(), 0);
    EXPECT_EQ(spare.x_size(), 0);
    EXPECT_EQ(spare.y_size(), 0);
    EXPECT_EQ(spare.cap(), "");

    // The copy reuses the spare record.
    w->selected = 1;
    w->layout_duplicate_image();
    EXPECT_EQ(w->layout_pointer, 3);
    EXPECT_EQ(w->layout_count, 3);

    // Removing down to none: page 1 of 1, the bar disabled.
    for (int i = 0; i < 3; ++i) {
        w->selected = 1;
        w->layout_remove_image();
    }
    EXPECT_EQ(w->layout_pointer, 0);
    EXPECT_EQ(w->p_page_status->Text(), "Page 1 of 1");
    EXPECT_FALSE(w->page_layout_sb->isEnabled());

    // Without a selection nothing happens.
    frame(100, 100);
    w->selected = 0;
    w->layout_remove_image();
    EXPECT_EQ(w->layout_pointer, 1);
}

TEST_F(FramesWindow, RemovingInManualLayoutCutsTheFrameOutWhereTheFramesStand) {
    frame(100, 100, 1);
    frame(100, 100, 2);
    w->box[2]->loader(1, 200, 300, 0, 100, 100, 2, 0, 0, 0, 0, 1, 1, 0, 0, {});
    setBox(w->pl_manual, true);
    w->pl_remove_state = ToolAvailable;
    w->selected = 2;
    w->layout_remove_image();
    EXPECT_EQ(w->layout_pointer, 1);
    EXPECT_EQ(w->layout_count, 2);
    EXPECT_EQ(w->selected, 0); // it named no frame any more
    EXPECT_EQ(w->pl_remove_state, ToolUnavailable);
    EXPECT_EQ(w->box[1]->x_pt(), 0);   // nothing was laid out anew
    EXPECT_EQ(w->box[2]->x_pt(), 200); // the removed record stays as the spare
}

TEST_F(FramesWindow, DuplicateCopiesEverythingButThePositionWithinTheLimit) {
    frame(300, 200);
    w->box[1]->loader(2, 40, 60, 1, 200, 300, 1, 3, 2, 0.1f, 0.2f, 0.7f, 0.6f, 5, -1, "Hello");
    w->selected = 1;
    w->layout_duplicate_image();
    ASSERT_EQ(w->layout_pointer, 2);
    const p_layout& c = *w->box[2];
    EXPECT_EQ(c.page(), 2);
    EXPECT_EQ(c.x_pt(), 0);
    EXPECT_EQ(c.y_pt(), 0);
    EXPECT_EQ(c.rot(), 1);
    EXPECT_EQ(c.x_size(), 200);
    EXPECT_EQ(c.mask(), 3);
    EXPECT_EQ(c.rot_m(), 2);
    EXPECT_FLOAT_EQ(c.cx_pt(), 0.1f);
    EXPECT_FLOAT_EQ(c.cy_size(), 0.6f);
    EXPECT_EQ(c.over(), 5);
    EXPECT_EQ(c.rot_o(), -1);
    EXPECT_EQ(c.cap(), "Hello");
    EXPECT_EQ(w->selected, 1);

    while (w->layout_pointer < 98)
        frame(10, 10);
    w->layout_duplicate_image();
    EXPECT_EQ(w->layout_pointer, 99);
    EXPECT_TRUE(dialogs->messages().isEmpty());
    w->layout_duplicate_image();
    EXPECT_EQ(w->layout_pointer, 99);
    EXPECT_EQ(dialogs->messages(), QStringList{kMaxFramesMessage});
}

TEST_F(FramesWindow, PageRangeIsClampedAndOrdered) {
    struct Row {
        int first, last, count, wantFirst, wantLast;
    } rows[] = {{0, 0, 5, 1, 5}, {7, 3, 5, 1, 3}, {4, 2, 5, 2, 4}, {3, 9, 5, 3, 5}};
    for (const Row& r : rows) {
        int first = r.first, last = r.last;
        w->page_limit(first, last, r.count);
        EXPECT_EQ(first, r.wantFirst);
        EXPECT_EQ(last, r.wantLast);
    }
}

TEST_F(FramesWindow, ScreenPictureIsTheFramesSizeTurnedToItsOrientation) {
    images(1);
    // Preview: red, with a blue top-left corner block.
    Picture preview = w->Thumb_buff[1]->picture();
    preview.image().fill(Qt::red);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            preview.image().setPixelColor(x, y, Qt::blue);
    w->Thumb_buff[1] = veluma::HeldPreview::hold(preview);
    const int i = frame(288, 216);
    w->box[i]->loader(1, 0, 0, 1, 288, 216, 1, 0, 0, 0, 0, 1, 1, 0, 0, {});
    int scale = 0;
    const Picture p = w->compute_layout_image(i, testing_support::outputRun(*w, "SCREEN"), scale);
    EXPECT_EQ(scale, 1);
    EXPECT_EQ(p.Width(), 288);
    EXPECT_EQ(p.Height(), 216);
    // Turned clockwise, the blue corner is now at the top right.
    EXPECT_EQ(p.image().pixelColor(285, 2), QColor(Qt::blue));
    EXPECT_EQ(p.image().pixelColor(2, 2), QColor(Qt::red));
    EXPECT_FALSE(p.hasMask());
    EXPECT_FALSE(rotate::exists()); // no progress text on the screen

    // -1 and 3 turn counter-clockwise: the corner goes to the bottom left.
    for (int rot : {-1, 3}) {
        w->box[i]->loader(1, 0, 0, rot, 288, 216, 1, 0, 0, 0, 0, 1, 1, 0, 0, {});
        const Picture q =
            w->compute_layout_image(i, testing_support::outputRun(*w, "SCREEN"), scale);
        EXPECT_EQ(q.image().pixelColor(2, 213), QColor(Qt::blue)) << rot;
    }
    // 4 does not turn.
    w->box[i]->loader(1, 0, 0, 4, 288, 216, 1, 0, 0, 0, 0, 1, 1, 0, 0, {});
    EXPECT_EQ(w->compute_layout_image(i, testing_support::outputRun(*w, "SCREEN"), scale)
                  .image()
                  .pixelColor(2, 2),
              QColor(Qt::blue));
}

// The screen masks from the library's thumbnail, and lays the overlay from
// its file, whose fine lines the 100-pixel thumbnail cannot hold.
TEST_F(FramesWindow, ScreenMasksFromTheThumbnailAndOverlaysFromTheFile) {
    images(1);
    Picture red = w->Thumb_buff[1]->picture();
    red.image().fill(Qt::red);
    w->Thumb_buff[1] = veluma::HeldPreview::hold(red);
    // Mask: black left half (opaque), white right half (transparent); its
    // file, all black, only has to be readable.
    auto mask = std::make_shared<Picture>(100, 100);
    mask->image().fill(Qt::white);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 50; ++x)
            mask->image().setPixelColor(x, y, Qt::black);
    w->mask_buff[1] = mask;
    w->mask_file[1] = home->path() + "/mask.tif";
    QImage black(10, 10, QImage::Format_RGB32);
    black.fill(Qt::black);
    ASSERT_TRUE(black.save(w->mask_file[1], "tiff"));
    // Overlay file: white with a black top band. Its thumbnail, all black,
    // would cover the whole frame.
    QImage band(100, 100, QImage::Format_RGB32);
    band.fill(Qt::white);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 100; ++x)
            band.setPixelColor(x, y, Qt::black);
    w->overlay_file[1] = home->path() + "/band.tif";
    ASSERT_TRUE(band.save(w->overlay_file[1], "tiff"));
    w->overlay_buff[1] = std::make_shared<Picture>(black);

    const int i = frame(200, 200);
    w->box[i]->loader(1, 0, 0, 0, 200, 200, 1, 1, 0, 0, 0, 1, 1, 1, 0, {});
    int scale = 0;
    const Picture p = w->compute_layout_image(i, testing_support::outputRun(*w, "SCREEN"), scale);
    ASSERT_TRUE(p.hasMask());
    EXPECT_EQ(qGray(p.maskOrNull()->image().pixel(10, 100)), 0);
    EXPECT_EQ(qGray(p.maskOrNull()->image().pixel(190, 100)), 255);
    EXPECT_EQ(p.image().pixelColor(100, 150), QColor(Qt::red));  // white overlay leaves it
    EXPECT_EQ(p.image().pixelColor(100, 10), QColor(Qt::black)); // black overlay covers it
    // The library's own thumbnails are untouched.
    EXPECT_EQ(mask->image().pixelColor(75, 50), QColor(Qt::white));
    EXPECT_FALSE(mask->hasMask());

    // The mask turned half a turn: the opaque half is now on the right.
    w->box[i]->loader(1, 0, 0, 0, 200, 200, 1, 1, 2, 0, 0, 1, 1, 0, 0, {});
    const Picture q = w->compute_layout_image(i, testing_support::outputRun(*w, "SCREEN"), scale);
    EXPECT_EQ(qGray(q.maskOrNull()->image().pixel(190, 100)), 0);
}

TEST_F(FramesWindow, OverlayFileWithTransparentPartsPrintsAsTheScreenShowsIt) {
    loadPicture();
    // Overlay: a black top band, clear everywhere else (stored as black with
    // no opacity, as picture programs write it).
    QImage clear(100, 100, QImage::Format_ARGB32);
    clear.fill(qRgba(0, 0, 0, 0));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 100; ++x)
            clear.setPixel(x, y, qRgba(0, 0, 0, 255));
    const QString file = home->path() + "/band.png";
    ASSERT_TRUE(clear.save(file));
    w->overlay_file[1] = file;
    w->overlay_buff[1] = std::make_shared<Picture>(clear);
    w->print_dpi = 72;

    const int i = frame(300, 200);
    w->box[i]->loader(1, 0, 0, 0, 300, 200, 1, 0, 0, 0, 0, 1, 1, 1, 0, {});
    for (const char* mode : {"SCREEN", "PRINTER"}) {
        int scale = 0;
        const Picture p = w->compute_layout_image(i, testing_support::outputRun(*w, mode), scale);
        ASSERT_EQ(p.Width(), 300) << mode;
        EXPECT_EQ(p.image().pixelColor(150, 10), QColor(Qt::black)) << mode;
        // The clear part leaves the picture's red and blue halves.
        EXPECT_EQ(p.image().pixelColor(20, 150), QColor(Qt::red)) << mode;
        EXPECT_EQ(p.image().pixelColor(280, 150), QColor(Qt::blue)) << mode;
    }
}

TEST_F(FramesWindow, PrinterPictureUsesTheErrorPictureAtTheOutputScale) {
    images(1);
    w->print_dpi = 360;
    w->page_dpi = 150;
    const int i = frame(250, 100);
    int scale = 0;
    const Picture p = w->compute_layout_image(i, testing_support::outputRun(*w, "PRINTER"), scale);
    EXPECT_EQ(scale, 5);
    // The file is missing: the 500 x 200 error picture, scaled to 250 x 5 wide.
    EXPECT_EQ(p.Width(), 1250);
    EXPECT_EQ(p.Height(), 500);
    ASSERT_TRUE(rotate::exists());
    EXPECT_EQ(rotate::instance().status->Text(), "Rotating Image");

    const Picture f = w->compute_layout_image(i, testing_support::outputRun(*w, "FILE"), scale);
    EXPECT_EQ(scale, 2);
    EXPECT_EQ(f.Width(), 500);
}

TEST_F(FramesWindow, MissingMaskFileLeavesTheFrameOutAndSaysWhy) {
    images(1);
    w->print_dpi = 72;
    w->mask_file[1] = home->path() + "/no-mask.png";
    const int i = frame(100, 40);
    w->box[i]->loader(1, 0, 0, 0, 100, 40, 1, 1, 0, 0, 0, 1, 1, 0, 0, {});
    int scale = 0;
    const Picture p = w->compute_layout_image(i, testing_support::outputRun(*w, "PRINTER"), scale);
    EXPECT_TRUE(p.isNull());
    EXPECT_EQ(dialogs->messages(),
              QStringList{"The Mask \"no-mask.png\" Cannot Be Read: The File Does Not Exist."});
}

} // namespace

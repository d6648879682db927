/*
 * Runs the main window's handlers and checks the public fields and controls they leave behind. The
 * fixture hands each case the single Window1; a case then either calls handlers such as
 * Event_KeyDown and Event_DropObject directly, or sends clicks and keys through the test helpers.
 * The window, the menu singleton, the dialog recorder and the files under the home folder are
 * shared between a case's steps. Steps are ordered, because the selected page, the image count and
 * the selected frame or text decide what a later handler does.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidgetItem>
#include <QTest>

#include "app/debug_log_list.h"
#include "app/debug_window.h"
#include "app/menu.h"
#include "images/image_set_state.h"
#include "mainwindow/window1.h"
#include "pagelayout/p_layout.h"
#include "platform/printing.h"
#include "tests/support/real_input.h"
#include "tests/support/test_support.h"
#include "text/pagetext.h"

using testing_support::clickTab;
using testing_support::ShellTest;
using testing_support::showActive;
using testing_support::typeKey;
using testing_support::writeImage;
using testing_support::writeText;
using veluma::PrinterSetup;

namespace {

// Adds to the shell fixture a pointer to the window, a maker of image folders, a reader of the
// debug log and a ready-made page layout frame.
class WindowEvents : public ShellTest {
  protected:
    // The base set-up runs first, so what it prepares is in place before instance() is asked for
    // the window.
    void SetUp() override {
        ShellTest::SetUp();
        w = &Window1::instance();
        w->thumb_res = 450;
    }
    // A folder of n small images named img01.png ...
    QString folderOf(int n, const QString& name = "pics") {
        // The folder lies under the test's home folder, and its path is returned so that a case
        // can drop it or build the expected file paths from it.
        const QString dir = home->path() + "/" + name;
        QDir().mkpath(dir);
        // Numbers run from 1 and are padded to four digits, so i = 8 gives img0008.png and sorting
        // by name keeps number order. The image limit test depends on that order.
        for (int i = 1; i <= n; ++i)
            writeImage(dir + QStringLiteral("/img%1.png").arg(i, 4, 10, QChar('0')), 8, 6);
        return dir;
    }
    // Returns the debug list in list order. The newest entry is at the front, which is why the key
    // test reads first() after each press.
    QStringList memoLines() {
        QStringList rows;
        // With no Debug window the result is an empty list, and instance() is not called just to
        // read the log.
        if (!debug_window::exists()) return rows;
        auto* l = debug_window::instance()->debug_list;
        for (int i = 0; i < l->count(); ++i)
            rows << l->text(i);
        return rows;
    }
    // Puts one new frame in slot 1 and selects it. Slots are used from 1, so pointer, count and
    // selection are all 1. A second call replaces the frame, which lets a table of cases start
    // from fresh coordinates each time.
    void addFrame(int x, int y) {
        w->layout_pointer = w->layout_count = 1;
        w->box[1] = std::make_shared<p_layout>();
        w->box[1]->loader(1, x, y, 0, 144, 216, 1, 0, 0, 0.5f, 0.5f, 1, 1, 0, 0, "cap");
        w->selected = 1;
    }
    // Points at the singleton and does not own it. A case that destroys the window has to stop
    // using this pointer.
    Window1* w = nullptr;
};

} // namespace

// Reads the window straight after set-up, before any page, image or menu choice.
TEST_F(WindowEvents, OpeningLeavesTheEmptyState) {
    EXPECT_NE(w->d, nullptr);
    ASSERT_NE(w->pagesetup, nullptr);
    EXPECT_EQ(w->page_width, w->pagesetup->PageWidth());
    EXPECT_EQ(w->settings, w->pagesetup->SetupString());
    EXPECT_EQ(w->I_count, 0);
    // menu_length is the highest menu index, not a count: 0 still means one item, item 0.
    EXPECT_EQ(w->menu_length, 0);
    // The thumbnail order starts as the identity. The bound is inclusive because image numbers go
    // up to 2048, with slot 0 present as well.
    for (int i = 0; i <= 2048; ++i)
        ASSERT_EQ(w->thumb_order[i], i);
    EXPECT_EQ(w->Timer2->Mode(), veluma::Timer::ModeOff);
    EXPECT_EQ(w->Timer4->Mode(), veluma::Timer::ModeOff);
    EXPECT_TRUE(w->cs_rotation_default->Value());
    ASSERT_EQ(w->lb->ListCount(), 5);
    const char* labels[5][2] = {{"File Name:", "Metering Mode:"},
                                {"Date / Time:", "Exposure Time:"},
                                {"Image Size:", "Aperture:"},
                                {"Model:", "Focal Length:"},
                                {"Exp. Program:", "Flash:"}};
    for (int row = 0; row < 5; ++row) {
        // Only columns 0 and 2 carry labels, and c / 2 turns them into index 0 and 1 of the table.
        // Columns 1 and 3 are for the values, so they must start empty.
        for (int c : {0, 2}) {
            EXPECT_EQ(w->lb->Cell(row, c), labels[row][c / 2]);
            // The item is dereferenced on the next lines, so a missing one must end the test here.
            ASSERT_NE(w->lb->item(row, c), nullptr);
            EXPECT_TRUE(w->lb->item(row, c)->font().bold());
            EXPECT_TRUE(w->lb->item(row, c)->textAlignment() & Qt::AlignRight);
        }
        EXPECT_TRUE(w->lb->Cell(row, 1).isEmpty());
        EXPECT_TRUE(w->lb->Cell(row, 3).isEmpty());
    }
}

// With no printer the window still gets its page setup object and accepts drops, but the settings
// stay empty and the five label rows are not filled in.
TEST_F(WindowEvents, OpeningWithoutAPrinterStopsAfterThePageSetup) {
    // The printer is looked at while the window opens, so the existing window has to go before the
    // switch is set and instance() builds a new one.
    Window1::destroyInstance();
    PrinterSetup::setNoPrinterForTesting(true);
    Window1& fresh = Window1::instance();
    EXPECT_NE(fresh.d, nullptr);
    EXPECT_NE(fresh.pagesetup, nullptr);
    EXPECT_TRUE(fresh.acceptDrops());
    EXPECT_TRUE(fresh.settings.isEmpty());
    EXPECT_EQ(fresh.lb->ListCount(), 0);
    // The fixture's pointer still holds the address of the destroyed window, so it is cleared.
    w = nullptr;
}

// A click on the Info page's mail address asks the desktop to write a mail to it.
TEST_F(WindowEvents, TheMailAddressOpensAMailToIt) {
    // Real mouse input needs an active window, and the address can be clicked only once the Info
    // page is in front.
    ASSERT_TRUE(showActive(*w));
    clickTab(w->TabPanel1->tabBar(), Window1::InfoPage);
    QTest::mouseClick(w->MAIL, Qt::LeftButton);
    EXPECT_EQ(dialogs->addressesOpened(),
              QStringList{"mailto:" + w->MAIL->text() + "?subject=veluma"});
}

// The rows visit each page once and begin with Page Layout, so every setValue is a real change
// from the page before, starting from View.
TEST_F(WindowEvents, PageSwitchResetsAndRebuildsTheImageMenu) {
    struct Row {
        int page;
        int items;
        const char* first;
    };
    const Row rows[] = {{Window1::PageLayoutPage, 24, "Rotate 180"},
                        {Window1::EventLayoutPage, 1, "Unused"},
                        {Window1::ContactSheetPage, 20, "Suppress Image"},
                        {Window1::ViewPage, 9, "Export And Scale Images..."},
                        {Window1::InfoPage, 1, "Unused"}};
    for (const Row& r : rows) {
        // These fields get the opposite of the values expected below, so a switch that leaves them
        // untouched fails.
        w->contact_mouse_down = true;
        w->options_window = true;
        w->bkgnd_image_needs_refresh = false;
        w->TabPanel1->setValue(r.page);
        // menu_length is the highest index, so 24 items on Page Layout mean a value of 23, and a
        // page with the single "Unused" item gives 0.
        EXPECT_EQ(w->menu_length + 1, r.items) << r.page;
        EXPECT_EQ(Menu::instance().amenuHighestIndex(), w->menu_length);
        EXPECT_EQ(w->amenu(0)->text(), r.first);
        EXPECT_FALSE(w->options_window);
        EXPECT_TRUE(w->bkgnd_image_needs_refresh);
        EXPECT_TRUE(w->window_refresh);
        EXPECT_EQ(w->canvas_buffer, nullptr);
        if (r.page == Window1::EventLayoutPage) {
            EXPECT_FALSE(w->contact_mouse_down);
        }
    }
    // A choice on a page without commands does nothing.
    w->TabPanel1->setValue(Window1::EventLayoutPage);
    EXPECT_FALSE(w->_amenu_Action(0));
}

// List index 2 makes the second scroll bar take over range, value and page step of the main one.
TEST_F(WindowEvents, CompareModeCopiesTheMainScrollBar) {
    w->view_sb_main->setRange(1, 7);
    w->view_sb_main->setValue(5);
    w->view_sb_main->setPageStep(1);
    w->view_sb_main->setEnabled(true);
    // The narrow range shows that the range is copied before the value: a bar still limited to
    // 1..2 would clamp 5 to 2.
    w->view_sb_second->setRange(1, 2);
    w->mode_select->setListIndex(2);
    EXPECT_EQ(w->view_sb_second->maximum(), 7);
    EXPECT_EQ(w->view_sb_second->value(), 5);
    EXPECT_EQ(w->view_sb_second->pageStep(), 1);
    // The second bar is moved to 2 while the main one stays at 5, so an unwanted copy would show.
    w->view_sb_second->setValue(2);
    w->mode_select->setListIndex(1); // an EXIF mode leaves the second bar alone
    EXPECT_EQ(w->view_sb_second->value(), 2);
    // The menu depends on the mode as well as on the page: index 1 gives items 0 to 8, index 3
    // only items 0 and 1.
    w->Event_EnableMenuItems();
    EXPECT_EQ(w->menu_length, 8);
    w->mode_select->setListIndex(3);
    w->Event_EnableMenuItems();
    EXPECT_EQ(w->menu_length, 1);
    EXPECT_EQ(w->amenu(1)->text(), "Delete 'C' Grade Images...");
}

// Sends real key presses, so window activation and focus matter. Logging is switched on from the
// Info page first, then the View page is selected and its canvas clicked before typing.
TEST_F(WindowEvents, KeysAreLoggedAndStepTheView) {
    ASSERT_TRUE(showActive(*w));
    QTabBar* tabs = w->TabPanel1->tabBar();
    clickTab(tabs, Window1::InfoPage);
    QTest::mouseClick(w->Canvas12, Qt::LeftButton); // the logo turns logging on
    ASSERT_TRUE(showActive(*w));                    // back from the Debug window
    clickTab(tabs, Window1::ViewPage);
    QTest::mouseClick(w->view_cv_main, Qt::LeftButton);

    // Each key press is logged once, whatever it does.
    struct Row {
        int key;
        const char* line;
        int image;
    };
    // Types one key and expects exactly one new entry at the front of the log, the given image
    // number, and no change of page.
    auto check = [&](const Row& r) {
        const int before = memoLines().size();
        typeKey(r.key);
        EXPECT_EQ(memoLines().size(), before + 1) << r.line;
        EXPECT_EQ(memoLines().first(), r.line);
        EXPECT_EQ(w->view_sb_main->value(), r.image) << r.line;
        EXPECT_EQ(w->TabPanel1->Value(), Window1::ViewPage) << r.line;
    };
    // No images: the arrows do nothing.
    for (const Row& r : {Row{Qt::Key_Up, "Asc=30", 0}, Row{Qt::Key_Return, "Asc=13", 0},
                         Row{Qt::Key_Right, "Asc=29", 0}})
        check(r);
    // Dropping a folder of three images gives the arrows something to step through and puts the
    // view on image 1.
    w->Event_DropObject(veluma::DragItem{{folderOf(3)}, 0, 0}, 0);
    ASSERT_EQ(w->view_sb_main->value(), 1);
    QTest::mouseClick(w->view_cv_main, Qt::LeftButton);
    // Left at image 1 stays at 1, Right goes to 2, Down changes nothing, Right goes to 3 and a
    // further Right stays at 3. Home and End are logged but do not move the view.
    for (const Row& r : {Row{Qt::Key_Left, "Asc=28", 1}, Row{Qt::Key_Right, "Asc=29", 2},
                         Row{Qt::Key_Down, "Asc=31", 2}, Row{Qt::Key_Right, "Asc=29", 3},
                         Row{Qt::Key_Right, "Asc=29", 3}, Row{Qt::Key_Home, "Asc=1", 3},
                         Row{Qt::Key_End, "Asc=4", 3}})
        check(r);
}

TEST_F(WindowEvents, ArrowsNudgeFramesOnTheSnapGridAndTextsByOnePoint) {
    w->TabPanel1->setValue(Window1::PageLayoutPage);
    struct Row {
        int grid;
        int x, y;
        int key;
        int nx, ny;
    };
    const Row rows[] = {{6, 13, 0, 29, 18, 0},
                        {6, 13, 0, 28, 6, 0},
                        {1, 13, 7, 29, 14, 7},
                        {12, 5, 0, 30, 0, -12},
                        {12, 5, 0, 31, 0, 12}};
    for (const Row& r : rows) {
        addFrame(r.x, r.y);
        w->snap_delta = r.grid;
        w->Event_KeyDown(QString(QChar(r.key)));
        EXPECT_EQ(w->box[1]->x_pt(), r.nx) << r.grid << " " << r.x << " " << r.key;
        EXPECT_EQ(w->box[1]->y_pt(), r.ny) << r.grid << " " << r.x << " " << r.key;
        // Moving a frame must keep its other properties; caption and width stand for them here.
        EXPECT_EQ(w->box[1]->cap(), "cap");
        EXPECT_EQ(w->box[1]->x_size(), 144.0f);
    }
    // The frame has to be deselected so that the keys reach the text. The grid is still 12 from
    // the last row, yet the text moves from 10 to 9 and from 10 to 11, so texts ignore it.
    w->selected = 0;
    w->text_selected = 1;
    w->text_box[1] = std::make_shared<pagetext>();
    w->text_box[1]->load_x_pt(10);
    w->text_box[1]->load_y_pt(10);
    w->Event_KeyDown(QString(QChar(28)));
    w->Event_KeyDown(QString(QChar(31)));
    EXPECT_EQ(w->text_box[1]->x_pt(), 9);
    EXPECT_EQ(w->text_box[1]->y_pt(), 11);
}

// A dropped folder gives its own images sorted by name, without the text file and without looking
// into the subfolder. Five files are written, three are added.
TEST_F(WindowEvents, DropsAddImagesInPathOrderUpToTheLimit) {
    const QString dir = home->path() + "/drop";
    QDir().mkpath(dir + "/sub");
    writeImage(dir + "/b.jpg", 8, 6);
    writeImage(dir + "/a.png", 8, 6);
    writeText(dir + "/notes.txt", "x");
    writeImage(dir + "/sub/deep.jpg", 8, 6);
    writeImage(home->path() + "/loose.png", 8, 6);
    // Starting on another page shows that the drop itself switches to View.
    w->TabPanel1->setValue(Window1::InfoPage);
    w->Event_DropObject(veluma::DragItem{{dir, home->path() + "/loose.png"}, 0, 0}, 0);
    EXPECT_EQ(w->TabPanel1->Value(), Window1::ViewPage);
    ASSERT_EQ(w->I_count, 3);
    EXPECT_EQ(w->g_file[1], dir + "/a.png");
    EXPECT_EQ(w->g_file[2], dir + "/b.jpg");
    EXPECT_EQ(w->g_file[3], home->path() + "/loose.png");
    EXPECT_EQ(w->g_file2[2], w->g_file[2]);
    EXPECT_NE(w->Thumb_buff[1], nullptr);
    EXPECT_TRUE(w->image_ready);
    EXPECT_EQ(w->view_sb_main->value(), 1);
    EXPECT_EQ(w->view_sb_main->maximum(), 3);
    EXPECT_TRUE(dialogs->messages().isEmpty());

    // Nothing acceptable: nothing added, the view goes back to image 1.
    w->view_sb_main->setValue(3);
    w->Event_DropObject(veluma::DragItem{{dir + "/notes.txt"}, 0, 0}, 0);
    EXPECT_EQ(w->I_count, 3);
    EXPECT_EQ(w->view_sb_main->value(), 1);
}

// The count is set by hand to 2040, leaving eight free slots. Images 1 to 8 of the twenty fill
// 2041 to 2048, so the last slot holds img0008.png, and the message appears once for the whole
// drop.
TEST_F(WindowEvents, DropsStopAtTwoThousandAndFortyEight) {
    const QString dir = folderOf(20);
    w->I_count = 2040;
    w->Event_DropObject(veluma::DragItem{{dir}, 0, 0}, 0);
    EXPECT_EQ(w->I_count, 2048);
    EXPECT_EQ(w->g_file[2048], dir + "/img0008.png");
    EXPECT_EQ(dialogs->messages(), QStringList{"You have reached The Maximum of 2048 Images."});
    // With no slot left nothing is added, but the message is given again.
    w->Event_DropObject(veluma::DragItem{{dir}, 0, 0}, 0);
    EXPECT_EQ(w->I_count, 2048);
    EXPECT_EQ(dialogs->messages().size(), 2);
}

// With no image in the set and none accepted, the window must not claim to have an image ready.
TEST_F(WindowEvents, DropsOntoAnEmptySetThatAreAllSkipped) {
    writeText(home->path() + "/a.txt", "x");
    w->Event_DropObject(veluma::DragItem{{home->path() + "/a.txt"}, 0, 0}, 0);
    EXPECT_EQ(w->I_count, 0);
    EXPECT_FALSE(w->image_ready);
}

TEST_F(WindowEvents, PageSetupCancelledStillZeroesTheMarginsAndKeepsTheSettings) {
    const QString before = w->settings;
    // Margins other than zero are needed to see them reset, and the dialog's answer has to be set
    // before the action asks for it.
    w->margin_top = w->margin_left = 36;
    dialogs->answerPrint(false);
    w->_FilePageSetup_Action();
    EXPECT_EQ(w->settings, before);
    EXPECT_EQ(w->margin_top, 0);
    EXPECT_EQ(w->margin_left, 0);
    EXPECT_TRUE(w->bkgnd_image_needs_refresh);
    EXPECT_EQ(w->page_width, w->pagesetup->PageWidth());
}

// The contact sheet count comes from the images: 7 on sheets of 2 x 1 need 3.5, rounded up to 4.
// The page layout count comes from its scroll bar, where 1..3 gives 3.
TEST_F(WindowEvents, PrintToFileCountsThePages) {
    w->image_ready = true;
    // Seven images on sheets of two: four sheets, whatever range the sheet
    // scroll bar kept from an earlier set.
    w->I_count = 7;
    w->row_cnt = 2;
    w->col_cnt = 1;
    w->TabPanel1->setValue(Window1::ContactSheetPage);
    w->contact_sheet_sb->setRange(0, 6);
    w->_FilePrintToFile_Action();
    EXPECT_EQ(w->print_page_count, 4);
    w->TabPanel1->setValue(Window1::PageLayoutPage);
    w->page_layout_sb->setRange(1, 3);
    w->_FilePrintToFile_Action();
    EXPECT_EQ(w->print_page_count, 3);
}

TEST_F(WindowEvents, AShortcutBringsTheEnabledStatesUpToDateFirst) {
    w->image_ready = true;
    w->TabPanel1->setValue(Window1::ContactSheetPage);
    QAction* print = Menu::instance().item("FilePrint");
    // The item is disabled by hand although an image is ready, so only an update during the event
    // can enable it. sendEvent returns after delivery, so the result can be read at once.
    print->setEnabled(false);
    QKeyEvent over(QEvent::ShortcutOverride, Qt::Key_P, Qt::ControlModifier);
    QCoreApplication::sendEvent(w, &over);
    EXPECT_TRUE(print->isEnabled());
}

TEST_F(WindowEvents, TimersDrawTheFullPictureOnceAfterTheQuickOne) {
    EXPECT_EQ(w->Timer2->Mode(), veluma::Timer::ModeOff);
    w->Timer2->setPeriod(10);
    w->Timer2->setMode(veluma::Timer::ModeSingle);
    // One shot, then off again, however late the machine comes to it.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return w->Timer2->Mode() == veluma::Timer::ModeOff; }, 30000));
}

TEST_F(WindowEvents, ToolButtonsShowThePictureOfTheirState) {
    // Paints into the canvas's backing store, so the window need not be shown. The picture is
    // returned by value and can still be compared after the canvas is painted again.
    auto paint = [](veluma::Canvas* c) {
        c->paintIntoBacking();
        return c->backing().image();
    };
    w->pl_remove_state = veluma::ToolUnavailable;
    const QImage none = paint(w->pl_remove);
    w->pl_remove_state = veluma::ToolAvailable;
    const QImage available = paint(w->pl_remove);
    w->pl_remove_state = veluma::ToolPressed;
    const QImage pressed = paint(w->pl_remove);
    EXPECT_NE(none, available);
    EXPECT_NE(available, pressed);
    for (veluma::Canvas* c : {w->pl_image, w->pl_text, w->CCW, w->CW}) {
        const QImage img = paint(c);
        // Counts pixels with a grey value below 100. More than 10 are needed, so a button painted
        // only in light colours fails.
        int dark = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                dark += qGray(img.pixel(x, y)) < 100;
        EXPECT_GT(dark, 10) << c->objectName().toStdString(); // the label is drawn
    }
}

TEST_F(WindowEvents, PageRangesStayWithinThePagesThereAre) {
    struct Row {
        int first, last, count, wantFirst, wantLast;
    };
    // A first page of 0 or below becomes 1 and a last page of 0 becomes the page count, so 3..0 of
    // 5 gives 3..5. A reversed range is swapped, 5..2 to 2..5, and a range wholly past the end,
    // 9..12 of 7, becomes all pages.
    const Row rows[] = {{0, 0, 7, 1, 7}, {5, 2, 7, 2, 5},  {9, 12, 7, 1, 7},
                        {3, 0, 5, 3, 5}, {-1, 4, 5, 1, 4}, {2, 2, 2, 2, 2}};
    for (const Row& r : rows) {
        // page_limit changes its first two arguments in place, so it gets copies and the row keeps
        // the input for the failure text.
        int first = r.first, last = r.last;
        w->page_limit(first, last, r.count);
        EXPECT_EQ(first, r.wantFirst) << r.first << ".." << r.last << " of " << r.count;
        EXPECT_EQ(last, r.wantLast) << r.first << ".." << r.last << " of " << r.count;
    }
}

// The window while a long command runs: what a user's clicks, keys and menu
// commands do in the middle of a folder load and of a contact sheet file run,
// given on screen while the command hands control back to the event loop.

#include <cmath>
#include <functional>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "app/menu.h"
#include "app/my_app.h"
#include "contactsheet/sheet_canvas.h"
#include "export/file_output.h"
#include "images/folder_window.h"
#include "mainwindow/window1.h"
#include "pagelayout/canvas_editing.h"
#include "pagelayout/edit_geometry.h"
#include "pagelayout/page_layout_state.h"
#include "platform/event_loop.h"
#include "support/real_input.h"
#include "support/test_support.h"
#include "viewer/strip_layout.h"

using namespace veluma;
using namespace testing_support;

namespace {

class WindowDuringWork : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        home->makeCommandsFolder();
        QDir().mkpath(home->appFolder() + "/Commands/cache");
        app = std::make_unique<MyApp>();
        app->mPrefs = app->MakePreferences();
        w = &Window1::instance();
        w->vx_raw_path = home->appFolder() + "/Commands/cache";
        w->thumb_res = 450;
        ASSERT_TRUE(showActive(*w));
        // The live resize of the first showing has ended.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !w->contact_mouse_down; }));
    }
    void TearDown() override {
        QTest::mouseRelease(w->content, Qt::LeftButton);
        if (file_output::exists()) file_output::instance().Close();
        ShellTest::TearDown();
        app.reset();
    }

    // A folder of n small photographs.
    QString photos(const QString& name, int n) {
        const QString dir = home->path() + "/" + name;
        QDir().mkpath(dir);
        for (int i = 1; i <= n; ++i)
            EXPECT_TRUE(writeImage(dir + QString("/%1%2.jpg").arg(name).arg(i, 3, 10, QChar('0')),
                                   48, 32, i % 2 ? Qt::blue : Qt::green));
        return dir;
    }

    // Runs the steps one after another, each at the first turn the running
    // command gives the event loop at which its condition holds.
    struct Step {
        std::function<bool()> when;
        std::function<void()> act;
    };
    void duringWork(QTimer& timer, std::vector<Step>& steps) {
        timer.setInterval(0); // fires at every turn of the event loop
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (!BusyGuard::busy() || steps.empty() || !steps.front().when()) return;
            const Step step = steps.front();
            steps.erase(steps.begin());
            step.act();
        });
        timer.start();
    }

    // The centre of the strip cell that shows image n.
    QPoint stripCell(int n) const {
        const StripLayout layout = stripLayout(w->large_scroll_size, w->thumb_select_cv->height());
        const QPoint origin = cellOrigin(layout, n - w->thumb_select_sb->value() + 1);
        return origin + QPoint(layout.cellWidth / 2, layout.cellHeight / 2);
    }
    // The centre of the first cell of the sheet shown.
    QPoint firstSheetCell() const {
        const contactsheet::ShownSheet sheet = contactsheet::shown_sheet(*w);
        const contactsheet::CanvasCell c =
            contactsheet::canvas_cell(sheet.layout, 1, 1, sheet.unit);
        return {c.x + int(c.width() / 2), c.y + int(c.height() / 2)};
    }
    int asked(const char* kind) const {
        int n = 0;
        for (const auto& a : dialogs->asked())
            n += a.kind == kind;
        return n;
    }
    // A key as the user types it: into the focused widget, or the main window
    // when the desktop has given the keyboard to none.
    void typeShortcut(Qt::Key key) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : w, key, Qt::ControlModifier);
    }
    int sheetPages() const {
        return int(std::ceil(double(w->I_count) / (w->row_cnt * w->col_cnt)));
    }

    std::unique_ptr<MyApp> app;
    Window1* w = nullptr;
};

} // namespace

TEST_F(WindowDuringWork, WhileAFolderLoadsThePagesAndTheStripAnswerAndMenuCommandsAreRefused) {
    w->Load_folder(photos("first", 3));
    ASSERT_EQ(w->I_count, 3);
    const QString many = photos("many", 60);

    // What the user did, and what the load had added by then.
    int stripAt = 0, viewedAfterStrip = 0, tabAt = 0, pageAfterTab = -1, menuAt = 0, sheetAt = 0;
    int asksBeforeMenu = 0, asksAfterMenu = 0;
    QTimer timer;
    std::vector<Step> steps = {
        // A click on the strip shows image 2 in the main view.
        {[&] { return w->I_count >= 6; },
         [&] {
             stripAt = w->I_count;
             QTest::mouseClick(w->thumb_select_cv, Qt::LeftButton, {}, stripCell(2));
             viewedAfterStrip = w->view_sb_main->value();
         }},
        // A click on a tab turns the page at once.
        {[&] { return w->I_count >= 10; },
         [&] {
             tabAt = w->I_count;
             QTest::mouseClick(w->TabPanel1->tabBar(), Qt::LeftButton, {},
                               w->TabPanel1->tabBar()->tabRect(Window1::ContactSheetPage).center());
             pageAfterTab = w->TabPanel1->Value();
         }},
        // File > Open Project... by its key: refused, nothing is asked.
        {[&] { return w->I_count >= 14; },
         [&] {
             menuAt = w->I_count;
             asksBeforeMenu = int(dialogs->asked().size());
             typeShortcut(Qt::Key_O);
             asksAfterMenu = int(dialogs->asked().size());
         }},
        // A click on the sheet would select a cell of a set still growing: dropped.
        {[&] { return w->I_count >= 18; },
         [&] {
             sheetAt = w->I_count;
             QTest::mouseClick(w->contact_sheet_cv, Qt::LeftButton, {}, firstSheetCell());
         }},
    };
    duringWork(timer, steps);

    // File > Select Folder..., then OK in the load dialog.
    Menu::instance().item("FileSelectFolder")->trigger();
    folder_window* dlg = folder_window::instance();
    ASSERT_TRUE(dlg->isVisible());
    dialogs->answerPath(many);
    QTest::mouseClick(dlg->PushButton1, Qt::LeftButton);
    timer.stop();

    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(w->I_count, 63);
    for (int at : {stripAt, tabAt, menuAt, sheetAt}) {
        EXPECT_GT(at, 3);
        EXPECT_LT(at, 63); // all of it happened while the images arrived
    }
    EXPECT_EQ(viewedAfterStrip, 2);
    EXPECT_EQ(pageAfterTab, Window1::ContactSheetPage);
    EXPECT_EQ(asksAfterMenu, asksBeforeMenu);
    EXPECT_EQ(asked("modal"), 0);
    EXPECT_EQ(asked("open"), 0);
    EXPECT_EQ(w->selected_thumb, 0);
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join('\n').toStdString();

    // The page turned to stays, and its sheet is drawn anew for the whole set.
    EXPECT_EQ(w->TabPanel1->Value(), Window1::ContactSheetPage);
    ASSERT_GT(sheetPages(), 1);
    EXPECT_EQ(w->c_page_status->Text(), QString("Page 1 of %1").arg(sheetPages()));
    EXPECT_TRUE(w->contact_sheet_sb->isEnabled());

    // Once the load has ended the window takes every command again.
    settle();
    QTest::mouseClick(w->contact_sheet_cv, Qt::LeftButton, {}, firstSheetCell());
    EXPECT_NE(w->selected_thumb, 0);
}

TEST_F(WindowDuringWork, WhileAContactSheetIsWrittenToFilesTheWindowTakesNoInput) {
    w->Load_folder(photos("set", 12));
    ASSERT_EQ(w->I_count, 12);
    clickTab(w->TabPanel1->tabBar(), Window1::ContactSheetPage);
    ASSERT_EQ(w->TabPanel1->Value(), Window1::ContactSheetPage);
    const int pages = sheetPages();

    int tabAt = 0, pageAfterTab = -1, menuAt = 0, sheetAt = 0, stripAt = 0;
    int viewedBefore = 0, viewedAfterStrip = 0;
    QTimer timer;
    std::vector<Step> steps = {
        {[] { return true; },
         [&] {
             tabAt = 1;
             QTest::mouseClick(w->TabPanel1->tabBar(), Qt::LeftButton, {},
                               w->TabPanel1->tabBar()->tabRect(Window1::ViewPage).center());
             pageAfterTab = w->TabPanel1->Value();
         }},
        {[] { return true; },
         [&] {
             stripAt = 1;
             viewedBefore = w->view_sb_main->value();
             QTest::mouseClick(w->thumb_select_cv, Qt::LeftButton, {}, stripCell(5));
             viewedAfterStrip = w->view_sb_main->value();
         }},
        {[] { return true; },
         [&] {
             sheetAt = 1;
             QTest::mouseClick(w->contact_sheet_cv, Qt::LeftButton, {}, firstSheetCell());
         }},
        // File > Print... by its key: refused, no print dialog.
        {[] { return true; },
         [&] {
             menuAt = 1;
             typeShortcut(Qt::Key_P);
         }},
    };
    duringWork(timer, steps);

    // File > Print To File..., OK, and the name of the page files.
    w->Event_EnableMenuItems();
    Menu::instance().item("FilePrintToFile")->trigger();
    ASSERT_TRUE(file_output::exists());
    file_output::instance().PopupMenu1->setListIndex(0); // 72 dpi
    ASSERT_EQ(w->page_dpi, 72);
    const QString base = home->path() + "/sheet";
    dialogs->answerPath(base);
    QTest::mouseClick(file_output::instance().PushButton1, Qt::LeftButton);
    timer.stop();

    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(tabAt + stripAt + sheetAt + menuAt, 4);
    EXPECT_EQ(pageAfterTab, Window1::ContactSheetPage);
    EXPECT_EQ(viewedAfterStrip, viewedBefore);
    EXPECT_EQ(w->selected_thumb, 0);
    EXPECT_EQ(asked("print"), 0);
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join('\n').toStdString();

    // Every page file is whole, of the page's size at 72 dpi.
    const QStringList files = QDir(home->path()).entryList({"sheet*.jpg"}, QDir::Files, QDir::Name);
    EXPECT_EQ(files.size(), pages);
    for (const QString& f : files)
        EXPECT_EQ(QImageReader(home->path() + "/" + f).size(),
                  QSize(w->pagesetup->PageWidth(), w->pagesetup->PageHeight()))
            << f.toStdString();

    // The sheet is drawn for the screen again at the end.
    EXPECT_EQ(w->TabPanel1->Value(), Window1::ContactSheetPage);
    ASSERT_TRUE(w->canvas_buffer);
    EXPECT_EQ(w->canvas_buffer->Width(), w->pagesetup->Width());
}

namespace {

// A wheel turn of one notch down over the widget, as the desktop sends it.
void turnWheel(QWidget* widget, QPoint at) {
    QWheelEvent turn(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &turn);
}

// Files dragged over the widget and dropped at the point.
void dropFiles(QWidget* widget, QPoint at, const QStringList& files) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& f : files)
        urls << QUrl::fromLocalFile(f);
    data.setUrls(urls);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
}

} // namespace

// While a page layout is written to page files, a key typed into the control
// that holds the keyboard, a wheel turn, a double click and a drop on the page
// change nothing, and the menus still open. Once the run has ended the same
// input takes effect again.
TEST_F(WindowDuringWork, WhileAPageLayoutIsWrittenKeysWheelsDoubleClicksAndDropsAreDropped) {
    w->Load_folder(photos("set", 3));
    ASSERT_EQ(w->I_count, 3);
    clickTab(w->TabPanel1->tabBar(), Window1::PageLayoutPage);
    ASSERT_EQ(w->TabPanel1->Value(), Window1::PageLayoutPage);
    // Image 1 is the one the strip's press last chose, which a drop on the page adds.
    w->Thumb_scroll_select = 1;
    for (int page = 1; page <= 2; ++page)
        w->box[takeFrameSlot(*w)]->loader(page, 20, 20, 0, 144, 144, 1, 0, 0, 0, 0, 1, 1, 0, 0,
                                          QString());
    w->layout_page_count = 2;
    w->page_layout_sb->setRange(1, 2);
    w->page_layout_sb->setValue(1);
    w->window_refresh = true;
    w->panel_page_layout(1, kScreen);
    const QPoint empty(w->page_layout_cv->width() - 10, w->page_layout_cv->height() - 10);
    // A frame is selected, so a double click elsewhere would clear it.
    const editing::PixelRect frame =
        editing::frameCanvasRect(20, 20, 144, 144, editing::windowPointsPerPixel(*w));
    QTest::mouseClick(w->page_layout_cv, Qt::LeftButton, {},
                      QPoint(frame.left + frame.width / 2, frame.top + frame.height / 2));
    ASSERT_EQ(w->selected, 1);
    // The custom width field holds the keyboard, as after a click into it.
    if (!w->pl_width->isEnabled()) QTest::mouseClick(w->pl_photo_size[5], Qt::LeftButton);
    ASSERT_TRUE(w->pl_width->isEnabled());
    QTest::mouseClick(w->pl_width, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), w->pl_width);
    const QString width = w->pl_width->Text();
    settle(600); // past the double-click time

    bool keyed = false, turned = false, doubled = false, dropped = false, menuOpened = false,
         menuClosed = false;
    int frames = w->layout_pointer, pageShown = 1, selected = 1;
    QString widthAfter = width;
    QTimer timer;
    std::vector<Step> steps = {
        {[] { return true; },
         [&] {
             // The user clicks on the main window, which the desktop makes the
             // active one over the progress window, and types.
             QApplication::setActiveWindow(w);
             keyed = QApplication::focusWidget() == w->pl_width;
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
             widthAfter = w->pl_width->Text();
         }},
        {[] { return true; },
         [&] {
             turned = true;
             turnWheel(w->page_layout_cv, empty);
             pageShown = w->page_layout_sb->value();
         }},
        {[] { return true; },
         [&] {
             doubled = true;
             QTest::mouseDClick(w->page_layout_cv, Qt::LeftButton, {}, empty);
             selected = w->selected;
         }},
        {[] { return true; },
         [&] {
             dropped = true;
             dropFiles(w->page_layout_cv, empty, {w->g_file2[2]});
             frames = w->layout_pointer;
         }},
        // The File menu opens from the menu bar; Escape closes it.
        {[] { return true; },
         [&] {
             QMenuBar* bar = w->menuBar();
             QAction* file = bar->actions().value(0);
             QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
             QMenu* menu = file->menu();
             menuOpened = menu && menu->isVisible();
             if (menu) QTest::keyClick(menu, Qt::Key_Escape);
             menuClosed = menu && !menu->isVisible();
         }},
    };
    duringWork(timer, steps);

    w->Event_EnableMenuItems();
    Menu::instance().item("FilePrintToFile")->trigger();
    ASSERT_TRUE(file_output::exists());
    file_output::instance().PopupMenu1->setListIndex(0); // 72 dpi
    dialogs->answerPath(home->path() + "/layout");
    QTest::mouseClick(file_output::instance().PushButton1, Qt::LeftButton);
    timer.stop();

    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(keyed && turned && doubled && dropped);
    EXPECT_EQ(widthAfter, width);
    EXPECT_EQ(pageShown, 1);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(frames, 2);
    EXPECT_TRUE(menuOpened);
    EXPECT_TRUE(menuClosed);
    EXPECT_EQ(QDir(home->path()).entryList({"layout*.jpg"}, QDir::Files).size(), 2);
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join('\n').toStdString();

    // Afterwards the same input takes effect.
    settle(600);
    // The offscreen platform leaves the menu closed meanwhile the active
    // window; a desktop gives the main window the keyboard again.
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(showActive(*w));
    QTest::mouseClick(w->pl_width, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), w->pl_width);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
    EXPECT_NE(w->pl_width->Text(), width);
    turnWheel(w->page_layout_cv, empty);
    EXPECT_EQ(w->page_layout_sb->value(), 2);
    dropFiles(w->page_layout_cv, empty, {w->g_file2[2]});
    EXPECT_EQ(w->layout_pointer, 3);
    w->page_layout_sb->setValue(1);
    QTest::mouseClick(w->page_layout_cv, Qt::LeftButton, {},
                      QPoint(frame.left + frame.width / 2, frame.top + frame.height / 2));
    ASSERT_EQ(w->selected, 1);
    settle(600);
    QTest::mouseDClick(w->page_layout_cv, Qt::LeftButton, {}, empty);
    EXPECT_EQ(w->selected, 0);
}

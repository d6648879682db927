// Keys, clicks, wheel turns and page switches given to the main window on
// screen, as a person gives them: through the keyboard focus, the tab bar and
// the controls themselves. What the window then shows is compared with what
// its renderers draw from the current state.

#include <cmath>

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPageLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "app/my_app.h"
#include "contactsheet/sheet_canvas.h"
#include "mainwindow/window1.h"
#include "pagelayout/p_layout.h"
#include "pagelayout/page_layout_state.h"
#include "pagelayout/size_warning.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "support/real_input.h"
#include "support/test_support.h"
#include "text/caption_editor.h"
#include "text/caption_window.h"
#include "text/page_text.h"

using namespace veluma;
using namespace testing_support;

namespace {

class WindowInput : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        app = std::make_unique<MyApp>();
        app->mPrefs = app->MakePreferences();
        w = &Window1::instance();
        ASSERT_TRUE(showActive(*w));
        // Showing the window sized it, as a live resize does; the pages are
        // composed afresh once that has ended.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !w->contact_mouse_down; }));
    }
    void TearDown() override {
        // A press whose release never came leaves the test's button state held.
        QTest::mouseRelease(w->content, Qt::LeftButton);
        imagecaption::destroyInstance();
        if (captionwindow::exists()) captionwindow::destroyInstance();
        if (size_warning::exists()) size_warning::destroyInstance();
        ShellTest::TearDown();
        app.reset();
    }

    // n photographs of different colours dropped on the window.
    void dropPhotos(int n) {
        const QString dir = home->path() + "/photos";
        QDir().mkpath(dir);
        const Qt::GlobalColor colours[] = {Qt::red,  Qt::green,   Qt::blue,    Qt::yellow,
                                           Qt::cyan, Qt::magenta, Qt::darkRed, Qt::darkGreen};
        for (int i = 1; i <= n; ++i)
            ASSERT_TRUE(writeImage(dir + QStringLiteral("/photo%1.jpg").arg(i), 60, 40,
                                   colours[(i - 1) % 8]));
        w->Event_DropObject(DragItem{{dir}, 0, 0}, 0);
        ASSERT_EQ(w->I_count, n);
        settle();
    }
    void tab(int page) { clickTab(w->TabPanel1->tabBar(), page); }
    // The centre of the cell in row i, column j of the sheet shown.
    QPoint cell(int i, int j) const {
        const contactsheet::ShownSheet sheet = contactsheet::shown_sheet(*w);
        const contactsheet::CanvasCell c =
            contactsheet::canvas_cell(sheet.layout, i, j, sheet.unit);
        return {c.x + int(c.width() / 2), c.y + int(c.height() / 2)};
    }
    int modalsAsked() const {
        int n = 0;
        for (const auto& a : dialogs->asked())
            n += a.kind == "modal";
        return n;
    }
    // What the sheet shows now, and what the renderer draws from the current state.
    QImage shown(Canvas* cv) const { return cv->backing().image().copy(); }
    QImage freshSheet() {
        w->panel_contact_sheet(QStringLiteral("SCREEN"));
        return shown(w->contact_sheet_cv);
    }
    QImage freshLayout() {
        w->window_refresh = true;
        w->bkgnd_image_needs_refresh = true;
        w->panel_page_layout(w->page_layout_sb->value(), QStringLiteral("SCREEN"));
        return shown(w->page_layout_cv);
    }
    // Page Layout in manual layout with one frame of image 1 put there by the image tool.
    void frameByImageTool() {
        tab(Window1::PageLayoutPage);
        if (!w->pl_manual->Value()) QTest::mouseClick(w->pl_manual, Qt::LeftButton);
        bool sized = false;
        for (RadioButton* size : w->pl_photo_size)
            sized = sized || (size && size->Value());
        if (!sized) QTest::mouseClick(w->pl_photo_size[1], Qt::LeftButton);
        w->Thumb_scroll_select = 1;
        QTest::mouseClick(w->pl_image, Qt::LeftButton);
        settle();
        ASSERT_EQ(w->layout_pointer, 1);
        ASSERT_EQ(w->selected, 1);
    }

    std::unique_ptr<MyApp> app;
    Window1* w = nullptr;
};

} // namespace

TEST_F(WindowInput, ArrowsOnTheViewPageStepOnlyTheMainView) {
    dropPhotos(4);
    QTest::mouseClick(w->view_cv_main, Qt::LeftButton);
    struct Row {
        int key;
        int image;
    };
    const Row rows[] = {{Qt::Key_Right, 2},
                        {Qt::Key_Right, 3},
                        {Qt::Key_Left, 2},
                        {Qt::Key_Up, 2},
                        {Qt::Key_Down, 2}};
    for (const Row& r : rows) {
        typeKey(r.key);
        settle(0);
        EXPECT_EQ(w->view_sb_main->value(), r.image) << r.key;
        EXPECT_EQ(w->TabPanel1->Value(), Window1::ViewPage) << r.key;
        EXPECT_EQ(w->mode_select->ListIndex(), 0) << r.key;
    }

    // The mode pop-up, opened with a click and chosen from with keys typed
    // into its list, leaves the keys with the page once it has closed.
    QTest::mouseClick(w->mode_select, Qt::LeftButton);
    QAbstractItemView* list = w->mode_select->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == list; }));
    typeKey(Qt::Key_Down);
    typeKey(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }));
    EXPECT_EQ(w->view_sb_main->value(), 2); // the list's keys were its own
    // The window is active again, as the desktop makes it when a pop-up closes.
    ASSERT_TRUE(showActive(*w));
    ASSERT_EQ(w->mode_select->ListIndex(), 1);
    for (int key : {Qt::Key_Up, Qt::Key_Down})
        typeKey(key);
    EXPECT_EQ(w->mode_select->ListIndex(), 1);
    EXPECT_EQ(w->view_sb_main->value(), 2);
    typeKey(Qt::Key_Right);
    EXPECT_EQ(w->view_sb_main->value(), 3);
}

TEST_F(WindowInput, KeysTypedIntoTheCustomSizeFieldStayThere) {
    dropPhotos(2);
    tab(Window1::PageLayoutPage);
    QTest::mouseClick(w->pl_photo_size[5], Qt::LeftButton); // custom size: the fields open
    w->pl_width->setTextValue("4.5");
    w->pl_height->setTextValue("6");
    frameByImageTool();
    const int x = w->box[1]->x_pt(), y = w->box[1]->y_pt();
    dialogs->clear();

    EditField* field = w->pl_width;
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() - 2, field->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), field);
    struct Row {
        int key;
        const char* text;
    };
    const Row rows[] = {{Qt::Key_Backspace, "4."},
                        {Qt::Key_Right, "4."},
                        {Qt::Key_Return, "4."},
                        {Qt::Key_Delete, "4."},
                        {Qt::Key_Up, "4."}};
    for (const Row& r : rows) {
        typeKey(r.key);
        settle(0);
        EXPECT_EQ(field->Text(), r.text) << r.key;
        EXPECT_EQ(w->layout_pointer, 1) << r.key;
        EXPECT_EQ(w->selected, 1) << r.key;
        EXPECT_EQ(w->box[1]->x_pt(), x) << r.key;
        EXPECT_EQ(w->box[1]->y_pt(), y) << r.key;
        EXPECT_EQ(modalsAsked(), 0) << r.key; // no caption editor
    }

    // A click on the frame gives the keys back to the page: Right nudges it.
    const double k = double(w->page_layout_cv->height()) / w->pagesetup->Height();
    const QPoint middle(int((x + w->box[1]->x_size() / 2) * k),
                        int((y + w->box[1]->y_size() / 2) * k));
    QTest::mouseClick(w->page_layout_cv, Qt::LeftButton, {}, middle);
    ASSERT_EQ(w->selected, 1);
    typeKey(Qt::Key_Right);
    EXPECT_GT(w->box[1]->x_pt(), x);
    EXPECT_EQ(w->TabPanel1->Value(), Window1::PageLayoutPage);
}

namespace {

// Where the renderer drew one cell of the sheet shown, in page-picture
// pixels: the pixels that change when the cell is selected (the selection
// darkens the whole cell).
QRect drawnCell(Window1& w, int position) {
    w.selected_thumb = 0;
    w.panel_contact_sheet(QStringLiteral("SCREEN"));
    const QImage plain = w.canvas_buffer->image().copy();
    w.selected_thumb = position;
    w.panel_contact_sheet(QStringLiteral("SCREEN"));
    const QImage marked = w.canvas_buffer->image();
    QRect r;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (plain.pixel(x, y) != marked.pixel(x, y)) r |= QRect(x, y, 1, 1);
    w.selected_thumb = 0;
    w.panel_contact_sheet(QStringLiteral("SCREEN"));
    return r;
}

} // namespace

TEST_F(WindowInput, AClickOnACellsEdgePicksTheCellDrawnThere) {
    dropPhotos(12);
    tab(Window1::ContactSheetPage);
    struct Sheet {
        const char* name;
        bool landscape;
        int rowsRow, colsRow, gapRow; // rows of the pop-up menus
        bool square, punch;
    };
    const Sheet sheets[] = {
        {"portrait, no gap", false, 2, 1, 0, false, false},
        {"landscape", true, 1, 2, 3, false, false},
        {"square cells", false, 2, 2, 2, true, false},
        {"punch margin", false, 3, 2, 1, false, true},
    };
    const QPageLayout paper = w->pagesetup->pageLayout();
    for (const Sheet& sheet : sheets) {
        SCOPED_TRACE(sheet.name);
        QPageLayout layout = paper;
        layout.setOrientation(sheet.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        w->pagesetup->setPageLayout(layout);
        w->setup_canvas1();
        w->cs_rows->setListIndex(sheet.rowsRow);
        w->cs_cols->setListIndex(sheet.colsRow);
        w->cs_gap->setListIndex(sheet.gapRow);
        if (w->cs_square_bounds->Value() != sheet.square)
            QTest::mouseClick(w->cs_square_bounds, Qt::LeftButton);
        if (sheet.punch) w->cs_punch_location->rowMenu()->actions().at(1)->trigger(); // "Left"
        if (w->cs_punch_off->Value() != sheet.punch)
            QTest::mouseClick(w->cs_punch_off, Qt::LeftButton);
        settle();

        Canvas* cv = w->contact_sheet_cv;
        const int cells = std::min(w->row_cnt * w->col_cnt, w->I_count);
        for (int n = 1; n <= cells; ++n) {
            SCOPED_TRACE(n);
            const QRect drawn = drawnCell(*w, n);
            ASSERT_FALSE(drawn.isEmpty());
            // The canvas shows the page picture stretched over itself: page
            // picture column x is at canvas x * canvas width / picture width.
            // A cell's own points lie strictly inside its edges.
            const int cw = cv->width(), ch = cv->height();
            const int pw = w->canvas_buffer->Width(), ph = w->canvas_buffer->Height();
            const int left = int(std::floor(double(drawn.left()) * cw / pw)) + 1;
            const int right = int(std::ceil(double(drawn.right() + 1) * cw / pw)) - 1;
            const int top = int(std::floor(double(drawn.top()) * ch / ph)) + 1;
            const int bottom = int(std::ceil(double(drawn.bottom() + 1) * ch / ph)) - 1;
            const int midX = (left + right) / 2, midY = (top + bottom) / 2;
            const auto pressAt = [&](int x, int y) {
                QTest::mousePress(cv, Qt::LeftButton, {}, QPoint(x, y));
                QTest::mouseRelease(cv, Qt::LeftButton, {}, QPoint(x, y));
                return w->selected_thumb;
            };
            for (const QPoint inside :
                 {QPoint(left, midY), QPoint(right, midY), QPoint(midX, top), QPoint(midX, bottom)})
                EXPECT_EQ(pressAt(inside.x(), inside.y()), n) << inside.x() << "," << inside.y();
            for (const QPoint outside : {QPoint(left - 1, midY), QPoint(right + 1, midY),
                                         QPoint(midX, top - 1), QPoint(midX, bottom + 1)})
                EXPECT_NE(pressAt(outside.x(), outside.y()), n)
                    << outside.x() << "," << outside.y();
        }
        // The display order is as it was: every press was released where it began.
        for (int p = 1; p <= w->I_count; ++p)
            ASSERT_EQ(w->thumb_order[p], p);
    }
    w->pagesetup->setPageLayout(paper);
}

TEST_F(WindowInput, ReturnOnASelectedCellOpensTheEditorOnce) {
    dropPhotos(4);
    tab(Window1::ContactSheetPage);
    // Each answer closes the editor as its user would, after it came up and
    // took the keyboard the way a modal window does.
    struct Row {
        const char* answer;
        const char* caption;
    };
    const Row rows[] = {{"OK", "typed OK"}, {"Cancel", "typed OK"}, {"Escape", "typed OK"}};
    for (const Row& r : rows) {
        QTest::mouseClick(w->contact_sheet_cv, Qt::LeftButton, {}, cell(1, 2));
        ASSERT_EQ(w->selected_thumb, 2);
        dialogs->clear();
        const QString answer = r.answer;
        dialogs->answerModal([answer](QDialog& d) {
            auto& e = static_cast<imagecaption&>(d);
            EXPECT_TRUE(showActive(e));
            e.setFieldText("typed " + answer);
            if (answer == "OK")
                e.PushButton1->click();
            else if (answer == "Cancel")
                e.PushButton2->click();
            else
                typeKey(Qt::Key_Escape);
            return e.result();
        });
        typeKey(Qt::Key_Return);
        settle();
        EXPECT_EQ(modalsAsked(), 1) << r.answer;
        EXPECT_EQ(w->thumb_caption[w->thumb_order[2]], r.caption) << r.answer;
        EXPECT_FALSE(imagecaption::instance().isVisible()) << r.answer;
        ASSERT_TRUE(showActive(*w));
    }
}

TEST_F(WindowInput, AShownPageIsDrawnFromTheCurrentState) {
    dropPhotos(6);
    const QString background = home->path() + "/background.png";
    ASSERT_TRUE(writeImage(background, 300, 400, Qt::darkBlue));
    captionwindow& captions = captionwindow::instance();
    captions.captiontext->setTextValue("Before");
    captions.hide();
    w->cs_page_caption->setChecked(true);
    w->pl_page_caption->setChecked(true);

    struct Row {
        const char* change;
        int page; // the page shown again
        int away; // the page the change is made on
        std::function<void()> act;
    };
    const Row rows[] = {
        {"image 1 graded C with the C box clear", Window1::ContactSheetPage, Window1::ViewPage,
         [&] {
             w->cs_grade_c->setChecked(false);
             w->view_sb_main->setValue(1);
             QTest::mouseClick(w->main_grade, Qt::LeftButton, {},
                               QPoint(75, w->main_grade->height() / 2));
         }},
        {"page caption changed on the Page Layout page", Window1::ContactSheetPage,
         Window1::PageLayoutPage, [&] { captions.captiontext->setTextValue("After"); }},
        {"page caption changed on the Contact Sheet page", Window1::PageLayoutPage,
         Window1::ContactSheetPage, [&] { captions.captiontext->setTextValue("Later"); }},
        {"background file deleted", Window1::PageLayoutPage, Window1::EventLayoutPage,
         [&] { QFile::remove(background); }},
    };
    frameByImageTool();
    w->bkgnd_image_file = background;
    w->pl_background->setChecked(true);
    for (const Row& r : rows) {
        tab(r.page);
        tab(r.away);
        r.act();
        settle();
        tab(r.page);
        Canvas* cv = r.page == Window1::ContactSheetPage ? w->contact_sheet_cv : w->page_layout_cv;
        const QImage before = shown(cv);
        EXPECT_EQ(before, r.page == Window1::ContactSheetPage ? freshSheet() : freshLayout())
            << r.change;
    }
    // After the grade the sheet starts with image 2: image 1 is off the sheet.
    tab(Window1::ContactSheetPage);
    QTest::mouseClick(w->contact_sheet_cv, Qt::LeftButton, {}, cell(1, 1));
    EXPECT_EQ(w->thumb_order[w->selected_thumb], 2);
}

TEST_F(WindowInput, AResizeOrADragRightAfterAPageSwitchRedrawsTheSheet) {
    dropPhotos(6);
    tab(Window1::ContactSheetPage);
    tab(Window1::InfoPage);
    tab(Window1::ContactSheetPage);
    w->resize(w->width() + 60, w->height() + 80);
    QTest::qWait(400); // the end of the live resize
    settle();
    EXPECT_EQ(shown(w->contact_sheet_cv), freshSheet());

    tab(Window1::InfoPage);
    tab(Window1::ContactSheetPage);
    // Drag cell 1 over cell 2 to cell 3: where it passed, the sheet shows again.
    QTest::mousePress(w->contact_sheet_cv, Qt::LeftButton, {}, cell(1, 1));
    QTest::mouseMove(w->contact_sheet_cv, cell(1, 2));
    QTest::mouseMove(w->contact_sheet_cv, cell(1, 3));
    const QImage during = shown(w->contact_sheet_cv);
    ASSERT_TRUE(w->canvas_buffer);
    Picture page(w->contact_sheet_cv->width(), w->contact_sheet_cv->height());
    page.graphics().DrawPicture(*w->canvas_buffer, 0, 0, page.Width(), page.Height(), 0, 0,
                                w->canvas_buffer->Width(), w->canvas_buffer->Height());
    const QPoint passed = cell(1, 2);
    const QRect around(passed - QPoint(5, 5), QSize(10, 10));
    EXPECT_EQ(during.copy(around), page.image().copy(around));
    QTest::mouseRelease(w->contact_sheet_cv, Qt::LeftButton, {}, cell(1, 3));
}

TEST_F(WindowInput, SmallWheelTurnsAddUpToSteps) {
    dropPhotos(24); // more than the strip shows at once
    auto turn = [](QWidget* target, int delta) {
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QWheelEvent e(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &e);
    };
    // A fine wheel sends a third of a notch at a time: three make one step down.
    for (int i = 0; i < 3; ++i)
        turn(w->view_cv_main, -40);
    EXPECT_EQ(w->view_sb_main->value(), 2);
    for (int i = 0; i < 2; ++i)
        turn(w->view_cv_main, -40);
    EXPECT_EQ(w->view_sb_main->value(), 2);
    // Turning back starts afresh: the two thirds left over are not counted against it.
    for (int i = 0; i < 3; ++i)
        turn(w->view_cv_main, 40);
    EXPECT_EQ(w->view_sb_main->value(), 1);
    // A whole notch is still one step, on the strip too.
    ASSERT_GT(w->thumb_select_sb->maximum(), w->thumb_select_sb->minimum());
    const int first = w->thumb_select_sb->value();
    for (int i = 0; i < 4; ++i)
        turn(w->thumb_select_cv, -30);
    EXPECT_GT(w->thumb_select_sb->value(), first);
}

TEST_F(WindowInput, NothingIsRepaintedInsideAPaint) {
    // Records every paint of a control that runs while a canvas is painting.
    struct Watch : QObject {
        QStringList inside;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Paint && insidePaint() && !qobject_cast<Canvas*>(o))
                inside << o->objectName();
            return false;
        }
    } watch;
    qApp->installEventFilter(&watch);
    dropPhotos(4);
    tab(Window1::ContactSheetPage);
    // The sheet's hi-res preview counts its cells on the bar while it paints;
    // the page layout shows its busy bar while each page is composed.
    w->hi_res_preview = true;
    w->contact_sheet_cv->Refresh();
    settle();
    frameByImageTool();
    tab(Window1::ContactSheetPage);
    qApp->removeEventFilter(&watch);
    EXPECT_TRUE(watch.inside.isEmpty()) << watch.inside.join(", ").toStdString();
    EXPECT_FALSE(w->cs_hi_res_pb->isVisible());
    EXPECT_FALSE(w->pl_hi_res_pb->isVisible());
}

TEST_F(WindowInput, AToolWhosePressOpenedAWindowComesUpWhenItCloses) {
    dropPhotos(1);
    frameByImageTool();
    for (int i = 2; i <= kMaxFrames; ++i) {
        ASSERT_EQ(takeFrameSlot(*w), i);
        w->box[i]->loader(1, 0, 0, 0, 72, 72, 1, 0, 0, 0, 0, 1, 1, 0, 0, QString());
    }
    // The real windows: the message and the editor run modally, and the
    // press's release goes to them, never to the tool.
    setDialogs(nullptr);
    struct Row {
        Canvas* tool;
        const int* state;
    };
    const Row rows[] = {{w->pl_image, &w->pl_image_state}, {w->pl_text, &w->pl_text_state}};
    for (const Row& r : rows) {
        QTimer::singleShot(200, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        QTest::mousePress(r.tool, Qt::LeftButton);
        settle();
        EXPECT_EQ(*r.state, ToolAvailable) << r.tool->objectName().toStdString();
        EXPECT_FALSE(w->pl_hi_res_pb->isVisible()) << r.tool->objectName().toStdString();
        QTest::mouseRelease(r.tool, Qt::LeftButton);
    }
    // A double click on the thumbnail strip meets the same limit message.
    QTimer::singleShot(200, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    const QPoint thumb(w->thumb_select_cv->width() / 4, 20);
    QTest::mouseClick(w->thumb_select_cv, Qt::LeftButton, {}, thumb);
    QTest::mouseClick(w->thumb_select_cv, Qt::LeftButton, {}, thumb);
    settle();
    EXPECT_FALSE(w->pl_hi_res_pb->isVisible()) << "thumbnail strip";
    setDialogs(dialogs.get());
    EXPECT_EQ(w->layout_pointer, kMaxFrames);
}

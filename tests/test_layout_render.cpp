// The page layout renderer in the main window: page files and their names
// and sizes, printed pages, the screen page with its readouts and selection,
// pixel probes of the page colour, background, crop marks, frames, labels,
// captions and page texts, and the run's early ends.

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalBlocker>

#include <gtest/gtest.h>

#include "app/menu.h"
#include "app/my_app.h"
#include "mainwindow/window1.h"
#include "platform/printing.h"
#include "tests/support/caption_ink.h"
#include "tests/support/test_support.h"
#include "text/caption_window.h"
#include "text/draw_text_bws.h"
#include "viewer/progress_window.h"

using testing_support::writeImage;

namespace {

class LayoutRender : public testing_support::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        w = openMainWindow();
        const QString dir = home->path() + "/pictures";
        QDir().mkpath(dir);
        writeImage(dir + "/a_red.jpg", 90, 60, Qt::red);
        writeImage(dir + "/b_blue.jpg", 90, 60, Qt::blue);
        w->Load_folder(dir);
        ASSERT_EQ(w->I_count, 2);
        w->TabPanel1->setValue(Window1::PageLayoutPage);
        for (veluma::CheckBox* box :
             {w->pl_page_color, w->pl_drop_shadow, w->pl_image_name, w->pl_keyline,
              w->pl_auto_level, w->pl_punch_off, w->pl_page_caption, w->pl_watermark,
              w->pl_background, w->pl_cropmarks})
            tick(box, false);
        w->layout_pointer = 0;
        w->text_pointer = 0;
        w->selected = 0;
        w->text_selected = 0;
        w->layout_page_count = 0;
        w->pl_background_clr = QColor(255, 255, 255);
        w->page_dpi = 72;
        w->print_dpi = 72;
        w->print_file_page_margins = false;
        W = w->pagesetup->Width();
        H = w->pagesetup->Height();
    }

    // Ticks a box of the page without its handler, which would lay the frames
    // out again or redraw: the tests place their frames themselves.
    static void tick(veluma::CheckBox* box, bool value = true) {
        const QSignalBlocker quiet(box);
        box->setValue(value);
    }

    // A frame of image (1 red, 2 blue) on a page, its whole picture uncropped.
    int frame(int page, int x, int y, float width, float height, int image,
              const QString& caption = {}) {
        const int i = veluma::takeFrameSlot(*w);
        w->box[i]->loader(page, x, y, 0, width, height, image, 0, 0, 0, 0, 1, 1, 0, 0, caption);
        w->layout_page_count = std::max(w->layout_page_count, page);
        if (w->page_layout_sb) w->page_layout_sb->setMaximum(w->layout_page_count);
        return i;
    }

    const QImage& screen(int page = 1) {
        w->window_refresh = true;
        w->panel_page_layout(page, "SCREEN");
        return w->canvas_buffer->image();
    }

    QString writeFiles(int first, int last) {
        const QString base = home->path() + "/Layout";
        w->page_folder = base;
        w->print_first_page = first;
        w->print_last_page = last;
        w->window_refresh = true;
        w->panel_page_layout(1, "FILE");
        return base;
    }

    static bool near(QRgb c, QColor want, int tolerance = 40) {
        return std::abs(qRed(c) - want.red()) <= tolerance &&
               std::abs(qGreen(c) - want.green()) <= tolerance &&
               std::abs(qBlue(c) - want.blue()) <= tolerance;
    }

    Window1* w = nullptr;
    int W = 0, H = 0;
};

const QColor kRed(255, 0, 0), kBlue(0, 0, 255), kWhite(255, 255, 255), kBlack(0, 0, 0),
    kGreen(0, 255, 0);

int pdfPages(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QString text = QString::fromLatin1(f.readAll());
    return int(text.count(QRegularExpression("/Type\\s*/Page[^s]")));
}

} // namespace

TEST_F(LayoutRender, FileRunWritesTheRequestedPagesByLayoutPageNumber) {
    frame(1, 20, 20, 100, 80, 1);
    frame(2, 20, 20, 100, 80, 2);
    frame(3, 20, 20, 100, 80, 1);
    w->hi_res_preview = true;
    const QString base = writeFiles(2, 9);
    EXPECT_FALSE(QFile::exists(base + "_01.jpg"));
    EXPECT_TRUE(QFile::exists(base + "_02.jpg"));
    EXPECT_TRUE(QFile::exists(base + "_03.jpg"));
    EXPECT_FALSE(QFile::exists(base + "_04.jpg"));
    const QImage page(base + "_02.jpg");
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.size(), QSize(W, H));
    EXPECT_TRUE(near(page.pixel(70, 60), kBlue));

    // The run ends with the screen page drawn again and the flags as they belong.
    EXPECT_FALSE(rotate::exists());
    ASSERT_TRUE(w->canvas_buffer);
    EXPECT_EQ(w->canvas_buffer->Width(), W);
    EXPECT_FALSE(w->window_refresh);
    EXPECT_FALSE(w->hi_res_preview);
    EXPECT_FALSE(w->pl_hi_res_pb->isVisible());
    EXPECT_TRUE(w->bkgnd_image_needs_refresh);
}

TEST_F(LayoutRender, FileRunSizesAndEmptyRanges) {
    frame(1, 0, 0, 72, 72, 1);
    w->page_dpi = 144;
    w->print_file_page_margins = true;
    QString base = writeFiles(1, 1);
    QImage page(base + "_01.jpg");
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.width(), veluma::whole(w->pagesetup->PageWidth() * 2.0));
    EXPECT_EQ(page.height(), veluma::whole(w->pagesetup->PageHeight() * 2.0));
    EXPECT_NEAR(page.dotsPerMeterX(), 144 / 0.0254, 2);
    // The frame at (0, 0) of the printable area lands at the page offset.
    const int xo = -2 * w->pagesetup->PageLeft(), yo = -2 * w->pagesetup->PageTop();
    EXPECT_TRUE(near(page.pixel(xo + 72, yo + 72), kRed));
    if (xo > 4) {
        EXPECT_TRUE(near(page.pixel(xo - 3, yo + 72), kWhite));
    }

    // 150 dpi without margins: the products of the unrounded scale.
    QFile::remove(base + "_01.jpg");
    w->page_dpi = 150;
    w->print_file_page_margins = false;
    base = writeFiles(1, 1);
    page = QImage(base + "_01.jpg");
    EXPECT_EQ(page.width(), veluma::whole(W * (150 / 72.0)));
    EXPECT_EQ(page.height(), veluma::whole(H * (150 / 72.0)));

    // A reversed range writes nothing, yet the screen page is drawn again.
    QFile::remove(base + "_01.jpg");
    w->canvas_buffer.reset();
    base = writeFiles(3, 2);
    EXPECT_TRUE(QDir(home->path()).entryList({"Layout*"}).isEmpty());
    ASSERT_TRUE(w->canvas_buffer);
    EXPECT_FALSE(rotate::exists());

    // No destination: nothing written, no progress window left.
    w->page_folder.clear();
    w->window_refresh = true;
    w->panel_page_layout(1, "FILE");
    EXPECT_TRUE(QDir(home->path()).entryList({"Layout*"}).isEmpty());
    EXPECT_FALSE(rotate::exists());
}

TEST_F(LayoutRender, PrinterRunPrintsTheClampedRangeOnePagePerLayoutPage) {
    frame(1, 20, 20, 100, 80, 1);
    frame(2, 20, 20, 100, 80, 2);
    frame(3, 20, 20, 100, 80, 1);
    const QString pdf = home->path() + "/layout.pdf";
    dialogs->answerPrint([pdf](QPrinter& printer) {
        printer.setFromTo(2, 99);
        return testing_support::printToPdf(pdf)(printer);
    });
    w->window_refresh = true;
    w->panel_page_layout(1, "PRINTER");
    EXPECT_EQ(pdfPages(pdf), 2);
    EXPECT_EQ(w->canvas_buffer->Width(), W);
    EXPECT_FALSE(w->window_refresh);

    // A cancelled dialog prints nothing and still redraws the screen page.
    QFile::remove(pdf);
    w->canvas_buffer.reset();
    dialogs->answerPrint(false);
    w->window_refresh = true;
    w->panel_page_layout(1, "PRINTER");
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(w->canvas_buffer);
}

// A paper chosen in the print dialog other than the page setup's is the paper
// printed, and the page keeps its proportions there: shrunk to fit, never stretched.
TEST_F(LayoutRender, PrintOnAnotherPaperKeepsThePagesProportions) {
    w->pagesetup->setPageLayout(
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
    frame(1, 600, 400, 150, 100, 1); // near the corner of the wide page
    const QString pdf = home->path() + "/a4.pdf";
    dialogs->answerPrint(testing_support::printToPdf(
        pdf, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0))));
    w->window_refresh = true;
    w->panel_page_layout(1, "PRINTER");
    const QImage page = testing_support::pdfPage(pdf);
    ASSERT_FALSE(page.isNull()) << "pdftoppm draws the printed page";
    EXPECT_EQ(page.size(), QSize(595, 842));
    const QRect picture = testing_support::inkBounds(page);
    EXPECT_NEAR(double(picture.width()) / picture.height(), 1.5, 0.03);
    // The whole page is shrunk by 595 / 792: the frame keeps its place on it.
    const double k = 595.0 / 792;
    EXPECT_NEAR(picture.left(), 600 * k, 2);
    EXPECT_NEAR(picture.width(), 150 * k, 2);
}

TEST_F(LayoutRender, ScreenPageShowsFramesInListOrderAndItsReadouts) {
    frame(1, 50, 50, 200, 150, 1);
    frame(1, 150, 100, 200, 150, 2); // covers part of the first
    frame(2, 50, 50, 100, 100, 2);
    const QImage& page = screen(1);
    ASSERT_EQ(page.size(), QSize(W, H));
    EXPECT_TRUE(near(page.pixel(100, 80), kRed));
    EXPECT_TRUE(near(page.pixel(200, 150), kBlue));
    EXPECT_TRUE(near(page.pixel(400, 300), kWhite));
    // The screen outline marks the page picture's edge.
    EXPECT_EQ(page.pixel(0, 0) & 0xFFFFFF, 0xC8C8C8u);
    EXPECT_EQ(page.pixel(W - 1, H / 2) & 0xFFFFFF, 0xC8C8C8u);
    EXPECT_EQ(w->p_page_status->Text(), "Page 1 of 2");

    // A call with nothing to redraw shows the kept page picture.
    const auto kept = w->canvas_buffer;
    w->p_page_status->setTextPlain("kept");
    w->window_refresh = false;
    w->panel_page_layout(2, "SCREEN");
    EXPECT_EQ(w->canvas_buffer, kept);
    EXPECT_EQ(w->p_page_status->Text(), "kept");
    EXPECT_FALSE(w->window_refresh);
}

TEST_F(LayoutRender, KeylineShadowAndHiResProgress) {
    frame(1, 100, 100, 100, 80, 1);
    frame(1, 300, 100, 100, 80, 1);
    tick(w->pl_keyline);
    tick(w->pl_drop_shadow);
    w->layout_shadow_size = 6;
    w->layout_shadow_brightness = 0;
    w->hi_res_preview = true;
    const QImage& page = screen(1);
    // The keyline replaces the frame's outermost pixels; the shadow lies outside it.
    EXPECT_TRUE(near(page.pixel(100, 140), kBlack, 60));
    EXPECT_TRUE(near(page.pixel(199, 140), kBlack, 60));
    EXPECT_TRUE(near(page.pixel(101, 140), kRed, 60));
    const QRgb shadow = page.pixel(202, 150);
    EXPECT_LT(qRed(shadow), 200);
    EXPECT_TRUE(near(page.pixel(100, 60), kWhite));
    // The bar counted the page's two frames; the request is spent.
    EXPECT_EQ(w->pl_hi_res_pb->value(), 2);
    EXPECT_FALSE(w->hi_res_preview);
    EXPECT_FALSE(w->pl_hi_res_pb->isVisible());
}

TEST_F(LayoutRender, PageColourKeepsThePunchStripFree) {
    frame(1, 200, 200, 50, 50, 2);
    tick(w->pl_page_color);
    w->pl_background_clr = QColor(0, 200, 0);
    tick(w->pl_punch_off);
    w->layout_punch_location = "Left";
    const QImage& left = screen(1);
    EXPECT_TRUE(near(left.pixel(20, H / 3), kWhite));
    EXPECT_TRUE(near(left.pixel(40, H / 3), QColor(0, 200, 0), 5));
    EXPECT_TRUE(near(left.pixel(W - 3, H / 3), QColor(0, 200, 0), 5));
    // The screen's punch guides: grey circles in the strip.
    EXPECT_EQ(left.pixel(9, veluma::whole(H * 0.15) + 8) & 0xFFFFFF, 0xC8C8C8u);

    w->layout_punch_location = "Right";
    const QImage& right = screen(1);
    EXPECT_TRUE(near(right.pixel(20, H / 3), QColor(0, 200, 0), 5));
    EXPECT_TRUE(near(right.pixel(W - 20, H / 3), kWhite));
}

TEST_F(LayoutRender, BookPunchAlternatesByLayoutPageInFiles) {
    frame(2, 200, 200, 50, 50, 2);
    frame(3, 200, 200, 50, 50, 2);
    tick(w->pl_page_color);
    w->pl_background_clr = QColor(0, 200, 0);
    tick(w->pl_punch_off);
    w->layout_punch_location = "Book";
    const QString base = writeFiles(2, 3);
    const QImage even(base + "_02.jpg"), odd(base + "_03.jpg");
    ASSERT_FALSE(even.isNull());
    ASSERT_FALSE(odd.isNull());
    EXPECT_TRUE(near(even.pixel(20, H / 3), QColor(0, 200, 0), 30));
    EXPECT_TRUE(near(even.pixel(W - 20, H / 3), kWhite, 30));
    EXPECT_TRUE(near(odd.pixel(20, H / 3), kWhite, 30));
    EXPECT_TRUE(near(odd.pixel(W - 20, H / 3), QColor(0, 200, 0), 30));
    // No punch guides go into page files.
    EXPECT_TRUE(near(odd.pixel(9, veluma::whole(H * 0.15) + 8), kWhite, 30));
}

TEST_F(LayoutRender, BackgroundPictureOverThePageColour) {
    frame(1, 200, 200, 50, 50, 2);
    const QString file = home->path() + "/ground.png";
    writeImage(file, 200, 260, Qt::green);
    w->bkgnd_image_file = file;
    w->bkgnd_image_rotation = 0;
    tick(w->pl_page_color);
    w->pl_background_clr = QColor(0, 0, 255);
    tick(w->pl_background);

    w->bkgnd_image_density = 0; // opaque: the colour is hidden
    w->bkgnd_image_needs_refresh = true;
    EXPECT_TRUE(near(screen(1).pixel(W / 2, 20), kGreen, 50));
    EXPECT_FALSE(w->bkgnd_image_needs_refresh);

    w->bkgnd_image_density = 100; // invisible: the colour shows
    w->bkgnd_image_needs_refresh = true;
    EXPECT_TRUE(near(screen(1).pixel(W / 2, 20), kBlue, 50));
}

TEST_F(LayoutRender, CropMarksStopShortOfTheFrames) {
    frame(1, 100, 100, 200, 150, 1);
    tick(w->pl_cropmarks);
    w->pl_background_clr = QColor(255, 255, 255);
    const QImage& page = screen(1);
    const QColor grey(220, 220, 220);
    EXPECT_TRUE(near(page.pixel(100, 50), grey, 2));
    EXPECT_TRUE(near(page.pixel(100, 96), kWhite, 2)); // in the 7-point gap
    EXPECT_TRUE(near(page.pixel(100, 92), grey, 2));
    EXPECT_TRUE(near(page.pixel(299, 300), grey, 2));
    EXPECT_TRUE(near(page.pixel(50, 249), grey, 2));
    EXPECT_TRUE(near(page.pixel(303, 249), kWhite, 2));
    EXPECT_TRUE(near(page.pixel(W - 2, 100), grey, 2));

    // In page files the marks are black.
    const QString base = writeFiles(1, 1);
    const QImage file(base + "_01.jpg");
    EXPECT_TRUE(near(file.pixel(100, 50), kBlack, 90));
    EXPECT_TRUE(near(file.pixel(100, 96), kWhite, 60));
}

TEST_F(LayoutRender, LabelsCaptionAndPageTextsAreDrawnOnThePage) {
    frame(1, 100, 100, 200, 100, 1, "Sunset over the bay");
    w->pl_image_caption_clr = QColor(255, 0, 0);
    w->pl_image_caption_size = 12;
    w->pl_image_caption_font = "Helvetica";
    w->pl_image_caption_position = 0;
    tick(w->pl_image_name);
    w->layout_caption_size = 11;
    w->layout_caption_font = "Helvetica";

    const int t = veluma::takePageTextSlot(*w);
    w->text_box[t]->loader("Helvetica", 30, 2, 300, 400, 1, 0, 0, QColor(0, 0, 255), "Page text", 1,
                           0);

    captionwindow& cw = captionwindow::instance();
    cw.captiontext->setTextValue("Holiday");
    cw.left_alignment = true;
    cw.center_alignment = cw.right_alignment = false;
    w->pg_caption_size = 24;
    w->pg_caption_font = "Helvetica";
    w->pg_caption_clr = QColor(0, 160, 0);
    tick(w->pl_page_caption);

    const QImage& page = screen(1);
    auto count = [&](QRect r, QColor c) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (near(page.pixel(x, y), c, 60)) ++n;
        return n;
    };
    // The name in black just under the frame, the caption below it in red.
    EXPECT_GT(count(QRect(100, 201, 100, 10), kBlack), 10);
    EXPECT_GT(count(QRect(100, 212, 150, 12), kRed), 10);
    EXPECT_EQ(count(QRect(100, 201, 150, 10), kRed), 0);
    // The page caption at the top-left, its baseline 29 points down.
    EXPECT_GT(count(QRect(0, 8, 100, 21), QColor(0, 160, 0)), 20);
    EXPECT_EQ(count(QRect(0, 36, 200, 20), QColor(0, 160, 0)), 0);
    // The page text centred on its anchor, above its baseline.
    EXPECT_GT(count(QRect(230, 375, 140, 25), kBlue), 30);
    EXPECT_EQ(count(QRect(230, 410, 140, 20), kBlue), 0);
}

TEST_F(LayoutRender, PageTextsAreDrawnOnTheirOwnPageAtTheOutputScale) {
    // Page files at two pixels a point with the paper's margins in them.
    frame(1, 400, 600, 50, 50, 1);
    frame(2, 400, 600, 50, 50, 2);
    auto text = [&](int page, int x, int y, const char* words) {
        const int t = veluma::takePageTextSlot(*w);
        w->text_box[t]->loader("Helvetica", 24, 1, x, y, page, 0, 0, QColor(0, 0, 0), words, 1, 0);
    };
    text(1, 50, 40, "Page one");
    text(2, 150, 240, "Page two");
    w->page_dpi = 144;
    w->print_file_page_margins = true;
    const QString base = writeFiles(1, 2);
    const int xo = -2 * w->pagesetup->PageLeft(), yo = -2 * w->pagesetup->PageTop();
    struct Row {
        const char* file;
        int x, y; // the anchor of the page's own text, points
    };
    for (const Row& r : {Row{"_01.jpg", 50, 40}, Row{"_02.jpg", 150, 240}}) {
        SCOPED_TRACE(r.file);
        const QImage page(base + r.file);
        ASSERT_FALSE(page.isNull());
        // Only the page's own text is above the frames, drawn at twice its size,
        // centred on the anchor and standing on it ("g" reaching below).
        const QRect ink = testing_support::inkBounds(page.copy(0, 0, page.width(), yo + 1150));
        EXPECT_NEAR(ink.center().x(), 2 * r.x + xo, 4);
        EXPECT_GE(ink.bottom(), 2 * r.y + yo);
        EXPECT_LE(ink.bottom(), 2 * r.y + yo + 12);
        EXPECT_GT(ink.height(), 30);
        EXPECT_LT(ink.height(), 60);
        EXPECT_GT(ink.width(), 150);
        EXPECT_LT(ink.width(), 300);
    }
}

TEST_F(LayoutRender, SelectionReadoutAndCanvas) {
    const int f = frame(1, 100, 0, 100, 100, 1);
    w->selected = f;
    w->l_position->setTextPlain("");
    screen(1);
    const QString want = "X: " + w->point_to_length(100 - w->pagesetup->PageLeft(), 2, true) +
                         "  Y: " + w->point_to_length(0 - w->pagesetup->PageTop(), 2, true);
    EXPECT_EQ(w->l_position->Text(), want);
    // The canvas shows the page stretched over it; the page picture has no marks.
    veluma::Canvas* cv = w->page_layout_cv;
    const QImage shown = cv->graphics().target()->copy();
    const int cx = veluma::whole(150.0 / (double(W) / cv->width()));
    const int cy = veluma::whole(50.0 / (double(H) / cv->height()));
    EXPECT_TRUE(near(shown.pixel(cx, cy), kRed, 60));

    // The selection marks are on the canvas only: a disc on the frame's corner.
    const int corner_x = veluma::whole(100.0 / (double(W) / cv->width()));
    EXPECT_TRUE(near(shown.pixel(corner_x, 1), QColor(100, 150, 200), 10));
    EXPECT_TRUE(near(w->canvas_buffer->image().pixel(100, 1), kRed, 60));

    // A selected page text gets a blue outline along its turned block.
    w->selected = 0;
    const int t = veluma::takePageTextSlot(*w);
    w->text_box[t]->loader("Helvetica", 40, 2, 300, 400, 1, 0, 0, QColor(0, 160, 0), "Outlined", 1,
                           90);
    w->text_selected = t;
    screen(1);
    const std::array<int, 9> corners = w->d->d_rect;
    const QImage outlined = cv->graphics().target()->copy();
    const double fx = double(W) / cv->width(), fy = double(H) / cv->height();
    // Turned by 90 degrees the block stands upright: taller than wide.
    EXPECT_GT(std::abs(corners[6] - corners[2]), std::abs(corners[5] - corners[1]));
    const int mx = veluma::whole((corners[1] + corners[3]) / 2.0 / fx);
    const int my = veluma::whole((corners[2] + corners[4]) / 2.0 / fy);
    bool blueNear = false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            blueNear = blueNear || near(outlined.pixel(mx + dx, my + dy), kBlue, 30);
    EXPECT_TRUE(blueNear);
    w->text_selected = 0;
    w->selected = f;

    // A selected frame on another page: the readout keeps its text.
    w->l_position->setTextPlain("before");
    screen(2);
    EXPECT_EQ(w->l_position->Text(), "before");
}

TEST_F(LayoutRender, EarlyEnds) {
    // Not on the Page Layout page: nothing drawn, the request spent.
    frame(1, 10, 10, 50, 50, 1);
    w->TabPanel1->setValue(Window1::ViewPage);
    w->canvas_buffer.reset();
    w->hi_res_preview = true;
    w->window_refresh = true;
    w->panel_page_layout(1, "SCREEN");
    EXPECT_FALSE(w->canvas_buffer);
    EXPECT_FALSE(w->hi_res_preview);

    // No frames and no page texts: a blank page with a grey outline on screen,
    // and nothing written to files.
    w->TabPanel1->setValue(Window1::PageLayoutPage);
    w->layout_pointer = 0;
    w->layout_page_count = 0;
    w->window_refresh = true;
    w->panel_page_layout(1, "SCREEN");
    ASSERT_TRUE(w->canvas_buffer);
    const QImage blank = w->canvas_buffer->image();
    EXPECT_EQ(blank.size(), QSize(W, H));
    EXPECT_EQ(blank.pixel(0, 0) & 0xFFFFFF, 0xC8C8C8u);
    EXPECT_EQ(blank.pixel(W - 2, H - 2) & 0xFFFFFF, 0xC8C8C8u);
    EXPECT_EQ(blank.pixel(W - 1, H - 1) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(blank.pixel(W / 2, H / 2) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_TRUE(w->window_refresh);
    writeFiles(1, 1);
    EXPECT_TRUE(QDir(home->path()).entryList({"Layout*"}).isEmpty());

    // Page texts without frames draw normally.
    const int t = veluma::takePageTextSlot(*w);
    w->text_box[t]->loader("Helvetica", 20, 1, 100, 100, 1, 0, 0, QColor(0, 0, 255), "Only text", 1,
                           0);
    w->layout_page_count = 1;
    const QImage& page = screen(1);
    EXPECT_FALSE(w->window_refresh);
    int blue = 0;
    for (int y = 80; y < 100; ++y)
        for (int x = 40; x < 160; ++x)
            if (near(page.pixel(x, y), kBlue, 60)) ++blue;
    EXPECT_GT(blue, 20);
}

// A page file run whose page or frame picture would pass the picture budget
// ends with one message that names the cause; nothing is written, the program
// goes on, and a run within the budget still writes its pages.
TEST_F(LayoutRender, FileRunBeyondThePictureBudgetEndsWithOneMessage) {
    MyApp app;
    struct Row {
        const char* what;
        QPageSize::PageSizeId paper;
        int dpi;
        float cropWidth; // of the frame's image
        const char* cause;
    };
    const Row rows[] = {
        {"an A0 page at 450 dpi", QPageSize::A0, 450, 1.0f, "A Page At 450 dpi"},
        {"a frame of a sliver of its image", QPageSize::Letter, 450, 0.02f, "Frame 1 At 450 dpi"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        w->pagesetup->setPageLayout(QPageLayout(QPageSize(r.paper), QPageLayout::Portrait,
                                                QMarginsF(0, 0, 0, 0), QPageLayout::Point));
        w->layout_pointer = 0;
        const int i = frame(1, 20, 20, 1800, 300, 1);
        w->box[i]->loader(1, 20, 20, 0, 1800, 300, 1, 0, 0, 0, 0, r.cropWidth, 1, 0, 0, {});
        dialogs->clear();
        w->page_dpi = r.dpi;
        writeFiles(1, 1);
        const QStringList messages = dialogs->messages();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith("The Resolution Is Too High For The Page Size: "))
            << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(r.cause)) << messages[0].toStdString();
        EXPECT_TRUE(QDir(home->path()).entryList({"Layout*"}).isEmpty());
        EXPECT_FALSE(app.quitRequested());
        EXPECT_FALSE(rotate::exists());
        // The screen page is drawn again after the run.
        ASSERT_TRUE(w->canvas_buffer);
        EXPECT_EQ(w->canvas_buffer->Width(), w->pagesetup->Width());
    }
    // Within the budget the same layout writes its page.
    w->box[1]->loader(1, 20, 20, 0, 100, 80, 1, 0, 0, 0, 0, 1, 1, 0, 0, {});
    dialogs->clear();
    w->page_dpi = 300;
    const QString base = writeFiles(1, 1);
    EXPECT_TRUE(dialogs->messages().isEmpty());
    EXPECT_TRUE(QFile::exists(base + "_01.jpg"));
}

TEST_F(LayoutRender, EveryFrameCaptionWordIsDrawnUnderItsFrame) {
    const char* const captions[] = {
        "mmmmm mmmmm mmmmm mmmmm", // four lines, though three frame widths hold its width
        "HHHHHHHHHHHHHHHHH nn EE", // a word wider than the frame
        "Emmm nun Hull mmmmm Mull Hmm nnn Elm Hum Emu mmm Hulu", // many lines
        "llllllllllllllllllllllllllllllllllllllllllllllll Hum",  // one long word of narrow letters
        "Hum mmm Hum mmm Hum", // as wide as a line of the frame with its last blank
        "Hum",
    };
    const int f = frame(1, 100, 100, 100, 80, 1);
    w->pl_image_caption_clr = QColor(0, 0, 255);
    w->pl_image_caption_font = "Geneva";
    w->pl_image_caption_size = 10;
    // The caption's blue, darkened where a page file's stroke is thin.
    const auto blue = [](QRgb c) { return qBlue(c) > qRed(c) + 40 && qBlue(c) > qGreen(c) + 40; };
    for (const char* caption : captions) {
        for (int position : {0, 1}) {
            p_layout& b = *w->box[f];
            b.loader(1, 100, 100, 0, 100, 80, 1, 0, 0, 0, 0, 1, 1, 0, 0, caption);
            w->pl_image_caption_position = position;
            for (int dpi : {72, 150, 300}) {
                SCOPED_TRACE(testing::Message()
                             << '"' << caption << "\", position " << position << ", "
                             << (dpi == 72 ? "screen" : "page file") << " at " << dpi << " dpi");
                QImage page;
                if (dpi == 72) {
                    page = screen(1);
                } else {
                    w->page_dpi = dpi;
                    const QString base = writeFiles(1, 1);
                    page = QImage(base + "_01.jpg");
                    QFile::remove(base + "_01.jpg");
                }
                ASSERT_FALSE(page.isNull());
                const double s = dpi / 72.0;
                const testing_support::CaptionInk ink =
                    testing_support::captionInk(page, page.rect(), blue);
                EXPECT_EQ(ink.letterCount(), testing_support::lettersOf(caption));
                // Under the frame, within its width.
                const QRectF under(100 * s, 180 * s, 100 * s, page.height() - 180 * s);
                EXPECT_TRUE(under.contains(QRectF(ink.bounds)))
                    << "ink " << ink.bounds.left() << ".." << ink.bounds.right() << " x "
                    << ink.bounds.top() << ".." << ink.bounds.bottom();
            }
        }
    }
}

// Frames laid out in a column leave each caption the room of the lines its
// label wraps into: no caption ink lies under the frame below it.
TEST_F(LayoutRender, FrameCaptionsOfEveryLengthEndAboveTheFrameBelow) {
    w->layout_gap = 0;
    w->pl_image_caption_clr = QColor(0, 160, 0);
    w->pl_image_caption_font = "Geneva";
    w->pl_image_caption_size = 10;
    w->page_dpi = 300;
    const double s = 300 / 72.0;
    const auto green = [](QRgb c) { return qGreen(c) > qRed(c) + 60 && qGreen(c) > qBlue(c) + 60; };
    // Words too wide to share a line of the 400-point frame: one line each.
    const QString word(25, QLatin1Char('m'));
    for (int lines = 1; lines <= 4; ++lines) {
        SCOPED_TRACE(testing::Message() << lines << " lines");
        QStringList words;
        for (int i = 0; i < lines; ++i)
            words << word;
        w->layout_pointer = 0;
        frame(1, 0, 0, 400, 100, 1, words.join(' '));
        frame(1, 0, 0, 400, 100, 1);
        w->call_layout(false);
        const p_layout& below = *w->box[2];
        ASSERT_EQ(below.page(), 1);
        ASSERT_EQ(below.x_pt(), w->box[1]->x_pt()); // a column
        const QImage page(writeFiles(1, 1) + "_01.jpg");
        ASSERT_FALSE(page.isNull());
        const testing_support::CaptionInk ink =
            testing_support::captionInk(page, page.rect(), green);
        EXPECT_EQ(int(ink.letters.size()), lines);
        EXPECT_LT(ink.bounds.bottom(), below.y_pt() * s)
            << "the frame below starts at " << below.y_pt();
    }
}

// A centred caption line drawn smaller than its size, because the output's
// glyphs come out wider than the points measured, sits where the screen puts it.
TEST_F(LayoutRender, ACentredLineShrunkToFitStaysCentred) {
    w->pl_image_caption_clr = QColor(0, 0, 255);
    w->pl_image_caption_font = "Geneva";
    w->pl_image_caption_size = 10;
    w->pl_image_caption_position = 1;
    const auto blue = [](QRgb c) { return qBlue(c) > qRed(c) + 40 && qBlue(c) > qGreen(c) + 40; };
    const int f = frame(1, 50, 50, 300, 80, 1);
    // Narrow letters, whose widths at 10 points round down: a line shrunk at 150 dpi.
    w->box[f]->loader(1, 50, 50, 0, 300, 80, 1, 0, 0, 0, 0, 1, 1, 0, 0, QString(130, 'l'));
    const auto inkCentre = [&](const QImage& page, double s) {
        const QRect ink = testing_support::captionInk(page, page.rect(), blue).bounds;
        EXPECT_FALSE(ink.isEmpty());
        return (ink.left() + ink.right() + 1) / 2.0 / s;
    };
    const double onScreen = inkCentre(screen(1), 1);
    EXPECT_NEAR(onScreen, 200, 2); // centred with its trailing blank
    for (int dpi : {150, 300}) {
        SCOPED_TRACE(testing::Message() << dpi << " dpi");
        w->page_dpi = dpi;
        const QString base = writeFiles(1, 1);
        const QImage page(base + "_01.jpg");
        QFile::remove(base + "_01.jpg");
        ASSERT_FALSE(page.isNull());
        EXPECT_NEAR(inkCentre(page, dpi / 72.0), onScreen, 1);
    }
}

// A frame whose mask or overlay file cannot be read is left out alike on the
// screen and on paper, with one message that names the frame's picture and
// page, the file and why; a redraw of the same page tells nothing again.
TEST_F(LayoutRender, AFrameWhoseMaskOrOverlayCannotBeReadIsLeftOutWithOneMessage) {
    const QString masks = home->appFolder() + "/Image Masks";
    const QString overlays = home->appFolder() + "/Image Overlays";
    QDir().mkpath(masks);
    QDir().mkpath(overlays);
    QImage black(60, 40, QImage::Format_RGB32);
    black.fill(Qt::black);
    ASSERT_TRUE(black.save(masks + "/Oval.tif", "tiff"));
    QImage white(60, 40, QImage::Format_RGB32);
    white.fill(Qt::white);
    ASSERT_TRUE(white.save(overlays + "/Frame.tif", "tiff"));
    w->mask_load2();
    w->overlay_load2();
    ASSERT_EQ(w->mask_count, 1);
    ASSERT_EQ(w->overlay_count, 1);

    struct Row {
        const char* what;
        int mask, overlay;
        QString file;
        bool remove; // else the file is overwritten with something that is no picture
        QString reason;
    };
    const Row rows[] = {
        {"a mask gone", 1, 0, masks + "/Oval.tif", true,
         "The Mask \"Oval.tif\" Cannot Be Read: The File Does Not Exist."},
        {"an overlay that is no picture", 0, 1, overlays + "/Frame.tif", false,
         "The Overlay \"Frame.tif\" Cannot Be Read: It Is Not A Picture The Program Can Read."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const QByteArray kept = [&] {
            QFile f(r.file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        w->layout_pointer = 0;
        w->layout_page_count = 0;
        frame(2, 100, 100, 200, 150, 2); // first in the list, on another page
        const int i = frame(1, 100, 100, 200, 150, 1);
        w->box[i]->loader(1, 100, 100, 0, 200, 150, 1, r.mask, 0, 0, 0, 1, 1, r.overlay, 0, {});
        EXPECT_TRUE(near(screen().pixel(200, 175), kRed));
        if (r.remove)
            QFile::remove(r.file);
        else
            testing_support::writeText(r.file, "no picture");
        dialogs->clear();
        // The frame is named by its picture and its page.
        const QString told = "The Frame Of \"a_red.jpg\" On Page 1 Was Left Out:\r" + r.reason;

        // On the screen, told once after the page is drawn.
        EXPECT_TRUE(near(screen().pixel(200, 175), kWhite)) << "the frame is left out";
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs->messages(), QStringList{told});
        screen();
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs->messages().size(), 1) << "a redraw tells it again";

        // On paper, in one message of the print.
        dialogs->clear();
        const QString pdf = home->path() + "/left-out.pdf";
        dialogs->answerPrint(testing_support::printToPdf(pdf));
        w->Event_EnableMenuItems();
        Menu::instance().item("FilePrint")->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs->messages(), QStringList{told});
        const QImage page = testing_support::pdfPage(pdf);
        ASSERT_FALSE(page.isNull()) << "pdftoppm draws the printed page";
        EXPECT_TRUE(testing_support::inkBounds(page).isEmpty()) << "the frame is left out";

        // Mended, the frame shows again.
        QFile f(r.file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kept);
        f.close();
        dialogs->clear();
        EXPECT_TRUE(near(screen().pixel(200, 175), kRed));
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialogs->messages().isEmpty());
    }
}

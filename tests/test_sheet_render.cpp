// The contact sheet renderer in the main window: page files, printed pages,
// the screen preview with its readouts, and the run's early ends.

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "app/my_app.h"
#include "images/auto_level.h"
#include "mainwindow/window1.h"
#include "platform/picture.h"
#include "platform/printing.h"
#include "tests/support/caption_ink.h"
#include "tests/support/test_support.h"
#include "text/caption_window.h"
#include "viewer/progress_window.h"

using testing_support::writeImage;

namespace {

class SheetRender : public testing_support::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        w = openMainWindow();
    }

    // count pictures in display order, alternately red and blue.
    void load(int count, QSize size = {90, 60}) {
        const QString dir = home->path() + "/pictures";
        QDir().mkpath(dir);
        for (int i = 1; i <= count; ++i)
            writeImage(dir + QString("/img%1.jpg").arg(i, 2, 10, QChar('0')), size.width(),
                       size.height(), i % 2 ? Qt::red : Qt::blue);
        w->Load_folder(dir);
        ASSERT_EQ(w->I_count, count);
        w->TabPanel1->setValue(Window1::ContactSheetPage);
        w->row_cnt = 2;
        w->col_cnt = 2;
        w->contact_gap = 0;
        w->margin_top = w->margin_bottom = w->margin_left = w->margin_right = 0;
        for (veluma::CheckBox* box :
             {w->cs_punch_off, w->cs_image_name, w->cs_path_name, w->cs_page_number,
              w->cs_page_caption, w->cs_page_color, w->cs_drop_shadow, w->cs_auto_level,
              w->cs_keyline, w->cs_watermark, w->cs_background, w->cs_border, w->cs_square_bounds})
            box->setValue(false);
        w->page_dpi = 72;
        w->print_dpi = 72;
        w->print_file_page_margins = false;
    }

    QString writeFiles(int first, int last) {
        const QString base = home->path() + "/Trip";
        w->page_folder = base;
        w->print_first_page = first;
        w->print_last_page = last;
        w->panel_contact_sheet("FILE");
        return base;
    }

    // The colour at the middle of cell (row, column) of a 2 x 2 page picture.
    static QRgb cellCentre(const QImage& page, int row, int column) {
        return page.pixel(page.width() * (2 * column - 1) / 4, page.height() * (2 * row - 1) / 4);
    }
    static bool isRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; }
    static bool isBlue(QRgb c) { return qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60; }
    static bool isWhite(QRgb c) { return qRed(c) > 240 && qGreen(c) > 240 && qBlue(c) > 240; }

    Window1* w = nullptr;
};

int pdfPages(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QString text = QString::fromLatin1(f.readAll());
    return int(text.count(QRegularExpression("/Type\\s*/Page[^s]")));
}

} // namespace

TEST_F(SheetRender, FileRunWritesOnePageFilePerSheetAndRedrawsTheScreen) {
    load(10);
    w->hi_res_preview = true;
    const QString base = writeFiles(1, 12); // clamped to the three sheets
    for (const char* suffix : {"_01.jpg", "_02.jpg", "_03.jpg"})
        EXPECT_TRUE(QFile::exists(base + suffix)) << suffix;
    EXPECT_FALSE(QFile::exists(base + "_04.jpg"));

    const QImage page(base + "_01.jpg");
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.width(), w->pagesetup->Width());
    EXPECT_EQ(page.height(), w->pagesetup->Height());
    EXPECT_TRUE(isRed(cellCentre(page, 1, 1)));
    EXPECT_TRUE(isBlue(cellCentre(page, 1, 2)));
    // The third sheet holds images 9 and 10; its last two cells stay empty.
    const QImage last(base + "_03.jpg");
    EXPECT_TRUE(isRed(cellCentre(last, 1, 1)));
    EXPECT_TRUE(isWhite(cellCentre(last, 2, 1)));

    // The run ends with the sheet at screen scale and the one-shot request cleared.
    ASSERT_TRUE(w->canvas_buffer);
    EXPECT_EQ(w->canvas_buffer->Width(), w->pagesetup->Width());
    EXPECT_FALSE(w->hi_res_preview);
    EXPECT_TRUE(w->bkgnd_image_needs_refresh);
}

TEST_F(SheetRender, FileRunScalesToTheFileResolutionAndKeepsThePaper) {
    load(3);
    w->page_dpi = 144;
    w->print_file_page_margins = true;
    const QString base = writeFiles(1, 1);
    const QImage page(base + "_01.jpg");
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.width(), veluma::whole(w->pagesetup->PageWidth() * 2.0));
    EXPECT_EQ(page.height(), veluma::whole(w->pagesetup->PageHeight() * 2.0));
    EXPECT_NEAR(page.dotsPerMeterX(), 144 / 0.0254, 2);
}

TEST_F(SheetRender, SuppressedImagesAreLeftOutOfFilesAndMarkedOnScreen) {
    load(10);
    w->suppress_thumb[2] = true; // display position 2
    const QString base = writeFiles(1, 9);
    const QImage page(base + "_01.jpg");
    EXPECT_TRUE(isRed(cellCentre(page, 1, 1)));
    EXPECT_TRUE(isWhite(cellCentre(page, 1, 2)));
    EXPECT_TRUE(isRed(cellCentre(page, 2, 1)));

    // On the screen the cell is drawn, under a red tint.
    w->panel_contact_sheet("SCREEN");
    const QImage screen = w->canvas_buffer->image();
    const QRgb c = cellCentre(screen, 1, 2);
    EXPECT_GT(qRed(c), 100);
    EXPECT_FALSE(isBlue(c));
}

TEST_F(SheetRender, ScreenRunShowsTheScrolledSheetAndItsReadouts) {
    load(10);
    w->contact_sheet_sb->setValue(1);
    w->panel_contact_sheet("SCREEN");
    EXPECT_EQ(w->contact_sheet_sb->maximum(), 2);
    EXPECT_TRUE(w->contact_sheet_sb->isEnabled());
    EXPECT_EQ(w->c_page_status->Text(), "Page 2 of 3");
    EXPECT_TRUE(w->c_scale->Text().startsWith("Scale "));
    // Sheet 2 starts with image 5 (red), then 6 (blue).
    const QImage page = w->canvas_buffer->image();
    EXPECT_TRUE(isRed(cellCentre(page, 1, 1)));
    EXPECT_TRUE(isBlue(cellCentre(page, 1, 2)));
    // The screen guides frame the page picture.
    EXPECT_EQ(page.pixel(0, 0) & 0xFFFFFF, 0xC8C8C8u);
}

TEST_F(SheetRender, EarlyEnds) {
    load(4);
    // Not on the Contact Sheet page: nothing drawn, the request cleared.
    w->TabPanel1->setValue(Window1::ViewPage);
    w->hi_res_preview = true;
    w->canvas_buffer.reset();
    w->panel_contact_sheet("SCREEN");
    EXPECT_FALSE(w->canvas_buffer);
    EXPECT_FALSE(w->hi_res_preview);
    EXPECT_FALSE(w->cs_hi_res_pb->isVisible());

    // A held press keeps the page picture as it is.
    w->TabPanel1->setValue(Window1::ContactSheetPage);
    w->panel_contact_sheet("SCREEN");
    ASSERT_TRUE(w->canvas_buffer);
    const auto kept = w->canvas_buffer;
    w->contact_mouse_down = true;
    w->panel_contact_sheet("SCREEN");
    EXPECT_EQ(w->canvas_buffer, kept);
    w->contact_mouse_down = false;

    // No destination for the page files: nothing written, the screen redrawn.
    w->page_folder.clear();
    w->panel_contact_sheet("FILE");
    EXPECT_TRUE(QDir(home->path()).entryList({"Trip*"}).isEmpty());
    EXPECT_NE(w->canvas_buffer, kept);
}

TEST_F(SheetRender, PrinterRunPrintsTheChosenRangeOnePagePerSheet) {
    load(10);
    const QString pdf = home->path() + "/sheet.pdf";
    // clamped to the three sheets
    dialogs->answerPrint([pdf](QPrinter& printer) {
        printer.setFromTo(2, 99);
        return testing_support::printToPdf(pdf)(printer);
    });
    w->panel_contact_sheet("PRINTER");
    EXPECT_EQ(pdfPages(pdf), 2);
    EXPECT_EQ(w->canvas_buffer->Width(), w->pagesetup->Width());

    // A cancelled dialog prints nothing.
    QFile::remove(pdf);
    dialogs->answerPrint(false);
    w->panel_contact_sheet("PRINTER");
    EXPECT_FALSE(QFile::exists(pdf));
}

// A paper chosen in the print dialog other than the page setup's is the paper
// printed, and the sheet keeps its proportions there: shrunk to fit, never stretched.
TEST_F(SheetRender, PrintOnAnotherPaperKeepsTheSheetsProportions) {
    load(1); // one picture of 3:2
    w->row_cnt = w->col_cnt = 1;
    w->pagesetup->setPageLayout(
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
    const QString pdf = home->path() + "/a4.pdf";
    dialogs->answerPrint(testing_support::printToPdf(
        pdf, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0))));
    w->panel_contact_sheet("PRINTER");
    const QImage page = testing_support::pdfPage(pdf);
    ASSERT_FALSE(page.isNull()) << "pdftoppm draws the printed page";
    EXPECT_EQ(page.size(), QSize(595, 842));
    const QRect picture = testing_support::inkBounds(page);
    EXPECT_NEAR(double(picture.width()) / picture.height(), 1.5, 0.03);
    EXPECT_TRUE(QRect(QPoint(0, 0), page.size()).contains(picture));
}

// The job is titled with the page's kind, after the project's name once
// there is a project, so the printer's queue (and a PDF) names it.
TEST_F(SheetRender, PrintJobsCarryTheProjectsNameElseThePagesKind) {
    load(1);
    const QString pdf = home->path() + "/titled.pdf";
    for (const auto& [project, title] :
         {std::pair<QString, QString>{"", "Contact Sheet"},
          {home->path() + "/Wedding 2024.plx", "Wedding 2024 Contact Sheet"}}) {
        w->file_saved = !project.isEmpty();
        w->file_saved_folderitem = project;
        dialogs->answerPrint(testing_support::printToPdf(pdf));
        w->panel_contact_sheet("PRINTER");
        EXPECT_EQ(testing_support::pdfTitle(pdf), title);
    }
}

namespace {
// Pixels in a rectangle close to a colour.
int countNear(const QImage& img, const QRect& r, QColor c) {
    int n = 0;
    for (int y = std::max(0, r.top()); y <= std::min(img.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(img.width() - 1, r.right()); ++x) {
            const QColor p(img.pixel(x, y));
            if (std::abs(p.red() - c.red()) < 60 && std::abs(p.green() - c.green()) < 60 &&
                std::abs(p.blue() - c.blue()) < 60)
                ++n;
        }
    return n;
}
} // namespace

TEST_F(SheetRender, PageTextsSitInTheirBands) {
    load(4);
    captionwindow& cw = captionwindow::instance();
    cw.captiontext->setTextValue("Holiday");
    cw.left_alignment = true;
    cw.center_alignment = cw.right_alignment = false;
    w->pg_caption_size = 24;
    w->pg_caption_clr = QColor(255, 0, 0);
    w->cs_page_caption->setValue(true);
    w->cs_path_name->setValue(true);
    w->cs_page_number->setValue(true);
    w->cs_start_number->setTextValue("1");
    w->pathname_size = 12;
    w->cs_image_caption_clr = QColor(0, 0, 255);
    w->page_dpi = 144;
    const QString base = writeFiles(1, 1);
    const QImage page(base + "_01.jpg");
    ASSERT_FALSE(page.isNull());
    const int W = page.width(), H = page.height();
    // At 2 pixels per point the caption's baseline lies at 2 x (24 + 10) = 68;
    // its letters stand above it, and nothing red is between it and the grid at 88.
    EXPECT_GT(countNear(page, QRect(0, 36, W / 2, 32), QColor(255, 0, 0)), 50);
    EXPECT_EQ(countNear(page, QRect(0, 82, W, 5), QColor(255, 0, 0)), 0);
    // Path name at the left and page number at the right, their baseline 2
    // points above the bottom; the number ends 3 points inside the grid.
    const QRect footer(0, H - 24, W, 20);
    EXPECT_GT(countNear(page, footer.adjusted(0, 0, -W / 2, 0), QColor(0, 0, 255)), 30);
    EXPECT_GT(countNear(page, footer.adjusted(W * 3 / 4, 0, 0, 0), QColor(0, 0, 255)), 30);
    EXPECT_EQ(countNear(page, QRect(W - 5, H - 24, 5, 20), QColor(0, 0, 255)), 0);
}

TEST_F(SheetRender, CellPictureIsFittedAtTheOutputResolution) {
    const QString dir = home->path() + "/tall";
    QDir().mkpath(dir);
    writeImage(dir + "/a.jpg", 300, 400, Qt::green);
    writeImage(dir + "/b.jpg", 400, 300, Qt::green);
    w->Load_folder(dir);
    ASSERT_EQ(w->I_count, 2);
    w->print_dpi = 360;
    // 300 x 400 in a 200 x 200 point box: 150 x 200 points, five pixels a point.
    veluma::Picture p =
        w->compute_contact_image(1, testing_support::outputRun(*w, "PRINTER"), 200, 200);
    EXPECT_EQ(p.Width(), 750);
    EXPECT_EQ(p.Height(), 1000);
    // The same cell on the screen, from the preview: one pixel a point.
    p = w->compute_contact_image(1, testing_support::outputRun(*w, "SCREEN"), 200, 200);
    EXPECT_EQ(p.Width(), 150);
    EXPECT_EQ(p.Height(), 200);
    // A quarter turn fits the turned shape: the 400 x 300 preview stands 300 x 400.
    w->image_rotation[2] = -3;
    p = w->compute_contact_image(2, testing_support::outputRun(*w, "SCREEN"), 200, 200);
    EXPECT_EQ(p.Width(), 150);
    EXPECT_EQ(p.Height(), 200);

    // An unreadable file gives the 5 : 2 error picture, turned like a photograph.
    QFile::remove(dir + "/b.jpg");
    w->page_dpi = 72;
    w->image_rotation[2] = 0;
    p = w->compute_contact_image(2, testing_support::outputRun(*w, "FILE"), 200, 200);
    EXPECT_EQ(p.Width(), 200);
    EXPECT_EQ(p.Height(), 80);
    w->image_rotation[2] = 1;
    p = w->compute_contact_image(2, testing_support::outputRun(*w, "FILE"), 200, 200);
    EXPECT_EQ(p.Width(), 80);
    EXPECT_EQ(p.Height(), 200);
}

TEST(SheetAutoLevel, StretchesEachChannelToTheFullRange) {
    veluma::Picture p(3, 1);
    QImage& img = p.image();
    img.setPixel(0, 0, qRgb(50, 100, 7));
    img.setPixel(1, 0, qRgb(125, 100, 7));
    img.setPixel(2, 0, qRgb(200, 100, 9));
    const veluma::Picture out = veluma::autoLevelCopy(p);
    EXPECT_EQ(out.image().pixel(0, 0) & 0xFFFFFF, qRgb(0, 100, 0) & 0xFFFFFF);
    EXPECT_EQ(qRed(out.image().pixel(1, 0)), 127);
    EXPECT_EQ(out.image().pixel(2, 0) & 0xFFFFFF, qRgb(255, 100, 255) & 0xFFFFFF);
    // The source is left as it was.
    EXPECT_EQ(qRed(p.image().pixel(0, 0)), 50);
}

// Nothing a cell draws reaches past the cell: a caption too long for it
// leaves its picture half the cell, and file names taller than the cell
// leave no room for a picture at all.
TEST_F(SheetRender, CellTextsFillingTheCellKeepEverythingInsideIt) {
    load(1);
    const int H = w->pagesetup->Height();
    struct Fixture {
        int rows, cols, gap;
        bool name;
        int nameSize;
        const char* caption;
        int dpi;
        bool picture;
    };
    const Fixture fixtures[] = {
        // A long 21 pt caption on a 4 x 3 sheet with a 36 pt gap.
        {4, 3, 36, false, 9,
         "A long caption that runs on and on over many many words until it fills the whole cell "
         "of the sheet and more words still come after that line, and more again",
         72, true},
        // 30 x 30 with 21 pt file names, the gap chosen so a cell is less than a name high.
        {30, 30, (H - 30 * 20 + 28) / 29, true, 21, "", 144, false},
    };
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(testing::Message() << f.rows << " x " << f.cols);
        w->row_cnt = f.rows;
        w->col_cnt = f.cols;
        w->contact_gap = f.gap;
        w->cs_image_name->setValue(f.name);
        w->contact_caption_size = f.nameSize;
        w->cs_image_caption_size = 21;
        w->thumb_caption[1] = QString::fromLatin1(f.caption);
        w->page_dpi = f.dpi;
        const QImage page(writeFiles(1, 1) + "_01.jpg");
        ASSERT_FALSE(page.isNull());
        const double s = f.dpi / 72.0;
        const double cw = (w->pagesetup->Width() - (f.cols - 1) * f.gap) / double(f.cols);
        const double ch = (H - (f.rows - 1) * f.gap) / double(f.rows);
        const QRect cell(0, 0, veluma::whole(cw * s), veluma::whole(ch * s));
        int outside = 0, inside = 0, red = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QRgb c = page.pixel(x, y);
                if (qRed(c) > 200 && qGreen(c) < 100) ++red;
                if (qGray(c) > 200) continue;
                if (cell.contains(x, y))
                    ++inside;
                else
                    ++outside;
            }
        EXPECT_EQ(outside, 0);
        if (f.picture)
            EXPECT_GT(red, 0);
        else
            EXPECT_EQ(red, 0); // no picture, not even an error picture
        EXPECT_GT(inside, 0);  // the texts are there
    }
}

// A sheet whose page picture would pass the picture budget: one message that
// names the cause, no page file, and the program goes on.
TEST_F(SheetRender, FileRunBeyondThePictureBudgetEndsWithOneMessage) {
    MyApp app;
    load(3);
    w->pagesetup->setPageLayout(QPageLayout(QPageSize(QPageSize::A0), QPageLayout::Portrait,
                                            QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    w->page_dpi = 450;
    dialogs->clear();
    const QString base = writeFiles(1, 1);
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_TRUE(dialogs->messages()[0].startsWith(
        "The Resolution Is Too High For The Page Size: A Page At 450 dpi"));
    EXPECT_FALSE(QFile::exists(base + "_01.jpg"));
    EXPECT_FALSE(app.quitRequested());
    EXPECT_FALSE(rotate::exists());
}

namespace {

// The lines of ink in the top left cell, cellWidth points wide and a third of
// the page high, of a page drawn at scale s (pixels per point): for each line
// its number of words: ink parted by gaps of a blank's width, a third of the
// text size or more.
struct InkLine {
    int words = 0;
};
std::vector<InkLine> inkLines(const QImage& page, int cellWidth, int textSize, double s) {
    const int cw = int(cellWidth * s), ch = page.height() / 3;
    auto inked = [&](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
    std::vector<std::pair<int, int>> bands; // rows of each line
    for (int y = 0; y < ch; ++y) {
        bool any = false;
        for (int x = 0; x < cw && !any; ++x)
            any = inked(x, y);
        if (!any) continue;
        if (bands.empty() || bands.back().second != y - 1) bands.push_back({y, y});
        bands.back().second = y;
    }
    std::vector<InkLine> lines;
    const int blank = std::max(2, int(std::lround(textSize * s / 3)));
    for (const auto& [top, bottom] : bands) {
        InkLine line;
        int gap = 0;
        for (int x = 0; x < cw; ++x) {
            bool any = false;
            for (int y = top; y <= bottom && !any; ++y)
                any = inked(x, y);
            if (!any) {
                ++gap;
                continue;
            }
            if (line.words == 0 || gap >= blank) ++line.words;
            gap = 0;
        }
        lines.push_back(line);
    }
    return lines;
}

} // namespace

TEST_F(SheetRender, CaptionsKeepTheirLinesAtEveryResolution) {
    // Two columns, the gap chosen so that a cell is the width given, in points.
    struct Case {
        const char* caption;
        int cellWidth, size, position;
    };
    const char* const kLong = "Long caption that should wrap onto a second line inside the cell";
    const Case cases[] = {
        {kLong, 242, 15, 0}, // two lines on screen
        {kLong, 228, 15, 1}, // three, centred
        {kLong, 280, 15, 0},
        {"Short", 120, 15, 1},
    };
    const QString dir = home->path() + "/white";
    QDir().mkpath(dir);
    writeImage(dir + "/white.png", 90, 60, Qt::white);
    w->Load_folder(dir);
    ASSERT_EQ(w->I_count, 1);
    w->TabPanel1->setValue(Window1::ContactSheetPage);
    for (veluma::CheckBox* box :
         {w->cs_punch_off, w->cs_image_name, w->cs_path_name, w->cs_page_number, w->cs_page_caption,
          w->cs_page_color, w->cs_drop_shadow, w->cs_auto_level, w->cs_keyline, w->cs_watermark,
          w->cs_background, w->cs_border, w->cs_square_bounds})
        box->setValue(false);
    w->margin_top = w->margin_bottom = w->margin_left = w->margin_right = 0;
    w->print_file_page_margins = false;
    w->col_cnt = 2;
    w->row_cnt = 3;
    w->cs_image_caption_clr = QColor(0, 0, 0);
    w->cs_image_caption_font = "Geneva";
    for (const Case& c : cases) {
        w->thumb_caption[1] = c.caption;
        w->contact_gap = w->pagesetup->Width() - 2 * c.cellWidth;
        ASSERT_GE(w->contact_gap, 0);
        w->cs_image_caption_size = c.size;
        w->cs_image_caption_position = c.position;
        w->panel_contact_sheet("SCREEN");
        const std::vector<InkLine> screen =
            inkLines(w->canvas_buffer->image(), c.cellWidth, c.size, 1);
        int shown = 0;
        for (const InkLine& line : screen)
            shown += line.words;
        ASSERT_EQ(shown, QString(c.caption).split(' ').size()) << c.caption << ": whole on screen";
        for (const int dpi : {300, 450}) {
            w->page_dpi = dpi;
            w->page_folder = home->path() + QStringLiteral("/Caption%1").arg(dpi);
            w->print_first_page = w->print_last_page = 1;
            w->panel_contact_sheet("FILE");
            const QImage page(w->page_folder + "_01.jpg");
            ASSERT_FALSE(page.isNull());
            const std::vector<InkLine> file = inkLines(page, c.cellWidth, c.size, dpi / 72.0);
            SCOPED_TRACE(testing::Message()
                         << c.caption << ", cell " << c.cellWidth << ", size " << c.size
                         << ", position " << c.position << ", " << dpi << " dpi");
            ASSERT_EQ(file.size(), screen.size());
            for (size_t k = 0; k < screen.size(); ++k)
                EXPECT_EQ(file[k].words, screen[k].words) << "line " << k + 1;
        }
    }
}

// A caption exactly as wide as its cell is drawn at its own size, just as in
// a cell with room to spare.
TEST_F(SheetRender, ACaptionAsWideAsItsCellKeepsItsSize) {
    load(1);
    w->col_cnt = 2;
    w->row_cnt = 2;
    w->cs_image_caption_clr = QColor(0, 0, 255);
    w->cs_image_caption_font = "Geneva";
    w->cs_image_caption_size = 40;
    w->thumb_caption[1] = "Hum";
    const int exact = QFontMetrics(veluma::programFont("Geneva", 40)).horizontalAdvance("Hum");
    const auto blue = [](QRgb c) { return qBlue(c) > qRed(c) + 40 && qBlue(c) > qGreen(c) + 40; };
    for (int position : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "position " << position);
        w->cs_image_caption_position = position;
        QSize ink[2];
        for (int spare : {0, 20}) {
            w->contact_gap = w->pagesetup->Width() - 2 * (exact + spare);
            w->panel_contact_sheet("SCREEN");
            ink[spare ? 1 : 0] = testing_support::captionInk(w->canvas_buffer->image(),
                                                             w->canvas_buffer->image().rect(), blue)
                                     .bounds.size();
        }
        EXPECT_FALSE(ink[1].isEmpty());
        EXPECT_EQ(ink[0], ink[1]);
    }
}

namespace {

// Captions of every shape, in letters that show one run of ink each: more
// lines than their width over the cell's says, words wider than the cell,
// many lines.
const char* const kCellCaptions[] = {
    "mmmmm mmmmm mmmmm mmmmm", // four lines, though three cell widths hold its width
    "HHHHHHHHHHHHHHHHH nn EE", // a word wider than the cell
    "Emmm nun Hull mmmmm Mull Hmm nnn Elm Hum Emu mmm Hulu", // many lines
    "llllllllllllllllllllllllllllllllllllllllllllllll Hum",  // narrow letters, one long word
    "Hum",                                                   // one short line
};

// n words of five m's: n lines in a cell 100 points wide at 10 points.
QString mLines(int n) {
    QStringList words;
    for (int i = 0; i < n; ++i)
        words << "mmmmm";
    return words.join(' ');
}

} // namespace

TEST_F(SheetRender, EveryCaptionWordIsDrawnInsideItsCell) {
    load(1, {60, 300}); // a tall picture: its height shows the room its box keeps
    // Three columns of cells 100 points wide; the image in the first.
    w->col_cnt = 3;
    w->row_cnt = 2;
    w->contact_gap = (w->pagesetup->Width() - 300) / 2;
    const double cellHeight = (w->pagesetup->Height() - w->contact_gap) / 2.0;
    // The lines of 10 points (a pitch of 12) that leave the picture half its cell.
    const int fitting = (veluma::whole(cellHeight) / 2 + 2) / 12;
    w->cs_image_caption_clr = QColor(0, 0, 255);
    w->cs_image_caption_font = "Geneva";
    w->cs_image_caption_size = 10;
    struct Row {
        QString caption;
        bool cut;
    };
    std::vector<Row> rows;
    for (const char* caption : kCellCaptions)
        rows.push_back({caption, false});
    rows.push_back({mLines(fitting), false});           // as many lines as fit
    rows.push_back({mLines(fitting + 1), true});        // one line over
    rows.push_back({mLines(2 * fitting * 2), true});    // twice the cell
    rows.push_back({QString(50 * fitting, 'm'), true}); // one word, wider than many lines
    // The caption's blue, darkened where a page file's stroke is thin.
    const auto blue = [](QRgb c) { return qBlue(c) > qRed(c) + 40 && qBlue(c) > qGreen(c) + 40; };
    const auto red = [](QRgb c) { return qRed(c) > qBlue(c) + 100 && qRed(c) > qGreen(c) + 100; };
    int run = 0;
    for (const Row& row : rows) {
        for (int position : {0, 1}) {
            w->thumb_caption[1] = row.caption;
            w->cs_image_caption_position = position;
            for (int dpi : {72, 150, 300}) {
                SCOPED_TRACE(testing::Message()
                             << '"' << row.caption.left(60).toStdString() << "\", position "
                             << position << ", " << (dpi == 72 ? "screen" : "page file") << " at "
                             << dpi << " dpi");
                dialogs->clear();
                QImage page;
                if (dpi == 72) {
                    w->panel_contact_sheet("SCREEN");
                    page = w->canvas_buffer->image();
                } else {
                    w->page_dpi = dpi;
                    w->page_folder = home->path() + QStringLiteral("/Cells%1").arg(++run);
                    w->print_first_page = w->print_last_page = 1;
                    w->panel_contact_sheet("FILE");
                    page = QImage(w->page_folder + "_01.jpg");
                }
                QCoreApplication::processEvents();
                ASSERT_FALSE(page.isNull());
                const double s = dpi / 72.0;
                const testing_support::CaptionInk ink =
                    testing_support::captionInk(page, page.rect(), blue);
                const QRectF cell(0, 0, 100 * s, cellHeight * s);
                EXPECT_TRUE(cell.contains(QRectF(ink.bounds)))
                    << "ink " << ink.bounds.left() << ".." << ink.bounds.right() << " x "
                    << ink.bounds.top() << ".." << ink.bounds.bottom() << ", cell " << cell.right()
                    << " x " << cell.bottom();
                // The picture ends above the caption's lines and keeps at least half its box.
                const QRect picture = testing_support::captionInk(page, page.rect(), red).bounds;
                EXPECT_LT(picture.bottom(), ink.bounds.top());
                EXPECT_GE(picture.height(), cellHeight * s / 2 - 2);
                // Dots are the only letters that stand in the lower part of a line.
                const auto dot = [&](const QRect& r) { return r.height() < 10 * s / 4; };
                int dots = 0;
                for (const auto& line : ink.letterBounds)
                    dots += int(std::count_if(line.begin(), line.end(), dot));
                ASSERT_FALSE(ink.letterBounds.empty());
                const std::vector<QRect>& last = ink.letterBounds.back();
                if (row.cut) {
                    // The lines that fit, the last ending in "…", and one message naming the image.
                    EXPECT_EQ(int(ink.letters.size()), fitting);
                    ASSERT_GE(last.size(), 3u);
                    EXPECT_TRUE(std::all_of(last.end() - 3, last.end(), dot));
                    EXPECT_EQ(dots, 3);
                    EXPECT_LT(ink.letterCount() - 3, testing_support::lettersOf(row.caption));
                    // The screen tells it once while it stays cut; every page file run tells it.
                    const bool told = dpi != 72 || position == 0;
                    EXPECT_EQ(dialogs->messages(),
                              told ? QStringList{"The Caption Of This Image Was Cut To Fit Its "
                                                 "Cell:\nimg01.jpg\nShorten It Or Make Its Text "
                                                 "Smaller To Show It Whole."}
                                   : QStringList{});
                } else {
                    EXPECT_EQ(ink.letterCount(), testing_support::lettersOf(row.caption));
                    EXPECT_EQ(dots, 0);
                    EXPECT_TRUE(dialogs->messages().isEmpty());
                }
            }
        }
    }
    // A print run tells the cut caption once too.
    dialogs->clear();
    dialogs->answerPrint(testing_support::printToPdf(home->path() + "/cut.pdf"));
    w->panel_contact_sheet("PRINTER");
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_TRUE(dialogs->messages()[0].contains("\nimg01.jpg\n"));
}

// A caption cut to fit its cell, on one line or on many, in a 300-dpi page
// file: its ink stays inside the cell, its last line ends in "…", and that
// line is drawn at the caption's size: its letters as tall as those of the
// other lines and of an uncut caption of the same size.
TEST_F(SheetRender, ACutCaptionEndsInAnEllipsisAtItsOwnSizeInsideItsCell) {
    load(1);
    w->col_cnt = 2;
    w->cs_image_caption_clr = QColor(0, 160, 0);
    w->cs_image_caption_font = "Geneva";
    w->page_dpi = 300;
    const double s = 300 / 72.0;
    const auto green = [](QRgb c) { return qGreen(c) > qRed(c) + 60 && qGreen(c) > qBlue(c) + 60; };
    int run = 0;
    const auto caption = [&](const QString& text, int position) {
        w->thumb_caption[1] = text;
        w->cs_image_caption_position = position;
        w->page_folder = home->path() + QStringLiteral("/Cut%1").arg(++run);
        w->print_first_page = w->print_last_page = 1;
        w->panel_contact_sheet("FILE");
        const QImage page(w->page_folder + "_01.jpg");
        EXPECT_FALSE(page.isNull());
        return testing_support::captionInk(page, page.rect(), green);
    };
    // A line's tallest letter: an "H".
    const auto tallest = [](const std::vector<QRect>& letters) {
        int h = 0;
        for (const QRect& r : letters)
            h = std::max(h, r.height());
        return h;
    };
    struct Case {
        const char* name;
        int rows, size;
        bool oneLine; // the cell keeps a single line
    };
    const Case cases[] = {
        {"many lines at 15 points", 2, 15, false},
        {"many lines at 7 points", 2, 7, false},
        {"one line at 15 points", 14, 15, true},
    };
    for (const Case& c : cases) {
        w->row_cnt = c.rows;
        w->cs_image_caption_size = c.size;
        const testing_support::CaptionInk uncut = caption("Hmm", 0);
        ASSERT_EQ(uncut.letterBounds.size(), 1u) << c.name;
        const int own = tallest(uncut.letterBounds[0]);
        const QRectF cell(0, 0, w->pagesetup->Width() / 2.0 * s,
                          w->pagesetup->Height() / double(c.rows) * s);
        for (int position : {0, 1}) {
            SCOPED_TRACE(testing::Message() << c.name << ", position " << position);
            // One word broken over many lines, each full to the cell's edge.
            const testing_support::CaptionInk ink = caption(QString("Hm").repeated(1000), position);
            EXPECT_TRUE(cell.contains(QRectF(ink.bounds)))
                << "ink " << ink.bounds.left() << ".." << ink.bounds.right() << " x "
                << ink.bounds.top() << ".." << ink.bounds.bottom();
            ASSERT_FALSE(ink.letterBounds.empty());
            if (c.oneLine)
                EXPECT_EQ(ink.letterBounds.size(), 1u);
            else
                EXPECT_GT(ink.letterBounds.size(), 2u);
            // The last line ends in the three dots, the only letters low on a line.
            const auto dot = [&](const QRect& r) { return r.height() < c.size * s / 4; };
            const std::vector<QRect>& last = ink.letterBounds.back();
            ASSERT_GE(last.size(), 4u);
            EXPECT_TRUE(std::all_of(last.end() - 3, last.end(), dot));
            EXPECT_FALSE(dot(last[last.size() - 4]));
            for (size_t k = 0; k < ink.letterBounds.size(); ++k)
                EXPECT_NEAR(tallest(ink.letterBounds[k]), own, own * 0.02) << "line " << k + 1;
        }
    }
}

// The Event Layout page in the main window: the list of event files and the
// chosen file's head, the page preview with its paging, the rotate buttons,
// printing every page, and the window that writes an event file.

#include <algorithm>
#include <cmath>
#include <csignal>
#include <functional>
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include "app/menu.h"
#include "app/my_app.h"
#include "eventlayout/event_box_fill.h"
#include "eventlayout/event_file.h"
#include "eventlayout/write_event_dialog.h"
#include "mainwindow/window1.h"
#include "pagelayout/page_layout_state.h"
#include "platform/app_folders.h"
#include "platform/print_job.h"
#include "platform/printing.h"
#include "platform/quarter_turns.h"
#include "tests/support/test_support.h"
#include "viewer/progress_window.h"

using testing_support::writeText;
using veluma::Picture;

namespace {

class EventPage : public testing_support::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        w = openMainWindow();
        w->print_dpi = 72;
        layouts = home->appFolder() + "/Image Layouts";
    }

    // One picture: left half red, right half blue, 60 x 30.
    void loadImage() {
        const QString dir = home->path() + "/pictures";
        QDir().mkpath(dir);
        QImage img(60, 30, QImage::Format_RGB32);
        img.fill(Qt::blue);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x)
                img.setPixelColor(x, y, Qt::red);
        ASSERT_TRUE(img.save(dir + "/halves.png"));
        w->Load_folder(dir);
        ASSERT_EQ(w->I_count, 1);
    }

    void writeLayout(const QString& name, const QStringList& lines) {
        QDir().mkpath(layouts);
        ASSERT_TRUE(writeText(layouts + "/" + name, (lines.join('\n') + '\n').toUtf8()));
    }

    // Shows the Event Layout page (its list rebuilt on the way there) and
    // chooses the list row of that name.
    void choose(const QString& name) {
        if (w->TabPanel1->Value() != Window1::EventLayoutPage)
            w->TabPanel1->setValue(Window1::EventLayoutPage);
        else
            w->load_event_list();
        select(name);
    }

    // Chooses a row of the list as it stands.
    void select(const QString& name) {
        for (int row = 0; row < w->event_list->ListCount(); ++row)
            if (w->event_list->Cell(row, 0) == name) w->event_list->setListIndex(row);
    }

    // The box (points of the printable area) as a rectangle of the page picture.
    QRect onCanvas(int x, int y, int width, int height) const {
        const eventlayout::BoxRect r = eventlayout::previewRect(
            {x, y, width, height}, w->pagesetup->Width(), w->pagesetup->Height(),
            w->event_layout_cv->width(), w->event_layout_cv->height());
        return QRect(r.x, r.y, r.w, r.h);
    }

    QColor pixel(int x, int y) const { return w->canvas_buffer->image().pixelColor(x, y); }

    QStringList rows() const {
        QStringList out;
        for (int row = 0; row < w->event_list->ListCount(); ++row)
            out << w->event_list->Cell(row, 0);
        return out;
    }

    // A box line of a square in points, with a mask and an overlay name.
    static QString box(int x, int y, int size, const QString& mask = "NONE", int rot = 0) {
        return QString("BOX %1,%2,%3,%3,%4,0,0,1,1,%5,0,NONE,0")
            .arg(x)
            .arg(y)
            .arg(size)
            .arg(rot)
            .arg(mask);
    }

    Window1* w = nullptr;
    QString layouts;
};

bool isRed(QColor c) {
    return c.red() > 200 && c.green() < 80 && c.blue() < 80;
}
bool isBlue(QColor c) {
    return c.blue() > 200 && c.red() < 80 && c.green() < 80;
}
bool isWhite(QColor c) {
    return c.red() > 240 && c.green() > 240 && c.blue() > 240;
}

int pdfPages(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    return int(QString::fromLatin1(f.readAll()).count(QRegularExpression("/Type\\s*/Page[^s]")));
}

} // namespace

TEST_F(EventPage, ListShowsTheTextFilesOfTheLayoutsFolder) {
    w->load_event_list();
    EXPECT_EQ(rows(), QStringList{"No Layout Files"});

    QDir().mkpath(layouts);
    w->load_event_list();
    EXPECT_EQ(rows(), QStringList{"No Layout Files"});

    ASSERT_TRUE(testing_support::writeImage(layouts + "/picture.png", 4, 4));
    w->load_event_list();
    EXPECT_TRUE(rows().isEmpty());

    writeLayout("Wedding", {"COMMENT a", "PAGE_COUNT 1", "NEW_PAGE", "END"});
    writeLayout("Birthday party", {"COMMENT b", "PAGE_COUNT 1", "NEW_PAGE", "END"});
    writeLayout(".hidden notes", {"COMMENT c"});
    QDir().mkpath(layouts + "/Old");
    w->load_event_list();
    EXPECT_EQ(rows(), (QStringList{"Birthday party", "Wedding"}));

    // Coming back to the page rebuilds the list with nothing selected.
    choose("Wedding");
    w->TabPanel1->setValue(Window1::InfoPage);
    w->TabPanel1->setValue(Window1::EventLayoutPage);
    EXPECT_EQ(w->event_list->ListIndex(), -1);
}

// An event file whose name is not UTF-8 cannot be opened: the page names it
// in one message when it shows the list, once while the folder stays so.
TEST_F(EventPage, EventFilesWhoseNamesAreNotUtf8AreNamedOnceWhenTheListShows) {
    writeLayout("Wedding", {"COMMENT a", "PAGE_COUNT 1", "NEW_PAGE", "END"});
    const auto cleanUp = qScopeGuard([&] { testing_support::removeTree(layouts); });
    const auto place = [&](const QByteArray& name, const QByteArray& text) {
        const QString made = home->path() + "/made";
        ASSERT_TRUE(writeText(made, text));
        ASSERT_TRUE(testing_support::moveToRawName(made, layouts, name));
    };
    place("F\xEAte", "COMMENT b\nPAGE_COUNT 1\nNEW_PAGE\nEND\n");
    place(".f\xEAte notes", "hidden");                  // hidden: no event file
    place("f\xEAte.png", QByteArray("\x89PNG\r\n", 6)); // a picture: no event file
    QTabBar* tabs = w->TabPanel1->tabBar();
    const auto showPage = [&](int page) {
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(page).center());
        ASSERT_EQ(w->TabPanel1->Value(), page);
    };
    showPage(Window1::EventLayoutPage);
    EXPECT_EQ(rows(), QStringList{"Wedding"});
    EXPECT_EQ(dialogs->messages().join("|").toStdString(),
              ("The File Cannot Be Opened:\n" + layouts +
               "/F\u00EAte\nIts Name Is Not Written In UTF-8. Rename It To Use It.")
                  .toStdString()); // the byte 0xEA read as Latin-1
    showPage(Window1::InfoPage);
    showPage(Window1::EventLayoutPage);
    EXPECT_EQ(dialogs->messages().size(), 1) << "told again";
}
TEST_F(EventPage, WithoutAnImageChoosingAFileShowsOnlyItsComment) {
    writeLayout("Trip",
                {"COMMENT Sea, sand and sun", "PAGE_COUNT 4", box(0, 0, 100), "NEW_PAGE", "END"});
    choose("Trip");
    EXPECT_EQ(w->comment_field->toPlainText(), "Sea, sand and sun");
    EXPECT_FALSE(w->event_layout_sb->isEnabled());
    EXPECT_EQ(w->e_page_status->text(), "Page 1 of 1");
    EXPECT_EQ(w->event_file, layouts + "/Trip");
    // The page shows its grey outline only.
    ASSERT_TRUE(w->canvas_buffer);
    EXPECT_EQ(pixel(0, 0), QColor(200, 200, 200));
    EXPECT_TRUE(isWhite(pixel(w->canvas_buffer->Width() / 4, w->canvas_buffer->Height() / 4)));
}

TEST_F(EventPage, FullReadTakesThePageCountAndTheLastComment) {
    loadImage();
    w->event_cell = 1;
    writeLayout("Four", {"COMMENT first", "PAGE_COUNT 4", "NEW_PAGE", "COMMENT", "END"});
    writeLayout("One", {"COMMENT one page", "PAGE_COUNT", "NEW_PAGE", "END"});
    writeLayout("Lower", {"comment no", "page_count 3", "END"});
    choose("Four");
    EXPECT_TRUE(w->event_layout_sb->isEnabled());
    EXPECT_EQ(w->event_layout_sb->minimum(), 1);
    EXPECT_EQ(w->event_layout_sb->maximum(), 4);
    EXPECT_EQ(w->event_layout_sb->value(), 1);
    EXPECT_EQ(w->event_layout_sb->pageStep(), 1);
    EXPECT_EQ(w->e_page_status->text(), "Page 1 of 4");
    EXPECT_EQ(w->comment_field->toPlainText(), "COMMENT");

    choose("One");
    EXPECT_FALSE(w->event_layout_sb->isEnabled());
    EXPECT_EQ(w->event_layout_sb->maximum(), 1);
    EXPECT_EQ(w->e_page_status->text(), "Page 1 of 1");
    EXPECT_EQ(w->comment_field->toPlainText(), "one page");

    // Keywords in lower case are not found: page range and comment stay.
    select("Lower");
    EXPECT_EQ(w->event_layout_sb->maximum(), 1);
    EXPECT_EQ(w->comment_field->toPlainText(), "one page");
}

TEST_F(EventPage, PreviewDrawsTheBoxesOfThePageShownAndPagesByWheel) {
    loadImage();
    w->event_cell = 1;
    writeLayout("Three",
                {"COMMENT three pages", "PAGE_COUNT 3", box(0, 0, 100), "NEW_PAGE",
                 box(200, 0, 100), "END", box(0, 200, 100), "NEW_PAGE", "NEW_PAGE", "END"});
    choose("Three");
    const QRect first = onCanvas(0, 0, 100, 100), second = onCanvas(200, 0, 100, 100),
                third = onCanvas(0, 200, 100, 100);
    // The 2:1 picture fills the square's width, centred: red left, blue right.
    EXPECT_TRUE(isRed(pixel(first.left() + first.width() / 4, first.center().y())));
    EXPECT_TRUE(isBlue(pixel(first.left() + 3 * first.width() / 4, first.center().y())));
    EXPECT_TRUE(isWhite(pixel(second.center().x(), second.center().y())));

    w->event_layout_cv_MouseWheel(0, 0, 0, 1);
    EXPECT_EQ(w->e_page_status->text(), "Page 2 of 3");
    EXPECT_TRUE(isWhite(pixel(first.left() + first.width() / 4, first.center().y())));
    EXPECT_TRUE(isRed(pixel(second.left() + second.width() / 4, second.center().y())));
    // A box after an END line is still on its page.
    EXPECT_TRUE(isRed(pixel(third.left() + third.width() / 4, third.center().y())));

    w->event_layout_cv_MouseWheel(0, 0, 0, 1);
    EXPECT_EQ(w->e_page_status->text(), "Page 3 of 3");
    EXPECT_TRUE(isWhite(pixel(second.center().x(), second.center().y())));
    const auto kept = w->canvas_buffer;
    EXPECT_FALSE(w->event_layout_cv_MouseWheel(0, 0, 0, 1));
    EXPECT_EQ(w->canvas_buffer, kept); // already on the last page: nothing drawn

    // Boxes without mask and overlay load neither library.
    EXPECT_FALSE(w->mask_loaded);
    EXPECT_FALSE(w->overlay_loaded);

    w->event_layout_cv_MouseWheel(0, 0, 0, -5);
    EXPECT_EQ(w->e_page_status->text(), "Page 1 of 3");

    // A repaint without a request shows the page drawn last, reading no file.
    QFile::remove(layouts + "/Three");
    const auto shown = w->canvas_buffer;
    w->event_layout_cv->paintIntoBacking();
    EXPECT_EQ(w->canvas_buffer, shown);
    EXPECT_TRUE(isRed(w->event_layout_cv->backing().image().pixelColor(
        first.left() + first.width() / 4, first.center().y())));
}

TEST_F(EventPage, ThePlaceholderRowReadsNothing) {
    loadImage();
    w->event_cell = 1;
    QDir().mkpath(layouts);
    w->TabPanel1->setValue(Window1::EventLayoutPage);
    w->comment_field->setPlainText("before");
    w->e_page_status->setTextPlain("Page 2 of 5");
    select("No Layout Files");
    EXPECT_EQ(w->event_file, layouts + "/No Layout Files");
    EXPECT_EQ(w->comment_field->toPlainText(), "before");
    EXPECT_EQ(w->e_page_status->text(), "Page 2 of 5");
    ASSERT_TRUE(w->canvas_buffer);
    EXPECT_EQ(pixel(0, 0), QColor(200, 200, 200));
}

TEST_F(EventPage, NoImageChosenShowsTheOutlineAndDisablesPaging) {
    loadImage();
    w->event_cell = 1;
    writeLayout("Two", {"COMMENT", "PAGE_COUNT 2", box(0, 0, 100), "NEW_PAGE", "NEW_PAGE", "END"});
    choose("Two");
    ASSERT_TRUE(w->event_layout_sb->isEnabled());
    w->event_cell = 0;
    w->window_refresh = true;
    w->panel_event_layout(1);
    EXPECT_FALSE(w->event_layout_sb->isEnabled());
    const QRect first = onCanvas(0, 0, 100, 100);
    EXPECT_TRUE(isWhite(pixel(first.center().x(), first.center().y())));
    EXPECT_EQ(pixel(0, 0), QColor(200, 200, 200));
    // With paging disabled the wheel changes nothing.
    EXPECT_FALSE(w->event_layout_cv_MouseWheel(0, 0, 0, 1));
    EXPECT_EQ(w->event_layout_sb->value(), 1);
}

TEST_F(EventPage, MaskFromTheLibraryAndBoxTurns) {
    loadImage();
    w->event_cell = 1;
    // The mask library as loaded: one picture, left half black, right half white.
    Picture mask(100, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 50; ++x)
            mask.image().setPixelColor(x, y, Qt::black);
    w->mask_loaded = true;
    w->mask_count = 1;
    w->mask_file[1] = home->path() + "/Image Masks/Soft Oval.png";
    QDir().mkpath(home->path() + "/Image Masks");
    ASSERT_TRUE(mask.image().save(w->mask_file[1]));
    writeLayout("Masked",
                {"COMMENT", "PAGE_COUNT 1", box(0, 0, 100, "Soft Oval.png"),
                 box(200, 0, 100, "Other.png"), box(0, 200, 100, "NONE", 2), "NEW_PAGE", "END"});
    choose("Masked");
    const QRect masked = onCanvas(0, 0, 100, 100), unknown = onCanvas(200, 0, 100, 100),
                half = onCanvas(0, 200, 100, 100);
    // The mask removes the right half, where the blue half stood.
    EXPECT_TRUE(isRed(pixel(masked.left() + masked.width() / 4, masked.center().y())));
    EXPECT_TRUE(isWhite(pixel(masked.left() + 3 * masked.width() / 4, masked.center().y())));
    // A name that is not in the library gives no mask.
    EXPECT_TRUE(isBlue(pixel(unknown.left() + 3 * unknown.width() / 4, unknown.center().y())));
    // A half turn of the box puts blue on the left.
    EXPECT_TRUE(isBlue(pixel(half.left() + half.width() / 4, half.center().y())));
}

TEST_F(EventPage, AMaskNameLoadsTheLibraryFirstAndAnUnknownNameGivesNoMask) {
    loadImage();
    w->event_cell = 1;
    writeLayout("Unknown",
                {"COMMENT", "PAGE_COUNT 1", box(0, 0, 100, "No Such Mask.png"), "NEW_PAGE", "END"});
    choose("Unknown");
    EXPECT_TRUE(w->mask_loaded);
    EXPECT_FALSE(w->overlay_loaded);
    EXPECT_TRUE(dialogs->messages().isEmpty());
    const QRect r = onCanvas(0, 0, 100, 100);
    EXPECT_TRUE(isBlue(pixel(r.left() + 3 * r.width() / 4, r.center().y())));
}

TEST_F(EventPage, RotateButtonsTurnTheEventImageOnThePress) {
    loadImage();
    w->event_cell = 1;
    writeLayout("One", {"COMMENT", "PAGE_COUNT 1", box(0, 0, 100), "NEW_PAGE", "END"});
    choose("One");
    const QRect r = onCanvas(0, 0, 100, 100);
    const QPoint top(r.center().x(), r.top() + r.height() / 4),
        bottom(r.center().x(), r.top() + 3 * r.height() / 4);

    EXPECT_TRUE(w->CW_MouseDown(1, 1));
    EXPECT_EQ(w->event_rot, 1);
    EXPECT_EQ(w->el_rcw_state, 2);
    // A quarter turn clockwise brings the red left half to the top.
    EXPECT_TRUE(isRed(pixel(top.x(), top.y())));
    EXPECT_TRUE(isBlue(pixel(bottom.x(), bottom.y())));
    w->CW_MouseUp(500, 500);
    EXPECT_EQ(w->el_rcw_state, 1);

    // Counter-clockwise twice from 1 gives -1: the same page as three clockwise turns.
    w->CCW_MouseDown(0, 0);
    w->CCW_MouseUp(0, 0);
    w->CCW_MouseDown(0, 0);
    EXPECT_EQ(w->event_rot, -1);
    EXPECT_EQ(w->el_rccw_state, 2);
    EXPECT_TRUE(isBlue(pixel(top.x(), top.y())));
    EXPECT_TRUE(isRed(pixel(bottom.x(), bottom.y())));
    w->CCW_MouseUp(0, 0);
    EXPECT_EQ(w->el_rccw_state, 1);

    // Paging keeps the turn; a click in the strip would set it back to 0.
    for (int i = 0; i < 5; ++i)
        w->CW_MouseDown(0, 0);
    EXPECT_EQ(w->event_rot, 4);
    EXPECT_TRUE(isRed(pixel(r.left() + r.width() / 4, r.center().y())));
}

TEST_F(EventPage, PrintSendsEveryPageOfTheFileToItsOwnSheet) {
    loadImage();
    w->event_cell = 1;
    writeLayout("Three", {"COMMENT", "PAGE_COUNT 3", box(0, 0, 100), "NEW_PAGE", box(0, 0, 100),
                          "NEW_PAGE", box(0, 0, 100), "NEW_PAGE", "END"});
    choose("Three");
    const QString pdf = home->path() + "/event.pdf";
    dialogs->answerPrint([pdf](QPrinter& printer) {
        printer.setFromTo(2, 2); // the dialog's range is not consulted
        return testing_support::printToPdf(pdf)(printer);
    });
    w->print_event_layout();
    EXPECT_EQ(pdfPages(pdf), 3);
    EXPECT_FALSE(w->canvas_buffer);
    EXPECT_TRUE(w->window_refresh);

    // A cancelled dialog prints nothing.
    QFile::remove(pdf);
    dialogs->answerPrint(false);
    w->print_event_layout();
    EXPECT_FALSE(QFile::exists(pdf));

    // Before an image is chosen no print dialog is shown.
    dialogs->clear();
    w->event_cell = 0;
    w->print_event_layout();
    EXPECT_TRUE(dialogs->asked().empty());
}

// The preview shows each box's picture where the print puts it: the
// picture's edges on the canvas, brought back to points, lie within a point
// of the printed ones, whatever the box's place and size.
TEST_F(EventPage, ThePreviewShowsEachPictureWhereThePrintPutsIt) {
    const QString dir = home->path() + "/pictures";
    QDir().mkpath(dir);
    QImage photo(1500, 1000, QImage::Format_RGB32);
    photo.fill(Qt::red);
    ASSERT_TRUE(photo.save(dir + "/red.png"));
    w->Load_folder(dir);
    ASSERT_EQ(w->I_count, 1);
    w->event_cell = 1;
    // The pixels the picture covers at least half of: its edges to half a pixel.
    const auto redBounds = [](const QImage& image) {
        QRect r;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGreen(image.pixel(x, y)) < 128) r |= QRect(x, y, 1, 1);
        return r;
    };
    const QRect boxes[] = {{100, 100, 300, 300},
                           {37, 53, 201, 133},
                           {251, 419, 177, 301},
                           {13, 607, 555, 199},
                           {300, 20, 61, 95}};
    int n = 0;
    for (const QRect& box : boxes) {
        SCOPED_TRACE(QString("box %1,%2 %3 x %4")
                         .arg(box.x())
                         .arg(box.y())
                         .arg(box.width())
                         .arg(box.height())
                         .toStdString());
        const QString name = QString("Box %1").arg(++n);
        writeLayout(name, {"PAGE_COUNT 1",
                           QString("BOX %1,%2,%3,%4,0,0,0,1,1,NONE,0,NONE,0")
                               .arg(box.x())
                               .arg(box.y())
                               .arg(box.width())
                               .arg(box.height()),
                           "NEW_PAGE"});
        choose(name);
        ASSERT_TRUE(w->canvas_buffer);
        const QRect shown = redBounds(w->canvas_buffer->image());
        ASSERT_FALSE(shown.isEmpty());
        const double sx = double(w->pagesetup->Width()) / w->event_layout_cv->width();
        const double sy = double(w->pagesetup->Height()) / w->event_layout_cv->height();

        const QString pdf = home->path() + "/" + name + ".pdf";
        dialogs->answerPrint(testing_support::printToPdf(pdf));
        w->print_event_layout();
        // Drawn at four pixels a point, the printed edges are known to a quarter point.
        const QImage page = testing_support::pdfPage(pdf, 288);
        ASSERT_FALSE(page.isNull()) << "pdftoppm draws the printed page";
        const QRect ink = redBounds(page);
        const QRectF printed(QPointF(ink.left() / 4.0 + w->pagesetup->PageLeft(),
                                     ink.top() / 4.0 + w->pagesetup->PageTop()),
                             QSizeF(ink.width() / 4.0, ink.height() / 4.0));
        EXPECT_NEAR(shown.left() * sx, printed.left(), 1.0);
        EXPECT_NEAR((shown.right() + 1) * sx, printed.right(), 1.0);
        EXPECT_NEAR(shown.top() * sy, printed.top(), 1.0);
        EXPECT_NEAR((shown.bottom() + 1) * sy, printed.bottom(), 1.0);
    }
}

// A paper chosen in the print dialog other than the page setup's is the paper
// printed; the event page is shrunk to fit it, so no box is cut off.
TEST_F(EventPage, PrintOnASmallerPaperKeepsEveryBoxWhole) {
    loadImage();
    w->event_cell = 1;
    w->pagesetup->setPageLayout(
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
    writeLayout("Corner", {"PAGE_COUNT 1", box(560, 380, 200), "NEW_PAGE"});
    choose("Corner");
    const QString pdf = home->path() + "/a4.pdf";
    dialogs->answerPrint(testing_support::printToPdf(
        pdf, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0))));
    w->print_event_layout();
    const QImage page = testing_support::pdfPage(pdf);
    ASSERT_FALSE(page.isNull()) << "pdftoppm draws the printed page";
    EXPECT_EQ(page.size(), QSize(595, 842));
    // The picture of 2:1 fills the width of its box.
    const QRect picture = testing_support::inkBounds(page);
    const double k = 595.0 / 792;
    EXPECT_NEAR(picture.left(), 560 * k, 2);
    EXPECT_NEAR(picture.width(), 200 * k, 2);
    EXPECT_NEAR(double(picture.width()) / picture.height(), 2.0, 0.05);
}

// A file beyond what a layout can use is refused whole with one message
// naming it, as choosing it shows, and the window goes on at once: nothing of
// the file reaches the comment, the pages or the preview, and printing it
// says why it cannot be printed.
TEST_F(EventPage, AFileBeyondWhatALayoutCanUseIsRefusedWithOneMessage) {
    loadImage();
    w->event_cell = 1;
    const QByteArray boxLine = box(0, 0, 100).toLatin1() + '\n';
    const auto boxes = [&boxLine](int n) {
        QByteArray text = "COMMENT boxes\nPAGE_COUNT 1\n";
        for (int i = 0; i < n; ++i)
            text += boxLine;
        return text + "NEW_PAGE\nEND\n";
    };
    struct Row {
        const char* name;
        QByteArray text;
        QString why;
    };
    const Row rows[] = {
        {"Long comment",
         "COMMENT " + QByteArray(10 << 20, 'x') + "\nPAGE_COUNT 1\n" + boxLine + "NEW_PAGE\nEND\n",
         "It Is Larger Than The 1 MB An Event Layout Can Use."},
        {"Many boxes", boxes(200000), "It Is Larger Than The 1 MB An Event Layout Can Use."},
        {"A hundred boxes", boxes(100),
         "It Holds 100 Boxes, More Than The 99 An Event Layout Can Use."},
        {"Wide comment",
         "COMMENT " + QByteArray(4092, 'x') + "\nPAGE_COUNT 1\n" + boxLine + "END\n",
         "Its Line 1 Holds 4100 Characters, More Than The 4096 A Line Of An Event Layout Can Use."},
        {"Many lines", "COMMENT\nPAGE_COUNT 1\n" + boxLine + QByteArray(4094, '\n') + "END\n",
         "It Holds 4098 Lines, More Than The 4096 An Event Layout Can Use."},
    };
    writeLayout("Fits", {"COMMENT fits", "PAGE_COUNT 2", box(0, 0, 100), "NEW_PAGE", "NEW_PAGE"});
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QDir().mkpath(layouts);
        ASSERT_TRUE(writeText(layouts + "/" + r.name, r.text));
        choose("Fits");
        ASSERT_EQ(w->comment_field->toPlainText(), "fits");
        dialogs->clear();
        select(r.name);
        EXPECT_EQ(dialogs->messages(), QStringList{"The Event Layout Cannot Be Used:\n" + layouts +
                                                   "/" + r.name + "\n" + r.why});
        EXPECT_EQ(w->comment_field->toPlainText(), QString());
        EXPECT_FALSE(w->event_layout_sb->isEnabled());
        const QRect first = onCanvas(0, 0, 100, 100);
        EXPECT_TRUE(isWhite(pixel(first.left() + first.width() / 4, first.center().y())));

        // Shown again for the strip's click, it is not told again.
        w->event_layout_change();
        EXPECT_EQ(dialogs->messages().size(), 1);

        dialogs->clear();
        const QString pdf = home->path() + "/refused.pdf";
        dialogs->answerPrint(testing_support::printToPdf(pdf));
        w->print_event_layout();
        EXPECT_EQ(dialogs->messages(), QStringList{"The Event Layout \"" + QString(r.name) +
                                                   "\" Could Not Be Printed: " + r.why});
        EXPECT_FALSE(QFile::exists(pdf));
        QFile::remove(layouts + "/" + r.name);
    }
}

TEST_F(EventPage, PrintPutsAllBoxesOnOneSheetWithoutAPageCount) {
    loadImage();
    w->event_cell = 1;
    writeLayout("Loose",
                {"COMMENT", box(0, 0, 100), "NEW_PAGE", box(0, 0, 100), "NEW_PAGE", "END"});
    choose("Loose");
    const QString pdf = home->path() + "/loose.pdf";
    dialogs->answerPrint(testing_support::printToPdf(pdf));
    w->print_event_layout();
    EXPECT_EQ(pdfPages(pdf), 1);
}

TEST_F(EventPage, APrintThatCannotStartSaysWhyInOneMessageAndTheProgramGoesOn) {
    loadImage();
    w->event_cell = 1;
    const QString pdf = home->path() + "/failed.pdf";
    const QString nowhere = home->path() + "/no such folder/failed.pdf";
    const QString layout = layouts + "/Once";
    // File > Print, its items brought up to date as opening the menu does.
    const auto printFromMenu = [this] {
        w->Event_EnableMenuItems();
        Menu::instance().item("FilePrint")->trigger();
    };
    struct Row {
        const char* what;
        std::function<void()> spoil;
        QString pdf;
        QString message;
    };
    const Row rows[] = {
        {"event file removed after it was chosen", [&] { QFile::remove(layout); }, pdf,
         "The Event Layout \"Once\" Could Not Be Printed: The File Does Not Exist."},
        {"event file made a folder",
         [&] {
             QFile::remove(layout);
             QDir().mkpath(layout);
         },
         pdf, "The Event Layout \"Once\" Could Not Be Printed: It Is Not A Regular File."},
        {"printer cannot open its output", [] {}, nowhere,
         "The Event Layout \"Once\" Could Not Be Printed: The Printer Could Not Write The File \"" +
             nowhere + "\": Its Folder Does Not Exist."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        QDir(layout).removeRecursively();
        writeLayout("Once", {"COMMENT", "PAGE_COUNT 1", box(0, 0, 100), "NEW_PAGE", "END"});
        choose("Once");
        r.spoil();
        dialogs->clear();
        dialogs->answerPrint(testing_support::printToPdf(r.pdf));
        printFromMenu();
        EXPECT_EQ(dialogs->messages(), QStringList{r.message});
        EXPECT_FALSE(QFile::exists(pdf));
        EXPECT_FALSE(rotate::exists());
        EXPECT_FALSE(AppExists() && App().quitRequested());
    }
    // The program goes on: the same layout prints once it can be read.
    QDir(layout).removeRecursively();
    writeLayout("Once", {"COMMENT", "PAGE_COUNT 1", box(0, 0, 100), "NEW_PAGE", "END"});
    choose("Once");
    dialogs->clear();
    dialogs->answerPrint(testing_support::printToPdf(pdf));
    printFromMenu();
    EXPECT_TRUE(dialogs->messages().isEmpty());
    EXPECT_EQ(pdfPages(pdf), 1);
}

TEST_F(EventPage, AnUnreadableMaskLeavesItsBoxOutOfPreviewAndPrintWithOneMessage) {
    loadImage();
    w->event_cell = 1;
    w->mask_loaded = true;
    w->mask_count = 2;
    // Their thumbnails, made while the files could be read, show the whole picture.
    auto opaque = std::make_shared<Picture>(10, 10);
    opaque->image().fill(Qt::black);
    w->mask_file[1] = home->path() + "/Image Masks/Gone.tif";
    w->mask_buff[1] = opaque;
    w->mask_file[2] = home->path() + "/Image Masks/Damaged.tif";
    w->mask_buff[2] = opaque;
    QDir().mkpath(home->path() + "/Image Masks");
    writeText(w->mask_file[2], "II*\0 cut short");
    writeLayout("Masked", {"COMMENT", "PAGE_COUNT 2", box(0, 0, 100, "Gone.tif"), box(0, 200, 100),
                           "NEW_PAGE", box(0, 0, 100, "Damaged.tif"), "NEW_PAGE", "END"});
    choose("Masked");
    // The preview leaves out what the print leaves out, and shows the rest.
    const QRect gone = onCanvas(0, 0, 100, 100), plain = onCanvas(0, 200, 100, 100);
    EXPECT_TRUE(isWhite(pixel(gone.left() + gone.width() / 4, gone.center().y())));
    EXPECT_TRUE(isRed(pixel(plain.left() + plain.width() / 4, plain.center().y())));
    w->event_layout_cv_MouseWheel(0, 0, 0, 1);
    EXPECT_TRUE(isWhite(pixel(gone.left() + gone.width() / 4, gone.center().y())))
        << "the damaged mask's box on page 2";
    EXPECT_TRUE(dialogs->messages().isEmpty());
    const QString pdf = home->path() + "/masked.pdf";
    dialogs->answerPrint(testing_support::printToPdf(pdf));
    w->print_event_layout();
    // Both sheets were printed, and the program goes on.
    EXPECT_EQ(pdfPages(pdf), 2);
    EXPECT_FALSE(AppExists() && App().quitRequested());
    ASSERT_EQ(dialogs->messages().size(), 1);
    const QString m = dialogs->messages()[0];
    EXPECT_TRUE(m.startsWith("2 Boxes Of The Event Layout \"Masked\" Were Left Out:"))
        << m.toStdString();
    EXPECT_TRUE(
        m.contains("Box 1: The Mask \"Gone.tif\" Cannot Be Read: The File Does Not Exist."));
    EXPECT_TRUE(m.contains("Box 3: The Mask \"Damaged.tif\" Cannot Be Read: It Is Not A Picture"));
    EXPECT_FALSE(m.contains("memory"));
}

TEST_F(EventPage, CropFractionsBeyondThePictureArePrintedAsThePictureHoldsIt) {
    loadImage();
    w->event_cell = 1;
    // About a hundred bytes asking for a box picture of 6 million by 3 million pixels.
    writeLayout("Hostile", {"PAGE_COUNT 1", "BOX 0,0,200,100,0,0,0,100000,100000,NONE,0,NONE,0",
                            "BOX 0,200,200,100,0,0,0,1e999,1,NONE,0,NONE,0", "NEW_PAGE"});
    choose("Hostile");
    const QString pdf = home->path() + "/hostile.pdf";
    dialogs->answerPrint(testing_support::printToPdf(pdf));
    w->print_event_layout();
    EXPECT_EQ(pdfPages(pdf), 1);
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().value(0).toStdString();
    EXPECT_FALSE(AppExists() && App().quitRequested());

    // The same box in the preview shows the whole picture, red half then blue half.
    w->window_refresh = true;
    w->panel_event_layout(1);
    const QRect r = onCanvas(0, 0, 200, 100);
    EXPECT_TRUE(isRed(pixel(r.left() + r.width() / 4, r.center().y())));
    EXPECT_TRUE(isBlue(pixel(r.left() + 3 * r.width() / 4, r.center().y())));
}

TEST_F(EventPage, PrintModeFillsTheBoxFromTheImageFileInPoints) {
    loadImage();
    w->event_cell = 1;
    QImage sheet(400, 400, QImage::Format_RGB32); // one pixel a point
    sheet.fill(Qt::white);
    eventlayout::EventBox b;
    b.x = 10;
    b.y = 10;
    b.w = 200;
    b.h = 200;
    b.cw = b.ch = 1;
    b.mask_name = b.overlay_name = "NONE";
    {
        QPainter page(&sheet);
        veluma::PrintSheet printed(&page);
        const effects::PageOutputRun printer = testing_support::outputRun(*w, veluma::kPrinter);
        EXPECT_EQ(w->fill_event_box(b, &printer, &printed), QString());
    }
    // The 2:1 picture spans the box's width, centred in its height.
    EXPECT_TRUE(isRed(sheet.pixelColor(60, 110)));
    EXPECT_TRUE(isBlue(sheet.pixelColor(160, 110)));
    EXPECT_TRUE(isWhite(sheet.pixelColor(60, 40)));
    EXPECT_DOUBLE_EQ(w->Scale, 200.0 / 60);
    EXPECT_EQ(rotate::instance().status->text(), "Spooling Image To Printer");

    // An image file that cannot be read prints the red error picture in its place.
    w->g_file2[1] = home->path() + "/pictures/gone.jpg";
    sheet.fill(Qt::white);
    {
        QPainter page(&sheet);
        veluma::PrintSheet printed(&page);
        const effects::PageOutputRun printer = testing_support::outputRun(*w, veluma::kPrinter);
        EXPECT_EQ(w->fill_event_box(b, &printer, &printed), QString());
    }
    EXPECT_TRUE(isRed(sheet.pixelColor(160, 90)));
    rotate::closeInstance();
}

namespace {

class WriteEventFile : public EventPage {
  protected:
    void addFrame(int page, int x, int y, float width, float height, int rot, float cx, float cy,
                  float cw, float ch, int mask, int rotM, int over, int rotO) {
        const int slot = veluma::takeFrameSlot(*w);
        ASSERT_GT(slot, 0);
        w->box[slot]->loader(page, x, y, rot, width, height, 1, mask, rotM, cx, cy, cw, ch, over,
                             rotO, "caption");
    }

    QByteArray written(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(WriteEventFile, OkWritesTheExampleLayoutLineForLine) {
    w->mask_file[3] = "/libraries/Image Masks/Soft Oval.tif";
    w->overlay_file[2] = "/libraries/Image Overlays/Gold Frame.tif";
    addFrame(1, 36, 36, 288, 432, 0, 0, 0, 1, 1, 0, 0, 0, 0);
    addFrame(1, 342, 36, 216, 288, -1, 0.125f, 0, 0.75f, 1, 3, -1, 0, 0);
    addFrame(2, 18, 90, 540, 360, 2, 0, 0.25f, 1, 0.5f, 0, 0, 2, 1);
    w->page_layout_sb->setMaximum(2);

    Event_comment::showDialog();
    Event_comment& d = Event_comment::instance();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.windowTitle(), "Write An Event File");
    EXPECT_EQ(d.EditField1->toPlainText(), "Add Your Comment Here");
    d.EditField1->setPlainText("Wedding set, two pages");
    const QString path = home->path() + "/Wedding";
    dialogs->answerPath(path);
    d.PushButton1->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(written(path),
              QByteArray("COMMENT Wedding set, two pages\n"
                         "PAGE_COUNT 2\n"
                         "BOX 36,36,288,432,0,0,0,1,1,NONE,0,NONE,0\n"
                         "BOX 342,36,216,288,3,0.125,0,0.75,1,Soft Oval.tif,-1,NONE,0\n"
                         "NEW_PAGE\n"
                         "BOX 18,90,540,360,2,0,0.25,1,0.5,NONE,0,Gold Frame.tif,1\n"
                         "NEW_PAGE\n"
                         "END\n"));

    // The window comes back with the comment it was left with.
    Event_comment::showDialog();
    EXPECT_EQ(&Event_comment::instance(), &d);
    EXPECT_EQ(d.EditField1->toPlainText(), "Wedding set, two pages");
}

TEST_F(WriteEventFile, FramesGoToTheirPagesInListOrderAndEmptyPagesKeepTheirPageEnd) {
    addFrame(2, 1, 1, 10, 10, 0, 0, 0, 1, 1, 0, 0, 0, 0);
    addFrame(1, 2, 2, 10, 10, -3, 0, 0, 1, 1, 0, 0, 0, 0);
    addFrame(4, 9, 9, 10, 10, 0, 0, 0, 1, 1, 0, 0, 0, 0); // beyond the page count: not written
    addFrame(2, 3, 3, 10, 10, 5, 0, 0, 1, 1, 0, 0, 0, 0);
    w->page_layout_sb->setMaximum(3);
    Event_comment& d = Event_comment::instance();
    d.EditField1->setPlainText("two\nlines");
    const QString path = home->path() + "/Pages";
    dialogs->answerPath(path);
    d.PushButton1_Action();
    EXPECT_EQ(written(path), QByteArray("COMMENT two\nlines\nPAGE_COUNT 3\n"
                                        "BOX 2,2,10,10,1,0,0,1,1,NONE,0,NONE,0\nNEW_PAGE\n"
                                        "BOX 1,1,10,10,0,0,0,1,1,NONE,0,NONE,0\n"
                                        "BOX 3,3,10,10,1,0,0,1,1,NONE,0,NONE,0\nNEW_PAGE\n"
                                        "NEW_PAGE\nEND\n"));
}

TEST_F(WriteEventFile, NothingIsWrittenWithoutFramesOrWhenTheSaveIsCancelled) {
    Event_comment& d = Event_comment::instance();
    d.PushButton1_Action();
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(dialogs->asked().empty());

    addFrame(1, 0, 0, 10, 10, 0, 0, 0, 1, 1, 0, 0, 0, 0);
    w->page_layout_sb->setMaximum(1);
    d.show();
    d.PushButton1_Action(); // the save dialog answers cancel
    ASSERT_EQ(dialogs->asked().size(), 1u);
    EXPECT_EQ(dialogs->asked()[0].kind, "save");
    EXPECT_TRUE(QDir(home->path()).entryList({"My Info*"}).isEmpty());

    // Cancel only hides the window, keeping its text.
    d.show();
    d.EditField1->setPlainText("kept");
    d.PushButton2->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.EditField1->toPlainText(), "kept");
}

TEST_F(WriteEventFile, AFileSavedIntoTheLayoutsFolderIsListedAndPreviewed) {
    loadImage();
    w->event_cell = 1;
    addFrame(1, 0, 0, 100, 100, 0, 0, 0, 1, 1, 0, 0, 0, 0);
    addFrame(2, 200, 0, 100, 100, 0, 0, 0, 1, 1, 0, 0, 0, 0);
    w->page_layout_sb->setMaximum(2);
    QDir().mkpath(layouts);
    dialogs->answerPath(layouts + "/Saved");
    Event_comment::instance().PushButton1_Action();

    choose("Saved");
    EXPECT_EQ(w->comment_field->toPlainText(), "Add Your Comment Here");
    EXPECT_EQ(w->e_page_status->text(), "Page 1 of 2");
    const QRect first = onCanvas(0, 0, 100, 100);
    EXPECT_TRUE(isRed(pixel(first.left() + first.width() / 4, first.center().y())));
}

namespace {

// The shipped event layouts, copied in as a first start copies them, filled
// with a portrait photograph of one colour.
class ShippedLayouts : public EventPage {
  protected:
    void SetUp() override {
        EventPage::SetUp();
        QDir(home->appFolder()).removeRecursively();
        ASSERT_TRUE(veluma::prepareApplicationFolder(MyApp::shippedDataFolder()));
        QDir().mkpath(home->appFolder() + "/Commands/cache");
        const QString dir = home->path() + "/portrait";
        QDir().mkpath(dir);
        QImage photo(200, 300, QImage::Format_RGB32);
        photo.fill(QColor(20, 160, 40));
        ASSERT_TRUE(photo.save(dir + "/portrait.jpg"));
        w->Load_folder(dir);
        ASSERT_EQ(w->I_count, 1);
        w->event_cell = 1;
        // The paper the shipped layouts are made for, with a narrow margin.
        w->pagesetup->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                                QMarginsF(10, 10, 10, 10), QPageLayout::Point));
        w->setup_canvas5();
    }

    static bool isPhoto(QColor c) { return c.green() > 120 && c.red() < 70 && c.blue() < 90; }

    // Points well inside the box: its centre and four points 15% in from its corners.
    static std::vector<QPoint> probes(const QRect& r) {
        const auto at = [&r](double fx, double fy) {
            return QPoint(r.left() + int(r.width() * fx), r.top() + int(r.height() * fy));
        };
        return {at(0.5, 0.5), at(0.15, 0.15), at(0.85, 0.15), at(0.15, 0.85), at(0.85, 0.85)};
    }
};

// The paper of a page in points of its printable area.
QRectF paperOf(const QPageLayout& layout) {
    const QRectF paint = layout.paintRectPoints();
    return QRectF(-paint.left(), -paint.top(), layout.fullRectPoints().width(),
                  layout.fullRectPoints().height());
}

} // namespace

// Each shipped layout is well formed, lies on Letter and A4 paper, and fills
// every box of every page with the photograph, on screen and in print.
TEST_F(ShippedLayouts, EveryLayoutReadsCleanlyAndFillsEveryBox) {
    const QString libraries = home->appFolder();
    const QStringList files = QDir(layouts).entryList(QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 5);
    const QPageLayout papers[] = {
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10)),
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10))};
    bool someMask = false;
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        QStringList lines;
        ASSERT_TRUE(eventlayout::readTextLines(layouts + "/" + name, lines));
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();

        // The form: comment, page count, box lines and page ends, end line.
        ASSERT_GE(lines.size(), 4);
        EXPECT_TRUE(lines.first().startsWith("COMMENT "));
        EXPECT_EQ(lines.last(), "END");
        const int pageCount = eventlayout::pageCountValue(lines[1]);
        EXPECT_TRUE(lines[1].startsWith("PAGE_COUNT "));
        EXPECT_EQ(lines.count("NEW_PAGE"), pageCount);
        std::vector<std::vector<eventlayout::EventBox>> pages(1);
        for (const QString& line : lines.mid(2, lines.size() - 3)) {
            EXPECT_FALSE(line.contains('/')) << line.toStdString();
            if (line == "NEW_PAGE") {
                pages.emplace_back();
                continue;
            }
            ASSERT_TRUE(line.startsWith("BOX ")) << line.toStdString();
            const QStringList fields = line.mid(4).split(',');
            ASSERT_EQ(fields.size(), 13) << line.toStdString();
            for (int i : {0, 1, 2, 3, 4, 10, 12}) {
                bool ok = false;
                fields[i].toInt(&ok);
                EXPECT_TRUE(ok) << "field " << i + 1 << " of " << line.toStdString();
            }
            const eventlayout::EventBox b = eventlayout::splitBoxLine(line);
            EXPECT_GE(b.rot, 0);
            EXPECT_LE(b.rot, 3);
            EXPECT_GT(b.w, 0);
            EXPECT_GT(b.h, 0);
            EXPECT_TRUE(b.cx >= 0 && b.cw > 0 && b.cx + b.cw <= 1.0001f) << line.toStdString();
            EXPECT_TRUE(b.cy >= 0 && b.ch > 0 && b.cy + b.ch <= 1.0001f) << line.toStdString();
            for (const QPageLayout& paper : papers)
                EXPECT_TRUE(paperOf(paper).contains(QRectF(b.x, b.y, b.w, b.h)))
                    << line.toStdString() << " on " << paper.pageSize().name().toStdString();
            if (b.mask_name != "NONE") {
                EXPECT_TRUE(QFileInfo::exists(libraries + "/Image Masks/" + b.mask_name));
            }
            if (b.overlay_name != "NONE") {
                EXPECT_TRUE(QFileInfo::exists(libraries + "/Image Overlays/" + b.overlay_name));
            }
            someMask |= b.mask_name != "NONE" && b.overlay_name != "NONE";
            pages.back().push_back(b);
        }
        pages.pop_back(); // after the last page end
        ASSERT_EQ(int(pages.size()), pageCount);

        // On screen: every page shown, every box filled with the photograph.
        choose(name);
        EXPECT_EQ(w->e_page_status->text(), QString("Page 1 of %1").arg(pageCount));
        for (int page = 1; page <= pageCount; ++page) {
            w->event_layout_sb->setValue(page);
            for (const eventlayout::EventBox& b : pages[page - 1])
                for (const QPoint& p : probes(onCanvas(b.x, b.y, b.w, b.h)))
                    EXPECT_TRUE(isPhoto(pixel(p.x(), p.y())))
                        << "page " << page << " box at " << b.x << "," << b.y;
        }

        // In print: each box drawn from the image file onto a sheet, one pixel a point.
        for (const auto& page : pages) {
            QImage sheet(w->pagesetup->Width(), w->pagesetup->Height(), QImage::Format_RGB32);
            sheet.fill(Qt::white);
            {
                QPainter painter(&sheet);
                veluma::PrintSheet printed(&painter);
                const effects::PageOutputRun printer =
                    testing_support::outputRun(*w, veluma::kPrinter);
                for (const eventlayout::EventBox& b : page)
                    EXPECT_EQ(w->fill_event_box(b, &printer, &printed), QString());
            }
            for (const eventlayout::EventBox& b : page)
                for (const QPoint& p : probes(QRect(b.x, b.y, b.w, b.h))) {
                    if (sheet.rect().contains(p)) {
                        EXPECT_TRUE(isPhoto(sheet.pixelColor(p))) << "printed box at " << b.x;
                    }
                }
        }
    }
    EXPECT_TRUE(someMask) << "one layout shows a mask with an overlay";
    EXPECT_TRUE(dialogs->messages().isEmpty());
    rotate::closeInstance();
}

namespace {

// How much of a pixel the photograph, or an overlay's line, covers: 0 on
// the white ground, 1 on the photograph's green.
double cover(QRgb c) {
    return std::clamp((255.0 - qRed(c)) / (255 - 20), 0.0, 1.0);
}

struct CoverGap {
    double gap = 0; // how far the preview's cover lies outside the print's
    QPoint at;      // where, in pixels of the compared size
};

// The preview's page picture and the printed page (drawn at dpi) over one
// box, both brought to `size` by averaging all each pixel covers. Each pixel
// of the preview is held against the print's pixels a pixel either side, so
// a box placed a pixel apart or an edge split otherwise between two pixels
// counts for nothing; an edge the preview blurs or moves further does.
CoverGap coverGap(const QImage& preview, const QRect& onCanvas, const QImage& printed, int dpi,
                  const veluma::PrinterSetup& page, QSize size) {
    const double sx = double(page.Width()) / preview.width();
    const double sy = double(page.Height()) / preview.height();
    const double k = dpi / 72.0;
    const QRect onPaper(
        QPoint(int(std::lround((onCanvas.left() * sx - page.PageLeft()) * k)),
               int(std::lround((onCanvas.top() * sy - page.PageTop()) * k))),
        QPoint(int(std::lround(((onCanvas.right() + 1) * sx - page.PageLeft()) * k)),
               int(std::lround(((onCanvas.bottom() + 1) * sy - page.PageTop()) * k))) -
            QPoint(1, 1));
    const QImage shown =
        preview.copy(onCanvas).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage paper =
        printed.copy(onPaper).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    CoverGap worst;
    for (int y = 1; y + 1 < size.height(); ++y)
        for (int x = 1; x + 1 < size.width(); ++x) {
            double low = 1, high = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const double c = cover(paper.pixel(x + dx, y + dy));
                    low = std::min(low, c);
                    high = std::max(high, c);
                }
            const double c = cover(shown.pixel(x, y));
            const double gap = std::max({low - c, c - high, 0.0});
            if (gap > worst.gap) worst = {gap, QPoint(x, y)};
        }
    return worst;
}

} // namespace

// The preview takes each box's picture through the steps the print takes, in
// their order, its mask and overlay turned before they are brought to the
// box's pixels: a turned mask on a landscape or a portrait photograph cuts the
// preview as it cuts the paper, as sharply as the preview's pixels allow, on a
// window of any size.
TEST_F(ShippedLayouts, ThePreviewShowsEachMaskAsThePrintCutsIt) {
    const QString wide = home->path() + "/landscape";
    QDir().mkpath(wide);
    QImage photo(3000, 2000, QImage::Format_RGB32);
    photo.fill(QColor(20, 160, 40));
    ASSERT_TRUE(photo.save(wide + "/landscape.jpg"));
    w->print_dpi = 360;
    w->Load_folder(wide);
    ASSERT_EQ(w->I_count, 2) << "the portrait photograph, then the landscape one";
    w->show();
    const QStringList files = QDir(layouts).entryList(QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 5);
    constexpr int kDpi = 300;
    // The first box that names a mask loads the libraries, handing the event
    // loop turns on the way; the pages compared are drawn after that.
    w->event_cell = 1;
    choose(files.first());
    ASSERT_TRUE(w->mask_loaded && w->overlay_loaded);
    // The window as it opens, and enlarged as on a large screen: the bigger
    // the page on the screen, the finer the preview must cut.
    for (const QSize window : {w->size(), QSize(1600, 1200)}) {
        w->resize(window);
        ASSERT_TRUE(QTest::qWaitFor(
            [this, window] { return !w->contact_mouse_down && w->size() == window; }));
        for (const int cell : {1, 2}) {
            w->event_cell = cell;
            for (const QString& name : files) {
                SCOPED_TRACE((QFileInfo(w->g_file2[cell]).fileName() + ", " + name + ", window " +
                              QString::number(window.width()))
                                 .toStdString());
                choose(name);
                ASSERT_TRUE(w->canvas_buffer);
                const QImage preview = w->canvas_buffer->image();
                const QString pdf = home->path() + "/" + name + ".pdf";
                dialogs->answerPrint(testing_support::printToPdf(pdf));
                // The print's progress window took the keyboard last time.
                QApplication::setActiveWindow(w);
                ASSERT_TRUE(QTest::qWaitForWindowActive(w));
                QWidget* focus = QApplication::focusWidget();
                QTest::keyClick(focus ? focus : w, Qt::Key_P, Qt::ControlModifier);
                const QImage printed = testing_support::pdfPage(pdf, kDpi);
                ASSERT_FALSE(printed.isNull()) << "pdftoppm draws the printed page";

                QStringList lines;
                ASSERT_TRUE(eventlayout::readTextLines(layouts + "/" + name, lines));
                eventlayout::PreviewPageWalk walk(1);
                for (const QString& line : lines) {
                    if (!walk.isPageBox(line)) continue;
                    const eventlayout::EventBox b = eventlayout::splitBoxLine(line);
                    // The box picture the preview composes from the
                    // photograph's preview: where it is coarser than the
                    // canvas, the two are compared at its resolution.
                    const Picture shown = w->Thumb_buff[cell]->picture();
                    const eventlayout::BoxRect crop = eventlayout::cropRect(
                        shown.Width(), shown.Height(), b.cx, b.cy, b.cw, b.ch);
                    const int pictureWidth = veluma::turnsAcross(b.rot) ? crop.h : crop.w;
                    const int pictureHeight = veluma::turnsAcross(b.rot) ? crop.w : crop.h;
                    const eventlayout::BoxRect fitted = eventlayout::previewRect(
                        eventlayout::fitInBox(pictureWidth, pictureHeight, {b.x, b.y, b.w, b.h})
                            .rect,
                        w->pagesetup->Width(), w->pagesetup->Height(), preview.width(),
                        preview.height());
                    const double k = std::min(1.0, double(pictureWidth) / fitted.w);
                    // The box with a margin round its edges, on the canvas
                    // within its outline ring.
                    const QRect box = onCanvas(b.x, b.y, b.w, b.h).adjusted(-2, -2, 2, 2) &
                                      preview.rect().adjusted(1, 1, -1, -1);
                    const QSize size(int(box.width() * k), int(box.height() * k));
                    const CoverGap gap = coverGap(preview, box, printed, kDpi, *w->pagesetup, size);
                    EXPECT_LT(gap.gap, 0.15)
                        << "box at " << b.x << "," << b.y << ": at " << gap.at.x() << ","
                        << gap.at.y() << " of " << size.width() << "x" << size.height();
                }
            }
        }
    }
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join("|").toStdString();
}

// A layout that runs off the paper in force says so once, naming the layout
// and the paper, when the preview shows it and again when it is printed; not
// for another page, turn or redraw, and not at all on a paper it fits.
TEST_F(ShippedLayouts, ALayoutOffThePaperSaysSoOnceInThePreviewAndOnceInPrint) {
    struct Row {
        QPageSize::PageSizeId size;
        QPageLayout::Orientation orientation;
        QString message; // empty: it fits
    };
    const QString head = "The Event Layout \"Two 5x7\" Does Not Fit On The Paper ";
    const Row rows[] = {
        {QPageSize::Letter, QPageLayout::Landscape,
         head + "\"Letter Landscape\": Box 2 Lies Outside Its Printable Area And Is Cut Off In "
                "Print."},
        {QPageSize::A5, QPageLayout::Portrait,
         head + "\"A5 Portrait\": Boxes 1 And 2 Lie Outside Its Printable Area And Are Cut Off "
                "In Print."},
        {QPageSize::Letter, QPageLayout::Portrait, QString()},
    };
    w->show();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.message.toStdString());
        // File > Page Setup, the paper chosen there: a layout shown already
        // is told at once, another once it is chosen.
        dialogs->clear();
        dialogs->answerPrint(std::function<bool(QPrinter&)>([&r](QPrinter& printer) {
            printer.setPageLayout(QPageLayout(QPageSize(r.size), r.orientation,
                                              QMarginsF(18, 18, 18, 18), QPageLayout::Point));
            return true;
        }));
        w->Event_EnableMenuItems();
        Menu::instance().item("FilePageSetup")->trigger();
        choose("Two 5x7");
        const QStringList told = r.message.isEmpty() ? QStringList() : QStringList{r.message};
        // The message follows the drawing.
        QElapsedTimer waited;
        waited.start();
        while (!told.isEmpty() && dialogs->messages().isEmpty() && waited.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(dialogs->messages().join("|").toStdString(), told.join("|").toStdString());
        // The same layout shown again, turned and repainted: nothing more is said.
        ASSERT_TRUE(w->CW_MouseDown(1, 1));
        w->CW_MouseUp(1, 1);
        w->event_layout_cv->paintIntoBacking();
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs->messages().join("|").toStdString(), told.join("|").toStdString());

        dialogs->clear();
        const QString pdf = home->path() + "/two.pdf";
        dialogs->answerPrint(testing_support::printToPdf(pdf));
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : w, Qt::Key_P, Qt::ControlModifier);
        ASSERT_TRUE(QFileInfo::exists(pdf)) << "printed";
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs->messages().join("|").toStdString(), told.join("|").toStdString());
        QFile::remove(pdf);
    }
}

// A write that fails is told with the file and the reason, whatever the cause.
TEST_F(WriteEventFile, AFileThatCannotBeWrittenIsToldWithItsReason) {
    addFrame(1, 0, 0, 100, 100, 0, 0, 0, 1, 1, 0, 0, 0, 0);
    w->page_layout_sb->setMaximum(1);
    ASSERT_TRUE(writeText(home->path() + "/plainfile", "x"));
    struct Row {
        const char* what;
        QString path;
        rlim_t sizeLimit; // 0: none
    };
    const Row rows[] = {
        {"folder missing", home->path() + "/Image Layouts/My Info", 0},
        {"folder is a file", home->path() + "/plainfile/My Info", 0},
        {"disk full", home->path() + "/My Info", 1024},
    };
    Event_comment& d = Event_comment::instance();
    // Longer than the disk takes, within a line of an event file.
    d.EditField1->setPlainText(QString(4000, 'x'));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        dialogs->clear();
        dialogs->answerPath(r.path);
        d.show();
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        if (r.sizeLimit) {
            rlimit small = old;
            small.rlim_cur = r.sizeLimit;
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        }
        d.PushButton1->click();
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);

        EXPECT_FALSE(QFileInfo::exists(r.path)) << QFileInfo(r.path).size();
        const QStringList messages = dialogs->messages();
        ASSERT_EQ(messages.size(), 1);
        const QString head = "The File Could Not Be Written:\n" + r.path + "\n";
        EXPECT_TRUE(messages[0].startsWith(head)) << messages[0].toStdString();
        EXPECT_GT(messages[0].size(), head.size()) << "the reason is given";
    }
}

// The writer writes no file that the Event Layout page would refuse: a
// comment longer than a line of an event file is told and nothing is written.
TEST_F(WriteEventFile, ACommentLongerThanALayoutCanUseIsToldAndNothingIsWritten) {
    addFrame(1, 0, 0, 100, 100, 0, 0, 0, 1, 1, 0, 0, 0, 0);
    w->page_layout_sb->setMaximum(1);
    const QString path = home->path() + "/Wide";
    dialogs->answerPath(path);
    Event_comment& d = Event_comment::instance();
    d.EditField1->setPlainText(QString(4089, 'x'));
    d.PushButton1->click();
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(dialogs->messages(),
              QStringList{"The Event File Was Not Written:\n" + path +
                          "\nIts Line 1 Holds 4097 Characters, More Than The 4096 A Line Of An "
                          "Event Layout Can Use."});
}

// After Page Setup the preview shows the page on the new paper at once, not
// the old page stretched over the canvas of the new proportions.
TEST_F(EventPage, PageSetupRedrawsThePreviewOnTheNewPaper) {
    loadImage();
    w->event_cell = 1;
    w->pagesetup->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                            QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    w->setup_canvas5();
    writeLayout("Corner",
                {"PAGE_COUNT 1", "BOX 36,36,144,72,0,0,0,1,1,NONE,0,NONE,0", "NEW_PAGE", "END"});
    choose("Corner");

    dialogs->answerPrint(std::function<bool(QPrinter&)>([](QPrinter& printer) {
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                          QMarginsF(0, 0, 0, 0), QPageLayout::Point));
        return true;
    }));
    w->Event_EnableMenuItems();
    Menu::instance().item("FilePageSetup")->trigger();
    ASSERT_EQ(w->pagesetup->Width(), 792);
    const QImage shown = w->event_layout_cv->backing().image();
    ASSERT_GT(shown.width(), shown.height());
    // The photograph fills its box, drawn where the new paper puts it.
    const QRect r = onCanvas(36, 36, 144, 72);
    const int low = r.bottom() - r.height() / 8;
    const QPoint left(r.left() + r.width() / 8, low), right(r.right() - r.width() / 8, low);
    EXPECT_TRUE(isRed(QColor(shown.pixel(left)))) << "the box's left half is the red half";
    EXPECT_TRUE(isBlue(QColor(shown.pixel(right)))) << "the box's right half is the blue half";
}

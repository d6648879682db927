// The shipped Keyline and White Border overlays over a photograph on the
// screen (a page-layout frame, an event box, the Image Adjust preview) against
// the same page printed at full size and reduced to the screen's pixels: the
// overlay's lines are at least as dark on the screen as on the reduced paper,
// never a light band over the photograph; and an overlay turned on its frame
// lies on the screen as it lies on paper.

#include <functional>
#include <vector>

#include <QAction>
#include <QDir>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include "app/menu.h"
#include "app/my_app.h"
#include "eventlayout/event_box_fill.h"
#include "mainwindow/window1.h"
#include "masks/image_adjust_window.h"
#include "pagelayout/canvas_editing.h"
#include "platform/app_folders.h"
#include "platform/canvas.h"
#include "platform/printing.h"
#include "tests/support/one_frame_page.h"
#include "tests/support/test_support.h"

namespace {

// The photograph's grey; the lines of both overlays lie well away from it.
constexpr int kPhoto = 112;
// How much lighter than the reduced paper a screen pixel may be: the
// resampling of two different paths, not a pale line.
constexpr int kTolerance = 12;

class OverlayLines : public testing_support::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(veluma::prepareApplicationFolder(MyApp::shippedDataFolder()));
        QDir().mkpath(home->appFolder() + "/Commands/cache");
        w = &Window1::instance();
        w->thumb_res = 450;
        w->print_dpi = 288;
        const QString dir = home->path() + "/pictures";
        QDir().mkpath(dir);
        QImage photo(1500, 1000, QImage::Format_RGB32);
        photo.fill(qRgb(kPhoto, kPhoto, kPhoto));
        ASSERT_TRUE(photo.save(dir + "/grey.png"));
        w->Load_folder(dir);
        ASSERT_EQ(w->I_count, 1);
        w->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        if (options::exists()) options::destroyInstance();
        ShellTest::TearDown();
    }

    int overlayNumber(const QString& name) {
        w->overlay_load2();
        for (int k = 1; k <= w->overlay_count; ++k)
            if (w->overlay_file[k].endsWith("/" + name)) return k;
        return 0;
    }

    // The page shown, printed from File > Print to a PDF of that name, drawn
    // back at one pixel a point, and where the printable area's corner lies on it.
    QImage printed(const QString& name, QPoint* corner) {
        const QString pdf = home->path() + "/" + name;
        dialogs->answerPrint(testing_support::printToPdf(pdf));
        w->Event_EnableMenuItems();
        Menu::instance().item("FilePrint")->trigger();
        const QImage page = testing_support::pdfPage(pdf);
        *corner = QPoint(-w->pagesetup->PageLeft(), -w->pagesetup->PageTop());
        return page;
    }

    Window1* w = nullptr;
};

struct Measured {
    int lighter = 0;   // how much lighter a screen pixel is than the paper around it, at worst
    int lines = 0;     // the lines that darken the paper
    double ink = 1e9;  // of the screen's darkening over such a line, the least part
    int outermost = 0; // the screen's grey two pixels in from the left edge
};

// Along the middle row and the middle column of a picture on the screen and
// the same picture on paper (one pixel a point) reduced to the screen's
// pixels, leaving out the pixels at each end where the page around blends
// in. Each screen pixel is held against the paper a pixel either side, so
// the two may lie a pixel apart; and each line that darkens the paper is held
// against the darkening of the screen over the same few pixels, which does
// not depend on where the line falls within a pixel.
Measured measure(const QImage& screen, const QRect& onScreen, const QImage& paper,
                 const QRect& onPaper) {
    const QImage reduced = paper.copy(onPaper).scaled(onScreen.size(), Qt::IgnoreAspectRatio,
                                                      Qt::SmoothTransformation);
    Measured m;
    const auto along = [&](int length, const std::function<QPoint(int)>& at) {
        std::vector<int> s, p;
        for (int i = 0; i < length; ++i) {
            const QPoint q = at(i);
            s.push_back(qGray(screen.pixel(onScreen.topLeft() + q)));
            p.push_back(qGray(reduced.pixel(q)));
        }
        constexpr int kReach = 4;
        for (int i = kReach; i < length - kReach; ++i) {
            m.lighter = std::max(m.lighter, s[i] - std::max({p[i - 1], p[i], p[i + 1]}));
            const bool line = p[i] < kPhoto - 20 && p[i] <= p[i - 1] && p[i] < p[i + 1];
            if (!line) continue;
            // Each against its own photograph beside the line.
            const int baseS = std::max(s[i - kReach], s[i + kReach]);
            const int baseP = std::max(p[i - kReach], p[i + kReach]);
            double inkS = 0, inkP = 0;
            for (int d = -kReach; d <= kReach; ++d) {
                inkS += baseS - s[i + d];
                inkP += baseP - p[i + d];
            }
            ++m.lines;
            m.ink = std::min(m.ink, inkS / inkP);
        }
    };
    const int w = onScreen.width(), h = onScreen.height();
    along(w, [h](int x) { return QPoint(x, h / 2); });
    along(h, [w](int y) { return QPoint(w / 2, y); });
    m.outermost = qGray(screen.pixel(onScreen.x() + 2, onScreen.y() + h / 2));
    return m;
}

void expectLinesKept(const char* where, const QString& overlay, const Measured& m) {
    SCOPED_TRACE(std::string(where) + ", " + overlay.toStdString());
    EXPECT_LE(m.lighter, kTolerance) << "the screen shows a band lighter than the paper";
    if (overlay == "Keyline.tif") {
        EXPECT_EQ(m.lines, 4) << "the printed keyline darkens the photograph on four sides";
        EXPECT_GE(m.ink, 0.85) << "a line darkens the screen less than the paper";
    } else {
        EXPECT_GT(m.outermost, 235) << "the border is white on the screen";
    }
}

const QStringList kOverlays = {"Keyline.tif", "White Border.tif"};

} // namespace

TEST_F(OverlayLines, FramesOnThePageCanvasAndInTheImageAdjustPreview) {
    for (const QString& name : kOverlays) {
        SCOPED_TRACE(name.toStdString());
        const int k = overlayNumber(name);
        ASSERT_NE(k, 0);
        testing_support::showOneFramePage(*w, 1, k);
        const QImage canvas = w->page_layout_cv->backing().image();
        ASSERT_EQ(canvas.devicePixelRatio(), 1);
        const veluma::PointsPerPixel f = veluma::editing::windowPointsPerPixel(*w);
        const QRect onCanvas(f.pixelsX(40), f.pixelsY(40), f.pixelsX(400) - f.pixelsX(40),
                             f.pixelsY(280) - f.pixelsY(40));

        QPoint corner;
        const QImage paper = printed("frame.pdf", &corner);
        ASSERT_FALSE(paper.isNull()) << "pdftoppm draws the printed page";
        const QRect onPaper(corner + QPoint(40, 40), QSize(360, 240));
        expectLinesKept("page layout frame", name, measure(canvas, onCanvas, paper, onPaper));

        // The frame's "Overlay Image" command, from its menu on the canvas.
        testing_support::showOneFramePage(*w, 1, k);
        w->selected = 1;
        dialogs->answerMenu("Overlay Image");
        QTest::mouseClick(w->page_layout_cv, Qt::LeftButton, Qt::ControlModifier,
                          onCanvas.center());
        ASSERT_TRUE(options::exists());
        const options& o = options::instance();
        ASSERT_EQ(o.overlay_select, k);
        const QRect inPreview(o.hort, o.vert, o.image_scr_width, o.image_scr_height);
        expectLinesKept("Image Adjust preview", name,
                        measure(o.options_buff.image(), inPreview, paper, onPaper));
        options::destroyInstance();
    }
}

TEST_F(OverlayLines, EventBoxesInThePreview) {
    const QString layouts = home->appFolder() + "/Image Layouts";
    for (const QString& name : kOverlays) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(testing_support::writeText(
            layouts + "/Overlaid",
            QString("PAGE_COUNT 1\nBOX 36,36,360,240,0,0,0,1,1,NONE,0,%1,0\nNEW_PAGE\nEND\n")
                .arg(name)
                .toUtf8()));
        w->event_cell = 1;
        w->TabPanel1->setValue(Window1::EventLayoutPage);
        w->load_event_list();
        for (int row = 0; row < w->event_list->ListCount(); ++row)
            if (w->event_list->Cell(row, 0) == "Overlaid") w->event_list->setListIndex(row);
        // The box picture is the photograph's preview, fitted into the box
        // in points and brought to the canvas.
        const eventlayout::BoxRect r = eventlayout::previewRect(
            eventlayout::fitInBox(450, 300, {36, 36, 360, 240}).rect, w->pagesetup->Width(),
            w->pagesetup->Height(), w->event_layout_cv->width(), w->event_layout_cv->height());
        ASSERT_TRUE(w->canvas_buffer);
        const QImage preview = w->canvas_buffer->image();

        QPoint corner;
        const QImage paper = printed("event.pdf", &corner);
        ASSERT_FALSE(paper.isNull()) << "pdftoppm draws the printed page";
        expectLinesKept("event box", name,
                        measure(preview, QRect(r.x, r.y, r.w, r.h), paper,
                                QRect(corner + QPoint(36, 36), QSize(360, 240))));
    }
}

// An overlay dark in one corner only, on a frame with its overlay turned a
// quarter either way: the corner lies on the screen where the printed frame
// has it.
TEST_F(OverlayLines, ATurnedOverlayLiesOnTheScreenAsOnPaper) {
    // White is clear; the top-left quarter is black.
    QImage corner(400, 400, QImage::Format_RGB32);
    corner.fill(Qt::white);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            corner.setPixel(x, y, qRgb(0, 0, 0));
    ASSERT_TRUE(corner.save(home->appFolder() + "/Image Overlays/Corner.tif", "TIFF"));
    const int k = overlayNumber("Corner.tif");
    ASSERT_NE(k, 0);

    // Which quarter of the frame's picture is dark: 0 top left, 1 top right,
    // 2 bottom right, 3 bottom left (clockwise); -1 when not one alone.
    const auto darkQuarter = [](const QImage& page, const QRect& frame) {
        int found = -1, dark = 0;
        const QPoint at[4] = {{1, 1}, {3, 1}, {3, 3}, {1, 3}};
        for (int q = 0; q < 4; ++q) {
            const QPoint p(frame.x() + frame.width() * at[q].x() / 4,
                           frame.y() + frame.height() * at[q].y() / 4);
            if (qGray(page.pixel(p)) < kPhoto / 2) {
                found = q;
                ++dark;
            }
        }
        return dark == 1 ? found : -1;
    };
    struct Row {
        int overlayTurns;
        int quarter; // where a turn clockwise takes the top-left corner
    };
    for (const Row& r : {Row{1, 1}, Row{3, 3}, Row{-1, 3}}) {
        SCOPED_TRACE(testing::Message() << "overlay turned " << r.overlayTurns);
        testing_support::showOneFramePage(*w, 1, k);
        w->box[1]->loader(1, 40, 40, 0, 360, 240, 1, 0, 0, 0, 0, 1, 1, k, r.overlayTurns,
                          QString());
        w->window_refresh = true;
        w->panel_page_layout(1, "SCREEN");
        const QImage canvas = w->page_layout_cv->backing().image();
        const veluma::PointsPerPixel f = veluma::editing::windowPointsPerPixel(*w);
        const QRect onCanvas(f.pixelsX(40), f.pixelsY(40), f.pixelsX(400) - f.pixelsX(40),
                             f.pixelsY(280) - f.pixelsY(40));
        QPoint origin;
        const QImage paper = printed("turned.pdf", &origin);
        ASSERT_FALSE(paper.isNull()) << "pdftoppm draws the printed page";
        const QRect onPaper(origin + QPoint(40, 40), QSize(360, 240));
        EXPECT_EQ(darkQuarter(paper, onPaper), r.quarter);
        EXPECT_EQ(darkQuarter(canvas, onCanvas), r.quarter) << "the screen turns it another way";
    }
}

// Thin lines through the program's strong reductions: an overlay's library
// tile, an image's preview, its thumbnail strip cell and a page-layout frame
// on the page canvas keep every line of a picture, each with about the
// darkness an average of the pixels it covers gives; and pictures thinner
// than a pixel of the strip still show there.

#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "mainwindow/window1.h"
#include "pagelayout/canvas_editing.h"
#include "tests/support/one_frame_page.h"
#include "tests/support/test_support.h"
#include "viewer/strip_layout.h"

namespace {

constexpr int kLines = 8;

// White, with kLines dark vertical lines of the width, evenly spread, so
// that they fall at every phase of a reduction's pixel grid.
QImage thinLines(int width, int height, int lineWidth) {
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    for (int i = 1; i <= kLines; ++i)
        p.fillRect(width * i / (kLines + 1), 0, lineWidth, height, Qt::black);
    return img;
}

bool write(const QImage& img, const QString& file) {
    QImageWriter writer(file);
    if (file.endsWith(".jpg")) writer.setQuality(95);
    return writer.write(img);
}

// Where the picture lies in what is measured, and how wide the source was.
struct Drawn {
    const QImage* image;
    QRect rect;
    int sourceWidth;
    int lineWidth;
};

// For each line: its darkness (255 less the grey, summed over a few pixels
// around where the line lands on one row) over what an area average gives it
// (its width times the reduction, times 255). 1 is exact.
std::vector<double> lineDarkness(const Drawn& d) {
    std::vector<double> out;
    const double expected = 255.0 * d.lineWidth * d.rect.width() / d.sourceWidth;
    const int y = d.rect.center().y();
    for (int i = 1; i <= kLines; ++i) {
        const double u =
            (double(d.sourceWidth * i / (kLines + 1)) + d.lineWidth / 2.0) / d.sourceWidth;
        const int centre = d.rect.x() + int(u * d.rect.width());
        const int reach = std::max(3, int(d.lineWidth * d.rect.width() / d.sourceWidth) + 2);
        double dark = 0;
        for (int x = centre - reach; x <= centre + reach; ++x)
            dark += 255 - qGray(d.image->pixel(x, y));
        out.push_back(dark / expected);
    }
    return out;
}

class ThinLines : public testing_support::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        w = openMainWindow();
    }
    Window1* w = nullptr;
};

void expectLinesKept(const char* path, const Drawn& d) {
    const std::vector<double> ratios = lineDarkness(d);
    for (int i = 0; i < kLines; ++i)
        EXPECT_TRUE(ratios[i] > 0.6 && ratios[i] < 1.4)
            << path << ", line " << i + 1 << ": darkness " << ratios[i] << " of the area average";
}

} // namespace

TEST_F(ThinLines, EveryReductionKeepsThinLines) {
    // An overlay of 1500 pixels with lines of 8: its 100-pixel tile in the
    // library database, as the rebuild writes it.
    const QString overlays = home->appFolder() + "/Image Overlays";
    QDir().mkpath(overlays);
    ASSERT_TRUE(write(thinLines(1500, 1000, 8), overlays + "/Lines.tif"));
    w->overlay_load2();
    ASSERT_EQ(w->overlay_count, 1);
    const QImage tile(overlays + "/Overlay Database/s_Lines.tif");
    ASSERT_EQ(tile.width(), 100);
    expectLinesKept("library tile", {&tile, tile.rect(), 1500, 8});

    // Photographs of 3000 pixels with lines of 16, loaded as a user loads them.
    const QString folder = home->path() + "/pictures";
    QDir().mkpath(folder);
    ASSERT_TRUE(write(thinLines(3000, 2000, 16), folder + "/a_lines.jpg"));
    ASSERT_TRUE(write(thinLines(3000, 2000, 16), folder + "/b_lines.png"));
    QImage white(900, 600, QImage::Format_RGB32);
    white.fill(Qt::white);
    ASSERT_TRUE(write(white, folder + "/c_white.png"));
    w->Load_folder(folder);
    ASSERT_EQ(w->I_count, 3);
    for (int n : {1, 2}) {
        const QImage preview = w->Thumb_buff[n]->picture().image();
        ASSERT_EQ(preview.width(), 450);
        expectLinesKept(n == 1 ? "JPEG preview" : "PNG preview",
                        {&preview, preview.rect(), 3000, 16});
    }

    // The strip's small cells, 69 pixels wide.
    w->large_scroll_size = false;
    w->TabPanel1->setValue(Window1::ViewPage);
    w->thumb_select_sb->setValue(1);
    w->super_thumb_scroll(w->thumb_select_cv, 1);
    const QImage strip = w->thumb_select_cv->backing().image();
    const veluma::StripLayout layout = veluma::stripLayout(false, w->thumb_select_cv->height());
    for (int k : {1, 2})
        expectLinesKept(k == 1 ? "strip, JPEG" : "strip, PNG",
                        {&strip, veluma::cellPictureRect(layout, k, 450, 300), 3000, 16});

    // A white frame under the lines overlay, on the page layout's canvas.
    testing_support::showOneFramePage(*w, 3, 1);
    const QImage canvas = w->page_layout_cv->backing().image();
    const veluma::PointsPerPixel k = veluma::editing::windowPointsPerPixel(*w);
    const QRect frame(k.pixelsX(40), k.pixelsY(40), k.pixelsX(360), k.pixelsY(240));
    expectLinesKept("frame on the page canvas", {&canvas, frame, 1500, 8});
}

TEST_F(ThinLines, VeryThinPicturesShowInTheStrip) {
    struct Size {
        int w, h;
    };
    const Size sizes[] = {{1, 3000}, {48, 3000}, {3000, 1}, {3000, 48}};
    const QString folder = home->path() + "/thin";
    QDir().mkpath(folder);
    // The first image is the View page's, framed in the strip; the thin ones follow.
    ASSERT_TRUE(testing_support::writeImage(folder + "/0_plain.png", 90, 60, Qt::blue));
    int n = 0;
    for (const Size& s : sizes)
        ASSERT_TRUE(testing_support::writeImage(
            folder + QStringLiteral("/%1_%2x%3.png").arg(++n).arg(s.w).arg(s.h), s.w, s.h,
            Qt::red));
    w->Load_folder(folder);
    ASSERT_EQ(w->I_count, 5);
    w->TabPanel1->setValue(Window1::ViewPage);
    for (const bool large : {false, true}) {
        w->large_scroll_size = large;
        w->thumb_select_sb->setValue(1);
        w->super_thumb_scroll(w->thumb_select_cv, 1);
        const QImage strip = w->thumb_select_cv->backing().image();
        const veluma::StripLayout layout = veluma::stripLayout(large, strip.height());
        for (int k = 2; k <= 5; ++k) {
            const veluma::Picture preview = w->Thumb_buff[k]->picture();
            const QRect r = veluma::cellPictureRect(layout, k, preview.Width(), preview.Height());
            int red = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (QColor(strip.pixel(x, y)).red() > 120 &&
                        QColor(strip.pixel(x, y)).green() < 80)
                        ++red;
            EXPECT_GT(red, 0) << sizes[k - 2].w << " x " << sizes[k - 2].h
                              << (large ? ", large cells" : ", small cells") << ", preview "
                              << preview.Width() << " x " << preview.Height();
        }
    }
}

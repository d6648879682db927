// Pictures on a dense display: each canvas holds as many pixels as the screen
// gives it (twice as many each way at a device pixel ratio of 2), and the
// photograph in it is resampled from its source to those pixels, not
// composed at one pixel per point and then enlarged. CTest runs this program
// at the ratios 1 and 2 (the offscreen platform takes QT_SCALE_FACTOR).

#include <random>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "mainwindow/window1.h"
#include "tests/support/one_frame_page.h"
#include "tests/support/test_support.h"
#include "viewer/fitted_drawing.h"
#include "viewer/strip_layout.h"

namespace {

// Random greys in squares of 3, 6, 12 and 24 pixels, one size to each band of
// rows, so every canvas meets detail finer than a point and coarser than a pixel.
QImage blocks(int width, int height) {
    QImage img(width, height, QImage::Format_RGB32);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> grey(0, 255);
    const int sizes[] = {3, 6, 12, 24};
    for (int band = 0; band < 4; ++band) {
        const int s = sizes[band], top = height * band / 4, bottom = height * (band + 1) / 4;
        for (int y = top; y < bottom; y += s)
            for (int x = 0; x < width; x += s) {
                const int v = grey(random);
                for (int yy = y; yy < std::min(y + s, bottom); ++yy)
                    for (int xx = x; xx < std::min(x + s, width); ++xx)
                        img.setPixel(xx, yy, qRgb(v, v, v));
            }
    }
    return img;
}

QImage resampled(const QImage& img, QSize size) {
    return img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Mean grey difference between the drawn pixels and the expected ones,
// leaving out a border of two pixels where neighbours blend in.
double difference(const QImage& drawn, QPoint at, const QImage& expected) {
    double sum = 0;
    int n = 0;
    for (int y = 2; y < expected.height() - 2; ++y)
        for (int x = 2; x < expected.width() - 2; ++x) {
            sum +=
                std::abs(qGray(drawn.pixel(at.x() + x, at.y() + y)) - qGray(expected.pixel(x, y)));
            ++n;
        }
    return n ? sum / n : 1e9;
}

// Mean grey step between neighbours across the rows: the detail a picture shows.
double detail(const QImage& img, QRect r) {
    double sum = 0;
    int n = 0;
    for (int y = r.top() + 2; y < r.bottom() - 2; ++y)
        for (int x = r.left() + 2; x < r.right() - 2; ++x) {
            sum += std::abs(qGray(img.pixel(x + 1, y)) - qGray(img.pixel(x, y)));
            ++n;
        }
    return n ? sum / n : 0;
}

// Where a picture lies on a white page: what is not white inside the page's outline.
QRect nonWhite(const QImage& page) {
    QRect r;
    for (int y = 4; y < page.height() - 4; ++y)
        for (int x = 4; x < page.width() - 4; ++x)
            if (page.pixel(x, y) != qRgb(255, 255, 255)) r |= QRect(x, y, 1, 1);
    return r;
}

class DenseDisplay : public testing_support::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        home->makeCommandsFolder();
        QDir().mkpath(home->appFolder() + "/Commands/cache");
        w = &Window1::instance();
        w->thumb_res = 450;
    }
    Window1* w = nullptr;
};

} // namespace

TEST_F(DenseDisplay, CanvasesHoldThePictureAtTheScreensPixels) {
    const QString folder = home->path() + "/pictures";
    QDir().mkpath(folder);
    const QImage source = blocks(1200, 800);
    ASSERT_TRUE(source.save(folder + "/blocks.png"));
    w->show();
    QCoreApplication::processEvents();
    w->Load_folder(folder);
    ASSERT_EQ(w->I_count, 1);
    const QImage& preview = w->Thumb_buff[1]->image();

    // The canvas holds ratio pixels for each of its points, and the picture
    // that lies on it at device (in those pixels) is the image, with about
    // the detail the image resampled straight to those pixels shows; on a
    // dense display clearly more than the picture made at one pixel per
    // point and then enlarged would show.
    const auto expectSharp = [](const char* canvas, veluma::Canvas* cv, QRect device,
                                const QImage& from) {
        const qreal ratio = cv->devicePixelRatioF();
        const QImage& held = cv->backing().image();
        ASSERT_EQ(held.size(), cv->size() * ratio) << canvas;
        const QImage direct = resampled(from, device.size());
        EXPECT_LT(difference(held, device.topLeft(), direct), 25)
            << canvas << ": the picture is not the image";
        const double shown = detail(held, device), possible = detail(direct, direct.rect());
        EXPECT_GT(shown, 0.8 * possible) << canvas << ": detail " << shown << " of " << possible;
        if (ratio > 1) {
            const QImage enlarged =
                resampled(resampled(from, device.size() / ratio), device.size());
            const double coarse = detail(enlarged, enlarged.rect());
            EXPECT_GT(shown, 1.2 * coarse) << canvas << ": detail " << shown << ", and " << coarse
                                           << " from a picture of one pixel per point";
        }
    };
    const auto inPixels = [](veluma::Canvas* cv, QRect units) {
        const qreal ratio = cv->devicePixelRatioF();
        return QRect(QPoint(qRound(units.x() * ratio), qRound(units.y() * ratio)),
                     units.size() * ratio);
    };

    w->TabPanel1->setValue(Window1::ViewPage);
    QCoreApplication::processEvents();
    w->window_refresh = true;
    QSignalSpy drawn(w, &Window1::slideDrawn);
    w->draw_slide(1, w->view_cv_main);
    // The view shows the stored preview until its picture is decoded.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !drawn.isEmpty(); }, 20000));
    const veluma::FitPlacement fit = veluma::fitPicture(
        source.width(), source.height(), w->view_cv_main->width(), w->view_cv_main->height());
    expectSharp("view", w->view_cv_main,
                inPixels(w->view_cv_main, QRect(fit.x, fit.y, fit.w, fit.h)), source);

    w->large_scroll_size = true;
    w->thumb_select_sb->setValue(1);
    w->super_thumb_scroll(w->thumb_select_cv, 1);
    const veluma::StripLayout strip = veluma::stripLayout(true, w->thumb_select_cv->height());
    expectSharp("strip", w->thumb_select_cv,
                inPixels(w->thumb_select_cv,
                         veluma::cellPictureRect(strip, 1, preview.width(), preview.height())),
                preview);

    // One frame, the whole picture, on a plain page.
    testing_support::showOneFramePage(*w, 1, 0);
    expectSharp("page layout frame", w->page_layout_cv,
                nonWhite(w->page_layout_cv->backing().image()), preview);

    // An event layout of one box of the picture's proportions, filled by a
    // click on the picture in the strip.
    const QString layouts = home->appFolder() + "/Image Layouts";
    QDir().mkpath(layouts);
    ASSERT_TRUE(testing_support::writeText(
        layouts + "/One Box",
        "PAGE_COUNT 1\nBOX 36,36,360,240,0,0,0,1,1,NONE,0,NONE,0\nNEW_PAGE\nEND\n"));
    w->TabPanel1->setValue(Window1::EventLayoutPage);
    for (int row = 0; row < w->event_list->ListCount(); ++row)
        if (w->event_list->Cell(row, 0) == "One Box") w->event_list->setListIndex(row);
    const QRect cell = veluma::cellPictureRect(
        veluma::stripLayout(w->large_scroll_size, w->thumb_select_cv->height()), 1, preview.width(),
        preview.height());
    QTest::mouseClick(w->thumb_select_cv, Qt::LeftButton, {}, cell.center());
    expectSharp("event layout box", w->event_layout_cv,
                nonWhite(w->event_layout_cv->backing().image()), preview);
}

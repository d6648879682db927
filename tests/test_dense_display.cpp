// Pictures on a dense display: each canvas holds as many pixels as the screen
// gives it (twice as many each way at a device pixel ratio of 2), and the
// photograph in it is resampled from its source to those pixels, not
// composed at one pixel per point and then enlarged. CTest runs this program
// at the ratios 1 and 2 (the offscreen platform takes QT_SCALE_FACTOR).

#include <cmath>
#include <functional>
#include <random>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QScrollBar>
#include <QSet>
#include <QSignalBlocker>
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

// Where a photograph lies on a page with outlines, guides or shadows round
// it: the rows and columns that hold many greys, as lines of one colour do not.
QRect photographOn(const QImage& page) {
    const auto varied = [&](int length, const std::function<QRgb(int)>& at) {
        QSet<QRgb> greys;
        for (int i = 0; i < length && greys.size() <= 20; ++i)
            greys.insert(at(i));
        return greys.size() > 20;
    };
    int top = -1, bottom = -1, left = -1, right = -1;
    for (int y = 0; y < page.height(); ++y)
        if (varied(page.width(), [&](int x) { return page.pixel(x, y); })) {
            if (top < 0) top = y;
            bottom = y;
        }
    if (top < 0) return {};
    for (int x = 0; x < page.width(); ++x)
        if (varied(bottom - top + 1, [&](int y) { return page.pixel(x, top + y); })) {
            if (left < 0) left = x;
            right = x;
        }
    return left < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

class DenseDisplay : public testing_support::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        w = openMainWindow();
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
    const QImage preview = w->Thumb_buff[1]->picture().image();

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

    // The contact sheet's one cell, its picture alone.
    w->TabPanel1->setValue(Window1::ContactSheetPage);
    w->row_cnt = w->col_cnt = 1;
    w->contact_gap = 0;
    w->margin_top = w->margin_bottom = w->margin_left = w->margin_right = 36;
    for (veluma::CheckBox* box :
         {w->cs_punch_off, w->cs_image_name, w->cs_path_name, w->cs_page_number, w->cs_page_caption,
          w->cs_page_color, w->cs_drop_shadow, w->cs_auto_level, w->cs_keyline, w->cs_watermark,
          w->cs_background, w->cs_border, w->cs_square_bounds})
        box->setValue(false);
    w->selected_thumb = 0;
    w->panel_contact_sheet("SCREEN");
    expectSharp("contact sheet cell", w->contact_sheet_cv,
                photographOn(w->contact_sheet_cv->backing().image()), preview);
    // With a border, a keyline and a drop shadow round it, the picture
    // inside them is as sharp.
    w->cs_border_size = 6;
    for (veluma::CheckBox* box : {w->cs_border, w->cs_keyline, w->cs_drop_shadow})
        box->setValue(true);
    w->panel_contact_sheet("SCREEN");
    expectSharp("contact sheet cell with border and shadow", w->contact_sheet_cv,
                photographOn(w->contact_sheet_cv->backing().image()), preview);
}

// A page-layout frame keeps the screen's pixels through everything the page
// layout adds to it: its drop shadow and keyline, a turn, a mask and an
// overlay, the automatic levels and the watermarks.
TEST_F(DenseDisplay, FramesKeepTheScreensPixelsThroughTheirEffects) {
    const QString folder = home->path() + "/pictures";
    QDir().mkpath(folder);
    ASSERT_TRUE(blocks(1200, 800).save(folder + "/blocks.png"));
    w->show();
    QCoreApplication::processEvents();
    w->Load_folder(folder);
    ASSERT_EQ(w->I_count, 1);
    const QImage preview = w->Thumb_buff[1]->picture().image();
    testing_support::showOneFramePage(*w, 1, 0);
    const qreal ratio = w->page_layout_cv->devicePixelRatioF();
    // The frame (40, 40, 360 x 240 points) on the canvas, in its pixels, a
    // little inside its edges.
    const auto frameOnCanvas = [&](int inset) {
        return photographOn(w->page_layout_cv->backing().image())
            .adjusted(inset, inset, -inset, -inset);
    };
    const auto check = [&](const char* what) {
        w->window_refresh = true;
        w->panel_page_layout(1, "SCREEN");
        const QImage& held = w->page_layout_cv->backing().image();
        const QRect r = frameOnCanvas(int(std::ceil(6 * ratio)));
        const double shown = detail(held, r);
        const QImage direct = resampled(preview, r.size());
        const double possible = detail(direct, direct.rect());
        EXPECT_GT(shown, 0.7 * possible) << what << ": detail " << shown << " of " << possible;
        if (ratio > 1) {
            const QImage enlarged = resampled(resampled(preview, r.size() / ratio), r.size());
            EXPECT_GT(shown, 1.2 * detail(enlarged, enlarged.rect()))
                << what << ": no sharper than a picture of one pixel per point";
        }
    };
    for (veluma::CheckBox* box : {w->pl_drop_shadow, w->pl_keyline}) {
        const QSignalBlocker quiet(box);
        box->setValue(true);
    }
    w->layout_shadow_size = 8;
    check("drop shadow and keyline");
    w->box[1]->loader(1, 40, 40, 2, 360, 240, 1, 0, 0, 0, 0, 1, 1, 0, 0, QString());
    check("half a turn");
    for (veluma::CheckBox* box : {w->pl_auto_level, w->pl_watermark}) {
        const QSignalBlocker quiet(box);
        box->setValue(true);
    }
    check("automatic levels and watermarks");
}

// The Page Layout page's tool buttons and the Event Layout page's rotate
// buttons show faces drawn at the display's pixels: every pixel inside the
// button's shape is the face's own, not a face of one pixel a point enlarged.
TEST_F(DenseDisplay, ToolButtonsShowFacesAtTheScreensPixels) {
    w->show();
    QCoreApplication::processEvents();
    const qreal ratio = w->pl_text->devicePixelRatioF();
    const QString suffix = ratio > 1 ? "@2x.png" : ".png";
    const struct {
        const char* page;
        int tab;
        veluma::Canvas* button;
        const char *face, *mask;
    } buttons[] = {{"page layout", Window1::PageLayoutPage, w->pl_text, "P_text", "M_text"},
                   {"page layout", Window1::PageLayoutPage, w->pl_image, "P_image", "M_image"},
                   {"event layout", Window1::EventLayoutPage, w->CW, "P_RCW", "M_Rotate"}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.face);
        w->TabPanel1->setValue(b.tab);
        b.button->repaintNow();
        const QImage held = b.button->backing().image();
        const QImage face =
            QImage(QString(":/Resources/") + b.face + suffix).convertToFormat(QImage::Format_RGB32);
        const QImage mask = QImage(QString(":/Resources/") + b.mask + suffix)
                                .convertToFormat(QImage::Format_Grayscale8);
        ASSERT_EQ(held.size(), face.size()) << b.page;
        int inside = 0, own = 0;
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x)
                if (qGray(mask.pixel(x, y)) == 0) {
                    ++inside;
                    own += (held.pixel(x, y) & 0xFFFFFF) == (face.pixel(x, y) & 0xFFFFFF);
                }
        EXPECT_GT(inside, face.width() * face.height() / 2);
        EXPECT_EQ(own, inside) << b.page << ": pixels of the face shown as they are drawn";
    }
}

// Pictures smaller than a preview: their previews keep the pictures' own
// pixels, so a folder of thousands of tiny pictures takes little memory, and
// every canvas that draws a preview enlarges it as it draws, showing what a
// preview enlarged to the preview width would show. A preview held encoded
// shows on every canvas exactly as it was made.

#include <unistd.h>

#include <random>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include "images/held_preview.h"
#include "mainwindow/window1.h"
#include "tests/support/one_frame_page.h"
#include "tests/support/test_support.h"
#include "viewer/strip_layout.h"

namespace {

// What 2048 previews of any folder may take.
constexpr double kPreviewGoalBytes = 1.2e9;

// A picture of flat blocks with a one-pixel line at its foot, so an
// enlargement that loses an edge or a line shows.
QImage blocks(int width, int height) {
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(QColor(40, 90, 160));
    QPainter p(&img);
    p.fillRect(0, 0, (width + 1) / 2, (height + 1) / 2, QColor(200, 60, 30));
    p.fillRect(0, height - 1, width, 1, QColor(250, 230, 20));
    return img;
}

// The largest difference of one colour channel between two pictures of one size.
int largestDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return 256;
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q))});
        }
    return most;
}

class SmallPreviews : public testing_support::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        w = openMainWindow();
    }
    void TearDown() override {
        veluma::setAsMadePreviewShare(veluma::kAsMadePreviewBytes);
        ShellTest::TearDown();
    }
    QString folder(const QString& name) {
        const QString f = home->path() + "/" + name;
        QDir().mkpath(f);
        return f;
    }
    // The window on screen, with a layout of one box in Image Layouts.
    void showWindow() {
        const QString layouts = home->appFolder() + "/Image Layouts";
        QDir().mkpath(layouts);
        ASSERT_TRUE(testing_support::writeText(
            layouts + "/One Box",
            "PAGE_COUNT 1\nBOX 36,36,360,240,0,0,0,1,1,NONE,0,NONE,0\nNEW_PAGE\nEND\n"));
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        // The canvases take their sizes when the window's first resize ends.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w->contact_mouse_down; }));
    }
    struct Shown {
        QImage strip, frame, box, cell;
    };
    // Every canvas that draws previews, showing `image` first: the strip, a
    // page layout frame, the event layout box (the strip's first cell
    // clicked) and a contact sheet of two by two cells from image 1.
    Shown showOnEveryCanvas(int image) {
        Shown s;
        w->TabPanel1->setValue(Window1::ViewPage);
        QCoreApplication::processEvents();
        w->large_scroll_size = true;
        w->super_thumb_scroll(w->thumb_select_cv, image);
        s.strip = w->thumb_select_cv->backing().image();

        testing_support::showOneFramePage(*w, image, 0);
        s.frame = w->page_layout_cv->backing().image();

        w->TabPanel1->setValue(Window1::EventLayoutPage);
        QCoreApplication::processEvents();
        for (int row = 0; row < w->event_list->ListCount(); ++row)
            if (w->event_list->Cell(row, 0) == "One Box") w->event_list->setListIndex(row);
        w->super_thumb_scroll(w->thumb_select_cv, image);
        const veluma::StripLayout strip =
            veluma::stripLayout(w->large_scroll_size, w->thumb_select_cv->height());
        const QRect cell = veluma::cellPictureRect(strip, 1, w->Thumb_buff[image]->Width(),
                                                   w->Thumb_buff[image]->Height());
        QTest::mouseClick(w->thumb_select_cv, Qt::LeftButton, {}, cell.center());
        s.box = w->event_layout_cv->backing().image();

        w->TabPanel1->setValue(Window1::ContactSheetPage);
        QCoreApplication::processEvents();
        w->row_cnt = w->col_cnt = 2;
        w->selected_thumb = 0;
        w->panel_contact_sheet("SCREEN");
        s.cell = w->contact_sheet_cv->backing().image();
        return s;
    }
    Window1* w = nullptr;
};

} // namespace

// 2048 pictures of one tiny shape each time: the set's previews, summed from
// the set, stay within what 2048 previews may take, and each preview is its
// picture, no larger.
TEST_F(SmallPreviews, ThousandsOfTinyPicturesTakeLittleMemory) {
    const QSize shapes[] = {{8, 8}, {8, 16}, {1, 3000}, {3000, 1}};
    for (const QSize shape : shapes) {
        SCOPED_TRACE(testing::Message() << shape.width() << " x " << shape.height());
        const QString f =
            folder(QStringLiteral("tiny %1x%2").arg(shape.width()).arg(shape.height()));
        const QString first = f + "/0000.png";
        ASSERT_TRUE(blocks(shape.width(), shape.height()).save(first));
        // Links to one file: each is read afresh, without the disk of 2048 files.
        for (int i = 1; i < 2048; ++i)
            ASSERT_EQ(
                ::link(QFile::encodeName(first).constData(),
                       QFile::encodeName(f + QStringLiteral("/%1.png").arg(i, 4, 10, QChar('0')))
                           .constData()),
                0);
        w->Load_folder(f);
        ASSERT_EQ(w->I_count, 2048);
        double bytes = 0;
        int larger = 0;
        for (int n = 1; n <= w->I_count; ++n) {
            ASSERT_TRUE(w->Thumb_buff[n]) << n;
            const QImage preview = w->Thumb_buff[n]->picture().image();
            bytes += double(preview.sizeInBytes());
            if (preview.width() > shape.width() || preview.height() > shape.height()) ++larger;
        }
        EXPECT_LE(bytes, kPreviewGoalBytes);
        EXPECT_EQ(larger, 0) << "previews larger than their pictures";
        // A picture no wider than a preview is its own preview, pixel for pixel.
        if (shape.width() <= w->thumb_res && shape.height() <= 2 * w->thumb_res) {
            EXPECT_EQ(w->Thumb_buff[1]->picture().image(), blocks(shape.width(), shape.height()));
        }
        w->clear_state();
        QDir(f).removeRecursively();
    }
}

// A tiny picture on every canvas that draws previews (the strip, a page
// layout frame, an event layout box, a contact sheet cell) shows as a twin
// file does that holds the picture already enlarged to the preview width,
// as its preview used to be: within the rounding of the two enlargements.
TEST_F(SmallPreviews, TinyPicturesShowAsTheirEnlargedPreviewsDid) {
    showWindow();

    // The canvases with the set holding only `file`; both files share one
    // name, so every text drawn beside the pictures is the same.
    const auto shown = [&](const QString& file) {
        w->clear_state();
        w->Load_folder(file);
        EXPECT_EQ(w->I_count, 1);
        return showOnEveryCanvas(1);
    };

    const QSize shapes[] = {{8, 16}, {8, 8}, {12, 5}};
    for (const QSize shape : shapes) {
        SCOPED_TRACE(testing::Message() << shape.width() << " x " << shape.height());
        const QImage tiny = blocks(shape.width(), shape.height());
        const QSize enlarged(450, 450 * shape.height() / shape.width());
        const QString small = folder(QStringLiteral("small %1").arg(shape.width())) + "/p.png";
        const QString twin = folder(QStringLiteral("twin %1").arg(shape.width())) + "/p.png";
        ASSERT_TRUE(tiny.save(small));
        ASSERT_TRUE(
            tiny.scaled(enlarged, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(twin));
        const Shown a = shown(small), b = shown(twin);
        // The event preview works from a 16-bit copy: its rounding is 8 levels.
        const struct {
            const char* canvas;
            const QImage &small, &twin;
            int rounding;
        } canvases[] = {{"strip", a.strip, b.strip, 4},
                        {"page layout frame", a.frame, b.frame, 4},
                        {"event layout box", a.box, b.box, 8},
                        {"contact sheet cell", a.cell, b.cell, 4}};
        for (const auto& c : canvases)
            EXPECT_LE(largestDifference(c.small, c.twin), c.rounding) << c.canvas;
    }
}

namespace {

// A picture that a coding of its pixels could get wrong: noise over every
// value of every channel, or the colours whose channels lie farthest apart
// (red and blue at one end, green at the other) side by side at random.
QImage hardPicture(bool noise, int width, int height, unsigned seed) {
    QImage img(width, height, QImage::Format_RGB32);
    std::mt19937 random(seed);
    const QRgb extremes[] = {qRgb(255, 0, 255), qRgb(0, 255, 0), qRgb(255, 255, 255),
                             qRgb(0, 0, 0),     qRgb(255, 0, 0), qRgb(0, 0, 255)};
    for (int y = 0; y < height; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const unsigned v = random();
            row[x] = noise ? (0xFF000000u | (v & 0xFFFFFFu)) : extremes[v % 6];
        }
    }
    return img;
}

} // namespace

// Previews beyond the share held as made are held encoded and decoded again
// for the canvases that show them: a preview decoded from its held form shows
// on every canvas exactly as the picture it was made from, pixel for pixel.
// With no share every preview here is encoded. Each picture here is no larger
// than a preview, so its preview is its own pixels; 64 larger previews loaded
// after them leave none of theirs decoded.
TEST_F(SmallPreviews, HeldPreviewsShowOnEveryCanvasAsTheyWereMade) {
    veluma::setAsMadePreviewShare(0);
    showWindow();
    const QString f = folder("hard");
    const QImage pictures[] = {hardPicture(true, 450, 300, 1), hardPicture(false, 449, 898, 2),
                               hardPicture(true, 1, 700, 3), hardPicture(false, 450, 1, 4)};
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(pictures[i].save(f + QStringLiteral("/a%1.png").arg(i)));
    QImage flat(450, 900, QImage::Format_RGB32);
    flat.fill(QColor(40, 90, 160));
    ASSERT_TRUE(flat.save(f + "/z00.png"));
    for (int i = 1; i < 64; ++i)
        ASSERT_EQ(::link(QFile::encodeName(f + "/z00.png").constData(),
                         QFile::encodeName(f + QStringLiteral("/z%1.png").arg(i, 2, 10, QChar('0')))
                             .constData()),
                  0);
    w->Load_folder(f);
    ASSERT_EQ(w->I_count, 68);
    for (int n = 1; n <= 4; ++n) {
        ASSERT_FALSE(w->Thumb_buff[n]->heldAsMade()) << n;
        EXPECT_EQ(w->Thumb_buff[n]->picture().image(), pictures[n - 1]) << n;
    }
    const Shown held = showOnEveryCanvas(1);

    // The same previews made again from their files, shown as they were made.
    for (int n = 1; n <= 4; ++n)
        w->Load_thumb_buff(w->g_file[n], w->thumb_res, n, QString());
    const Shown made = showOnEveryCanvas(1);
    EXPECT_TRUE(held.strip == made.strip);
    EXPECT_TRUE(held.frame == made.frame);
    EXPECT_TRUE(held.box == made.box);
    EXPECT_TRUE(held.cell == made.cell);
}

// Pictures drawn smaller than their files decode at reduced size: contact
// sheet and page layout files, printed event boxes and scaled copies come out
// at exactly the sizes a whole decode gives, and within a mean of 2 grey
// levels of the whole decode followed by the same scaling.

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "eventlayout/event_file.h"
#include "export/scale_image.h"
#include "images/picture_reader.h"
#include "mainwindow/window1.h"
#include "platform/print_job.h"
#include "tests/support/test_support.h"

using testing_support::writePhotograph;

namespace {

TEST(CoveringJpegSize, TakesTheSmallestScaleThatCoversBothSides) {
    struct Case {
        QSize full, need, want;
    };
    const Case cases[] = {
        {{6000, 4000}, {560, 373}, {750, 500}},   // a contact sheet cell: 1/8
        {{6000, 4000}, {751, 100}, {1500, 1000}}, // one side decides
        {{6000, 4000}, {100, 501}, {1500, 1000}},
        {{6000, 4000}, {1500, 1000}, {1500, 1000}}, // exactly a scale
        {{6000, 4000}, {3001, 2000}, {6000, 4000}}, // more than half: the whole picture
        {{6000, 4000}, {7000, 5000}, {6000, 4000}}, // drawn larger than it is
        {{6001, 4001}, {0, 0}, {751, 501}},         // the decoder rounds its sides up
        {{5, 3}, {1, 1}, {1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(veluma::coveringJpegSize(c.full, c.need), c.want)
            << c.full.width() << "x" << c.full.height() << " for " << c.need.width() << "x"
            << c.need.height();
}

// The mean difference of two pictures over their colour channels, taken over
// the pixels where the first is not the white of the page, so that a page's
// empty paper does not thin it out.
double meanDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    long long count = 0;
    for (int row = 0; row < x.height(); ++row) {
        const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            if (qRed(p[col]) > 250 && qGreen(p[col]) > 250 && qBlue(p[col]) > 250) continue;
            sum += std::abs(qRed(p[col]) - qRed(q[col])) +
                   std::abs(qGreen(p[col]) - qGreen(q[col])) +
                   std::abs(qBlue(p[col]) - qBlue(q[col]));
            ++count;
        }
    }
    return count ? sum / (3.0 * count) : 0;
}

// The pixels that are paper in one picture and ink in the other: any picture
// or border drawn a pixel larger, smaller or further along shows here.
int edgeMismatches(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    const auto paper = [](QRgb c) { return qRed(c) > 245 && qGreen(c) > 245 && qBlue(c) > 245; };
    const auto ink = [](QRgb c) { return qMin(qRed(c), qMin(qGreen(c), qBlue(c))) < 160; };
    int count = 0;
    for (int row = 0; row < x.height(); ++row) {
        const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            if ((paper(p[col]) && ink(q[col])) || (ink(p[col]) && paper(q[col]))) ++count;
    }
    return count;
}

class DrawnPictures : public testing_support::ShellTest {
  protected:
    // The photographs are written once for all the tests; they are only read.
    static void SetUpTestSuite() {
        folder = new QTemporaryDir;
        // Sides that no decoder scale divides, so each reduced size is rounded.
        writePhotograph(folder->filePath("a.jpg"), 2403, 1601, 1);
        writePhotograph(folder->filePath("b.jpg"), 1601, 2403, 2);
        writePhotograph(folder->filePath("c.jpg"), 2005, 1499, 3);
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }

    void SetUp() override {
        ShellTest::SetUp();
        w = openMainWindow();
        w->Load_folder(folder->path());
        ASSERT_EQ(w->I_count, 3);
        w->image_rotation[2] = 1;
        w->page_dpi = 150;
        w->print_dpi = 150;
        w->print_file_page_margins = false;
    }
    void TearDown() override {
        veluma::setFullSizeDecoding(false);
        ShellTest::TearDown();
    }

    static void tick(veluma::CheckBox* box, bool value) {
        const QSignalBlocker quiet(box);
        box->setValue(value);
    }

    // The same output made twice: from whole decodes, then from reduced ones.
    // Each time `make` writes into the folder it is given.
    void bothWays(const std::function<void(const QString&)>& make) {
        veluma::setFullSizeDecoding(true);
        make(whole = home->path() + "/whole");
        veluma::setFullSizeDecoding(false);
        make(reduced = home->path() + "/reduced");
    }

    // Same size and layout, not the same pixels (so the reduced decode did
    // run), and within a mean of 2 grey levels.
    static void expectClose(const QString& a, const QString& b) {
        const QImage x(a), y(b);
        ASSERT_FALSE(x.isNull()) << a.toStdString();
        ASSERT_FALSE(y.isNull()) << b.toStdString();
        ASSERT_EQ(x.size(), y.size()) << a.toStdString();
        EXPECT_FALSE(x == y) << a.toStdString();
        EXPECT_LE(meanDifference(x, y), 2.0) << a.toStdString();
        EXPECT_EQ(edgeMismatches(x, y), 0) << a.toStdString();
    }

    static QTemporaryDir* folder;
    Window1* w = nullptr;
    QString whole, reduced;
};

QTemporaryDir* DrawnPictures::folder = nullptr;

TEST_F(DrawnPictures, ContactSheetFilesMatchWholeDecodes) {
    w->TabPanel1->setValue(Window1::ContactSheetPage);
    w->row_cnt = 2;
    w->col_cnt = 2;
    w->contact_gap = 10;
    w->margin_top = w->margin_bottom = w->margin_left = w->margin_right = 18;
    for (veluma::CheckBox* box :
         {w->cs_punch_off, w->cs_path_name, w->cs_page_number, w->cs_page_caption, w->cs_page_color,
          w->cs_drop_shadow, w->cs_keyline, w->cs_watermark, w->cs_background, w->cs_square_bounds,
          w->cs_auto_level})
        tick(box, false);
    tick(w->cs_image_name, true);
    tick(w->cs_border, true);
    bothWays([&](const QString& base) {
        w->page_folder = base;
        w->print_first_page = 1;
        w->print_last_page = 1;
        w->panel_contact_sheet("FILE");
    });
    expectClose(whole + "_01.jpg", reduced + "_01.jpg");
}

TEST_F(DrawnPictures, PageLayoutFramesMatchWholeDecodes) {
    w->TabPanel1->setValue(Window1::PageLayoutPage);
    for (veluma::CheckBox* box :
         {w->pl_page_color, w->pl_drop_shadow, w->pl_image_name, w->pl_keyline, w->pl_auto_level,
          w->pl_punch_off, w->pl_page_caption, w->pl_watermark, w->pl_background, w->pl_cropmarks})
        tick(box, false);
    w->layout_pointer = 0;
    w->text_pointer = 0;
    // Cropped frames, one turned, of each picture.
    const struct {
        int x, y, rot;
        float width, height;
        int image;
        float cx, cy, cw, ch;
    } frames[] = {{20, 20, 0, 216, 144, 1, 0.1f, 0.2f, 0.6f, 0.5f},
                  {260, 20, 1, 144, 216, 2, 0.0f, 0.0f, 1.0f, 1.0f},
                  {20, 300, 0, 288, 216, 3, 0.25f, 0.25f, 0.5f, 0.5f}};
    for (const auto& f : frames) {
        const int i = veluma::takeFrameSlot(*w);
        w->box[i]->loader(1, f.x, f.y, f.rot, f.width, f.height, f.image, 0, 0, f.cx, f.cy, f.cw,
                          f.ch, 0, 0, QString());
    }
    w->layout_page_count = 1;
    bothWays([&](const QString& base) {
        w->page_folder = base;
        w->print_first_page = 1;
        w->print_last_page = 1;
        w->window_refresh = true;
        w->panel_page_layout(1, "FILE");
    });
    expectClose(whole + "_01.jpg", reduced + "_01.jpg");
}

TEST_F(DrawnPictures, PrintedEventBoxesMatchWholeDecodes) {
    w->event_cell = 1;
    w->event_rot = 1;
    const QString boxes[] = {"BOX 36,36,200,150,0,0.1,0.1,0.8,0.6,NONE,0,NONE,0",
                             "BOX 300,36,150,200,1,0,0,1,1,NONE,0,NONE,0"};
    // The printer page is a picture at the print resolution, in points.
    bothWays([&](const QString& folder) {
        QImage page(612 * 150 / 72, 792 * 150 / 72, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.scale(150 / 72.0, 150 / 72.0);
        veluma::PrintSheet printed(&painter);
        const effects::PageOutputRun printer = testing_support::outputRun(*w, veluma::kPrinter);
        for (const QString& line : boxes)
            ASSERT_EQ(w->fill_event_box(eventlayout::splitBoxLine(line), &printer, &printed),
                      QString());
        painter.end();
        QDir().mkpath(folder);
        ASSERT_TRUE(page.save(folder + "/page.png"));
    });
    expectClose(whole + "/page.png", reduced + "/page.png");
}

TEST_F(DrawnPictures, ScaledCopiesMatchWholeDecodes) {
    w->thumb_grade[1] = w->thumb_grade[2] = w->thumb_grade[3] = 1;
    Scale_Image& s = Scale_Image::instance();
    s.Show();
    s.GA->setValue(true);
    s.Size_button[2]->setValue(true); // 640 x 480
    bothWays([&](const QString& folder) {
        QDir().mkpath(folder);
        dialogs->answerPath(folder);
        s.Show();
        s.PushButton1->click();
    });
    for (const char* name : {"s_a.jpg", "s_b.jpg", "s_c.jpg"})
        expectClose(whole + "/" + name, reduced + "/" + name);
    EXPECT_EQ(QImage(reduced + "/s_b.jpg").size(), QSize(640, 426)); // b.jpg turned across
}

} // namespace

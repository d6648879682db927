// Text and image watermarks composed into pictures: positions, blending,
// opacity, white as transparent and the kept copy of the watermark picture.

#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QSignalBlocker>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/my_app.h"
#include "effects/page_appearance_state.h"
#include "effects/water_mark_image.h"
#include "effects/water_mark_text.h"
#include "mainwindow/window1.h"
#include "pagelayout/page_layout_state.h"
#include "platform/app_folders.h"
#include "platform/numbers.h"
#include "platform/picture.h"
#include "prefs/pref_container.h"
#include "tests/support/test_support.h"

using veluma::Picture;
using veluma::WatermarkLocations;

namespace {

WatermarkLocations only(std::initializer_list<int> ticked) {
    WatermarkLocations a;
    for (int i : ticked)
        a[i] = true;
    return a;
}

Picture solid(int w, int h, QColor c) {
    Picture p(w, h);
    p.image().fill(c);
    return p;
}

double textWidth(const QString& font, int px, const QString& text) {
    veluma::Graphics g;
    g.TextFont = font;
    g.TextSize = px;
    return QFontMetricsF(g.font()).horizontalAdvance(text);
}

// Bounding box of the pixels that differ from colour c.
QRect changed(const QImage& img, QColor c) {
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != (c.rgb() & 0xFFFFFF))
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

// --- Text watermark ----------------------------------------------------------

TEST(TextWatermark, PositionsFollowTheTableOfTheElevenCodes) {
    const double sw = 40;
    struct Row {
        int index, W, H, ts;
        double e;
        QPoint at;
    } rows[] = {
        {0, 200, 100, 12, 5, {5, 17}},
        {1, 200, 100, 12, 5, {80, 17}},
        {2, 200, 100, 12, 5, {155, 17}},
        {3, 200, 100, 12, 5, {5, 56}},
        {4, 200, 100, 12, 5, {80, 56}},
        {5, 200, 100, 12, 5, {155, 56}},
        {6, 200, 100, 12, 5, {5, 95}},
        {7, 200, 100, 12, 5, {80, 95}},
        {8, 200, 100, 12, 5, {155, 95}},
        {9, 200, 100, 12, 5, {80, 81}},
        {10, 200, 100, 12, 5, {80, 31}},
        // 360 dots per inch: size 14 and offset 5 become 70 and 25 pixels.
        {0, 1000, 800, 70, 25, {25, 95}},
        {8, 1000, 800, 70, 25, {935, 775}},
        // Wider than the picture: centred and right-hand positions go negative.
        {2, 30, 100, 12, 5, {-15, 17}},
        {4, 30, 100, 12, 5, {-5, 56}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(watermark::text_position(r.index, r.W, r.H, r.ts, r.e, sw), r.at)
            << "index " << r.index << " on " << r.W << "x" << r.H;
}

TEST(TextWatermark, BlendMixesPictureAndColourByTheMatte) {
    QImage pic(3, 1, QImage::Format_RGB32);
    pic.setPixel(0, 0, qRgb(0, 0, 255));
    pic.setPixel(1, 0, qRgb(0, 0, 255));
    pic.setPixel(2, 0, qRgb(0, 0, 255));
    QImage matte(3, 1, QImage::Format_RGB32);
    matte.setPixel(0, 0, qRgb(0, 0, 0));
    matte.setPixel(1, 0, qRgb(128, 128, 128));
    matte.setPixel(2, 0, qRgb(255, 255, 255));
    const QImage out = watermark::blend_through_matte(pic, matte, QColor(255, 255, 0)).image();
    EXPECT_EQ(out.pixel(0, 0) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(QColor(out.pixel(1, 0)), QColor(128, 128, 127));
    EXPECT_EQ(out.pixel(2, 0) & 0xFFFFFF, 0xFFFF00u);
}

TEST(TextWatermark, NothingToDrawGivesAnOpaqueCopyAndLeavesTheInputAlone) {
    Picture in = solid(60, 40, QColor(10, 20, 30));
    in.Mask().image().fill(QColor(200, 200, 200)); // partly transparent input
    const QImage before = in.image();
    struct Case {
        WatermarkLocations at;
        QString text;
        int opacity;
    } cases[] = {
        {only({}), "Do Not Copy", 255}, {only({4}), "", 255}, {only({4}), "Do Not Copy", 0}};
    for (const Case& c : cases) {
        const Picture out =
            watermark::text_watermark(in, 1, Qt::yellow, c.opacity, c.text, 14, 5, c.at, "Geneva");
        EXPECT_FALSE(out.hasMask());
        EXPECT_EQ(out.Width(), 60);
        EXPECT_EQ(out.Height(), 40);
        EXPECT_TRUE(changed(out.image(), QColor(10, 20, 30)).isEmpty());
    }
    EXPECT_EQ(in.image(), before);
    EXPECT_EQ(qRed(in.Mask().image().pixel(0, 0)), 200); // its mask is not replaced
}

TEST(TextWatermark, LettersShowTheColourAtTheirOpacityWhereTheTableSays) {
    const Picture in = solid(200, 100, QColor(0, 0, 255));
    const QString text = QStringLiteral("Do Not Copy");
    const Picture full = watermark::text_watermark(in, 1, QColor(255, 255, 0), 255, text, 12, 5,
                                                   only({0}), "Geneva");
    const QRect box = changed(full.image(), QColor(0, 0, 255));
    ASSERT_FALSE(box.isEmpty());
    EXPECT_GE(box.left(), 5);
    EXPECT_LE(box.right(), 5 + std::ceil(textWidth("Geneva", 12, text)));
    EXPECT_LE(box.top(), 17 - 6);  // the letters stand on the baseline at 17 ...
    EXPECT_GE(box.top(), 17 - 12); // ... no higher than the text size
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb px = full.image().pixel(x, y) & 0xFFFFFF;
            EXPECT_TRUE(px == 0x0000FFu || px == 0xFFFF00u) << x << "," << y;
        }

    // Half opacity mixes about half and half; the same pixels are touched.
    const Picture half = watermark::text_watermark(in, 1, QColor(255, 255, 0), 128, text, 12, 5,
                                                   only({0}), "Geneva");
    EXPECT_EQ(changed(half.image(), QColor(0, 0, 255)), box);
    bool seen = false;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if ((full.image().pixel(x, y) & 0xFFFFFF) == 0xFFFF00u) {
                EXPECT_EQ(QColor(half.image().pixel(x, y)), QColor(128, 128, 127));
                seen = true;
            }
    EXPECT_TRUE(seen);
}

TEST(TextWatermark, BottomAndQuarterLinesAndScale) {
    const Picture in = solid(400, 200, Qt::white);
    const QString text = QStringLiteral("Proof");
    // Bottom right at scale 2: size 10 -> 20 px, offset 5 -> 10 px.
    const Picture br =
        watermark::text_watermark(in, 2, Qt::black, 255, text, 10, 5, only({8}), "Geneva");
    const QRect box = changed(br.image(), Qt::white);
    const double sw = textWidth("Geneva", 20, text);
    EXPECT_LE(box.right(), 400 - 10);
    EXPECT_GE(box.left(), static_cast<int>(400 - sw - 10));
    EXPECT_LE(box.bottom(), 200 - 10 + 6); // only descenders pass the baseline
    EXPECT_GE(box.top(), 200 - 10 - 20);

    // 9 and 10: two lines centred across, at three quarters and a quarter.
    const Picture two =
        watermark::text_watermark(in, 1, Qt::black, 255, text, 12, 5, only({9, 10}), "Geneva");
    const QImage& img = two.image();
    const QRect upper = changed(img.copy(0, 0, 400, 100), Qt::white);
    const QRect lower = changed(img.copy(0, 100, 400, 100), Qt::white);
    ASSERT_FALSE(upper.isEmpty());
    ASSERT_FALSE(lower.isEmpty());
    EXPECT_NEAR(upper.center().x(), 200, 3);
    EXPECT_NEAR(upper.center().y(), 50, 6);
    EXPECT_NEAR(lower.center().y() + 100, 150, 6);
}

// --- Image watermark -----------------------------------------------------------

TEST(ImageWatermark, PositionsFollowTheTable) {
    // 1000 x 800 picture, a 200 x 100 PNG at image scale 0.5 and scale 2, offset 5.
    struct Row {
        int index;
        QPoint at;
    } rows[] = {{0, {10, 10}},   {1, {400, 10}},  {2, {790, 10}},  {3, {10, 350}},
                {4, {400, 350}}, {5, {790, 350}}, {6, {10, 690}},  {7, {400, 690}},
                {8, {790, 690}}, {9, {400, 550}}, {10, {400, 150}}};
    for (const Row& r : rows)
        EXPECT_EQ(watermark::image_position(r.index, 1000, 800, 200, 100, 10), r.at)
            << "index " << r.index;
    // Larger than the picture: negative corners.
    EXPECT_EQ(watermark::image_position(4, 100, 100, 300, 200, 5), QPoint(-100, -50));
}

TEST(ImageWatermark, OpacityAddsTransparency) {
    QImage mask(3, 1, QImage::Format_RGB32);
    mask.setPixel(0, 0, qRgb(0, 0, 0));
    mask.setPixel(1, 0, qRgb(100, 100, 100));
    mask.setPixel(2, 0, qRgb(250, 250, 250));
    struct Row {
        int opacity, v0, v1, v2;
    } rows[] = {{255, 0, 100, 250}, {200, 55, 155, 255}, {0, 255, 255, 255}};
    for (const Row& r : rows) {
        const QImage m = watermark::mask_with_opacity(mask, r.opacity);
        EXPECT_EQ(qRed(m.pixel(0, 0)), r.v0) << r.opacity;
        EXPECT_EQ(qRed(m.pixel(1, 0)), r.v1) << r.opacity;
        EXPECT_EQ(qRed(m.pixel(2, 0)), r.v2) << r.opacity;
    }
}

class ImageWatermarkFile : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path() + "/Watermarks";
        QDir().mkpath(folder);
        // 200 x 100: left half opaque red, right half green with mask value 100,
        // bottom-left corner pure white, the pixel beside it near-white.
        QImage png(200, 100, QImage::Format_ARGB32);
        png.fill(qRgba(255, 0, 0, 255));
        for (int y = 0; y < 100; ++y)
            for (int x = 100; x < 200; ++x)
                png.setPixel(x, y, qRgba(0, 255, 0, 155));
        png.setPixel(0, 99, qRgba(255, 255, 255, 255));
        png.setPixel(1, 99, qRgba(254, 254, 254, 255));
        ASSERT_TRUE(png.save(folder + "/mark.png"));
        s.water_mark_image_name = "mark.png";
    }
    Picture run(double scale, double imageScale, int opacity, WatermarkLocations at,
                Picture on = solid(1000, 800, QColor(0, 0, 255))) {
        return watermark::image_watermark(s, on, scale, imageScale, 5, opacity, at, dir.path(),
                                          [this](const QString& t) { log << t; });
    }
    QTemporaryDir dir;
    QString folder;
    PageAppearanceState s;
    QStringList log;
};

TEST_F(ImageWatermarkFile, DrawsTheScaledPictureThroughItsMaskAtEachTickedPlace) {
    const Picture out = run(2, 0.5, 255, only({8, 0}));
    ASSERT_NE(s.watermark_p, nullptr);
    EXPECT_EQ(s.watermark_p->Width(), 200);
    EXPECT_EQ(s.watermark_p->Height(), 100);
    const QImage& img = out.image();
    EXPECT_EQ(img.pixel(800, 700) & 0xFFFFFF, 0xFF0000u); // opaque half, index 8 at (790, 690)
    EXPECT_EQ(QColor(img.pixel(950, 700)), QColor(0, 155, 100)); // mask 100 over blue
    EXPECT_EQ(img.pixel(789, 700) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(img.pixel(20, 20) & 0xFFFFFF, 0xFF0000u); // index 0 at (10, 10)
    EXPECT_EQ(img.pixel(500, 400) & 0xFFFFFF, 0x0000FFu);
    EXPECT_TRUE(log.isEmpty());

    // Opacity 200: the opaque half ends with mask 55.
    s.watermark_compute = true;
    const QImage faint = run(2, 0.5, 200, only({8})).image();
    EXPECT_NEAR(qRed(faint.pixel(800, 700)), 200, 1);
    EXPECT_NEAR(qBlue(faint.pixel(800, 700)), 55, 1);
    // Opacity 0 shows nothing.
    s.watermark_compute = true;
    const QImage none = run(2, 0.5, 0, only({8})).image();
    EXPECT_TRUE(changed(none, QColor(0, 0, 255)).isEmpty());
}

TEST_F(ImageWatermarkFile, WhiteAsTransparentIgnoresMaskAndOpacity) {
    s.water_mark_white_transparent = true;
    const QImage img = run(1, 1, 50, only({0})).image();
    EXPECT_EQ(img.pixel(5 + 0, 5 + 99) & 0xFFFFFF, 0x0000FFu);          // pure white left out
    EXPECT_EQ(QColor(img.pixel(5 + 1, 5 + 99)), QColor(254, 254, 254)); // near-white shows
    EXPECT_EQ(img.pixel(5 + 10, 5 + 10) & 0xFFFFFF, 0xFF0000u);         // opacity not used
    EXPECT_EQ(img.pixel(5 + 150, 5 + 10) & 0xFFFFFF, 0x00FF00u);        // nor the PNG's mask
}

TEST_F(ImageWatermarkFile, TheScaledCopyIsKeptPerOutputScale) {
    run(5, 0.1, 255, only({4}));
    const auto first = s.watermark_p;
    run(5, 0.1, 255, only({4}));
    EXPECT_EQ(s.watermark_p, first);
    run(1, 0.1, 255, only({4}));
    EXPECT_NE(s.watermark_p, first);
    const auto atOne = s.watermark_p;
    run(300.0 / 72.0, 0.1, 255, only({4}));
    const auto at300 = s.watermark_p;
    EXPECT_NE(at300, atOne);
    run(300.0 / 72.0, 0.1, 255, only({4}));
    EXPECT_EQ(s.watermark_p, at300);
    run(4, 0.1, 255, only({4}));
    EXPECT_NE(s.watermark_p, at300);
    // The dialog's flag forces a rebuild at the same scale.
    const auto at4 = s.watermark_p;
    s.watermark_compute = true;
    run(4, 0.1, 255, only({4}));
    EXPECT_NE(s.watermark_p, at4);
}

TEST_F(ImageWatermarkFile, NoLocationStillReadsButDrawsNothing) {
    const Picture out = run(1, 1, 255, only({}));
    EXPECT_TRUE(s.watermark_load);
    EXPECT_NE(s.watermark_png, nullptr);
    EXPECT_TRUE(changed(out.image(), QColor(0, 0, 255)).isEmpty());
}

TEST_F(ImageWatermarkFile, MissingFolderIsLookedForAgainOnEveryCall) {
    QDir(folder).removeRecursively();
    for (int i = 0; i < 2; ++i) {
        const Picture out = run(1, 1, 255, only({4}));
        EXPECT_FALSE(s.watermark_load);
        EXPECT_EQ(s.watermark_png, nullptr);
        EXPECT_TRUE(changed(out.image(), QColor(0, 0, 255)).isEmpty());
    }
    EXPECT_EQ(log, QStringList({"nil", "nil"}));
    // Once the folder is back, the next call reads the picture.
    SetUp();
    run(1, 1, 255, only({4}));
    EXPECT_NE(s.watermark_png, nullptr);
}

TEST_F(ImageWatermarkFile, UnreadableFileIsNotReadAgainUntilAnotherIsChosen) {
    s.water_mark_image_name = "broken.png";
    QFile f(folder + "/broken.png");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a png");
    f.close();
    run(1, 1, 255, only({4}));
    EXPECT_TRUE(s.watermark_load);
    EXPECT_EQ(s.watermark_png, nullptr);
    // Repaired on disk: still not read, since nothing chose it again.
    QFile::remove(folder + "/broken.png");
    QFile::copy(folder + "/mark.png", folder + "/broken.png");
    const Picture out = run(1, 1, 255, only({4}));
    EXPECT_EQ(s.watermark_png, nullptr);
    EXPECT_TRUE(changed(out.image(), QColor(0, 0, 255)).isEmpty());
    EXPECT_EQ(log, QStringList({"nil", "nil"}));
    // Choosing a file clears the load flag: the next call reads it.
    s.watermark_load = false;
    run(1, 1, 255, only({4}));
    EXPECT_NE(s.watermark_png, nullptr);
}

TEST_F(ImageWatermarkFile, NamesThatLeaveTheFolderAndNoneAreNotRead) {
    QImage outside(10, 10, QImage::Format_RGB32);
    outside.fill(Qt::red);
    ASSERT_TRUE(outside.save(dir.path() + "/outside.png"));
    for (const char* name : {"../outside.png", "n/a", ".."}) {
        s = PageAppearanceState();
        s.water_mark_image_name = name;
        const Picture out = run(1, 1, 255, only({4}));
        EXPECT_EQ(s.watermark_png, nullptr) << name;
        EXPECT_TRUE(changed(out.image(), QColor(0, 0, 255)).isEmpty()) << name;
    }
}

TEST_F(ImageWatermarkFile, TinyAndLargeScalesAndLargeWatermarks) {
    // Below one pixel: nothing is drawn, nothing fails.
    Picture out = run(1, 0.001, 255, only({4}));
    EXPECT_TRUE(changed(out.image(), QColor(0, 0, 255)).isEmpty());
    // Larger than the picture: clipped at its edges.
    s.watermark_compute = true;
    out = run(1, 3, 255, only({4}), solid(100, 100, QColor(0, 0, 255)));
    EXPECT_EQ(out.Width(), 100);
    EXPECT_EQ(out.image().pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
}

} // namespace

// The watermark pictures that ship with the program, stamped at the image
// scale a first start gives (100%): each prints one picture pixel a point,
// on the screen and on a printer.
TEST(ShippedWatermarks, PrintAtTheirSizeInPointsAtTheStartingScale) {
    MyApp app;
    const auto prefs = app.MakePreferences();
    ASSERT_EQ(prefs->GetInteger("water_mark_image_scale"), 100);
    const double imageScale = prefs->GetInteger("water_mark_image_scale") / 100.0;
    struct Row {
        const char* file;
        QSize points;
    };
    for (const Row& r : {Row{"Proof.png", {126, 47}}, Row{"Copyright.png", {129, 28}},
                         Row{"Studio Logo.png", {131, 47}}}) {
        for (const int dpi : {72, 360}) {
            SCOPED_TRACE(testing::Message() << r.file << " at " << dpi << " dpi");
            const double dots = dpi / 72.0;
            PageAppearanceState s;
            s.water_mark_image_name = r.file;
            const Picture out = watermark::image_watermark(s, solid(2400, 1600, QColor(0, 0, 255)),
                                                           dots, imageScale, 5, 255, only({4}),
                                                           MyApp::shippedDataFolder(), {});
            ASSERT_NE(s.watermark_p, nullptr);
            EXPECT_EQ(s.water_mark_source_picture->Width(), r.points.width());
            EXPECT_EQ(s.water_mark_source_picture->Height(), r.points.height());
            EXPECT_EQ(s.watermark_p->Width(), veluma::whole(r.points.width() * dots));
            EXPECT_EQ(s.watermark_p->Height(), veluma::whole(r.points.height() * dots));
            EXPECT_FALSE(changed(out.image(), QColor(0, 0, 255)).isEmpty()) << "stamped";
        }
    }
}

namespace {

// The program as a first start leaves it: the shipped folders copied into the
// application folder and the preferences at their defaults.
class ShippedStamps : public testing_support::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(veluma::prepareApplicationFolder(MyApp::shippedDataFolder()));
        app = std::make_unique<MyApp>();
        app->mPrefs = app->MakePreferences();
        w = openMainWindow();
        w->restoreSettings();
    }
    void TearDown() override {
        ShellTest::TearDown();
        app.reset();
    }

    // The page printed through the print dialog into a PDF, drawn back at
    // kDpi, with the page's watermark box ticked or not.
    QImage print(Window1::Page page, bool stamped) {
        w->TabPanel1->setValue(page);
        veluma::CheckBox* box =
            page == Window1::ContactSheetPage ? w->cs_watermark : w->pl_watermark;
        {
            const QSignalBlocker quiet(box);
            box->setValue(stamped);
        }
        const QString pdf = home->path() + "/printed.pdf";
        QFile::remove(pdf);
        dialogs->answerPrint(testing_support::printToPdf(pdf));
        w->window_refresh = true;
        if (page == Window1::ContactSheetPage)
            w->panel_contact_sheet("PRINTER");
        else
            w->panel_page_layout(1, "PRINTER");
        return testing_support::pdfPage(pdf, kDpi).convertToFormat(QImage::Format_RGB32);
    }

    static constexpr int kDpi = 144;
    std::unique_ptr<MyApp> app;
    Window1* w = nullptr;
};

// Bounds of the pixels of page within region that are close to colour c.
QRect near(const QImage& page, const QRect& region, QColor c) {
    QRect r;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) {
            const QColor p(page.pixel(x, y));
            if (std::abs(p.red() - c.red()) + std::abs(p.green() - c.green()) +
                    std::abs(p.blue() - c.blue()) <
                24)
                r |= QRect(x, y, 1, 1);
        }
    return r;
}

// Bounds of the pixels within region where two pages differ clearly, by more
// than the printer's compression of the page picture changes them.
QRect differing(const QImage& a, const QImage& b, const QRect& region) {
    QRect r;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                    std::abs(qBlue(p) - qBlue(q)) >
                48)
                r |= QRect(x, y, 1, 1);
        }
    return r;
}

// Bounds of the pixels of a watermark picture at least as opaque as alpha.
QRect inkOf(const QImage& png, int alpha) {
    QRect r;
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x)
            if (qAlpha(png.pixel(x, y)) >= alpha) r |= QRect(x, y, 1, 1);
    return r;
}

} // namespace

// Each shipped stamp at the starting scale (100%), stamped in the top left and
// bottom right corners, prints whole on a landscape and on a portrait
// photograph in the cells of the default contact sheet and in 2 x 3 inch
// frames either way round.
TEST_F(ShippedStamps, PrintWholeInTheDefaultCellsAndIn2By3InchFrames) {
    ASSERT_EQ(w->water_mark_image_scale, 100);
    ASSERT_EQ(w->row_cnt, 3);
    ASSERT_EQ(w->col_cnt, 2);
    const QColor green(40, 150, 60); // no stamp's colour
    const QString pictures = home->path() + "/pictures";
    QDir().mkpath(pictures);
    for (const auto& [file, size] :
         {std::pair<QString, QSize>{"a_wide.png", {1500, 1000}}, {"b_tall.png", {1000, 1500}}}) {
        QImage photo(size, QImage::Format_RGB32);
        photo.fill(green);
        ASSERT_TRUE(photo.save(pictures + "/" + file));
    }
    w->Load_folder(pictures);
    ASSERT_EQ(w->I_count, 2);
    // The sheet shows the two side by side in its first row; the layout page
    // holds a 3 x 2 inch frame of the first and a 2 x 3 inch frame of the second.
    w->box[veluma::takeFrameSlot(*w)]->loader(1, 20, 20, 0, 216, 144, 1, 0, 0, 0, 0, 1, 1, 0, 0,
                                              {});
    w->box[veluma::takeFrameSlot(*w)]->loader(1, 300, 20, 0, 144, 216, 2, 0, 0, 0, 0, 1, 1, 0, 0,
                                              {});
    w->layout_page_count = 1;

    struct Page {
        Window1::Page page;
        const char* name;
        QImage plain;
        QRect pictures[2]; // the landscape one, the portrait one
    };
    Page pages[] = {{Window1::ContactSheetPage, "contact sheet", {}, {}},
                    {Window1::PageLayoutPage, "page layout", {}, {}}};
    for (Page& p : pages) {
        p.plain = print(p.page, false);
        ASSERT_FALSE(p.plain.isNull()) << "pdftoppm draws the printed page";
        const int half = p.plain.width() / 2;
        p.pictures[0] = near(p.plain, QRect(0, 0, half, p.plain.height()), green);
        p.pictures[1] =
            near(p.plain, QRect(half, 0, p.plain.width() - half, p.plain.height()), green);
    }
    // Where a frame is 2 x 3 inches, so its picture is.
    EXPECT_NEAR(pages[1].pictures[0].width(), 3 * kDpi, 2);
    EXPECT_NEAR(pages[1].pictures[1].width(), 2 * kDpi, 2);

    const double dots = kDpi / 72.0;
    for (const char* name : {"Proof.png", "Copyright.png", "Studio Logo.png"}) {
        const QImage png(veluma::applicationFolder() + "/Watermarks/" + name);
        ASSERT_FALSE(png.isNull()) << name;
        // Every pixel this opaque changes the print clearly; no clear pixel does.
        const QRect solid = inkOf(png, 64), faint = inkOf(png, 1);
        for (const int corner : {0, 8}) {
            w->water_mark_image_name = name;
            w->watermark_load = false;
            for (int i = 0; i < veluma::kWatermarkLocations; ++i)
                w->water_mark_image_location[i] = i == corner;
            for (const Page& p : pages) {
                const QImage stamped = print(p.page, true);
                for (int k = 0; k < 2; ++k) {
                    SCOPED_TRACE(testing::Message()
                                 << name << " at " << corner << " on the " << p.name << ", "
                                 << (k ? "portrait" : "landscape") << " picture "
                                 << p.pictures[k].width() << " x " << p.pictures[k].height());
                    const QRect shown = differing(p.plain, stamped, p.pictures[k]);
                    EXPECT_GE(shown.width(), solid.width() * dots - 2) << "the stamp is cut";
                    EXPECT_GE(shown.height(), solid.height() * dots - 2) << "the stamp is cut";
                    EXPECT_LE(shown.width(), faint.width() * dots + 2) << "one pixel a point";
                    EXPECT_LE(shown.height(), faint.height() * dots + 2) << "one pixel a point";
                }
            }
        }
    }
}

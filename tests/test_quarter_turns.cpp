#include <vector>

#include <QColor>

#include <gtest/gtest.h>

#include "platform/quarter_turns.h"

using namespace veluma;

namespace {

// A 3 x 2 picture whose six pixels all differ, so any wrong turn or mirror shows:
//   a b c
//   d e f
const QRgb kA = qRgb(255, 0, 0), kB = qRgb(0, 255, 0), kC = qRgb(0, 0, 255), kD = qRgb(255, 255, 0),
           kE = qRgb(0, 255, 255), kF = qRgb(255, 0, 255);

QImage sixPixels(QImage::Format format) {
    QImage img(3, 2, QImage::Format_RGB32);
    const QRgb px[2][3] = {{kA, kB, kC}, {kD, kE, kF}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            img.setPixel(x, y, px[y][x]);
    return img.convertToFormat(format);
}

// The picture's pixels row by row, as the colours above.
std::vector<std::vector<QRgb>> rows(const QImage& img) {
    std::vector<std::vector<QRgb>> out(img.height());
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            out[y].push_back(img.pixel(x, y) | 0xFF000000u);
    return out;
}

// The colours as the format holds them (grey for a grey image).
std::vector<std::vector<QRgb>> inFormat(std::vector<std::vector<QRgb>> pixels,
                                        QImage::Format format) {
    for (auto& row : pixels)
        for (QRgb& px : row) {
            QImage one(1, 1, QImage::Format_RGB32);
            one.setPixel(0, 0, px);
            px = one.convertToFormat(format).pixel(0, 0) | 0xFF000000u;
        }
    return pixels;
}

struct TurnRow {
    int count;
    std::vector<std::vector<QRgb>> pixels;
};

// The pixels the program's turns have always given: 1 clockwise, 2 half a
// turn, 3 counter-clockwise; every count by its remainder, negative ones too.
const std::vector<std::vector<QRgb>> kNone{{kA, kB, kC}, {kD, kE, kF}};
const std::vector<std::vector<QRgb>> kClockwise{{kD, kA}, {kE, kB}, {kF, kC}};
const std::vector<std::vector<QRgb>> kHalf{{kF, kE, kD}, {kC, kB, kA}};
const std::vector<std::vector<QRgb>> kCounter{{kC, kF}, {kB, kE}, {kA, kD}};
const TurnRow kTurnRows[] = {{-1, kCounter},   {0, kNone},  {1, kClockwise}, {2, kHalf},
                             {3, kCounter},    {4, kNone},  {5, kClockwise}, {-2, kHalf},
                             {-3, kClockwise}, {-4, kNone}, {-5, kCounter}};

} // namespace

TEST(QuarterTurns, CountsByTheirRemainderAndLieAcrossWhenOdd) {
    const struct {
        int count, clockwise;
        bool across;
    } table[] = {{-7, 1, true},  {-6, 2, false}, {-5, 3, true}, {-4, 0, false}, {-3, 1, true},
                 {-2, 2, false}, {-1, 3, true},  {0, 0, false}, {1, 1, true},   {2, 2, false},
                 {3, 3, true},   {4, 0, false},  {5, 1, true},  {6, 2, false},  {7, 3, true}};
    for (const auto& r : table) {
        EXPECT_EQ(clockwiseTurns(r.count), r.clockwise) << r.count;
        EXPECT_EQ(turnsAcross(r.count), r.across) << r.count;
        EXPECT_EQ(turnedSize(QSize(3, 2), r.count), r.across ? QSize(2, 3) : QSize(3, 2))
            << r.count;
    }
}

TEST(QuarterTurns, ImagesOfEachFormatTurnTheirPixelsAndKeepTheirFormat) {
    // The formats pictures, overlays, masks and RAW conversions are turned in.
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied,
          QImage::Format_RGB888, QImage::Format_Grayscale8}) {
        const QImage source = sixPixels(format);
        for (const TurnRow& r : kTurnRows) {
            SCOPED_TRACE(testing::Message() << "format " << int(format) << " count " << r.count);
            const QImage t = turnedImage(source, r.count);
            EXPECT_EQ(t.format(), format);
            EXPECT_EQ(rows(t), inFormat(r.pixels, format));
        }
        EXPECT_EQ(source, sixPixels(format)); // the source is never changed
    }
}

TEST(QuarterTurns, PicturesTurnWithTheirMaskRatioAndTransparency) {
    for (const TurnRow& r : kTurnRows) {
        SCOPED_TRACE(testing::Message() << "count " << r.count);
        Picture p(sixPixels(QImage::Format_RGB32));
        p.Transparent = true;
        p.Mask().image() = sixPixels(QImage::Format_RGB32);
        const Picture t = turned(p, r.count);
        EXPECT_EQ(rows(t.image()), r.pixels);
        ASSERT_TRUE(t.hasMask());
        EXPECT_EQ(rows(t.maskOrNull()->image()), r.pixels);
        EXPECT_TRUE(t.Transparent);
        EXPECT_EQ(rows(p.image()), kNone);

        // A picture held at two pixels a unit keeps its ratio: its units turn.
        const Picture dense =
            turned(withRatio(Picture(sixPixels(QImage::Format_RGB32)), 2), r.count);
        EXPECT_EQ(dense.Ratio(), 2);
        EXPECT_EQ(QSize(dense.Width(), dense.Height()),
                  turnsAcross(r.count) ? QSize(1, 2) : QSize(2, 1));
        EXPECT_FALSE(dense.hasMask());
    }
    EXPECT_TRUE(turned(Picture(), 1).isNull());
}

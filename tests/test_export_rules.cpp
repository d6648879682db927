// The export's widget-free rules: the size boxes and the fit of a picture
// into them, the names of scaled copies, and the print-to-file readouts.

#include <QFile>

#include <gtest/gtest.h>

#include "export/page_file_sizes.h"
#include "export/scale_fit.h"

using namespace exporting;

TEST(ExportRules, SizeBoxesFollowTheButtons) {
    EXPECT_EQ(exportBox(0), QSize(160, 120));
    EXPECT_EQ(exportBox(2), QSize(640, 480));
    EXPECT_EQ(exportBox(4), QSize(1600, 1200));
    EXPECT_TRUE(exportBox(kOriginalSize).isEmpty());
    EXPECT_TRUE(exportBox(-1).isEmpty());
}

TEST(ExportRules, FitKeepsTheAspectAndMeetsOneSide) {
    struct Row {
        int w, h, bw, bh;
        QSize fit;
    } rows[] = {
        {4000, 3000, 640, 480, {640, 480}}, // same shape: the whole box
        {3000, 4000, 640, 480, {360, 480}}, // portrait: the box is not turned
        {4000, 2000, 640, 480, {640, 320}}, // wide: the width meets the box
        {100, 50, 1600, 1200, {1600, 800}}, // small pictures are enlarged
        {1000, 1, 160, 120, {160, 1}},      // a sliver keeps one pixel
    };
    for (const Row& r : rows)
        EXPECT_EQ(fitToBox(r.w, r.h, r.bw, r.bh), r.fit) << r.w << "x" << r.h;
}

TEST(ExportRules, ScaledCopyNamesDropTheLastExtension) {
    EXPECT_EQ(scaledCopyName("beach.jpg"), "s_beach.jpg");
    EXPECT_EQ(scaledCopyName("IMG_0001.CR2"), "s_IMG_0001.jpg");
    EXPECT_EQ(scaledCopyName("trip.2024.tif"), "s_trip.2024.jpg");
}

// A copy's name that would be longer than a file name may be is cut to fit,
// ending in ".jpg", and two names that agree as far as the cut are told apart.
TEST(ExportRules, ScaledCopyNamesAtTheLongestFileName) {
    const QString x(249, QLatin1Char('x'));
    const QString e(124, QChar(0xE9)); // 248 bytes
    const struct {
        QString picture;
        bool whole; // the copy is "s_" + the name without its extension + ".jpg"
    } rows[] = {
        {x + ".tif", true},      // "s_" + 249 + ".jpg": 255 bytes
        {e + "a.jpeg", true},    // 249 bytes before the extension
        {x + "y.tif", false},    // 256 bytes
        {x + "yyzz.cr2", false}, // 255-byte names cut alike
        {x + "yyzw.cr2", false}, {e + "\u00E9a.tif", false},
    };
    QStringList cut;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.picture.right(8).toStdString());
        const QString name = scaledCopyName(r.picture);
        const QString base = r.picture.left(r.picture.lastIndexOf('.'));
        if (r.whole) {
            EXPECT_EQ(name, "s_" + base + ".jpg");
            continue;
        }
        EXPECT_LE(QFile::encodeName(name).size(), 255);
        EXPECT_GE(QFile::encodeName(name).size(), 250) << "cut no shorter than it must be";
        EXPECT_TRUE(name.startsWith("s_" + base.left(100)));
        EXPECT_TRUE(name.endsWith(".jpg"));
        EXPECT_FALSE(cut.contains(name)) << "two cut names are the same";
        cut << name;
    }
}

TEST(ExportRules, PagePixelsAreThoseOfThePageFiles) {
    struct Row {
        int points, dpi, pixels;
    } rows[] = {
        {612, 72, 612},   {792, 72, 792},    {612, 216, 1836}, {576, 216, 1728},
        {756, 216, 2268}, {1191, 216, 3573}, {300, 450, 1875}, {612, 450, 3825},
        {792, 450, 4950}, {500, 144, 1000},  {595, 300, 2479}, {842, 300, 3508}, // A4
    };
    for (const Row& r : rows)
        EXPECT_EQ(pagePixels(r.points, r.dpi), r.pixels) << r.points << "@" << r.dpi;
}

TEST(ExportRules, SizeTextsInMegabytesToATenth) {
    EXPECT_EQ(pixelSizeText(2526, 3574), "2526 X 3574");
    EXPECT_EQ(dataSizeText(612, 792), "1.5 MB");
    EXPECT_EQ(dataSizeText(2526, 3574), "27.1 MB");
    EXPECT_EQ(dataSizeText(3825, 4950), "56.8 MB");
    EXPECT_EQ(dataSizeText(1000, 1000), "3 MB");
    // Beyond 32-bit byte counts the estimate still holds.
    EXPECT_EQ(dataSizeText(30000, 30000), "2700 MB");
}

// Picture utilities (scaling, quarter turns, error picture, saving) and the
// bounded picture reader with the bad files it must survive.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "images/picture_reader.h"
#include "images/picture_utils.h"
#include "platform/process.h"
#include "platform/quarter_turns.h"
#include "tests/support/test_support.h"
#include "tests/test_images_fixtures.h"

using namespace veluma;

namespace {

// 300 x 200: black top band (rows 0-49), red left column strip (x < 30) below it, white elsewhere.
Picture probePicture() {
    Picture p(300, 200);
    Graphics& g = p.graphics();
    g.ForeColor = QColor(0, 0, 0);
    g.FillRect(0, 0, 300, 50);
    g.ForeColor = QColor(255, 0, 0);
    g.FillRect(0, 50, 30, 150);
    return p;
}

QRgb at(const Picture& p, int x, int y) {
    return p.image().pixel(x, y) & 0xFFFFFF;
}

bool isRedErrorPicture(const Picture& p) {
    return p.Width() == 500 && p.Height() == 200 && at(p, 2, 2) == 0xFF0000 &&
           at(p, 497, 197) == 0xFF0000;
}

} // namespace

TEST(PictureScale, ScreenStretchesHighQualityKeepsProportions) {
    const Picture p = probePicture();
    const Picture screen = ScaleImage("SCREEN", p, 150, 150, 0, 0, 1, 1, 72, 32);
    EXPECT_EQ(screen.Width(), 150);
    EXPECT_EQ(screen.Height(), 150);
    EXPECT_EQ(at(screen, 75, 10), 0x000000u); // top band stretched over a quarter
    EXPECT_EQ(at(screen, 75, 120), 0xFFFFFFu);

    const Picture file = ScaleImage("FILE", p, 300, 200, 0, 0, 1, 1, 144, 32);
    // smaller of 600/300 and 400/200: factor 2
    EXPECT_EQ(file.Width(), 600);
    EXPECT_EQ(file.Height(), 400);
    const Picture print = ScaleImage("PRINTER", p, 150, 150, 0, 0, 1, 1, 72, 32);
    EXPECT_EQ(print.Width(), 150);
    EXPECT_EQ(print.Height(), 100);
    EXPECT_EQ(at(print, 75, 5), 0x000000u);
    EXPECT_EQ(at(print, 2, 80), 0xFF0000u);

    for (const char* mode : {"SCREEN", "PRINTER", "FILE"})
        EXPECT_TRUE(isRedErrorPicture(ScaleImage(mode, Picture(), 100, 100, 0, 0, 1, 1, 72, 32)));
    EXPECT_TRUE(isRedErrorPicture(ScaleImage("SCREEN", p, 0, 100, 0, 0, 1, 1, 72, 32)));
}

TEST(PictureScale, FactorScalers) {
    const Picture p = probePicture();
    const Picture half = qtScale(p, 0.5);
    EXPECT_EQ(half.Width(), 150);
    EXPECT_EQ(half.Height(), 100);
    EXPECT_EQ(at(half, 100, 10), 0x000000u);
    EXPECT_EQ(qtScale2(p, 1.5).Width(), 450);
    EXPECT_TRUE(qtScale(Picture(), 2).isNull());
    EXPECT_TRUE(isRedErrorPicture(qtScale2(p, 0)));
    EXPECT_EQ(p.Width(), 300); // the source is never changed
}

TEST(PictureRotation, QuarterTurns) {
    const Picture p = probePicture();
    const Picture cw = veluma::turned(p, 1);
    ASSERT_EQ(cw.Width(), 200);
    ASSERT_EQ(cw.Height(), 300);
    EXPECT_EQ(at(cw, 190, 150), 0x000000u); // top edge became the right edge
    EXPECT_EQ(at(cw, 10, 150), 0xFFFFFFu);
    EXPECT_EQ(at(cw, 100, 5), 0xFF0000u); // left strip became the top edge
    const Picture ccw = veluma::turned(p, 3);
    EXPECT_EQ(at(ccw, 10, 150), 0x000000u); // top edge became the left edge
    EXPECT_EQ(at(ccw, 100, 295), 0xFF0000u);
    const Picture half = veluma::turned(p, 2);
    EXPECT_EQ(at(half, 150, 195), 0x000000u);
    EXPECT_EQ(at(half, 295, 100), 0xFF0000u);

    EXPECT_EQ(veluma::turned(cw, 3).image(), p.image());
    EXPECT_EQ(veluma::turned(half, 2).image(), p.image());
    EXPECT_EQ(veluma::turned(p, -3).image(), cw.image());
    EXPECT_EQ(veluma::turned(p, -1).image(), ccw.image());
    EXPECT_EQ(veluma::turned(p, 6).image(), half.image());
    EXPECT_EQ(veluma::turned(p, 4).image(), p.image());

    Picture masked = probePicture();
    masked.Mask().graphics().ForeColor = QColor(255, 255, 255);
    masked.Mask().graphics().FillRect(0, 0, 300, 50);
    const Picture turned = veluma::turned(masked, 1);
    ASSERT_TRUE(turned.hasMask());
    EXPECT_EQ(turned.maskOrNull()->image().pixel(190, 150) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(turned.maskOrNull()->image().pixel(10, 150) & 0xFFFFFF, 0x000000u);
}

TEST(ErrorPicture, RedWithCentredText) {
    const Picture empty = Error_picture("");
    ASSERT_TRUE(isRedErrorPicture(empty));
    bool allRed = true;
    for (int y = 0; y < 200; y += 7)
        for (int x = 0; x < 500; x += 7)
            allRed = allRed && at(empty, x, y) == 0xFF0000;
    EXPECT_TRUE(allRed);
    EXPECT_FALSE(empty.hasMask());

    const Picture text = Error_picture("ERROR FILE 1.TIF"); // no descenders
    int minX = 500, maxX = -1, maxY = -1;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 500; ++x)
            if (at(text, x, y) == 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
    ASSERT_GE(maxX, 0);
    EXPECT_NEAR((minX + maxX) / 2.0, 250, 4); // centred
    EXPECT_LE(maxY, 100);                     // nothing below the baseline in this text
    EXPECT_GE(maxY, 95);
    const Picture wide = Error_picture(QString(80, QChar('W')));
    bool leftInk = false, rightInk = false; // overhangs both edges
    for (int y = 80; y < 101; ++y)
        for (int x = 0; x < 20; ++x) {
            leftInk = leftInk || at(wide, x, y) == 0;
            rightInk = rightInk || at(wide, 499 - x, y) == 0;
        }
    EXPECT_TRUE(leftInk);
    EXPECT_TRUE(rightInk);
}

class PictureSave : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QStringList logged;
    SaveLog log = [this](const QString& s) { logged << s; };
};

TEST_F(PictureSave, JpegAtQuality100WithResolution) {
    const QString path = dir.filePath("page 1.jpg");
    ASSERT_TRUE(Save_Picture("JPEG", probePicture(), path, 300, log));
    QImage back(path);
    ASSERT_EQ(back.size(), QSize(300, 200));
    EXPECT_EQ(qRound(back.dotsPerMeterX() * 0.0254), 300);
    EXPECT_EQ(qRound(back.dotsPerMeterY() * 0.0254), 300);
    EXPECT_EQ(back.pixel(150, 20) & 0xFFFFFF, 0x000000u);
    const ProcessResult r =
        runProcess("exiftool", {"-s3", "-XResolution", "-ResolutionUnit", path}, 30000);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(QString::fromUtf8(r.standardOutput).split('\n').mid(0, 2),
              (QStringList{"300", "inches"}));
    // Quality 100 keeps the flat areas exact; a lower quality would not be this large.
    const Picture noisy = [] {
        QImage img(200, 200, QImage::Format_RGB32);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                img.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x ^ y) % 256, (x * y) % 256));
        return Picture(img);
    }();
    ASSERT_TRUE(Save_Picture("JPEG", noisy, dir.filePath("q100.jpg"), 72, log));
    noisy.image().save(dir.filePath("q90.jpg"), "JPEG", 90);
    EXPECT_GT(QFileInfo(dir.filePath("q100.jpg")).size(),
              QFileInfo(dir.filePath("q90.jpg")).size() * 3 / 2);
    EXPECT_TRUE(logged.isEmpty());
}

TEST_F(PictureSave, TiffReplacesTargetAndFailuresAreReported) {
    const QString path = dir.filePath("mask.tif");
    ASSERT_TRUE(testing_support::writeImage(path, 10, 10, Qt::green));
    ASSERT_TRUE(Save_Picture("TIFF", probePicture(), path, 72, log));
    EXPECT_EQ(QImage(path).size(), QSize(300, 200));
    EXPECT_EQ(logged, (QStringList{"Starting TIFF Save", "Good TIFF Save"}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              QStringList{"mask.tif"}); // no temporary left

    // A save into a folder that does not exist fails and says so.
    logged.clear();
    EXPECT_FALSE(Save_Picture("TIFF", probePicture(), dir.filePath("gone/old.tif"), 72, log));
    EXPECT_EQ(logged, (QStringList{"Starting TIFF Save", "Error creating TIFF file."}));
    EXPECT_FALSE(Save_Picture("JPEG", probePicture(), dir.filePath("gone/x.jpg"), 72, log));

    // Saving onto a folder, or saving nothing, fails without touching what is on disk.
    QDir(dir.path()).mkdir("locked");
    logged.clear();
    EXPECT_FALSE(Save_Picture("TIFF", probePicture(), dir.filePath("locked"), 72, log));
    EXPECT_FALSE(Save_Picture("JPEG", Picture(), dir.filePath("none.jpg"), 72, log));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("none.jpg")));
    EXPECT_TRUE(QFileInfo(dir.filePath("locked")).isDir());
    EXPECT_EQ(logged.size(), 3);
    EXPECT_EQ(QImage(path).size(), QSize(300, 200)); // the earlier save is still whole
    EXPECT_FALSE(Save_Picture("PNG", probePicture(), dir.filePath("x.png"), 72, log));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("x.png")));
}

TEST(PictureReader, BadFilesGiveNothing) {
    QTemporaryDir dir;
    const QString good = dir.filePath("good.jpg");
    {
        QImage busy(400, 300, QImage::Format_RGB32); // detail, so the cut falls inside the scan
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                busy.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
        ASSERT_TRUE(busy.save(good));
    }
    QFile g(good);
    g.open(QIODevice::ReadOnly);
    const QByteArray jpeg = g.readAll();

    testing_support::writeText(dir.filePath("empty.jpg"), "");
    testing_support::writeText(dir.filePath("text.jpg"), "this is not a picture\n");
    testing_support::writeText(dir.filePath("huge.png"),
                               images_fixtures::pngHeaderOnly(30000, 30000));
    testing_support::writeText(dir.filePath("head.jpg"), jpeg.left(40));
    testing_support::writeText(dir.filePath("half.jpg"), jpeg.left(jpeg.size() / 2));
    QDir(dir.path()).mkdir("folder.jpg");
    EXPECT_EQ(declaredPictureSize(dir.filePath("huge.png")), QSize(30000, 30000));
    for (const char* name : {"empty.jpg", "text.jpg", "huge.png", "head.jpg", "half.jpg",
                             "folder.jpg", "missing.jpg"}) {
        EXPECT_TRUE(readPictureFile(dir.filePath(name)).isNull()) << name;
        EXPECT_TRUE(readPicturePreview(dir.filePath(name), 450).isNull()) << name;
    }

    // A PNG named .jpg reads by its contents; a preview has the asked width and the proportional
    // height, and is never larger than its picture.
    ASSERT_TRUE(testing_support::writeImage(dir.filePath("real.png"), 400, 300));
    QFile::copy(dir.filePath("real.png"), dir.filePath("mislabelled.jpg"));
    EXPECT_EQ(readPictureFile(dir.filePath("mislabelled.jpg")).size(), QSize(400, 300));
    EXPECT_EQ(readPicturePreview(good, 450).size(), QSize(400, 300));
    EXPECT_EQ(readPicturePreview(good, 100).size(), QSize(100, 75));
    // Bytes after a whole JPEG's end (as some cameras and editors leave) do
    // not make it unreadable.
    testing_support::writeText(dir.filePath("trailer.jpg"), jpeg + QByteArray(3000, '\x55'));
    EXPECT_EQ(readPictureFile(dir.filePath("trailer.jpg")).size(), QSize(400, 300));
}

// A JPEG that lost its end marker (as a copy that stopped two bytes short
// leaves it) still holds its whole picture and reads as the whole file does;
// one whose data ends before its picture does, anywhere from its headers to
// the last byte of its scans or between the scans of a progressive one, gives
// nothing, and its cause says it is cut off.
// A JPEG is decoded from its bytes in memory: every kind comes out as the
// decoder gives it from the file.
TEST(PictureReader, AJpegReadsToThePixelsItsFileDecodesTo) {
    QTemporaryDir dir;
    ASSERT_TRUE(testing_support::writePhotograph(dir.filePath("baseline.jpg"), 1200, 800, 3));
    const QImage photo(dir.filePath("baseline.jpg"));
    QImageWriter progressive(dir.filePath("progressive.jpg"), "jpeg");
    progressive.setProgressiveScanWrite(true);
    ASSERT_TRUE(progressive.write(photo));
    ASSERT_TRUE(photo.convertToFormat(QImage::Format_Grayscale8).save(dir.filePath("gray.jpg")));
    ASSERT_TRUE(photo.save(dir.filePath("fine.jpg"), "jpeg", 100));
    const auto fromFile = [](const QString& path, QSize scaled) {
        QImageReader reader(path);
        reader.setAutoTransform(false);
        reader.setScaledSize(scaled);
        return reader.read();
    };
    for (const char* name : {"baseline.jpg", "progressive.jpg", "gray.jpg", "fine.jpg"}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(name);
        const QImage preview = readPicturePreview(path, 450);
        ASSERT_EQ(preview.size(), QSize(450, 300));
        EXPECT_TRUE(preview == fromFile(path, preview.size()));
        QSize full;
        const QImage covering = readPictureCovering(
            path, [](QSize s) { return s / 3; }, &full);
        EXPECT_EQ(full, QSize(1200, 800));
        ASSERT_EQ(covering.size(), QSize(600, 400));
        EXPECT_TRUE(covering == fromFile(path, covering.size()));
    }
}

TEST(PictureReader, AJpegReadsWhenItsPictureIsWholeAndIsCutOffOtherwise) {
    QTemporaryDir dir;
    ASSERT_TRUE(testing_support::writePhotograph(dir.filePath("plain.jpg"), 400, 300, 5));
    {
        QImageWriter progressive(dir.filePath("progressive.jpg"), "jpeg");
        progressive.setProgressiveScanWrite(true);
        ASSERT_TRUE(progressive.write(QImage(dir.filePath("plain.jpg"))));
    }
    const auto bytesOf = [&](const char* name) {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray plain = bytesOf("plain.jpg");
    const QByteArray progressive = bytesOf("progressive.jpg");
    ASSERT_TRUE(plain.endsWith("\xFF\xD9") && progressive.endsWith("\xFF\xD9"));
    const qsizetype lastScan = progressive.lastIndexOf("\xFF\xDA");
    ASSERT_GT(lastScan, progressive.indexOf("\xFF\xDA")) << "one scan only";
    const QString cutOff = QStringLiteral("The File Is Cut Off Before The End Of Its Picture.");
    const struct {
        const char* what;
        QByteArray bytes;
        const QByteArray* whole; // the file it reads as; null for one cut off
    } rows[] = {
        {"without its end marker", plain.chopped(2), &plain},
        {"without the last byte of its end marker", plain.chopped(1), &plain},
        {"without the last byte of its scan", plain.chopped(3), nullptr},
        {"cut in its scan", plain.left(plain.size() * 2 / 3), nullptr},
        {"cut in its headers", plain.left(100), nullptr},
        {"progressive, without its end marker", progressive.chopped(2), &progressive},
        {"progressive, cut before its last scan", progressive.left(lastScan), nullptr},
        {"progressive, cut in its last scan", progressive.left(lastScan + 400), nullptr},
    };
    int k = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const QString path = dir.filePath(QString("case %1.jpg").arg(++k));
        ASSERT_TRUE(testing_support::writeText(path, r.bytes));
        const QImage read = readPictureFile(path);
        const auto drawnSmall = [](QSize full) { return full / 4; };
        if (r.whole) {
            QImage whole;
            ASSERT_TRUE(whole.loadFromData(*r.whole, "jpeg"));
            EXPECT_TRUE(read == whole) << "not the whole picture";
            EXPECT_EQ(readPicturePreview(path, 100).size(), QSize(100, 75));
            EXPECT_FALSE(readPictureCovering(path, drawnSmall, nullptr).isNull());
            EXPECT_TRUE(pictureFileReadable(path));
        } else {
            EXPECT_TRUE(read.isNull());
            EXPECT_TRUE(readPicturePreview(path, 100).isNull());
            EXPECT_TRUE(readPictureCovering(path, drawnSmall, nullptr).isNull());
            EXPECT_FALSE(pictureFileReadable(path));
            EXPECT_EQ(pictureReadProblem(path).toStdString(), cutOff.toStdString());
        }
    }
    // A file that is no JPEG's structure at all is not said to be cut off.
    ASSERT_TRUE(testing_support::writeText(dir.filePath("noise.jpg"),
                                           plain.left(2) + QByteArray(500, '\x11')));
    EXPECT_EQ(pictureReadProblem(dir.filePath("noise.jpg")),
              "It Is Not A Picture The Program Can Read.");
}

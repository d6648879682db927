// The EXIF summary from the real exiftool, camera RAW through LibRaw, and
// opening pictures in the three modes with the cache folder's rules.

#include <algorithm>
#include <cmath>
#include <iterator>

#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include "images/exif_mod.h"
#include "images/open_picture.h"
#include "images/raw_converter.h"
#include "tests/support/accounts.h"
#include "tests/support/test_support.h"
#include "tests/test_images_fixtures.h"

using namespace veluma;
using images_fixtures::exiftoolWrite;
using images_fixtures::writeTinyDng;

TEST(ExifOutput, LabelsAndDefaults) {
    EXIF_Mod::read_output("ExifTool Version Number         : 12.57\n"
                          "File Name                       : Flash Model 90 Rotate 270.jpg\n"
                          "Directory                       : /tmp/Camera Model Name: x/Flash\n"
                          "Flashpix Version                : 0100\n"
                          "Camera Model Name               : Test Cam\n"
                          "Flash                           : Off, Did not fire\n"
                          "Focal Length                    : 50.0 mm\n"
                          "Exposure Time                   : 1/125\n"
                          "F Number                        : 5.6\n"
                          "Exposure Mode                   : Auto\n"
                          "Exposure Program                : Aperture-priority AE\n"
                          "Exif Image Width                : 999\n"
                          "Image Width                     : 640\n"
                          "Image Height                    : 480\r"
                          "Orientation                     : Rotate 90 CW\r\n"
                          "Date/Time Original              : 2020:01:02 03:04:05");
    EXPECT_EQ(EXIF_Mod::camera_model, "Test Cam");
    EXPECT_EQ(EXIF_Mod::flash_used, "Off, Did not fire");
    EXPECT_EQ(EXIF_Mod::focal_length, "50.0 mm");
    EXPECT_EQ(EXIF_Mod::exposure_time, "1/125");
    EXPECT_EQ(EXIF_Mod::aperture, "f 5.6");
    EXPECT_EQ(EXIF_Mod::metering_mode, "n/a");
    EXPECT_EQ(EXIF_Mod::exposure_mode, "Aperture-priority AE");
    EXPECT_EQ(EXIF_Mod::image_size, "640x480");
    EXPECT_EQ(EXIF_Mod::rotation, "Rotate 90 CW");
    EXPECT_EQ(EXIF_Mod::rot_angle, 90);
    EXPECT_EQ(EXIF_Mod::date_time, "2020:01:02 03:04:05"); // last line without a line break

    // Nothing of the earlier read survives; fallbacks apply when the first label is missing.
    EXIF_Mod::read_output("ExifTool Version Number : 12\n"
                          "Image Width : 10\n"
                          "Exposure Mode : Manual\n"
                          "Rotation : 270\n");
    EXPECT_EQ(EXIF_Mod::camera_model, "n/a");
    EXPECT_EQ(EXIF_Mod::image_width, "10");
    EXPECT_EQ(EXIF_Mod::image_size, "n/a");
    EXPECT_EQ(EXIF_Mod::exposure_mode, "Manual");
    EXPECT_EQ(EXIF_Mod::rot_angle, 270);
    EXPECT_EQ(EXIF_Mod::aperture, "n/a");

    const struct {
        const char* orientation;
        int angle;
    } rows[] = {{"Rotate 90 CW", 90},
                {"Rotate 270 CW", 270},
                {"Mirror horizontal and rotate 90 CW", 90},
                {"Rotate 180", 0},
                {"Horizontal (normal)", 0}};
    for (const auto& row : rows) {
        EXIF_Mod::read_output(QString("A : b\nOrientation : ") + row.orientation + "\n");
        EXPECT_EQ(EXIF_Mod::rot_angle, row.angle) << row.orientation;
    }
    EXIF_Mod::read_output("File Name : Orientation 90.jpg\n");
    EXPECT_EQ(EXIF_Mod::rot_angle, 0);
}

class ExifTool : public ::testing::Test {
  protected:
    testing_support::TempHome home;
};

TEST_F(ExifTool, ReadsTheFileWhateverItsName) {
    // Blanks, quotes, ";", "$", a newline, non-ASCII letters and the labels themselves in the
    // names.
    const QString folder = home.path() + "/Flash Model 90; $HOME 'q'";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/Flash \"Rotate 270\" $(x)\nÉté Camera Model Name.jpg";
    ASSERT_TRUE(testing_support::writeImage(path, 40, 30));
    ASSERT_TRUE(
        exiftoolWrite(path, {"-Model=Veluma Cam", "-FNumber=8", "-Orientation#=6",
                             "-DateTimeOriginal=2021:05:06 07:08:09", "-FocalLength=35",
                             "-ExposureTime=0.004", "-MeteringMode#=5", "-ExposureProgram#=3"}));
    EXIF_Mod::read_exif(path);
    EXPECT_EQ(EXIF_Mod::camera_model, "Veluma Cam");
    EXPECT_EQ(EXIF_Mod::aperture, "f 8.0");
    EXPECT_EQ(EXIF_Mod::date_time, "2021:05:06 07:08:09");
    EXPECT_EQ(EXIF_Mod::focal_length, "35.0 mm");
    EXPECT_EQ(EXIF_Mod::exposure_time, "1/250");
    EXPECT_EQ(EXIF_Mod::metering_mode, "Multi-segment");
    EXPECT_EQ(EXIF_Mod::exposure_mode, "Aperture-priority AE");
    EXPECT_EQ(EXIF_Mod::flash_used, "n/a"); // the names' "Flash" and "Flashpix Version" never count
    EXPECT_EQ(EXIF_Mod::image_size, "40x30");
    EXPECT_EQ(EXIF_Mod::rot_angle, 90); // the names' "270" changes nothing

    const QString plain = home.path() + "/plain.jpg";
    ASSERT_TRUE(testing_support::writeImage(plain, 20, 10));
    EXIF_Mod::read_exif(plain);
    EXPECT_EQ(EXIF_Mod::camera_model, "n/a");
    EXPECT_EQ(EXIF_Mod::rot_angle, 0);
    EXPECT_EQ(EXIF_Mod::image_size, "20x10");

    EXIF_Mod::read_exif(path);
    EXIF_Mod::read_exif(home.path() + "/missing.jpg");
    EXPECT_EQ(EXIF_Mod::camera_model, "n/a");
    EXPECT_EQ(EXIF_Mod::image_size, "n/a");
    EXPECT_EQ(EXIF_Mod::rot_angle, 0);
}

TEST_F(ExifTool, UsesTheCommandsFolderToolWhenPresent) {
    home.makeCommandsFolder();
    const QString tool = home.appFolder() + "/Commands/exiftool";
    const QString argsFile = home.path() + "/args.txt";
    // A stand-in tool that records its arguments and prints one label.
    ASSERT_TRUE(testing_support::writeText(
        tool, ("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + argsFile.toUtf8() +
               "'\necho 'Header line here'\necho 'Camera Model Name : Stand In'\n")));
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(EXIF_Mod::toolProgram(), tool);
    const QString path = home.path() + "/a b;c.jpg";
    ASSERT_TRUE(testing_support::writeImage(path, 4, 4));
    EXIF_Mod::read_exif(path);
    EXPECT_EQ(EXIF_Mod::camera_model, "Stand In");
    QFile f(argsFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), "1\n" + path + "\n");

    // A tool that fails leaves every field at its default.
    ASSERT_TRUE(
        testing_support::writeText(tool, "#!/bin/sh\necho 'Camera Model Name : X'\nexit 2\n"));
    EXIF_Mod::read_exif(path);
    EXPECT_EQ(EXIF_Mod::camera_model, "n/a");
}

// A tool in the Commands folder that another user put there or can change
// would run as this user: it runs only when it and every folder on its way
// are the user's own (or root's) and no one else can write them; else the
// search path's exiftool runs.
TEST_F(ExifTool, RunsACommandsFolderToolOnlyWhenNoOtherUserCanChangeIt) {
    home.makeCommandsFolder();
    const QString commands = home.appFolder() + "/Commands";
    const QString tool = commands + "/exiftool";
    ASSERT_TRUE(testing_support::writeText(tool, "#!/bin/sh\necho 'Header line here'\n"
                                                 "echo 'Camera Model Name : Stand In'\n"));
    const QString path = home.path() + "/plain.jpg";
    ASSERT_TRUE(testing_support::writeImage(path, 4, 4));
    const auto mode = [](const QString& at, mode_t m) {
        return ::chmod(QFile::encodeName(at).constData(), m) == 0;
    };
    const auto owner = [](const QString& at, uid_t uid) {
        return ::lchown(QFile::encodeName(at).constData(), uid, uid) == 0;
    };
    // What the EXIF list shows: the stand-in's camera, or the real tool's size.
    const auto read = [&] {
        EXIF_Mod::read_exif(path);
        return EXIF_Mod::camera_model.toStdString() + " | " + EXIF_Mod::image_size.toStdString();
    };
    const std::string standIn = "Stand In | n/a", realTool = "n/a | 4x4";
    const bool root = ::geteuid() == 0;
    const struct {
        const char* what;
        QString at;
        mode_t mode;
        uid_t owner; // the user's (0) or another user's, which only root can make
        bool runs;
    } rows[] = {
        {"the user's own tool", tool, 0700, 0, true},
        {"a tool of another user", tool, 0755, 12345, false},
        {"a tool all may write", tool, 0777, 0, false},
        {"a Commands folder all may write", commands, 0777, 0, false},
        {"a Commands folder of another user", commands, 0755, 12345, false},
        {"an application folder all may write", home.appFolder(), 0777, 0, false},
        // Others may add to such a folder, but not change what is the user's.
        {"a Commands folder of the sticky kind", commands, 01777, 0, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        if (r.owner != 0 && !root) continue;
        ASSERT_TRUE(mode(tool, 0700) && mode(commands, 0700) && mode(home.appFolder(), 0700));
        if (root) {
            ASSERT_TRUE(owner(tool, 0) && owner(commands, 0) && owner(r.at, r.owner));
        }
        ASSERT_TRUE(mode(r.at, r.mode));
        EXPECT_EQ(read(), r.runs ? standIn : realTool);
    }
    if (root) {
        // Root's own group may write it.
        ASSERT_TRUE(owner(tool, 0) && mode(tool, 0775) && mode(commands, 0700));
        EXPECT_EQ(read(), standIn);
    }

    // A Commands folder its group may change, the group being the user's:
    // the tool runs only when no one else is in that group. The user is one
    // of the test's own.
    ASSERT_TRUE(mode(home.path(), 0755) && mode(home.appFolder(), 0700) && mode(commands, 0775) &&
                mode(tool, 0700));
    if (root) {
        for (const QString& at : {home.appFolder(), commands, tool})
            ASSERT_TRUE(testing_support::giveToTestUser(QFile::encodeName(at).constData()));
    }
    const struct {
        const char* what;
        testing_support::UsersGroup group;
        bool runs;
    } groupRows[] = {
        {"the user's private group", testing_support::UsersGroup::Private, true},
        {"a group with another member", testing_support::UsersGroup::WithOtherMembers, false},
        {"a group that is another account's primary group",
         testing_support::UsersGroup::OthersPrimaryGroup, false},
    };
    std::string why;
    for (const auto& r : groupRows) {
        SCOPED_TRACE(r.what);
        const auto shown = testing_support::asTestUser(
            r.group, [&] { return QByteArray::fromStdString(read()); }, &why);
        if (!shown) break;
        EXPECT_EQ(shown->toStdString(), r.runs ? standIn : realTool);
    }
    if (!root || !why.empty())
        GTEST_SKIP() << "not checked: a tool or Commands folder of another user, or of root's "
                        "group, which need root to make"
                     << (why.empty() ? ""
                                     : "; a Commands folder its group may change under a "
                                       "group of the user's that is private or shared, as ")
                     << why;
}

class RawAndModes : public ::testing::Test {
  protected:
    void SetUp() override {
        cache = home.path() + "/cache";
        QDir().mkpath(cache);
        dng = home.path() + "/shot one.dng";
        ASSERT_TRUE(writeTinyDng(dng, 64, 48, 1));
        ASSERT_FALSE(decodeRaw(dng, kRawFullSize, 0).isNull())
            << "LibRaw cannot open the DNG made by the test";
    }
    Picture open(const QString& file, const QString& mode) {
        return openPictureFile({file, mode, cache, 0, {}, [this](const QString& s) { log << s; }});
    }
    QStringList cacheFiles() const { return QDir(cache).entryList(QDir::Files); }
    testing_support::TempHome home;
    QString cache, dng;
    QStringList log;
};

TEST_F(RawAndModes, RawDecodesTurned) {
    const QImage flat = decodeRaw(dng, kRawFullSize, 0);
    ASSERT_GE(flat.width(), 60);
    EXPECT_GT(flat.width(), flat.height());
    EXPECT_GT(qGray(flat.pixel(flat.width() / 2, 4)),
              qGray(flat.pixel(flat.width() / 2, flat.height() - 4)));
    const QImage cw = decodeRaw(dng, kRawCacheSize, 90);
    ASSERT_EQ(cw.size(), flat.size().transposed());
    // The bright top became the right side.
    EXPECT_GT(qGray(cw.pixel(cw.width() - 4, cw.height() / 2)),
              qGray(cw.pixel(4, cw.height() / 2)));
    const QImage ccw = decodeRaw(dng, kRawCacheSize, 270);
    EXPECT_GT(qGray(ccw.pixel(4, ccw.height() / 2)),
              qGray(ccw.pixel(ccw.width() - 4, ccw.height() / 2)));

    const QString bad = home.path() + "/bad.nef";
    testing_support::writeText(bad, QByteArray(5000, 'x'));
    EXPECT_TRUE(decodeRaw(bad, kRawCacheSize, 0).isNull());
    EXPECT_FALSE(convertRawToTiff(bad, cache + "/bad.tiff", kRawCacheSize, 0));
    EXPECT_TRUE(cacheFiles().isEmpty());
    EXPECT_TRUE(OpenRawVX({dng, cache + "/x.tiff", 1500, 0}).isEmpty());
    EXPECT_EQ(QImage(cache + "/x.tiff").size(), flat.size());
}

TEST_F(RawAndModes, RawOrientationFromExif) {
    const QString turned = home.path() + "/turned.dng";
    ASSERT_TRUE(writeTinyDng(turned, 64, 48, 6)); // Rotate 90 CW
    const Picture p = open(turned, kCreateCacheImage);
    ASSERT_FALSE(p.isNull());
    EXPECT_LT(p.Width(), p.Height());
    EXPECT_EQ(EXIF_Mod::rot_angle, 90);
}

namespace {

// The mean over the picture of how much the red-minus-blue balance changes
// from one pixel to the next along a row: high only where neighbouring pixels
// hold neighbouring Bayer cells of the DNG's cell checkerboard.
double cellContrast(const QImage& image) {
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x + 1 < image.width(); ++x) {
            const QRgb a = image.pixel(x, y), b = image.pixel(x + 1, y);
            sum += std::abs((qRed(a) - qBlue(a)) - (qRed(b) - qBlue(b)));
        }
    return sum / (double(image.width() - 1) * image.height());
}

} // namespace

// The cache picture a load makes of a RAW file is the camera's embedded
// preview when that is at least the cache size, else a decode at half size;
// it keeps the cache picture's name and size either way, and only a
// full-resolution opening converts the whole file.
TEST_F(RawAndModes, CachePictureFromThePreviewOrAHalfSizeDecode) {
    const QRgb previewColour = qRgb(40, 170, 60);
    const struct {
        const char* what;
        QSize preview; // none when empty
        int orientation;
        bool fromPreview;
        QSize cacheSize;
        bool sizeUndeclared = false; // LibRaw finds the preview with no size
    } rows[] = {
        {"full-size preview", {3000, 400}, 1, true, {1500, 200}},
        {"large preview", {1800, 240}, 1, true, {1500, 200}},
        {"preview of just the cache size", {1500, 200}, 1, true, {1500, 200}},
        {"large preview, turned", {1800, 240}, 6, true, {200, 1500}},
        {"preview smaller than the cache size", {1200, 160}, 1, false, {1500, 200}},
        // A preview whose size LibRaw cannot tell is decoded to learn it.
        {"preview of undeclared size", {1800, 600}, 1, true, {1500, 500}, true},
        {"small preview of undeclared size", {1200, 400}, 1, false, {1500, 200}, true},
        {"no preview", {}, 1, false, {1500, 200}},
        {"no preview, turned", {}, 8, false, {200, 1500}},
    };
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        for (const QString& f : cacheFiles())
            QFile::remove(cache + "/" + f);
        images_fixtures::DngPicture spec;
        spec.width = 3000; // its half size just covers the cache size
        spec.height = 400;
        spec.orientation = row.orientation;
        spec.pattern = images_fixtures::DngPicture::Cells;
        if (!row.preview.isEmpty()) {
            spec.preview = QImage(row.preview, QImage::Format_RGB32);
            spec.preview.fill(previewColour);
            spec.previewSizeUndeclared = row.sizeUndeclared;
        }
        const QString name = "camera " + QString::number(++n);
        const QString file = home.path() + "/" + name + ".dng";
        ASSERT_TRUE(images_fixtures::writeDng(file, spec));

        const Picture made = open(file, kCreateCacheImage);
        ASSERT_FALSE(made.isNull());
        EXPECT_EQ(cacheFiles(), QStringList{name + ".tiff"});
        const QImage cached(cache + "/" + name + ".tiff");
        EXPECT_EQ(cached.size(), row.cacheSize);
        EXPECT_EQ(made.image().size(), row.cacheSize);
        const QRgb middle = cached.pixel(cached.width() / 2, cached.height() / 2);
        const double contrast = cellContrast(cached);
        if (row.fromPreview) {
            EXPECT_NEAR(qRed(middle), qRed(previewColour), 8);
            EXPECT_NEAR(qGreen(middle), qGreen(previewColour), 8);
            EXPECT_NEAR(qBlue(middle), qBlue(previewColour), 8);
            EXPECT_LT(contrast, 10);
        } else {
            // One pixel per Bayer cell: every pixel pure red or pure blue, the
            // opposite of its neighbour's; a whole decode scaled down blurs the
            // cells into each other.
            EXPECT_GT(contrast, 300);
        }
    }

    // The original still converts whole, preview or not.
    const QString file = home.path() + "/camera 2.dng";
    const Picture full = open(file, kUseOriginalImage);
    EXPECT_EQ(full.image().size(), QSize(3000, 400));
    EXPECT_EQ(cacheFiles(), QStringList{"camera " + QString::number(n) + ".tiff"});
}

// The camera's JPEG preview is read at the smallest of the decoder's reduced
// scales that covers the cache size, not decoded whole and scaled down.
TEST_F(RawAndModes, PreviewReadAtTheReducedScaleThatCoversTheCacheSize) {
    images_fixtures::DngPicture spec;
    spec.width = 3000; // its half size just covers the cache size
    spec.height = 400;
    spec.pattern = images_fixtures::DngPicture::Cells;
    // Grain and sharp edges, which a reduced decode and a whole decode scaled
    // down render differently.
    spec.preview = testing_support::photographLike(3000, 400, 1);
    const QString file = home.path() + "/preview.dng";
    ASSERT_TRUE(images_fixtures::writeDng(file, spec));

    ASSERT_FALSE(open(file, kCreateCacheImage).isNull());
    const QImage cached = QImage(cache + "/preview.tiff").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(cached.size(), QSize(1500, 200));
    // The preview as embedded, read by the decoder at half scale.
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(spec.preview.save(&buffer, "JPEG", 90));
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setScaledSize(QSize(1500, 200));
    const QImage half = reader.read().convertToFormat(QImage::Format_RGB32);
    // A whole decode scaled down gives other pixels, so the two paths tell apart.
    const QImage whole = QImage::fromData(jpeg, "JPEG")
                             .scaled(1500, 200, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB32);
    ASSERT_NE(half, whole);
    EXPECT_EQ(cached, half);
}

TEST_F(RawAndModes, ThreeModes) {
    const QString jpg = home.path() + "/plain image.jpg";
    ASSERT_TRUE(testing_support::writeImage(jpg, 120, 80));
    for (const QString& mode : {kUseOriginalImage, kCreateCacheImage, kUseCacheImage})
        EXPECT_EQ(open(jpg, mode).Width(), 120) << mode.toStdString();
    EXPECT_TRUE(cacheFiles().isEmpty()); // ordinary files never enter the cache
    EXPECT_EQ(log.mid(0, 2), (QStringList{"USE ORGINAL IMAGE - STD", log.value(1)}));
    EXPECT_TRUE(log.value(1).startsWith("OpenPicture="));

    // A RAW file has no cache picture before it is loaded; loading makes "shot one.tiff".
    EXPECT_TRUE(open(dng, kUseCacheImage).isNull());
    log.clear();
    const Picture made = open(dng, kCreateCacheImage);
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(log.value(0), "CREATE CACHE IMAGE - RAW");
    EXPECT_EQ(cacheFiles(), QStringList{"shot one.tiff"});
    EXPECT_EQ(open(dng, kUseCacheImage).image(), made.image());

    // Full resolution converts afresh and leaves no "Full Res.tiff" behind.
    log.clear();
    const Picture full = open(dng, kUseOriginalImage);
    EXPECT_EQ(full.Width(), made.Width());
    EXPECT_EQ(log.value(0), "USE ORGINAL IMAGE - RAW");
    EXPECT_EQ(cacheFiles(), QStringList{"shot one.tiff"});

    EXPECT_TRUE(open(jpg, "USE_ORIGINAL_IMAGE").isNull());
    EXPECT_TRUE(open(home.path() + "/missing.jpg", kUseOriginalImage).isNull());

    // A preview decode gives the asked width straight away.
    const Picture preview = openPictureFile({jpg, kCreateCacheImage, cache, 60, {}, {}});
    EXPECT_EQ(preview.Width(), 60);
    EXPECT_EQ(preview.Height(), 40);
}

// Camera cards repeat their names: every RAW file that converts has a cache
// picture of its own, named after the file where that name is free.
TEST_F(RawAndModes, EveryRawFileHasACachePictureOfItsOwn) {
    QDir().mkpath(home.path() + "/other");
    // A name of 255 bytes, two for each letter but the last.
    const QString longBase = QString(125, QChar(0xE9)) + "x";
    const struct {
        QString file;
        int width, height;
        QString cacheName;
    } rows[] = {
        {home.path() + "/a.dng", 64, 48, "a.tiff"},
        {home.path() + "/other/a.dng", 32, 64, "a 2.tiff"},         // the same name, another folder
        {home.path() + "/a.nef", 48, 32, "a 3.tiff"},               // the same name, another suffix
        {home.path() + "/a 2.dng", 40, 40, "a 2 2.tiff"},           // a name already given
        {home.path() + "/Full Res.dng", 36, 24, "Full Res 2.tiff"}, // the full-size picture's
        // Too long for a file name with ".tiff" and a number: cut to fit.
        {home.path() + "/" + longBase + ".dng", 44, 30, QString(125, QChar(0xE9)) + ".tiff"},
        {home.path() + "/other/" + longBase + ".dng", 52, 30,
         QString(124, QChar(0xE9)) + " 2.tiff"},
    };
    for (const auto& row : rows)
        ASSERT_TRUE(writeTinyDng(row.file, row.width, row.height, 1));
    // A file that cannot be converted claims no name: the first file of its
    // name that converts takes it.
    const QString unconverted = home.path() + "/other/a.orf";
    testing_support::writeText(unconverted, "not a raw file");
    EXPECT_TRUE(open(unconverted, kCreateCacheImage).isNull());
    // Nor does one whose picture cannot be written (its cache folder has gone
    // meanwhile), though its message names the picture it was to become.
    const QString unwritten = home.path() + "/unwritten/a.dng";
    QDir().mkpath(home.path() + "/unwritten");
    ASSERT_TRUE(writeTinyDng(unwritten, 64, 48, 1));
    ASSERT_TRUE(QDir().rename(cache, cache + " gone"));
    EXPECT_TRUE(open(unwritten, kCreateCacheImage).isNull());
    ASSERT_TRUE(QDir().rename(cache + " gone", cache));
    EXPECT_EQ(rawCacheWriteFailure(cache, unwritten).path, cache + "/a.tiff");
    QList<Picture> made;
    for (const auto& row : rows) {
        made << open(row.file, kCreateCacheImage);
        ASSERT_EQ(made.last().Width(), row.width) << row.file.toStdString();
    }
    QStringList names;
    for (const auto& row : rows)
        names << row.cacheName;
    std::sort(names.begin(), names.end());
    const auto sortedCache = [this] {
        QStringList files = cacheFiles();
        std::sort(files.begin(), files.end());
        return files.join(" | ").toStdString();
    };
    EXPECT_EQ(sortedCache(), names.join(" | ").toStdString());
    for (int i = 0; i < int(std::size(rows)); ++i) {
        SCOPED_TRACE(rows[i].cacheName.toStdString());
        EXPECT_LE(QFile::encodeName(rows[i].cacheName).size(), 255);
        EXPECT_EQ(rawCachePath(cache, rows[i].file).toStdString(),
                  (cache + "/" + rows[i].cacheName).toStdString());
        EXPECT_EQ(open(rows[i].file, kUseCacheImage).image(), made[i].image());
    }
    // Converted again, a file keeps its name.
    ASSERT_FALSE(open(rows[1].file, kCreateCacheImage).isNull());
    EXPECT_EQ(sortedCache(), names.join(" | ").toStdString());

    // A RAW file that cannot be converted has no cache picture, and one that
    // converted before loses its picture; no other file's picture shows.
    const QString broken = home.path() + "/other/a.cr2";
    testing_support::writeText(broken, "not a raw file");
    EXPECT_TRUE(open(broken, kCreateCacheImage).isNull());
    EXPECT_TRUE(open(broken, kUseCacheImage).isNull());
    testing_support::writeText(rows[1].file, "no longer a raw file");
    EXPECT_TRUE(open(rows[1].file, kCreateCacheImage).isNull());
    EXPECT_TRUE(open(rows[1].file, kUseCacheImage).isNull());
    EXPECT_FALSE(QFileInfo::exists(cache + "/a 2.tiff"));
    EXPECT_EQ(open(rows[0].file, kUseCacheImage).image(), made[0].image());
    // A stale full-size picture never stands in for a failed conversion.
    testing_support::writeImage(cache + "/Full Res.tiff", 10, 10);
    EXPECT_TRUE(open(broken, kUseOriginalImage).isNull());
    EXPECT_FALSE(QFileInfo::exists(cache + "/Full Res.tiff"));

    // The names are given again once the cache folder has been emptied.
    emptyRawCacheFolder(cache);
    EXPECT_TRUE(cacheFiles().isEmpty());
    EXPECT_TRUE(open(rows[2].file, kUseCacheImage).isNull());
    ASSERT_FALSE(open(rows[2].file, kCreateCacheImage).isNull());
    EXPECT_EQ(cacheFiles(), QStringList{"a.tiff"});
}

// A camera file is held to the picture budget on the sizes it declares, before
// LibRaw unpacks anything: one beyond it is unreadable (no picture, no cache
// picture) and takes no memory for the picture it claims, while a file within
// it still decodes, garbage and all.
TEST_F(RawAndModes, DeclaredSizesBeyondTheBudgetAreUnreadable) {
    const struct {
        const char* what;
        QSize data, declared;
        int size;
        bool readable = false;
    } rows[] = {
        // 272 megapixels, in a file big enough to hold them at a stretch.
        {"raw beyond the budget, for the cache", {1100, 520}, {17000, 16000}, kRawCacheSize},
        {"raw beyond the budget, at full size", {1100, 520}, {17000, 16000}, kRawFullSize},
        // 138 megapixels: the raw fits, the full-size working picture (8 bytes a pixel) not.
        {"developed beyond the budget", {1000, 280}, {12000, 11500}, kRawFullSize},
        // 24 megapixels declared by a file of a few hundred bytes.
        {"more pixels than the file holds, for the cache", {8, 8}, {6000, 4000}, kRawCacheSize},
        {"more pixels than the file holds, at full size", {8, 8}, {6000, 4000}, kRawFullSize},
        {"within the budget", {100, 60}, {2000, 1500}, kRawFullSize, true},
    };
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        images_fixtures::DngPicture spec;
        spec.width = row.data.width();
        spec.height = row.data.height();
        spec.declared = row.declared;
        const QString file = home.path() + "/declares " + QString::number(++n) + ".dng";
        ASSERT_TRUE(images_fixtures::writeDng(file, spec));
        const QString target = cache + "/declares.tiff";
        bool converted = false;
        const double grew = images_fixtures::peakMemoryGrowthMB(
            [&] { converted = convertRawToTiff(file, target, row.size, 0); });
        ASSERT_GE(grew, 0) << "the peak memory cannot be measured here";
        EXPECT_EQ(converted, row.readable);
        EXPECT_EQ(QFileInfo::exists(target), row.readable);
        if (row.readable) {
            EXPECT_EQ(QImage(target).size(), row.size ? QSize(1500, 1125) : row.declared);
            QFile::remove(target);
        } else {
            EXPECT_LT(grew, 64);
        }
    }
}

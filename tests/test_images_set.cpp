// The image set's rules: the image-file test and folder order, previews of
// good and bad files, fresh values for new image numbers, removing grade C.

#include <algorithm>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include "images/image_set_ops.h"
#include "tests/support/test_support.h"
#include "tests/test_images_fixtures.h"
#include "text/caption_state.h"

using namespace veluma;

// The directory mixes real pictures, text stored under picture suffixes, plain text and
// sub-folders, so the expected list depends on suffixes and not on what the files contain.
TEST(ImageSet, FolderCandidatesInPathOrder) {
    testing_support::TempHome home;
    const QString f = home.path() + "/shots";
    QDir().mkpath(f + "/raw");
    QDir().mkpath(f + "/x.jpg");
    for (const char* name : {"b.jpg", "A.tif", "c.PNG"})
        testing_support::writeImage(f + "/" + name, 8, 8);
    for (const char* name : {"d.CR2", "e.psd"})
        testing_support::writeText(f + "/" + name, "raw");
    testing_support::writeText(f + "/notes.txt", "hello");
    testing_support::writeText(f + "/noext", "hello");
    int children = 0;
    // The callback runs once per directory entry, accepted or not, while the returned list holds
    // just the accepted paths.
    const QStringList c = folderCandidates(f, [&] { ++children; });
    QStringList names;
    for (const QString& p : c)
        names << QFileInfo(p).fileName();
    // A folder named like a picture passes by its suffix; the text file and "raw" do not.
    EXPECT_EQ(names, (QStringList{"A.tif", "b.jpg", "c.PNG", "d.CR2", "e.psd", "x.jpg"}));
    // Two folders, three written pictures, two text files with picture suffixes and two other
    // files make 9 entries, of which 6 are candidates.
    EXPECT_EQ(children, 9);
    EXPECT_TRUE(c.value(0).startsWith('/'));
}

TEST(ImageSet, PreviewsOfGoodAndBadFiles) {
    testing_support::TempHome home;
    // Spaces, quotes, a semicolon, a dollar sign and accented letters in one name check that the
    // path reaches the reader unaltered.
    const QString jpg = home.path() + "/a b 'q' ;$x Été.jpg";
    ASSERT_TRUE(testing_support::writeImage(jpg, 900, 600, Qt::blue));
    auto p = makePreview(jpg, 450, "", home.path());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Width(), 450);
    // The height follows the picture's shape: 600 * 450 / 900 = 300.
    EXPECT_EQ(p->Height(), 300);
    const QRgb blue = p->picture().image().pixel(200, 150);
    // JPEG is lossy, so the colour is checked with a margin of about 16 levels per channel instead
    // of for equality.
    EXPECT_TRUE(qBlue(blue) > 240 && qRed(blue) < 16 && qGreen(blue) < 16);
    EXPECT_FALSE(p->picture().hasMask());

    // A transparent PNG shows white where it is transparent.
    QImage alpha(100, 50, QImage::Format_ARGB32);
    // Qt::transparent is black with zero alpha, so simply dropping the alpha channel would give
    // 0x000000; the white expected below needs the picture composed onto a white ground.
    alpha.fill(Qt::transparent);
    ASSERT_TRUE(alpha.save(home.path() + "/clear.png"));
    p = makePreview(home.path() + "/clear.png", 450, "", home.path());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->picture().image().size(), QSize(100, 50)); // smaller than a preview: its own size
    EXPECT_EQ(p->picture().image().pixel(10, 10) & 0xFFFFFF, 0xFFFFFFu);

    // Unreadable files give the 450 x 180 error preview, red with its text.
    QDir().mkpath(home.path() + "/folder.jpg");
    testing_support::writeText(home.path() + "/zero.jpg", "");
    // The suffix sends this one down the camera-file path, with 3000 bytes that hold no picture.
    testing_support::writeText(home.path() + "/junk.nef", QByteArray(3000, 'j'));
    for (const char* name : {"zero.jpg", "junk.nef", "folder.jpg", "missing.jpg"}) {
        p = makePreview(home.path() + "/" + name, 450, "", home.path());
        ASSERT_TRUE(p) << name;
        EXPECT_EQ(p->Width(), 450) << name;
        // The error picture is 500 x 200, so at a width of 450 its height is 200 * 450 / 500 =
        // 180.
        EXPECT_EQ(p->Height(), 180) << name;
        EXPECT_EQ(p->picture().image().pixel(3, 3) & 0xFFFFFF, 0xFF0000u) << name;
    }
    // A width of zero yields no preview at all, unlike an unreadable file, which still yields the
    // error preview. Callers have to tell the two apart.
    EXPECT_FALSE(makePreview(jpg, 0, "", home.path()));
}

// A palette PNG previews in its own colours, whatever its depth and whether
// the preview is smaller than the picture or the picture itself.
TEST(ImageSet, PalettePicturesPreviewInTheirColours) {
    testing_support::TempHome home;
    // Each row gives a palette format, a picture size and the colours of the left and right
    // halves. The 1800 x 1200 pictures are reduced to 450 wide, while the 90 x 60 one keeps its
    // size.
    const struct {
        const char* what;
        QImage::Format format;
        QSize size;
        QRgb left, right;
    } rows[] = {
        {"one bit, reduced", QImage::Format_Mono, {1800, 1200}, qRgb(255, 0, 0), qRgb(0, 0, 255)},
        {"one bit, black and white",
         QImage::Format_Mono,
         {1800, 1200},
         qRgb(0, 0, 0),
         qRgb(255, 255, 255)},
        {"one bit, its own size", QImage::Format_Mono, {90, 60}, qRgb(255, 0, 0), qRgb(0, 0, 255)},
        {"eight bits, reduced",
         QImage::Format_Indexed8,
         {1800, 1200},
         qRgb(0, 160, 0),
         qRgb(250, 200, 0)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        QImage img(r.size, r.format);
        img.setColorTable({r.left, r.right});
        // For palette formats setPixel takes an index into the colour table, not a colour: 0
        // selects the left colour and 1 the right.
        for (int y = 0; y < r.size.height(); ++y)
            for (int x = 0; x < r.size.width(); ++x)
                img.setPixel(x, y, x < r.size.width() / 2 ? 0 : 1);
        const QString file = home.path() + "/palette.png";
        ASSERT_TRUE(img.save(file));
        const auto p = makePreview(file, 450, "", home.path());
        ASSERT_TRUE(p);
        const int width = std::min(450, r.size.width());
        ASSERT_EQ(p->Width(), width);
        // Sampling at 2/9 and 7/9 of the width stays clear of the colour boundary, where scaling
        // may blend the halves: for 450 pixels that is x = 100 and 350 around 225, for 90 it is 20
        // and 70 around 45.
        EXPECT_EQ(p->picture().image().pixel(width * 2 / 9, p->Height() / 2) & 0xFFFFFF,
                  r.left & 0xFFFFFF);
        EXPECT_EQ(p->picture().image().pixel(width * 7 / 9, p->Height() / 2) & 0xFFFFFF,
                  r.right & 0xFFFFFF);
    }
}

namespace {
// A JPEG of width x 16 pixels whose header declares the given height: the
// decoder fills the missing rows, as it does for a damaged or hostile file.
bool writeJpegDeclaringHeight(const QString& path, int width, int height) {
    QImage image(width, 16, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG")) return false;
    // FF C0 marks a baseline frame header. The explicit length of 2 keeps the search to exactly
    // these bytes, and a file without the marker makes the helper return false.
    const int sof = data.indexOf(QByteArray("\xFF\xC0", 2));
    if (sof < 0) return false;
    // After the marker come two length bytes and one precision byte, so the height sits at offsets
    // 5 and 6, high byte first. 65293 is stored as FF 0D. The field has 16 bits, so a height above
    // 65535 would lose its upper bits.
    data[sof + 5] = char(height >> 8);
    data[sof + 6] = char(height & 0xFF);
    return testing_support::writeText(path, data);
}
} // namespace

TEST(ImageSet, ExtremeAspectPreviewsStayWithinTwoWidthsAndAreNotErrors) {
    testing_support::TempHome home;
    const QString dir = home.path();
    ASSERT_TRUE(testing_support::writeImage(dir + "/flat.png", 2000, 2, Qt::blue));
    ASSERT_TRUE(testing_support::writeImage(dir + "/tall.png", 2, 2000, Qt::blue));
    ASSERT_TRUE(testing_support::writeImage(dir + "/line.png", 1, 3000, Qt::blue));
    ASSERT_TRUE(writeJpegDeclaringHeight(dir + "/hostile.jpg", 48, 65293));
    // The small file size confirms that the height is merely declared and not backed by picture
    // data.
    ASSERT_LT(QFileInfo(dir + "/hostile.jpg").size(), 2000);
    // At width 45 the height is capped at 2 * 45 = 90, and neither side drops below 1. The 2000 x
    // 2 picture would be 0.045 high and becomes 1; the 2 x 2000 one is limited by height, and its
    // width of 0.09 becomes 1.
    const struct {
        const char* name;
        QSize preview;
    } cases[] = {
        {"flat.png", {45, 1}},
        {"tall.png", {1, 90}},
        {"line.png", {1, 90}},
        {"hostile.jpg", {1, 90}},
    };
    for (const auto& c : cases) {
        auto p = makePreview(dir + "/" + c.name, 45, "", dir);
        ASSERT_TRUE(p) << c.name;
        EXPECT_EQ(p->picture().image().size(), c.preview) << c.name;
        // The picture's own colour, not the red error picture (the hostile
        // file's missing rows decode grey).
        const QRgb top = p->picture().image().pixel(0, 0);
        // One preview row of the hostile file stands for about 725 declared rows, of which only 16
        // hold blue, so the test asks just for more blue than red and not for a strong blue.
        EXPECT_GT(qBlue(top), qRed(top)) << c.name;
    }
}

TEST(ImageSet, RawPreviewMakesTheCachePictureUseCacheReadsIt) {
    testing_support::TempHome home;
    const QString dng = home.path() + "/r.dng";
    ASSERT_TRUE(images_fixtures::writeTinyDng(dng));
    const QString cache = home.path() + "/cache";
    QDir().mkpath(cache);
    // This call has to precede the converting one below, since it shows that "Use Cache" does not
    // create the missing cache picture itself.
    auto cached = makePreview(dng, 100, "Use Cache", cache);
    // The error preview at width 100 is 200 * 100 / 500 = 40 high.
    EXPECT_EQ(cached->Height(), 40); // no cache picture yet: the error preview
    auto made = makePreview(dng, 100, "", cache);
    ASSERT_TRUE(made);
    EXPECT_TRUE(QFileInfo::exists(cache + "/r.tiff"));
    EXPECT_EQ(made->picture().image().size(), QSize(64, 48)); // the picture, no larger
    EXPECT_EQ(makePreview(dng, 100, "Use Cache", cache)->picture().image(),
              made->picture().image());
}

namespace {
// Builds a set whose values tell which image they came from, so that a test can see after a
// removal whether all the lists moved together.
struct Set {
    ImageSetState s;
    CaptionState c;
    void add(int grade, const QString& tag) {
        // Image numbers start at 1, so the count is raised first and the new count is the image's
        // number.
        const int n = ++s.I_count;
        storeImageFile(s, n, "/f/" + tag);
        // The preview is n pixels wide, which makes its width a tag for the original number; the
        // rotation below serves the same way and is not meant as a real turn.
        s.Thumb_buff[n] = veluma::HeldPreview::hold(veluma::Picture(n, 1));
        s.thumb_grade[n] = grade;
        s.image_rotation[n] = n;
        // Even numbers start out suppressed, which the removal tests rely on.
        s.suppress_thumb[n] = n % 2 == 0;
        c.thumb_caption[n] = "cap " + tag;
    }
};
} // namespace

TEST(ImageSet, RemovingGradeC) {
    Set set;
    const int grades[] = {GradeA, GradeC, GradeB, GradeC, GradeA};
    for (int i = 0; i < 5; ++i)
        set.add(grades[i], QString::number(i + 1));
    // Slot 7 lies beyond the count of 5, so these values show whether the removal also clears
    // slots that no image uses.
    set.s.image_rotation[7] = 3; // leftovers after the count
    set.c.thumb_caption[7] = "old";
    EXPECT_EQ(removeGradeC(set.s, set.c.thumb_caption), 2);
    EXPECT_EQ(set.s.I_count, 3);
    // Original numbers of the surviving images: new number 2 was image 3, so its preview must be 3
    // wide and its grade must be grades[2].
    const int former[] = {1, 3, 5};
    for (int n = 1; n <= 3; ++n) {
        const QString tag = QString::number(former[n - 1]);
        EXPECT_EQ(set.s.g_file[n], "/f/" + tag);
        EXPECT_EQ(set.s.g_file2[n], "/f/" + tag);
        EXPECT_EQ(set.s.Thumb_buff[n]->Width(), former[n - 1]);
        EXPECT_EQ(set.s.thumb_grade[n], grades[former[n - 1] - 1]);
        EXPECT_EQ(set.s.image_rotation[n], former[n - 1]);
        EXPECT_EQ(set.c.thumb_caption[n], "cap " + tag);
        // Slot 2 was suppressed before the removal, so a flag left behind at its old number would
        // show here.
        EXPECT_FALSE(set.s.suppress_thumb[n]);
    }
    // Slots 4 and 5 were vacated by the move, and 7 held the leftovers; 6 and 8 check the
    // neighbouring slots.
    for (int n = 4; n <= 8; ++n) {
        EXPECT_TRUE(set.s.g_file[n].isEmpty());
        EXPECT_FALSE(set.s.Thumb_buff[n]);
        EXPECT_EQ(set.s.thumb_grade[n], 0);
        EXPECT_EQ(set.s.image_rotation[n], 0);
        EXPECT_TRUE(set.c.thumb_caption[n].isEmpty());
    }

    Set none; // nothing graded C: nothing changes, suppression stays
    for (int g : {GradeA, GradeB, GradeNone})
        none.add(g, "x");
    EXPECT_EQ(removeGradeC(none.s, none.c.thumb_caption), 0);
    EXPECT_EQ(none.s.I_count, 3);
    // Image 2 was suppressed when added, and a removal that finds nothing must leave that flag
    // alone.
    EXPECT_TRUE(none.s.suppress_thumb[2]);

    // With neighbours removed in a row, a loop that steps on after closing a gap would skip the
    // image that moved into it.
    Set all; // adjacent and every image graded C
    for (int i = 0; i < 4; ++i)
        all.add(GradeC, "c");
    EXPECT_EQ(removeGradeC(all.s, all.c.thumb_caption), 4);
    EXPECT_EQ(all.s.I_count, 0);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(all.s.thumb_grade[n], 0);
}

TEST(ImageSet, NewImageNumbersStartFresh) {
    Set set;
    set.add(GradeC, "old");
    // Image 1 still carries the grade, rotation and caption that add gave it, as a reused number
    // would; without this reset a new image would inherit them.
    startImageValues(set.s, set.c.thumb_caption, 1);
    EXPECT_EQ(set.s.thumb_grade[1], 0);
    EXPECT_EQ(set.s.image_rotation[1], 0);
    EXPECT_FALSE(set.s.suppress_thumb[1]);
    EXPECT_TRUE(set.c.thumb_caption[1].isEmpty());
}

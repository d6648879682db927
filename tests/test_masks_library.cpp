// The picture libraries: which items count, thumbnails, the list file, the
// check of a database against its folder, and the load with its rebuild.

#include <sys/stat.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProgressBar>
#include <QScopeGuard>
#include <QThread>

#include <gtest/gtest.h>

#include "mainwindow/window1.h"
#include "masks/library_database.h"
#include "masks/mask_rebuild.h"
#include "platform/app_folders.h"
#include "tests/support/long_names.h"
#include "tests/support/test_support.h"

using namespace veluma::masks;
using testing_support::writeImage;
using testing_support::writeText;

namespace {

QString readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<missing>");
    return QString::fromUtf8(f.readAll());
}

// A library folder with its database, made by hand in a temporary folder.
class LibraryFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        lib = dir.path() + "/lib";
        db = lib + "/Mask Database";
        QDir().mkpath(db);
    }
    void picture(const QString& name) { ASSERT_TRUE(writeImage(lib + "/" + name, 40, 30)); }
    void thumb(const QString& name) { ASSERT_TRUE(writeImage(db + "/s_" + name, 10, 8)); }
    void list(const QByteArray& text) { ASSERT_TRUE(writeText(db + "/Mask List", text)); }
    bool matches() { return databaseMatches(lib, db, db + "/Mask List"); }

    QTemporaryDir dir;
    QString lib, db;
};

TEST(MaskLibraryRules, ThumbnailHeightKeepsTheProportionAtWidth100) {
    struct Row {
        int w, h, expected;
    };
    for (const Row& r :
         {Row{400, 300, 75}, Row{200, 500, 250}, Row{300, 300, 100}, Row{3, 2, 66}, Row{0, 50, 0}})
        EXPECT_EQ(thumbnailHeight(r.w, r.h), r.expected) << r.w << "x" << r.h;

    veluma::Picture p(200, 500);
    const veluma::Picture t = makeThumbnail(p);
    EXPECT_EQ(t.Width(), 100);
    EXPECT_EQ(t.Height(), 250);
}

// A thumbnail's name is "s_" and the picture's name while that fits in a
// file name, to the last byte; one byte more and it is cut to fit, keeping
// the picture's ending, and two names that agree as far as the cut are told
// apart.
TEST(MaskLibraryRules, ThumbnailNamesAtTheLongestFileName) {
    const QString e(124, QChar(0xE9)); // 248 bytes
    const QString x(249, QLatin1Char('x'));
    const struct {
        QString picture;
        bool whole; // the thumbnail is "s_" + the picture's name
    } rows[] = {
        {e + "a.tif", true},                          // 253 bytes: 255 with "s_"
        {x + ".tif", true},                           // 253 bytes of one byte a letter
        {e + "a.tiff", false},                        // 254 bytes
        {e + "ab.tif", false},                        // 254 bytes, cut like the next
        {e + "ac.tif", false}, {x + "yy.tif", false}, // 255 bytes
    };
    QStringList cut;
    for (const auto& r : rows) {
        SCOPED_TRACE(QFile::encodeName(r.picture).size());
        const QString name = thumbnailName(r.picture);
        if (r.whole) {
            EXPECT_EQ(name, "s_" + r.picture);
            continue;
        }
        EXPECT_LE(QFile::encodeName(name).size(), 255);
        EXPECT_GE(QFile::encodeName(name).size(), 250) << "cut no shorter than it must be";
        EXPECT_TRUE(name.startsWith("s_" + r.picture.left(100)));
        const QString ending = r.picture.mid(r.picture.lastIndexOf('.'));
        EXPECT_TRUE(name.endsWith(ending)) << name.right(12).toStdString();
        EXPECT_FALSE(name.endsWith("." + ending)) << "the ending comes once";
        EXPECT_FALSE(cut.contains(name)) << "two cut names are the same";
        EXPECT_EQ(thumbnailName(r.picture), name) << "the same picture, the same name";
        cut << name;
    }
}

TEST(MaskLibraryRules, KindTextSelectsTheLibrary) {
    EXPECT_EQ(kindOf("MASK"), LibraryKind::Mask);
    EXPECT_EQ(kindOf("OVERLAY"), LibraryKind::Overlay);
    EXPECT_EQ(kindOf("mask"), LibraryKind::Overlay);
    EXPECT_EQ(namesOf(LibraryKind::Overlay).list, "Overlay List");
}

TEST(MaskLibraryRules, SamplePictureIsAWhiteSquareWithABlackX) {
    const veluma::Picture p = samplePicture();
    ASSERT_EQ(p.Width(), 300);
    ASSERT_EQ(p.Height(), 300);
    EXPECT_EQ(QColor(p.image().pixel(150, 150)), QColor(0, 0, 0));
    EXPECT_EQ(QColor(p.image().pixel(20, 20)), QColor(0, 0, 0));
    EXPECT_EQ(QColor(p.image().pixel(295, 20)), QColor(0, 0, 0));
    EXPECT_EQ(QColor(p.image().pixel(20, 295)), QColor(0, 0, 0));
    EXPECT_EQ(QColor(p.image().pixel(150, 20)), QColor(255, 255, 255));
    EXPECT_EQ(QColor(p.image().pixel(20, 150)), QColor(255, 255, 255));
}

TEST_F(LibraryFiles, LibraryPicturesAreTiffByNameOrByContent) {
    picture("a.tif");
    picture("b.TIF");
    picture("c.tiff");
    picture("d.jpg");
    picture("e.png");
    QImage(5, 5, QImage::Format_RGB32).save(lib + "/noext", "tiff");
    EXPECT_TRUE(isLibraryPicture(lib + "/a.tif"));
    EXPECT_TRUE(isLibraryPicture(lib + "/b.TIF"));
    EXPECT_TRUE(isLibraryPicture(lib + "/c.tiff"));
    EXPECT_TRUE(isLibraryPicture(lib + "/noext"));
    EXPECT_FALSE(isLibraryPicture(lib + "/d.jpg"));
    EXPECT_FALSE(isLibraryPicture(lib + "/e.png"));
    EXPECT_FALSE(isLibraryPicture(db));
}

TEST_F(LibraryFiles, ListFileReadsBackItsLinesWhateverTheLineEnds) {
    ASSERT_TRUE(writeListFile(db + "/Mask List", {"Oval.tif", "Star Ä.tiff"}));
    EXPECT_EQ(readAll(db + "/Mask List"), QString::fromUtf8("Oval.tif\nStar Ä.tiff\n"));
    EXPECT_EQ(readListFile(db + "/Mask List"),
              QStringList({"Oval.tif", QString::fromUtf8("Star Ä.tiff")}));
    list("a\r\nb\rc");
    EXPECT_EQ(readListFile(db + "/Mask List"), QStringList({"a", "b", "c"}));
    list("");
    EXPECT_TRUE(readListFile(db + "/Mask List").isEmpty());
    bool opened = true;
    EXPECT_TRUE(readListFile(db + "/nothing", &opened).isEmpty());
    EXPECT_FALSE(opened);
}

TEST_F(LibraryFiles, CheckPassesOnlyWhenListFolderAndThumbnailsAgree) {
    picture("a.tif");
    picture("b.tif");
    picture("other.jpg");
    thumb("a.tif");
    thumb("b.tif");
    list("a.tif\nb.tif\n");
    EXPECT_TRUE(matches());

    list("A.TIF\nb.tif\n");
    EXPECT_TRUE(matches()) << "names match without regard to case";

    list("a.tif\n");
    EXPECT_FALSE(matches()) << "a picture the list does not name";

    list("a.tif\n\nb.tif\n");
    EXPECT_FALSE(matches()) << "an empty line names nothing";

    list("a.tif\nb.tif\n");
    QFile::remove(db + "/s_b.tif");
    EXPECT_FALSE(matches()) << "a deleted thumbnail";

    writeText(db + "/s_b.tif", "");
    EXPECT_FALSE(matches()) << "an empty thumbnail, as a full disk leaves it";

    thumb("b.tif");
    EXPECT_TRUE(matches());
    // The picture changed after its thumbnail was written.
    QThread::msleep(20);
    picture("b.tif");
    EXPECT_FALSE(matches()) << "a thumbnail older than its picture";
    thumb("b.tif");
    EXPECT_TRUE(matches());

    QFile::remove(lib + "/b.tif");
    EXPECT_FALSE(matches()) << "a listed picture that is gone";

    QFile::remove(db + "/Mask List");
    EXPECT_FALSE(matches()) << "no list";

    EXPECT_EQ(itemNamed(lib, "A.TIF"), lib + "/a.tif");
    EXPECT_TRUE(itemNamed(db, "s_../a.tif").isEmpty())
        << "a list line cannot lead out of the folder";
}

// The load in the main window, on the application folder of a temporary home.
class MaskLibraryLoad : public testing_support::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        home->makeCommandsFolder();
        w = &Window1::instance();
        masks = home->appFolder() + "/Image Masks";
        overlays = home->appFolder() + "/Image Overlays";
    }
    void TearDown() override {
        if (mask_rebuild::exists()) mask_rebuild::destroyInstance();
        ShellTest::TearDown();
    }
    static QSize sizeOf(const QString& path) { return QImage(path).size(); }

    Window1* w = nullptr;
    QString masks, overlays;
};

TEST_F(MaskLibraryLoad, FirstRunMakesTheFolderTheSampleAndItsDatabase) {
    w->mask_load2();
    EXPECT_TRUE(w->mask_loaded);
    const QString sample = masks + "/Sample Mask.tiff";
    ASSERT_TRUE(QFileInfo::exists(sample));
    const QImage img(sample);
    EXPECT_EQ(img.size(), QSize(300, 300));
    EXPECT_EQ(QColor(img.pixel(150, 150)), QColor(0, 0, 0));
    EXPECT_EQ(QColor(img.pixel(150, 20)), QColor(255, 255, 255));
    EXPECT_EQ(readAll(masks + "/Mask Database/Mask List"), "Sample Mask.tiff\n");
    EXPECT_EQ(sizeOf(masks + "/Mask Database/s_Sample Mask.tiff"), QSize(100, 100));
    ASSERT_EQ(w->mask_count, 1);
    EXPECT_EQ(w->mask_file[1], sample);
    ASSERT_TRUE(w->mask_buff[1]);
    EXPECT_EQ(w->mask_buff[1]->Width(), 100);
    EXPECT_FALSE(w->overlay_loaded) << "each library loads on its own first use";

    w->overlay_load2();
    EXPECT_EQ(w->overlay_count, 1);
    EXPECT_EQ(w->overlay_file[1], overlays + "/Sample Overlay.tiff");
    EXPECT_EQ(readAll(overlays + "/Overlay Database/Overlay List"), "Sample Overlay.tiff\n");
    EXPECT_EQ(mask_rebuild::instance().textdata->Text(),
              "A Change Was Detected In Your Image Overlay Folder.");
    EXPECT_FALSE(mask_rebuild::instance().isVisible()) << "hidden once the rebuild is done";
}

TEST_F(MaskLibraryLoad, RebuildListsTiffPicturesInFolderOrderWithThumbnails) {
    QDir().mkpath(overlays);
    QImage(400, 300, QImage::Format_RGB32).save(overlays + "/b wide.tif", "tiff");
    QImage(200, 500, QImage::Format_RGB32).save(overlays + "/a tall.TIF", "tiff");
    writeImage(overlays + "/c.jpg", 20, 20);
    writeImage(overlays + "/d.png", 20, 20);
    w->overlay_load2();
    EXPECT_FALSE(QFileInfo::exists(overlays + "/Sample Overlay.tiff"));
    const QString db = overlays + "/Overlay Database";
    EXPECT_EQ(readAll(db + "/Overlay List"), "a tall.TIF\nb wide.tif\n");
    EXPECT_EQ(sizeOf(db + "/s_a tall.TIF"), QSize(100, 250));
    EXPECT_EQ(sizeOf(db + "/s_b wide.tif"), QSize(100, 75));
    EXPECT_EQ(QDir(db).entryList(QDir::Files).size(), 3);
    ASSERT_EQ(w->overlay_count, 2);
    EXPECT_EQ(w->overlay_file[1], overlays + "/a tall.TIF");
    EXPECT_EQ(w->overlay_buff[1]->Height(), 250);
    EXPECT_EQ(w->overlay_file[2], overlays + "/b wide.tif");
    EXPECT_EQ(w->overlay_buff[2]->Height(), 75);
    EXPECT_EQ(mask_rebuild::instance().rebuild_pbar->maximum(), 2);
    EXPECT_EQ(mask_rebuild::instance().rebuild_pbar->value(), 2);
}

TEST_F(MaskLibraryLoad, ChangedFolderIsRebuiltAndAMatchingOneIsNot) {
    QDir().mkpath(masks);
    QImage(50, 50, QImage::Format_RGB32).save(masks + "/one.tif", "tiff");
    QImage(50, 50, QImage::Format_RGB32).save(masks + "/two.tif", "tiff");
    w->mask_load2();
    const QString db = masks + "/Mask Database";
    ASSERT_EQ(readAll(db + "/Mask List"), "one.tif\ntwo.tif\n");

    // A second load in the run does nothing, even after a change.
    QFile::remove(masks + "/two.tif");
    w->mask_load2();
    EXPECT_EQ(w->mask_count, 2);

    // The next run: the gone picture's thumbnail and a stray file are removed.
    writeText(db + "/stray.txt", "x");
    Window1::destroyInstance();
    w = &Window1::instance();
    w->mask_load2();
    EXPECT_EQ(readAll(db + "/Mask List"), "one.tif\n");
    EXPECT_FALSE(QFileInfo::exists(db + "/s_two.tif"));
    EXPECT_FALSE(QFileInfo::exists(db + "/stray.txt"));
    EXPECT_EQ(w->mask_count, 1);

    // A matching database is read as it stands: the stray file stays, a list
    // line in other letter case still matches, a thumbnail that is no picture
    // counts.
    writeText(db + "/stray.txt", "x");
    writeText(db + "/Mask List", "ONE.TIF\n");
    writeText(db + "/s_one.tif", "no picture");
    Window1::destroyInstance();
    w = &Window1::instance();
    w->mask_load2();
    EXPECT_TRUE(QFileInfo::exists(db + "/stray.txt"));
    ASSERT_EQ(w->mask_count, 1);
    ASSERT_TRUE(w->mask_buff[1]) << "an unreadable thumbnail leaves a placeholder";
    EXPECT_EQ(w->mask_file[1], masks + "/one.tif");
}

TEST_F(MaskLibraryLoad, FolderHoldingOnlyItsDatabaseLoadsEmpty) {
    const QString db = masks + "/Mask Database";
    QDir().mkpath(db);
    writeText(db + "/Mask List", "gone.tif\n");
    w->mask_load2();
    EXPECT_FALSE(QFileInfo::exists(masks + "/Sample Mask.tiff"));
    EXPECT_EQ(readAll(db + "/Mask List"), "");
    EXPECT_EQ(w->mask_count, 0);
    EXPECT_TRUE(w->mask_loaded);
}

// Pictures that cannot be read are told in one message naming each file and
// why, get an empty thumbnail so the database matches its folder, and the next
// start rebuilds nothing.
TEST_F(MaskLibraryLoad, UnreadablePicturesAreNamedOnceAndDoNotRebuildAtEveryStart) {
    QDir().mkpath(masks);
    writeText(masks + "/bad.tif", "not a picture");
    writeText(masks + "/cut.tif", QByteArray("II*\0\x08\0\0\0\x10\0", 10));
    QImage(60, 30, QImage::Format_RGB32).save(masks + "/good.tif", "tiff");
    w->mask_load2();
    ASSERT_EQ(dialogs->messages().size(), 1);
    const QString m = dialogs->messages()[0];
    EXPECT_TRUE(m.startsWith("2 Masks Cannot Be Read And Have No Thumbnail:\r")) << m.toStdString();
    EXPECT_TRUE(m.contains("\r\"bad.tif\": It Is Not A Picture The Program Can Read."));
    EXPECT_TRUE(m.contains("\r\"cut.tif\": "));
    EXPECT_TRUE(m.endsWith("\r" + masks));
    EXPECT_FALSE(m.contains("memory"));
    const QString db = masks + "/Mask Database";
    EXPECT_EQ(readAll(db + "/Mask List"), "bad.tif\ncut.tif\ngood.tif\n");
    EXPECT_EQ(sizeOf(db + "/s_bad.tif"), QSize(100, 75)) << "the stand-in thumbnail";
    EXPECT_EQ(sizeOf(db + "/s_good.tif"), QSize(100, 50));
    ASSERT_EQ(w->mask_count, 3);
    EXPECT_EQ(w->mask_buff[3]->Height(), 50) << "thumbnail k stays with file k";
    EXPECT_EQ(readAll(masks + "/bad.tif"), "not a picture") << "the user's picture is left alone";

    // The next start: the database matches, nothing is rebuilt or told.
    mask_rebuild::destroyInstance();
    dialogs->clear();
    w->mask_loaded = false;
    w->mask_load2();
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().value(0).toStdString();
    EXPECT_FALSE(mask_rebuild::exists()) << "the rebuild window was shown again";
    EXPECT_EQ(w->mask_count, 3);

    // One unreadable overlay is named with its folder.
    QDir().mkpath(overlays);
    writeText(overlays + "/only.tif", "");
    w->overlay_load2();
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(dialogs->messages()[0],
              "The Overlay \"only.tif\" Cannot Be Read And Has No Thumbnail:\rIt Is Not A Picture "
              "The Program Can Read.\r" +
                  overlays);
}

// A picture's name may take the longest file name the system allows; its
// thumbnail's name, two letters longer, is cut to fit (at most 255 bytes of
// UTF-8, keeping the picture's ending, two names alike as far as the cut kept
// apart, for names that end in characters of 2, 3 or 4 bytes), so the
// database matches its folder and the next start rebuilds nothing.
TEST_F(MaskLibraryLoad, PicturesOfTheLongestNamesGetThumbnailsAndNoRebuildAtTheNextStart) {
    QDir().mkpath(masks);
    const QString e(124, QChar(0xE9)); // 248 bytes
    struct Row {
        QString name;
        int width, height; // the thumbnail is 100 wide, its height in proportion
    };
    std::vector<Row> rows = {
        {"a wide.tif", 200, 100},  {"z.tif", 100, 100},
        {e + "a.tif", 100, 200},   // 253 bytes: its thumbnail's name just fits
        {e + "a.tiff", 100, 400},  // 254 bytes
        {e + "ab.tif", 100, 300},  // 254 bytes, another ending
        {e + "abc.tif", 100, 150}, // 255 bytes: cut like the one of 254, told apart
    };
    int height = 400;
    for (const QString& base : testing_support::basesNearTheLongestName())
        rows.push_back({base + ".tif", 100, height += 10});
    // In folder order.
    std::sort(rows.begin(), rows.end(),
              [](const Row& a, const Row& b) { return a.name.compare(b.name) < 0; });
    for (const auto& row : rows) {
        ASSERT_LE(QFile::encodeName(row.name).size(), 255);
        QImage(row.width, row.height, QImage::Format_RGB32).save(masks + "/" + row.name, "tiff");
    }
    w->mask_load2();
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().value(0).toStdString();
    ASSERT_EQ(w->mask_count, int(rows.size()));
    const QString db = masks + "/Mask Database";
    EXPECT_EQ(QDir(db).entryList(QDir::Files).size(), rows.size() + 1); // and the list
    for (int k = 1; k <= w->mask_count; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(w->mask_file[k], masks + "/" + rows[k - 1].name);
        EXPECT_EQ(w->mask_buff[k]->Height(), rows[k - 1].height * 100 / rows[k - 1].width)
            << "not its own thumbnail";
    }
    // Each thumbnail's name, told by the thumbnail's height.
    std::map<int, QString> nameOfHeight;
    for (const Row& row : rows)
        nameOfHeight[row.height * 100 / row.width] = row.name;
    ASSERT_EQ(nameOfHeight.size(), rows.size());
    for (const QByteArray& name : testing_support::rawFileNamesIn(db)) {
        const QImage thumb(db + "/" + QFile::decodeName(name));
        const auto picture = nameOfHeight.find(thumb.height());
        if (thumb.width() != 100 || picture == nameOfHeight.end()) continue;
        SCOPED_TRACE(name.toStdString());
        const QString ending = picture->second.mid(picture->second.lastIndexOf('.'));
        EXPECT_EQ(testing_support::fittedNameProblem(name, "s_" + picture->second, ending), "");
        nameOfHeight.erase(picture);
    }
    EXPECT_TRUE(nameOfHeight.empty()) << nameOfHeight.size() << " thumbnails not found";

    // The next start finds the database matching its folder.
    mask_rebuild::destroyInstance();
    dialogs->clear();
    w->mask_loaded = false;
    w->mask_load2();
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().value(0).toStdString();
    EXPECT_FALSE(mask_rebuild::exists()) << "the database was rebuilt again";
    ASSERT_EQ(w->mask_count, int(rows.size()));
    for (int k = 1; k <= w->mask_count; ++k)
        EXPECT_EQ(w->mask_buff[k]->Height(), rows[k - 1].height * 100 / rows[k - 1].width) << k;
}

// A picture whose name is not UTF-8 cannot be opened: each start names it in
// one message and leaves it out; the others keep their thumbnails and the
// database still matches its folder.
TEST_F(MaskLibraryLoad, PicturesWhoseNamesAreNotUtf8AreNamedAndLeftOut) {
    QDir().mkpath(masks);
    const auto cleanUp = qScopeGuard([&] { testing_support::removeTree(masks); });
    QImage(200, 100, QImage::Format_RGB32).save(masks + "/a wide.tif", "tiff");
    const QString made = home->path() + "/made.tif";
    QImage(100, 300, QImage::Format_RGB32).save(made, "tiff");
    ASSERT_TRUE(testing_support::moveToRawName(made, masks, "\xE9toile.tif"));
    const std::string told = ("The File Cannot Be Opened:\n" + masks +
                              "/\u00E9toile.tif\nIts Name Is Not Written In UTF-8. Rename It To "
                              "Use It.")
                                 .toStdString();
    w->mask_load2();
    EXPECT_EQ(dialogs->messages().join("|").toStdString(), told);
    ASSERT_EQ(w->mask_count, 1);
    EXPECT_EQ(w->mask_buff[1]->Height(), 50);
    EXPECT_EQ(readAll(masks + "/Mask Database/Mask List"), "a wide.tif\n");

    mask_rebuild::destroyInstance();
    dialogs->clear();
    w->mask_loaded = false;
    w->mask_load2();
    EXPECT_FALSE(mask_rebuild::exists()) << "the database was rebuilt again";
    EXPECT_EQ(dialogs->messages().join("|").toStdString(), told);
    EXPECT_EQ(w->mask_count, 1);
}

// A mask that could not be read when its library was built, and was mended
// since, gets its thumbnail at the next start; so does a picture whose
// thumbnail a full disk left empty.
TEST_F(MaskLibraryLoad, AMendedPictureAndAnEmptyThumbnailAreMadeAgain) {
    QDir().mkpath(masks);
    writeText(masks + "/oval.tif", "not yet a picture");
    QImage good(60, 30, QImage::Format_RGB32);
    good.fill(Qt::black);
    ASSERT_TRUE(good.save(masks + "/good.tif", "tiff"));
    w->mask_load2();
    ASSERT_EQ(dialogs->messages().size(), 1);
    const QString db = masks + "/Mask Database";
    const auto nextStart = [&] {
        if (mask_rebuild::exists()) mask_rebuild::destroyInstance();
        dialogs->clear();
        w->mask_loaded = false;
        w->mask_load2();
    };
    nextStart();
    EXPECT_FALSE(mask_rebuild::exists()) << "rebuilt though nothing changed";

    // Mended: left half black, right half white.
    QThread::msleep(20);
    QImage oval(80, 40, QImage::Format_RGB32);
    oval.fill(Qt::white);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            oval.setPixel(x, y, qRgb(0, 0, 0));
    ASSERT_TRUE(oval.save(masks + "/oval.tif", "tiff"));
    nextStart();
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().value(0).toStdString();
    EXPECT_EQ(sizeOf(db + "/s_oval.tif"), QSize(100, 50));
    ASSERT_EQ(w->mask_count, 2);
    const QImage& thumb = w->mask_buff[2]->image();
    ASSERT_EQ(thumb.size(), QSize(100, 50));
    EXPECT_EQ(qGray(thumb.pixel(20, 25)), 0);
    EXPECT_EQ(qGray(thumb.pixel(80, 25)), 255);

    // A thumbnail left empty by a rebuild on a full disk.
    writeText(db + "/s_good.tif", "");
    nextStart();
    EXPECT_EQ(sizeOf(db + "/s_good.tif"), QSize(100, 50));
    EXPECT_EQ(w->mask_buff[1]->image().size(), QSize(100, 50));
}

// A database that cannot be written (a folder with contents where its list
// file should be) is told once, naming the list file and the reason; the
// pictures still load.
TEST_F(MaskLibraryLoad, ADatabaseThatCannotBeWrittenIsToldOnce) {
    QDir().mkpath(masks);
    QImage(60, 30, QImage::Format_RGB32).save(masks + "/one.tif", "tiff");
    QImage(60, 30, QImage::Format_RGB32).save(masks + "/two.tif", "tiff");
    QDir().mkpath(masks + "/Mask Database/Mask List");
    writeText(masks + "/Mask Database/Mask List/in the way", "x");
    w->mask_load2();
    ASSERT_EQ(dialogs->messages().size(), 1);
    const QString head = "The File Could Not Be Written:\n" + masks + "/Mask Database/Mask List\n";
    EXPECT_TRUE(dialogs->messages()[0].startsWith(head)) << dialogs->messages()[0].toStdString();
    EXPECT_GT(dialogs->messages()[0].size(), head.size());
    EXPECT_EQ(w->mask_count, 2);
}

TEST_F(MaskLibraryLoad, ThumbnailsStopAtTheArraysLimitAndTheListNamesEveryPicture) {
    QDir().mkpath(masks + "/Mask Database");
    QImage(40, 20, QImage::Format_RGB32).save(masks + "/a.tif", "tiff");
    QImage(40, 20, QImage::Format_RGB32).save(masks + "/b.tif", "tiff");
    w->overlay_load2(); // leaves the window reading "Overlay"
    // With 2046 entries held, only the items at positions 1 and 2 may get
    // thumbnails: the database folder (1) and a.tif (2), not b.tif (3).
    w->mask_count = 2046;
    w->mask_create_file2("MASK");
    const QString db = masks + "/Mask Database";
    EXPECT_EQ(readAll(db + "/Mask List"), "a.tif\nb.tif\n");
    EXPECT_TRUE(QFileInfo::exists(db + "/s_a.tif"));
    EXPECT_FALSE(QFileInfo::exists(db + "/s_b.tif"));
    EXPECT_EQ(mask_rebuild::instance().rebuild_pbar->maximum(), 2);
    EXPECT_EQ(mask_rebuild::instance().rebuild_pbar->value(), 1);
    EXPECT_EQ(mask_rebuild::instance().textdata->Text(),
              "A Change Was Detected In Your Image Mask Folder.");
}

// A database folder that is a link, or no folder at all, is never emptied:
// the item is renamed beside it (a link keeps pointing where it did), a fresh
// folder takes its place, and nothing the link leads to is deleted or written.
TEST_F(MaskLibraryLoad, ADatabaseThatIsNoPlainFolderIsSetAsideAndNothingElsewhereIsTouched) {
    enum class Kind { LinkToFolder, DanglingLink, File, Fifo };
    const struct {
        const char* what;
        bool mask;
        Kind kind;
    } rows[] = {
        {"overlay database linked to a folder of the user's", false, Kind::LinkToFolder},
        {"mask database linked to a folder of the user's", true, Kind::LinkToFolder},
        {"a link that leads nowhere", true, Kind::DanglingLink},
        {"a file in the folder's place", true, Kind::File},
        {"a pipe in the folder's place", false, Kind::Fifo},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const QString folder = r.mask ? masks : overlays;
        const QString db = folder + (r.mask ? "/Mask Database" : "/Overlay Database");
        const QString list = db + (r.mask ? "/Mask List" : "/Overlay List");
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        QImage(40, 20, QImage::Format_RGB32).save(folder + "/pic.tif", "tiff");

        // The user's own folder, with what a database would hold and more.
        const QString theirs = home->path() + "/Documents " + QString::number(int(r.kind));
        QDir(theirs).removeRecursively();
        QDir().mkpath(theirs + "/sub");
        ASSERT_TRUE(writeText(theirs + "/letter.txt", "keep me"));
        ASSERT_TRUE(writeText(theirs + (r.mask ? "/Mask List" : "/Overlay List"), "old.tif\n"));
        ASSERT_TRUE(writeImage(theirs + "/s_old.tif", 10, 10));
        ASSERT_TRUE(writeText(theirs + "/sub/deep.txt", "keep me too"));
        switch (r.kind) {
        case Kind::LinkToFolder:
            ASSERT_TRUE(QFile::link(theirs, db));
            break;
        case Kind::DanglingLink:
            ASSERT_TRUE(QFile::link(home->path() + "/nowhere", db));
            break;
        case Kind::File:
            ASSERT_TRUE(writeText(db, "in the way"));
            break;
        case Kind::Fifo:
            ASSERT_EQ(mkfifo(QFile::encodeName(db).constData(), 0600), 0);
            break;
        }
        dialogs->clear();
        w->mask_loaded = w->overlay_loaded = false;
        r.mask ? w->mask_load2() : w->overlay_load2();

        QStringList left = QDir(theirs).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        QStringList kept{r.mask ? "Mask List" : "Overlay List", "letter.txt", "s_old.tif", "sub"};
        left.sort();
        kept.sort();
        EXPECT_EQ(left, kept);
        EXPECT_EQ(readAll(theirs + "/letter.txt"), "keep me");
        EXPECT_EQ(readAll(theirs + (r.mask ? "/Mask List" : "/Overlay List")), "old.tif\n");
        EXPECT_EQ(readAll(theirs + "/sub/deep.txt"), "keep me too");

        const QFileInfo fresh(db);
        EXPECT_TRUE(fresh.isDir() && !fresh.isSymLink());
        EXPECT_EQ(readAll(list), "pic.tif\n");
        EXPECT_TRUE(QFileInfo::exists(db + "/s_pic.tif"));
        const QFileInfo aside(db + " (Set Aside)");
        EXPECT_TRUE(aside.exists() || aside.isSymLink());
        if (r.kind == Kind::LinkToFolder) {
            EXPECT_EQ(aside.symLinkTarget(), theirs);
        }
        if (r.kind == Kind::File) {
            EXPECT_EQ(readAll(aside.filePath()), "in the way");
        }
        ASSERT_EQ(dialogs->messages().size(), 1);
        EXPECT_TRUE(dialogs->messages()[0].contains(db)) << dialogs->messages()[0].toStdString();
        EXPECT_TRUE(dialogs->messages()[0].contains("(Set Aside)"));
        EXPECT_EQ(r.mask ? w->mask_count : w->overlay_count, 1);
    }
}

// Inside a plain database folder a rebuild removes links, never what they lead to,
// and leaves a sub-folder that holds anything.
TEST_F(MaskLibraryLoad, ARebuildRemovesLinksInTheDatabaseButNotWhatTheyLeadTo) {
    QDir().mkpath(masks + "/Mask Database/kept");
    QImage(40, 20, QImage::Format_RGB32).save(masks + "/pic.tif", "tiff");
    ASSERT_TRUE(writeText(home->path() + "/photo.tif", "mine"));
    ASSERT_TRUE(QFile::link(home->path() + "/photo.tif", masks + "/Mask Database/s_photo.tif"));
    ASSERT_TRUE(writeText(masks + "/Mask Database/kept/note.txt", "x"));
    w->mask_load2();
    EXPECT_EQ(readAll(home->path() + "/photo.tif"), "mine");
    EXPECT_FALSE(QFileInfo(masks + "/Mask Database/s_photo.tif").isSymLink());
    EXPECT_EQ(readAll(masks + "/Mask Database/kept/note.txt"), "x");
    EXPECT_EQ(readAll(masks + "/Mask Database/Mask List"), "pic.tif\n");
    EXPECT_TRUE(dialogs->messages().isEmpty());
}

// A picture whose name holds a line end or a comma is left out of the library
// with one message naming it: every later thumbnail stays with its file, and
// the list file names only what a box line can hold.
TEST_F(MaskLibraryLoad, NamesTheListOrABoxLineCannotHoldAreLeftOutWithOneMessage) {
    const struct {
        bool mask;
        const char* odd;
        const char* shown;
    } rows[] = {
        {true, "line\nend.tif", "\"line\u21B5end.tif\""},
        {false, "a,b.tif", "\"a,b.tif\""},
        {true, "cr\rhere.tif", "\"cr\u21B5here.tif\""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.odd);
        const QString folder = r.mask ? masks : overlays;
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        // Sorted: "a wide" < the odd name < "z tall", so a shift would show.
        QImage(200, 100, QImage::Format_RGB32).save(folder + "/a wide.tif", "tiff");
        QImage(100, 100, QImage::Format_RGB32)
            .save(folder + "/" + QString::fromUtf8(r.odd), "tiff");
        QImage(100, 200, QImage::Format_RGB32).save(folder + "/z tall.tif", "tiff");
        dialogs->clear();
        w->mask_loaded = w->overlay_loaded = false;
        r.mask ? w->mask_load2() : w->overlay_load2();

        const QString db = folder + (r.mask ? "/Mask Database" : "/Overlay Database");
        EXPECT_EQ(readAll(db + (r.mask ? "/Mask List" : "/Overlay List")),
                  "a wide.tif\nz tall.tif\n");
        const int count = r.mask ? w->mask_count : w->overlay_count;
        const auto& files = r.mask ? w->mask_file : w->overlay_file;
        const auto& thumbs = r.mask ? w->mask_buff : w->overlay_buff;
        ASSERT_EQ(count, 2);
        EXPECT_EQ(files[1], folder + "/a wide.tif");
        EXPECT_EQ(thumbs[1]->Height(), 50);
        EXPECT_EQ(files[2], folder + "/z tall.tif");
        EXPECT_EQ(thumbs[2]->Height(), 200);
        ASSERT_EQ(dialogs->messages().size(), 1);
        EXPECT_EQ(dialogs->messages()[0],
                  QString(r.mask ? "These Masks" : "These Overlays") +
                      " Are Left Out: A Name May Hold No Comma And No Line End.\r" +
                      QString::fromUtf8(r.shown));
    }
}

} // namespace

// The image collection in the main window: folder and one-file loads, the
// 2048 limit, bad and oddly named files, the "File Loading" dialog's paths
// and the removal of C-grade images.

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QMap>
#include <QMenu>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include "app/debug_log_list.h"
#include "app/debug_window.h"
#include "app/menu.h"
#include "export/file_output.h"
#include "export/scale_image.h"
#include "images/clear_image_set.h"
#include "images/delete_image.h"
#include "images/exif_mod.h"
#include "images/folder_window.h"
#include "images/image_set_ops.h"
#include "images/open_picture.h"
#include "images/picture_reader.h"
#include "images/picture_utils.h"
#include "mainwindow/window1.h"
#include "platform/decode_budget.h"
#include "platform/worker_pool.h"
#include "project/load_layout_win.h"
#include "tests/support/test_support.h"
#include "tests/test_images_fixtures.h"

using testing_support::writeImage;
using testing_support::writePhotograph;
using testing_support::writeText;

namespace {

const QString kFullMessage = QStringLiteral("You have reached The Maximum of 2048 Images.");

class ImagesWindow : public testing_support::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        w = openMainWindow();
    }
    void TearDown() override {
        veluma::setDecodeBudget(0);
        veluma::setWorkerCount(0);
        if (delete_image::exists()) delete delete_image::instance();
        load_layout_win::destroyInstance();
        ShellTest::TearDown();
    }
    QString folder(const QString& name) {
        const QString f = home->path() + "/" + name;
        QDir().mkpath(f);
        return f;
    }
    QStringList names() const {
        QStringList out;
        for (int n = 1; n <= w->I_count; ++n)
            out << QFileInfo(w->g_file[n]).fileName();
        return out;
    }
    bool isErrorPreview(int n) const {
        const auto& p = w->Thumb_buff[n];
        return p && p->Width() == 450 && p->Height() == 180 &&
               (p->picture().image().pixel(2, 2) & 0xFFFFFF) == 0xFF0000;
    }
    int messages(const QString& text) const { return dialogs->messages().count(text); }
    // Drags data onto the main window and drops it there, as the desktop does.
    void dropOnWindow(QMimeData& data) {
        QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(w, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &drop);
    }
    Window1* w = nullptr;
};

QByteArray digest(const QString& dir) {
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const QFileInfo& f : QDir(dir).entryInfoList(QDir::Files, QDir::Name)) {
        QFile file(f.absoluteFilePath());
        file.open(QIODevice::ReadOnly);
        h.addData(f.fileName().toUtf8());
        h.addData(file.readAll());
    }
    return h.result();
}

} // namespace

TEST_F(ImagesWindow, FolderLoadInPathOrderWithPreviewsAndErrorPictures) {
    const QString f = folder("Flash Model 90; $HOME \"q\" Été");
    ASSERT_TRUE(writeImage(f + "/b.jpg", 900, 600));
    ASSERT_TRUE(writeImage(f + "/A.tif", 300, 600));
    ASSERT_TRUE(images_fixtures::writeTinyDng(f + "/d.DNG"));
    ASSERT_TRUE(writeImage(f + "/c 'it' $x;y\nz.png", 100, 100));
    writeText(f + "/empty.jpg", "");
    writeText(f + "/notes.txt", "not an image");
    writeImage(f + "/png inside.jpg", 200, 100);
    QFile::rename(f + "/png inside.jpg", f + "/mislabelled.jpg");
    QDir().mkpath(f + "/raw");
    QDir().mkpath(f + "/x.jpg");
    const QByteArray before = digest(f);

    w->Load_folder(f);
    EXPECT_EQ(names(), (QStringList{"A.tif", "b.jpg", "c 'it' $x;y\nz.png", "d.DNG", "empty.jpg",
                                    "mislabelled.jpg", "x.jpg"}));
    ASSERT_EQ(w->I_count, 7);
    EXPECT_TRUE(w->image_ready);
    // Previews are 450 wide, or the picture's own size when it is smaller.
    const QSize previews[] = {{300, 600}, {450, 300}, {100, 100}, {64, 48},
                              {450, 180}, {200, 100}, {450, 180}};
    for (int n = 1; n <= 7; ++n) {
        EXPECT_EQ(w->g_file2[n], w->g_file[n]);
        ASSERT_TRUE(w->Thumb_buff[n]) << n;
        EXPECT_EQ(w->Thumb_buff[n]->picture().image().size(), previews[n - 1]) << n;
    }
    EXPECT_FALSE(isErrorPreview(3));
    EXPECT_FALSE(isErrorPreview(4)); // the RAW file, through its cache picture
    EXPECT_TRUE(QFileInfo::exists(home->appFolder() + "/Commands/cache/d.tiff"));
    EXPECT_TRUE(isErrorPreview(5));
    EXPECT_TRUE(isErrorPreview(7));
    EXPECT_EQ(w->view_sb_main->minimum(), 1);
    EXPECT_EQ(w->view_sb_main->maximum(), 7);
    EXPECT_EQ(w->view_sb_main->value(), 1);
    EXPECT_TRUE(w->view_sb_main->isEnabled());
    EXPECT_TRUE(w->window_refresh);
    EXPECT_EQ(w->TabPanel1->Value(), Window1::ViewPage);
    EXPECT_EQ(messages(kFullMessage), 0);
    EXPECT_EQ(digest(f), before); // source files are only read

    // A one-file load appends, and the main view stands on the new image.
    ASSERT_TRUE(writeImage(home->path() + "/single.jpg", 40, 30));
    w->Load_folder(home->path() + "/single.jpg");
    EXPECT_EQ(w->I_count, 8);
    EXPECT_EQ(w->view_sb_main->value(), 8);
    // A folder without images adds nothing; the view goes back to image 1.
    writeText(folder("texts") + "/a.txt", "x");
    w->Load_folder(home->path() + "/texts");
    EXPECT_EQ(w->I_count, 8);
    EXPECT_EQ(w->view_sb_main->value(), 1);
}

namespace {

// Runs work in a child process as a user without root's right to read every
// folder ("nobody" when the tests run as root) and hands back what it
// returned; nothing when the child could not become that user or died.
std::optional<QByteArray> asPlainUser(const std::function<QByteArray()>& work) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        ::close(pipeEnds[0]);
        const gid_t nobody = 65534;
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0))
            ::_exit(3);
        const QByteArray out = work();
        const bool written = ::write(pipeEnds[1], out.constData(), out.size()) == out.size();
        ::_exit(written ? 0 : 4);
    }
    ::close(pipeEnds[1]);
    QByteArray out;
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, got);
    ::close(pipeEnds[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return out;
}

} // namespace

// A folder the user may not read is named with the cause in one message and
// adds nothing, where an empty folder beside it adds nothing and says nothing.
TEST_F(ImagesWindow, AnUnreadableFolderIsNamedWithItsCause) {
    const QString locked = folder("Locked Shots");
    ASSERT_TRUE(writeImage(locked + "/a.jpg", 30, 20));
    const QString empty = folder("Empty Shots");
    ASSERT_TRUE(QFile::setPermissions(home->path(), QFile::ReadOwner | QFile::WriteOwner |
                                                        QFile::ExeOwner | QFile::ReadOther |
                                                        QFile::ExeOther));
    ASSERT_TRUE(QFile::setPermissions(locked, {}));
    const std::optional<QByteArray> seen = asPlainUser([&] {
        if (::access(QFile::encodeName(locked).constData(), R_OK) == 0)
            return QByteArray("the folder is still readable");
        QByteArray out;
        for (const QString& item : {empty, locked}) {
            dialogs->clear();
            w->Load_folder(item);
            out += QByteArray::number(w->I_count) + ":" + dialogs->messages().join('|').toUtf8() +
                   "\n";
        }
        return out;
    });
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(seen) << "the test could not run as a user without root's rights";
    EXPECT_EQ(seen->toStdString(), ("0:\n0:Sorry, Veluma Cannot Open The Folder \"" + locked +
                                    "\". You Have No Permission To Read It.\n")
                                       .toStdString());
}

// A folder's previews fit within 450 x 900 keeping their pictures' shapes:
// tiny and flat pictures are as wide as any other, thin ones narrower.
TEST_F(ImagesWindow, PreviewsFitWithinTwoWidthsAndTheirPictures) {
    const QString f = folder("shapes");
    const struct {
        const char* name;
        QSize picture, preview;
    } rows[] = {
        {"a photograph.jpg", {6000, 3840}, {450, 288}},
        {"b portrait.jpg", {2400, 3600}, {450, 675}},
        {"c tiny.png", {8, 8}, {8, 8}},
        {"d thin.png", {1, 10}, {1, 10}},
        {"e line.png", {1, 3000}, {1, 900}},
        {"f tall.png", {300, 5000}, {54, 900}},
        {"g flat.png", {3000, 1}, {450, 1}},
    };
    for (const auto& row : rows)
        ASSERT_TRUE(
            writeImage(f + "/" + row.name, row.picture.width(), row.picture.height(), Qt::blue));
    w->Load_folder(f);
    ASSERT_EQ(w->I_count, int(std::size(rows)));
    for (int n = 1; n <= w->I_count; ++n) {
        const auto& row = rows[n - 1];
        ASSERT_TRUE(w->Thumb_buff[n]) << row.name;
        EXPECT_EQ(w->Thumb_buff[n]->picture().image().size(), row.preview) << row.name;
        EXPECT_FALSE(isErrorPreview(n)) << row.name;
    }
}

// Camera files declaring pictures beyond the budget load side by side on the
// workers as error pictures, and take no memory for what they declare.
TEST_F(ImagesWindow, CameraFilesBeyondTheBudgetLoadAsErrorPictures) {
    const QString f = folder("declared");
    images_fixtures::DngPicture huge;
    huge.width = 1100;
    huge.height = 520;
    huge.declared = QSize(17000, 16000);
    ASSERT_TRUE(images_fixtures::writeDng(f + "/huge 1.dng", huge));
    ASSERT_TRUE(images_fixtures::writeDng(f + "/huge 2.nef", huge));
    ASSERT_TRUE(images_fixtures::writeTinyDng(f + "/plain.dng"));
    veluma::setWorkerCount(3);
    const double grew = images_fixtures::peakMemoryGrowthMB([&] { w->Load_folder(f); });
    veluma::setWorkerCount(0);
    ASSERT_GE(grew, 0) << "the peak memory cannot be measured here";
    EXPECT_LT(grew, 100);
    EXPECT_EQ(names(), (QStringList{"huge 1.dng", "huge 2.nef", "plain.dng"}));
    EXPECT_TRUE(isErrorPreview(1));
    EXPECT_TRUE(isErrorPreview(2));
    EXPECT_FALSE(isErrorPreview(3));
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join('|').toStdString();
    EXPECT_EQ(QDir(home->appFolder() + "/Commands/cache").entryList(QDir::Files),
              QStringList{"plain.tiff"});
}

// A JPEG of 4096 x 4096, read at the reduced size its drawing needs.
void writeLargeJpeg(const QString& path) {
    QImage colour(4096, 4096, QImage::Format_RGB32);
    colour.fill(QColor(40, 90, 160));
    QPainter(&colour).fillRect(2048, 0, 2048, 2048, QColor(60, 200, 30));
    ASSERT_TRUE(QImageWriter(path, "jpeg").write(colour));
}

// Pictures of 4096 x 4096 that decode to many times their files' size, of the
// four kinds the decoders treat apart: an RGB PNG (read at the preview's size
// row by row), a grey PNG and an LZW TIFF (decoded whole, then scaled) and a
// JPEG (decoded at a reduced scale), each `copies` times.
void writeLargePictures(const QString& folder, int copies) {
    QImage colour(4096, 4096, QImage::Format_RGB888);
    colour.fill(QColor(40, 90, 160));
    QPainter(&colour).fillRect(0, 0, 2048, 2048, QColor(200, 60, 30));
    const QImage grey = colour.convertToFormat(QImage::Format_Grayscale8);
    for (int i = 0; i < copies; ++i) {
        const QString n = QString::number(i);
        ASSERT_TRUE(QImageWriter(folder + "/colour " + n + ".png", "png").write(colour));
        ASSERT_TRUE(QImageWriter(folder + "/grey " + n + ".png", "png").write(grey));
        QImageWriter tiff(folder + "/scan " + n + ".tif", "tiff");
        tiff.setCompression(1);
        ASSERT_TRUE(tiff.write(colour));
        writeLargeJpeg(folder + "/photo " + n + ".jpg");
    }
}

// Eight workers load a folder of such pictures while the budget holds the
// pictures being decoded at once to one picture or less: the load's memory
// stays within the largest single decode and the set (about 100 MB; side by
// side they took 170 to 310 MB), and every file, camera files too, gets the
// preview it gets decoded alone.
TEST_F(ImagesWindow, PicturesDecodedAtOnceStayWithinOneBudget) {
    const QString f = folder("large");
    writeLargePictures(f, 4);
    // Camera files beside them: one developed at half size, one read from
    // the preview its camera embedded.
    ASSERT_TRUE(images_fixtures::writeTinyDng(f + "/raw 1.dng", 3200, 2400));
    images_fixtures::DngPicture previewed;
    previewed.preview = QImage(1600, 1200, QImage::Format_RGB32);
    previewed.preview.fill(QColor(90, 140, 60));
    ASSERT_TRUE(images_fixtures::writeDng(f + "/raw 2.dng", previewed));
    const QString cache = home->appFolder() + "/Commands/cache";
    QMap<QString, QImage> alone;
    for (const QString& name : QDir(f).entryList(QDir::Files))
        alone[name] = veluma::makePreview(f + "/" + name, 450, QString(), cache)->picture().image();
    veluma::setWorkerCount(8);
    const struct {
        const char* what;
        qint64 budget;
    } rows[] = {
        {"a budget of one TIFF's picture", 4096LL * 4096 * 4},
        {"a budget smaller than any picture", 4LL << 20},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        veluma::setDecodeBudget(row.budget);
        w->I_count = 0;
        const double grew = images_fixtures::peakMemoryGrowthMB([&] { w->Load_folder(f); });
        ASSERT_GE(grew, 0) << "the peak memory cannot be measured here";
        EXPECT_LT(grew, 140);
        ASSERT_EQ(w->I_count, alone.size());
        for (int n = 1; n <= w->I_count; ++n) {
            const QString name = QFileInfo(w->g_file[n]).fileName();
            ASSERT_TRUE(w->Thumb_buff[n]) << name.toStdString();
            EXPECT_FALSE(isErrorPreview(n)) << name.toStdString();
            EXPECT_TRUE(w->Thumb_buff[n]->picture().image() == alone[name]) << name.toStdString();
        }
    }
}

// Two reads of one such picture on two threads, with a budget of one and a
// half reads: each read holds all it takes at once, so the two never run
// together. A JPEG read at a quarter of its size holds its reduced decode at
// four bytes a pixel; a grey PNG read whole holds its decode and the copy of
// 32 bits a pixel the program's picture is made of.
TEST_F(ImagesWindow, ReadsHoldAllTheyTakeAtOnce) {
    const QString f = folder("large");
    writeLargeJpeg(f + "/photo.jpg");
    QImage grey(4096, 4096, QImage::Format_Grayscale8);
    grey.fill(90);
    ASSERT_TRUE(QImageWriter(f + "/grey.png", "png").write(grey));
    const struct {
        const char* file;
        std::function<QSize(QSize)> drawnSize;
        QSize read;
        qint64 cost;
    } rows[] = {
        {"photo.jpg", [](QSize full) { return full / 4; }, {1024, 1024}, 4LL * 1024 * 1024},
        {"grey.png", {}, {4096, 4096}, 5LL * 4096 * 4096},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        veluma::setDecodeBudget(row.cost * 3 / 2);
        veluma::resetDecodeBudgetMost();
        QImage got[2];
        std::vector<std::thread> reads;
        for (QImage& image : got)
            reads.emplace_back([&] {
                image = veluma::readPictureCovering(f + "/" + row.file, row.drawnSize, nullptr);
            });
        for (std::thread& t : reads)
            t.join();
        for (const QImage& image : got)
            EXPECT_EQ(image.size(), row.read);
        EXPECT_EQ(veluma::decodeBudgetMost(), row.cost);
    }
}

// Printer and file runs of such pictures, their pictures decoded ahead on
// eight workers while the budget holds one picture: every picture decoded
// and not yet drawn holds its bytes of the budget, whether it waits ahead of
// its turn or is the one being drawn, and so does a finished page on its way
// to its file; the run's own decodes wait for room, letting pictures decoded
// for later go. So the most the budget held stays within it (pictures kept
// beside the run's own decodes took twice the budget), and each page file is
// the one an ample budget gives.
TEST_F(ImagesWindow, PicturesDecodedAheadOfAPageStayWithinTheBudget) {
    const QString f = folder("large");
    writeLargePictures(f, 2);
    w->Load_folder(f);
    ASSERT_EQ(w->I_count, 8);
    w->pagesetup->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                            QMarginsF(18, 18, 18, 18), QPageLayout::Point));
    w->row_cnt = 1;
    w->col_cnt = 4;
    for (veluma::CheckBox* box :
         {w->cs_punch_off,  w->cs_path_name,     w->cs_page_number, w->cs_page_caption,
          w->cs_page_color, w->cs_drop_shadow,   w->cs_keyline,     w->cs_watermark,
          w->cs_background, w->cs_square_bounds, w->cs_auto_level,  w->cs_image_name,
          w->cs_border,     w->pl_page_color,    w->pl_drop_shadow, w->pl_image_name,
          w->pl_keyline,    w->pl_auto_level,    w->pl_punch_off,   w->pl_page_caption,
          w->pl_watermark,  w->pl_background,    w->pl_cropmarks}) {
        const QSignalBlocker quiet(box);
        box->setValue(false);
    }
    // Two layout pages of four frames, each frame a picture of the set.
    for (int i = 1; i <= 8; ++i)
        w->box[veluma::takeFrameSlot(*w)]->loader((i - 1) / 4 + 1, 20 + ((i - 1) % 2) * 280,
                                                  20 + ((i - 1) % 4) / 2 * 360, 0, 260, 340, i, 0,
                                                  0, 0, 0, 1, 1, 0, 0, QString());
    w->layout_page_count = 2;
    w->page_dpi = 72;
    w->print_dpi = 72;
    w->print_file_page_margins = false;
    const auto pageFiles = [&](const QString& base) {
        w->page_folder = base;
        w->print_first_page = 1;
        w->print_last_page = 2;
    };
    const struct {
        const char* what;
        Window1::Page page;
        std::function<void(const QString&)> run; // into the base name
    } rows[] = {
        {"contact sheet page files", Window1::ContactSheetPage,
         [&](const QString& base) {
             pageFiles(base);
             w->panel_contact_sheet("FILE");
         }},
        {"page layout page files", Window1::PageLayoutPage,
         [&](const QString& base) {
             pageFiles(base);
             w->window_refresh = true;
             w->panel_page_layout(1, "FILE");
         }},
        {"contact sheet print", Window1::ContactSheetPage,
         [&](const QString& base) {
             dialogs->answerPrint(testing_support::printToPdf(base + ".pdf"));
             w->panel_contact_sheet("PRINTER");
         }},
    };
    veluma::setWorkerCount(8);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        w->TabPanel1->setValue(row.page);
        veluma::setDecodeBudget(0);
        const QString ample = home->path() + "/ample " + row.what;
        row.run(ample);
        const qint64 budget = 4096LL * 4096 * 4;
        veluma::setDecodeBudget(budget);
        veluma::resetDecodeBudgetMost();
        const QString tight = home->path() + "/tight " + row.what;
        row.run(tight);
        EXPECT_LE(veluma::decodeBudgetMost(), budget);
        EXPECT_GE(veluma::decodeBudgetMost(), budget / 2) << "the pictures should count";
        if (QFileInfo::exists(ample + "_01.jpg"))
            for (const char* page : {"_01.jpg", "_02.jpg"}) {
                const QImage a(ample + page), t(tight + page);
                ASSERT_FALSE(a.isNull()) << page;
                EXPECT_TRUE(t == a) << page;
            }
        else
            EXPECT_TRUE(QFileInfo::exists(tight + ".pdf"));
        EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join('|').toStdString();
    }
}

// Everything a folder load leaves behind: the set, its previews, the RAW cache
// pictures and the EXIF summary of the last RAW file read.
struct LoadOutcome {
    QStringList names;
    QStringList log; // the load's texts in the Debug window, oldest first, times left out
    QList<QImage> previews;
    QMap<QString, QByteArray> cache;
    QString exifRotation;
    int exifAngle = 0;
};

LoadOutcome loadWithWorkers(Window1& w, const QString& folder, const QString& cache, int workers) {
    veluma::emptyRawCacheFolder(cache);
    w.I_count = 0;
    debug_window::instance()->PushButton1->click(); // Clear
    veluma::setWorkerCount(workers);
    w.Load_folder(folder);
    veluma::setWorkerCount(0);
    LoadOutcome out;
    const debug_log_list* list = debug_window::instance()->debug_list;
    static const QRegularExpression time(QStringLiteral("=[0-9.]+$"));
    for (int row = list->count() - 1; row >= 0; --row) {
        // The View page's picture of the first image decodes beside the load
        // and tells its two texts whenever it arrives: they are left out.
        if (list->text(row).startsWith(QStringLiteral("USE CACHE IMAGE"))) {
            --row;
            continue;
        }
        out.log << list->text(row).replace(time, QStringLiteral("="));
    }
    for (int n = 1; n <= w.I_count; ++n) {
        out.names << QFileInfo(w.g_file[n]).fileName();
        out.previews << (w.Thumb_buff[n] ? w.Thumb_buff[n]->picture().image() : QImage());
    }
    for (const QFileInfo& f : QDir(cache).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile file(f.absoluteFilePath());
        file.open(QIODevice::ReadOnly);
        out.cache[f.fileName()] = file.readAll();
    }
    out.exifRotation = EXIF_Mod::rotation;
    out.exifAngle = EXIF_Mod::rot_angle;
    return out;
}

TEST_F(ImagesWindow, LoadingOnManyWorkersGivesWhatOneWorkerGives) {
    const QString f = folder("mixed");
    for (int i = 0; i < 16; ++i)
        ASSERT_TRUE(writePhotograph(f + QString("/p%1.jpg").arg(i, 2, 10, QChar('0')),
                                    460 + 150 * (i % 5), 300 + 90 * (i % 3), i));
    ASSERT_TRUE(writePhotograph(f + "/q.png", 700, 500, 3, -1));
    ASSERT_TRUE(writePhotograph(f + "/r.tif", 300, 800, 4, -1));
    writeText(f + "/empty.jpg", "");
    QFile whole(f + "/p00.jpg");
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    writeText(f + "/cut.jpg", whole.read(whole.size() / 2));
    writeText(f + "/text.png", "not a picture");
    QDir().mkpath(f + "/folder.jpg");
    // Two RAW files of the name a: the one added first (a.dng) is given the
    // cache name a.tiff, the other "a 2.tiff", however the workers finish
    // (the larger a.dng takes longer to convert).
    ASSERT_TRUE(images_fixtures::writeTinyDng(f + "/a.dng", 480, 360, 1));
    ASSERT_TRUE(images_fixtures::writeTinyDng(f + "/a.nef", 64, 48, 6));
    ASSERT_TRUE(images_fixtures::writeTinyDng(f + "/b.dng", 96, 64, 8));
    const QString cache = home->appFolder() + "/Commands/cache";
    w->show();
    QTest::mouseClick(w->Canvas12, Qt::LeftButton); // the logo opens the Debug window
    ASSERT_TRUE(debug_window::exists());
    const LoadOutcome serial = loadWithWorkers(*w, f, cache, 1);
    ASSERT_EQ(serial.names.size(), 25);
    // Each image's texts, in the order the images join the set.
    EXPECT_EQ(serial.log.count("CREATE CACHE IMAGE - STD"), 22);
    EXPECT_EQ(serial.log.count("CREATE CACHE IMAGE - RAW"), 3);
    EXPECT_EQ(serial.log.count("OpenPicture="), 25);
    EXPECT_EQ(serial.log.first(), "CREATE CACHE IMAGE - RAW"); // a.dng
    EXPECT_EQ(serial.log.last(), "Load Time=");
    EXPECT_EQ(serial.names.first(), "a.dng");
    EXPECT_EQ(serial.names.last(), "text.png");
    EXPECT_EQ(serial.cache.keys(), (QStringList{"a 2.tiff", "a.tiff", "b.tiff"}));
    EXPECT_EQ(QImage::fromData(serial.cache["a.tiff"]).size(), QSize(480, 360)); // a.dng
    EXPECT_EQ(QImage::fromData(serial.cache["a 2.tiff"]).size(), QSize(48, 64)); // a.nef, turned
    EXPECT_EQ(serial.exifAngle, 270); // b.dng was the last RAW file read

    for (int run = 0; run < 2; ++run) {
        const LoadOutcome parallel = loadWithWorkers(*w, f, cache, 8);
        EXPECT_EQ(parallel.names, serial.names);
        EXPECT_EQ(parallel.log, serial.log);
        ASSERT_EQ(parallel.previews.size(), serial.previews.size());
        for (int i = 0; i < serial.previews.size(); ++i)
            EXPECT_TRUE(parallel.previews[i] == serial.previews[i])
                << serial.names[i].toStdString();
        EXPECT_EQ(parallel.cache.keys(), serial.cache.keys()); // nothing half-written stays
        EXPECT_TRUE(parallel.cache == serial.cache);
        EXPECT_EQ(parallel.exifRotation.toStdString(), serial.exifRotation.toStdString());
        EXPECT_EQ(parallel.exifAngle, serial.exifAngle);
    }
    for (const char* bad : {"cut.jpg", "empty.jpg", "folder.jpg", "text.png"})
        EXPECT_TRUE(isErrorPreview(serial.names.indexOf(bad) + 1)) << bad;
}

// Cards from two cameras repeat their names: two RAW files of one name from two
// folders, dropped on the window together, each show their own picture on the
// View page and on the sheet's high-resolution screen draw.
TEST_F(ImagesWindow, TwoRawFilesOfOneNameEachShowTheirOwnPicture) {
    images_fixtures::DngPicture wide; // grey, lighter at the top
    wide.width = 96;
    wide.height = 64;
    images_fixtures::DngPicture tall; // red and blue cells
    tall.width = 64;
    tall.height = 96;
    tall.pattern = images_fixtures::DngPicture::Cells;
    const QString a = folder("card a") + "/same.dng";
    const QString b = folder("card b") + "/same.dng";
    ASSERT_TRUE(images_fixtures::writeDng(a, wide));
    ASSERT_TRUE(images_fixtures::writeDng(b, tall));

    w->Show();
    QMimeData dropped;
    dropped.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)});
    dropOnWindow(dropped);
    ASSERT_EQ(names(), (QStringList{"same.dng", "same.dng"}));
    EXPECT_EQ(w->g_file[1], a);

    // Colourful: the cells; grey: the other picture.
    const auto colourful = [](const QImage& picture) {
        const QImage small = picture.scaled(8, 8).convertToFormat(QImage::Format_RGB32);
        int spread = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const QColor c(small.pixel(x, y));
                spread += std::max({c.red(), c.green(), c.blue()}) -
                          std::min({c.red(), c.green(), c.blue()});
            }
        return spread / 64 > 40;
    };
    // The View page, stepped through with the arrow keys.
    QSignalSpy drawn(w, &Window1::slideDrawn);
    const auto shown = [&](int n) {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !drawn.isEmpty() && drawn.last().at(0).toInt() == n; }, 10000))
            << "image " << n << " was not drawn";
        return w->canvas_buffer ? w->canvas_buffer->image() : QImage();
    };
    w->activateWindow();
    w->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    const QImage second = shown(2);
    EXPECT_EQ(second.size(), QSize(64, 96));
    EXPECT_TRUE(colourful(second));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    const QImage first = shown(1);
    EXPECT_EQ(first.size(), QSize(96, 64));
    EXPECT_FALSE(colourful(first));

    // The contact sheet drawn for the screen from the cache pictures: two
    // cells side by side.
    QTabBar* tabs = w->TabPanel1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier,
                      tabs->tabRect(Window1::ContactSheetPage).center());
    ASSERT_EQ(w->TabPanel1->Value(), Window1::ContactSheetPage);
    w->row_cnt = 1;
    w->col_cnt = 2;
    Menu& menu = Menu::instance();
    if (menu.enableHook) menu.enableHook();
    QAction* hiRes = nullptr;
    for (QAction* item : menu.menuNamed(QStringLiteral("image_menu"))->actions())
        if (item->text() == QLatin1String("Hi Res Preview") && item->isEnabled()) hiRes = item;
    ASSERT_NE(hiRes, nullptr);
    hiRes->trigger();
    ASSERT_TRUE(w->canvas_buffer);
    const QImage sheet = w->canvas_buffer->image();
    const int W = sheet.width(), H = sheet.height();
    EXPECT_FALSE(colourful(sheet.copy(W / 8, H / 3, W / 4, H / 3)));
    EXPECT_TRUE(colourful(sheet.copy(W * 5 / 8, H / 3, W / 4, H / 3)));
}

// Names from older systems that are not UTF-8 (Latin-1 "zété", a 0xFF byte)
// cannot be opened here: loading their folder, chosen or dropped, takes the
// others and names every image left out in one message, spelt as Latin-1;
// other files of such names are not images and are passed over as always,
// and so are sub-folders. Files and folders dropped whose own names are not
// UTF-8 join the same message.
TEST_F(ImagesWindow, ImagesWhoseNamesAreNotUtf8AreNamedInOneMessage) {
    const QString f = folder("archive");
    const QString only = folder("only");
    const QString loose = folder("loose");
    const auto cleanUp = qScopeGuard([&] {
        testing_support::removeTree(f);
        testing_support::removeTree(only);
        testing_support::removeTree(loose);
    });
    ASSERT_TRUE(writePhotograph(f + "/ok.jpg", 120, 80));
    // make writes a file and gives its path; it is moved to the name.
    const auto place = [&](const QString& into, const QByteArray& name,
                           const std::function<QString()>& make) {
        const QString made = make();
        ASSERT_FALSE(made.isEmpty());
        ASSERT_TRUE(testing_support::moveToRawName(made, into, name)) << name.toStdString();
    };
    const QString made = home->path() + "/made";
    const auto photograph = [&] {
        return writePhotograph(made + ".jpg", 90, 60) ? made + ".jpg" : "";
    };
    place(f, "z\xE9t\xE9.jpg", photograph);
    place(f, "a\xFF.png", [&] { return writeImage(made + ".png", 30, 20) ? made + ".png" : ""; });
    // A picture without a suffix, known by its first bytes.
    place(f, "scan \xE9", [&] { return writeImage(made + ".jpg", 30, 20) ? made + ".jpg" : ""; });
    place(f, "caf\xE9.txt", [&] { return writeText(made, "notes") ? made : ""; });
    const auto subFolder = [&] {
        QDir().mkpath(made);
        return made;
    };
    place(f, "d\xE9", subFolder);
    place(f, "x\xE9.jpg", subFolder); // a folder, whatever its suffix
    // Loose items for the drop: a photograph, a folder, a text file, and a
    // photograph whose folder's name is not UTF-8.
    place(loose, "caf\xE9.jpg", photograph);
    place(loose, "dir\xE9", subFolder);
    place(loose, "notes\xE9.txt", [&] { return writeText(made, "notes") ? made : ""; });
    ASSERT_TRUE(writePhotograph(loose + "/dir\u00E9.jpg", 90, 60)); // UTF-8: an image like any

    const QString inFolder =
        f + "/a\u00FF.png\n" + f + "/scan \u00E9\n" + f + "/z\u00E9t\u00E9.jpg";
    const QString many = "\nTheir Names Are Not Written In UTF-8. Rename Them To Use Them.";
    // The drop's URLs as a file manager writes them: each byte percent-encoded.
    const auto url = [](const QString& folder, const QByteArray& name) {
        const QByteArray path = QFile::encodeName(folder) + (name.isEmpty() ? "" : "/" + name);
        return "file://" + path.toPercentEncoding("/");
    };
    struct Row {
        const char* way;
        QByteArrayList dropped; // URLs, or empty to choose the folder
        QStringList images;
        QString message;
    };
    const Row rows[] = {
        {"chosen", {}, {"ok.jpg"}, "The Files Cannot Be Opened:\n" + inFolder + many},
        {"dropped", {url(f, "")}, {"ok.jpg"}, "The Files Cannot Be Opened:\n" + inFolder + many},
        {"dropped with loose items",
         {url(loose, "caf\xE9.jpg"), url(loose, "dir\xE9"), url(loose, "notes\xE9.txt"),
          url(loose, "gone\xE9.jpg"), url(loose, "dir\xC3\xA9.jpg"), url(f, "")},
         {"ok.jpg", "dir\u00E9.jpg"},
         "The Files Cannot Be Opened:\n" + inFolder + "\n" + loose + "/caf\u00E9.jpg\n" + loose +
             "/dir\u00E9" + many},
        {"one loose photograph",
         {url(loose, "caf\xE9.jpg")},
         {},
         "The File Cannot Be Opened:\n" + loose +
             "/caf\u00E9.jpg\nIts Name Is Not Written In UTF-8. Rename It To Use It."},
    };
    w->Show();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.way);
        w->I_count = 0;
        dialogs->clear();
        if (r.dropped.isEmpty()) {
            w->Load_folder(f);
        } else {
            QMimeData data;
            data.setData("text/uri-list", r.dropped.join("\r\n") + "\r\n");
            dropOnWindow(data);
        }
        EXPECT_EQ(names(), r.images);
        EXPECT_EQ(dialogs->messages().join("|").toStdString(), r.message.toStdString());
    }

    // A folder holding nothing but one such picture is a folder all the same.
    place(only, "\xE9t\xE9.tif",
          [&] { return writeImage(made + ".tif", 30, 20) ? made + ".tif" : ""; });
    w->I_count = 0;
    dialogs->clear();
    w->Load_folder(only);
    EXPECT_EQ(w->I_count, 0);
    EXPECT_EQ(dialogs->messages().join("|").toStdString(),
              ("The File Cannot Be Opened:\n" + only +
               "/\u00E9t\u00E9.tif\nIts Name Is Not Written In UTF-8. Rename It To Use It.")
                  .toStdString());
}

TEST_F(ImagesWindow, EmptyFoldersAbsentItemsAndFreshValues) {
    w->Load_folder(QString());
    EXPECT_FALSE(w->image_ready);
    w->Load_folder(home->path() + "/nothing here");
    EXPECT_FALSE(w->image_ready);
    EXPECT_EQ(w->I_count, 0);

    // An empty folder is one item: added only when its name ends in an image suffix.
    w->Load_folder(folder("empty"));
    EXPECT_EQ(w->I_count, 0);
    w->Load_folder(folder("empty.tif"));
    EXPECT_EQ(w->I_count, 1);
    EXPECT_TRUE(isErrorPreview(1));

    // Number 2 held another image's values before: the new image takes none of them.
    w->thumb_grade[2] = 3;
    w->image_rotation[2] = 3;
    w->suppress_thumb[2] = true;
    w->thumb_caption[2] = "old caption";
    ASSERT_TRUE(writeImage(home->path() + "/new.png", 20, 20));
    w->Load_folder(home->path() + "/new.png");
    ASSERT_EQ(w->I_count, 2);
    EXPECT_EQ(w->thumb_grade[2], 0);
    EXPECT_EQ(w->image_rotation[2], 0);
    EXPECT_FALSE(w->suppress_thumb[2]);
    EXPECT_TRUE(w->thumb_caption[2].isEmpty());
}

TEST_F(ImagesWindow, TheSetStopsAt2048) {
    w->thumb_res = 8; // tiny previews keep the test small
    const QString many = folder("many");
    for (int i = 0; i < 2047; ++i)
        writeText(many + QString("/%1.jpg").arg(i, 4, 10, QChar('0')), "");
    w->Load_folder(many);
    EXPECT_EQ(w->I_count, 2047);
    EXPECT_EQ(messages(kFullMessage), 0);

    writeText(home->path() + "/one.jpg", "");
    w->Load_folder(home->path() + "/one.jpg");
    EXPECT_EQ(w->I_count, 2048);
    EXPECT_EQ(messages(kFullMessage), 1);
    EXPECT_EQ(w->view_sb_main->value(), 2048);

    const QString more = folder("more");
    for (int i = 0; i < 3; ++i)
        writeText(more + QString("/m%1.jpg").arg(i), "");
    w->Load_folder(more);
    w->Load_folder(home->path() + "/one.jpg");
    EXPECT_EQ(w->I_count, 2048);
    EXPECT_EQ(messages(kFullMessage), 3);
    EXPECT_EQ(w->g_file[2048], home->path() + "/one.jpg");
}

TEST_F(ImagesWindow, LoadDialogAddsOrReplaces) {
    const QString first = folder("first");
    const QString second = folder("second");
    for (const char* n : {"a.jpg", "b.jpg"})
        ASSERT_TRUE(writeImage(first + "/" + n, 30, 20));
    for (const char* n : {"c.jpg", "d.jpg", "e.jpg"})
        ASSERT_TRUE(writeImage(second + "/" + n, 30, 20));

    folder_window* dlg = folder_window::instance();
    w->SelectImageFolder();
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(dlg->standard_file->Value());
    EXPECT_FALSE(dlg->ReplaceImages->isEnabled()); // nothing loaded yet

    dialogs->answerPath(first);
    dlg->PushButton1_Action();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(names(), (QStringList{"a.jpg", "b.jpg"}));
    EXPECT_EQ(dialogs->asked().back().kind, "folder");
    EXPECT_EQ(dialogs->asked().back().text, "Choose A Folder");
    EXPECT_EQ(dialogs->asked().back().prompt,
              "Choose A Folder That Contains The Images You Would Like To Load.");

    // Unticked: the new images follow, the view goes to image 1.
    w->SelectImageFolder();
    EXPECT_TRUE(dlg->ReplaceImages->isEnabled());
    w->view_sb_main->setValue(2);
    w->thumb_grade[1] = 1;
    dialogs->answerPath(second);
    dlg->PushButton1_Action();
    EXPECT_EQ(names(), (QStringList{"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"}));
    EXPECT_EQ(w->view_sb_main->value(), 1);
    EXPECT_EQ(w->thumb_grade[1], 1);

    // Ticked: numbers start again from 1, without grades, frames or the event image.
    w->SelectImageFolder();
    dlg->ReplaceImages->setValue(true);
    w->image_rotation[1] = 2;
    w->suppress_thumb[2] = true;
    w->thumb_caption[1] = "old";
    w->layout_pointer = 3;
    w->selected = 2;
    w->event_cell = 4;
    w->bkgnd_image_needs_refresh = false;
    dlg->ReplaceImages->setValue(true);
    EXPECT_TRUE(w->bkgnd_image_needs_refresh);
    dialogs->answerPath(first);
    dlg->PushButton1_Action();
    EXPECT_EQ(names(), (QStringList{"a.jpg", "b.jpg"}));
    EXPECT_EQ(w->thumb_grade[1], 0);
    EXPECT_EQ(w->image_rotation[1], 0);
    EXPECT_FALSE(w->suppress_thumb[2]);
    EXPECT_TRUE(w->thumb_caption[1].isEmpty());
    EXPECT_EQ(w->layout_pointer, 0);
    EXPECT_EQ(w->selected, 0);
    EXPECT_EQ(w->event_cell, 0);
    EXPECT_EQ(w->thumb_order[3], 3);

    // Ticked, OK, and the folder chooser cancelled: the set and everything
    // that belongs to its image numbers stay as they were.
    w->thumb_grade[2] = veluma::GradeB;
    w->image_rotation[1] = 1;
    w->suppress_thumb[1] = true;
    w->thumb_caption[2] = "kept";
    w->thumb_order[1] = 2;
    w->thumb_order[2] = 1;
    w->layout_page_count = 1;
    w->box[veluma::takeFrameSlot(*w)]->loader(1, 10, 10, 0, 144, 96, 2, 0, 0, 0, 0, 1, 1, 0, 0,
                                              "frame");
    w->selected = 1;
    w->event_cell = 2;
    w->contact_sheet_sb->setEnabled(true);
    w->page_layout_sb->setEnabled(true);
    w->event_layout_sb->setEnabled(true);
    const auto setNow = [this] {
        QStringList s{names().join('|'), QString::number(w->image_ready)};
        for (int n = 1; n <= 3; ++n)
            s << QString("%1 %2 %3 %4 %5 %6")
                     .arg(w->thumb_grade[n])
                     .arg(w->image_rotation[n])
                     .arg(w->suppress_thumb[n])
                     .arg(w->thumb_caption[n])
                     .arg(w->thumb_order[n])
                     .arg(bool(w->Thumb_buff[n]));
        s << QString("frames %1 image %2 selected %3 event %4")
                 .arg(w->layout_pointer)
                 .arg(w->box[1]->image())
                 .arg(w->selected)
                 .arg(w->event_cell);
        for (QScrollBar* sb :
             {w->view_sb_main, w->contact_sheet_sb, w->page_layout_sb, w->event_layout_sb})
            s << QString::number(sb->isEnabled());
        return s;
    };
    const QStringList kept = setNow();
    w->SelectImageFolder();
    EXPECT_FALSE(dlg->ReplaceImages->Value()); // a replace never carries over
    QTest::mouseClick(dlg->ReplaceImages, Qt::LeftButton);
    ASSERT_TRUE(dlg->ReplaceImages->Value());
    dialogs->clear();
    QTest::mouseClick(dlg->PushButton1, Qt::LeftButton);
    ASSERT_EQ(dialogs->asked().size(), 1u);
    EXPECT_EQ(dialogs->asked().back().kind, "folder");
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(setNow().join("\n").toStdString(), kept.join("\n").toStdString());

    // Cancel changes nothing; the radio choice stays for the next showing.
    w->SelectImageFolder();
    dlg->openproject->setValue(true);
    dlg->PushButton2_Action();
    EXPECT_FALSE(dlg->isVisible());
    w->SelectImageFolder();
    EXPECT_TRUE(dlg->openproject->Value());
}

TEST_F(ImagesWindow, RemovingCGradeImages) {
    const QString f = folder("graded");
    for (const char* n : {"1.jpg", "2.jpg", "3.jpg", "4.jpg", "5.jpg"})
        ASSERT_TRUE(writeImage(f + "/" + n, 30, 20));
    w->Load_folder(f);
    ASSERT_EQ(w->I_count, 5);
    const int grades[] = {1, 3, 2, 3, 1};
    for (int n = 1; n <= 5; ++n) {
        w->thumb_grade[n] = grades[n - 1];
        w->image_rotation[n] = n;
        w->thumb_caption[n] = QString("caption %1").arg(n);
    }
    w->suppress_thumb[3] = true;
    w->thumb_order[1] = 5;
    w->thumb_order[5] = 1;
    w->layout_pointer = 2;
    w->selected = 1;
    w->event_cell = 5;

    delete_image* win = delete_image::instance();
    win->show();
    win->PushButton2_Action();
    EXPECT_FALSE(win->isVisible());
    EXPECT_EQ(w->I_count, 5);

    win->show();
    win->PushButton1_Action();
    EXPECT_FALSE(win->isVisible());
    ASSERT_EQ(w->I_count, 3);
    EXPECT_EQ(names(), (QStringList{"1.jpg", "3.jpg", "5.jpg"}));
    const int kept[] = {1, 3, 5};
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(w->image_rotation[n], kept[n - 1]);
        EXPECT_EQ(w->thumb_caption[n], QString("caption %1").arg(kept[n - 1]));
        EXPECT_EQ(w->thumb_order[n], n);
        EXPECT_FALSE(w->suppress_thumb[n]);
    }
    EXPECT_EQ(w->thumb_grade[2], 2);
    EXPECT_EQ(w->layout_pointer, 0);
    EXPECT_EQ(w->selected, 0);
    EXPECT_EQ(w->event_cell, 0);
    EXPECT_EQ(w->view_sb_main->maximum(), 3);
    EXPECT_EQ(w->view_sb_main->value(), 1);
    EXPECT_TRUE(QFileInfo::exists(f + "/2.jpg")); // files on disk stay

    for (int n = 1; n <= 3; ++n)
        w->thumb_grade[n] = 3;
    win->PushButton1_Action();
    EXPECT_EQ(w->I_count, 0);
    EXPECT_FALSE(w->image_ready);
    EXPECT_FALSE(w->view_sb_main->isEnabled());
    EXPECT_FALSE(w->thumb_select_sb->isEnabled());
    EXPECT_EQ(w->thumb_grade[1], 0);
}

TEST_F(ImagesWindow, OpenPictureFindsTheCacheFolderOnFirstUse) {
    w->vx_raw_path.clear();
    w->First_Open_Picture = true;
    ASSERT_TRUE(writeImage(home->path() + "/p.png", 10, 10));
    EXPECT_EQ(w->OpenPicture(home->path() + "/p.png", "USE_ORGINAL_IMAGE").Width(), 10);
    EXPECT_EQ(w->vx_raw_path, home->appFolder() + "/Commands/cache");
    EXPECT_FALSE(w->First_Open_Picture);
    EXPECT_TRUE(w->OpenPicture(home->path() + "/p.png", "ANY").isNull());
}

TEST_F(ImagesWindow, ClearImageSetEmptiesTheSetOnlyOnClearImages) {
    const QString f = folder("three");
    for (const char* n : {"a.jpg", "b.jpg", "c.jpg"})
        ASSERT_TRUE(writeImage(f + "/" + n, 30, 20));
    enum Answer { Cancel, ClearImages, ProjectContinue };
    for (const Answer answer : {Cancel, ClearImages, ProjectContinue}) {
        SCOPED_TRACE(answer);
        w->Load_folder(f);
        ASSERT_EQ(w->I_count, 3);
        w->thumb_grade[2] = 1;
        w->image_rotation[3] = 1;
        w->thumb_caption[1] = "kept?";
        w->TabPanel1->setValue(Window1::ContactSheetPage);

        clear_image_set* win = clear_image_set::instance();
        win->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(win));
        EXPECT_EQ(win->windowTitle(), "Clear Image Set");
        EXPECT_EQ(win->StaticText1->text(),
                  "Are you sure you want to clear the current set of images from Veluma?");
        if (answer == ProjectContinue) {
            // The other caller of the reset: "Continue" before a project is
            // opened; the open dialog is then cancelled.
            dialogs->answerModal([](QDialog& d) {
                d.findChild<QPushButton*>("PushButton1")->click();
                return d.result();
            });
            w->confirmProjectLoad();
        } else {
            QPushButton* button = answer == Cancel ? win->PushButton2 : win->PushButton1;
            EXPECT_EQ(button->text(), answer == Cancel ? "Cancel" : "Clear Images");
            QTest::mouseClick(button, Qt::LeftButton);
        }
        EXPECT_FALSE(win->isVisible());
        if (answer == Cancel) {
            EXPECT_EQ(w->I_count, 3);
            EXPECT_TRUE(w->image_ready);
            EXPECT_EQ(w->thumb_grade[2], 1);
            EXPECT_EQ(w->image_rotation[3], 1);
            EXPECT_EQ(w->thumb_caption[1], "kept?");
            EXPECT_EQ(w->TabPanel1->Value(), Window1::ContactSheetPage);
        } else {
            EXPECT_EQ(w->I_count, 0);
            EXPECT_FALSE(w->image_ready);
            EXPECT_EQ(w->thumb_grade[2], 0);
            EXPECT_EQ(w->image_rotation[3], 0);
            EXPECT_TRUE(w->thumb_caption[1].isEmpty());
            EXPECT_EQ(w->TabPanel1->Value(), Window1::ViewPage);
            EXPECT_FALSE(w->view_sb_main->isEnabled());
        }
        w->clear_state();
    }
}

// Where an image shows its error picture (the loading, the contact sheet's
// page files, Export & Scale), the Debug window tells why the picture could
// not be read.
TEST_F(ImagesWindow, ErrorPicturesTellTheirCauseInTheDebugWindow) {
    const QString f = folder("causes");
    ASSERT_TRUE(writeText(f + "/huge.png", images_fixtures::pngHeaderOnly(30000, 30000)));
    ASSERT_TRUE(writeImage(f + "/gone.jpg", 60, 40));
    const QString huge =
        QStringLiteral("The Picture \"huge.png\" Cannot Be Read: Its Size Of 30000 "
                       "x 30000 Pixels Is More Than The Program Can Read.");
    const QString gone =
        QStringLiteral("The Picture \"gone.jpg\" Cannot Be Read: The File Does Not Exist.");
    // A photograph cut off in its scan, as a copy that stopped part-way leaves it.
    ASSERT_TRUE(writePhotograph(f + "/cut.jpg", 300, 200, 2));
    {
        QFile whole(f + "/cut.jpg");
        ASSERT_TRUE(whole.open(QIODevice::ReadWrite));
        ASSERT_TRUE(whole.resize(whole.size() * 2 / 3));
    }
    const QString cut = QStringLiteral(
        "The Picture \"cut.jpg\" Cannot Be Read: The File Is Cut Off Before The End Of Its "
        "Picture.");
    w->row_cnt = w->col_cnt = 2;
    w->show();
    // The window's first resize ends before any page is drawn.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->contact_mouse_down; }));
    QTest::mouseClick(w->Canvas12, Qt::LeftButton); // the logo opens the Debug window
    ASSERT_TRUE(debug_window::exists());
    debug_window& debug = *debug_window::instance();

    const struct {
        const char* command;
        std::function<void()> run;
        QStringList causes;
    } rows[] = {
        {"loading",
         [&] {
             w->Load_folder(f);
             ASSERT_EQ(w->I_count, 3);
             // The images are in the set; one file goes before the next commands.
             QFile::remove(f + "/gone.jpg");
         },
         {huge, cut}},
        {"contact sheet page files",
         [&] {
             w->TabPanel1->setValue(Window1::ContactSheetPage);
             // File > Print To File...
             emit Menu::instance().menuNamed(QStringLiteral("UntitledMenu2"))->aboutToShow();
             Menu::instance().item(QStringLiteral("FilePrintToFile"))->trigger();
             ASSERT_TRUE(file_output::exists());
             file_output& out = file_output::instance();
             out.PopupMenu1->setListIndex(0); // 72 dpi
             dialogs->answerPath(home->path() + "/Sheet");
             out.PushButton1->click();
             EXPECT_TRUE(QFileInfo::exists(home->path() + "/Sheet_01.jpg"));
         },
         {huge, gone, cut}},
        {"Export & Scale",
         [&] {
             w->TabPanel1->setValue(Window1::ViewPage);
             Scale_Image& scale = Scale_Image::instance();
             scale.GN->setValue(true);
             const QString copies = folder("copies");
             dialogs->answerPath(copies);
             scale.PushButton1->click();
         },
         {huge, gone, cut}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.command);
        debug.PushButton1->click(); // Clear
        row.run();
        QStringList shown;
        for (int i = 0; i < debug.debug_list->count(); ++i)
            shown << debug.debug_list->text(i);
        for (const QString& cause : row.causes)
            EXPECT_TRUE(shown.contains(cause)) << cause.toStdString();
    }
}

// A photograph whose end marker a copy lost holds its whole picture: dropped
// on the window, its preview, its view and its Export & Scale copy are those
// of the whole file. One cut off in its scan keeps the error picture in each.
TEST_F(ImagesWindow, AJpegWithoutItsEndMarkerShowsItsPictureAndOneCutOffDoesNot) {
    const QString f = folder("copied card");
    ASSERT_TRUE(writePhotograph(f + "/a whole.jpg", 600, 400, 7));
    QFile original(f + "/a whole.jpg");
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray whole = original.readAll();
    ASSERT_TRUE(writeText(f + "/b no end.jpg", whole.chopped(2)));
    ASSERT_TRUE(writeText(f + "/c cut.jpg", whole.left(whole.size() * 2 / 3)));
    w->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->contact_mouse_down; }));
    QSignalSpy drawn(w, &Window1::slideDrawn);
    QMimeData dropped;
    dropped.setUrls({QUrl::fromLocalFile(f)});
    dropOnWindow(dropped);
    ASSERT_EQ(names(), (QStringList{"a whole.jpg", "b no end.jpg", "c cut.jpg"}));
    EXPECT_FALSE(isErrorPreview(2));
    EXPECT_TRUE(w->Thumb_buff[2]->picture().image() == w->Thumb_buff[1]->picture().image())
        << "the strip";
    EXPECT_TRUE(isErrorPreview(3));

    // The View page, stepped through with the arrow keys.
    const auto shown = [&](int n) {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !drawn.isEmpty() && drawn.last().at(0).toInt() == n; }, 20000))
            << "image " << n << " was not drawn";
        return w->canvas_buffer ? w->canvas_buffer->image() : QImage();
    };
    const QImage first = shown(1);
    w->activateWindow();
    w->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_TRUE(shown(2) == first) << "the view";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_TRUE(shown(3) == veluma::Error_picture("Error Reading File c cut.jpg").image());

    // Export & Scale at the pictures' own size.
    dialogs->clear();
    const QString out = folder("copies");
    Scale_Image& s = Scale_Image::instance();
    s.GN->setValue(true);
    s.Size_button[5]->setValue(true); // Original Size
    dialogs->answerPath(out);
    s.PushButton1->click();
    EXPECT_EQ(dialogs->messages(), QStringList{"Error Reading File c cut.jpg"});
    const QImage copy = QImage(out + "/s_b no end.jpg");
    EXPECT_EQ(copy.size(), QSize(600, 400));
    EXPECT_TRUE(copy == QImage(out + "/s_a whole.jpg")) << "the copy";
    EXPECT_EQ(QImage(out + "/s_c cut.jpg").size(), QSize(500, 200));
}

// With the application folder's disk full, a camera file's conversion
// cannot write its picture. The load names the cache picture and why in one
// message, as every failed write is told; the view shows which picture could
// not be written; Export & Scale names "Full Res.tiff" with the copies it
// could not write. Nothing speaks of reading the camera file.
TEST_F(ImagesWindow, ARawFileOnAFullApplicationDiskNamesThePictureThatCouldNotBeWritten) {
    const QString cache = home->appFolder() + "/Commands/cache";
    QDir().mkpath(cache);
    const auto run = [](const QStringList& command) {
        QProcess p;
        p.start(command.front(), command.mid(1));
        return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit &&
               p.exitCode() == 0;
    };
    // A disk of 64 KB under the cache folder, filled up.
    if (!run({"mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", cache}))
        GTEST_SKIP() << "not checked: a camera file converted onto a full disk, which needs a "
                        "small tmpfs mounted over the cache folder (root)";
    const auto unmount = qScopeGuard([&] { run({"umount", "-l", cache}); });
    {
        QFile filler(cache + "/filler");
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) > 0) {
        }
    }
    const QString dir = folder("raw");
    ASSERT_TRUE(images_fixtures::writeTinyDng(dir + "/tiny.dng", 64, 48, 1));
    w->Show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->contact_mouse_down; }));
    QTest::mouseClick(w->Canvas12, Qt::LeftButton); // the logo opens the Debug window
    ASSERT_TRUE(debug_window::exists());
    QSignalSpy drawn(w, &Window1::slideDrawn);
    w->Load_folder(dir);
    ASSERT_EQ(w->I_count, 1);
    const QString full = "No space left on device";
    EXPECT_EQ(dialogs->messages(),
              QStringList{"The File Could Not Be Written:\n" + cache + "/tiny.tiff\n" + full});
    EXPECT_TRUE(isErrorPreview(1));
    const QImage told = veluma::Error_picture("Error Writing File tiny.tiff").image();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !drawn.isEmpty() && w->canvas_buffer && w->canvas_buffer->image() == told; },
        20000))
        << "the view does not show which picture could not be written";

    dialogs->clear();
    const QString out = folder("out");
    Scale_Image& s = Scale_Image::instance();
    s.GN->setValue(true);
    dialogs->answerPath(out);
    s.PushButton1->click();
    EXPECT_EQ(dialogs->messages(),
              QStringList{"The File Could Not Be Written:\n" + cache + "/Full Res.tiff\n" + full});
    EXPECT_TRUE(QFileInfo::exists(out + "/s_tiny.jpg")) << "the stand-in copy is written";
    const debug_window& debug = *debug_window::instance();
    QStringList causes;
    for (int i = 0; i < debug.debug_list->count(); ++i)
        if (debug.debug_list->text(i).startsWith("The Picture \"tiny.dng\""))
            causes << debug.debug_list->text(i);
    ASSERT_FALSE(causes.isEmpty());
    for (const QString& cause : causes)
        EXPECT_TRUE(
            cause.endsWith(": The File Could Not Be Written: " + cache + "/tiny.tiff: " + full) ||
            cause.endsWith(": The File Could Not Be Written: " + cache + "/Full Res.tiff: " + full))
            << cause.toStdString();
}

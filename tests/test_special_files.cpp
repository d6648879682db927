// Pipes, devices and links that lead nowhere among the items of the folders the
// program lists: no listing, type test or reader opens them (opening a pipe
// waits for a writer for ever), and the regular files beside them still count.

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include "app/file_types.h"
#include "mainwindow/window1.h"
#include "masks/library_database.h"
#include "masks/mask_rebuild.h"
#include "platform/files.h"
#include "tests/support/test_support.h"

using testing_support::writeImage;
using testing_support::writeText;

namespace {

// A pipe whose every opening by a reader is seen and let go at once: a writer
// end can be opened without waiting only while a reader waits on the pipe, so
// the watch opens one whenever it can, counts it and closes it (the reader
// then reads the end of the data). A fault shows as a count, not as a hang.
// Taking the pipe away (as a rebuild does with an item of its database) is no opening.
class WatchedPipe {
  public:
    explicit WatchedPipe(const QString& path) : path_(QFile::encodeName(path)) {
        ok_ = mkfifo(path_.constData(), 0600) == 0;
        if (ok_) thread_ = std::thread([this] { watch(); });
    }
    ~WatchedPipe() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    bool made() const { return ok_; }
    int openings() const { return openings_; }

  private:
    void watch() {
        while (!stop_) {
            const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                // The program may have put a file of its own in the pipe's place.
                struct stat st {};
                if (::fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode)) ++openings_;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    QByteArray path_;
    bool ok_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<int> openings_{0};
    std::thread thread_;
};

class SpecialFiles : public testing_support::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        w = openMainWindow();
    }
    void TearDown() override {
        if (mask_rebuild::exists()) mask_rebuild::destroyInstance();
        ShellTest::TearDown();
    }
    Window1* w = nullptr;
};

TEST_F(SpecialFiles, PipesInTheListedFoldersAreNeverOpenedAndTheFilesBesideThemStillCount) {
    const QString app = home->appFolder();
    const QString pictures = home->path() + "/pictures";
    for (const QString& f : {app + "/Image Layouts", app + "/Image Masks",
                             app + "/Image Overlays/Overlay Database", pictures})
        ASSERT_TRUE(QDir().mkpath(f));
    ASSERT_TRUE(
        writeText(app + "/Image Layouts/Wedding", "COMMENT a\nPAGE_COUNT 1\nNEW_PAGE\nEND\n"));
    ASSERT_TRUE(QImage(40, 20, QImage::Format_RGB32).save(app + "/Image Masks/m.tif", "tiff"));
    ASSERT_TRUE(QImage(40, 20, QImage::Format_RGB32).save(app + "/Image Overlays/o.tif", "tiff"));
    ASSERT_TRUE(writeImage(pictures + "/photo.png", 30, 20));
    ASSERT_TRUE(QFile::link(home->path() + "/nowhere.jpg", pictures + "/gone.jpg"));

    const struct {
        const char* where;
        QString pipe;
        std::function<void()> act;
        std::function<void()> check;
    } rows[] = {
        {"a layout file named like text", app + "/Image Layouts/Party.txt",
         [&] { w->load_event_list(); },
         [&] {
             ASSERT_EQ(w->event_list->ListCount(), 1);
             EXPECT_EQ(w->event_list->Cell(0, 0), "Wedding");
         }},
        {"a layout file without a type", app + "/Image Layouts/Party",
         [&] { w->load_event_list(); }, [&] { EXPECT_EQ(w->event_list->ListCount(), 1); }},
        {"a mask named like a TIFF", app + "/Image Masks/pipe.tif",
         [&] {
             w->mask_loaded = false;
             w->mask_load2();
         },
         [&] {
             EXPECT_EQ(w->mask_count, 1);
             EXPECT_EQ(w->mask_file[1], app + "/Image Masks/m.tif");
         }},
        {"an overlay list file", app + "/Image Overlays/Overlay Database/Overlay List",
         [&] {
             w->overlay_loaded = false;
             w->overlay_load2();
         },
         [&] { EXPECT_EQ(w->overlay_count, 1); }},
        {"an image named like a JPEG", pictures + "/pipe.jpg", [&] { w->Load_folder(pictures); },
         [&] {
             // Items count by their names; the photograph has its preview.
             QStringList names;
             for (int n = 1; n <= w->I_count; ++n)
                 names << QFileInfo(w->g_file[n]).fileName();
             EXPECT_EQ(names, (QStringList{"gone.jpg", "photo.png", "pipe.jpg"}));
             const int photo = static_cast<int>(names.indexOf("photo.png")) + 1;
             ASSERT_GT(photo, 0);
             ASSERT_TRUE(w->Thumb_buff[photo]);
             const QImage preview = w->Thumb_buff[photo]->picture().image();
             EXPECT_EQ(preview.pixelColor(preview.width() / 2, preview.height() / 2),
                       QColor(Qt::red));
         }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.where);
        const WatchedPipe pipe(r.pipe);
        ASSERT_TRUE(pipe.made());
        r.act();
        EXPECT_EQ(pipe.openings(), 0) << "the pipe was opened";
        r.check();
        QFile::remove(r.pipe);
    }
}

// The type tests and the readers on one pipe and one link that leads nowhere.
TEST_F(SpecialFiles, TypeTestsAndReadersLeaveAPipeUnopened) {
    const QString pipePath = home->path() + "/pipe.txt";
    const WatchedPipe pipe(pipePath);
    ASSERT_TRUE(pipe.made());
    const QString gone = home->path() + "/gone.tif";
    ASSERT_TRUE(QFile::link(home->path() + "/nowhere.tif", gone));
    for (const QString& path : {pipePath, gone}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(veluma::FileTypeRegistry::typeOf(path), "special/any");
        EXPECT_FALSE(veluma::FileTypeRegistry::matchesFilter(path, "text;plyx"));
        EXPECT_FALSE(veluma::isProjectFile(path));
        EXPECT_FALSE(veluma::masks::isLibraryPicture(path));
        bool opened = true;
        EXPECT_TRUE(veluma::masks::readListFile(path, &opened).isEmpty());
        EXPECT_FALSE(opened);
        QFile f(path);
        EXPECT_FALSE(veluma::openRegularFile(f));
        EXPECT_FALSE(f.isOpen());
    }
    EXPECT_EQ(pipe.openings(), 0);

    // A regular file, and a link to one, still open.
    ASSERT_TRUE(writeText(home->path() + "/plain.txt", "text"));
    ASSERT_TRUE(QFile::link(home->path() + "/plain.txt", home->path() + "/link.txt"));
    for (const char* name : {"/plain.txt", "/link.txt"}) {
        QFile f(home->path() + name);
        ASSERT_TRUE(veluma::openRegularFile(f)) << name;
        EXPECT_EQ(f.readAll(), "text");
        EXPECT_EQ(veluma::FileTypeRegistry::typeOf(home->path() + name), "text") << name;
    }
}

} // namespace

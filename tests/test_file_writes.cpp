// Every writer of the program on a small disk that really fills up: the old
// file stays byte for byte or the new one is written whole, the user is told
// when it could not be, and no temporary copy is left; a run of many files
// names every file it did not write. Copies left by a save that was killed
// before its rename are cleared by the next save, or by the next start in the
// program's own folders.

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/menu.h"
#include "app/my_app.h"
#include "eventlayout/write_event_dialog.h"
#include "export/file_output.h"
#include "export/scale_image.h"
#include "images/page_file_names.h"
#include "mainwindow/window1.h"
#include "pagelayout/page_layout_state.h"
#include "platform/controls.h"
#include "platform/file_replace.h"
#include "platform/form_controls.h"
#include "platform/printing.h"
#include "prefs/pref_container.h"
#include "tests/support/test_support.h"
#include "text/caption_window.h"

using testing_support::writeText;

namespace {

bool writeProc(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

// The small disks are tmpfs mounts in a mount namespace of this test program
// alone. It is entered before main, while the program has one thread: the
// kernel gives a new user namespace only to a process without threads, and a
// namespace entered later would hold the calling thread only.
struct PrivateMounts {
    bool ready = false;
    std::string why;
    PrivateMounts() {
        if (::unshare(CLONE_NEWNS) != 0) {
            // Without the right to mount here, a user namespace of our own gives it.
            const uid_t uid = ::geteuid();
            const gid_t gid = ::getegid();
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
                why = std::string("the kernel refuses a mount namespace: ") + std::strerror(errno);
                return;
            }
            writeProc("/proc/self/setgroups", "deny");
            if (!writeProc("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
                !writeProc("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
                why = "the kernel refuses to map this user into a user namespace";
                return;
            }
        }
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            why = std::string("the mounts cannot be made private: ") + std::strerror(errno);
            return;
        }
        ready = true;
    }
};
const PrivateMounts g_mounts;

// A tmpfs of a few megabytes mounted over a folder for the lifetime of the
// object, with a filler file that takes all of its room but what a test leaves free.
class SmallDisk {
  public:
    explicit SmallDisk(const QString& folder) : folder_(folder) {
        if (!g_mounts.ready) {
            why_ = g_mounts.why;
            return;
        }
        QDir().mkpath(folder);
        if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=4m") != 0) {
            why_ = std::string("the kernel refuses to mount a tmpfs: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    QString filler() const { return folder_ + "/.filler"; }
    qint64 block() const {
        struct statvfs s {};
        ::statvfs(QFile::encodeName(folder_).constData(), &s);
        return static_cast<qint64>(s.f_frsize);
    }
    qint64 freeBytes() const {
        struct statvfs s {};
        ::statvfs(QFile::encodeName(folder_).constData(), &s);
        return static_cast<qint64>(s.f_bavail) * static_cast<qint64>(s.f_frsize);
    }
    // Fills the disk in whole blocks, then gives back exactly bytes (a
    // multiple of the block size).
    bool leaveFree(qint64 bytes) {
        QFile::remove(filler());
        const int fd = ::open(QFile::encodeName(filler()).constData(),
                              O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        const std::string piece(static_cast<size_t>(block()), 'f');
        qint64 size = 0;
        while (::write(fd, piece.data(), piece.size()) == static_cast<ssize_t>(piece.size()))
            size += static_cast<qint64>(piece.size());
        const bool ok = size >= bytes && ::ftruncate(fd, size - bytes) == 0;
        ::close(fd);
        return ok && freeBytes() == bytes;
    }
    void roomAgain() { QFile::remove(filler()); }

  private:
    QString folder_;
    bool mounted_ = false;
    std::string why_;
};

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The items of a folder, hidden ones too, by name with their contents.
std::map<QString, QByteArray> itemsIn(const QString& folder) {
    std::map<QString, QByteArray> out;
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                      QDir::System | QDir::NoDotAndDotDot))
        if (name != ".filler") out[name] = readAll(folder + "/" + name);
    return out;
}

// The paths a message names that lie in folder.
std::set<std::string> namedIn(const QString& message, const QString& folder) {
    std::set<std::string> out;
    for (const QString& line : message.split('\n'))
        if (line.startsWith(folder + "/")) out.insert(line.toStdString());
    return out;
}

class FileWrites : public testing_support::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        home->makeCommandsFolder();
        QDir().mkpath(home->appFolder() + "/Commands/cache");
        app = std::make_unique<MyApp>();
        app->mPrefs = app->MakePreferences();
        w = &Window1::instance();
        w->thumb_res = 450;
        // Small page files: a paper of 200 x 160 points at 72 dots per inch.
        w->pagesetup->setPageLayout(QPageLayout(QPageSize(QSizeF(200, 160), QPageSize::Point),
                                                QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                                QPageLayout::Point));
        w->page_dpi = w->print_dpi = 72;
        pictures = home->path() + "/pictures";
        QDir().mkpath(pictures);
    }
    void TearDown() override {
        if (Event_comment::exists()) Event_comment::destroyInstance();
        if (captionwindow::exists()) captionwindow::destroyInstance();
        ShellTest::TearDown();
        app.reset();
    }
    // n photographs a.jpg, b.jpg ... of 160 x 120 loaded as the set.
    void loadPictures(int n) {
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(testing_support::writePhotograph(pictures + "/" + QChar('a' + i) + ".jpg",
                                                         160, 120, i));
        w->Load_folder(pictures);
        ASSERT_EQ(w->I_count, n);
    }
    // Ctrl and key in the main window, as the user types them.
    void pressCtrl(Qt::Key key) {
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : w, key, Qt::ControlModifier);
    }
    // Ctrl+S, as the user saves a project.
    void pressSave() { pressCtrl(Qt::Key_S); }
    // Ctrl+P on the page shown, the print dialog answered with the PDF file pdf.
    void printPdf(int page, const QString& pdf) {
        w->TabPanel1->setValue(page);
        if (page == Window1::EventLayoutPage) {
            for (int row = 0; row < w->event_list->ListCount(); ++row)
                if (w->event_list->Cell(row, 0) == QLatin1String("Party"))
                    w->event_list->setListIndex(row);
            w->event_cell = 1;
        }
        dialogs->answerPrint(testing_support::printToPdf(pdf));
        pressCtrl(Qt::Key_P);
    }
    // The page layout's frames: one per page on n pages.
    void addFrames(int pages, int perPage) {
        for (int page = 1; page <= pages; ++page)
            for (int k = 0; k < perPage; ++k)
                w->box[veluma::takeFrameSlot(*w)]->loader(page, 20 + k, 20, 0, 144, 144, 1, 0, 0, 0,
                                                          0, 1, 1, 0, 0, "");
        w->layout_page_count = pages;
        w->page_layout_sb->setMaximum(pages);
    }
    // Print To File of every contact sheet, one picture per sheet, to base.
    void printToFile(const QString& base, int pages) {
        w->TabPanel1->setValue(Window1::ContactSheetPage);
        w->row_cnt = 1;
        w->col_cnt = 1;
        w->print_page_count = pages;
        w->showPrintToFileWindow();
        dialogs->answerPath(base);
        // Asked before an earlier run's page files are written over, the user says Yes.
        if (QFileInfo::exists(base + "_01.jpg")) dialogs->answerButton(1);
        file_output::instance().PushButton1->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Export & Scale of the ticked grades at their own size into folder.
    void exportCopies(const QString& folder) {
        Scale_Image& s = Scale_Image::instance();
        s.GA->setValue(true);
        s.Size_button[5]->setValue(true);
        dialogs->answerPath(folder);
        s.PushButton1->click();
    }

    std::unique_ptr<MyApp> app;
    Window1* w = nullptr;
    QString pictures;
};

// One writer of the program, saved the way the user saves with it.
struct Writer {
    const char* what;
    QString disk;   // where the small disk is mounted
    QString target; // the file the save writes
    // False where the writer itself deletes the old file first (a library
    // database is emptied before it is rebuilt).
    bool keepsOld;
    std::function<void()> prepare; // on the disk, once
    std::function<void()> save;
    std::function<void()> beforeSave; // before each save, while the disk has room
};

TEST_F(FileWrites, OnAFullDiskEveryWriterKeepsTheOldFileAndSaysSo) {
    loadPictures(3);
    w->thumb_grade[1] = 1;
    addFrames(1, 40);
    // A comment of 9 KB in lines an event file holds.
    const QString commentLine(3000, 'c');
    Event_comment::instance().EditField1->setPlainText(commentLine + '\n' + commentLine + '\n' +
                                                       commentLine);
    Event_comment::instance().hide();

    const QString root = home->path();
    const QString masks = home->appFolder() + "/Image Masks";
    const QString project = root + "/disk/Wedding.plx";
    const QList<Writer> rows = {
        {"project", root + "/disk", project, true, nullptr,
         [&] {
             if (!w->file_saved) dialogs->answerPath(project);
             pressSave();
         },
         nullptr},
        {"event file", root + "/disk", root + "/disk/My Info", true, nullptr,
         [&] {
             Event_comment& d = Event_comment::instance();
             dialogs->answerPath(root + "/disk/My Info");
             d.show();
             d.PushButton1->click();
         },
         nullptr},
        {"preference file", home->configFolder(), home->configFolder() + "/Veluma Preferences",
         true, nullptr, [&] { w->cs_image_name->click(); }, nullptr},
        {"library list", masks, masks + "/Mask Database/Mask List", false,
         [&] {
             // Names long enough to give a list of more than one block.
             for (int k = 0; k < 30; ++k)
                 QImage(8, 8, QImage::Format_RGB32)
                     .save(masks + QString("/mask %1 ").arg(k) + QString(150, 'm') + ".tif",
                           "tiff");
         },
         [&] {
             w->mask_loaded = false;
             w->mask_load2();
         },
         // A database that went missing: the next use of the library rebuilds it.
         [&] { QDir(masks + "/Mask Database").removeRecursively(); }},
        {"page file", root + "/pages", root + "/pages/Trip_01.jpg", true, nullptr,
         [&] { printToFile(root + "/pages/Trip", 1); }, nullptr},
        {"scaled copy", root + "/copies", root + "/copies/s_a.jpg", true, nullptr,
         [&] { exportCopies(root + "/copies"); }, nullptr},
        // Printed to a PDF file: the contact sheet's pages as pictures, the
        // event layout's pictures placed on its pages.
        {"contact sheet PDF", root + "/prints", root + "/prints/Sheet.pdf", true, nullptr,
         [&] { printPdf(Window1::ContactSheetPage, root + "/prints/Sheet.pdf"); }, nullptr},
        {"event layout PDF", root + "/prints", root + "/prints/Party.pdf", true,
         [&] {
             QDir().mkpath(home->appFolder() + "/Image Layouts");
             ASSERT_TRUE(writeText(home->appFolder() + "/Image Layouts/Party",
                                   "COMMENT\nPAGE_COUNT 1\nBOX 10,10,150,120,0,0,0,1,1,NONE,0,"
                                   "NONE,0\nNEW_PAGE\nEND\n"));
         },
         [&] { printPdf(Window1::EventLayoutPage, root + "/prints/Party.pdf"); }, nullptr},
    };
    const QByteArray old = QByteArray("an earlier file, kept whole\n").repeated(300);

    for (const Writer& r : rows) {
        SCOPED_TRACE(r.what);
        SmallDisk disk(r.disk);
        if (!disk.mounted()) GTEST_SKIP() << disk.why();
        if (r.prepare) r.prepare();
        const QString folder = QFileInfo(r.target).path();
        dialogs->clear();
        if (r.beforeSave) r.beforeSave();
        r.save();
        ASSERT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages()[0].toStdString();
        const QByteArray fresh = readAll(r.target);
        ASSERT_FALSE(fresh.isEmpty());
        const std::map<QString, QByteArray> written = itemsIn(folder);

        for (const bool oldExists : {true, false}) {
            if (oldExists && !r.keepsOld) continue;
            for (qint64 free = 0; free < fresh.size(); free += disk.block()) {
                SCOPED_TRACE((oldExists ? "over an old file, free " : "a new file, free ") +
                             std::to_string(free));
                // A good save first: a run of failures of one file is told once.
                disk.roomAgain();
                if (r.beforeSave) r.beforeSave();
                r.save();
                if (oldExists)
                    ASSERT_TRUE(writeText(r.target, old));
                else
                    QFile::remove(r.target);
                if (r.beforeSave) r.beforeSave();
                ASSERT_TRUE(disk.leaveFree(free)) << disk.freeBytes();
                dialogs->clear();
                r.save();

                EXPECT_EQ(QFileInfo::exists(r.target), oldExists);
                if (oldExists) {
                    EXPECT_TRUE(readAll(r.target) == old) << readAll(r.target).size();
                }
                // Besides the question before page files are written over, one message.
                QStringList messages = dialogs->messages();
                messages.removeIf([](const QString& m) {
                    return m.contains(" already exist") && m.contains("Do you want to replace");
                });
                EXPECT_EQ(messages.size(), 1);
                if (messages.isEmpty()) continue;
                // The file first, alone or, after the reason, with others of
                // its run that failed alike.
                const QStringList lines = messages[0].split('\n');
                EXPECT_TRUE(
                    messages[0].startsWith("The File Could Not Be Written:\n" + r.target + "\n") ||
                    (lines.size() > 3 && lines[0] == "The Files Could Not Be Written:" &&
                     !lines[1].startsWith('/') && lines[2] == r.target))
                    << messages[0].toStdString();
                EXPECT_TRUE(messages[0].contains(qt_error_string(ENOSPC)))
                    << messages[0].toStdString();
                // Nothing but what a good save writes, each item empty or whole.
                for (const auto& [name, bytes] : itemsIn(folder)) {
                    const auto good = written.find(name);
                    if (good == written.end()) {
                        ADD_FAILURE() << "left behind: " << name.toStdString();
                        continue;
                    }
                    if (folder + "/" + name != r.target) {
                        EXPECT_TRUE(bytes.isEmpty() || bytes == good->second) << name.toStdString();
                    }
                }
            }
        }
    }
}

// A run of many files on a nearly full disk: every file it wrote is whole,
// and its one message names every file it did not write.
TEST_F(FileWrites, ARunOnANearlyFullDiskNamesEveryFileItDidNotWrite) {
    loadPictures(5);
    for (int i = 1; i <= 5; ++i)
        w->thumb_grade[i] = 1;
    const QString root = home->path();
    const struct {
        const char* what;
        QString folder;
        std::function<void()> run;
    } runs[] = {
        {"scaled copies", root + "/copies", [&] { exportCopies(root + "/copies"); }},
        {"page files", root + "/pages", [&] { printToFile(root + "/pages/Trip", 5); }},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.what);
        SmallDisk disk(r.folder);
        if (!disk.mounted()) GTEST_SKIP() << disk.why();
        dialogs->clear();
        r.run();
        ASSERT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages()[0].toStdString();
        const std::map<QString, QByteArray> whole = itemsIn(r.folder);
        ASSERT_EQ(whole.size(), 5u);
        qint64 total = 0;
        for (const auto& item : whole)
            total += item.second.size();

        for (qint64 free = 0; free < total; free += 3 * disk.block()) {
            SCOPED_TRACE("free " + std::to_string(free));
            disk.roomAgain();
            for (const auto& item : whole)
                QFile::remove(r.folder + "/" + item.first);
            ASSERT_TRUE(disk.leaveFree(free));
            dialogs->clear();
            r.run();

            std::set<std::string> missing;
            for (const auto& [name, bytes] : whole)
                if (!QFileInfo::exists(r.folder + "/" + name))
                    missing.insert((r.folder + "/" + name).toStdString());
            for (const auto& [name, bytes] : itemsIn(r.folder)) {
                ASSERT_TRUE(whole.count(name)) << "left behind: " << name.toStdString();
                EXPECT_TRUE(bytes == whole.at(name)) << "cut: " << name.toStdString();
            }
            ASSERT_FALSE(missing.empty());
            const QStringList messages = dialogs->messages();
            ASSERT_EQ(messages.size(), 1);
            EXPECT_EQ(namedIn(messages[0], r.folder), missing) << messages[0].toStdString();
        }
    }
}

// The reason a message gives for each path of folder it names.
std::map<std::string, QString> reasonsIn(const QString& message, const QString& folder) {
    std::map<std::string, QString> out;
    for (const QString& group : message.split("\n\n")) {
        QStringList paths, reason;
        const QStringList lines = group.split('\n');
        for (const QString& line : lines.mid(1))
            (line.startsWith(folder + "/") ? paths : reason) << line;
        for (const QString& path : paths)
            out[path.toStdString()] = reason.join('\n');
    }
    return out;
}

// A page file that could not be written stops the run: on a disk with room
// for every page but a large one, the pages after the first that failed are
// not written (their old files stay as they were) and are named "Not tried";
// the one that failed is named with the disk's reason, the ones before it
// are written whole, and nothing else is left in the folder. The syncs wait
// until every page that can be is on its way, so the pages after the failed
// one are written beside it and would take their places if the run went on.
TEST_F(FileWrites, APageFileThatCouldNotBeWrittenStopsTheRun) {
    // Flat pictures, whose pages are small files, but for the second: noise,
    // whose page file is larger than the room left.
    QImage noise(160, 120, QImage::Format_RGB32);
    QRandomGenerator random(5);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, 0xff000000u | (random.generate() & 0xffffffu));
    const Qt::GlobalColor flat[] = {Qt::red, Qt::blue, Qt::green, Qt::yellow, Qt::gray};
    for (int i = 0; i < 5; ++i) {
        const QString path = pictures + "/" + QChar('a' + i) + ".jpg";
        if (i == 1)
            ASSERT_TRUE(noise.save(path, "JPEG", 100));
        else
            ASSERT_TRUE(testing_support::writeImage(path, 160, 120, flat[i]));
    }
    w->Load_folder(pictures);
    ASSERT_EQ(w->I_count, 5);
    const QString folder = home->path() + "/pages";
    SmallDisk disk(folder);
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    dialogs->clear();
    printToFile(folder + "/Trip", 5);
    ASSERT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages()[0].toStdString();
    const std::map<QString, QByteArray> whole = itemsIn(folder);
    ASSERT_EQ(whole.size(), 5u);
    const QString large = veluma::page_file_path(folder + "/Trip", 2);
    qint64 others = 0; // in whole blocks, as the disk counts them
    for (const auto& [name, bytes] : whole)
        if (folder + "/" + name != large)
            others += (bytes.size() + disk.block() - 1) / disk.block() * disk.block();
    // The room is filled only late in the second page's write, so the other
    // pages find room for theirs whenever they are written.
    const qint64 big = whole.at(QFileInfo(large).fileName()).size();
    const qint64 room = (big / disk.block() - 1) * disk.block();
    ASSERT_GE(room, others + 2 * disk.block())
        << "the second page's file is to be larger than the room for all the others";

    for (const auto& [name, bytes] : whole)
        ASSERT_TRUE(writeText(folder + "/" + name, "the page printed before, " + name.toUtf8()));
    const std::map<QString, QByteArray> old = itemsIn(folder);
    ASSERT_TRUE(disk.leaveFree(room));
    std::mutex mutex;
    std::condition_variable allThere;
    int syncing = 0;
    veluma::setSyncHookForTesting([&](const QString&) {
        std::unique_lock<std::mutex> lock(mutex);
        ++syncing;
        allThere.notify_all();
        allThere.wait_for(lock, std::chrono::seconds(20), [&] { return syncing >= 4; });
    });
    dialogs->clear();
    printToFile(folder + "/Trip", 5);
    veluma::setSyncHookForTesting({});

    // Besides the question before page files are written over, one message.
    QStringList messages = dialogs->messages();
    messages.removeIf([](const QString& m) {
        return m.contains(" already exist") && m.contains("Do you want to replace");
    });
    ASSERT_EQ(messages.size(), 1);
    const std::map<std::string, QString> named = reasonsIn(messages[0], folder);
    ASSERT_EQ(itemsIn(folder).size(), 5u) << "something left beside the page files";
    int failed = 0; // the first page not written
    for (int page = 1; page <= 5; ++page) {
        SCOPED_TRACE(page);
        const QString path = veluma::page_file_path(folder + "/Trip", page);
        const QString name = QFileInfo(path).fileName();
        const QByteArray now = readAll(path);
        if (!failed && now == whole.at(name)) {
            EXPECT_EQ(named.count(path.toStdString()), 0u) << "a page written is named";
            continue;
        }
        EXPECT_TRUE(now == old.at(name)) << "the old file of a page not written is changed";
        const auto reason = named.find(path.toStdString());
        ASSERT_NE(reason, named.end()) << "a page not written is not named";
        if (!failed) {
            failed = page;
            EXPECT_TRUE(reason->second.contains(qt_error_string(ENOSPC)))
                << reason->second.toStdString();
        } else {
            EXPECT_TRUE(reason->second.startsWith("Not tried")) << reason->second.toStdString();
        }
    }
    EXPECT_GE(failed, 1);
    EXPECT_LE(failed, 2) << "the second page has no room, whatever else does";
}

// Saves target in a program of its own that is killed at its rename. Empty
// when it was; otherwise why not. A fresh program, not a fork: a forked copy
// of this test, whose other threads may hold locks, can hang.
std::string killedAtRename(const QString& target) {
    const QByteArray path = QFile::encodeName(target);
    char* const args[] = {const_cast<char*>(KILLED_SAVE), const_cast<char*>(path.constData()),
                          nullptr};
    pid_t child = 0;
    if (::posix_spawn(&child, KILLED_SAVE, nullptr, nullptr, args, environ) != 0)
        return "the killed save could not be started";
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS) return {};
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3) return "the kernel refuses a seccomp filter";
    return "the save was not killed at a rename (status " + std::to_string(status) + ")";
}

// The names of the items of a folder, hidden ones too.
std::set<std::string> namesIn(const QString& folder) {
    std::set<std::string> out;
    for (const auto& item : itemsIn(folder))
        out.insert(item.first.toStdString());
    return out;
}

// A save killed before its rename leaves its copy, whole, beside the file;
// the next save of that file removes it, and so does the next start for the
// program's own folders. Items the user named, and links, are never removed.
TEST_F(FileWrites, ACopyLeftByAKilledSaveIsClearedByTheNextSaveOrStart) {
    loadPictures(1);
    const QString projects = home->path() + "/projects";
    QDir().mkpath(projects);
    const QString project = projects + "/Wedding.plx";
    dialogs->answerPath(project);
    pressSave();
    ASSERT_TRUE(QFileInfo::exists(project));
    ASSERT_TRUE(app->mPrefs->Write());
    const QString prefs = app->mPrefs->filePath();
    const QString config = QFileInfo(prefs).path();
    // What the user keeps beside them: names like a copy's, and a link.
    for (const QString& kept : {projects + "/Wedding.plx.AbCdEf", projects + "/Wedding.plx.backup",
                                config + "/Veluma Preferences.XyZabc"})
        ASSERT_TRUE(writeText(kept, "the user's own"));
    ASSERT_TRUE(QFile::link(project, projects + "/.Wedding.plx.veluma-save-Link01"));
    // A project in a folder the user reaches through a link.
    const QString real = home->path() + "/real";
    QDir().mkpath(real);
    ASSERT_TRUE(QFile::link(real, home->path() + "/shortcut"));
    const QString linked = home->path() + "/shortcut/Trip.plx";
    const auto saveAs = [&](const QString& file) {
        dialogs->answerPath(file);
        QAction* a = Menu::instance().item("FileSaveAsLayout");
        a->setEnabled(true);
        a->trigger();
    };
    saveAs(linked);
    ASSERT_TRUE(QFileInfo::exists(real + "/Trip.plx"));
    const std::set<std::string> beforeProjects = namesIn(projects);
    const std::set<std::string> beforeReal = namesIn(real);
    const std::set<std::string> beforeConfig = namesIn(config);

    const struct {
        const char* what;
        QString folder;
        std::set<std::string> before;
        QString file;                // the file whose save is killed
        std::function<void()> clear; // the next save, or the next start
    } rows[] = {
        {"beside a project reached through a link", real, beforeReal, linked,
         [&] {
             dialogs->clear();
             pressSave();
             EXPECT_TRUE(dialogs->asked().empty());
         }},
        {"beside a project", projects, beforeProjects, project, [&] { saveAs(project); }},
        {"in the preferences folder", config, beforeConfig, prefs,
         [&] {
             Window1::destroyInstance();
             w = nullptr;
             app = std::make_unique<MyApp>();
             app->Event_Open();
         }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const std::string why = killedAtRename(r.file);
        if (why == "the kernel refuses a seccomp filter") GTEST_SKIP() << why;
        ASSERT_TRUE(why.empty()) << why;
        std::set<std::string> left;
        for (const std::string& name : namesIn(r.folder))
            if (!r.before.count(name)) left.insert(name);
        ASSERT_EQ(left.size(), 1u) << "the killed save left its copy";
        EXPECT_GT(readAll(r.folder + "/" + QString::fromStdString(*left.begin())).size(), 0);
        r.clear();
        EXPECT_EQ(namesIn(r.folder), r.before);
    }
    EXPECT_TRUE(QFileInfo(projects + "/.Wedding.plx.veluma-save-Link01").isSymLink());
    EXPECT_TRUE(QFileInfo::exists(project));
}

// Shows each message in the program's real message box, as the user sees it,
// records the text the box shows above "Show Details...", and closes it.
class RealMessageBoxes : public veluma::ScriptedDialogs {
  public:
    QStringList shown;
    int messageBox(const QString& text, const QStringList& buttons, QWidget* parent) override {
        ScriptedDialogs::messageBox(text, buttons, parent);
        std::function<void()> answer = [this, &answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box->buttons().isEmpty()) {
                QTimer::singleShot(10, answer);
                return;
            }
            shown << box->text();
            box->buttons().front()->click();
        };
        QTimer::singleShot(0, answer);
        return veluma::QtDialogs().messageBox(text, buttons, parent);
    }
};

// Export & Scale that can write none of 30 copies: the box's own text, which
// shows the head of so long a list, gives the cause before the copies. A
// folder whose place a file takes shows it everywhere; a full disk where a
// small disk can be mounted.
TEST_F(FileWrites, AnExportThatCannotWriteThirtyCopiesShowsWhyInTheBoxItself) {
    for (int i = 1; i <= 30; ++i)
        ASSERT_TRUE(testing_support::writeImage(
            pictures + QString("/p%1.png").arg(i, 2, 10, QChar('0')), 16, 12));
    w->Load_folder(pictures);
    ASSERT_EQ(w->I_count, 30);
    for (int i = 1; i <= 30; ++i)
        w->thumb_grade[i] = 1;
    const auto exportInto = [&](const QString& folder, const QString& why) {
        RealMessageBoxes boxes;
        Scale_Image& s = Scale_Image::instance();
        s.GA->setValue(true);
        s.Size_button[5]->setValue(true);
        boxes.answerPath(folder);
        s.PushButton1->click();
        veluma::setDialogs(dialogs.get());
        ASSERT_EQ(boxes.shown.size(), 1);
        const QStringList lines = boxes.shown[0].split('\n');
        EXPECT_LE(lines.size(), 22) << "the box shows the head of the list";
        EXPECT_EQ(lines.mid(0, 2), (QStringList{"The Files Could Not Be Written:", why}))
            << boxes.shown[0].toStdString();
        const QString whole = boxes.messages().value(0);
        for (int i = 1; i <= 30; ++i)
            EXPECT_TRUE(
                whole.contains(folder + QString("/s_p%1.jpg\n").arg(i, 2, 10, QChar('0'))) ||
                whole.endsWith(folder + QString("/s_p%1.jpg").arg(i, 2, 10, QChar('0'))))
                << i;
    };
    {
        SCOPED_TRACE("a file in the folder's place");
        const QString blocked = home->path() + "/plainfile";
        ASSERT_TRUE(writeText(blocked, "x"));
        exportInto(blocked, "Not a directory");
    }
    SCOPED_TRACE("a full disk");
    SmallDisk disk(home->path() + "/copies");
    if (!disk.mounted())
        GTEST_SKIP() << disk.why() << " (a file in the folder's place was checked)";
    ASSERT_TRUE(disk.leaveFree(0));
    exportInto(home->path() + "/copies", "No space left on device");
}

// A first start on a full disk names the shipped folder it could not write
// and why, as every failed write is told, not a missing installation; the
// copy it could not finish is not left.
class FirstStart : public testing_support::ShellTest {};

TEST_F(FirstStart, OnAFullDiskNamesTheFolderItCouldNotWriteAndWhy) {
    SmallDisk disk(home->path() + "/disk");
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    ASSERT_TRUE(disk.leaveFree(0));
    const QString root = home->path() + "/disk/Veluma";
    qputenv("VELUMA_HOME", QFile::encodeName(root));
    {
        MyApp app;
        app.Event_Open();
        EXPECT_TRUE(app.quitRequested());
        app.Event_Close();
    }
    EXPECT_EQ(dialogs->messages(), QStringList{"The Folder Could Not Be Written:\n" + root +
                                               "/Image Layouts\nNo space left on device"});
    EXPECT_TRUE(
        QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

} // namespace

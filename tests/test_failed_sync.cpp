// A save whose bytes the system takes but cannot bring to the disk: fsync
// fails, as on a failing disk or a network folder that went away. The save
// fails, the user is told why, and the old file stays as it was. The failing
// fsync is a seccomp filter of this test program, which no other test shares.

#include <cerrno>
#include <cstddef>
#include <iterator>
#include <memory>

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include "app/my_app.h"
#include "mainwindow/window1.h"
#include "tests/support/test_support.h"

namespace {

// From now on every fsync and fdatasync of this program, on every thread,
// fails with EIO.
bool failEverySync() {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fsync, 1, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fdatasync, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EIO & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_TSYNC, &program) ==
               0;
}

QByteArray contentsOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class FailedSync : public testing_support::ShellTest {
  protected:
    void TearDown() override {
        ShellTest::TearDown();
        app.reset();
    }
    std::unique_ptr<MyApp> app;
};

TEST_F(FailedSync, ASaveWhoseSyncFailsKeepsTheOldFileAndSaysWhy) {
    home->makeCommandsFolder();
    app = std::make_unique<MyApp>();
    app->mPrefs = app->MakePreferences();
    Window1& w = Window1::instance();
    w.thumb_res = 450; // the preview width the start-up gives
    const QString pictures = home->path() + "/pictures";
    QDir().mkpath(pictures);
    ASSERT_TRUE(testing_support::writePhotograph(pictures + "/a.jpg", 160, 120));
    w.Load_folder(pictures);
    ASSERT_EQ(w.I_count, 1);
    const QString project = home->path() + "/projects/Wedding.plx";
    QDir().mkpath(home->path() + "/projects");
    // Ctrl+S in the main window, as the user saves a project.
    const auto pressSave = [&] {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &w, Qt::Key_S, Qt::ControlModifier);
    };
    dialogs->answerPath(project);
    pressSave();
    const QByteArray saved = contentsOf(project);
    ASSERT_FALSE(saved.isEmpty());
    ASSERT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join("|").toStdString();

    w.thumb_caption[1] = QStringLiteral("A caption the save would write");
    if (!failEverySync()) GTEST_SKIP() << "the kernel refuses a seccomp filter";
    pressSave();
    ASSERT_EQ(dialogs->messages().size(), 1);
    const QString said = dialogs->messages().front();
    EXPECT_TRUE(said.startsWith("The File Could Not Be Written:\n" + project))
        << said.toStdString();
    EXPECT_TRUE(said.contains(qt_error_string(EIO))) << said.toStdString();
    EXPECT_EQ(contentsOf(project), saved);
    EXPECT_EQ(QDir(home->path() + "/projects").entryList(QDir::Files | QDir::Hidden),
              QStringList{"Wedding.plx"});
}

} // namespace

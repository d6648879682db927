// Documents handed over on the command line and by later starts: each one is
// opened, in the order given, into the one running program.

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include "app/my_app.h"
#include "app/startup.h"
#include "images/folder_window.h"
#include "mainwindow/window1.h"
#include "platform/app_folders.h"
#include "platform/event_loop.h"
#include "platform/files.h"
#include "platform/running_program.h"
#include "prefs/online_check.h"
#include "project/load_layout_win.h"
#include "tests/support/test_support.h"
#include "tests/test_images_fixtures.h"

using testing_support::writeImage;
using testing_support::writeText;

namespace {

// The program as a start from the command line runs it, in this test process.
class CommandLine : public testing_support::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        writeText(home->configFolder() + "/Veluma Preferences", "Version_Check = 0\n");
    }
    void TearDown() override {
        load_layout_win::destroyInstance();
        ShellTest::TearDown();
    }
    QString make(const QString& name) const { return home->path() + "/" + name; }

    // Starts the program with the documents and, once nothing is running any
    // more, lets `look` see it before it quits.
    void run(const QStringList& documents, const std::function<void(Window1&)>& look) {
        QTimer watch;
        watch.setInterval(50);
        int quiet = 0;
        QElapsedTimer clock;
        clock.start();
        QObject::connect(&watch, &QTimer::timeout, [&] {
            const bool working = veluma::BusyGuard::busy() || veluma::insideHandBack() ||
                                 (Window1::exists() && Window1::instance().loading) ||
                                 online_check::exists();
            quiet = working ? 0 : quiet + 1;
            if (quiet < 6 && clock.elapsed() < 60000) return;
            watch.stop();
            look(Window1::instance());
            App().Quit();
        });
        watch.start();
        runVeluma(*qApp, documents);
    }
    QStringList files(const Window1& w) const {
        QStringList list;
        for (int i = 1; i <= w.I_count; ++i)
            list << QFileInfo(w.g_file[i]).fileName();
        return list;
    }
    int confirmations() const {
        int n = 0;
        for (const auto& a : dialogs->asked())
            n += a.kind == "modal" && a.text == "Load Image Set";
        return n;
    }
};

enum class Answer { None, Cancel, Continue };

} // namespace

TEST_F(CommandLine, EveryDocumentArrivesInTheOrderGiven) {
    for (const char* f : {"one/b.jpg", "one/a.jpg", "two/d.png", "two/c.png", "loose/z.jpg",
                          "loose/x.png", "loose/y.jpg", "proj/p1.jpg", "proj/p2.jpg"}) {
        QDir().mkpath(QFileInfo(make(f)).path());
        ASSERT_TRUE(writeImage(make(f), 12, 8));
    }
    writeText(make("notes.txt"), "not an image");
    writeText(make("project.plx"),
              ("// Veluma State File\nimage_count\n2\ndata_set\n" + make("proj/p1.jpg") + "\n1\n" +
               make("proj/p2.jpg") + "\n0\nend\n")
                  .toUtf8());
    // Damaged projects: a wrong first line, and a file cut off in its image list.
    writeText(make("broken.plx"), "// Veluma State\nend\n");
    writeText(make("cut.plx"),
              ("// Veluma State File\nimage_count\n2\ndata_set\n" + make("proj/p1.jpg") + "\n1\n")
                  .toUtf8());
    const auto cannotOpen = [](const QString& name, const QString& why) {
        return "Sorry, Veluma Cannot Open \"" + name + "\". " + why;
    };
    const QString notOne = "It Is Not A Folder, An Image Or A Veluma State File.";

    struct Row {
        QStringList documents;
        Answer answer;
        QStringList images;
        int confirmations;
        QStringList messages;
    };
    const Row rows[] = {
        // Two folders: both sets, the first one's images first.
        {{"one", "two"}, Answer::None, {"a.jpg", "b.jpg", "c.png", "d.png"}, 0, {}},
        // Single images join in the order given, not sorted.
        {{"loose/z.jpg", "loose/x.png", "loose/y.jpg"},
         Answer::None,
         {"z.jpg", "x.png", "y.jpg"},
         0,
         {}},
        // A project after a folder asks once; the answer decides.
        {{"one", "project.plx"}, Answer::Cancel, {"a.jpg", "b.jpg"}, 1, {}},
        {{"one", "project.plx"}, Answer::Continue, {"p1.jpg", "p2.jpg"}, 1, {}},
        // A project alone is read at once, without asking.
        {{"project.plx"}, Answer::None, {"p1.jpg", "p2.jpg"}, 0, {}},
        // A damaged project says what File > Open Project says of it.
        {{"broken.plx"}, Answer::None, {}, 0, {"Sorry You Did Not Select An Veluma State File"}},
        {{"cut.plx"},
         Answer::None,
         {"p1.jpg"},
         0,
         {"This Project File Is Damaged. It Is Cut Off At Line 6, In The Record \"data_set\"; "
          "Everything Before That Line Was Loaded."}},
        // What cannot be opened says so, and the documents after it still arrive.
        {{"notes.txt", "gone.jpg", "loose/x.png"},
         Answer::None,
         {"x.png"},
         0,
         {cannotOpen("notes.txt", notOne), cannotOpen("gone.jpg", "It Could Not Be Found.")}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.documents.join(' ').toStdString());
        dialogs->clear();
        if (r.answer != Answer::None)
            dialogs->answerModal([answer = r.answer](QDialog& d) {
                d.findChild<QPushButton*>(answer == Answer::Continue ? "PushButton1"
                                                                     : "PushButton2")
                    ->click();
                return d.result();
            });
        QStringList args;
        for (const QString& d : r.documents)
            args << make(d);
        bool looked = false;
        run(args, [&](Window1& w) {
            looked = true;
            EXPECT_EQ(files(w), r.images);
            EXPECT_EQ(w.image_ready, !r.images.isEmpty());
            EXPECT_FALSE(folder_window::instance()->isVisible() && !r.images.isEmpty());
        });
        EXPECT_TRUE(looked);
        EXPECT_EQ(confirmations(), r.confirmations);
        EXPECT_EQ(dialogs->messages(), r.messages);
    }
}

TEST_F(CommandLine, AHandOverWhileRunningBringsTheWindowBackAndJoinsTheSet) {
    for (const char* f : {"one/a.jpg", "one/b.jpg", "loose/x.png"}) {
        QDir().mkpath(QFileInfo(make(f)).path());
        ASSERT_TRUE(writeImage(make(f), 12, 8));
    }
    run({make("one")}, [&](Window1& w) {
        w.showMinimized();
        // A later start on the same application folder, through the real socket.
        bool handedOver = false;
        std::thread later([&] {
            veluma::RunningProgram program(veluma::applicationFolder());
            handedOver = !program.owner() && program.handOver({make("loose/x.png")});
        });
        QElapsedTimer clock;
        clock.start();
        while (w.I_count < 3 && clock.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        later.join();
        EXPECT_TRUE(handedOver);
        EXPECT_EQ(files(w), QStringList({"a.jpg", "b.jpg", "x.png"}));
        EXPECT_FALSE(w.isMinimized());
        EXPECT_TRUE(w.isVisible());
    });
}

namespace {

// Starts the built program in `folder` with arguments of any bytes, as a
// shell does; the arguments need not be UTF-8.
pid_t startWithArguments(const QByteArray& folder, const QByteArrayList& arguments) {
    QByteArrayList held{QByteArray(VELUMA_BINARY)};
    held += arguments;
    std::vector<char*> argv;
    for (QByteArray& a : held)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(folder.constData()) == 0) ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

} // namespace

// Names from older systems that are not UTF-8 cannot be opened here: given to
// this start or to a later one, they are named in the one message the loads
// give such names, spelt as Latin-1; a name that is not there says so.
TEST_F(CommandLine, NamesThatAreNotUtf8AreNamedInOneMessage) {
    ASSERT_TRUE(writeImage(make("ok.jpg"), 12, 8));
    ASSERT_TRUE(writeImage(make("made.jpg"), 12, 8));
    ASSERT_TRUE(testing_support::moveToRawName(make("made.jpg"), home->path(), "caf\xE9.jpg"));
    QDir().mkpath(make("made"));
    ASSERT_TRUE(writeImage(make("made/in.jpg"), 12, 8));
    ASSERT_TRUE(testing_support::moveToRawName(make("made"), home->path(), "dir\xE9"));
    const QString gone = "Sorry, Veluma Cannot Open \"gone\u00E9.jpg\". It Could Not Be Found.";

    // This start's own arguments, as main takes them.
    {
        SCOPED_TRACE("this start");
        dialogs->clear();
        QStringList documents;
        for (const char* name : {"caf\xE9.jpg", "dir\xE9", "gone\xE9.jpg"})
            documents << veluma::pathFromArgument(QFile::encodeName(home->path()) + "/" + name);
        run(documents + QStringList{make("ok.jpg")},
            [&](Window1& w) { EXPECT_EQ(files(w), QStringList{"ok.jpg"}); });
        EXPECT_EQ(
            dialogs->messages(),
            (QStringList{"The Files Cannot Be Opened:\n" + make("caf\u00E9.jpg") + "\n" +
                             make("dir\u00E9") +
                             "\nTheir Names Are Not Written In UTF-8. Rename Them To Use Them.",
                         gone}));
    }
    // A later start, a real process given the names relative to its folder,
    // hands them to this one.
    {
        SCOPED_TRACE("a later start");
        dialogs->clear();
        run({make("ok.jpg")}, [&](Window1& w) {
            const pid_t later = startWithArguments(QFile::encodeName(home->path()),
                                                   {"gone\xE9.jpg", "caf\xE9.jpg"});
            ASSERT_GT(later, 0);
            int status = -1;
            QElapsedTimer clock;
            clock.start();
            while (clock.elapsed() < 30000 && (status == -1 || dialogs->messages().size() < 2)) {
                if (status == -1 && ::waitpid(later, &status, WNOHANG) != later) status = -1;
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            }
            if (status == -1) {
                ::kill(later, SIGKILL);
                ::waitpid(later, &status, 0);
            }
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
            EXPECT_EQ(files(w), QStringList{"ok.jpg"});
        });
        EXPECT_EQ(
            dialogs->messages(),
            (QStringList{gone, "The File Cannot Be Opened:\n" + make("caf\u00E9.jpg") +
                                   "\nIts Name Is Not Written In UTF-8. Rename It To Use It."}));
    }
}

namespace {

// Hands documents over as a later start does, through the real socket, and
// lets the running program take them in before returning.
void handOverAsALaterStart(const QStringList& documents) {
    std::atomic<bool> done{false};
    bool handedOver = false;
    std::thread later([&] {
        veluma::RunningProgram program(veluma::applicationFolder());
        handedOver = !program.owner() && program.handOver(documents);
        done = true;
    });
    QElapsedTimer clock;
    clock.start();
    while (!done && clock.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    later.join();
    EXPECT_TRUE(handedOver);
}

enum class Meanwhile { OpenSequence, Load, ModalWindow };

} // namespace

TEST_F(CommandLine, DocumentsHandedOverMeanwhileOpenAfterTheOnesInHandInTheirOrder) {
    QStringList pictures;
    for (int i = 1; i <= 12; ++i)
        pictures << QString("many/p%1.jpg").arg(i, 2, 10, QChar('0'));
    for (const QString& f : pictures + QStringList{"one/a.jpg", "one/b.jpg", "loose/z.jpg",
                                                   "loose/y.jpg", "later/x.png", "later/w.png"}) {
        QDir().mkpath(QFileInfo(make(f)).path());
        ASSERT_TRUE(writeImage(make(f), 12, 8));
    }
    writeText(make("project.plx"), ("// Veluma State File\nimage_count\n1\ndata_set\n" +
                                    make("loose/z.jpg") + "\n0\nend\n")
                                       .toUtf8());
    const QStringList handed{make("later/x.png"), make("later/w.png")};
    QStringList many;
    for (const QString& f : pictures)
        many << QFileInfo(f).fileName();

    // The open sequence waits for a version server that never answers.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    online_check::setTimeoutMs(1500);
    online_check::setPauseMs(50);

    struct Row {
        const char* what;
        Meanwhile when;
        QStringList documents;
        QStringList images;
    };
    const Row rows[] = {
        // A later start 0.05 s after this one: its documents arrive while the
        // open sequence still runs, and follow this start's own.
        {"during the open sequence",
         Meanwhile::OpenSequence,
         {make("loose/z.jpg"), make("loose/y.jpg")},
         {"z.jpg", "y.jpg", "x.png", "w.png"}},
        {"during a load", Meanwhile::Load, {make("many")}, many + QStringList{"x.png", "w.png"}},
        // The project asks before it replaces the folder's images; the answer is Cancel.
        {"while a window asks",
         Meanwhile::ModalWindow,
         {make("one"), make("project.plx")},
         {"a.jpg", "b.jpg", "x.png", "w.png"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        dialogs->clear();
        writeText(home->configFolder() + "/Veluma Preferences",
                  r.when == Meanwhile::OpenSequence
                      ? ("Version_Check = 1\nLaunch_Limit = 1\nLaunch_Count = 0\n"
                         "Version_Server = http://127.0.0.1:" +
                         QByteArray::number(silent.serverPort()) + "\n")
                      : QByteArray("Version_Check = 0\n"));
        int handOvers = 0;
        const auto handOver = [&] {
            if (handOvers++ == 0) handOverAsALaterStart(handed);
        };
        QMetaObject::Connection asked;
        QTimer duringLoad;
        if (r.when == Meanwhile::OpenSequence)
            asked = QObject::connect(&silent, &QTcpServer::newConnection, handOver);
        if (r.when == Meanwhile::Load) {
            // Fires at every turn the load gives the event loop.
            duringLoad.setInterval(0);
            QObject::connect(&duringLoad, &QTimer::timeout, [&] {
                if (Window1::exists() && Window1::instance().I_count >= 2) {
                    duringLoad.stop();
                    handOver();
                }
            });
            duringLoad.start();
        }
        if (r.when == Meanwhile::ModalWindow)
            dialogs->answerModal([&](QDialog& d) {
                handOver();
                d.findChild<QPushButton*>("PushButton2")->click();
                return d.result();
            });
        run(r.documents, [&](Window1& w) { EXPECT_EQ(files(w), r.images); });
        QObject::disconnect(asked);
        EXPECT_EQ(handOvers, 1);
    }
    online_check::setTimeoutMs(10000);
    online_check::setPauseMs(3000);
}

namespace {

// Real processes of the built program on one temporary application folder.
class TwoPrograms : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QDir().mkpath(path("config"));
        QDir().mkpath(path("runtime"));
        QFile::setPermissions(path("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner);
        prefs = path("config/Veluma Preferences");
        writeText(prefs, "Version_Check = 0\n");
        env = QProcessEnvironment::systemEnvironment();
        env.insert("VELUMA_HOME", path("veluma"));
        env.insert("XDG_CONFIG_HOME", path("config"));
        env.insert("XDG_DATA_HOME", path("data"));
        env.insert("XDG_RUNTIME_DIR", path("runtime"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
    }
    void TearDown() override {
        for (auto& p : programs) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }
    QString path(const QString& name) const { return dir.path() + "/" + name; }
    QString cache() const { return path("veluma/Commands/cache"); }

    // Camera RAW files: the program converts each into its cache as it joins
    // the set, so the cache shows what the running program has loaded.
    QStringList raws(const QString& folder, const QStringList& names) const {
        QDir().mkpath(path(folder));
        QStringList list;
        for (const QString& n : names) {
            list << path(folder + "/" + n + ".dng");
            EXPECT_TRUE(images_fixtures::writeTinyDng(list.last(), 32, 24));
        }
        return list;
    }
    QProcess* start(const QString& program, const QStringList& args) {
        programs.push_back(std::make_unique<QProcess>());
        QProcess* p = programs.back().get();
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(program, args);
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    }
    // Waits until every named picture is in the cache.
    bool cached(const QStringList& names, int ms = 60000) const {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            bool all = true;
            for (const QString& n : names)
                all &= QFileInfo::exists(cache() + "/" + n + ".tiff");
            if (all) return true;
            if (clock.elapsed() >= ms) return false;
            QThread::msleep(50);
        }
    }
    // Runs the desktop entry's command line with the files in place of %F.
    QProcess* openFromDesktop(const QStringList& files) {
        QFile entry(QStringLiteral(VELUMA_SOURCE_DIR "/packaging/veluma.desktop"));
        EXPECT_TRUE(entry.open(QIODevice::ReadOnly));
        QStringList command;
        for (const QByteArray& line : entry.readAll().split('\n'))
            if (line.startsWith("Exec="))
                command = QString::fromUtf8(line.mid(5)).split(' ', Qt::SkipEmptyParts);
        EXPECT_EQ(command.value(0), "veluma");
        QStringList args;
        for (const QString& a : command.mid(1)) {
            if (a == "%F")
                args += files;
            else
                args << a;
        }
        return start(QStringLiteral(VELUMA_BINARY), args);
    }
    static bool handsOverAndEnds(QProcess* p) {
        const bool ended = p->waitForFinished(20000);
        if (!ended) p->kill();
        EXPECT_TRUE(ended) << p->readAll().toStdString();
        return ended && p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
    }

    QTemporaryDir dir;
    QString prefs;
    QProcessEnvironment env;
    std::vector<std::unique_ptr<QProcess>> programs;
};

} // namespace

TEST_F(TwoPrograms, ALaterStartHandsItsDocumentsToTheRunningProgram) {
    const QStringList first = raws("first", {"a", "b"});
    QProcess* running = start(QStringLiteral(VELUMA_BINARY), {path("first")});
    ASSERT_TRUE(cached({"a", "b"})) << running->readAll().toStdString();
    QThread::msleep(300);
    QFile before(prefs);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray prefsBefore = before.readAll();
    const QDateTime prefsTime = QFileInfo(prefs).lastModified();

    // Four files from the desktop at once, while the first program runs.
    QProcess* later = openFromDesktop(raws("later", {"c", "d", "e", "f"}));
    EXPECT_TRUE(handsOverAndEnds(later));
    EXPECT_TRUE(cached({"c", "d", "e", "f"})) << running->readAll().toStdString();
    // The later start left the running program's cache and preferences alone.
    EXPECT_TRUE(cached({"a", "b"}, 0));
    QFile after(prefs);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), prefsBefore);
    EXPECT_EQ(QFileInfo(prefs).lastModified(), prefsTime);
    EXPECT_EQ(running->state(), QProcess::Running);
}

TEST_F(TwoPrograms, ASocketLeftByACrashDoesNotBlockTheNextStart) {
    raws("first", {"a"});
    QProcess* crashed = start(QStringLiteral(VELUMA_BINARY), {path("first")});
    ASSERT_TRUE(cached({"a"}));
    crashed->kill(); // SIGKILL: nothing is cleaned up
    crashed->waitForFinished(5000);
    ASSERT_FALSE(QDir(path("runtime")).entryList(QDir::System | QDir::Files).isEmpty());

    // The next start owns the folder: it runs and loads its own documents.
    QProcess* next = start(QStringLiteral(VELUMA_BINARY), raws("next", {"g"}));
    EXPECT_TRUE(cached({"g"})) << next->readAll().toStdString();
    EXPECT_EQ(next->state(), QProcess::Running);
    // And it takes the documents of the start after it.
    EXPECT_TRUE(handsOverAndEnds(start(QStringLiteral(VELUMA_BINARY), raws("later", {"h"}))));
    EXPECT_TRUE(cached({"h"}));
    EXPECT_EQ(next->state(), QProcess::Running);
}

TEST_F(TwoPrograms, WithoutARuntimeFolderTwoStartsStillShareOneProgram) {
    env.remove("XDG_RUNTIME_DIR");
    QDir().mkpath(path("tmp"));
    env.insert("TMPDIR", path("tmp"));
    QProcess* running = start(QStringLiteral(VELUMA_BINARY), raws("first", {"a"}));
    ASSERT_TRUE(cached({"a"})) << running->readAll().toStdString();
    EXPECT_TRUE(handsOverAndEnds(start(QStringLiteral(VELUMA_BINARY), raws("later", {"b"}))));
    EXPECT_TRUE(cached({"b"})) << running->readAll().toStdString();
    EXPECT_EQ(running->state(), QProcess::Running);

    // The socket lies in a folder of the user's that no one else can enter.
    const QString folder = path("tmp") + QStringLiteral("/veluma-%1").arg(::geteuid());
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_uid, ::geteuid());
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(
        QFileInfo::exists(folder + "/" + veluma::RunningProgram::socketName(path("veluma"))));
}

// Two starts a moment apart, each with its own documents: whichever process
// gets going first, the first start's documents lead the set, in their order.
// Each document is opened whole before the next, so the cache pictures of the
// RAW files are written in the order the images join the set.
TEST_F(TwoPrograms, TwoStartsAMomentApartKeepTheFirstStartsDocumentsFirst) {
    const auto written = [](const QString& file) {
        struct stat st {};
        if (::stat(QFile::encodeName(file).constData(), &st) != 0) return std::int64_t(-1);
        return std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    };
    for (int run = 1; run <= 10; ++run) {
        SCOPED_TRACE(run);
        const QString home = path(QStringLiteral("veluma%1").arg(run));
        env.insert("VELUMA_HOME", home);
        const QString folder = QStringLiteral("run%1").arg(run);
        const QStringList first = raws(folder, {"r11", "r12"});
        const QStringList later = raws(folder, {"r13"});
        QProcess* one = start(QStringLiteral(VELUMA_BINARY), first);
        QThread::msleep(20);
        QProcess* two = start(QStringLiteral(VELUMA_BINARY), later);

        const QStringList order{"r11", "r12", "r13"};
        QElapsedTimer clock;
        clock.start();
        std::vector<std::int64_t> times;
        while (clock.elapsed() < 60000) {
            times.clear();
            for (const QString& n : order)
                times.push_back(written(home + "/Commands/cache/" + n + ".tiff"));
            if (std::count(times.begin(), times.end(), -1) == 0) break;
            QThread::msleep(50);
        }
        ASSERT_EQ(std::count(times.begin(), times.end(), -1), 0)
            << one->readAll().toStdString() << two->readAll().toStdString();
        EXPECT_LT(times[0], times[1]);
        EXPECT_LT(times[1], times[2]) << "the later start's document came first";
        EXPECT_LT(times[0], times[2]) << "the later start's document came first";
        // One of the two handed its documents over and ended; the other runs.
        QProcess* ended = nullptr;
        for (clock.start(); !ended && clock.elapsed() < 20000;)
            for (QProcess* p : {one, two})
                if (!ended && p->waitForFinished(50)) ended = p;
        ASSERT_TRUE(ended) << "neither start ended";
        EXPECT_EQ(ended->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(ended->exitCode(), 0) << ended->readAll().toStdString();
        EXPECT_EQ((ended == one ? two : one)->state(), QProcess::Running);
        for (QProcess* p : {one, two}) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
}

// A start that stalls on its way (its windowing set-up slow) reaches the
// socket after a start made later: the later one owns the program but opens
// its documents only after the earlier start's.
TEST_F(TwoPrograms, AStartThatStallsStillHasItsDocumentsOpenedFirst) {
    const QStringList first = raws("first", {"r11", "r12"});
    const QStringList later = raws("later", {"r13"});
    const QDir runtime(path("runtime"));
    // What the starts leave beside their marks: the socket and its claim.
    const auto claimed = [&runtime] {
        QStringList found;
        for (const QString& name :
             runtime.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
            if (!name.contains(".start-")) found << name;
        return found;
    };
    // Once the first start has marked itself, it stops for a while. On a busy
    // machine it may have gone on to claim the socket before the stop reaches
    // it; that start is ended and the first start made again.
    QProcess* one = nullptr;
    for (int attempt = 0; attempt < 5 && !one; ++attempt) {
        QProcess* candidate = start(QStringLiteral(VELUMA_BINARY), first);
        QElapsedTimer clock;
        clock.start();
        while (runtime.entryList({"*.start-*"}, QDir::Files).isEmpty() && clock.elapsed() < 10000)
            QThread::msleep(1);
        ASSERT_FALSE(runtime.entryList({"*.start-*"}, QDir::Files).isEmpty())
            << "the first start left no mark";
        ASSERT_EQ(::kill(pid_t(candidate->processId()), SIGSTOP), 0);
        if (claimed().isEmpty()) {
            one = candidate;
        } else {
            ::kill(pid_t(candidate->processId()), SIGKILL);
            ::kill(pid_t(candidate->processId()), SIGCONT);
            candidate->waitForFinished(10000);
            for (const QString& name :
                 runtime.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
                QFile::remove(runtime.filePath(name));
            QDir(cache()).removeRecursively();
        }
    }
    ASSERT_TRUE(one) << "the first start always claimed the socket before it could be stopped";
    // The later start owns the program once the socket the marks are named
    // after is there; it then waits for the stopped start.
    const QString socket = runtime.filePath(
        runtime.entryList({"*.start-*"}, QDir::Files).value(0).section(".start-", 0, 0));
    QProcess* two = start(QStringLiteral(VELUMA_BINARY), later);
    QElapsedTimer clock;
    clock.start();
    while (!QFileInfo::exists(socket) && clock.elapsed() < 30000)
        QThread::msleep(10);
    ASSERT_TRUE(QFileInfo::exists(socket)) << two->readAll().toStdString();
    QThread::msleep(1000);
    EXPECT_FALSE(QFileInfo::exists(cache() + "/r13.tiff")) << "the later start did not wait";
    ASSERT_EQ(::kill(pid_t(one->processId()), SIGCONT), 0);

    EXPECT_TRUE(handsOverAndEnds(one));
    ASSERT_TRUE(cached({"r11", "r12", "r13"})) << two->readAll().toStdString();
    const auto written = [this](const QString& n) {
        struct stat st {};
        ::stat(QFile::encodeName(cache() + "/" + n + ".tiff").constData(), &st);
        return std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    };
    EXPECT_LT(written("r11"), written("r12"));
    EXPECT_LT(written("r12"), written("r13"));
    EXPECT_EQ(two->state(), QProcess::Running);
    // No mark is left behind.
    EXPECT_EQ(runtime.entryList({"*.start-*"}, QDir::Files), QStringList());
}

namespace {

// A program of another user listening at a path: it reads whatever a client
// sends and answers as the running program would, so a client that trusted it
// would believe its documents taken. What it received comes back through a pipe.
class ForeignListener {
  public:
    static constexpr uid_t kUser = 65534; // nobody

    explicit ForeignListener(const QString& path) {
        const QByteArray name = QFile::encodeName(path);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        if (name.size() >= qsizetype(sizeof addr.sun_path)) return;
        std::memcpy(addr.sun_path, name.constData(), size_t(name.size()));
        int received[2], ready[2];
        if (::pipe(received) != 0 || ::pipe(ready) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            // Only system calls from here: the test process has other threads.
            ::close(received[0]);
            ::close(ready[0]);
            const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
                ::chown(addr.sun_path, kUser, kUser) != 0 || ::setgid(kUser) != 0 ||
                ::setuid(kUser) != 0 || ::listen(s, 4) != 0)
                ::_exit(2);
            const char up = 'L';
            if (::write(ready[1], &up, 1) != 1) ::_exit(3);
            for (;;) {
                const int c = ::accept(s, nullptr, nullptr);
                if (c < 0) continue;
                char buffer[4096];
                ssize_t n;
                while ((n = ::read(c, buffer, sizeof buffer)) > 0) {
                    if (::write(received[1], buffer, size_t(n)) != n) ::_exit(4);
                    const char taken = 'K';
                    if (::write(c, &taken, 1) != 1) break;
                }
                ::close(c);
            }
        }
        ::close(received[1]);
        ::close(ready[1]);
        received_ = received[0];
        char up = 0;
        listening_ = pid_ > 0 && ::read(ready[0], &up, 1) == 1 && up == 'L';
        ::close(ready[0]);
    }
    ~ForeignListener() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (received_ >= 0) ::close(received_);
    }
    bool listening() const { return listening_; }
    // Everything clients sent so far.
    QByteArray received() const {
        QByteArray all;
        pollfd p{received_, POLLIN, 0};
        char buffer[4096];
        while (received_ >= 0 && ::poll(&p, 1, 0) == 1 && (p.revents & POLLIN)) {
            const ssize_t n = ::read(received_, buffer, sizeof buffer);
            if (n <= 0) break;
            all.append(buffer, n);
        }
        return all;
    }

  private:
    pid_t pid_ = -1;
    int received_ = -1;
    bool listening_ = false;
};

// Makes a folder of the other user, closed to everyone else.
bool foreignFolder(const QString& path) {
    return QDir().mkpath(path) && ::chmod(QFile::encodeName(path).constData(), 0700) == 0 &&
           ::chown(QFile::encodeName(path).constData(), ForeignListener::kUser,
                   ForeignListener::kUser) == 0;
}

} // namespace

// Another local user who listens where a start looks for the running program
// is never handed a document: the start goes on as a program of its own.
TEST_F(TwoPrograms, ASocketOrFolderOfAnotherUserIsNeverHandedDocuments) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a socket and a folder of a second user (uid 65534) needs root";
    const QString name = veluma::RunningProgram::socketName(path("veluma"));
    const QString ownFolder = QStringLiteral("veluma-%1").arg(::geteuid());
    enum Runtime { NoRuntime, ForeignRuntime };
    const struct {
        const char* what;
        Runtime runtime;
        // Makes the other user's things under the temporary folder tmp and
        // the runtime folder run; returns where that user listens.
        std::function<QString(const QString& tmp, const QString& run)> plant;
    } rows[] = {
        {"a listener at the socket's name in the temporary folder", NoRuntime,
         [&](const QString& tmp, const QString&) { return tmp + "/" + name; }},
        {"the user's socket folder made by the other user", NoRuntime,
         [&](const QString& tmp, const QString&) {
             EXPECT_TRUE(foreignFolder(tmp + "/" + ownFolder));
             return tmp + "/" + ownFolder + "/" + name;
         }},
        {"a socket of the other user in the user's own folder", NoRuntime,
         [&](const QString& tmp, const QString&) {
             EXPECT_TRUE(QDir().mkpath(tmp + "/" + ownFolder));
             QFile::setPermissions(tmp + "/" + ownFolder, QFileDevice::ReadOwner |
                                                              QFileDevice::WriteOwner |
                                                              QFileDevice::ExeOwner);
             return tmp + "/" + ownFolder + "/" + name;
         }},
        {"a runtime folder of the other user", ForeignRuntime,
         [&](const QString&, const QString& run) {
             EXPECT_TRUE(foreignFolder(run));
             return run + "/" + name;
         }},
    };
    int round = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        ++round;
        const QString tmp = path(QStringLiteral("tmp%1").arg(round));
        const QString run = path(QStringLiteral("run%1").arg(round));
        QDir().mkpath(tmp);
        env.insert("TMPDIR", tmp);
        if (r.runtime == NoRuntime)
            env.remove("XDG_RUNTIME_DIR");
        else
            env.insert("XDG_RUNTIME_DIR", run);
        ForeignListener listener(r.plant(tmp, run));
        ASSERT_TRUE(listener.listening());

        const QString doc = QStringLiteral("own%1").arg(round);
        QProcess* start1 = start(QStringLiteral(VELUMA_BINARY), raws(doc, {doc}));
        EXPECT_TRUE(cached({doc})) << start1->readAll().toStdString();
        EXPECT_EQ(start1->state(), QProcess::Running);
        EXPECT_EQ(listener.received(), QByteArray());
        start1->kill();
        start1->waitForFinished(5000);
    }
}

// Documents handed over on the command line and by later starts: each one is
// opened, in the order given, into the one running program.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <map>
#include <thread>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTcpServer>
#include <QTimer>

#include "app/menu.h"
#include "app/my_app.h"
#include "app/startup.h"
#include "export/file_output.h"
#include "images/folder_window.h"
#include "images/page_file_writer.h"
#include "mainwindow/window1.h"
#include "pagelayout/margins_window.h"
#include "platform/app_folders.h"
#include "platform/event_loop.h"
#include "platform/files.h"
#include "platform/running_program.h"
#include "prefs/online_check.h"
#include "project/load_layout_win.h"
#include "tests/support/real_input.h"
#include "tests/support/test_support.h"
#include "viewer/progress_window.h"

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
    // more, lets `look` see it before it quits. With `images`, waits for that
    // many images in the set rather than for a pause of 300 ms.
    void run(const QStringList& documents, const std::function<void(Window1&)>& look,
             int images = -1) {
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
            const bool done =
                images < 0 ? quiet >= 6
                           : !working && Window1::exists() && Window1::instance().I_count >= images;
            if (!done && clock.elapsed() < 60000) return;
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

// Starts the built program in folder with the arguments, as a later start
// made from a shell, and lets this program work until what it was handed has
// arrived and the start has ended (30 s at most). The start's wait status.
int handOverFromALaterStart(const QByteArray& folder, const QByteArrayList& arguments,
                            const std::function<bool()>& arrived) {
    const pid_t later = startWithArguments(folder, arguments);
    if (later <= 0) return -1;
    int status = -1;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000 && (status == -1 || !arrived())) {
        if (status == -1 && ::waitpid(later, &status, WNOHANG) != later) status = -1;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    if (status == -1) {
        ::kill(later, SIGKILL);
        ::waitpid(later, &status, 0);
    }
    return status;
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
            const int status = handOverFromALaterStart(
                QFile::encodeName(home->path()), {"gone\xE9.jpg", "caf\xE9.jpg"},
                [&] { return dialogs->messages().size() >= 2; });
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
            EXPECT_EQ(files(w), QStringList{"ok.jpg"});
        });
        EXPECT_EQ(
            dialogs->messages(),
            (QStringList{gone, "The File Cannot Be Opened:\n" + make("caf\u00E9.jpg") +
                                   "\nIts Name Is Not Written In UTF-8. Rename It To Use It."}));
    }
}

// Every name that is not UTF-8 of one start, or of one hand-over by a later
// start, is named in the one message, whatever lies between them: bytes from
// the first one held (0x80) to the last (0xFF), and the edges of UTF-8's
// lead bytes (0xBF, 0xC0). The folder selection is hidden as for any
// document, also when such names are all there is.
TEST_F(CommandLine, EveryNameThatIsNotUtf8OfOneStartIsNamedInOneMessage) {
    ASSERT_TRUE(writeImage(make("ok.jpg"), 12, 8));
    QDir().mkpath(make("good"));
    ASSERT_TRUE(writeImage(make("good/in.jpg"), 12, 8));
    for (const char* name : {"x\x80.jpg", "y\xBF.png", "z\xC0.jpg"}) {
        ASSERT_TRUE(writeImage(make("made.jpg"), 12, 8));
        ASSERT_TRUE(testing_support::moveToRawName(make("made.jpg"), home->path(), name));
    }
    QDir().mkpath(make("made"));
    ASSERT_TRUE(testing_support::moveToRawName(make("made"), home->path(), "dir\xFF"));
    const std::map<QByteArray, QString> shown = {{"x\x80.jpg", make("x\u0080.jpg")},
                                                 {"y\xBF.png", make("y\u00BF.png")},
                                                 {"z\xC0.jpg", make("z\u00C0.jpg")},
                                                 {"dir\xFF", make("dir\u00FF")}};
    enum class By { ThisStart, LaterStart };
    const struct {
        By by;
        QByteArrayList documents;
        QStringList images;
    } rows[] = {
        {By::ThisStart, {"x\x80.jpg", "ok.jpg", "dir\xFF"}, {"ok.jpg"}},
        {By::ThisStart, {"good", "y\xBF.png", "ok.jpg", "z\xC0.jpg"}, {"in.jpg", "ok.jpg"}},
        {By::ThisStart, {"dir\xFF", "x\x80.jpg"}, {}},
        {By::LaterStart, {"z\xC0.jpg", "good", "ok.jpg", "y\xBF.png"}, {"in.jpg", "ok.jpg"}},
        {By::LaterStart, {"dir\xFF", "x\x80.jpg"}, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE((r.by == By::ThisStart ? "this start: " : "a later start: ") +
                     r.documents.join(' ').toStdString());
        dialogs->clear();
        QStringList named;
        for (const QByteArray& d : r.documents)
            if (shown.count(d)) named << shown.at(d);
        const QString message = "The Files Cannot Be Opened:\n" + named.join('\n') +
                                "\nTheir Names Are Not Written In UTF-8. Rename Them To Use Them.";
        bool looked = false;
        if (r.by == By::ThisStart) {
            QStringList documents;
            for (const QByteArray& d : r.documents)
                documents << veluma::pathFromArgument(QFile::encodeName(home->path()) + "/" + d);
            run(documents, [&](Window1& w) {
                looked = true;
                EXPECT_EQ(files(w), r.images);
                EXPECT_FALSE(folder_window::instance()->isVisible());
            });
        } else {
            // A program started without documents shows the folder selection;
            // a later start, a real process, hands the names over to it.
            run({}, [&](Window1& w) {
                looked = true;
                ASSERT_TRUE(folder_window::instance()->isVisible());
                const int status =
                    handOverFromALaterStart(QFile::encodeName(home->path()), r.documents, [&] {
                        return !dialogs->messages().isEmpty() &&
                               files(w).size() >= r.images.size() && !veluma::BusyGuard::busy();
                    });
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
                EXPECT_EQ(files(w), r.images);
                EXPECT_FALSE(folder_window::instance()->isVisible());
            });
        }
        EXPECT_TRUE(looked);
        EXPECT_EQ(dialogs->messages().join("\n--\n").toStdString(), message.toStdString());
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
        run(
            r.documents, [&](Window1& w) { EXPECT_EQ(files(w), r.images); }, int(r.images.size()));
        QObject::disconnect(asked);
        EXPECT_EQ(handOvers, 1);
    }
    online_check::setTimeoutMs(10000);
    online_check::setPauseMs(3000);
}

// A project or an image handed over while a window that works on the open set
// is up waits until that window is closed: the window's OK applies to the
// images it was opened on, and only then does the project ask whether it may
// replace them (and keep its own margins), or the image join them. A print
// run's progress window holds nothing of the set: a hand-over brings the main
// window to the front over it, and the document waits for the run to end.
TEST_F(CommandLine, ADocumentHandedOverWhileAWindowIsUpOpensOnceItIsClosed) {
    for (const char* f : {"one/a.jpg", "one/b.jpg", "proj/p1.jpg"}) {
        QDir().mkpath(QFileInfo(make(f)).path());
        ASSERT_TRUE(writeImage(make(f), 12, 8));
    }
    writeText(make("m3.plx"),
              ("// Veluma State File\nimage_count\n1\ndata_set\n" + make("proj/p1.jpg") +
               "\n0\ncs_margin_top\n31\ncs_margin_bottom\n32\ncs_margin_left\n"
               "33\ncs_margin_right\n34\nend\n")
                  .toUtf8());
    // Each window is worked as a user works it: opened, `meanwhile` called
    // while it shows with the window that is to be in front then, and closed
    // by its OK or by the end of its run.
    using Meanwhile = std::function<void(QWidget * front)>;
    using Use = std::function<void(Window1&, const Meanwhile&)>;
    const auto byMenu = [](const char* item, std::function<QWidget*()> window,
                           std::function<void()> ok) -> Use {
        return [=](Window1&, const Meanwhile& meanwhile) {
            Menu& menu = Menu::instance();
            emit menu.menuNamed("UntitledMenu2")->aboutToShow();
            ASSERT_TRUE(menu.item(item)->isEnabled());
            menu.item(item)->trigger();
            ASSERT_TRUE(window() && testing_support::showActive(*window()));
            meanwhile(window());
            ok();
        };
    };
    const Use withMargins = byMenu(
        "FileMargins", [] { return margins::exists() ? &margins::instance() : nullptr; },
        [] { margins::instance().PushButton1->click(); });
    const Use withPrintToFile = byMenu(
        "FilePrintToFile",
        [] { return file_output::exists() ? &file_output::instance() : nullptr; },
        [] { file_output::instance().PushButton1->click(); });
    // Ctrl+P prints the Contact Sheet to a PDF; the hand-over comes once the
    // run's progress window shows, and the run ends by itself.
    const QString pdf = make("sheet.pdf");
    const Use withPrintRun = [&](Window1& w, const Meanwhile& meanwhile) {
        dialogs->answerPrint(testing_support::printToPdf(pdf));
        ASSERT_TRUE(testing_support::showActive(w));
        bool shown = false;
        QTimer whileShown; // fires at every turn the run gives the event loop
        whileShown.setInterval(0);
        QObject::connect(&whileShown, &QTimer::timeout, [&] {
            if (shown || !rotate::exists() || !rotate::instance().isVisible()) return;
            shown = true;
            whileShown.stop();
            meanwhile(&w);
        });
        whileShown.start();
        // The key goes where the keyboard is: the focus widget, or the active
        // window itself when no widget of it holds the focus.
        QWidget* keyboard = QApplication::focusWidget();
        QTest::keyClick(keyboard ? keyboard : QApplication::activeWindow(), Qt::Key_P,
                        Qt::ControlModifier);
        ASSERT_TRUE(shown) << "the print run showed no progress window";
        EXPECT_FALSE(testing_support::inkBounds(testing_support::pdfPage(pdf)).isEmpty())
            << "the run printed no page of the images it began on";
    };
    const struct {
        const char* window;
        Use use;
        QString pages; // the page files OK writes, when it writes any
        const char* document;
        const char* after; // the images once the document is open
        int confirmations;
        int top, bottom, left, right; // the margins then
    } rows[] = {
        {"Margins", withMargins, QString(), "m3.plx", "p1.jpg", 1, 31, 32, 33, 34},
        {"Print To File", withPrintToFile, make("pages"), "m3.plx", "p1.jpg", 1, 31, 32, 33, 34},
        {"Print To File", withPrintToFile, make("sheets"), "proj/p1.jpg", "a.jpg b.jpg p1.jpg", 0,
         0, 0, 0, 0},
        {"the print run's progress", withPrintRun, QString(), "m3.plx", "p1.jpg", 1, 31, 32, 33,
         34},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.window) + " " + r.document);
        dialogs->clear();
        if (!r.pages.isEmpty()) dialogs->answerPath(r.pages);
        dialogs->answerModal([](QDialog& d) {
            d.findChild<QPushButton*>("PushButton1")->click(); // Continue
            return d.result();
        });
        run({make("one")}, [&](Window1& w) {
            testing_support::clickTab(w.TabPanel1->tabBar(), Window1::ContactSheetPage);
            r.use(w, [&](QWidget* front) {
                handOverAsALaterStart({make(r.document)});
                testing_support::settle(500);
                // The window the document waits for stays in front, to be
                // answered; one that holds nothing of the set gives way to
                // the main window.
                QWidget* inFront = QApplication::activeWindow();
                EXPECT_EQ(inFront, front)
                    << "in front: " << (inFront ? inFront->windowTitle().toStdString() : "none");
                EXPECT_EQ(files(w).join(' ').toStdString(), "a.jpg b.jpg")
                    << "the document was opened beneath the window";
                EXPECT_EQ(confirmations(), 0);
            });
            QElapsedTimer clock;
            clock.start();
            while (files(w).join(' ') != r.after && clock.elapsed() < 30000)
                testing_support::settle(20);
            EXPECT_EQ(files(w).join(' ').toStdString(), r.after);
            EXPECT_EQ(confirmations(), r.confirmations);
            EXPECT_EQ(w.margin_top, r.top);
            EXPECT_EQ(w.margin_bottom, r.bottom);
            EXPECT_EQ(w.margin_left, r.left);
            EXPECT_EQ(w.margin_right, r.right);
            if (!r.pages.isEmpty()) {
                EXPECT_TRUE(QFileInfo::exists(veluma::page_file_path(r.pages, 1)))
                    << "OK wrote no page of the images it was opened on";
            }
            // The main window takes its windows with it when the run ends.
            if (margins::exists()) margins::destroyInstance();
        });
    }
}

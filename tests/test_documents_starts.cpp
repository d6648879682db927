// Later starts of the built program hand their documents to the running
// one: in the order the starts were made, whatever stalls, stops, ends or is
// busy on the way, and none is lost.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include "platform/running_program.h"
#include "tests/test_documents_programs.h"

using documents_tests::kWaiting;
using documents_tests::TwoPrograms;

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

// Two starts with no pause between them, often in one tick of the clock the
// kernel times processes by, each with its own documents: whichever process
// gets going first, the first start's documents lead the set, in their order.
// Each document is opened whole before the next, so the cache pictures of the
// RAW files are written in the order the images join the set.
TEST_F(TwoPrograms, TwoStartsAtOnceKeepTheFirstStartsDocumentsFirst) {
    for (int run = 1; run <= 10; ++run) {
        SCOPED_TRACE(run);
        useHome(QStringLiteral("veluma%1").arg(run));
        const QString folder = QStringLiteral("run%1").arg(run);
        const QStringList first = raws(folder, {"r11", "r12"});
        const QStringList later = raws(folder, {"r13"});
        QProcess* one = start(QStringLiteral(VELUMA_BINARY), first);
        QProcess* two = start(QStringLiteral(VELUMA_BINARY), later);

        ASSERT_TRUE(cached({"r11", "r12", "r13"}))
            << one->readAll().toStdString() << two->readAll().toStdString();
        EXPECT_LT(writtenAt("r11"), writtenAt("r12"));
        EXPECT_LT(writtenAt("r12"), writtenAt("r13")) << "the later start's document came first";
        EXPECT_LT(writtenAt("r11"), writtenAt("r13")) << "the later start's document came first";
        // One of the two handed its documents over and ended; the other runs.
        QProcess* ended = nullptr;
        QElapsedTimer clock;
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
    QProcess* one = nullptr;
    const pid_t stopped = stoppedAfterItsMark(
        [&] {
            one = start(QStringLiteral(VELUMA_BINARY), first);
            return pid_t(one->processId());
        },
        [&](pid_t) { one->waitForFinished(10000); });
    ASSERT_GT(stopped, 0) << "the first start always claimed the socket before it stopped";
    // The later start owns the program once the socket the marks are named
    // after is there; it then waits for the stopped start.
    const QString socket = path("runtime/" + marks().value(0).section(".start-", 0, 0));
    QProcess* two = start(QStringLiteral(VELUMA_BINARY), later);
    QElapsedTimer clock;
    clock.start();
    while (!QFileInfo::exists(socket) && clock.elapsed() < 30000)
        QThread::msleep(10);
    ASSERT_TRUE(QFileInfo::exists(socket)) << two->readAll().toStdString();
    QThread::msleep(1000);
    EXPECT_FALSE(cached({"r13"}, 0)) << "the later start did not wait";
    ASSERT_EQ(::kill(stopped, SIGCONT), 0);

    EXPECT_TRUE(handsOverAndEnds(one));
    ASSERT_TRUE(cached({"r11", "r12", "r13"})) << two->readAll().toStdString();
    EXPECT_LT(writtenAt("r11"), writtenAt("r12"));
    EXPECT_LT(writtenAt("r12"), writtenAt("r13"));
    EXPECT_EQ(two->state(), QProcess::Running);
    // No mark is left behind.
    EXPECT_EQ(marks(), QStringList());
}

// A start killed by a signal on its way, before it handed its documents over,
// whose parent has not yet collected it (a zombie until then), has ended: the
// next start does not wait for it, and its mark goes.
TEST_F(TwoPrograms, AStartKilledOnItsWayHoldsNoLaterStartUp) {
    raws("first", {"r11"});
    const QStringList later = raws("later", {"r13"});
    const pid_t killed =
        stoppedAfterItsMark([&] { return startUncollected({path("first/r11.dng")}); },
                            [](pid_t pid) { ::waitpid(pid, nullptr, 0); });
    ASSERT_GT(killed, 0) << "the first start always claimed the socket before it stopped";
    const QString mark = marks().value(0);
    ASSERT_EQ(::kill(killed, SIGKILL), 0);
    QElapsedTimer clock;
    clock.start();
    while (stateOf(killed) != 'Z' && clock.elapsed() < 10000)
        QThread::msleep(5);
    ASSERT_EQ(stateOf(killed), 'Z');

    // Once the next start owns the program, its documents open as soon as its
    // open sequence has run (well within the ten seconds it would give a
    // start that still ran, also on a busy machine).
    const QString socket = path("runtime/" + mark.section(".start-", 0, 0));
    QProcess* next = start(QStringLiteral(VELUMA_BINARY), later);
    clock.start();
    while (!QFileInfo::exists(socket) && clock.elapsed() < 30000)
        QThread::msleep(5);
    ASSERT_TRUE(QFileInfo::exists(socket)) << next->readAll().toStdString();
    clock.start();
    EXPECT_TRUE(cached({"r13"}, 5000)) << "the next start waited for the killed one";
    EXPECT_EQ(next->state(), QProcess::Running);
    EXPECT_FALSE(marks().contains(mark));
    EXPECT_EQ(stateOf(killed), 'Z');
}

// A program that is busy for longer than a start waits before it says so
// (here stopped by a signal) still takes the start's documents once it goes
// on, after its own and in their order; when it ends instead, during the
// start's hand-over, the waiting start becomes the program: it opens them
// and takes the documents of the starts after it. No document is lost
// either way, and the start says once that it waits.
TEST_F(TwoPrograms, AStartWaitsForABusyProgramAndLosesNoDocument) {
    const struct {
        const char* what;
        bool ends;
    } rows[] = {
        {"the program goes on", false},
        {"the program ends", true},
    };
    int round = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        useHome(QStringLiteral("busy%1").arg(++round));
        const QString folder = QStringLiteral("docs%1").arg(round);
        QProcess* running = start(QStringLiteral(VELUMA_BINARY), raws(folder, {"a"}));
        ASSERT_TRUE(cached({"a"})) << running->readAll().toStdString();
        ASSERT_EQ(::kill(pid_t(running->processId()), SIGSTOP), 0);
        // Stopped, not ended: a program that has died leaves a socket that
        // refuses the start, which then rightly becomes the program itself.
        QElapsedTimer clock;
        clock.start();
        while (stateOf(pid_t(running->processId())) != 'T' && clock.elapsed() < 10000)
            QThread::msleep(5);
        if (stateOf(pid_t(running->processId())) != 'T') {
            running->waitForFinished(5000);
            FAIL() << "the program ended by itself (exit status " << running->exitCode()
                   << "): " << running->readAll().toStdString();
        }
        QProcess* later = start(QStringLiteral(VELUMA_BINARY), raws(folder, {"c", "d"}));
        // The start has sent its documents and waits for the answer.
        const QByteArray said = saidOnceWaiting(later);
        EXPECT_EQ(said.count(kWaiting), 1) << said.toStdString();
        EXPECT_EQ(later->state(), QProcess::Running);
        EXPECT_FALSE(cached({"c"}, 0)) << "the later start did not wait for the program";

        QProcess* owner = running;
        if (r.ends) {
            running->kill();
            running->waitForFinished(5000);
            EXPECT_TRUE(cached({"c", "d"}, 30000)) << later->readAll().toStdString();
            EXPECT_EQ(later->state(), QProcess::Running);
            owner = later;
        } else {
            ASSERT_EQ(::kill(pid_t(running->processId()), SIGCONT), 0);
            EXPECT_TRUE(handsOverAndEnds(later));
            EXPECT_TRUE(cached({"c", "d"})) << running->readAll().toStdString();
            EXPECT_EQ(running->state(), QProcess::Running);
            EXPECT_EQ(later->readAll().count(kWaiting), 0);
        }
        EXPECT_LT(writtenAt("a"), writtenAt("c"));
        EXPECT_LT(writtenAt("c"), writtenAt("d"));
        // The program takes the next start's documents.
        EXPECT_TRUE(handsOverAndEnds(start(QStringLiteral(VELUMA_BINARY), raws(folder, {"e"}))));
        EXPECT_TRUE(cached({"e"})) << owner->readAll().toStdString();
        for (QProcess* p : {running, later}) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
}

// No start becomes a second program on the application folder while one
// runs, whatever the start finds of it: a socket that refuses the start (the
// program busy at that moment) or none where the start looks (the program's
// runtime folder was another). The start waits, says so once, and becomes
// the program once that one has ended: it opens its documents and takes
// those of the starts after it. After a program that was killed, whose
// socket is left behind, the next start becomes the program at once.
TEST_F(TwoPrograms, NoSecondProgramAppearsWhileOneRuns) {
    const struct {
        const char* what;
        bool firstRuns; // the first program still runs when the second starts
        // Done once the first program runs, before the second start.
        std::function<void(QProcess* first, const QString& socket)> then;
    } rows[] = {
        {"a socket that refuses, its program running", true,
         [](QProcess*, const QString& socket) {
             ASSERT_TRUE(QFile::remove(socket));
             const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un addr{};
             addr.sun_family = AF_UNIX;
             const QByteArray name = QFile::encodeName(socket);
             ASSERT_LT(name.size(), qsizetype(sizeof addr.sun_path));
             std::memcpy(addr.sun_path, name.constData(), size_t(name.size()));
             ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
             ::close(s); // bound, never listening: connections are refused
         }},
        {"the program's socket in another runtime folder", true,
         [this](QProcess*, const QString&) {
             QDir().mkpath(path("runtime2"));
             ASSERT_EQ(::chmod(QFile::encodeName(path("runtime2")).constData(), 0700), 0);
             env.insert("XDG_RUNTIME_DIR", path("runtime2"));
         }},
        {"a socket left by a program that was killed", false,
         [](QProcess* first, const QString& socket) {
             first->kill();
             first->waitForFinished(5000);
             ASSERT_TRUE(QFileInfo::exists(socket));
         }},
    };
    int round = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        useHome(QStringLiteral("one%1").arg(++round));
        env.insert("XDG_RUNTIME_DIR", path("runtime"));
        const QString folder = QStringLiteral("docs%1").arg(round);
        QProcess* first = start(QStringLiteral(VELUMA_BINARY), raws(folder, {"a"}));
        ASSERT_TRUE(cached({"a"})) << first->readAll().toStdString();
        r.then(first, path("runtime/" + veluma::RunningProgram::socketName(home)));

        QProcess* second = start(QStringLiteral(VELUMA_BINARY), raws(folder, {"b"}));
        if (r.firstRuns) {
            const QByteArray said = saidOnceWaiting(second);
            EXPECT_EQ(said.count(kWaiting), 1) << said.toStdString();
            EXPECT_FALSE(cached({"b"}, 0)) << "a second program opened the documents";
            EXPECT_TRUE(cached({"a"}, 0)) << "a second program emptied the first one's cache";
            EXPECT_EQ(first->state(), QProcess::Running);
            first->kill();
            first->waitForFinished(5000);
        }
        EXPECT_TRUE(cached({"b"})) << second->readAll().toStdString();
        EXPECT_EQ(second->state(), QProcess::Running);
        EXPECT_TRUE(handsOverAndEnds(start(QStringLiteral(VELUMA_BINARY), raws(folder, {"c"}))));
        EXPECT_TRUE(cached({"c"})) << second->readAll().toStdString();
        EXPECT_EQ(second->state(), QProcess::Running);
        EXPECT_EQ(second->readAll().count(kWaiting), 0);
        second->kill();
        second->waitForFinished(5000);
    }
}

// A start that stops after it has connected to the running program, before
// it hands its documents over, still has them opened before those of a start
// made after it.
TEST_F(TwoPrograms, AStartStoppedBeforeItsHandOverStillHasItsDocumentsOpenedFirst) {
    QProcess* running = start(QStringLiteral(VELUMA_BINARY), raws("own", {"r10"}));
    ASSERT_TRUE(cached({"r10"})) << running->readAll().toStdString();
    QProcess* one = start(QStringLiteral(STOPPED_START), raws("first", {"r11", "r12"}));
    QElapsedTimer clock;
    clock.start();
    while (stateOf(pid_t(one->processId())) != 'T' && clock.elapsed() < 20000)
        QThread::msleep(5);
    ASSERT_EQ(stateOf(pid_t(one->processId())), 'T') << one->readAll().toStdString();

    QProcess* two = start(QStringLiteral(VELUMA_BINARY), raws("later", {"r13"}));
    EXPECT_TRUE(handsOverAndEnds(two));
    QThread::msleep(1000);
    EXPECT_FALSE(cached({"r13"}, 0)) << "the program did not wait for the stopped start";
    ASSERT_EQ(::kill(pid_t(one->processId()), SIGCONT), 0);
    EXPECT_TRUE(handsOverAndEnds(one));
    ASSERT_TRUE(cached({"r11", "r12", "r13"})) << running->readAll().toStdString();
    EXPECT_LT(writtenAt("r11"), writtenAt("r12"));
    EXPECT_LT(writtenAt("r12"), writtenAt("r13"));
    EXPECT_EQ(marks(), QStringList());
}

// A start stopped right after the running program took its documents, before
// its mark is gone, is not waited for: the documents of a start made after it
// open as soon as they are handed over, well within the ten seconds the
// program would give a start that had not handed its documents over.
TEST_F(TwoPrograms, AStartThatHasHandedItsDocumentsOverIsNotWaitedFor) {
    QProcess* running = start(QStringLiteral(VELUMA_BINARY), raws("own", {"r10"}));
    ASSERT_TRUE(cached({"r10"})) << running->readAll().toStdString();
    QProcess* one = start(QStringLiteral(STOPPED_START),
                          QStringList{"--after-hand-over"} + raws("first", {"r11"}));
    QElapsedTimer clock;
    clock.start();
    while (stateOf(pid_t(one->processId())) != 'T' && clock.elapsed() < 20000)
        QThread::msleep(5);
    ASSERT_EQ(stateOf(pid_t(one->processId())), 'T') << one->readAll().toStdString();
    ASSERT_EQ(marks().size(), 1);
    EXPECT_TRUE(cached({"r11"})) << running->readAll().toStdString();

    QProcess* two = start(QStringLiteral(VELUMA_BINARY), raws("later", {"r13"}));
    EXPECT_TRUE(handsOverAndEnds(two));
    EXPECT_TRUE(cached({"r13"}, 5000)) << "the program waited for the start that had handed over";
    EXPECT_LT(writtenAt("r11"), writtenAt("r13"));
    ASSERT_EQ(::kill(pid_t(one->processId()), SIGCONT), 0);
    EXPECT_TRUE(handsOverAndEnds(one));
    EXPECT_EQ(marks(), QStringList());
}
